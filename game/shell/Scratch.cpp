/*
 * Runs a shape-by-shape brush activity and the props dragged over a scratch card. BrushDraw keeps
 * parallel lists that share one index, brushCounter; OnComplete() advances it and glide() prepares
 * the next shape, while isCompleted holds update() back. Spa_Drag works separately, moving its own
 * object and listening to its card's progress. List access by shape goes through at(), so an entry
 * missing from a list raises an error that names it.
 */
#include "game/shell/Scratch.h"

#include <algorithm>
#include <functional>

#include "engine/registry.h"
#include "engine/world.h"

// Takes either the name or the number; other values, such as 2 or "draw", throw instead of falling
// back to a default.
void json_to(const nlohmann::json& j, BrushType& t, eng::FieldContext&) {
    if (j == "Draw" || j == 0) t = BrushType::Draw;
    else if (j == "Color" || j == 1) t = BrushType::Color;
    else throw std::runtime_error("expected \"Draw\" or \"Color\"");
}

namespace {

// The error names the list and the index, as in "brush 3 of BrushDraw". The returned reference
// points into the vector, so it must not be kept across a change of its size.
template <class T>
const T& at(const std::vector<T>& v, int i, const char* what) {
    if (i < 0 || std::size_t(i) >= v.size())
        throw eng::LookupError(std::string(what) + " " + std::to_string(i) + " of BrushDraw");
    return v[std::size_t(i)];
}

// Searches depth first: the object itself, then each child's whole subtree in order, skipping
// destroyed children. Gives null when no card is found.
eng::ScratchCard* card_below(eng::GameObject& o) {
    if (auto* c = o.get<eng::ScratchCard>()) return c;
    for (auto& ch : o.children())
        if (!ch->destroyed())
            if (auto* c = card_below(*ch)) return c;
    return nullptr;
}

// The loop sound heard while that prop is dragged; none for other props.
eng::AudioSource* drag_sound(const std::string& prop) {
    // The prop is recognised by its object name, so renaming the object silences it.
    if (prop == "Cleanser") return &eng::world().find("CleaningSound").require<eng::AudioSource>();
    if (prop == "Brush") return &eng::world().find("BrushSound").require<eng::AudioSource>();
    return nullptr;
}

}  // namespace

eng::GameObject& BrushDraw::brush(int shape) const { return *at(brushes, shape, "brush"); }
BrushType BrushDraw::type_of(int shape) const { return at(types, shape, "brush type"); }
eng::SpriteRenderer& BrushDraw::outline(int shape) const { return *at(dottedSprites, shape, "dotted outline"); }

// Accepts a card on the holder itself or at any depth below it, and turns a failed search into an
// error naming the holder.
eng::ScratchCard& BrushDraw::card(int shape) const {
    eng::GameObject& holder = *at(scratchCardManager, shape, "scratch card holder");
    if (auto* c = card_below(holder)) return *c;
    throw eng::LookupError("scratch card under \"" + holder.name() + "\"");
}

// Records where each brush stands before any glide moves it, since glide() uses these positions as
// targets. The length of brushes sets the number of shapes, so the other lists need an entry for
// each of them.
void BrushDraw::start() {
    paths.clear();
    startPositions.clear();
    for (auto& b : brushes) {
        paths.push_back(b->require<eng::TweenPath>().ref<eng::TweenPath>());
        startPositions.push_back(b->position());
    }
    maxBrushes = int(brushes.size());
    if (maxBrushes == 0) return;
    brush(brushCounter).set_active(true);
    outline(brushCounter).object().set_active(true);
    card(brushCounter).input_enabled = true;
    // The first outline is made opaque directly because no glide runs to fade it in.
    outline(brushCounter).color.a = 1;
}

void BrushDraw::update() {
    if (isCompleted || brushCounter >= maxBrushes) return;
    auto& in = eng::world().input();
    auto& path = *at(paths, brushCounter, "path");
    // Holding the pointer runs the current brush's path and letting go pauses it; the other paths
    // are not touched.
    if (in.button(0)) path.set_enabled(true);
    else if (in.button_up(0)) path.set_enabled(false);
}

