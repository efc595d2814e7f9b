/*
 * Drives sprite frames in two ways. BlinkAnimation uses waiting steps that run on after the call
 * that began them, so several sequences can write to one renderer. BowlMixingAnimation uses a
 * repeating timer and a frame counter: start must set the counter, limit and Flag before
 * StartAnimation, and CompleteAnimation acts only once the counter has reached the limit.
 */
#include "game/shell/BlinkAnimation.h"

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/world.h"

void BlinkAnimation::start() { waitforAnim(); }

void BlinkAnimation::statCardAnimation() { waitforAnim(); }

void BlinkAnimation::repeatAnimation(const std::string& name) { repeatAnimation2(name); }

eng::Steps BlinkAnimation::waitforAnim() {
    // A looping pass over no frames would never wait: it ends instead.
    do {
        for (std::size_t index = 0; index < animArray.size(); ++index) {
            // The wait comes before the change: three frames at 0.5 seconds appear at 0.5, 1.0 and
            // 1.5, and the old sprite stays until then.
            co_await eng::wait(time);
            // The array may have shrunk during the wait, so the index is checked again before use.
            if (index >= animArray.size()) break;
            object().require<eng::SpriteRenderer>().sprite = animArray[index];
        }
    } while (loop && !animArray.empty());
}

eng::Steps BlinkAnimation::repeatAnimation2(std::string name) {
    // The index is signed so that the countdown can end at -1; an empty array starts there and
    // does nothing.
    for (int index = int(animArray.size()) - 1; index >= 0; --index) {
        co_await eng::wait(time);
        // Skips instead of ending, because a lower index may still be inside a shrunken array.
        if (std::size_t(index) >= animArray.size()) continue;
        eng::world().find(name).require<eng::SpriteRenderer>().sprite = animArray[std::size_t(index)];
    }
}

void BowlMixingAnimation::start() {
    counterOfLimit = 0;
    Flag = true;
    limit = int(animArray.size());
}

void BowlMixingAnimation::StartAnimation() {
    // Flag true means free to start. It is cleared below so that a second call cannot add another
    // timer, and StopAnimation sets it again.
    if (!Flag) return;
    invoke_repeating("Animate", waitInSeconds, waitInSeconds);
    auto& w = eng::world();
    auto& frames = w.find(NameOfSprite);
    frames.require<eng::SpriteRenderer>();
    w.tweens().fade(frames, 1, 0.5f);
    Flag = false;
}

void BowlMixingAnimation::Animate() {
    // After the last frame the timer keeps ticking without effect until StopAnimation cancels it.
    // The counter is not rewound, so a stopped animation resumes at its next frame.
    if (counterOfLimit >= limit) return;
    auto& renderer = eng::world().find(NameOfSprite).require<eng::SpriteRenderer>();
    renderer.sprite = animArray.at(std::size_t(counterOfLimit));
    // Each flip takes a full second on its own, so with shorter ticks the flips of neighbouring
    // frames overlap.
    layerFlip();
    counterOfLimit += 1;
}

void BowlMixingAnimation::StopAnimation() {
    cancel_invoke("Animate");
    Flag = true;
}

void BowlMixingAnimation::ShakeLayer() { layerFlip(); }

eng::Steps BowlMixingAnimation::layerFlip() {
    co_await eng::wait(0.5);
    eng::world().find(NameOfSprite).require<eng::SpriteRenderer>().flip_x = true;
    co_await eng::wait(0.5);
    eng::world().find(NameOfSprite).require<eng::SpriteRenderer>().flip_x = false;
}

void BowlMixingAnimation::CompleteAnimation(const std::string& outObj, const std::string& inObj, float inObjPosX,
                                            float inObjPosY, float moveDuration) {
    // With four frames this passes only after the fourth was shown; an earlier call does nothing.
    if (counterOfLimit != limit) return;
    auto& w = eng::world();
    auto& out = w.find(outObj);
    // Dragging is removed first, so the player cannot pull the object while it slides out. The
    // component is found by its registered type name.
    for (auto& c : out.components())
        if (!c->destroyed() && c->type().is_a("Drag")) {
            w.destroy(*c);
            break;
        }
    // The outgoing object keeps its height and leaves in world space after 2 seconds; the incoming
    // one follows half a second later in local space. With a duration of 1 they move from 2 to 3
    // and from 2.5 to 3.5 seconds.
    w.tweens().move(out, {20, out.position().y, 0}, moveDuration).delay(2);
    w.tweens().move_local(w.find(inObj), {inObjPosX, inObjPosY, 0}, moveDuration).delay(2.5f);
}

namespace {
const auto reg1 = eng::register_type<BlinkAnimation>("BlinkAnimation")
                      .field("animArray", &BlinkAnimation::animArray)
                      .field("time", &BlinkAnimation::time)
                      .field("loop", &BlinkAnimation::loop)
                      .method("statCardAnimation", &BlinkAnimation::statCardAnimation)
                      .method("repeatAnimation", &BlinkAnimation::repeatAnimation);
const auto reg2 = eng::register_type<BowlMixingAnimation>("BowlMixingAnimation")
                      .field("animArray", &BowlMixingAnimation::animArray)
                      .field("waitInSeconds", &BowlMixingAnimation::waitInSeconds)
                      .field("NameOfSprite", &BowlMixingAnimation::NameOfSprite)
                      .method("StartAnimation", &BowlMixingAnimation::StartAnimation)
                      .method("Animate", &BowlMixingAnimation::Animate)
                      .method("StopAnimation", &BowlMixingAnimation::StopAnimation)
                      .method("ShakeLayer", &BowlMixingAnimation::ShakeLayer);
}  // namespace
