/*
 * Plays the kit-shell scene as a chain in which most steps end by arming the next prop to drag.
 * rows() ties a prop to its press and release actions, its test and the step to run; the step
 * starts a timed list of moves, scales and sounds. Two links work differently: corn_cap() is a
 * registered method instead of a row's step, and piping the cream is counted contact by contact in
 * `count`, which update() polls. The order of the chain lives in the arm() calls, so a new prop
 * needs both a row and a list that arms it.
 */
#include "game/crafting/level1/L1_scene1.h"

#include <array>

#include "engine/registry.h"

namespace {

// Pieces of each biscuit layer, scaled in one after another.
constexpr std::array<const char*, 6> kLayer1{"2", "3", "4", "5", "6", "7"};
constexpr std::array<const char*, 3> kLayer2{"biscuit-2 (1)", "biscuit-2 (2)", "biscuit-2 (3)"};
constexpr std::array<const char*, 2> kLayer3{"biscuit-3 (1)", "biscuit-3 (2)"};
// The array order is the order of appearance. "a" is absent because Biscuit_drag4() scales it at
// the drop, before this list runs.
constexpr std::array<const char*, 11> kLayer4{"l", "c", "d", "e", "h", "g", "f", "b", "k", "j", "i"};
constexpr int kTrailContacts = 30;

}  // namespace

const SceneInfo& L1_scene1::info() const {
    static const SceneInfo i{.start = {"l1scene1_start", "l1scene1_start"},
                             .end = {"l1scene1_end", "l1scene1end"},
                             .next_scene = "ZEF_L1_scene2"};
    return i;
}

// The cake is armed only after its 0.3 s slide has had time to end, so the drag and the tween
// don't both move it.
eng::Steps L1_scene1::start_list() {
    co_await eng::wait(0.3);
    move("cake", -0.26f, 2.51f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.3);
    show("hand");
    arm<L1_scene1_Drag>("cake");
    log_start();
}

void L1_scene1::Cake_Drag() {
    move("cake", -0.09f, -0.56f, 0.6f);
    cake_wait();
}

// The pack starts at 0.3 s and slides for 0.6 s, so it has arrived by 0.9 s, just before the
// pop-up shows at 1.0 s.
eng::Steps L1_scene1::cake_wait() {
    co_await eng::wait(0.3);
    move("pack-front", -0.095f, 2.505f, 0.6f);
    co_await eng::wait(0.7);
    show("pop-up");
    show("hand1");
}

void L1_scene1::corn_cap() {
    hide("hand1");
    corncap_wait();
}

eng::Steps L1_scene1::corncap_wait() {
    tap_off("pack-front");
    co_await eng::wait(0.7);
    move("corn-cap", -0.18f, 2.71f, 0.6f);
    move("Biscuits", -0.04f, -0.05f, 0.6f);
    arm<L1_scene1_Drag>("biscuit-1");
    hide("pop-up");
    // Outlasts the two 0.6 s slides, so the hand appears once the biscuits are at rest.
    co_await eng::wait(0.7);
    show("hand");
    play_id("h_ind");
}

// The dropped biscuit is hidden and the pieces of its layer grow in instead, beginning with "1"
// here and going on in Biscuit_wait().
void L1_scene1::Biscuit_drag() {
    hide("biscuit-1");
    scale("1", 1, 1, 0.3f);
    play("Audio Source");
    Biscuit_wait();
}

// Each 0.3 s scale gets a 0.3 s wait, so the pieces grow strictly one by one. Six pieces after the
// opening wait put the arming of "biscuit-2" at 0.3 + 6 * 0.3 = 2.1 s.
eng::Steps L1_scene1::Biscuit_wait() {
    co_await eng::wait(0.3);
    for (const char* piece : kLayer1) {
        scale(piece, 1, 1, 0.3f);
        co_await eng::wait(0.3);
    }
    stop("Audio Source");
    play("Bubbles");
    arm<L1_scene1_Drag>("biscuit-2");
}

void L1_scene1::Biscuit_drag1() {
    hide("biscuit-2");
    scale("biscuit-L2", 0.8f, 0.8f, 0.3f);
    play("Audio Source");
    Biscuit_wait1();
}

eng::Steps L1_scene1::Biscuit_wait1() {
    co_await eng::wait(0.3);
    for (const char* piece : kLayer2) {
        scale(piece, 0.8f, 0.8f, 0.3f);
        co_await eng::wait(0.3);
    }
    stop("Audio Source");
    play("Bubbles");
    arm<L1_scene1_Drag>("biscuit-3");
}

void L1_scene1::Biscuit_drag2() {
    hide("biscuit-3");
    scale("biscuit-L3", 0.8f, 0.8f, 0.3f);
    play("Audio Source");
    Biscuit_wait2();
}

eng::Steps L1_scene1::Biscuit_wait2() {
    co_await eng::wait(0.3);
    for (const char* piece : kLayer3) {
        scale(piece, 0.8f, 0.8f, 0.3f);
        co_await eng::wait(0.3);
    }
    stop("Audio Source");
    move("cone", 2.459f, 0.031f, 0.6f);
    // No arm() follows in this list. Activating the trail boxes opens the piping stage, and their
    // contacts carry the scene on through update().
    colliders->set_active(true);
    show("white-cone-after");
    show("hand2");
}

