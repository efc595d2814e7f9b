/*
 * Plays the timed pouring, stirring and oven animations of a batter-making scene. The coroutines
 * tilt a prop, run its particles and sound while the contents grow, then set it upright and slide
 * it away; the caller chooses where it goes. Stirring is polled instead: beat advances the shared
 * stir state, and beaten, asked afterwards, ends the stirring once its counter reaches the final
 * value.
 */
#include "game/crafting/common/BatterScene.h"

#include "engine/registry.h"

const std::array<BatterScene::Pour, 4> BatterScene::kPours{{
    {"flour", "flour_particle", "flour_sound", "flour-in-bowl", "jug"},
    {"jug", "jug_particle", "jug_sound", "milk", "egg"},
    {"bowl-2-back", "bowl_particle", "bowl_sound", "paper-in-bowl-2", "sugar-pot"},
    {"sugar-pot", "sugar_particle", "sugar_sound", "sugar-in-bowl", nullptr},
}};

// Takes about 3.8 seconds. The contents grow for 2.5 seconds, half a second longer than the
// stream, and finish just before the prop turns back. The last slide lasts 0.5 seconds but is
// waited on for 0.2, so the prop is still moving when this ends.
eng::Steps BatterScene::pour_out(int row, float gone_x) {
    const Pour& p = kPours[std::size_t(row)];
    co_await eng::wait(0.2);
    rotate(p.prop, 95.94f, 0.5f);
    co_await eng::wait(0.6);
    play(p.particles);
    play(p.sound);
    scale(p.content, 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop(p.particles);
    stop(p.sound);
    win_sound_play(4);
    play("Sparkles");
    co_await eng::wait(0.6);
    rotate(p.prop, 0, 0.2f);
    co_await eng::wait(0.2);
    move(p.prop, gone_x, 0.69f, 0.5f);
    co_await eng::wait(0.2);
}

eng::Steps BatterScene::butter_out(float gone_x) {
    co_await eng::wait(0.2);
    rotate("plate", 46.182f, 0.5f);
    co_await eng::wait(0.6);
    move("better", 0.74f, -0.44f, 0.5f);
    show("better-bowl");
    hide("better");
    win_sound_play(4);
    play("Sparkles");
    co_await eng::wait(0.6);
    rotate("plate", 0, 0.2f);
    co_await eng::wait(0.2);
    move("plate", gone_x, 0.69f, 0.5f);
    co_await eng::wait(0.2);
}

// With empty_bowl false the bowl's mixture keeps its size while the tray still fills.
eng::Steps BatterScene::batter_out(bool empty_bowl, float gone_x) {
    co_await eng::wait(0.2);
    rotate("bowl-back", -73.472f, 0.5f);
    co_await eng::wait(0.6);
    play("bowl_particle1");
    play("bowl_sound1");
    if (empty_bowl) scale("final-mixture", 0, 0, 2.5f).ease(eng::Ease::Linear);
    scale("try-mixture", 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("bowl_particle1");
    stop("bowl_sound1");
    win_sound_play(4);
    play("mixparticles");
    co_await eng::wait(0.6);
    rotate("bowl-back", 0, 0.2f);
    co_await eng::wait(0.2);
    move("bowl-back", gone_x, 0.64f, 0.5f);
    co_await eng::wait(0.2);
    move("try", -0.121f, -1.318f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.2);
}

// Advances first, so the checkpoint returned belongs to the new counter value.
const StirCheckpoint* BatterScene::beat(std::span<const StirCheckpoint> checkpoints) {
    stir_.tick(*obj);
    return checkpoint_at(checkpoints, stir_.a);
}

// The test is for exactly 130, so it must be asked while the counter stands at that value.
bool BatterScene::beaten() {
    if (stir_.a != 130) return false;
    moxer_helper = false;
    mix_helper = true;
    disarm("bitter");
    play("mixparticles");
    stop("beater_sound");
    win_sound_play(4);
    return true;
}

void BatterScene::mix_flicker() { start_flip_loop({"mixture1", "mixture2", "mixture3"}); }

void BatterScene::turn_knob(const char* knob, float z) {
    eng::world().tweens().rotate(CraftScene::obj(knob).child(0), {0, 0, z}, 0.5f).ease(eng::Ease::Linear);
}

void BatterScene::open_door() {
    rotate_xyz("oven-door", -113.156f, 0, 0, 0.5f).ease(eng::Ease::Linear);
    move("oven-door", -0.352f, -2.53f, 0.5f).ease(eng::Ease::Linear);
}

namespace {
const auto reg = eng::register_type<BatterScene>("BatterScene").base<CraftScene>();
}
