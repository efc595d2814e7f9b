#pragma once
// Drops at the edges of a prop's drop target: a scene's own player script is played step by step, and before each
// step that drags an armed prop, the prop is pressed and brought just outside each side of its target's box (on a
// path that stays outside it), where the drop must be refused, then just inside, where it must be accepted. The
// accepted drop stands for the script's own step. What a target is comes from the prop's component: a crafting
// companion's rows (a fixed box, a renderer's bounds, both, a clamp, a hold-to-fill) or the baking scene's
// destination; the targets probed, with their boxes, are compared with a kept list, so a target that moves
// (swapped for another object, a box widened) fails even where its drops behave at the new edges.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/errors.h"
#include "engine/player_script.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/cake/BakingProps.h"
#include "game/crafting/common/DragCompanion.h"
#include "tests/support/driver.h"

namespace edges {

constexpr float kMargin = 0.02f;  // how far inside or outside an edge the prop is dropped
constexpr float kStep = 0.25f;    // the pointer's longest move a frame, as the script's drags move it
constexpr float kRing = 0.3f;     // the way around a box keeps this far from it

struct Box {
    float xmin, xmax, ymin, ymax;
    bool contains(eng::Vec2 p) const { return xmin < p.x && p.x < xmax && ymin < p.y && p.y < ymax; }
    Box grown(float d) const { return {xmin - d, xmax + d, ymin - d, ymax + d}; }
    Box meet(const Box& o) const {
        return {std::max(xmin, o.xmin), std::min(xmax, o.xmax), std::max(ymin, o.ymin), std::min(ymax, o.ymax)};
    }
    float width() const { return xmax - xmin; }
    float height() const { return ymax - ymin; }
    std::string text() const {
        std::ostringstream s;
        s << "[" << xmin << ", " << xmax << "] x [" << ymin << ", " << ymax << "]";
        return s.str();
    }
};

inline Box box_of(const eng::Bounds& b) {
    return {b.min().x, b.max().x, b.min().y, b.max().y};
}
inline Box bounds_of(const std::string& object) {
    return box_of(eng::world().find(object).require<eng::SpriteRenderer>().bounds());
}

enum class Kind { Drop, Fill, Clamp };

// One target of one prop as the test sees it, read when the prop is pressed.
struct Target {
    Kind kind = Kind::Drop;
    std::string name;  // for messages
    std::function<Box()> box;
    Box put{};  // a clamp's corrections
    // A number that moves when the drop is accepted: successes, a fill's level, a disarmed prop.
    std::function<double()> progress;
    std::function<eng::Vec2()> offset;  // the prop's own offset from the pointer, taken at its press
    std::function<eng::Vec2()> home;    // where a refused drop puts it back
};

// ---- targets from the prop's component ----

inline double fill_level(const drag::Fill& f) {
    double level = 0;
    for (auto& n : f.up) level += eng::world().find(n).require<eng::SpriteRenderer>().alpha();
    for (auto& n : f.down) level -= eng::world().find(n).require<eng::SpriteRenderer>().alpha();
    return level;
}

inline std::optional<Target> companion_target(DragCompanion& c, std::size_t i, const drag::DropRow& row) {
    eng::Ref<DragCompanion> ref = c.ref<DragCompanion>();
    auto successes = [ref]() -> double {
        const DragCompanion* k = ref.get();
        return k && !k->destroyed() ? k->successes() : 1e9;  // gone: its drop succeeded
    };
    Target t;
    t.progress = successes;
    t.name = c.object().name() + " row " + std::to_string(i);
    t.offset = [ref] { return ref ? ref->offset.xy() : eng::Vec2{}; };
    t.home = [ref] { return ref ? ref->pos.xy() : eng::Vec2{}; };
    return std::visit(
        [&](const auto& test) -> std::optional<Target> {
            using T = std::decay_t<decltype(test)>;
            if constexpr (std::is_same_v<T, std::monostate>) return std::nullopt;
            else if constexpr (std::is_same_v<T, drag::Box>) {
                const Box b{test.xmin, test.xmax, test.ymin, test.ymax};
                t.box = [b] { return b; };
                t.name += " (fixed box)";
            } else if constexpr (std::is_same_v<T, drag::Inside>) {
                t.box = [n = test.target] { return bounds_of(n); };
                t.name += " (inside " + test.target + ")";
            } else if constexpr (std::is_same_v<T, drag::BoxAndInside>) {
                const Box b{test.box.xmin, test.box.xmax, test.box.ymin, test.box.ymax};
                t.box = [b, n = test.target] { return b.meet(bounds_of(n)); };
                t.name += " (fixed box and " + test.target + ")";
            } else if constexpr (std::is_same_v<T, drag::InsideBoth>) {
                t.box = [a = test.first, b = test.second] { return bounds_of(a).meet(bounds_of(b)); };
                t.name += " (inside " + test.first + " and " + test.second + ")";
            } else if constexpr (std::is_same_v<T, drag::Clamp>) {
                const Box b{test.box.xmin, test.box.xmax, test.box.ymin, test.box.ymax};
                const drag::Box& p = test.put ? *test.put : test.box;
                t.kind = Kind::Clamp;
                t.box = [b] { return b; };
                t.put = {p.xmin, p.xmax, p.ymin, p.ymax};
                t.name += " (clamp)";
            } else {
                t.kind = Kind::Fill;
                t.box = [n = test.target] { return bounds_of(n); };
                t.progress = [f = test, successes] { return fill_level(f) + successes(); };
                t.name += " (fill over " + test.target + ")";
            }
            return t;
        },
        *row.test);
}

// The prop's open targets now, in table order.
inline std::vector<Target> targets_of(eng::GameObject& prop) {
    std::vector<Target> out;
    if (auto* c = prop.get<DragCompanion>(); c && c->enabled()) {
        const auto rows = c->drop_rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].open)
                if (auto t = companion_target(*c, i, rows[i])) out.push_back(std::move(*t));
    }
    if (auto* m = prop.get<Milk_Drag>(); m && m->enabled() && m->CanDrag && !m->Done && m->destination) {
        eng::Ref<Milk_Drag> ref = m->ref<Milk_Drag>();
        Target t;
        t.name = prop.name() + " (onto " + m->destination->name() + ")";
        t.box = [ref] {
            if (!ref || !ref->destination) throw eng::LookupError("the destination of a baking prop");
            return box_of(ref->destination->require<eng::SpriteRenderer>().bounds());
        };
        t.progress = [ref] { return ref && !ref->CanDrag ? 1.0 : 0.0; };
        t.offset = [ref] { return ref ? ref->offset.xy() : eng::Vec2{}; };
        t.home = [ref] { return ref ? ref->pos.xy() : eng::Vec2{}; };
        out.push_back(std::move(t));
    }
    return out;
}

