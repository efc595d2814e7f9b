/*
 * Runs a short drag-and-tap sequence. A DemoDrag dropped on its target sends its message by name,
 * and Spoon_Dropped, registered under such a name, starts the timed mixing that brings in the
 * cake. Taps on the cake are then counted until the second one schedules the next button, whose
 * handler quits. The registrations at the end supply the names that messages and delayed calls
 * use.
 */
#include "game/demo/FixtureDemo.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/shell/FirebaseAnalytics.h"

using eng::world;

void FixtureDemo::Spoon_Dropped() { mix(); }

eng::Steps FixtureDemo::mix() {
    world().tweens().pause("h_ind");
    world().find("hand").set_active(false);
    world().find("bowl").require<eng::AudioSource>().play();
    // Two yoyo loops are one squash and one return, so the bowl ends at its own scale.
    world().tweens().scale(world().find("bowl"), {1.15f, 0.9f, 1}, 0.2f).loops(2, eng::LoopType::Yoyo);
    co_await eng::wait(0.5);
    cake->set_active(true);
    // The cake is shrunk first so that the tween has something to grow from.
    cake->set_local_scale({0.2f, 0.2f, 1});
    world().tweens().scale(*cake, {1, 1, 1}, 0.4f).ease(eng::Ease::OutBack);
    eng::log_info("Fixture demo: mixed");
}

void FixtureDemo::Cake_Tap() {
    ++taps;
    world().tweens().scale(world().find("cake"), {1.1f, 1.1f, 1}, 0.1f).loops(2, eng::LoopType::Yoyo);
    // Only the second tap goes further; with any other count the cake just bounces.
    if (taps != 2) return;
    world().find("cake").require<eng::ParticleSystem>().play();
    world().find("cake").require<eng::TapButton>().set_enabled(false);
    FirebaseAnalytics::LogEvent("fixture_demo", "taps", std::to_string(taps));
    invoke("Show_next", 0.3f);
}

void FixtureDemo::Show_next() { next->set_active(true); }

void FixtureDemo::Next_btn() { world().platform().quit(); }

namespace {
eng::Vec3 pointer() { return world().camera().screen_to_world(world().input().mouse_position()); }
}  // namespace

// Keeps the grab point: pressed at x 2.3, an object at x 2 gets offset -0.3 and does not jump to
// the pointer.
void DemoDrag::on_pointer_down() {
    start_ = object().position();
    offset_ = start_ - pointer();
    offset_.z = 0;
}

void DemoDrag::on_pointer_drag() {
    eng::Vec3 p = pointer() + offset_;
    p.z = start_.z;
    object().set_position(p);
}

void DemoDrag::on_pointer_up() {
    eng::GameObject* t = target.get();
    auto* r = t ? t->get<eng::SpriteRenderer>() : nullptr;
    if (r && r->bounds().strictly_contains_xy(object().position().xy())) {
        // The message goes out before the object is switched off.
        if (eng::GameObject* to = receiver.get()) eng::send_message(*to, message);
        object().set_active(false);
        return;
    }
    world().tweens().move(object(), start_, 0.3f);
}

namespace {
const auto reg_demo = eng::register_type<FixtureDemo>("FixtureDemo")
                          .method("Spoon_Dropped", &FixtureDemo::Spoon_Dropped)
                          .method("Cake_Tap", &FixtureDemo::Cake_Tap)
                          .method("Show_next", &FixtureDemo::Show_next)
                          .method("Next_btn", &FixtureDemo::Next_btn)
                          .field("cake", &FixtureDemo::cake)
                          .field("next", &FixtureDemo::next);
const auto reg_drag = eng::register_type<DemoDrag>("DemoDrag")
                          .field("target", &DemoDrag::target)
                          .field("receiver", &DemoDrag::receiver)
                          .field("message", &DemoDrag::message);
}  // namespace
