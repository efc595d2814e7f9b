#include "engine/player_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

namespace {

constexpr double kDefaultTimeout = 30.0;
constexpr float kDragStep = 0.25f;  // world units the pointer moves per frame while dragging
constexpr int kDefaultHold = 2;
constexpr float kDefaultStir = 0.6f;
constexpr float kSwipeLength = 3.f;
constexpr int kSwipeFrames = 4;

std::string quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string fmt(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}
std::string fmt(Vec2 p) { return "(" + fmt(p.x) + ", " + fmt(p.y) + ")"; }

bool to_double(const PlayWord& w, double& out) {
    if (w.quoted || w.text.empty()) return false;
    const char* b = w.text.data();
    const char* e = b + w.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}
bool to_int(const PlayWord& w, int& out) {
    if (w.quoted || w.text.empty()) return false;
    const char* b = w.text.data();
    const char* e = b + w.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Splits a line into words; '#' outside quotes starts a comment. Returns an error text or empty.
std::string split_line(std::string_view line, std::vector<PlayWord>& out) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return "a quoted name is not closed";
            out.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#' &&
               line[end] != '"')
            ++end;
        out.push_back({std::string(line.substr(i, end - i)), false});
        i = end;
    }
    return {};
}

// Checks the words of one step; returns an error text or empty.
std::string check_step(const PlayStep& s) {
    const auto& w = s.words;
    const std::size_t n = w.size();
    double d = 0;
    int k = 0;
    auto count = [&](std::size_t lo, std::size_t hi, const char* usage) -> std::string {
        if (n < lo || n > hi) return std::string("usage: ") + usage;
        return {};
    };
    const std::string& v = s.verb;
    if (v == "wait") {
        if (auto e = count(1, 1, "wait SECONDS"); !e.empty()) return e;
        if (!to_double(w[0], d) || d < 0) return "wait: " + quote(w[0].text) + " is not a number of seconds";
    } else if (v == "frames") {
        if (auto e = count(1, 1, "frames N"); !e.empty()) return e;
        if (!to_int(w[0], k) || k < 0) return "frames: " + quote(w[0].text) + " is not a frame count";
    } else if (v == "until") {
        if (auto e = count(2, 3, "until scene|active|shown|armed NAME [TIMEOUT]"); !e.empty()) return e;
        const std::string& what = w[0].text;
        if (w[0].quoted || (what != "scene" && what != "active" && what != "shown" && what != "armed"))
            return "until: " + quote(what) + " is not one of scene, active, shown, armed";
        if (n == 3 && (!to_double(w[2], d) || d <= 0)) return "until: " + quote(w[2].text) + " is not a time-out in seconds";
    } else if (v == "click") {
        if (auto e = count(1, 1, "click NAME"); !e.empty()) return e;
    } else if (v == "tap") {
        if (auto e = count(1, 2, "tap NAME [COUNT]"); !e.empty()) return e;
        if (n == 2 && (!to_int(w[1], k) || k < 1)) return "tap: " + quote(w[1].text) + " is not a tap count";
    } else if (v == "press" || v == "move") {
        if (auto e = count(2, 2, v == "press" ? "press X Y" : "move X Y"); !e.empty()) return e;
        for (auto& x : w)
            if (!to_double(x, d)) return v + ": " + quote(x.text) + " is not a coordinate";
    } else if (v == "release") {
        if (auto e = count(0, 0, "release"); !e.empty()) return e;
    } else if (v == "drag") {
        const char* usage = "drag NAME to NAME [hold N] | drag NAME to X Y [hold N]";
        if (n < 3 || w[1].quoted || w[1].text != "to") return std::string("usage: ") + usage;
        double x, y;
        std::size_t rest = (n >= 4 && to_double(w[2], x) && to_double(w[3], y)) ? 4 : 3;
        if (n == rest) return {};
        if (n != rest + 2 || w[rest].quoted || w[rest].text != "hold") return std::string("usage: ") + usage;
        if (!to_int(w[rest + 1], k) || k < 0) return "drag: " + quote(w[rest + 1].text) + " is not a frame count";
    } else if (v == "hold") {
        if (n != 4 || w[1].quoted || w[1].text != "over") return "usage: hold NAME over NAME FRAMES";
        if (!to_int(w[3], k) || k < 0) return "hold: " + quote(w[3].text) + " is not a frame count";
    } else if (v == "stir") {
        if (auto e = count(2, 3, "stir NAME STROKES [DX]"); !e.empty()) return e;
        if (!to_int(w[1], k) || k < 1) return "stir: " + quote(w[1].text) + " is not a stroke count";
        if (n == 3 && !to_double(w[2], d)) return "stir: " + quote(w[2].text) + " is not a distance";
    } else if (v == "swipe") {
        if (n != 1 && n != 3) return "usage: swipe left|right [X Y]";
        if (w[0].quoted || (w[0].text != "left" && w[0].text != "right"))
            return "swipe: " + quote(w[0].text) + " is not left or right";
        if (n == 3)
            for (std::size_t i = 1; i < 3; ++i)
                if (!to_double(w[i], d)) return "swipe: " + quote(w[i].text) + " is not a coordinate";
    } else if (v == "expect") {
        if (n != 2 || w[0].quoted || w[0].text != "scene") return "usage: expect scene NAME";
    } else if (v == "include") {
        if (auto e = count(1, 1, "include FILE"); !e.empty()) return e;
    } else {
        return "unknown step " + quote(v);
    }
    return {};
}

