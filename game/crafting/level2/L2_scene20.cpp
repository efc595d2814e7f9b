/*
 * Leads through tap, swipe, drag and repeated taps, each step enabled by the timed list of the one
 * before. Chocolate's list sets check1, which lets update read swipes; a right swipe calls
 * Chocolate1, whose list enables the collider of the piece to be dragged. The drop runs
 * Nailpaint_cover, which brings in the glitter cloud, and Glitter_clouds counts its taps in count
 * until wait1 plays the ending.
 */
#include "game/crafting/level2/L2_scene20.h"

#include "engine/log.h"
#include "engine/registry.h"

const SceneInfo& L2_scene20::info() const {
    static const SceneInfo i{.start = {"l2scene20_start", "l2scene20_start"},
                             .end = {"l2scene20_end", "l2scene20_end"},
                             .level_key = "ZEF_L2_scene21"};
    return i;
}

eng::Steps L2_scene20::start_list() {
    co_await eng::wait(0.8);
    show("hand");
    tap_on("choclate-2");
    log_start();
}

void L2_scene20::Chocolate() {
    hide("hand");
    move("cover", 0, 8, 0.5f);
    chocolate_wait();
}

eng::Steps L2_scene20::chocolate_wait() {
    // Switched off before the first wait, so a second tap during the animation cannot run this
    // list again.
    tap_off("choclate-2");
    co_await eng::wait(0.2);
    move("chgoclate-3", -0.04f, 2.27f, 0.5f);
    move("choclate-2", 0.43f, -9.15f, 0.5f);
    co_await eng::wait(0.8);
    move("chgoclate-3", 0.03f, 0.24f, 0.5f);
    co_await eng::wait(0.5);
    play("particles");
    win_sound_play(4);
    show("pec-2");
    show("pece-1");
    co_await eng::wait(0.5);
    show("hand1");
    // Set last, when both pieces and the hint are showing; until then update returns at once and
    // reads no swipe.
    check1 = true;
}

// The swipe step: only a right swipe (within 30 degrees of the horizontal) goes on; the last swipe measured stays.
void L2_scene20::update() {
    if (!check1) return;
    if (swipe.poll()) {
        const eng::Vec2 d = swipe.currentSwipe;
        // A downward swipe is only logged and does not move the scene on.
        if (d.x > -0.5f && d.x < 0.5f && d.y < 0) eng::log_info("down swipe");
    }
    if (swipe.right()) {
        eng::log_info("right swipe");
        Chocolate1();
        // The measured swipe persists between frames, so without this reset the next update would
        // take it again.
        check1 = false;
    }
}

void L2_scene20::Chocolate1() {
    hide("hand1");
    hide("chgoclate-3");
    move("pec-2", -0.18f, -8, 0.5f);
    chocolate_wait1();
}

eng::Steps L2_scene20::chocolate_wait1() {
    co_await eng::wait(0.2);
    move("pece-1", 2.16f, 0.96f, 0.5f);
    move("nail-paint", -0.12f, -0.85f, 0.5f);
    co_await eng::wait(0.8);
    show("hand2");
    // Enabled 0.8 s after a 0.5 s move began, so the piece and the nail paint it is dropped on
    // have both arrived before a drag can start.
    obj("pece-1").require<eng::BoxCollider>().set_enabled(true);
}

void L2_scene20::Nailpaint_cover() {
    move("pece-1", -0.17f, -0.13f, 0.5f);
    hide("hand2");
    Nailpaint_wait();
}

eng::Steps L2_scene20::Nailpaint_wait() {
    play("particles");
    win_sound_play(4);
    co_await eng::wait(0.8);
    move("glitter-coiouds", 0.12f, 3.11f, 0.5f);
    co_await eng::wait(0.5);
    show("hand3");
    tap_on("glitter-coiouds");
}

// The end test comes before the increment: four taps complete the cross-fade, the fifth ends the tapping.
void L2_scene20::Glitter_clouds() {
    hide("hand3");
    if (count >= 0 && count <= 3) {
        glitter_step();
        ++count;
        wait();
    } else if (count == 4) {
        glitter_step();
        // Leaves count at 5, which neither branch accepts, so a late tap cannot start the ending
        // twice.
        ++count;
        wait1();
    }
}

void L2_scene20::glitter_step() {
    play_id("g_ind");
    play("Bubbles2");
    // Four taps of 0.25 add up to a full fade of 1. A different step needs matching count limits
    // in Glitter_clouds.
    cross_fade({"glitter-paint"}, {"nail-paint", "pece-1"}, 0.25f);
}

// Each tap's own list pauses the cloud's animation 1 s after that tap, also while a later tap's effect runs.
eng::Steps L2_scene20::wait() {
    play("particles");
    win_sound_play(4);
    co_await eng::wait(1);
    pause_id("g_ind");
    stop("Bubbles2");
}

// Gives the last tap the same effect as wait, but closes the button first, then sends the cloud
// away and runs the ending.
eng::Steps L2_scene20::wait1() {
    tap_off("glitter-coiouds");
    play("particles");
    win_sound_play(4);
    co_await eng::wait(1);
    pause_id("g_ind");
    stop("Bubbles2");
    co_await eng::wait(0.4);
    move("glitter-coiouds", 6.82f, 2.9f, 0.5f);
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// The piece carries its companion from the scene data; it can be pressed once its box collider is enabled.
const L2_scene20_Drag::Rows& L2_scene20_Drag::rows() const {
    using namespace drag;
    using S = L2_scene20;
    static const Rows r = {
        {.prop = "pece-1", .press = {hide<S>("hand2")}, .test = Inside{"nail-paint"}, .step = &S::Nailpaint_cover},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene20>("L2_scene20")
                     .base<CraftScene>()
                     .method("Chocolate", &L2_scene20::Chocolate)
                     .method("Chocolate1", &L2_scene20::Chocolate1)
                     .method("Nailpaint_cover", &L2_scene20::Nailpaint_cover)
                     .method("Glitter_clouds", &L2_scene20::Glitter_clouds)
                     .field("check1", &L2_scene20::check1)
                     .field("count", &L2_scene20::count);
const auto reg_drag = eng::register_type<L2_scene20_Drag>("L2_scene20_Drag").base<DragCompanion>();
}  // namespace
