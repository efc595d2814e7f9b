/*
 * Turns a line-based script of player actions into steps and plays them against the running world.
 * Parsing splits lines into words, checks them against the table kSteps and splices included
 * scripts in place, so the actions can index and convert words without testing them again. Playing
 * looks the verb up in the same table and calls a Player method, which drives world().input() and
 * lets game time pass through one frame function. Actions report failure by exceptions, which
 * Player::run() turns into a PlayOutcome with file and line. The pointer outlives a step: "press"
 * leaves it held for later "move" and "release" steps.
 */
#include "engine/player_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/clock.h"
#include "engine/components.h"
#include "engine/dump.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/scratch_card.h"
#include "engine/settings.h"
#include "engine/snapshot.h"
#include "engine/text_file.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

namespace {

// Seconds of world time that "until" and "rub" wait when their line gives no time-out. The help of
// "rub" repeats the 30 as plain text, so change both together.
constexpr double kDefaultTimeout = 30.0;
// The help texts of "drag" and "drag-ui" state this 0.25 as plain text and have to follow a change
// here.
constexpr float kDragStep = 0.25f;  // world units the pointer moves per frame while dragging
constexpr int kDefaultHold = 2;
constexpr float kDefaultStir = 0.6f;
// "swipe" covers this length in kSwipeFrames equal moves, 0.75 units a frame; its help text spells
// out both numbers.
constexpr float kSwipeLength = 3.f;
constexpr int kSwipeFrames = 4;

// Built by appends: GCC 12 at -O3 sees a false overlap (-Wrestrict) in "\"" + std::string(s).
std::string quote(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '"';
    q += s;
    q += '"';
    return q;
}

// " (the scene is "NAME")", the end of a message about what the player met.
std::string scene_now() { return " (the scene is " + quote(world().scene_name()) + ")"; }

// Default stream formatting keeps six significant digits, so 1234567 reads 1.23457e+06. That suits
// messages, not values that must be read back exactly.
std::string fmt(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}
std::string fmt(Vec2 p) { return "(" + fmt(p.x) + ", " + fmt(p.y) + ")"; }

// Every number of a step (seconds, time-outs, counts, coordinates) lies within +-kMaxStepNumber: beyond it a wait
// would never end and a time-out's frame count would overflow.
constexpr double kMaxStepNumber = 1e6;

// Three results instead of a bool, so that not_a() can tell a number that is too large from a word
// that is no number.
enum class Number { Ok, NotOne, OutOfRange };
// A number too large (or too small) for a double leaves `out` unset: out of range, never the 0 it started as.
Number parse_double(const PlayWord& w, double& out) {
    // Quotes make a word a name, so "5" in quotes is not taken for a number; this lets an object
    // whose name is made of digits be addressed.
    if (w.quoted || w.text.empty()) return Number::NotOne;
    const char* b = w.text.data();
    const char* e = b + w.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole word has to be used up, so 3s is no number. from_chars also reads nan and inf: nan
    // is refused here, while inf passes on and fails the range test of the next line.
    if (p != e || (ec != std::errc() && ec != std::errc::result_out_of_range) || std::isnan(out)) return Number::NotOne;
    return ec == std::errc() && std::fabs(out) <= kMaxStepNumber ? Number::Ok : Number::OutOfRange;
}
bool to_double(const PlayWord& w, double& out) { return parse_double(w, out) == Number::Ok; }
// Whole numbers only: for 2.5 the reading stops at the point, p differs from e and the word is
// refused. The value may have been written to `out` even when the answer is false, so callers go
// by the return value.
bool to_int(const PlayWord& w, int& out) {
    if (w.quoted || w.text.empty()) return false;
    const char* b = w.text.data();
    const char* e = b + w.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && out >= -kMaxStepNumber && out <= kMaxStepNumber;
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
        // A '#' ends the line even when it touches a word: tap Cup#2 gives the words tap and Cup.
        // A name that holds '#' has to be quoted.
        if (c == '#') break;
        if (c == '"') {
            // There is no escape character: the name runs to the next quote, so a name written in
            // a script cannot contain one.
            std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return "a quoted name is not closed";
            // The quoted flag travels with the word because the checks accept keywords such as to,
            // hold or over only unquoted. An object may therefore be called "hold". Two quotes
            // with nothing between them still give a word, with empty text.
            out.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
            continue;
        }
        // An opening quote also ends a bare word, so a"b c" becomes the two words a and b c.
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#' &&
               line[end] != '"')
            ++end;
        out.push_back({std::string(line.substr(i, end - i)), false});
        i = end;
    }
    return {};
}

// The topmost enabled UI image under a point, as the engine's pointer routing sees it.
Image* ui_at(Vec2 p) {
    // Images with equal sorting_order are settled by the visiting order: the test uses >=, so the
    // later one wins.
    Image* best = nullptr;
    world().for_each_active([&](GameObject& o) {
        if (auto* img = o.get<Image>())
            if (img->enabled() && img->raycast_target && img->bounds().takes_point_xy(p))
                if (!best || img->sorting_order >= best->sorting_order) best = img;
        return true;
    });
    return best;
}

// "the UI object "X"", or "nothing", for a message about what is at a point.
std::string ui_named(const Image* img) {
    return img ? "the UI object " + quote(img->object().name()) : std::string("nothing");
}

// Starts at `o` itself and stops at the first button or toggle, enabled or not. A disabled button
// therefore hides an enabled one further up, and why_not_clickable() reports the disabled one.
GameObject* click_owner(GameObject* o) {
    for (; o; o = o->parent())
        if (o->get<Button>() || o->get<Toggle>()) return o;
    return nullptr;
}

// Player::object() compares the answer of why_missing() with this text to choose its message, so
// the inactive case must return exactly this string.
constexpr const char* kInactive = "it is not active";

// Which condition of a click fails on `o`; empty when a press and release there click it.
std::string why_not_clickable(const GameObject& o) {
    // The tests run from the object to its image to its handler, and the first that fails gives
    // the message. Later tests lean on earlier ones: the bounds are read only once an image is
    // known to exist.
    if (o.destroyed() || !o.active_in_hierarchy()) return kInactive;
    auto* img = o.get<Image>();
    if (!img) return "it has no UI image";
    if (!img->enabled()) return "its image is disabled";
    if (!img->raycast_target) return "its image takes no pointer (no raycast target)";
    if (const Bounds b = img->bounds(); b.extents.x <= 0 || b.extents.y <= 0) return "its image is scaled to nothing";
    // The cast is needed because click_owner() takes and returns a mutable pointer; the walk
    // itself changes nothing.
    GameObject* h = click_owner(const_cast<GameObject*>(&o));
    if (!h) return "neither it nor a parent has a button or toggle";
    const std::string whose = h == &o ? "its " : "the " + quote(h->name()) + " ";
    // When the handler carries both a button and a toggle, the button alone decides.
    if (auto* b = h->get<Button>()) {
        if (!b->active_and_enabled()) return whose + "button is disabled";
        return b->interactable ? std::string() : whose + "button is not interactable";
    }
    // Cannot be null here: click_owner() stopped at this object for a button or a toggle, and the
    // button was ruled out above.
    auto* t = h->get<Toggle>();
    if (!t->active_and_enabled()) return whose + "toggle is disabled";
    return t->interactable ? std::string() : whose + "toggle is not interactable";
}