void L1_scene1::update() {
    // At least, not exactly, the limit: several boxes may be touched between two updates and carry
    // `count` past 30. `helper` keeps the finish from running again on later frames.
    if (count < kTrailContacts || helper) return;
    helper = true;
    // The script sits on the cone, so its own object's name is the prop to disarm; this has to
    // happen before cone_wait() slides it away.
    disarm(object().name());
    stop("cone_particles");
    // Gives boxes the tip never reached the same treatment as the piped ones. Every child of
    // `colliders` therefore needs a BoxCollider and a first child of its own.
    for (auto& box : colliders->children()) {
        box->child(0).set_active(false);
        box->require<eng::BoxCollider>().set_enabled(false);
    }
    cone_wait();
}

eng::Steps L1_scene1::cone_wait() {
    win_sound_play(4);
    play("Bubbles");
    co_await eng::wait(0.3);
    move("cone", 6.69f, 0.031f, 0.6f);
    co_await eng::wait(0.3);
    show("hand");
    arm<L1_scene1_Drag>("biscuit-4");
    play_id("h_ind");
}

void L1_scene1::Biscuit_drag4() {
    hide("biscuit-4");
    scale("a", 1, 1, 0.7f);
    play("Audio Source");
    biscuit_wait4();
}

// Here the scales take 0.7 s but start 0.3 s apart, so neighbouring pieces grow together. The
// eleventh starts at 3.3 s and "biscuit-5" is armed at 3.6 s, while that piece is still growing
// until 4.0 s.
eng::Steps L1_scene1::biscuit_wait4() {
    co_await eng::wait(0.3);
    for (const char* piece : kLayer4) {
        scale(piece, 1, 1, 0.7f);
        co_await eng::wait(0.3);
    }
    stop("Audio Source");
    arm<L1_scene1_Drag>("biscuit-5");
}

void L1_scene1::Biscuit_drag5() {
    hide("biscuit-5");
    scale("new-2", 1, 1, 0.7f);
    play("Audio Source");
    biscuit_wait5();
}

eng::Steps L1_scene1::biscuit_wait5() {
    co_await eng::wait(0.3);
    scale("new-2 (1)", 1, 1, 0.7f);
    co_await eng::wait(0.3);
    scale("new-2 (2)", 1, 1, 0.7f);
    // Sound and arming don't wait for the last scale, which runs on for 0.7 s.
    stop("Audio Source");
    arm<L1_scene1_Drag>("biscuit-6");
}

void L1_scene1::Biscuit_drag6() {
    scale("inside-2", 1, 1, 0.7f);
    play("Audio Source");
    biscuit_wait6();
}

eng::Steps L1_scene1::biscuit_wait6() {
    hide("biscuit-6");
    co_await eng::wait(0.3);
    scale("inside-2 (1)", 1, 1, 0.7f);
    co_await eng::wait(0.3);
    stop("Audio Source");
    play("Bubbles");
    move("pack-front", 6, 2.505f, 0.3f);
    move("blue-cone", 2.51f, 0.05f, 0.3f);
    arm<L1_scene1_Drag>("blue-cone");
}

// Runs once the row's fill test is met: the cone is first drawn to a fixed spot, and
// bluecone_wait() takes it off to the right.
void L1_scene1::blue_cone() {
    move("blue-cone", 0.03f, -0.58f, 0.3f);
    bluecone_wait();
}

eng::Steps L1_scene1::bluecone_wait() {
    stop("cone_particles1");
    win_sound_play(4);
    play("Bubbles");
    co_await eng::wait(0.7);
    move("blue-cone", 6.69f, 0.4f, 0.3f);
    // The blue cone's 0.3 s exit is over well before the pink one slides to the same waiting spot,
    // (2.51, 0.05).
    co_await eng::wait(0.7);
    move("pink-cone", 2.51f, 0.05f, 0.3f);
    arm<L1_scene1_Drag>("pink-cone");
}

void L1_scene1::pink_cone() {
    move("pink-cone", 0.03f, -0.58f, 0.3f);
    pinkcone_wait();
}

