/*
 * Loads meshes from scene data, gives their bounds in local and world space, and finds where a ray
 * meets their triangles. Loading checks the triangle indices and computes the local bounds, and
 * the later steps rely on both: world_bounds() reads the stored box and raycast() indexes vertices
 * unchecked. Code that edits vertices afterwards has to call recalculate_bounds() itself.
 */
#include "engine/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/material_data.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace eng {

void Mesh::recalculate_bounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Vertices spanning x from 1 to 5 give center 3 and extent 2.
    bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Bounds MeshRenderer::world_bounds() const {
    auto* f = object().get<MeshFilter>();
    if (!f || !f->mesh || f->mesh->vertices.empty()) return {object().position(), {}};
    const Bounds& b = f->mesh->bounds;
    Vec3 lo = object().transform_point(b.min()), hi = object().transform_point(b.max());
    // A negative scale swaps the corners, so they are sorted again: local x 0 to 2 under scale -1
    // arrives as 0 and -2.
    Vec3 mn{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::min(lo.z, hi.z)};
    Vec3 mx{std::max(lo.x, hi.x), std::max(lo.y, hi.y), std::max(lo.z, hi.z)};
    return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

void json_to(const nlohmann::json& j, std::shared_ptr<Mesh>& v, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // The mesh is built aside and assigned last, so a throw on bad data leaves v as it was.
    auto m = std::make_shared<Mesh>();
    json_to(j.at("vertices"), m->vertices, ctx);
    if (j.contains("uv")) json_to(j.at("uv"), m->uv, ctx);
    json_to(j.at("triangles"), m->triangles, ctx);
    for (int i : m->triangles)
        if (i < 0 || std::size_t(i) >= m->vertices.size())
            throw std::runtime_error("mesh: triangle index out of range");
    if (m->triangles.size() % 3 != 0) throw std::runtime_error("mesh: triangles are index triples");
    m->recalculate_bounds();
    v = m;
}

const Mesh* MeshCollider::shape() const {
    if (mesh) return mesh.get();
    auto* f = object().get<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

namespace {
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

// Solves for the ray parameter d and the weights u and v of the corners b and c; corner a gets the
// rest, so u = v = 0.25 leaves it 0.5. The collider's enabled state is not looked at here.
std::optional<MeshHit> raycast(const MeshCollider& c, Vec3 origin, Vec3 dir) {
    const Mesh* m = c.shape();
    if (!m) return std::nullopt;
    // In the object's own space; an affine map keeps the ray's parameter, so distances compare across objects.
    const GameObject& o = c.object();
    // Subtracting two transformed points cancels the translation, and ld must stay unnormalised.
    // For an unrotated object at z = 10 with scale 2, a ray from 0 along z has lo.z = -5 and ld.z
    // = 0.5, so d is 10 in world terms too.
    const Vec3 lo = o.inverse_transform_point(origin), ld = o.inverse_transform_point(origin + dir) - lo;
    std::optional<MeshHit> best;
    const auto& t = m->triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const int ia = t[i], ib = t[i + 1], ic = t[i + 2];
        const Vec3 a = m->vertices[std::size_t(ia)], e1 = m->vertices[std::size_t(ib)] - a,
                   e2 = m->vertices[std::size_t(ic)] - a;
        const Vec3 p = cross(ld, e2);
        const float det = dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;  // the ray runs along the triangle's plane
        const Vec3 s = lo - a;
        const float u = dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const Vec3 q = cross(s, e1);
        const float v = dot(ld, q) / det;
        if (v < 0 || u + v > 1) continue;
        const float d = dot(e2, q) / det;
        // On equal distances the earlier triangle stays.
        if (d < 0 || (best && d >= best->distance)) continue;
        MeshHit h{const_cast<MeshCollider*>(&c), d, origin + dir * d, {}};
        // Without one uv per vertex the hit keeps uv (0, 0).
        if (m->uv.size() == m->vertices.size()) {
            const Vec2 ua = m->uv[std::size_t(ia)], ub = m->uv[std::size_t(ib)], uc = m->uv[std::size_t(ic)];
            h.uv = ua * (1 - u - v) + ub * u + uc * v;
        }
        best = h;
    }
    return best;
}

std::optional<MeshHit> raycast_meshes(const World& w, Vec3 origin, Vec3 dir) {
    std::optional<MeshHit> best;
    w.for_each_active([&](GameObject& o) {
        for (MeshCollider* c : o.get_all<MeshCollider>())
            if (c->enabled())
                if (auto h = raycast(*c, origin, dir); h && (!best || h->distance < best->distance)) best = h;
        return true;
    });
    return best;
}

namespace {
// These constants exist for their initialisers, which register the types and bind field names to
// members during static initialisation.
const auto reg_filter = register_type<MeshFilter>("MeshFilter").field("mesh", &MeshFilter::mesh);
const auto reg_renderer = register_type<MeshRenderer>("MeshRenderer")
                              .field("material", &MeshRenderer::material)
                              .field("sorting_layer", &MeshRenderer::sorting_layer)
                              .field("sorting_order", &MeshRenderer::sorting_order);
const auto reg_collider = register_type<MeshCollider>("MeshCollider").field("mesh", &MeshCollider::mesh);
}  // namespace

}  // namespace eng