// The nearest object from `o` up the hierarchy that takes the UI's drags, as the engine looks for it on a press.
GameObject* drag_taker(GameObject* o) {
    // Unlike click_owner(), this passes over disabled handlers and goes on to the parent, so an
    // enabled handler higher up can take the drag.
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->active_and_enabled() && dynamic_cast<DragHandler*>(c.get())) return o;
    return nullptr;
}

// Why no active object answers to `name`: it is inactive, or no object of the loaded scenes has that name (then
// the nearest names they have, so a misspelt name shows at once).
std::string why_missing(const std::string& name) {
    // Names are gathered in the same walk that looks for an inactive match, and are used only if
    // there is none. Destroyed objects are skipped, so a name about to vanish is not suggested.
    std::vector<std::string> names;
    bool inactive = false;
    world().for_each([&](GameObject& o) {
        if (o.destroyed()) return;
        inactive = inactive || o.name() == name;
        names.push_back(o.name());
    });
    if (inactive) return kInactive;
    // std::unique drops only neighbouring duplicates, so the sort has to come first. Without this,
    // ten objects of one name could fill the list of suggestions.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // The views point into the strings of `names`, which must not change from here until the
    // message is built.
    const std::vector<std::string_view> views(names.begin(), names.end());
    std::string near;
    for (std::string_view n : nearest_names(name, views)) {
        if (!near.empty()) near += ", ";
        near += quote(n);
    }
    std::string why = "no object of the loaded scenes has that name";
    if (!near.empty()) why += "; the nearest are " + near;
    return why;
}

// Thrown when the caller's frame function answers false. It ends the run as stopped, with the
// place but no message. Like Fail and At it does not derive from std::exception, so run()'s
// handler for that type cannot mistake it for an error.
struct Stop {};
// Carries the text alone; run() knows the step being played, and failed() puts its file and line
// in front.
struct Fail {
    std::string what;
};
// A failure that belongs to an earlier step than the one playing.
struct At {
    const PlayStep& step;
    std::string what;
};

// The words of a drag: "NAME to" a point (X Y) or a NAME, then "jump" and "hold N", each optional, in that order.
struct DragForm {
    bool ok = false;
    bool point = false;
    bool jump = false;
    std::size_t hold = 0;  // the index of N; 0 without "hold"
};
// Example: Cup to 1 2 hold 3 has n = 6. Words 2 and 3 are numbers, so point is set and i starts at
// 4; hold sets f.hold = 5 and moves i to 6, which equals n, so the form is right. A word left
// over, or one out of order, leaves i short of n and ok false.
DragForm drag_form(const std::vector<PlayWord>& w) {
    DragForm f;
    const std::size_t n = w.size();
    if (n < 3 || w[1].quoted || w[1].text != "to") return f;
    double x, y;
    // Both words must be numbers to make a point. In Cup to 5 jump the second is not, so 5 is the
    // target's name and jump is still read as the option.
    f.point = n >= 4 && to_double(w[2], x) && to_double(w[3], y);
    std::size_t i = f.point ? 4 : 3;
    auto word_is = [&](const char* t) { return i < n && !w[i].quoted && w[i].text == t; };
    if (word_is("jump")) {
        f.jump = true;
        ++i;
    }
    // A closing "hold" without its number is not consumed, which makes the form wrong. Whether the
    // word after it is a number is left to the table's check.
    if (word_is("hold") && i + 1 < n) {
        f.hold = i + 1;
        i += 2;
    }
    f.ok = i == n;
    return f;
}

// The words of a UI drag: NAME, then one or more points X Y, then "hold N", optional. The number of path words
// (the points' coordinates); 0 when the form is wrong.
std::size_t ui_path_words(const std::vector<PlayWord>& w) {
    // Example: Cup 1 2 3 4 hold 5 has seven words; dropping hold 5 leaves n = 5 and a path of 4
    // coordinates. An odd path means half a point and gives 0. For an empty list n - 1 wraps
    // round, but the n >= 3 test keeps that value from being returned.
    std::size_t n = w.size();
    if (n >= 3 && !w[n - 2].quoted && w[n - 2].text == "hold") n -= 2;
    const std::size_t path = n - 1;
    return n >= 3 && path % 2 == 0 ? path : 0;
}

// Plays one script once. The do_ methods are public because the table kSteps, outside the class,
// takes their addresses. They expect words that check_step() has passed and do not test the form
// again.
class Player {
public:
    Player(const PlayerScript& s, const PlayerScript::FrameFn& f) : script_(s), frame_(f) {}

    PlayOutcome run() {
        PlayOutcome out;
        // A script with parse errors plays nothing; its error text already names file and line, so
        // it is passed on without the prefix failed() would add.
        if (!script_.ok()) {
            out.ok = false;
            out.message = script_.error();
            return out;
        }
        for (const PlayStep& s : script_.steps()) {
            try {
                play(s);
                // Repeat number 0 marks the end of the whole step. "tap" and "stir" call the same
                // hook with 1, 2 and so on between their repeats.
                if (script_.after_step) script_.after_step(s, 0);
                // Steps are compared by address, since two steps may have equal words. The check
                // sits inside the try so that its At is caught below, and after the hook so that
                // the last step is complete by then.
                if (&s == &script_.steps().back()) check_draws_came();
            } catch (const Stop&) {
                out.stopped = true;
                out.line = s.line;
                out.file = s.file;
                return out;
            } catch (const Fail& f) {
                return failed(s, f.what);
            } catch (const At& a) {
                return failed(a.step, a.what);
            } catch (const std::exception& e) {
                // Catches whatever the engine or a scene throws while the step plays and pins it
                // to that step, so the caller gets an outcome instead of an exception.
                return failed(s, std::string("the frame failed: ") + e.what());
            }
        }
        return out;
    }

private:
    static PlayOutcome failed(const PlayStep& s, const std::string& what) {
        PlayOutcome out;
        out.ok = false;
        out.line = s.line;
        out.file = s.file;
        out.message = at(s) + ": " + what;
        return out;
    }

    // Every action lets time pass through here, so a stop request and a refused draw are noticed
    // within one frame. With a frame function given, that function is in charge of stepping the
    // world; without one the world is stepped directly.
    void frame() {
        if (frame_) {
            if (!frame_()) throw Stop{};
        } else {
            world().step();
        }
        check_draws_refused();
    }

    // ---- fixed draws (the "draws" step) ----
    struct Fixed {
        // Points into the script's own list of steps, which stays unchanged for the length of the
        // run.
        const PlayStep* step;
        // Draws made before the step must not count as its success: if this is 3 and the total is
        // still 3 at the end, the fixed values were not used.
        long long draws_before;  // of its name, when the step was played
    };
    std::vector<Fixed> fixed_;

    static std::string at(const PlayStep& s) { return s.file + ":" + std::to_string(s.line); }

    // A value fixed for a draw that cannot give it fails at that draw.
    void check_draws_refused() {
        const auto r = random().take_refused();
        if (!r) return;
        std::string by;
        // There is no break, so when several steps fixed the same name the last one played is
        // blamed.
        for (const Fixed& f : fixed_)
            if (f.step->words[0].text == r->name) by = " by " + at(*f.step);
        // Widened before subtracting, because the span of two ints may not fit an int. hi_excl is
        // one past the end: lo 0 and hi_excl 6 read "0 to 5", while lo 0 and hi_excl 1 read "it
        // gives only 0".
        const std::string range = static_cast<long long>(r->hi_excl) - r->lo <= 1 ? "it gives only " + std::to_string(r->lo)
                                                          : "its range is " + std::to_string(r->lo) + " to " +
                                                                std::to_string(r->hi_excl - 1);
        throw Fail{"draws: the draw " + quote(r->name) + " met the value " + std::to_string(r->value) + " fixed" + by +
                   ", outside what it can give: " + range + scene_now()};
    }