// isCompleted goes up first, so update() leaves the paths alone until glide() lowers it again.
void BrushDraw::OnComplete() {
    isCompleted = true;
    const int done = brushCounter;
    brushCounter += 1;
    // With three shapes, finishing index 2 makes the counter 3 and ends here, which leaves the
    // last brush visible.
    if (brushCounter >= maxBrushes) return;  // the last shape: input stays paused
    const int next = brushCounter;
    // The new brush takes over the old one's place before it is shown, so the glide appears to
    // continue from there.
    brush(next).set_position(brush(done).position());
    brush(done).set_active(false);
    card(done).input_enabled = false;
    // Only a Draw shape's outline is hidden when done; a Color shape's outline is left as it was.
    if (type_of(done) == BrushType::Draw) outline(done).object().set_active(false);
    const bool draw = type_of(next) == BrushType::Draw;
    if (draw) outline(next).object().set_active(true);
    brush(next).set_active(true);
    glide(next, draw);
}

// Rests for a second, then moves the brush and fades the outline for about one more second. It
// works on the shape passed in, not on brushCounter.
eng::Steps BrushDraw::glide(int shape, bool draw) {
    co_await eng::wait(1);
    eng::Color c;
    if (draw) c = outline(shape).color;
    float counted = 0;
    while (counted <= 1) {
        const float dt = eng::world().delta_time();
        counted += dt;
        eng::GameObject& b = brush(shape);
        // The factor is a share of the distance still left: moveSpeed 1 with a 0.02 s frame closes
        // 2% per frame. The clamp keeps a long frame from overshooting.
        const float f = std::clamp(moveSpeed * dt, 0.f, 1.f);
        b.set_position(eng::lerp(b.position(), at(startPositions, shape, "start position"), f));
        if (draw) {
            // Adding the frame time makes alpha rise by about 1 over the whole loop.
            c.a += dt;
            outline(shape).color = c;
        }
        // Without this pause the whole loop would run within a single frame.
        co_await eng::next_frame();
    }
    // The card opens only after the movement, and lowering isCompleted then lets update() drive
    // the new path.
    card(shape).input_enabled = true;
    isCompleted = false;
}

eng::Vec3 Spa_Drag::pointer() const {
    eng::Vec3 p = eng::world().pointer_world();
    p.z += screenPoint.z;
    return p;
}

void Spa_Drag::start() {
    eng::world().platform().multi_touch = false;
    if (!listener) throw eng::LookupError("scratch card listened to by Spa_Drag on \"" + object().name() + "\"");
    // The callback holds a plain this, and the weak handle passed with it does not keep the
    // component alive.
    listener->add_progress_listener(weak_from_this(), [this](float v) { Complete(v); });
}

void Spa_Drag::on_pointer_down() {
    auto& w = eng::world();
    // Keeps the grab point: an object at x 5 pressed at x 4 gets offset 1, so dragging to 7 puts
    // it at 8.
    offset = object().position() - pointer();
    w.platform().cursor_visible = true;
    pos = object().position();
    if (eng::AudioSource* loop = drag_sound(object().name())) loop->play();
}

void Spa_Drag::on_pointer_drag() { object().set_position(pointer() + offset); }

// Returns the prop to the position saved by the latest press and ends the loop which that press
// started.
void Spa_Drag::on_pointer_up() {
    auto& w = eng::world();
    w.platform().cursor_visible = true;
    object().set_position(pos);
    if (eng::AudioSource* loop = drag_sound(object().name())) loop->stop();
}

void Spa_Drag::Complete(float val) {
    // Only an exact 0 counts; a value such as 0.01 changes nothing.
    if (val != 0.f) return;
    auto& w = eng::world();
    // Stopped here because the component that would stop it on release is about to be destroyed.
    w.find("BrushSound").require<eng::AudioSource>().stop();
    listener->clear();
    auto& brush = w.find("Brush");
    // The target is the object named "Brush", whichever prop reported. It may be this very
    // component, so only locals are used afterwards.
    if (auto* d = brush.get<Spa_Drag>()) w.destroy(*d);
    if (auto* box = brush.get<eng::BoxCollider>()) w.destroy(*box);
}

namespace {
const auto reg1 = eng::register_type<BrushDraw>("BrushDraw")
                      .field("brushes", &BrushDraw::brushes)
                      .field("types", &BrushDraw::types)
                      .field("scratchCardManager", &BrushDraw::scratchCardManager)
                      .field("dottedSprites", &BrushDraw::dottedSprites)
                      .field("moveSpeed", &BrushDraw::moveSpeed)
                      .method("OnComplete", &BrushDraw::OnComplete);
const auto reg2 = eng::register_type<Spa_Drag>("Spa_Drag")
                      .field("listener", &Spa_Drag::listener)
                      .method("Complete", &Spa_Drag::Complete);
}  // namespace