// ---- a path that stays outside a box ----

// Points from `from` (outside the box) around the box, kRing away from it, to `ring`, then through `then`, each
// move at most kStep.
inline std::vector<eng::Vec2> route(eng::Vec2 from, const Box& b, eng::Vec2 ring, std::vector<eng::Vec2> then) {
    const Box e = b.grown(kRing);
    eng::Vec2 q;
    if (!e.contains(from)) q = {std::clamp(from.x, e.xmin, e.xmax), std::clamp(from.y, e.ymin, e.ymax)};
    else if (from.x <= b.xmin) q = {e.xmin, from.y};
    else if (from.x >= b.xmax) q = {e.xmax, from.y};
    else if (from.y <= b.ymin) q = {from.x, e.ymin};
    else q = {from.x, e.ymax};
    // Around the ring, counter-clockwise from its lower left corner.
    const float W = e.width(), H = e.height(), L = 2 * (W + H);
    auto along = [&](eng::Vec2 p) {
        if (std::fabs(p.y - e.ymin) < 1e-4f) return p.x - e.xmin;
        if (std::fabs(p.x - e.xmax) < 1e-4f) return W + (p.y - e.ymin);
        if (std::fabs(p.y - e.ymax) < 1e-4f) return W + H + (e.xmax - p.x);
        return 2 * W + H + (e.ymax - p.y);
    };
    const float corners[4] = {0, W, W + H, 2 * W + H};
    const eng::Vec2 corner_at[4] = {{e.xmin, e.ymin}, {e.xmax, e.ymin}, {e.xmax, e.ymax}, {e.xmin, e.ymax}};
    std::vector<eng::Vec2> way{from, q};
    float t0 = along(q), t1 = along(ring);
    float ccw = std::fmod(t1 - t0 + L, L);
    const bool forward = ccw <= L / 2;
    const float span = forward ? ccw : L - ccw;
    // Corners met on the way, in order.
    std::vector<std::pair<float, eng::Vec2>> met;
    for (int i = 0; i < 4; ++i) {
        float d = forward ? std::fmod(corners[i] - t0 + L, L) : std::fmod(t0 - corners[i] + L, L);
        if (d > 1e-5f && d < span - 1e-5f) met.push_back({d, corner_at[i]});
    }
    std::sort(met.begin(), met.end(), [](auto& a, auto& c) { return a.first < c.first; });
    for (auto& m : met) way.push_back(m.second);
    way.push_back(ring);
    way.insert(way.end(), then.begin(), then.end());
    std::vector<eng::Vec2> out;
    for (std::size_t i = 1; i < way.size(); ++i) {
        const eng::Vec2 a = way[i - 1], c = way[i];
        const float d = std::hypot(c.x - a.x, c.y - a.y);
        const int n = std::max(1, int(std::ceil(d / kStep)));
        for (int k = 1; k <= n; ++k) out.push_back({a.x + (c.x - a.x) * float(k) / float(n), a.y + (c.y - a.y) * float(k) / float(n)});
    }
    return out;
}