    // A name no draw took by the end of the run is a misspelling or a draw the run never reaches: it fixed nothing.
    void check_draws_came() const {
        for (const Fixed& f : fixed_) {
            const std::string& name = f.step->words[0].text;
            // One draw after the step is enough, even when the step fixed several values.
            if (random().draws_of(name) > f.draws_before) continue;
            const std::vector<std::string_view> seen = random().drawn_names();
            std::vector<std::string_view> near = nearest_names(name, seen);
            const bool close = !near.empty();
            // With no similar name the first three names drawn are shown as a hint, and ", ..." is
            // added when there were more.
            if (!close) near.assign(seen.begin(), seen.begin() + std::ptrdiff_t(std::min<std::size_t>(seen.size(), 3)));
            std::string list;
            for (std::string_view n : near) list += (list.empty() ? "" : ", ") + quote(n);
            if (!close && seen.size() > near.size()) list += ", ...";
            std::string why = "draws: no draw named " + quote(name) + " came after this step by the end of the run";
            if (seen.empty()) why += "; no named draw came at all";
            else why += (close ? "; the nearest draw names that came are " : "; the draw names that came are ") + list;
            // Thrown as At, not Fail, because this runs during the last step while the mistake
            // lies in the "draws" step.
            throw At{*f.step, why};
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The result of to_double() is ignored because the table's check has already refused words
    // that are not numbers; the same holds for count() below. A new step that uses either needs
    // such a check.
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

    // Looks the name up among the objects there now. The reference is not guarded against a frame
    // that destroys the object, so code that needs it after a frame has to hold a Ref, as
    // do_click() does, or look it up again, as do_tap() does.
    GameObject& object(const std::string& name) {
        GameObject* o = world().find_or_null(name);
        if (!o) {
            const std::string why = why_missing(name), scene = scene_now();
            throw Fail{why == kInactive ? quote(name) + " is not active" + scene
                                        : "unknown object " + quote(name) + ": " + why + scene};
        }
        return *o;
    }

    // The object the pointer will press at p must be `o`: nothing in the UI over it, nothing sorted above it.
    void check_reaches(const std::string& verb, GameObject& o, Vec2 p) {
        // Has to run directly before the press with no frame between, or what it found may have
        // moved. The UI is tested before the world because an image over the point would take the
        // press first.
        if (!player_pickable(o))
            throw Fail{verb + ": " + quote(o.name()) + " cannot be pressed (no enabled box collider)"};
        if (Image* img = ui_at(p))
            throw Fail{verb + ": " + quote(o.name()) + " at " + fmt(p) + " is covered by the UI object " +
                       quote(img->object().name())};
        auto hits = world().pick(p);
        // pick() may list several objects; the first is the one the press lands on, so being
        // further down the list counts as covered.
        if (hits.empty() || hits.front() != &o)
            throw Fail{verb + ": " + quote(o.name()) + " at " + fmt(p) + " is covered by " +
                       quote(hits.empty() ? std::string("nothing") : hits.front()->name())};
    }

    // A press at a world point must reach something, else the step does nothing: the point is on the screen, and a
    // collider or a UI image is under it or the scene reads the pointer itself (a painter, a swipe) in the press's
    // frame.
    void press_at(const std::string& verb, Vec2 p) {
        // The screen's extent follows from the camera: at (0, 0) with orthographic_size 5 it shows
        // y from -5 to 5, so a press at y 6 is refused before any input is sent.
        const CameraView& cam = world().camera();
        const Vec2 c = cam.position.xy();
        const float hw = cam.half_width(), hh = cam.orthographic_size;
        if (std::fabs(p.x - c.x) > hw || std::fabs(p.y - c.y) > hh)
            throw Fail{verb + ": " + fmt(p) + " is off the screen, which shows x " + fmt(c.x - hw) + " to " +
                       fmt(c.x + hw) + " and y " + fmt(c.y - hh) + " to " + fmt(c.y + hh) + scene_now()};
        // Looked up before the press, because the press's own frame may remove or hide what it
        // hit.
        const bool hits = !world().pick(p).empty() || ui_at(p);
        // Clears the mark of earlier reads of the pointer, so that the second call below tells
        // about the press's frame alone.
        world().input().take_polled();
        press(p);
        if (!hits && !world().input().take_polled())
            throw Fail{verb + ": nothing at " + fmt(p) + " took the press: no collider and no UI image is there, and "
                                                        "the scene did not read the pointer" + scene_now()};
    }
    static void check_held(const std::string& verb) {
        if (!world().input().button()) throw Fail{verb + ": the pointer is not pressed: nothing is held"};
    }

    // Like move() and release(), sets the input and then plays exactly one frame, so the scene
    // sees one pointer change a frame. Two changes without a frame between them would reach it as
    // one.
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

    // Glides at most kDragStep a frame, or jumps to `to` in one frame.
    void drag(const std::string& verb, GameObject& o, Vec2 to, int hold, bool jump) {
        // The start is read once, checked and then pressed, so the check and the press speak of
        // the same point.
        Vec2 from = player_press_point(o);
        check_reaches(verb, o, from);
        press(from);
        Vec2 d = to - from;
        // Example: 1.1 units give 1.1 / 0.25 = 4.4, rounded up to 5 moves of 0.22 each. The
        // minimum of 1 keeps one move even when start and target are the same point.
        int steps = jump ? 1 : std::max(1, int(std::ceil(d.length() / kDragStep)));
        // Each position is computed from the start, not added to the last one, so rounding does
        // not build up; at i == steps the fraction is exactly 1.
        for (int i = 1; i <= steps; ++i) move(from + d * (float(i) / float(steps)));
        frames(hold);
        release();
    }

    // Tests the condition before the first frame, so one that already holds costs no time, and
    // before the time-out in each round, so one met in the last frame still passes. `why` is
    // called only on failure and describes the state at that moment.
    template <class Cond, class Why>
    void until(double timeout, Cond&& cond, Why&& why) {
        const double t0 = world().time();
        // The lower bound keeps the division below from running into a zero step.
        const double step = std::max(world().fixed_step(), 1e-4);
        // A second limit in frames, for the case that world time does not advance: 30 s at a step
        // of 0.02 allow 1502 frames. It is a long long because the largest time-out over the
        // smallest step gives ten thousand million.
        const long long max_frames = (long long)std::ceil(timeout / step) + 2;
        for (long long i = 0;; ++i) {
            if (cond()) return;
            if (world().time() - t0 >= timeout - 1e-9 || i >= max_frames)
                throw Fail{"timed out after " + fmt(timeout) + " s waiting for " + why()};
            frame();
        }
    }

public:
    // ---- the steps' actions (see kSteps) ----
    void do_wait(const PlayStep& s) {
        // The end is fixed up front, and the 1e-9 in the loop absorbs the rounding of summed frame
        // times, which could otherwise cost one frame more. "wait 0" plays no frame.
        const double end = world().time() + num(s.words[0]);
        while (world().time() + 1e-9 < end) frame();
    }
    void do_frames(const PlayStep& s) { frames(count(s.words[0])); }
    void do_type(const PlayStep& s) {
        GameObject& o = object(s.words[0].text);
        auto* field = o.get<InputField>();
        if (!field) throw Fail{"type: " + quote(o.name()) + " is not an input field"};
        // The step does not give the focus itself; an earlier step has to have brought it to the
        // field.
        if (!field->focused()) throw Fail{"type: " + quote(o.name()) + " does not have the focus"};
        field->type(s.words[1].text);
        frame();
    }
    void do_draws(const PlayStep& s) {
        // The count is taken before the values are fixed and no frame is played, so a draw in the
        // next frame already counts as coming after this step.
        fixed_.push_back({&s, random().draws_of(s.words[0].text)});
        std::vector<int> values;
        for (std::size_t i = 1; i < s.words.size(); ++i) values.push_back(count(s.words[i]));
        random().fix(s.words[0].text, std::move(values));
    }
    void do_clock(const PlayStep& s) {
        if (s.words.size() == 2) {
            // Dereferenced without a test because the table's check refuses a date that
            // parse_civil() cannot read. Two words can only be "to" and the date here.
            wall_clock().set(*parse_civil(s.words[1].text));
        } else {
            const double seconds = num(s.words[0]);
            // Tested before the move, so a refused step leaves the wall clock as it was.
            if (!civil_in_range(wall_clock().now() + seconds))
                throw Fail{"clock: " + fmt(seconds) + " s would move the wall clock past the dates it can save (" +
                           kCivilRange + ")"};
            wall_clock().move(seconds);
        }
        frame();
    }
    void do_until(const PlayStep& s) {
        const auto& w = s.words;
        const std::string& what = w[0].text;
        const std::string& name = w[1].text;
        double timeout = w.size() == 3 ? num(w[2]) : kDefaultTimeout;
        // Handled apart because a scene is not an object to look up. The name alone is not enough:
        // a load may still be pending while it already matches.
        if (what == "scene") {
            until(
                timeout, [&] { return world().scene_name() == name && !world().load_pending(); },
                [&] { return "scene " + quote(name) + scene_now(); });
            return;
        }
        // The plus turns the lambda into a plain function pointer, so the branches share one type.
        // The last branch stands for "armed" without a test, as the check has let no other word
        // through.
        bool (*test)(const GameObject&) = what == "active"  ? +[](const GameObject&) { return true; }
                                          : what == "shown" ? &player_shown
                                                            : &player_armed;
        until(
            timeout,
            [&] {
                // Looked up again in every round, since the object may appear, vanish or be
                // replaced during the wait.
                GameObject* o = world().find_or_null(name);
                return o && test(*o);
            },
            [&] {
                GameObject* o = world().find_or_null(name);
                const std::string state = o ? "it is active but not " + what : why_missing(name);
                return quote(name) + " to be " + what + " (" + state + ")" + scene_now();
            });
    }
    void do_click(const PlayStep& s) {
        const std::string& name = s.words[0].text;
        GameObject& o = object(name);
        if (std::string why = why_not_clickable(o); !why.empty())
            throw Fail{"click: " + quote(name) + " is not clickable: " + why};
        // The press aims at the object's position, which is not necessarily the centre of its
        // image; the next test makes sure the topmost image there leads to the same handler.
        Vec2 p = o.position().xy();
        GameObject* owner = click_owner(&o);
        Image* top = ui_at(p);
        // Handlers are compared, not images, so a label lying on a button does not count as
        // covering it when both lead to the same button.
        if (!top || click_owner(&top->object()) != owner)
            throw Fail{"click: " + quote(name) + " at " + fmt(p) + " is covered by " + ui_named(top)};
        // Held as Refs because the press plays a frame in which the scene may destroy either
        // object; get() then answers null below.
        const Ref<GameObject> pressed = o.ref(), handler = owner->ref();
        press(p);
        // The release clicks only if what the press reached is still clickable and still under the point.
        std::string lost;
        GameObject* now = pressed.get();
        if (!now || !handler.get()) lost = "it was destroyed";
        else if (std::string why = why_not_clickable(*now); !why.empty()) lost = why;
        else if (Image* at = ui_at(p); !at || click_owner(&at->object()) != handler.get())
            lost = "it moved away: at " + fmt(p) + " is now " + ui_named(at);
        // Released even when the click is lost, so that the failure does not leave the pointer
        // held down. The reason was worked out before this, since the release's own frame may
        // change the scene.
        release();
        if (!lost.empty())
            throw Fail{"click: " + quote(name) + " was pressed but not clicked: between the press and the release " +
                       lost};
    }
    void do_tap(const PlayStep& s) {
        const auto& w = s.words;
        // "tap Cup 3" presses and releases three times and calls the hook with 1 and 2; run() then
        // calls it with 0 for the whole step.
        int n = w.size() == 2 ? count(w[1]) : 1;
        for (int i = 0; i < n; ++i) {
            // Each tap aims anew: a tap may move or hide the object.
            GameObject& o = object(w[0].text);
            Vec2 p = player_press_point(o);
            check_reaches("tap", o, p);
            press(p);
            release();
            if (script_.after_step && i + 1 < n) script_.after_step(s, i + 1);
        }
    }
    void do_press(const PlayStep& s) {
        const auto& w = s.words;
        // Two words are a point and one word is a name, even when it looks like a number. Either
        // way the pointer stays held after the step.
        if (w.size() == 2) {
            press_at("press", {float(num(w[0])), float(num(w[1]))});
            return;
        }
        // Where the object is now: a prop gliding back is pressed on its way.
        GameObject& o = object(w[0].text);
        Vec2 p = player_press_point(o);
        check_reaches("press", o, p);
        press(p);
    }
    void do_move(const PlayStep& s) {
        check_held("move");
        move({float(num(s.words[0])), float(num(s.words[1]))});
    }
    void do_release(const PlayStep&) {
        check_held("release");
        release();
    }
    void do_drag(const PlayStep& s) {
        const auto& w = s.words;
        GameObject& o = object(w[0].text);
        const DragForm f = drag_form(w);
        // The target point is worked out before the press and not followed afterwards: if the
        // target moves during the glide, the pointer still goes to where it was.
        Vec2 to = f.point ? Vec2{float(num(w[2])), float(num(w[3]))} : player_target_point(object(w[2].text));
        drag("drag", o, to, f.hold ? count(w[f.hold]) : kDefaultHold, f.jump);
    }
    // Presses NAME's UI image at its centre and glides the held pointer through the points, at most kDragStep a
    // frame, holds it at the last one, releases.
    void do_drag_ui(const PlayStep& s) {
        const auto& w = s.words;
        GameObject& o = object(w[0].text);
        auto* img = o.get<Image>();
        if (!img || !img->enabled() || !img->raycast_target)
            throw Fail{"drag-ui: " + quote(o.name()) + " has no enabled UI image to press"};
        Vec2 p = img->bounds().center.xy();
        Image* top = ui_at(p);
        bool own = false;
        // The topmost image may belong to the object or to something beneath it in the hierarchy,
        // so the walk climbs from that image until it meets `o`.
        for (GameObject* t = top ? &top->object() : nullptr; t && !own; t = t->parent()) own = t == &o;
        if (!own) throw Fail{"drag-ui: " + quote(o.name()) + " at " + fmt(p) + " is covered by " + ui_named(top)};
        // The search starts at the topmost image, since that is what the press lands on, and so it
        // may find a handler below, at or above `o`.
        if (!drag_taker(&top->object()))
            throw Fail{"drag-ui: nothing at " + fmt(p) + " takes drags: neither " + quote(top->object().name()) +
                       " nor a parent has an enabled drag handler"};
        const std::size_t path = ui_path_words(w);
        // Words after the path can only be "hold" and its number, so the last word is the count.
        const int hold = path + 1 < w.size() ? count(w.back()) : kDefaultHold;
        press(p);
        for (std::size_t i = 1; i < path + 1; i += 2) {
            const Vec2 to{float(num(w[i])), float(num(w[i + 1]))};
            const Vec2 d = to - p;
            const int steps = std::max(1, int(std::ceil(d.length() / kDragStep)));
            for (int k = 1; k <= steps; ++k) move(p + d * (float(k) / float(steps)));
            // The next leg starts at the point just reached. With a path of 4, i takes the values
            // 1 and 3, which gives two legs.
            p = to;
        }
        frames(hold);
        // A drag that never began (the pointer stayed in the dead zone) clicks or drops nothing.
        const bool began = world().ui_dragging();
        release();
        if (!began)
            throw Fail{"drag-ui: " + quote(o.name()) + " was pressed but never dragged: the pointer stayed within " +
                       fmt(kUiDragThreshold) + " px of the press"};
    }
    // The same motion as "drag" without the jump option; word 3 is the number of frames and is
    // required.
    void do_hold(const PlayStep& s) {
        const auto& w = s.words;
        GameObject& o = object(w[0].text);
        drag("hold", o, player_target_point(object(w[2].text)), count(w[3]), false);
    }
    void do_stir(const PlayStep& s) {
        const auto& w = s.words;
        GameObject& o = object(w[0].text);
        int strokes = count(w[1]);
        float dx = w.size() == 3 ? float(num(w[2])) : kDefaultStir;
        Vec2 p = player_press_point(o);
        check_reaches("stir", o, p);
        press(p);
        // Targets lie either side of the press point, not of the last position. From x 1 with 0.6
        // they are 1.6, 0.4, 1.6 and so on: the first stroke covers 0.6 units and later ones 1.2,
        // each split at its midpoint into two frames. The pointer is released at the last target,
        // not back at the start.
        float x = p.x;
        for (int i = 0; i < strokes; ++i) {
            float target = p.x + (i % 2 == 0 ? dx : -dx);
            move({(x + target) * 0.5f, p.y});
            move({target, p.y});
            x = target;
            if (script_.after_step && i + 1 < strokes) script_.after_step(s, i + 1);
        }
        release();
    }
    // Presses NAME and sweeps the pointer row by row over SURFACE's scratch card until the card reports
    // exactly the wanted progress, then releases; fails after the time-out.
    void do_rub(const PlayStep& s) {
        const auto& w = s.words;
        GameObject& o = object(w[0].text);
        GameObject& surface = object(w[2].text);
        auto* card = surface.get<ScratchCard>();
        if (!card) throw Fail{"rub: " + quote(surface.name()) + " has no scratch card"};
        // Compared exactly, without a tolerance, so a card that stops at 0.99 does not satisfy a
        // wish for 1.
        const float want = w[4].text == "1" ? 1.f : 0.f;
        const double timeout = w.size() == 6 ? num(w[5]) : kDefaultTimeout;
        Vec2 p = player_press_point(o);
        check_reaches("rub", o, p);
        press(p);
        const double t0 = world().time();
        // Rows lie one brush radius apart. The minimum of 0.05 keeps a card with a zero radius
        // from making y stand still and the loop below endless.
        const float row = std::max(card->brush_radius, 0.05f);
        // One sweep may not be enough, so the whole surface is swept again until the progress fits
        // or time runs out. If it fits from the start, the step only presses and releases.
        while (card->progress() != want) {
            // Read anew for each sweep, so a surface that has moved since the last one is still
            // covered.
            const Bounds b = surface.require<SpriteRenderer>().bounds();
            const float x0 = b.center.x - b.extents.x, x1 = b.center.x + b.extents.x;
            bool right = true;
            // The extra half row lets rounding in the repeated addition not lose the last row:
            // from 0 to 1 with rows 0.5 apart the limit is 1.25, and y takes 0, 0.5 and 1.
            for (float y = b.center.y - b.extents.y; y <= b.center.y + b.extents.y + row * 0.5f; y += row) {
                // t runs from one edge to the other: a width of 2 gives steps of 0.125 and nine
                // positions. A surface narrower than kDragStep gives a step of 1, so both edges
                // are still visited.
                for (float t = 0; t <= 1.f; t += kDragStep / std::max(x1 - x0, kDragStep)) {
                    move({right ? x0 + (x1 - x0) * t : x1 - (x1 - x0) * t, y});
                    // Tested after each move and before the time-out, so a goal reached in the
                    // last frame counts. The break leaves this row; the same test after it leaves
                    // the sweep.
                    if (card->progress() == want) break;
                    if (world().time() - t0 > timeout)
                        throw Fail{"rub: " + quote(surface.name()) + " reports " + fmt(card->progress()) + ", not " +
                                   fmt(want) + ", after " + fmt(timeout) + " s"};
                }
                if (card->progress() == want) break;
                // The direction alternates so that the next row starts at the edge where this one
                // ended, without a long jump across the card.
                right = !right;
            }
        }
        release();
    }
    void do_swipe(const PlayStep& s) {
        const auto& w = s.words;
        Vec2 p{};
        if (w.size() == 3) p = {float(num(w[1])), float(num(w[2]))};
        float dir = w[0].text == "left" ? -1.f : 1.f;
        press_at("swipe", p);
        // From x 0 to the left the positions are -0.75, -1.5, -2.25 and -3, at an unchanged y.
        for (int i = 1; i <= kSwipeFrames; ++i) move({p.x + dir * kSwipeLength * float(i) / kSwipeFrames, p.y});
        release();
    }
    void do_dump(const PlayStep&) { dump_state(); }
    void do_canvas(const PlayStep& s) {
        GameObject& o = object(s.words[0].text);
        const Texture* canvas = nullptr;
        // Takes the first canvas that a component not yet destroyed offers; the assignment inside
        // the condition is intended.
        for (const auto& c : o.components())
            if (!c->destroyed() && (canvas = c->canvas())) break;
        if (!canvas || canvas->width <= 0 || canvas->height <= 0)
            throw Fail{"canvas: " + quote(o.name()) + " has no painter's canvas"};
        if (std::string why; !write_png(*canvas, s.words[1].text, &why))
            throw Fail{"canvas: cannot write " + quote(s.words[1].text) + (why.empty() ? "" : ": " + why)};
    }
    // Looks once and plays no frame; to wait for a scene, use "until". A pending load fails the
    // step even when the name already matches.
    void do_expect(const PlayStep& s) {
        const auto& w = s.words;
        if (world().scene_name() != w[1].text || world().load_pending())
            throw Fail{"expected scene " + quote(w[1].text) + ", the scene is " + quote(world().scene_name())};
    }

private:
    // Defined after kSteps, because it needs the table and the table needs this class.
    void play(const PlayStep& s);

    // Both members are references, so the script and the frame function must outlive the Player.
    const PlayerScript& script_;
    const PlayerScript::FrameFn& frame_;
};

// ---------------- the steps ----------------

struct StepKind {
    // One row holds what parsing, playing and the help need to know about a verb, so a new step
    // takes one row and one Player method.
    const char* verb;
    const char* usage;                 // the forms, as a wrong line is told them
    std::size_t min_words, max_words;  // after the verb
    // What the word count does not tell; returns an error text or empty. Null when there is nothing more.
    std::string (*check)(const PlayStep&, const StepKind&);
    void (Player::*act)(const PlayStep&);  // null for "include", which parsing resolves
    std::vector<PlayStepHelp> help;        // one row per form: --help and the README's table
};

std::string usage(const StepKind& k) { return std::string("usage: ") + k.usage; }
// Reads the word a second time to choose the message: "tap Cup 2000000" is told that the number is
// out of range, not that it is no tap count. The limit in the text is kMaxStepNumber written out.
std::string not_a(const PlayStep& s, const PlayWord& w, const char* what) {
    double d = 0;
    if (parse_double(w, d) == Number::OutOfRange)
        return s.verb + ": " + quote(w.text) + " is out of range (at most 1000000)";
    return s.verb + ": " + quote(w.text) + " is not " + what;
}
// Word i must be a whole number of at least `lo`.
std::string whole_at(const PlayStep& s, std::size_t i, int lo, const char* what) {
    int k = 0;
    return to_int(s.words[i], k) && k >= lo ? std::string() : not_a(s, s.words[i], what);
}
// Covers the words from `from` up to but not including `to`, and names the first bad one. An empty
// range passes.
std::string coordinates_in(const PlayStep& s, std::size_t from, std::size_t to) {
    double d = 0;
    for (std::size_t i = from; i < to; ++i)
        if (!to_double(s.words[i], d)) return not_a(s, s.words[i], "a coordinate");
    return {};
}
std::string coordinates(const PlayStep& s, std::size_t from) { return coordinates_in(s, from, s.words.size()); }
// The checks run only after the word count has passed, so they may index up to min_words freely
// and must test the size for optional words. They hold no captures, since a capturing lambda would
// not convert to the function pointer. The order of the rows is the order of the help.
const StepKind kSteps[] = {
    {"press",
     "press X Y | press NAME",
     1,
     2,
     [](const PlayStep& s, const StepKind&) { return s.words.size() == 2 ? coordinates(s, 0) : std::string(); },
     &Player::do_press,
     {{"press X Y", "presses the pointer at the world point (X, Y); one frame"},
      {"press NAME",
       "presses the pointer at the centre of NAME's collider where it is now (a prop still gliding "
       "back), checked as a tap is; one frame"}}},
    {"move",
     "move X Y",
     2,
     2,
     [](const PlayStep& s, const StepKind&) { return coordinates(s, 0); },
     &Player::do_move,
     {{"move X Y", "moves the held pointer to (X, Y); one frame"}}},
    {"release", "release", 0, 0, nullptr, &Player::do_release, {{"release", "releases the pointer; one frame"}}},
    {"tap",
     "tap NAME [COUNT]",
     1,
     2,
     [](const PlayStep& s, const StepKind&) { return s.words.size() == 2 ? whole_at(s, 1, 1, "a tap count") : ""; },
     &Player::do_tap,
     {{"tap NAME [COUNT]",
       "presses and releases at the centre of NAME's collider, COUNT times (default 1); two "
       "frames a tap, aimed anew each time"}}},
    {"click",
     "click NAME",
     1,
     1,
     nullptr,
     &Player::do_click,
     {{"click NAME",
       "presses and releases on a UI object (an enabled image with an enabled, interactable button "
       "or toggle); two frames"}}},
    {"drag",
     "drag NAME to NAME [jump] [hold N] | drag NAME to X Y [jump] [hold N]",
     3,
     7,
     [](const PlayStep& s, const StepKind& k) {
         const DragForm f = drag_form(s.words);
         // The form is tested first, because f.hold means something only when the form is right.
         if (!f.ok) return usage(k);
         return f.hold ? whole_at(s, f.hold, 0, "a frame count") : "";
     },
     &Player::do_drag,
     {{"drag NAME to NAME [jump] [hold N]",
       "presses on the first object's collider centre, moves the pointer at most 0.25 units a frame to the centre "
       "of the second object's renderer bounds, holds it there N frames (default 2), releases; with `jump` the "
       "pointer gets there in one frame, crossing nothing on the way"},
      {"drag NAME to X Y [jump] [hold N]", "the same, to a world point"}}},
    {"drag-ui",
     "drag-ui NAME X Y [X Y]... [hold N]",
     3,
     65,
     [](const PlayStep& s, const StepKind& k) {
         // The limit of 65 words leaves room for NAME and 32 points, or for 31 points with "hold
         // N". The coordinates stand at 1 to path, so a word after them means that a hold count is
         // there to check.
         const std::size_t path = ui_path_words(s.words);
         if (path == 0) return usage(k);
         if (auto e = coordinates_in(s, 1, path + 1); !e.empty()) return e;
         return path + 1 < s.words.size() ? whole_at(s, s.words.size() - 1, 0, "a frame count") : std::string();
     },
     &Player::do_drag_ui,
     {{"drag-ui NAME X Y [X Y]... [hold N]",
       "presses on the centre of NAME's UI image and moves the held pointer at most 0.25 units a frame through "
       "the world points in turn, holds it at the last N frames (default 2), releases: the UI's drag notifications "
       "go to NAME (or the nearest parent that takes drags)"}}},
    {"hold",
     "hold NAME over NAME FRAMES",
     4,
     4,
     [](const PlayStep& s, const StepKind& k) {
         if (s.words[1].quoted || s.words[1].text != "over") return usage(k);
         return whole_at(s, 3, 0, "a frame count");
     },
     &Player::do_hold,
     {{"hold NAME over NAME FRAMES",
       "a drag that keeps the prop over its target for FRAMES frames before the "
       "release"}}},
    {"stir",
     "stir NAME STROKES [DX]",
     2,
     3,
     [](const PlayStep& s, const StepKind&) {
         double d = 0;
         if (auto e = whole_at(s, 1, 1, "a stroke count"); !e.empty()) return e;
         if (s.words.size() == 3 && !to_double(s.words[2], d)) return not_a(s, s.words[2], "a distance");
         return std::string();
     },
     &Player::do_stir,
     {{"stir NAME STROKES [DX]",
       "presses on NAME and moves the pointer left and right by DX (default 0.6) around "
       "the press point, two frames a stroke, then releases"}}},
    {"rub",
     "rub NAME over SURFACE until 1|0 [TIMEOUT]",
     5,
     6,
     [](const PlayStep& s, const StepKind& k) {
         double d = 0;
         if (s.words[1].quoted || s.words[1].text != "over" || s.words[3].quoted || s.words[3].text != "until")
             return usage(k);
         // Compared as text, so 1.0 is refused. do_rub() relies on this when it takes anything
         // other than 1 for 0.
         if (s.words[4].quoted || (s.words[4].text != "1" && s.words[4].text != "0"))
             return not_a(s, s.words[4], "1 or 0");
         // Zero is refused along with negative numbers: a time-out has to leave some time.
         if (s.words.size() == 6 && (!to_double(s.words[5], d) || d <= 0))
             return not_a(s, s.words[5], "a time-out in seconds");
         return std::string();
     },
     &Player::do_rub,
     {{"rub NAME over SURFACE until 1|0 [TIMEOUT]",
       "presses on NAME and sweeps the pointer row by row over "
       "SURFACE's scratch card until it reports exactly 1 or exactly "
       "0 (default time-out 30 s), then releases"}}},
    {"swipe",
     "swipe left|right [X Y]",
     1,
     3,
     [](const PlayStep& s, const StepKind& k) {
         // Two words would be a direction and half a point, a count that the limits of 1 and 3
         // alone let through.
         if (s.words.size() == 2) return usage(k);
         if (s.words[0].quoted || (s.words[0].text != "left" && s.words[0].text != "right"))
             return not_a(s, s.words[0], "left or right");
         return coordinates(s, 1);
     },
     &Player::do_swipe,
     {{"swipe left|right [X Y]",
       "presses at (X, Y) (default (0, 0)), moves 3 units left or right over four "
       "frames, releases"}}},
    {"wait",
     "wait SECONDS",
     1,
     1,
     [](const PlayStep& s, const StepKind&) {
         double d = 0;
         if (!to_double(s.words[0], d) || d < 0) return not_a(s, s.words[0], "a number of seconds");
         return std::string();
     },
     &Player::do_wait,
     {{"wait SECONDS", "lets game time pass"}}},
    {"frames",
     "frames N",
     1,
     1,
     [](const PlayStep& s, const StepKind&) { return whole_at(s, 0, 0, "a frame count"); },
     &Player::do_frames,
     {{"frames N", "lets N frames pass"}}},
    {"type",
     "type NAME TEXT",
     2,
     2,
     nullptr,
     &Player::do_type,
     {{"type NAME TEXT",
       "types TEXT (quoted when it holds spaces; \"\" for none) into the input field NAME, which "
       "must have the focus, and ends the edit; one frame"}}},
    {"clock",
     "clock SECONDS | clock to DATE",
     1,
     2,
     [](const PlayStep& s, const StepKind& k) {
         double d = 0;
         // The number of words tells the two forms apart. A date with a time holds a space, so it
         // reaches this as one word only when quoted.
         if (s.words.size() == 2)
             return s.words[0].quoted || s.words[0].text != "to" ? usage(k)
                    : parse_civil(s.words[1].text)               ? std::string()
                                                                 : not_a(s, s.words[1], kCivilDateText);
         return to_double(s.words[0], d) ? std::string() : not_a(s, s.words[0], "a number of seconds");
     },
     &Player::do_clock,
     {{"clock SECONDS", "moves the wall clock forward (or back, for a negative number) by SECONDS; one frame"},
      {"clock to DATE", "sets the wall clock to DATE (\"YYYY-MM-DD HH:MM:SS\", quoted); one frame"}}},
    {"draws",
     "draws NAME VALUE...",
     2,
     32,
     [](const PlayStep& s, const StepKind&) {
         // The lower bound is the smallest number to_int() accepts, so negative values pass and
         // only words that are no whole number in range fail.
         for (std::size_t i = 1; i < s.words.size(); ++i)
             if (auto e = whole_at(s, i, -1000000, "a whole number"); !e.empty()) return e;
         return std::string();
     },
     &Player::do_draws,
     {{"draws NAME VALUE...",
       "fixes the next draws named NAME (a scene's named random draws, such as a stored "
       "no-repeat key) to these values, in order; no frame"}}},
    {"until",
     "until scene|active|shown|armed NAME [TIMEOUT]",
     2,
     3,
     [](const PlayStep& s, const StepKind&) {
         const PlayWord& what = s.words[0];
         double d = 0;
         if (what.quoted ||
             (what.text != "scene" && what.text != "active" && what.text != "shown" && what.text != "armed"))
             return not_a(s, what, "one of scene, active, shown, armed");
         if (s.words.size() == 3 && (!to_double(s.words[2], d) || d <= 0))
             return not_a(s, s.words[2], "a time-out in seconds");
         return std::string();
     },
     &Player::do_until,
     {{"until scene NAME [TIMEOUT]", "waits until that scene is loaded and no load is pending"},
      {"until active NAME [TIMEOUT]", "waits until an active object of that name exists"},
      {"until shown NAME [TIMEOUT]", "... and it has an enabled sprite renderer or UI image"},
      {"until armed NAME [TIMEOUT]",
       "... and it is ready for the player: it carries an enabled drag companion "
       "or tap button, or it is a clickable UI button"}}},
    {"expect",
     "expect scene NAME",
     2,
     2,
     [](const PlayStep& s, const StepKind& k) {
         return s.words[0].quoted || s.words[0].text != "scene" ? usage(k) : std::string();
     },
     &Player::do_expect,
     {{"expect scene NAME", "fails unless that scene is the loaded one"}}},
    {"dump",
     "dump",
     0,
     0,
     nullptr,
     &Player::do_dump,
     {{"dump",
       "writes the state of the frame into the trace: a `\"state\"` line per object of the loaded scene and the kept "
       "objects, active or not, and a `\"shared\"` line; no frame"}}},
    {"canvas",
     "canvas NAME FILE.png",
     2,
     2,
     [](const PlayStep& s, const StepKind&) {
         // Tested while parsing, so a wrong file name shows before anything is played.
         return is_png_name(s.words[1].text) ? std::string()
                                          : "canvas: " + quote(s.words[1].text) + " does not end in .png (the canvas is "
                                                                                  "written as a PNG)";
     },
     &Player::do_canvas,
     {{"canvas NAME FILE.png",
       "writes the canvas of NAME's painter as a PNG of its exact pixels at its own size (FILE relative to the "
       "working folder); no frame"}}},
    {"include",
     "include FILE",
     1,
     1,
     nullptr,
     nullptr,
     {{"include FILE",
       "puts another script's steps here (FILE relative to the including script; a script may not "
       "include itself, directly or not)"}}},
};

// Verbs are compared exactly, with upper and lower case kept apart. Null means that no row has
// this verb.
const StepKind* step_kind(std::string_view verb) {
    for (const StepKind& k : kSteps)
        if (verb == k.verb) return &k;
    return nullptr;
}

// "unknown step "V"", with the nearest step names when some are near (a slip of a letter or so: the verbs are short,
// and a far guess would mislead).
std::string unknown_step(const std::string& verb) {
    std::vector<std::string_view> verbs;
    for (const StepKind& k : kSteps) verbs.push_back(k.verb);
    std::string near;
    // The last argument grows with the length of the word: 1 for the four letters of "clik", 2 for
    // the seven of "relaese".
    for (std::string_view v : nearest_names(verb, verbs, 3, std::max<std::size_t>(1, verb.size() / 3))) {
        if (!near.empty()) near += ", ";
        near += quote(v);
    }
    return "unknown step " + quote(verb) + (near.empty() ? "" : "; the nearest are " + near);
}

// Checks the words of one step; returns an error text or empty.
std::string check_step(const PlayStep& s) {
    // Verb, word count and then the row's own check, in that order, since each relies on the one
    // before it.
    const StepKind* k = step_kind(s.verb);
    if (!k) return unknown_step(s.verb);
    if (s.words.size() < k->min_words || s.words.size() > k->max_words) return usage(*k);
    return k->check ? k->check(s, *k) : std::string();
}

void Player::play(const PlayStep& s) {
    // The test for a null action concerns "include", which parse_steps() replaces by the steps of
    // the file it names.
    if (const StepKind* k = step_kind(s.verb); k && k->act) (this->*(k->act))(s);
}

}  // namespace

std::vector<PlayStepHelp> player_step_help() {
    std::vector<PlayStepHelp> out;
    for (const StepKind& k : kSteps) out.insert(out.end(), k.help.begin(), k.help.end());
    return out;
}

namespace {

// The text of a script file; else why it cannot be read.
std::string read_text(const std::string& path, std::string& out) {
    // Two callers compare the answer with the text "cannot be read" to word their own message, so
    // that string has to stay the same in all three places.
    switch (read_text_file(path, out)) {
        case TextFile::Ok: return {};
        case TextFile::Folder: return "is a folder, not a player script";
        case TextFile::TooLarge: return too_large_text() + ", too large for a player script";
        case TextFile::Unreadable: break;
    }
    return "cannot be read";
}

// A script's bad lines are listed together, so one run shows what to mend; past a few the rest is not listed.
constexpr std::size_t kMaxBadLines = 5;

// Parses `text` (written in `label`) onto `steps`, with included scripts in place; `open` holds the scripts being
// parsed, outermost first, to refuse an include cycle. Each bad line adds "<file>:<line>: <what>" to `errors`.
void parse_steps(std::string_view text, const std::string& label, std::vector<std::string>& open,
                 std::vector<PlayStep>& steps, std::vector<std::string>& errors) {
    int line_no = 0;
    std::size_t pos = 0;
    // One more error than kMaxBadLines may be gathered: the sixth is the sign that there are more,
    // and parse() replaces its text. `errors` is shared with included scripts, so the limit counts
    // across them.
    while (pos <= text.size() && errors.size() <= kMaxBadLines) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        std::vector<PlayWord> words;
        std::string err = split_line(line, words);
        // Blank and comment lines give no step but have been counted, so later messages still name
        // the right line.
        if (err.empty() && words.empty()) continue;
        PlayStep step;
        step.line = line_no;
        step.file = label;
        if (err.empty()) {
            // With this error set, check_step() is skipped below, and the quoted word is not
            // reported as an unknown step as well.
            if (words.front().quoted) err = "a step starts with its verb, not a quoted name";
            step.verb = words.front().text;
            step.words.assign(words.begin() + 1, words.end());
        }
        if (err.empty()) err = check_step(step);
        const std::string where = label + ":" + std::to_string(line_no) + ": ";
        if (!err.empty()) {
            errors.push_back(where + err);
        } else if (step.verb == "include") {
            namespace fs = std::filesystem;
            fs::path p(step.words[0].text);
            // Relative names start from the folder of the script that holds the line: b.txt
            // included from tests/a.txt means tests/b.txt.
            if (p.is_relative()) p = fs::path(label).parent_path() / p;
            const std::string path = p.lexically_normal().string();
            std::error_code ec;
            // The canonical form makes two spellings of one file compare equal, so a cycle cannot
            // hide behind a different path. If it cannot be formed, the normalised path stands in
            // for it.
            const std::string key = fs::weakly_canonical(p, ec).string();
            std::string inner;
            // `open` lists only the scripts being parsed at this moment, so including one file
            // twice in a row is allowed and repeats its steps; only a file inside itself is
            // refused.
            if (std::find(open.begin(), open.end(), ec ? path : key) != open.end()) {
                errors.push_back(where + "include: " + quote(path) + " is already being included");
            } else if (std::string why = read_text(path, inner); !why.empty()) {
                errors.push_back(where + "include: " +
                                 (why == "cannot be read" ? "cannot read " + quote(path) : quote(path) + " " + why));
            } else {
                open.push_back(ec ? path : key);
                // The file's own path becomes its label, so its errors name that file and its
                // includes start from its folder.
                parse_steps(inner, path, open, steps, errors);
                open.pop_back();
            }
        } else {
            steps.push_back(std::move(step));
        }
        if (end == text.size()) break;
    }
}

}  // namespace

