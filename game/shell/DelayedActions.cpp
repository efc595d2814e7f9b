/*
 * Offers scene code small effects on objects given mostly by name. Each timed call hands its
 * arguments to a private step routine, which waits, finds the object and acts once, independently
 * of the others. The tween calls differ: they find their object at once and leave only the
 * movement to the delay.
 */
#include "game/shell/DelayedActions.h"

#include "engine/components.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"

eng::Ref<Helper> Helper::Instance;

// The first Helper stays the shared one until it or its object is destroyed; only a Helper waking
// after that takes its place.
void Helper::awake() {
    Helper* current = Instance.get();
    if (!current || current->object().destroyed()) Instance = ref<Helper>();
}

// The name is resolved after the wait, so the object may be created in the meantime. Calls made
// together act in order of their delays: PlaySound at 1 and StopSound at 3 give two seconds of
// sound.
eng::Steps Helper::after(Op op, std::string name, float seconds) {
    co_await eng::wait(seconds);
    auto& o = eng::world().find(name);
    switch (op) {
        case Op::PlaySound: {
            auto& source = o.require<eng::AudioSource>();
            // A sound already playing is not started again.
            if (!source.is_playing()) source.play();
            break;
        }
        case Op::StopSound: o.require<eng::AudioSource>().stop(); break;
        case Op::PlayParticle: o.require<eng::ParticleSystem>().play(); break;
        case Op::StopParticle: o.require<eng::ParticleSystem>().stop(); break;
        // Added by registered name, so this code needs no header for the Drag type.
        case Op::AddDrag: o.add_by_name("Drag"); break;
        case Op::AddScaleBtn: o.add<ScaleBtnEffect>(); break;
    }
}

eng::Steps Helper::sorting_after(std::string name, int order, float seconds) {
    co_await eng::wait(seconds);
    eng::world().find(name).require<eng::SpriteRenderer>().sorting_order = order;
}

eng::Steps Helper::alpha_after(std::string name, float alpha, float seconds) {
    co_await eng::wait(seconds);
    eng::world().find(name).require<eng::SpriteRenderer>().set_white_alpha(alpha);
}

eng::Steps Helper::collider_after(std::string name, bool flag, float seconds) {
    co_await eng::wait(seconds);
    eng::world().find(name).require<eng::BoxCollider>().set_enabled(flag);
}

// Unlike the other timed steps, this one fixes its object when called, through a reference and not
// a name.
eng::Steps Helper::active_after(eng::Ref<eng::GameObject> go, bool flag, float seconds) {
    co_await eng::wait(seconds);
    go->set_active(flag);
}

void Helper::PlaySound(const std::string& s_name, float s_time) { after(Op::PlaySound, s_name, s_time); }
void Helper::StopSound(const std::string& s_name, float s_time) { after(Op::StopSound, s_name, s_time); }
void Helper::PlayParticle(const std::string& p_name, float p_time) { after(Op::PlayParticle, p_name, p_time); }
void Helper::StopParticle(const std::string& p_name, float p_time) { after(Op::StopParticle, p_name, p_time); }
void Helper::SetSortingOrder(const std::string& s_name, int SortingOrder, float s_time) {
    sorting_after(s_name, SortingOrder, s_time);
}
// Time comes before alpha here but after it in alpha_after. Both are floats, so the compiler would
// not notice a swap.
void Helper::SetAlphaColor(const std::string& name, float time, float alpha) { alpha_after(name, alpha, time); }
void Helper::enable_disable_collider(const std::string& name, bool flag, float time) {
    collider_after(name, flag, time);
}
// The reference is turned into a Ref before the wait, because the step routine outlives this call.
void Helper::enable_disable_objects(eng::GameObject& go, bool flag, float time) { active_after(go.ref(), flag, time); }
void Helper::AddDrag(const std::string& name, float time) { after(Op::AddDrag, name, time); }
void Helper::AddScaleBtn(const std::string& name, float time) { after(Op::AddScaleBtn, name, time); }

// Headless, every mesh is drawn as a sprite: the mesh renderer is the sprite renderer.
void Helper::SetMeshRenderer(const std::string& g_name, bool flag) {
    eng::world().find(g_name).require<eng::SpriteRenderer>().set_enabled(flag);
}

void Helper::SetScale(const std::string& g_name, float scaleX, float scaleY, float time, float setDelay) {
    auto& w = eng::world();
    // The target is looked up now, so it must exist at the call even when setDelay is long. The z
    // scale ends at 0.
    w.tweens().scale(w.find(g_name), {scaleX, scaleY, 0}, time).delay(setDelay);
}

// Shown and hidden through scale alone, so the object stays active throughout and its own x and y
// scale is replaced by 1.
void Helper::IndicationOn(const std::string& name) { eng::world().find(name).set_local_scale({1, 1, 0}); }
void Helper::IndicationOff(const std::string& name) { eng::world().find(name).set_local_scale({0, 0, 0}); }

void Helper::MoveObjectX(const std::string& name, float posX, float time, float delay) {
    auto& w = eng::world();
    // Moves along local x at constant speed, leaving the other axes alone.
    w.tweens().move_local_x(w.find(name), posX, time).ease(eng::Ease::Linear).delay(delay);
}

void Helper::MoveObjectY(const std::string& name, float posY, float time, float delay) {
    auto& w = eng::world();
    // OutBack runs a little past posY and settles back, unlike the steady pace of MoveObjectX and
    // MoveObject.
    w.tweens().move_local_y(w.find(name), posY, time).ease(eng::Ease::OutBack).delay(delay);
}

void Helper::MoveObject(const std::string& name, float posX, float posY, float time, float delay) {
    auto& w = eng::world();
    // Sets all three local axes, so an object with another depth also slides to z 0.
    w.tweens().move_local(w.find(name), {posX, posY, 0}, time).ease(eng::Ease::Linear).delay(delay);
}

void Helper::SetParticlePosition(const std::string& ObjectName, const std::string& TargetObjectName) {
    auto& w = eng::world();
    // Copies the target's world position once; the object does not follow if the target moves
    // later.
    w.find(ObjectName).set_position(w.find(TargetObjectName).position());
}

void Helper::CallBackRateLink() {
    eng::log_info("RateLink: " + RateLink);
    eng::world().platform().open_url(RateLink);
}

void Helper::CallBackPolicyLink() {
    eng::log_info("PolicyLink: " + PolicyLink);
    eng::world().platform().open_url(PolicyLink);
}

void Helper::CallBackMoreLink() {
    eng::log_info("MoreGameLink: " + MoreGameLink);
    eng::world().platform().open_url(MoreGameLink);
}

namespace {
const auto reg1 = eng::register_type<ScaleBtnEffect>("ScaleBtnEffect");
// Only the link and indication calls are registered by name; the timed and movement calls are
// reached from C++.
const auto reg2 = eng::register_type<Helper>("Helper")
                      .field("RateLink", &Helper::RateLink)
                      .field("PolicyLink", &Helper::PolicyLink)
                      .field("MoreGameLink", &Helper::MoreGameLink)
                      .method("CallBackRateLink", &Helper::CallBackRateLink)
                      .method("CallBackPolicyLink", &Helper::CallBackPolicyLink)
                      .method("CallBackMoreLink", &Helper::CallBackMoreLink)
                      .method("IndicationOn", &Helper::IndicationOn)
                      .method("IndicationOff", &Helper::IndicationOff);
}  // namespace