enum Side { Left, Right, Bottom, Top };
constexpr Side kSides[] = {Left, Right, Bottom, Top};
inline const char* side_name(Side s) {
    constexpr const char* n[] = {"left", "right", "bottom", "top"};
    return n[s];
}

// On side s: the ring point facing the edge at `along` (x for bottom and top, y for left and right), and the points
// `d` outside and inside the edge.
struct Edge {
    eng::Vec2 ring, outside, inside;
};
inline Edge edge(const Box& b, Side s, float along, float d) {
    const Box e = b.grown(kRing);
    switch (s) {
        case Left: return {{e.xmin, along}, {b.xmin - d, along}, {b.xmin + d, along}};
        case Right: return {{e.xmax, along}, {b.xmax + d, along}, {b.xmax - d, along}};
        case Bottom: return {{along, e.ymin}, {along, b.ymin - d}, {along, b.ymin + d}};
        default: return {{along, e.ymax}, {along, b.ymax + d}, {along, b.ymax - d}};
    }
}

// ---- playing ----

// One step of a parsed script as a line of its own.
inline std::string step_text(const eng::PlayStep& s) {
    std::string t = s.verb;
    for (auto& w : s.words) t += w.quoted ? " \"" + w.text + "\"" : " " + w.text;
    return t;
}

// Boots the scene a player script's first line names (its --scene, --scene-file and whole-number --store-value
// options), as the runner would; returns the scene's name, with `error` set when the scene file does not load.
inline std::string boot_as_script_starts(play::Game& game, const std::string& path, std::string& error) {
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    std::istringstream words(header);
    std::string w, start, file;
    words >> w;  // "#!"
    while (words >> w) {
        std::string v;
        if (w == "--scene") words >> start;
        else if (w == "--scene-file") words >> file;
        else if (w == "--store-value" && words >> v) {
            const auto eq = v.find('=');
            eng::store().set_int(v.substr(0, eq), std::stoi(v.substr(eq + 1)));
        }
    }
    if (!file.empty()) {
        if (!game.boot_file(play::scene_dir() + "/play/" + file)) error = "the scene file " + file + " does not load";
        return std::filesystem::path(file).stem().string();
    }
    game.boot_with_services(start);
    return start;
}