PlayerScript PlayerScript::parse(std::string_view text, std::string label) {
    PlayerScript s;
    s.label_ = std::move(label);
    std::error_code ec;
    std::string self = std::filesystem::weakly_canonical(s.label_, ec).string();
    // The list starts with the script itself, so that a direct self-include is refused too.
    std::vector<std::string> open{ec ? s.label_ : self};
    std::vector<std::string> errors;
    parse_steps(text, s.label_, open, s.steps_, errors);
    if (errors.size() > kMaxBadLines) errors.back() = s.label_ + ": more bad lines follow, not listed";
    // Set only when there are no errors, and before the steps are cleared below, so a faulty
    // script is not reported as empty.
    s.empty_ = errors.empty() && s.steps_.empty();
    // The first line's header words, read from the text already read: a script given through a pipe has no second
    // reading.
    if (text.substr(0, 2) == "#!") {
        // Without a line break find() gives npos, and the length is still large enough to take the
        // rest of the text. The parser above has already skipped this line as a comment, because
        // it starts with '#'.
        std::istringstream words(std::string(text.substr(2, text.find('\n') - 2)));
        // A comment may follow the options (what the script is expected to end with).
        for (std::string w; words >> w && w[0] != '#';) s.header_.push_back(w);
    }
    for (const std::string& e : errors) {
        if (!s.error_.empty()) s.error_ += '\n';
        s.error_ += e;
    }
    // No partial list of steps is kept: one bad line anywhere, even in an included script, leaves
    // nothing to play.
    if (!s.error_.empty()) s.steps_.clear();
    return s;
}

