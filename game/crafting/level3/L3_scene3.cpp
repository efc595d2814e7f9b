// ZEF_L3_scene3 runs this script, Level3_Scene3_script; its companion Level3_scene3_Drag serves ZEF_L3_scene4 too.
#include "game/crafting/level3/L3_scene3.h"

#include <array>

#include "engine/registry.h"
#include "engine/store.h"
#include "game/shell/GameManager.h"

namespace {

// One row holds what differs between the colours: object names, positions and the stored number.
// Steps started by a colour's own button or drop get the row by index; later shared steps walk the
// table and act on the row that chosen() accepts. A new colour therefore needs a row here and its
// own registered entry methods.
struct Candy {
    const char* name;  // also the panel object read by the choice
    std::string Level3_Scene3_script::*save;
    const char* cover;
    eng::Vec2 cover_at;
    const char* candy;  // unwrapped
    eng::Vec2 in_bag;
    const char* pieces;
    const char* bag_liquid;
    float hit_park_x;
    float bag_park_x;
    const char* poured;
    const char* melted;
    int colors;
};
// The order is fixed by the callers: select, cover and candy_drop are passed 0 for blue, 1 for
// green and 2 for pink. The colors value is one more than the index, and scene 4 keys its own
// table on it.
const std::array<Candy, 3> kCandies{{
    {.name = "blue-candy",
     .save = &Level3_Scene3_script::candy_save,
     .cover = "blue-cover-candy",
     .cover_at = {-4.26f, -3.79f},
     .candy = "bluecandy",
     .in_bag = {-5.08f, -6.98f},
     .pieces = "blue1",
     .bag_liquid = "blue-bag-laiquid",
     .hit_park_x = 6,
     .bag_park_x = 6.3f,
     .poured = "plestic-bag-leiquid1",
     .melted = "laiquid",
     .colors = 1},
    {.name = "green-candy",
     .save = &Level3_Scene3_script::candy_save1,
     .cover = "green-cover-candy",
     .cover_at = {0.75f, 2.41f},
     .candy = "greencandy",
     .in_bag = {-0.02000003f, -0.83f},
     .pieces = "green1",
     .bag_liquid = "green-bag-leiquid",
     .hit_park_x = 8,
     .bag_park_x = 5.94f,
     .poured = "green-bag-leiquid1",
     .melted = "green",
     .colors = 2},
    {.name = "pink-candy",
     .save = &Level3_Scene3_script::candy_save2,
     .cover = "pinkcover-candy",
     .cover_at = {0.75f, 2.41f},
     .candy = "pink-candy",
     .in_bag = {-0.02000003f, -0.83f},
     .pieces = "pink-1",
     .bag_liquid = "pink-bag-laiquid",
     .hit_park_x = 8,
     .bag_park_x = 5.94f,
     .poured = "pink-bag-laiquid1",
     .melted = "pink",
     .colors = 3},
}};
// Each value serves as both the fade target of the melted candy and the width of the bar. The
// first two are equal, so the second step holds at 0.2 and growth starts with the third.
constexpr std::array<float, 6> kMelt{0.2f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

// The row names differ, so at most one row passes. When none does, the loops that use this test
// skip their whole body, including any waits inside it.
bool chosen(const Candy& c) { return GameManager::Instance().candy_name == c.name; }

}  // namespace

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const SceneInfo& Level3_Scene3_script::info() const {
    static const SceneInfo i{.start = {"l3scene3_start", "l3scene3_start"},
                             .end = {"l3scene3_end", "l3scene3_end"},
                             .next_scene = "ZEF_L3_scene4"};
    return i;
}

void Level3_Scene3_script::start() {
    move("CANDY", -0.1495802f, -1.82689f, 0.3f);
    log_start();
}

// The choice is recorded in GameManager only if the sprite on the panel object bears the row's own
// name. Otherwise candy_name keeps its earlier value, while the panel still slides out and the bag
// still comes in. Later steps depend on candy_name, not on c.
void Level3_Scene3_script::select(int c) {
    const Candy& k = kCandies[std::size_t(c)];
    this->*k.save = sprite(k.name).sprite;
    if (this->*k.save == k.name) GameManager::Instance().candy_name = k.name;
    move("CANDY", 6.5f, -1.82689f, 0.3f);
    wait();
}

// The caller does not await this, so select returns while the timed part goes on. The other timed
// steps of this scene are started in the same way.
eng::Steps Level3_Scene3_script::wait() {
    co_await eng::wait(0.5);
    move("plestic-bad-1", 0.03f, -0.81f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.2);
    show("hand");
}

void Level3_Scene3_script::plasticbag() {
    hide("hand");
    wait1();
}

eng::Steps Level3_Scene3_script::wait1() {
    co_await eng::wait(0.5);
    show("plastic-bad-2");
    hide("plestic-bad-1");
    // Taps on this bag stay off through the unwrapping and crushing; hit_wait1 turns them on again
    // with a different target.
    tap_off("plestic-bad-1");
    for (const Candy& c : kCandies) {
        // At most one cover slides in, since the others fail this test.
        if (!chosen(c)) continue;
        move(c.cover, c.cover_at.x, c.cover_at.y, 0.5f).ease(eng::Ease::Linear);
        show("hand1");
    }
}

// The row comes from the cover that was pressed, not from chosen(). The candy is shown at once,
// half a second before cover_wait slides the cover away.
void Level3_Scene3_script::cover(int c) {
    hide("hand1");
    show(kCandies[std::size_t(c)].candy);
    cover_wait(c);
}

eng::Steps Level3_Scene3_script::cover_wait(int c) {
    // The table has static storage and c is held by value, so both outlast the wait below.
    const Candy& k = kCandies[std::size_t(c)];
    co_await eng::wait(0.5);
    move(k.cover, 6.54f, 2.41f, 0.5f).ease(eng::Ease::Linear);
    // A second press on the cover within that half second must not arm the candy twice.
    arm_once<Level3_scene3_Drag>(k.candy);
    show("hand2");
}

// Reached from the drag rows by step name. It snaps the candy to its resting place in the bag,
// wherever inside the target it was let go, and swaps the two bag pictures back.
void Level3_Scene3_script::candy_drop(int c) {
    const Candy& k = kCandies[std::size_t(c)];
    hide("hand2");
    move(k.candy, k.in_bag.x, k.in_bag.y, 0.3f);
    show("plestic-bad-1");
    hide("plastic-bad-2");
    win_sound_play(4);
    play("mixparticles1");
    candy_wait();
}

eng::Steps Level3_Scene3_script::candy_wait() {
    co_await eng::wait(0.5);
    move("hit", 0.6f, 2.76f, 0.3f);
    show("hand2");
    // The same hammer has two drag rows. With count still 0, the gate lets this first drop through
    // to hit_drag.
    arm<Level3_scene3_Drag>("hit");
}

void Level3_Scene3_script::hit_drag() {
    move("hit", 1.63f, 0.53f, 0.3f);
    hit_wait();
}

eng::Steps Level3_Scene3_script::hit_wait() {
    // Raised ahead of the first wait, so the gate has already moved from hit_drag to hit_drag2
    // when the hammer is armed again about two seconds later. If it stayed 0, the second drop
    // would run the first blow again.
    ++count;
    co_await eng::wait(0.5);
    rotate("hit", 57.746f, 0.3f);
    co_await eng::wait(0.5);
    for (const Candy& c : kCandies) {
        if (!chosen(c)) continue;
        // The first blow swaps the whole candy for its pieces; the second, in hit_wait1, swaps the
        // pieces for liquid.
        show(c.pieces);
        win_sound_play(4);
        play("mixparticles1");
        hide(c.candy);
        rotate("hit", 0, 0.3f);
    }
    co_await eng::wait(0.5);
    move("hit", 0.6f, 2.76f, 0.3f);
    co_await eng::wait(0.5);
    // The hammer is armed only after it has swung back and returned to its starting place. A plain
    // arm is used because this prop has to be dragged a second time.
    arm<Level3_scene3_Drag>("hit");
}

void Level3_Scene3_script::hit_drag2() {
    move("hit", 1.63f, 0.53f, 0.3f);
    hit_wait1();
}

// This blow neither raises count nor arms the hammer again, so crushing ends with the second drop.
// The rest of the routine clears the hammer away, tips the bag over and brings in the fire stand.
eng::Steps Level3_Scene3_script::hit_wait1() {
    co_await eng::wait(0.5);
    rotate("hit", 57.746f, 0.3f);
    co_await eng::wait(0.5);
    for (const Candy& c : kCandies) {
        if (!chosen(c)) continue;
        hide(c.pieces);
        show(c.bag_liquid);
        if (c.colors == 1) co_await eng::wait(0.5);  // blue alone pauses between the liquid and the sound
        win_sound_play(4);
        play("mixparticles1");
        rotate("hit", 0, 0.3f);
    }
    co_await eng::wait(0.5);
    move("hit", 0.6f, 2.76f, 0.3f);
    co_await eng::wait(0.5);
    // The hammer first goes back to its usual place and then parks at an x taken from the row, 6
    // for blue and 8 for green and pink.
    for (const Candy& c : kCandies)
        if (chosen(c)) move("hit", c.hit_park_x, 2.44f, 0.3f);
    co_await eng::wait(0.5);
    // The turn and the move run together for 0.3 seconds, and the 0.8 second wait lets both finish
    // before the stand arrives.
    rotate("plestic-bad-1", -180.808f, 0.3f);
    move("plestic-bad-1", 0.43f, 2.19f, 0.3f);
    co_await eng::wait(0.8);
    move("fire-stand", 0.328f, -0.705f, 0.3f);
    co_await eng::wait(0.5);
    show("hand5");
    // Undoes the tap_off in wait1. The repoint goes with it, so that the next tap pours the bag
    // through plasticbag3 instead of running an earlier step.
    tap_on("plestic-bad-1");
    repoint("plestic-bad-1", "plasticbag3");
}

void Level3_Scene3_script::plasticbag3() {
    hide("hand5");
    // Only the picture changes. The object is still plestic-bad-1, the name waitmix uses to move
    // the bag away.
    set_sprite("plestic-bad-1", "plastic-bad-2");
    waitmix();
}

eng::Steps Level3_Scene3_script::waitmix() {
    for (const Candy& c : kCandies) {
        if (!chosen(c)) continue;
        co_await eng::wait(0.5);
        play("Bubbles");
        // The puddle grows for 2.5 seconds while the liquid in the bag shrinks for 2. The bag
        // leaves after the 2 second wait, and the next half second lets the puddle reach full size
        // before the match box comes in.
        scale(c.poured, 1, 1, 2.5f);
        win_sound_play(4);
        scale(c.bag_liquid, 0, 0, 2);
        co_await eng::wait(2);
        stop("Bubbles");
        move("plestic-bad-1", c.bag_park_x, 2.39f, 0.3f);
        co_await eng::wait(0.5);
        move("match-box", -1.94f, 1.75f, 0.3f);
        show("hand3");
        // As with the candy, a repeated run must not arm the stick twice.
        arm_once<Level3_scene3_Drag>("match-box-stick");
    }
}

void Level3_Scene3_script::matchstick_drag() {
    move("match-box-stick", 0.363f, -0.558f, 0.3f);
    rotate("match-box-stick", 57.045f, 0.3f);
    matchstick_wait();
}

eng::Steps Level3_Scene3_script::matchstick_wait() {
    co_await eng::wait(0.5);
    // The struck match is a separate object with its own drag row, so the two sticks are swapped
    // rather than one being redrawn. It then moves to the place the box is leaving.
    show("match-box-stick-2");
    play("match_sticksound");
    hide("match-box-stick");
    co_await eng::wait(0.5);
    move("match-box-stick-2", -1.94f, 1.75f, 0.3f);
    move("match-box", -6, 1.804f, 0.3f);
    co_await eng::wait(0.5);
    show("hand4");
    arm_once<Level3_scene3_Drag>("match-box-stick-2");
}

void Level3_Scene3_script::matchstick_drag1() {
    move("match-box-stick-2", 0.73f, -0.92f, 0.3f);
    move("bar-back", -0.24f, 7.68f, 0.5f).ease(eng::Ease::Linear);
    matchstick_wait1();
}

eng::Steps Level3_Scene3_script::matchstick_wait1() {
    for (const Candy& c : kCandies) {
        if (!chosen(c)) continue;
        co_await eng::wait(0.5);
        hide("match-box-stick-2");
        show("fire");
        co_await eng::wait(0.8);
        play("mixparticles");
        // Six steps with a half second wait after each of the first five, so full strength begins
        // 2.5 seconds in. A fade takes 0.3 seconds and ends before the next step, but a bar change
        // takes 1 second and is still running when the next one starts.
        for (std::size_t i = 0; i < kMelt.size(); ++i) {
            fade(c.melted, kMelt[i], 0.3f);
            scale_x("bar-front", kMelt[i], 1);
            // True for i from 0 to 4. At i = 5 control falls through to the closing actions, which
            // therefore run once.
            if (i + 1 < kMelt.size()) {
                co_await eng::wait(0.5);
                continue;
            }
            // The unmelted puddle stays until the last step, so it is still there while the melted
            // layer fades in above 0.2.
            hide(c.poured);
            play("End_sound");
            co_await eng::wait(2);
        }
        stop("mixparticles");
        stop("fire_sound");
        move("bar-back", 0.85f, 5.76f, 0.5f).ease(eng::Ease::Linear);
        co_await eng::wait(0.8);
        confetti();
        co_await eng::wait(0.8);
        show_next();
        // Hands the colour to scene 4, which reads the same key: 1 for blue, 2 for green, 3 for
        // pink. No wait separates this from show_next, so both happen in the same resumption.
        eng::store().set_int("colors", c.colors);
    }
}

// The rows act on a plain eng::Component because two unrelated scripts share them. A step_name has
// to match a method name registered by the script that owns the prop, so a rename must be made in
// both places.
const Level3_scene3_Drag::Rows& Level3_scene3_Drag::rows() const {
    using namespace drag;
    using C = eng::Component;
    // Builds a gate that holds its own copy of n, so it can outlive this call. The cast gives null
    // for the scene 4 script, and the gate is then false.
    auto count_is = [](int n) {
        return [n](C& s) {
            auto* candy = dynamic_cast<Level3_Scene3_script*>(&s);
            return candy && candy->count == n;
        };
    };
    // Built once and shared by later calls. The two hit rows have the same prop and target and
    // differ by gate: count 0 gives hit_drag, count 1 gives hit_drag2, any other value neither.
    static const Rows r = {
        {.prop = "bluecandy", .test = Inside{"plastic-bad-2_rect"}, .step_name = "blue_candydrag"},
        {.prop = "greencandy", .test = Inside{"plastic-bad-2_rect"}, .step_name = "green_candydrag"},
        {.prop = "pink-candy", .test = Inside{"plastic-bad-2_rect"}, .step_name = "Pink_candydrag"},
        {.prop = "hit",
         .press = {hide<C>("hand2")},
         .test = Inside{"plastic-bad-2_rect"},
         .release = {show<C>("hand2")},
         .step_name = "hit_drag",
         .gate = count_is(0)},
        {.prop = "hit", .test = Inside{"plastic-bad-2_rect"}, .step_name = "hit_drag2", .gate = count_is(1)},
        {.prop = "match-box-stick",
         .press = {hide<C>("hand3")},
         .test = Inside{"match-box_rect"},
         .step_name = "matchstick_drag"},
        {.prop = "match-box-stick-2",
         .press = {hide<C>("hand4")},
         .test = Inside{"slender_rect"},
         .step_name = "matchstick_drag1"},
        {.prop = "try", .press = {hide<C>("hand")}, .test = Inside{"lipstics _rect"}, .step_name = "try_drag"},
        {.prop = "lipstics", .test = Inside{"frig"}, .step_name = "lipstick"},
        {.prop = "glitter",
         .press = {hide<C>("hand3")},
         .test = Inside{"lipstics _rect"},
         .step_name = "glitters_drag"},
        {.prop = "glitter1",
         .press = {hide<C>("hand3")},
         .test = Inside{"lipstics _rect"},
         .step_name = "glitters_drag1"},
        {.prop = "glitter2",
         .press = {hide<C>("hand3")},
         .test = Inside{"lipstics _rect"},
         .step_name = "glitters_drag2"},
    };
    return r;
}

// Finds the script by its registered type name among active objects, trying scene 3 first and
// scene 4 only if that fails. The result is borrowed from the object that holds it.
eng::Component& Level3_scene3_Drag::script() const {
    // The candy scene's rows and the mould scene's rows each reach their own scene's script.
    for (const char* type : {"Level3_Scene3_script", "Level3_Scene4_script"}) {
        // Declared inside the loop, so each type name starts with nothing found. A component
        // already marked destroyed is passed over even if its type matches.
        eng::Component* found = nullptr;
        eng::world().for_each_active([&](eng::GameObject& o) {
            for (auto& c : o.components())
                if (!c->destroyed() && c->type().name == type) {
                    found = c.get();
                    return false;
                }
            return true;
        });
        if (found) return *found;
    }
    // Reached only when neither script is on an active object. The function returns a reference,
    // so it has no empty result to give.
    throw eng::LookupError("Level3_Scene3_script or Level3_Scene4_script");
}

namespace {
// Runs during static initialisation; the variable exists for that effect. The strings are the
// names that the drag rows and repoint use, so they must keep their exact spelling and capitals.
const auto reg = eng::register_type<Level3_Scene3_script>("Level3_Scene3_script")
                     .base<CraftScene>()
                     .method("select_candy1", &Level3_Scene3_script::select_candy1)
                     .method("select_candy2", &Level3_Scene3_script::select_candy2)
                     .method("select_candy3", &Level3_Scene3_script::select_candy3)
                     .method("plasticbag", &Level3_Scene3_script::plasticbag)
                     .method("bluecover_candy", &Level3_Scene3_script::bluecover_candy)
                     .method("greencover_candy", &Level3_Scene3_script::greencover_candy)
                     .method("Pinkcover_candy", &Level3_Scene3_script::Pinkcover_candy)
                     .method("blue_candydrag", &Level3_Scene3_script::blue_candydrag)
                     .method("green_candydrag", &Level3_Scene3_script::green_candydrag)
                     .method("Pink_candydrag", &Level3_Scene3_script::Pink_candydrag)
                     .method("hit_drag", &Level3_Scene3_script::hit_drag)
                     .method("hit_drag2", &Level3_Scene3_script::hit_drag2)
                     .method("plasticbag3", &Level3_Scene3_script::plasticbag3)
                     .method("matchstick_drag", &Level3_Scene3_script::matchstick_drag)
                     .method("matchstick_drag1", &Level3_Scene3_script::matchstick_drag1)
                     .method("More_Gamesbtn", &Level3_Scene3_script::More_Gamesbtn);
const auto reg_drag = eng::register_type<Level3_scene3_Drag>("Level3_scene3_Drag").base<DragCompanion>();
}  // namespace
