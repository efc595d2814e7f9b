#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object.h"
#include "engine/raster.h"

namespace eng {

// A flat mesh in its object's local space: positions, texture coordinates and triangles (index triples).
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    Bounds bounds;  // local, from the vertices
    void recalculate_bounds();
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

// Scene-data field: {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "triangles": [i, ...]}.
void json_to(const nlohmann::json& j, std::shared_ptr<Mesh>& v, FieldContext&);

// A collider on the triangles of a mesh, for rays that want the texture coordinate they hit.
class MeshCollider : public Component {
public:
    std::shared_ptr<Mesh> mesh;  // none: the object's mesh filter's
    const Mesh* shape() const;
};

struct MeshHit {
    MeshCollider* collider = nullptr;
    float distance = 0;  // along the ray, in units of its direction
    Vec3 point;          // world
    Vec2 uv;             // interpolated from the hit triangle's corners
};
// The nearest hit of a ray (world origin and direction) on one collider, or on the mesh colliders of the active
// objects. Both windings count; a ray starting behind a triangle does not hit it.
std::optional<MeshHit> raycast(const MeshCollider& c, Vec3 origin, Vec3 dir);
std::optional<MeshHit> raycast_meshes(const World& w, Vec3 origin, Vec3 dir);

// Draws its object's mesh with a material. Headless, only snapshots look at it: they draw the material's
// canvas ("_MainTex", or "_RenderTex" for the scribble shader) over the mesh's world bounds.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;
    std::string sorting_layer = "Default";
    int sorting_order = 0;
    Bounds world_bounds() const;  // zero extents without a mesh
};

}  // namespace eng