// A file that cannot be read does not throw; it gives a script with the error set, which run()
// then reports. On success the path becomes the label, from which relative includes are resolved.
PlayerScript PlayerScript::load(const std::string& path) {
    std::string text;
    if (std::string why = read_text(path, text); !why.empty()) {
        PlayerScript s;
        s.label_ = path;
        s.error_ = path + ": " + (why == "cannot be read" ? "cannot read the player script" : why);
        return s;
    }
    return parse(text, path);
}

std::string PlayerScript::why_empty() const {
    return label_ + ": the script has no steps (only blank lines, comments or empty includes): it would play nothing";
}

// Builds a new Player for each call, so its record of fixed draws starts empty.
PlayOutcome PlayerScript::run(const FrameFn& frame) const { return Player(*this, frame).run(); }

PlayOutcome run_player_script(std::string_view text, const std::string& label, const PlayerScript::FrameFn& frame) {
    return PlayerScript::parse(text, label).run(frame);
}

// The box needs a size in both directions, since one that is flat in x or y offers the pointer no
// area to hit.
bool player_pickable(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    for (auto* b : o.get_all<BoxCollider>())
        if (b->enabled() && b->bounds().extents.x > 0 && b->bounds().extents.y > 0) return true;
    return false;
}

// Does not judge whether the object can be pressed; check_reaches() does that. Without an enabled
// collider it falls back to the object's position.
Vec2 player_press_point(const GameObject& o) {
    for (auto* b : o.get_all<BoxCollider>())
        if (b->enabled()) return b->bounds().center.xy();
    return o.position().xy();
}

