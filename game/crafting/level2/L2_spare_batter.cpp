// The spare batter script Level2_scene1_script, which no scene runs: the fixture Fixture_L2_spare plays it.
#include "game/crafting/level2/L2_spare_batter.h"

#include <array>

#include "engine/registry.h"

namespace {

constexpr eng::Vec2 kPickUp{-1.8f, -1.57f};
constexpr eng::Vec2 kOverBowl{1.86f, 1.34f};
constexpr eng::Vec2 kGone{4.48f, 0.69f};  // where emptied props go out

// The two eggs crack alike; the second brings in the butter plate and its butter.
struct Egg {
    const char* prop;
    const char* broken;
    const char* falling;
    const char* in_bowl;
    double settle;
    const char* next;
    const char* next_too;  // brought in beside `next`, unarmed
};
constexpr std::array<Egg, 2> kEggs{{
    {.prop = "egg",
     .broken = "break-egg",
     .falling = "egg-falling",
     .in_bowl = "egg_bowl",
     .settle = 0.2,
     .next = "egg1"},
    {.prop = "egg1",
     .broken = "break-egg1",
     .falling = "egg-falling1",
     .in_bowl = "egg2",
     .settle = 0.3,
     .next = "plate",
     .next_too = "better"},
}};

// The stir checkpoints fade the bowl's sprites and scale the bar "bar-front" in x (`mask_x` holds that scale);
// the butter in the bowl is never faded.
const std::array<StirCheckpoint, 6> kCheckpoints{{
    {20, {{"flour-in-bowl", 0.6f}, {"egg_bowl", 0.6f}, {"egg2", 0.6f}, {"mixture1", 0.5f}}, 0.2f},
    {40, {{"flour-in-bowl", 0}, {"egg_bowl", 0}, {"egg2", 0}, {"mixture1", 1}}, 0.4f},
    {60, {{"milk", 0.6f}, {"paper-in-bowl-2", 0.6f}, {"mixture1", 0.5f}, {"mixture2", 0.5f}}, 0.55f},
    {80, {{"milk", 0}, {"paper-in-bowl-2", 0}, {"mixture1", 1}, {"mixture2", 1}}, 0.7f},
    {100,
     {{"milk", 0.6f},
      {"paper-in-bowl-2", 0.6f},
      {"sugar-in-bowl", 0.6f},
      {"mixture1", 0.5f},
      {"mixture2", 0.5f},
      {"mixture3", 0.5f},
      {"final-mixture", 0.5f}},
     0.85f},
    {120,
     {{"milk", 0},
      {"paper-in-bowl-2", 0},
      {"sugar-in-bowl", 0},
      {"mixture1", 1},
      {"mixture2", 1},
      {"mixture3", 1},
      {"final-mixture", 1}},
     1},
}};
constexpr std::array<float, 4> kBakeSteps{0.2f, 0.4f, 0.6f, 0.8f};
constexpr const char* kHint = "hand1 (1)";
constexpr eng::Vec2 kAtDoor{0.368f, -1.844f};

// The hint hand beckons at the door, back and forth without end.
void beckon_at_door() {
    CraftScene::move(kHint, kAtDoor.x, kAtDoor.y, 0.3f).loops(-1, eng::LoopType::Yoyo).id("h_ind");
}
void hint_at(float x, float y) {
    CraftScene::move(kHint, x, y, 0.5f);
    CraftScene::show(kHint);
}

}  // namespace

const SceneInfo& Level2_scene1_script::info() const {
    // Logs nothing and has no Next handler of its own.
    static const SceneInfo i{.start = {nullptr, nullptr}, .end = {nullptr, nullptr}};
    return i;
}

eng::Steps Level2_scene1_script::start_list() {
    move("bowl-back", 0.84f, -0.39f, 0.5f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.3);
    co_await bring_in("flour");
}

eng::Steps Level2_scene1_script::bring_in(const char* prop) {
    move(prop, kPickUp.x, kPickUp.y, 0.5f);
    co_await eng::wait(0.3);
    show("hand");
    arm<Level2_scene1_Drag>(prop);
}

void Level2_scene1_script::Flour_drag() {
    hide("hand");
    move("flour", kOverBowl.x, kOverBowl.y, 0.5f);
    pour_wait(0);
}

void Level2_scene1_script::Milk_drag() {
    move("jug", kOverBowl.x, kOverBowl.y, 0.5f);
    pour_wait(1);
}

void Level2_scene1_script::bowl_drag() {
    move("bowl-2-back", kOverBowl.x, kOverBowl.y, 0.5f);
    pour_wait(2);
}

void Level2_scene1_script::Sugar_drag() {
    move("sugar-pot", kOverBowl.x, kOverBowl.y, 0.5f);
    pour_wait(3);
}