// Last link of the chain: it arms nothing and finishes with the confetti ending, 0.7 + 0.8 = 1.5 s
// after the pink fill.
eng::Steps L1_scene1::pinkcone_wait() {
    stop("cone_particles2");
    win_sound_play(4);
    play("Bubbles");
    co_await eng::wait(0.7);
    move("pink-cone", 6.69f, 0.4f, 0.3f);
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

void L1_scene1_Drag::on_trigger_enter(eng::BoxCollider& box) {
    if (!box.object().compare_tag("cream")) return;
    CraftScene::play("cone_particles");
    // Switching the collider off is what makes a box count once, however often the tip passes over
    // it again.
    box.set_enabled(false);
    box.object().child(0).set_active(false);
    // Only raises the counter; update() decides when the trail is complete.
    script().count += 1;
}

// The table is built on the first call and shared afterwards, so its actions keep no state and get
// the prop and script as arguments. The biscuit rows raise the order to 10 and show the target
// shadow on press, and release puts the order back to 2 and hides the shadow.
const L1_scene1_Drag::Rows& L1_scene1_Drag::rows() const {
    using namespace drag;
    using S = L1_scene1;
    static const Rows r = [] {
        // Only the cone's tip pipes: its collider shrinks to the tip while held.
        const Action<S> tip = [](eng::GameObject& cone, const Script<S>&) {
            // In the cone's local units the box now spans y from -1.21 to -1.01, around the lower
            // edge of the full box, so the upper body can't touch the trail.
            auto& box = cone.require<eng::BoxCollider>();
            box.size = {0.2f, 0.2f, 1};
            box.center = {-0.07f, -1.11f, 0};
        };
        const Action<S> whole = [](eng::GameObject& cone, const Script<S>&) {
            // Restores the full box, y from -1.115 to 1.115, so that the cone can be picked up
            // again by its whole body.
            auto& box = cone.require<eng::BoxCollider>();
            box.center = {0, 0, 0};
            box.size = {0.97f, 2.23f, 1};
        };
        return Rows{
            {.prop = "cake",
             .press = {hide<S>("hand"), pause_id<S>("h_ind")},
             .test = Inside{"table_rect"},
             .step = &S::Cake_Drag,
             .release = {show<S>("hand"), play_id<S>("h_ind")}},
            {.prop = "biscuit-1",
             .press = {hide<S>("hand"), order<S>(10), show<S>("shadow-1")},
             .test = Inside{"shadow-1"},
             .step = &S::Biscuit_drag,
             .release = {hide<S>("shadow-1"), order<S>(2)}},
            {.prop = "biscuit-2",
             .press = {order<S>(10), show<S>("shadow-2")},
             .test = Inside{"shadow-2"},
             .step = &S::Biscuit_drag1,
             .release = {hide<S>("shadow-2"), order<S>(2)}},
            {.prop = "biscuit-3",
             .press = {order<S>(10), show<S>("shadow-3")},
             .test = Inside{"shadow-3"},
             .step = &S::Biscuit_drag2,
             .release = {hide<S>("shadow-3"), order<S>(2)}},
            {.prop = "biscuit-4",
             .press = {order<S>(10), hide<S>("hand"), pause_id<S>("h_ind"), show<S>("shadow-7")},
             .test = Inside{"shadow-7"},
             .step = &S::Biscuit_drag4,
             .release = {order<S>(2), hide<S>("hand"), hide<S>("shadow-7")}},
            {.prop = "biscuit-5",
             .press = {order<S>(10), show<S>("inside")},
             .test = Inside{"inside"},
             .step = &S::Biscuit_drag5,
             .release = {order<S>(2), hide<S>("inside")}},
            {.prop = "biscuit-6",
             .press = {order<S>(10), show<S>("inside-2-shadow"), show<S>("inside-2-shadow (1)")},
             .test = InsideBoth{"inside-2-shadow", "inside-2-shadow (1)"},
             .step = &S::Biscuit_drag6,
             .release = {order<S>(2), hide<S>("inside-2-shadow"), hide<S>("inside-2-shadow (1)")}},
            {.prop = "blue-cone",
             .test = Fill{"kit-2", {"kit-2", "front-kit"}, {}, "cone_particles1", ""},
             .step = &S::blue_cone},
            // The pink fill's guard holds exactly the four sprites it raises, like the blue one's.
            {.prop = "pink-cone",
             .test = Fill{"kit-1", {"kit-1", "kit-bar-1", "kit-bar-2", "kit-back"}, {}, "cone_particles2", ""},
             .step = &S::pink_cone},
            {.prop = "cone", .press = {hide<S>("hand2"), tip}, .release = {whole}},
        };
    }();
    return r;
}

namespace {
// "corn_cap" is the one method here that no row names as its step, so this entry is its way in.
const auto reg = eng::register_type<L1_scene1>("L1_scene1")
                     .base<CraftScene>()
                     .method("Cake_Drag", &L1_scene1::Cake_Drag)
                     .method("corn_cap", &L1_scene1::corn_cap)
                     .method("Biscuit_drag", &L1_scene1::Biscuit_drag)
                     .method("Biscuit_drag1", &L1_scene1::Biscuit_drag1)
                     .method("Biscuit_drag2", &L1_scene1::Biscuit_drag2)
                     .method("Biscuit_drag4", &L1_scene1::Biscuit_drag4)
                     .method("Biscuit_drag5", &L1_scene1::Biscuit_drag5)
                     .method("Biscuit_drag6", &L1_scene1::Biscuit_drag6)
                     .method("blue_cone", &L1_scene1::blue_cone)
                     .method("pink_cone", &L1_scene1::pink_cone)
                     .field("colliders", &L1_scene1::colliders)
                     .field("next", &L1_scene1::next)
                     .field("count", &L1_scene1::count);
const auto reg_drag = eng::register_type<L1_scene1_Drag>("L1_scene1_Drag").base<DragCompanion>();
}  // namespace