// The order matters for an object that carries several of these: a renderer with a sprite comes
// first, then an image, then a collider, then the bare position. Unlike player_press_point() it
// does not ask whether the component is enabled, so an invisible drop zone can be a target.
Vec2 player_target_point(const GameObject& o) {
    if (auto* r = o.get<SpriteRenderer>(); r && !r->sprite.empty()) return r->bounds().center.xy();
    if (auto* i = o.get<Image>()) return i->bounds().center.xy();
    if (auto* b = o.get<BoxCollider>()) return b->bounds().center.xy();
    return o.position().xy();
}

bool player_clickable(const GameObject& o) { return why_not_clickable(o).empty(); }

bool player_armed(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    for (auto& c : o.components()) {
        // A disabled component does not count, even if it would call itself armed.
        if (c->destroyed() || !c->enabled()) continue;
        if (c->armed()) return true;
    }
    // With no armed component, a UI object that a click would work on still counts as ready.
    return player_clickable(o);
}

// Looks at enabled components alone: an object outside the camera's view or behind another one
// still counts as shown.
bool player_shown(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    if (auto* r = o.get<SpriteRenderer>(); r && r->enabled()) return true;
    if (auto* i = o.get<Image>(); i && i->enabled()) return true;
    return false;
}

}  // namespace eng
