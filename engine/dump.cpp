/*
 * Turns the world's objects into JSON trace lines in two ways: a full dump of the moment, and a
 * recorder that writes only what differs after an input step. Both build on object_state, which
 * leaves out a field that has nothing to tell, so a diff must name a vanished field as null. The
 * recorder keeps the last state it saw per object, and each visit, written or silent, replaces
 * that state. The provider of the shared state should be set before a StepRecorder is built, as
 * the constructor takes the first copy to compare with.
 */
#include "engine/dump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/components.h"
#include "engine/mesh.h"
#include "engine/player_script.h"
#include "engine/registry.h"
#include "engine/texture.h"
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
    // The first match wins: an object with both a sprite renderer and a mesh renderer gets only
    // the sprite renderer's order.
    if (auto* s = o.get<SpriteRenderer>()) {
        if (!s->sprite.empty()) j["sprite"] = s->sprite;
        j["color"] = colour(s->color);
        j["order"] = s->sorting_order;
        if (s->flip_x) j["flip_x"] = true;
        if (s->flip_y) j["flip_y"] = true;
    } else if (auto* i = o.get<Image>()) {
        if (!i->sprite.empty()) j["sprite"] = i->sprite;
        j["color"] = colour(i->color);
        j["order"] = i->sorting_order;
    } else if (auto* r = o.get<RawImage>()) {
        // The texture goes under "sprite" as well, so a reader has one key for the picture; no
        // order is written here.
        if (!r->texture.empty()) j["sprite"] = r->texture;
        j["color"] = colour(r->color);
    } else if (auto* m = o.get<MeshRenderer>()) {
        j["order"] = m->sorting_order;
    }
}

void dump_tree(const GameObject& o, const std::string& parent_path, bool kept, bool active_only) {
    // Returning here drops the whole subtree, not just this object.
    if (o.destroyed() || (active_only && !o.active_in_hierarchy())) return;
    const std::string path = parent_path.empty() ? o.name() : parent_path + "/" + o.name();
    nlohmann::json j = object_state(o, kept);
    // Replaces the bare name that object_state put there, as only the walk knows the parents.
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
        // The list can still hold destroyed components, and these must not count as part of the
        // object.
        if (c->destroyed()) continue;
        (c->enabled() ? on : off).push_back(c->type().name);
    }
    if (!on.empty()) j["enabled"] = std::move(on);
    if (!off.empty()) j["disabled"] = std::move(off);
    // Particles that stop early are seen, not heard: no other line tells.
    nlohmann::json playing = nlohmann::json::array();
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        // Goes through the whole list instead of using get, so an object with two playing sources
        // lists the type name twice.
        if (auto* a = dynamic_cast<const AudioSource*>(c.get()); a && a->is_playing())
            playing.push_back(c->type().name);
        if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()); p && p->is_playing())
            playing.push_back(c->type().name);
    }
    if (!playing.empty()) j["playing"] = std::move(playing);
    if (player_armed(o)) j["armed"] = true;
    // Only the first canvas with a real size is digested; later components are not asked.
    for (const auto& c : o.components())
        if (const Texture* t = c->destroyed() ? nullptr : c->canvas(); t && t->width > 0 && t->height > 0) {
            j["canvas"] = canvas_digest(*t);
            break;
        }
    return j;
}

// The size goes into the hash's start value, width in the upper half and height in the lower, so a
// 2x8 and an 8x2 canvas with equal bytes still differ. The hash reads words in the machine's byte
// order, so compare hashes only between machines that share it.
nlohmann::json canvas_digest(const Texture& t) {
    // Eight bytes at a time: the dressing scene's canvases are looked at after every stroke.
    std::uint64_t h = 0xcbf29ce484222325ull ^ (std::uint64_t(std::uint32_t(t.width)) << 32 | std::uint32_t(t.height));
    const std::uint8_t* p = t.rgba.data();
    const std::size_t n = t.rgba.size();
    std::size_t i = 0;
    auto mix = [&h](std::uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        // Multiplying carries changes only towards the high bits; the shift brings them back down
        // for the next word.
        h ^= h >> 29;
    };
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, which alignment and aliasing rules would
        // forbid.
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    // The zero to seven bytes left over, one per mix: 3 pixels are 12 bytes, so one word and four
    // single bytes.
    for (; i < n; ++i) mix(p[i]);
    std::size_t painted = 0;
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on.
    for (std::size_t a = 3; a < n; a += 4) painted += p[a] != 0;
    // Sixteen hex digits for 64 bits, plus the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return {{"size", {t.width, t.height}}, {"painted", painted}, {"hash", hex}};
}

void dump_state(bool active_only) {
    const World& w = world();
    for (const auto& r : w.scene_roots()) dump_tree(*r, {}, false, active_only);
    for (const auto& r : w.kept_roots()) dump_tree(*r, {}, true, active_only);
    if (auto& f = shared_provider()) trace().record("shared", f());
}

void set_shared_state(std::function<nlohmann::json()> provider) { shared_provider() = std::move(provider); }

bool is_input_step(const PlayStep& s) {
    static constexpr std::string_view kInput[] = {"press",   "move", "release", "tap", "click", "drag",
                                                  "drag-ui", "hold", "stir",    "rub", "swipe", "type"};
    return std::find(std::begin(kInput), std::end(kInput), s.verb) != std::end(kInput);
}

