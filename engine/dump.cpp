#include "engine/dump.h"

#include "engine/components.h"
#include "engine/mesh.h"
#include "engine/player_script.h"
#include "engine/registry.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

namespace {

std::function<nlohmann::json()>& shared_provider() {
    static std::function<nlohmann::json()> f;
    return f;
}

nlohmann::json vec(Vec3 v) { return {trace_float(v.x), trace_float(v.y), trace_float(v.z)}; }
nlohmann::json colour(Color c) { return {trace_float(c.r), trace_float(c.g), trace_float(c.b), trace_float(c.a)}; }

// The renderer's look: a sprite renderer, else a UI image, else a raw image or a mesh renderer.
void look(const GameObject& o, nlohmann::json& j) {
    if (auto* s = o.get<SpriteRenderer>()) {
        if (!s->sprite.empty()) j["sprite"] = s->sprite;
        j["color"] = colour(s->color);
        j["order"] = s->sorting_order;
    } else if (auto* i = o.get<Image>()) {
        if (!i->sprite.empty()) j["sprite"] = i->sprite;
        j["color"] = colour(i->color);
        j["order"] = i->sorting_order;
    } else if (auto* r = o.get<RawImage>()) {
        if (!r->texture.empty()) j["sprite"] = r->texture;
        j["color"] = colour(r->color);
    } else if (auto* m = o.get<MeshRenderer>()) {
        j["order"] = m->sorting_order;
    }
}

void dump_tree(const GameObject& o, const std::string& parent_path, bool kept, bool active_only) {
    if (o.destroyed() || (active_only && !o.active_in_hierarchy())) return;
    const std::string path = parent_path.empty() ? o.name() : parent_path + "/" + o.name();
    nlohmann::json j = object_state(o, kept);
    j["path"] = path;
    trace().record("state", std::move(j));
    for (const auto& c : o.children()) dump_tree(*c, path, kept, active_only);
}

}  // namespace

nlohmann::json object_state(const GameObject& o, bool kept) {
    nlohmann::json j = nlohmann::json::object();
    j["path"] = o.name();
    j["active"] = o.active_self();
    if (kept) j["kept"] = true;
    j["pos"] = vec(o.local_position());
    // Left out at their defaults, so a scene's dump stays small.
    if (o.local_euler() != Vec3{}) j["rot"] = vec(o.local_euler());
    if (o.local_scale() != Vec3{1, 1, 1}) j["scale"] = vec(o.local_scale());
    look(o, j);
    if (auto* t = o.get<Text>()) j["text"] = t->text;
    else if (auto* f = o.get<InputField>()) j["text"] = f->text;
    nlohmann::json on = nlohmann::json::array(), off = nlohmann::json::array();
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        (c->enabled() ? on : off).push_back(c->type().name);
    }
    if (!on.empty()) j["enabled"] = std::move(on);
    if (!off.empty()) j["disabled"] = std::move(off);
    if (player_armed(o)) j["armed"] = true;
    return j;
}

void dump_state(bool active_only) {
    const World& w = world();
    for (const auto& r : w.scene_roots()) dump_tree(*r, {}, false, active_only);
    for (const auto& r : w.kept_roots()) dump_tree(*r, {}, true, active_only);
    if (auto& f = shared_provider()) trace().record("shared", f());
}

void set_shared_state(std::function<nlohmann::json()> provider) { shared_provider() = std::move(provider); }

}  // namespace eng
