#include "engine/mesh.h"

#include <algorithm>

#include "engine/registry.h"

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
    bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Bounds MeshRenderer::world_bounds() const {
    auto* f = object().get<MeshFilter>();
    if (!f || !f->mesh || f->mesh->vertices.empty()) return {object().position(), {}};
    const Bounds& b = f->mesh->bounds;
    Vec3 lo = object().transform_point(b.min()), hi = object().transform_point(b.max());
    Vec3 mn{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::min(lo.z, hi.z)};
    Vec3 mx{std::max(lo.x, hi.x), std::max(lo.y, hi.y), std::max(lo.z, hi.z)};
    return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

namespace {
const auto reg_filter = register_type<MeshFilter>("MeshFilter");
const auto reg_renderer = register_type<MeshRenderer>("MeshRenderer")
                              .field("sorting_layer", &MeshRenderer::sorting_layer)
                              .field("sorting_order", &MeshRenderer::sorting_order);
}  // namespace

}  // namespace eng