// The topmost enabled UI image under a point, as the engine's pointer routing sees it.
Image* ui_at(Vec2 p) {
    Image* best = nullptr;
    world().for_each_active([&](GameObject& o) {
        if (auto* img = o.get<Image>())
            if (img->enabled() && img->raycast_target && img->bounds().contains_xy(p))
                if (!best || img->sorting_order >= best->sorting_order) best = img;
        return true;
    });
    return best;
}

GameObject* click_owner(GameObject* o) {
    for (; o; o = o->parent())
        if (o->get<Button>() || o->get<Toggle>()) return o;
    return nullptr;
}

struct Stop {};
struct Fail {
    std::string what;
};

class Player {
public:
    Player(const PlayerScript& s, const PlayerScript::FrameFn& f) : script_(s), frame_(f) {}

    PlayOutcome run() {
        PlayOutcome out;
        if (!script_.ok()) {
            out.ok = false;
            out.message = script_.error();
            return out;
        }
        for (const PlayStep& s : script_.steps()) {
            try {
                play(s);
            } catch (const Stop&) {
                out.stopped = true;
                out.line = s.line;
                out.file = s.file;
                return out;
            } catch (const Fail& f) {
                out.ok = false;
                out.line = s.line;
                out.file = s.file;
                out.message = s.file + ":" + std::to_string(s.line) + ": " + f.what;
                return out;
            } catch (const std::exception& e) {
                out.ok = false;
                out.line = s.line;
                out.file = s.file;
                out.message = s.file + ":" + std::to_string(s.line) + ": the frame failed: " + e.what();
                return out;
            }
        }
        return out;
    }

private:
    void frame() {
        if (frame_) {
            if (!frame_()) throw Stop{};
        } else {
            world().step();
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    static double num(const PlayWord& w) {
        double d = 0;
        to_double(w, d);
        return d;
    }
    static int count(const PlayWord& w) {
        int k = 0;
        to_int(w, k);
        return k;
    }

    GameObject& object(const std::string& name) {
        GameObject* o = world().find_or_null(name);
        if (!o) throw Fail{"unknown object " + quote(name) + " (no active object of that name in scene " +
                           quote(world().scene_name()) + ")"};
        return *o;
    }

    // The object the pointer will press at p must be `o`: nothing in the UI over it, nothing sorted above it.
    void check_reaches(const std::string& verb, GameObject& o, Vec2 p) {
        if (!player_pickable(o)) throw Fail{verb + ": " + quote(o.name()) + " cannot be pressed (no enabled box collider)"};
        if (Image* img = ui_at(p))
            throw Fail{verb + ": " + quote(o.name()) + " at " + fmt(p) + " is covered by the UI object " +
                       quote(img->object().name())};
        auto hits = world().pick(p);
        if (hits.empty() || hits.front() != &o)
            throw Fail{verb + ": " + quote(o.name()) + " at " + fmt(p) + " is covered by " +
                       quote(hits.empty() ? std::string("nothing") : hits.front()->name())};
    }

    void press(Vec2 p) {
        world().input().press_world(p);
        frame();
    }
    void move(Vec2 p) {
        world().input().move_world(p);
        frame();
    }
    void release() {
        world().input().release();
        frame();
    }

    void drag(const std::string& verb, GameObject& o, Vec2 to, int hold) {
        Vec2 from = player_press_point(o);
        check_reaches(verb, o, from);
        press(from);
        Vec2 d = to - from;
        int steps = std::max(1, int(std::ceil(d.length() / kDragStep)));
        for (int i = 1; i <= steps; ++i) move(from + d * (float(i) / float(steps)));
        frames(hold);
        release();
    }

    template <class Cond, class Why>
    void until(double timeout, Cond&& cond, Why&& why) {
        const double t0 = world().time();
        const double step = std::max(world().fixed_step(), 1e-4);
        const long long max_frames = (long long)std::ceil(timeout / step) + 2;
        for (long long i = 0;; ++i) {
            if (cond()) return;
            if (world().time() - t0 >= timeout - 1e-9 || i >= max_frames)
                throw Fail{"timed out after " + fmt(timeout) + " s waiting for " + why()};
            frame();
        }
    }

    void play(const PlayStep& s) {
        const auto& w = s.words;
        const std::string& v = s.verb;
        if (v == "wait") {
            const double end = world().time() + num(w[0]);
            while (world().time() + 1e-9 < end) frame();
        } else if (v == "frames") {
            frames(count(w[0]));
        } else if (v == "until") {
            const std::string& what = w[0].text;
            const std::string& name = w[1].text;
            double timeout = w.size() == 3 ? num(w[2]) : kDefaultTimeout;
            auto scene_now = [] { return " (the scene is " + quote(world().scene_name()) + ")"; };
            if (what == "scene") {
                until(timeout, [&] { return world().scene_name() == name && !world().load_pending(); },
                      [&] { return "scene " + quote(name) + scene_now(); });
            } else {
                bool (*test)(const GameObject&) = what == "active" ? +[](const GameObject&) { return true; }
                                                  : what == "shown" ? &player_shown
                                                                    : &player_armed;
                until(timeout,
                      [&] {
                          GameObject* o = world().find_or_null(name);
                          return o && test(*o);
                      },
                      [&] {
                          GameObject* o = world().find_or_null(name);
                          std::string state = o ? " (it is active but not " + what + ")" : " (it is not active)";
                          return quote(name) + " to be " + what + state + scene_now();
                      });
            }
        } else if (v == "click") {
            GameObject& o = object(w[0].text);
            if (!player_clickable(o))
                throw Fail{"click: " + quote(o.name()) +
                           " is not clickable (needs an enabled image and an enabled, interactable button)"};
            Vec2 p = o.position().xy();
            Image* top = ui_at(p);
            if (!top || click_owner(&top->object()) != click_owner(&o))
                throw Fail{"click: " + quote(o.name()) + " at " + fmt(p) + " is covered by the UI object " +
                           quote(top ? top->object().name() : std::string("nothing"))};
            press(p);
            release();
        } else if (v == "tap") {
            GameObject& o = object(w[0].text);
            int n = w.size() == 2 ? count(w[1]) : 1;
            for (int i = 0; i < n; ++i) {
                // Each tap aims anew: a tap may move or hide the object.
                GameObject& cur = i == 0 ? o : object(w[0].text);
                Vec2 p = player_press_point(cur);
                check_reaches("tap", cur, p);
                press(p);
                release();
            }
        } else if (v == "press") {
            press({float(num(w[0])), float(num(w[1]))});
        } else if (v == "move") {
            move({float(num(w[0])), float(num(w[1]))});
        } else if (v == "release") {
            release();
        } else if (v == "drag") {
            GameObject& o = object(w[0].text);
            double x, y;
            std::size_t rest = 3;
            Vec2 to;
            if (w.size() >= 4 && to_double(w[2], x) && to_double(w[3], y)) {
                to = {float(x), float(y)};
                rest = 4;
            } else {
                to = player_target_point(object(w[2].text));
            }
            int hold = w.size() == rest + 2 ? count(w[rest + 1]) : kDefaultHold;
            drag("drag", o, to, hold);
        } else if (v == "hold") {
            GameObject& o = object(w[0].text);
            drag("hold", o, player_target_point(object(w[2].text)), count(w[3]));
        } else if (v == "stir") {
            GameObject& o = object(w[0].text);
            int strokes = count(w[1]);
            float dx = w.size() == 3 ? float(num(w[2])) : kDefaultStir;
            Vec2 p = player_press_point(o);
            check_reaches("stir", o, p);
            press(p);
            float x = p.x;
            for (int i = 0; i < strokes; ++i) {
                float target = p.x + (i % 2 == 0 ? dx : -dx);
                move({(x + target) * 0.5f, p.y});
                move({target, p.y});
                x = target;
            }
            release();
        } else if (v == "swipe") {
            Vec2 p{};
            if (w.size() == 3) p = {float(num(w[1])), float(num(w[2]))};
            float dir = w[0].text == "left" ? -1.f : 1.f;
            press(p);
            for (int i = 1; i <= kSwipeFrames; ++i) move({p.x + dir * kSwipeLength * float(i) / kSwipeFrames, p.y});
            release();
        } else if (v == "expect") {
            if (world().scene_name() != w[1].text || world().load_pending())
                throw Fail{"expected scene " + quote(w[1].text) + ", the scene is " + quote(world().scene_name())};
        }
    }

    const PlayerScript& script_;
    const PlayerScript::FrameFn& frame_;
};

}  // namespace

namespace {

bool read_text(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Parses `text` (written in `label`) onto `steps`, with included scripts in place; `open` holds the scripts being
// parsed, outermost first, to refuse an include cycle. Returns an error text "<file>:<line>: <what>" or empty.
std::string parse_steps(std::string_view text, const std::string& label, std::vector<std::string>& open,
                        std::vector<PlayStep>& steps) {
    int line_no = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        std::vector<PlayWord> words;
        std::string err = split_line(line, words);
        if (err.empty() && words.empty()) continue;
        PlayStep step;
        step.line = line_no;
        step.file = label;
        if (err.empty()) {
            if (words.front().quoted) err = "a step starts with its verb, not a quoted name";
            step.verb = words.front().text;
            step.words.assign(words.begin() + 1, words.end());
        }
        if (err.empty()) err = check_step(step);
        const std::string where = label + ":" + std::to_string(line_no) + ": ";
        if (!err.empty()) return where + err;
        if (step.verb == "include") {
            namespace fs = std::filesystem;
            fs::path p(step.words[0].text);
            if (p.is_relative()) p = fs::path(label).parent_path() / p;
            const std::string path = p.lexically_normal().string();
            std::error_code ec;
            const std::string key = fs::weakly_canonical(p, ec).string();
            if (std::find(open.begin(), open.end(), ec ? path : key) != open.end())
                return where + "include: " + quote(path) + " is already being included";
            std::string inner;
            if (!read_text(path, inner)) return where + "include: cannot read " + quote(path);
            open.push_back(ec ? path : key);
            std::string e = parse_steps(inner, path, open, steps);
            open.pop_back();
            if (!e.empty()) return e;
        } else {
            steps.push_back(std::move(step));
        }
        if (end == text.size()) break;
    }
    return {};
}

}  // namespace

PlayerScript PlayerScript::parse(std::string_view text, std::string label) {
    PlayerScript s;
    s.label_ = std::move(label);
    std::error_code ec;
    std::string self = std::filesystem::weakly_canonical(s.label_, ec).string();
    std::vector<std::string> open{ec ? s.label_ : self};
    s.error_ = parse_steps(text, s.label_, open, s.steps_);
    if (!s.error_.empty()) s.steps_.clear();
    return s;
}

PlayerScript PlayerScript::load(const std::string& path) {
    std::string text;
    if (!read_text(path, text)) {
        PlayerScript s;
        s.label_ = path;
        s.error_ = path + ":0: cannot read the player script";
        return s;
    }
    return parse(text, path);
}

PlayOutcome PlayerScript::run(const FrameFn& frame) const { return Player(*this, frame).run(); }

PlayOutcome run_player_script(std::string_view text, const std::string& label, const PlayerScript::FrameFn& frame) {
    return PlayerScript::parse(text, label).run(frame);
}

bool player_pickable(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    for (auto* b : o.get_all<BoxCollider>())
        if (b->enabled()) return true;
    return false;
}

Vec2 player_press_point(const GameObject& o) {
    for (auto* b : o.get_all<BoxCollider>())
        if (b->enabled()) return b->bounds().center.xy();
    return o.position().xy();
}

Vec2 player_target_point(const GameObject& o) {
    if (auto* r = o.get<SpriteRenderer>(); r && !r->sprite.empty()) return r->bounds().center.xy();
    if (auto* i = o.get<Image>()) return i->bounds().center.xy();
    if (auto* b = o.get<BoxCollider>()) return b->bounds().center.xy();
    return o.position().xy();
}

bool player_clickable(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    auto* img = o.get<Image>();
    if (!img || !img->enabled() || !img->raycast_target) return false;
    GameObject* h = click_owner(const_cast<GameObject*>(&o));
    if (!h) return false;
    if (auto* b = h->get<Button>()) return b->active_and_enabled() && b->interactable;
    auto* t = h->get<Toggle>();
    return t && t->active_and_enabled() && t->interactable;
}

bool player_armed(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (c->type().is_a("DragCompanion")) return true;
        if (dynamic_cast<TapButton*>(c.get())) return true;
    }
    return player_clickable(o);
}

bool player_shown(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    if (auto* r = o.get<SpriteRenderer>(); r && r->enabled()) return true;
    if (auto* i = o.get<Image>(); i && i->enabled()) return true;
    return false;
}

}  // namespace eng