namespace {

// The step as its script writes it, quotes included.
std::string step_text(const PlayStep& s) {
    std::string out = s.verb;
    for (const PlayWord& w : s.words) out += w.quoted ? " \"" + w.text + "\"" : " " + w.text;
    return out;
}

// The fields of `now` that differ from `before`, a field `before` had and `now` lacks as null.
nlohmann::json changed_fields(const nlohmann::json& before, const nlohmann::json& now) {
    // Compares top-level fields only, so a changed array is written whole. From {"order": 1,
    // "flip_x": true} to {"order": 2} the result is {"order": 2, "flip_x": null}.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, v] : now.items())
        if (auto it = before.find(k); it == before.end() || *it != v) out[k] = v;
    for (const auto& [k, v] : before.items())
        if (!now.contains(k)) out[k] = nullptr;
    return out;
}

std::weak_ptr<const GameObject> first_scene_root() {
    const auto& roots = world().scene_roots();
    return roots.empty() ? std::weak_ptr<const GameObject>() : std::weak_ptr<const GameObject>(roots.front());
}

bool same(const std::weak_ptr<const GameObject>& a, const std::weak_ptr<const GameObject>& b) {
    // Compares ownership, not addresses, so it also works once an object is gone: an expired
    // pointer never equals one to a new object, even at the same address. Two empty pointers are
    // the same.
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

StepRecorder::StepRecorder() {
    scene_start_ = first_scene_root();
    // Writes nothing, but fills seen_, so objects already there are not reported as new after the
    // first step.
    record(false, true);
    if (auto& f = shared_provider()) shared_ = f();
}

void StepRecorder::after_frame() {
    const auto start = first_scene_root();
    // The first scene root stands for the scene: as long as it is the same object, nothing is
    // recorded here.
    if (same(start, scene_start_)) return;
    scene_start_ = start;
    // The kept objects' changes stay for the next record.
    record(false, false);
}

void StepRecorder::after_step(const PlayStep& s, int part) {
    // Changes during a wait are not lost: the stored states stay as they were, so the next input
    // step reports them.
    if (!is_input_step(s)) return;
    nlohmann::json line = {{"step", step_text(s)}};
    if (part > 0) line["part"] = part;
    // Written before the changes, so the "changed" lines that follow belong to this step.
    trace().record("step", std::move(line));
    record(true, true);
    if (auto& f = shared_provider()) {
        nlohmann::json now = f();
        // Must run before shared_ takes the new value, or there would be nothing to compare.
        if (nlohmann::json d = changed_fields(shared_, now); !d.empty()) trace().record("shared_changed", std::move(d));
        shared_ = std::move(now);
    }
}

void StepRecorder::record(bool write, bool with_kept) {
    // The destroyed first, in their old order, before their addresses could be taken by new objects.
    std::vector<std::pair<std::size_t, std::string>> gone;
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (auto o = it->second.object.lock(); o && !o->destroyed()) {
            ++it;
            continue;
        }
        gone.emplace_back(it->second.order, it->second.path);
        // The map is keyed by address, so an entry left behind could make a new object pass for
        // the old one. This runs on silent records too.
        it = seen_.erase(it);
    }
    if (write) {
        // The map has no useful order of its own, so the visit number gives one. Kept objects can
        // carry a number from an earlier record than the scene's, and then the path settles a tie.
        std::sort(gone.begin(), gone.end());
        for (auto& [order, path] : gone) trace().record("changed", {{"gone", true}, {"path", std::move(path)}});
    }
    order_ = 0;
    const World& w = world();
    for (const auto& r : w.scene_roots()) visit(*r, {}, false, write);
    if (with_kept)
        for (const auto& r : w.kept_roots()) visit(*r, {}, true, write);
}

void StepRecorder::visit(const GameObject& o, const std::string& parent_path, bool kept, bool write) {
    if (o.destroyed()) return;
    const std::string path = parent_path.empty() ? o.name() : parent_path + "/" + o.name();
    nlohmann::json state = object_state(o, kept);
    // The path is compared apart from the state, so a renamed or moved object gets a "from" and
    // not a state change.
    state.erase("path");
    // Leaves an existing entry untouched, so s still holds the previous record's state for the
    // comparison below.
    auto [it, added] = seen_.try_emplace(&o);
    Seen& s = it->second;
    // Most objects stand still between two steps: one ordered comparison tells.
    if (write && (added || s.path != path || s.state != state)) {
        // A copy for a new object, since state itself is stored further down.
        nlohmann::json line = added ? state : changed_fields(s.state, state);
        if (added) line["new"] = true;
        else if (s.path != path) line["from"] = s.path;
        if (!line.empty()) {
            line["path"] = path;
            trace().record("changed", std::move(line));
        }
    }
    // Done whether or not a line was written: this is how a silent record becomes the new start.
    s.object = o.weak_from_this();
    s.path = path;
    s.state = std::move(state);
    s.order = order_++;
    // What an inactive parent hides is looked at again when it shows.
    if (!o.active_in_hierarchy()) return;
    // Children skipped under an inactive parent keep their old entries, so when shown again they
    // are compared with their last seen state and not reported as new.
    for (const auto& c : o.children()) visit(*c, path, kept, write);
}

}  // namespace eng
