/*
 * Plays the short brush scene and also supplies the drag companion that the following scene uses
 * for its heart. The brush goes from start_list() through its drop row to Brush_Drag() and then to
 * the ending in wait(). Because one companion type serves two scripts, it finds its scene by the
 * name of the object it sits on.
 */
#include "game/crafting/level2/L2_scene18.h"

#include "engine/registry.h"
#include "game/crafting/level2/L2_scene19.h"

const SceneInfo& L2_scene18::info() const {
    static const SceneInfo i{.start = {"l2scene18_start", "l2scene18_start"},
                             .end = {"l2scene18_end", "l2scene18_end"},
                             .level_key = "ZEF_L2_scene19"};
    return i;
}

eng::Steps L2_scene18::start_list() {
    move("brush", 0.05f, -2.63f, 0.5f);
    co_await eng::wait(0.8);
    show("hand");
    arm<L2_scene18_Drag>("brush");
    log_start();
}

void L2_scene18::Brush_Drag() {
    move("brush", 0.02f, -0.45f, 0.5f);
    scale("brush", 0.6f, 0.6f, 0.5f);
    wait();
}

// The scene's only win sound is "complete_sound" itself.
eng::Steps L2_scene18::wait() {
    // Covers the 0.5 s move and shrink begun in Brush_Drag().
    co_await eng::wait(0.8);
    play("particles");
    play("complete_sound");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// Picks the scene that owns the dragged object and throws if that scene is not in the world, so
// callers get a valid reference. The cast gives both branches one pointer type, since the two
// scene classes are siblings.
CraftScene& L2_scene18_Drag::script() const {
    CraftScene* s = object().name() == "heart-2"
                        ? static_cast<CraftScene*>(eng::world().find_object_of_type<L2_scene19>())
                        : eng::world().find_object_of_type<L2_scene18>();
    if (!s) throw eng::LookupError(object().name() == "heart-2" ? "L2_scene19" : "L2_scene18");
    return *s;
}

// The heart keeps its box collider after its drop; the shown targets stay shown on release.
const L2_scene18_Drag::Rows& L2_scene18_Drag::rows() const {
    using namespace drag;
    using S = CraftScene;
    // The steps are given by name because CraftScene has neither method. The names must match
    // those registered for L2_scene18 and L2_scene19.
    static const Rows r = {
        {.prop = "brush",
         .press = {hide<S>("hand"), show<S>("brush_rect")},
         .test = Inside{"brush_rect"},
         .step_name = "Brush_Drag"},
        {.prop = "heart-2",
         .press = {hide<S>("hand2"), show<S>("nail hear_rect")},
         .test = Inside{"nail hear_rect"},
         .step_name = "Heart_Drag",
         .keep_collider = true},
    };
    return r;
}

namespace {
const auto reg =
    eng::register_type<L2_scene18>("L2_scene18").base<CraftScene>().method("Brush_Drag", &L2_scene18::Brush_Drag);
const auto reg_drag = eng::register_type<L2_scene18_Drag>("L2_scene18_Drag").base<DragCompanion>();
}  // namespace