eng::Steps Level2_scene1_script::pour_wait(int row) {
    const Pour& p = kPours[std::size_t(row)];
    co_await pour_out(row, kGone.x);
    if (p.next) {
        co_await bring_in(p.next);
        co_return;
    }
    // The stirring set-up; the beater gets no hint hand.
    move("bowl-back", 0.027f, -1.221f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    move("bitter", 0.299f, -0.605f, 0.5f).ease(eng::Ease::Linear);
    move("around", -1.89f, 2.05f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    move("bar-back", 0.18f, 3.1f, 0.5f).ease(eng::Ease::Linear);
    arm<Level2_scene1_Drag>("bitter");
    moxer_helper = true;
}

void Level2_scene1_script::egg_drag(int row) {
    const Egg& e = kEggs[std::size_t(row)];
    move(e.prop, -0.34f, -0.24f, 0.5f);
    hide(e.prop);
    show(e.broken);
    egg_wait(row);
}

eng::Steps Level2_scene1_script::egg_wait(int row) {
    const Egg& e = kEggs[std::size_t(row)];
    co_await eng::wait(0.2);
    move(e.broken, 1.2f, 0.3f, 0.5f);
    hide(e.broken);
    show(e.falling);
    play("egg_sound");
    co_await eng::wait(0.6);
    stop("egg_sound");
    show(e.in_bowl);
    win_sound_play(4);
    play("Sparkles");
    hide(e.falling);
    co_await eng::wait(e.settle);
    if (e.next_too) move(e.next_too, kPickUp.x, kPickUp.y, 0.5f);
    co_await bring_in(e.next);
}

void Level2_scene1_script::Butter_drag() {
    move("plate", kOverBowl.x, kOverBowl.y, 0.5f);
    move("better", 2.14f, 1.19f, 0.5f);
    Butter_wait();
}

eng::Steps Level2_scene1_script::Butter_wait() {
    co_await butter_out(kGone.x);
    co_await bring_in("bowl-2-back");
}

void Level2_scene1_script::update() {
    if (!moxer_helper) return;
    // A checkpoint's actions repeat on every frame the count rests on it; only the flicker is not doubled.
    if (const StirCheckpoint* c = beat(kCheckpoints)) {
        for (auto& [name, a] : c->fades) fade(name, a, 0.3f);
        play("mixparticles");
        scale_x("bar-front", c->mask_x, 1);
        mix_flicker();
    }
    if (beaten()) spoon_wait();
}

eng::Steps Level2_scene1_script::spoon_wait() {
    stop("mixparticles");
    co_await eng::wait(0.3);
    move("bitter", 5.37f, -0.59f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.3);
    move("bar-back", 0.44f, 5.57f, 0.3f).ease(eng::Ease::Linear);
    scale_x("bar-front", 0, 1);
    move("around", -2.05f, 6.21f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.8);
    move("bowl-back", -1.73f, -0.18f, 0.5f).ease(eng::Ease::Linear);
    move("try", 1.07f, -2.01f, 0.5f).ease(eng::Ease::Linear);
    show("hand1");
    arm<Level2_scene1_Drag>("bowl-back");
}

void Level2_scene1_script::Bowl_drag() {
    move("bowl-back", -0.47f, 0.24f, 0.5f);
    Bowl_wait();
}

eng::Steps Level2_scene1_script::Bowl_wait() {
    // The bowl's own mixture keeps its scale here.
    co_await batter_out(false, 5.74f);
    move("try", 5.88f, -2.19f, 0.5f).ease(eng::Ease::Linear);
    move("oven", 0.06f, -1.17f, 0.5f).ease(eng::Ease::Linear);
    show(kHint);
    beckon_at_door();
    tap_on("oven-door");
}

void Level2_scene1_script::oven_door() {
    hide(kHint);
    open_door();
    move("try", -0.14f, -2.41f, 0.5f).ease(eng::Ease::Linear);
    tap_off("oven-door");
    // The tray is out in front of the door again: its next tap puts it back in, rather than shutting the door on an
    // empty oven.
    repoint("try", "try_move");
    oven_shut_ = false;
    wait();
}

eng::Steps Level2_scene1_script::wait() {
    co_await eng::wait(0.2);
    show(kHint);
    beckon_at_door();
    tap_on("oven-door");
    tap_on("try");
}

void Level2_scene1_script::try_move() {
    hide(kHint);
    move("try", -0.36f, -1.31f, 0.5f).ease(eng::Ease::Linear);
    scale("try", 0.83347f, 0.83347f, 0.5f).ease(eng::Ease::Linear);
    repoint("try", "oven_door2");
    show(kHint);
}

void Level2_scene1_script::oven_door2() {
    oven_shut_ = true;
    hide(kHint);
    rotate_xyz("oven-door", 0, 0, 0, 0.5f).ease(eng::Ease::Linear);
    move("oven-door", -0.38f, 0.11f, 0.5f).ease(eng::Ease::Linear);
    // The beckoning would pull the hand back to the door once this move ends: the knobs come next.
    eng::world().tweens().kill("h_ind");
    hint_at(2.472f, -0.93f);
}

// The knobs' buttons are on from the start; they work only while the tray is in and the door shut, so a knob tapped
// early does not bake an empty oven and end the scene without the cake.
void Level2_scene1_script::oven_button1() {
    if (!oven_shut_) return;
    tap_off("try");
    move(kHint, 2.472f, -0.93f, 0.5f);
    hide(kHint);
    button_wait();
}

eng::Steps Level2_scene1_script::button_wait() {
    co_await eng::wait(0.2);
    turn_knob("button-1", kKnobTurn);
    co_await eng::wait(0.2);
    hint_at(2.55f, -1.73f);
}

void Level2_scene1_script::oven_button2() {
    if (!oven_shut_) return;
    hide(kHint);
    turn_knob("button-2", kKnobTurn);
    oven_animationwait();
}

eng::Steps Level2_scene1_script::oven_animationwait() {
    play("Bubbles");
    co_await eng::wait(0.2);
    move("bar-back", 0.18f, 3.1f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.2);
    play("oven_sound");
    co_await eng::wait(0.5);
    for (float x : kBakeSteps) {
        scale_x("bar-front", x, 1);
        co_await eng::wait(0.5);
    }
    scale_x("bar-front", 1, 1);
    turn_knob("button-1", 0);
    co_await eng::wait(0.2);
    stop("oven_sound");
    stop("Bubbles");
    move("bar-back", 0.44f, 5.57f, 0.5f).ease(eng::Ease::Linear);
    hint_at(kAtDoor.x, kAtDoor.y);
    co_await eng::wait(0.5);
    tap_on("oven-door");
    repoint("oven-door", "oven_door3");
}

void Level2_scene1_script::oven_door3() {
    oven_shut_ = false;
    hide(kHint);
    open_door();
    oven_wait();
}

eng::Steps Level2_scene1_script::oven_wait() {
    co_await eng::wait(0.2);
    move("oven", -6.33f, -0.5f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.2);
    play("mixparticles");
    play("complete_sound");
    co_await eng::wait(0.5);
    stop("mixparticles");
    play("ConfettiFountainRomantic");
    play("ConfettiFountainRainbow");
    co_await eng::wait(0.8);
    move("next", 2.562f, 3.155f, 0.3f);
}

void Level2_scene1_script::Exit_Button() { scale("pop-up", 1, 1, 1); }

void Level2_scene1_script::No_btn() { scale("pop-up", 0, 0, 1); }

// The confirmation leaves for the level selection, as the level's other exit pop-ups do.
void Level2_scene1_script::Yes_btn() { eng::world().load_scene("ZEF_Level_selection"); }

const Level2_scene1_Drag::Rows& Level2_scene1_Drag::rows() const {
    using C = eng::Component;
    static const Rows r = [this] {
        Rows v = Drag::rows();
        for (Row& row : v)
            if (row.prop == "bitter")
                row.press = {drag::play<C>("beater_sound"), [](eng::GameObject&, const drag::Script<C>& s) {
                                 dynamic_cast<Level2_scene1_script&>(s()).mix_helper = false;
                             }};
        return v;
    }();
    return r;
}

namespace {
const auto reg = eng::register_type<Level2_scene1_script>("Level2_scene1_script")
                     .base<BatterScene>()
                     .method("Flour_drag", &Level2_scene1_script::Flour_drag)
                     .method("Milk_drag", &Level2_scene1_script::Milk_drag)
                     .method("Egg_drag", &Level2_scene1_script::Egg_drag)
                     .method("Egg1_drag", &Level2_scene1_script::Egg1_drag)
                     .method("Butter_drag", &Level2_scene1_script::Butter_drag)
                     .method("bowl_drag", &Level2_scene1_script::bowl_drag)
                     .method("Sugar_drag", &Level2_scene1_script::Sugar_drag)
                     .method("Bowl_drag", &Level2_scene1_script::Bowl_drag)
                     .method("oven_door", &Level2_scene1_script::oven_door)
                     .method("try_move", &Level2_scene1_script::try_move)
                     .method("oven_door2", &Level2_scene1_script::oven_door2)
                     .method("oven_button1", &Level2_scene1_script::oven_button1)
                     .method("oven_button2", &Level2_scene1_script::oven_button2)
                     .method("oven_door3", &Level2_scene1_script::oven_door3)
                     .method("Exit_Button", &Level2_scene1_script::Exit_Button)
                     .method("No_btn", &Level2_scene1_script::No_btn)
                     .method("Yes_btn", &Level2_scene1_script::Yes_btn)
                     .field("obj", &Level2_scene1_script::obj)
                     .field("mix_helper", &Level2_scene1_script::mix_helper)
                     .field("moxer_helper", &Level2_scene1_script::moxer_helper);
const auto reg_drag = eng::register_type<Level2_scene1_Drag>("Level2_scene1_Drag").base<Drag>();
}  // namespace