struct Player {
    play::Game& game;
    std::vector<std::string> failures;  // what went wrong, each naming the scene, prop and side
    std::vector<std::string> probed;    // each target tried: its prop, row, test and box where the probe began
    std::string scene;

    void fail(const std::string& what) { failures.push_back(scene + ": " + what); }
    eng::Vec2 pointer() const { return eng::world().pointer_world().xy(); }

    bool press(eng::GameObject& prop) {
        play::Result r = game.run("press \"" + prop.name() + "\"", scene);
        if (!r.ok) fail(r.message);
        return r.ok;
    }
    // Moves the pointer so that the prop, held at `offset` from it, goes through the points.
    void glide(const std::vector<eng::Vec2>& points, eng::Vec2 offset) {
        for (auto p : points) {
            eng::world().input().move_world({p.x - offset.x, p.y - offset.y});
            game.frames(1);
        }
    }
    void release() {
        eng::world().input().release();
        game.frames(1);
    }

    // Whether a way keeps off every other target the prop has now (alternatives such as free slots, which
    // would take the drop) until its last point.
    static bool clear_of(const std::vector<eng::Vec2>& way, const std::vector<Box>& others) {
        for (std::size_t i = 0; i + 1 < way.size(); ++i)
            for (const Box& o : others)
                if (o.contains(way[i])) return false;
        return true;
    }
    static bool ends_clear(const std::vector<eng::Vec2>& way, const std::vector<Box>& others) {
        for (const Box& o : others)
            if (o.contains(way.back())) return false;
        return true;
    }
    static float margin(const Box& b) { return std::min(kMargin, std::min(b.width(), b.height()) / 4); }

    // Presses the prop; false (and a failure) when it cannot be pressed.
    struct Held {
        eng::Vec2 start, offset;
        Box box;
    };
    std::optional<Held> hold_prop(eng::GameObject& prop, const Target& t) {
        if (!press(prop)) return std::nullopt;
        const eng::Vec2 offset = t.offset(), p = pointer();
        return Held{{p.x + offset.x, p.y + offset.y}, offset, t.box()};
    }
    void release_home(eng::GameObject& prop, const Target& t, const std::string& where) {
        const eng::Vec2 home = t.home();
        release();
        const eng::Vec2 back = prop.position().xy();
        if (std::hypot(back.x - home.x, back.y - home.y) > 1e-4f)
            fail(t.name + ": after a refused drop " + where + " the prop is not back");
    }

    // Refused just outside each side, then accepted just inside a corner, so that one drop checks two edges;
    // returns whether the accepted drop took the place of the script's step. A side whose way out would meet
    // another of the prop's targets is left out.
    bool probe_drop(eng::GameObject& prop, const Target& t, const std::vector<Box>& others, int hold) {
        for (Side s : kSides) {
            auto h = hold_prop(prop, t);
            if (!h) return false;
            const Box& b = h->box;
            if (b.contains(h->start)) {
                fail(t.name + ": the prop is pressed inside its target " + b.text());
                release();
                return false;
            }
            const float mid = s == Left || s == Right ? (b.ymin + b.ymax) / 2 : (b.xmin + b.xmax) / 2;
            const Edge e = edge(b, s, mid, margin(b));
            const auto way = route(h->start, b, e.ring, {e.outside});
            if (!clear_of(way, others) || !ends_clear(way, others)) {
                release();
                continue;
            }
            const double before = t.progress();
            glide(way, h->offset);
            game.frames(hold);
            if (t.progress() != before) {
                fail(t.name + ": accepted " + std::to_string(margin(b)) + " outside its " + side_name(s) +
                     " edge, box " + b.text());
                release();
                return true;
            }
            release_home(prop, t, std::string("on the ") + side_name(s));
        }
        auto h = hold_prop(prop, t);
        if (!h) return false;
        const Box& b = h->box;
        const float d = margin(b);
        std::optional<std::vector<eng::Vec2>> way;
        std::string where;
        for (Side s : kSides)
            for (float along : {s == Left || s == Right ? b.ymin + d : b.xmin + d,
                                s == Left || s == Right ? b.ymax - d : b.xmax - d}) {
                const Edge e = edge(b, s, along, d);
                auto w = route(h->start, b, e.ring, {e.outside, e.inside});
                if (way || !clear_of(w, others)) continue;
                way = std::move(w);
                where = side_name(s);
            }
        if (!way) {
            fail(t.name + ": no way into its box " + b.text() + " keeps off the prop's other targets");
            release();
            return false;
        }
        const double before = t.progress();
        glide(*way, h->offset);
        game.frames(hold);
        const bool accepted = t.progress() != before;
        if (!accepted)
            fail(t.name + ": refused " + std::to_string(d) + " inside its " + where + " edge, box " + b.text());
        release();
        return accepted;
    }

