#pragma once
#include <memory>
#include <string>
#include <vector>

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