    // A clamp holds the prop inside its box: just inside each side it stays where it is taken, just outside it is
    // put on the limit.
    void probe_clamp(eng::GameObject& prop, const Target& t) {
        for (Side s : kSides) {
            auto h = hold_prop(prop, t);
            if (!h) return;
            const eng::Vec2 start = h->start, offset = h->offset;
            const Box& b = h->box;
            const float mid = s == Left || s == Right ? (b.ymin + b.ymax) / 2 : (b.xmin + b.xmax) / 2;
            const Edge e = edge(b, s, mid, kMargin);
            std::vector<eng::Vec2> way;
            const float dist = std::hypot(e.inside.x - start.x, e.inside.y - start.y);
            const int n = std::max(1, int(std::ceil(dist / kStep)));
            for (int k = 1; k <= n; ++k)
                way.push_back({start.x + (e.inside.x - start.x) * float(k) / float(n),
                               start.y + (e.inside.y - start.y) * float(k) / float(n)});
            glide(way, offset);
            eng::Vec2 at = prop.position().xy();
            if (std::hypot(at.x - e.inside.x, at.y - e.inside.y) > 1e-4f)
                fail(t.name + ": moved " + std::to_string(kMargin) + " inside its " + side_name(s) + " edge");
            glide({e.outside}, offset);
            at = prop.position().xy();
            const float held = s == Left || s == Right ? at.x : at.y;
            const float limit = s == Left ? t.put.xmin : s == Right ? t.put.xmax : s == Bottom ? t.put.ymin : t.put.ymax;
            if (std::fabs(held - limit) > 1e-4f)
                fail(t.name + ": not held at its " + side_name(s) + " limit " + std::to_string(limit) + " but at " +
                     std::to_string(held));
            release();
        }
    }

    // Before a step: probes the prop it drags when that prop is armed with a target it has not been probed on.
    // Returns whether the step was done by the probe.
    bool before_step(const eng::PlayStep& s, std::set<std::string>& seen) {
        const bool drag = s.verb == "drag", hold_over = s.verb == "hold", stir = s.verb == "stir";
        if (!drag && !hold_over && !stir) return false;
        eng::GameObject* prop = nullptr;
        try {
            prop = &eng::world().find(s.words[0].text);
        } catch (const eng::LookupError&) {
            return false;  // the step says what is missing
        }
        std::vector<Target> ts;
        try {
            ts = targets_of(*prop);
        } catch (const eng::LookupError& e) {
            fail(prop->name() + ": its target cannot be read: " + e.what());
            return false;
        }
        int hold = 2;
        for (std::size_t i = 0; i + 1 < s.words.size(); ++i)
            if (s.words[i].text == "hold" && !s.words[i].quoted) hold = std::stoi(s.words[i + 1].text);
        if (hold_over) hold = std::stoi(s.words[3].text);
        // The target the step aims at: the one whose box holds where the script takes the prop.
        std::optional<eng::Vec2> aim;
        if (drag && s.words.size() >= 4 && !s.words[2].quoted && s.words[1].text == "to") {
            try {
                aim = eng::Vec2{std::stof(s.words[2].text), std::stof(s.words[3].text)};
            } catch (const std::exception&) {
            }
        }
        if (!aim && !stir) {
            try {
                aim = eng::player_target_point(eng::world().find(s.words[2].text));
                const eng::Vec2 press = eng::player_press_point(*prop);
                aim = eng::Vec2{aim->x + prop->position().x - press.x, aim->y + prop->position().y - press.y};
            } catch (const eng::LookupError&) {
                return false;
            }
        }
        // A drag aimed at no open target (a try on a filled slot) is the script's own refused move.
        const Target* chosen = nullptr;
        for (auto& t : ts) {
            if (stir != (t.kind == Kind::Clamp)) continue;
            if (stir || t.box().contains(*aim)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen) return false;
        const Box b = chosen->box();
        const std::string key = chosen->name + " " + b.text();
        if (!seen.insert(key).second) return false;
        probed.push_back(key);
        // A prop still gliding into place would be carried off the probe's points by its tween.
        for (int i = 0; i < 180; ++i) {
            const eng::Vec3 was = prop->position();
            game.frames(1);
            if (prop->position() == was) break;
        }
        if (chosen->kind == Kind::Clamp) {
            probe_clamp(*prop, *chosen);
            return false;
        }
        std::vector<Box> others;
        for (auto& t : ts)
            if (&t != chosen && t.kind != Kind::Clamp) others.push_back(t.box());
        // A fill only starts in the probe, two updates inside; the script's own hold fills it up.
        const bool done = probe_drop(*prop, *chosen, others, chosen->kind == Kind::Fill ? 2 : hold);
        // A fill goes on filling under the script's own step; any other accepted drop was the step.
        return done && chosen->kind != Kind::Fill;
    }

    // Plays the script as its first line starts it, probing before each step.
    void play_script(const std::string& path) {
        std::string error;
        scene = boot_as_script_starts(game, path, error);
        if (!error.empty()) fail(error);
        const eng::PlayerScript script = eng::PlayerScript::load(path);
        if (!script.ok()) return fail(script.error());
        std::set<std::string> seen;
        for (const auto& s : script.steps()) {
            bool done = false;
            try {
                done = before_step(s, seen);
            } catch (const std::exception& e) {
                fail("probing before " + s.file + ":" + std::to_string(s.line) + ": " + e.what());
            }
            if (done) continue;
            play::Result r = game.run(step_text(s), s.file + ":" + std::to_string(s.line));
            if (!r.ok) return fail("the script stops after the probes: " + r.message);
        }
    }
};

// The targets a play probed, against the list kept in `file` (one a line): a drop target whose box moves (a
// target swapped for its parent or a sibling, a fixed box widened, a renderer resized) differs from it. With
// SWEETKIT_RENEW_DROP_TARGETS=1 in the environment the list is written anew instead. Returns the differences.
inline std::vector<std::string> compare_with_list(const std::vector<std::string>& probed, const std::string& file) {
    if (const char* renew = std::getenv("SWEETKIT_RENEW_DROP_TARGETS"); renew && std::string(renew) == "1") {
        if (probed.empty()) return {};
        std::ofstream out(file);
        for (const auto& p : probed) out << p << "\n";
        if (!out) return {"cannot write " + file};
        return {};
    }
    std::ifstream in(file);
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);) kept.push_back(line);
    std::vector<std::string> out;
    for (const auto& p : probed)
        if (std::find(kept.begin(), kept.end(), p) == kept.end()) out.push_back("not in " + file + ": " + p);
    for (const auto& k : kept)
        if (std::find(probed.begin(), probed.end(), k) == probed.end()) out.push_back("no longer probed: " + k);
    return out;
}

}  // namespace edges
