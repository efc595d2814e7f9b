// Six collaborating classes of the baking scene's props: the drag skeleton CakeDrag and its drags Milk_Drag and
// Knife_Drag, the pans' Pouring_Script and Icing_Script, and the strip wipe MiniLoading.
// Used by the scene "CookingScene".
#include "game/contest/cake/BakingProps.h"

#include <string_view>

#include "engine/registry.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/contest/cake/Cooking_Script.h"

using eng::Ease;
using namespace cake;

eng::Ref<Milk_Drag> Milk_Drag::instance;
eng::Ref<Knife_Drag> Knife_Drag::instance;
eng::Ref<Pouring_Script> Pouring_Script::instance;
eng::Ref<Icing_Script> Icing_Script::instance;
eng::Ref<MiniLoading> MiniLoading::instance;

namespace {

enum class Kind { Ingredient, Mixer, Bowl, Pan, IcingBowl, Knife, Other };

// One row per prop name: what a press, a drop and a release do.
struct PropRow {
    std::string_view name;
    Kind kind;
    const char* tween;  // paused on press, played on release (played on press for a pan)
    // Run on a drop through the Cooking_Script instance. It is called without a null check, so
    // every Ingredient and Pan row must fill it; the other kinds drop elsewhere or not at all.
    void (Cooking_Script::*step)();
};
constexpr PropRow kProps[] = {
    {"MilkPack", Kind::Ingredient, "MilkPackID", &Cooking_Script::MilkInBowl},
    {"FlourPouch", Kind::Ingredient, "PouchID", &Cooking_Script::FlourInBowl},
    {"ButterPlate", Kind::Ingredient, "ButterID", &Cooking_Script::ButterInBowl},
    {"Syrup", Kind::Ingredient, "SyrupID", &Cooking_Script::SyrupInBowl},
    {"Mixer", Kind::Mixer, nullptr, nullptr},
    {"Bowl", Kind::Bowl, "BowlID", nullptr},
    {"OvenBowl3", Kind::Pan, "OvenBowl3_ID", &Cooking_Script::MixtureInOven},
    {"OvenBowl2", Kind::Pan, "OvenBowl2_ID", &Cooking_Script::MixtureInOven_2},
    {"OvenBowl1", Kind::Pan, "OvenBowl1_ID", &Cooking_Script::MixtureInOven_1},
    {"IcingParent", Kind::IcingBowl, nullptr, nullptr},
    {"Knife", Kind::Knife, "KnifeCutting_ID", nullptr},
};

const PropRow& row_for(const eng::GameObject& o) {
    // Static, so the returned reference stays valid after the call. A prop outside the table still
    // follows the pointer and returns on release.
    static constexpr PropRow kOther{"", Kind::Other, nullptr, nullptr};
    for (const PropRow& r : kProps)
        if (r.name == o.name()) return r;
    return kOther;
}

void raise(const std::function<void()>& e) {
    if (e) e();
}

void set_highlights(eng::GameObject& slot, bool on) {
    slot.child(0).set_active(on);
    slot.child(1).set_active(on);
}

}  // namespace

// ---- the shared skeleton ----

eng::Vec3 CakeDrag::pointer() const {
    // The depth is a constant, so it cancels out and the prop keeps its own z: with screenPoint.z
    // 10 and the prop at z 0 the offset gets z -10, and 10 - 10 is 0 again.
    eng::Vec3 p = w().pointer_world();
    p.z = screenPoint.z;
    return p;
}

void CakeDrag::start_drag(std::function<void(float)> progress) {
    multi_touch_off();
    CanDrag = true;
    if (eng::ScratchCard* card = listener.get()) card->add_progress_listener(weak_from_this(), std::move(progress));
}

bool CakeDrag::press() {
    if (!CanDrag) return false;
    eng::GameObject& prop = object();
    // The distance to the pointer is kept, so the prop does not jump to the finger. Pressed at x
    // 1.5 with the prop at 2.0, the offset is 0.5, and a pointer at 3.0 puts the prop at 3.5.
    offset = prop.position() - pointer();
    w().platform().cursor_visible = true;
    prop.set_position(pointer() + offset);
    raise(ActionDownEvent);
    // Taken after the event, so a handler that moves the prop also changes the place release
    // returns it to.
    pos = prop.position();
    return true;
}

bool CakeDrag::follow() {
    if (!CanDrag) return false;
    object().set_position(pointer() + offset);
    raise(ActionMoveEvent);
    return true;
}

bool CakeDrag::release() {
    // A drop clears CanDrag before the finger lifts, so this test keeps the prop from snapping
    // back to pos while the drop's step is moving it.
    if (!CanDrag) return false;
    w().platform().cursor_visible = true;
    raise(ActionUpEvent);
    object().set_position(pos);
    return true;
}

// ---- Milk_Drag ----

void Milk_Drag::start() {
    instance = ref<Milk_Drag>();
    start_drag([this](float p) { Complete(p); });
}

// The props share one handle, so it is emptied only if it still holds this component; a prop
// destroyed early must not clear the handle of one that started later.
void Milk_Drag::on_destroy() { clear_instance(instance, this); }

void Milk_Drag::on_pointer_down() {
    if (!press()) return;
    eng::GameObject& prop = object();
    const PropRow& r = row_for(prop);
    switch (r.kind) {
        case Kind::Ingredient:
        case Kind::Bowl: pause_tweens(r.tween); break;
        // The mixer is turned upright for stirring and whisks until the release, or until
        // Cooking_Script stops the loop at its last checkpoint.
        case Kind::Mixer:
            tw().rotate(prop, {0, 0, 0}, 0.5f).ease(Ease::Linear);
            sfx_loop(&SoundManager::whiskSound);
            break;
        case Kind::Pan:
            set_highlights(*destination, true);
            play_tweens(r.tween);
            break;
        case Kind::IcingBowl: tw().rotate(prop, {0, 0, 0}, 0.5f).ease(Ease::InOutBack); break;
        case Kind::Knife:
            pause_tweens(r.tween);
            sfx_loop(&SoundManager::cakeCuttingSound);
            break;
        case Kind::Other: break;
    }
}

bool Milk_Drag::over_destination() const {
    // Only the prop's own position is tested, not its outline, and a position exactly on the edge
    // of the destination sprite does not count as a drop.
    const eng::Bounds b = destination->require<eng::SpriteRenderer>().bounds();
    return b.strictly_contains_xy(object().position().xy());
}

void Milk_Drag::on_pointer_drag() {
    if (!follow()) return;
    eng::GameObject& prop = object();
    const PropRow& r = row_for(prop);
    if (r.kind == Kind::Mixer) {
        // Holds the mixer inside x -1.69 to 0.97 and y -0.3 to 0.31. A position of (2, 0.5)
        // becomes (0.97, 0.5) and then (0.97, 0.31). The offset is untouched, so the mixer follows
        // freely again once pointer plus offset is back inside the box.
        eng::Vec3 p = prop.position();
        if (p.x > 0.97f) p = {0.97f, p.y, 0};
        if (p.x < -1.69f) p = {-1.69f, p.y, 0};
        if (p.y > 0.31f) p = {p.x, 0.31f, 0};
        if (p.y < -0.3f) p = {p.x, -0.3f, 0};
        prop.set_position(p);
        return;
    }
    if (r.kind == Kind::Knife || r.kind == Kind::Other || Done || !over_destination()) return;
    // Disarmed before the step runs: otherwise a further drag event over the destination could
    // start the step again, and the release would pull the prop out of its tween.
    CanDrag = false;
    Cooking_Script& cook = *Cooking_Script::instance;
    switch (r.kind) {
        case Kind::Ingredient:
            (cook.*r.step)();
            // Only ingredients are used up by one drop. The bowl and the icing bowl must stay
            // droppable, since each is dropped three times.
            Done = true;
            break;
        case Kind::Bowl: Pouring_Script::instance->MixtureInBowl(); break;
        case Kind::Pan:
            // The release after a drop is ignored and would not take the highlights off, so the
            // whole destination is hidden here.
            destination->set_active(false);
            (cook.*r.step)();
            break;
        case Kind::IcingBowl: Icing_Script::instance->Icing(); break;
        default: break;
    }
}

void Milk_Drag::on_pointer_up() {
    if (!release()) return;
    eng::GameObject& prop = object();
    const PropRow& r = row_for(prop);
    switch (r.kind) {
        case Kind::Ingredient:
        case Kind::Bowl:
        case Kind::Knife: play_tweens(r.tween); break;
        case Kind::Pan:
            set_highlights(*destination, false);
            pause_tweens(r.tween);
            break;
        case Kind::Mixer:
            tw().rotate(prop, {0, 0, -87.91f}, 0.5f).ease(Ease::InOutBack);
            tw().move_local(prop, {1.54f, -3.73f, 0}, 0.5f).ease(Ease::Linear);
            break;
        case Kind::IcingBowl:
            // The same rest pose that Icing_Work returns the bowl to after a piece, so the two
            // must be changed together.
            tw().rotate(prop, {0, 0, -69.336f}, 0.5f).ease(Ease::InOutBack);
            tw().move_local(prop, {2.09f, -4.36f, 0}, 0.5f).ease(Ease::InOutBack);
            break;
        case Kind::Other: break;
    }
    if (r.kind == Kind::Mixer || r.kind == Kind::Knife) sfx_stop_loop();
}

void Milk_Drag::Complete(float progress) {
    Cooking_Script& cook = *Cooking_Script::instance;
    tw().fill(cook.loadingBarForCake->child(0), progress, 0.3f);
    // Only an exact 1 ends the cutting; 0.99 just moves the bar. With finished_ set, a repeated
    // report of 1 is ignored, so the knife is disarmed and CakeCutting runs once.
    if (progress != 1.f || finished_) return;
    finished_ = true;
    listener->clear();
    eng::GameObject& knife = obj("Knife");
    if (auto* drag = knife.get<Milk_Drag>()) w().destroy(*drag);
    if (auto* box = knife.get<eng::BoxCollider>()) w().destroy(*box);
    cook.CakeCutting();
}

// ---- Knife_Drag ----

void Knife_Drag::start() {
    instance = ref<Knife_Drag>();
    start_drag([this](float p) { Complete(p); });
}

void Knife_Drag::on_destroy() { clear_instance(instance, this); }

void Knife_Drag::on_pointer_down() {
    if (!press()) return;
    pause_tweens("KnifeID");
    sfx_loop(&SoundManager::cakeCuttingSound);
}

void Knife_Drag::on_pointer_drag() { follow(); }

void Knife_Drag::on_pointer_up() {
    if (!release()) return;
    play_tweens("KnifeID");
    sfx_stop_loop();
}

void Knife_Drag::Complete(float progress) {
    Cooking_Script& cook = *Cooking_Script::instance;
    pause_tweens("KnifeID");
    // This surface counts the other way, so the bar shows what is missing from 1: a report of 0.75
    // fills a quarter. The end is therefore an exact 0, and the card is filled rather than
    // cleared.
    tw().fill(cook.loadingBarForCake->child(0), 1.f - progress, 0.3f);
    if (progress != 0.f || finished_) return;
    finished_ = true;
    listener->fill();
    w().destroy(*this);
    if (auto* box = object().get<eng::BoxCollider>()) w().destroy(*box);
    cook.CakeIcing();
}

// ---- Pouring_Script ----

void Pouring_Script::start() { instance = ref<Pouring_Script>(); }
void Pouring_Script::on_destroy() { clear_instance(instance, this); }

eng::Steps Pouring_Script::MixtureInBowl_Process() {
    eng::GameObject& bowl = *bowlObj;
    eng::GameObject& pan = pouringObj->child(std::size_t(bowlCount));
    // The drop only cleared CanDrag. Disabling the component here makes the enabling at the end a
    // real change, which arms the bowl again through on_enable.
    bowl.require<Milk_Drag>().set_enabled(false);
    tw().move_local(bowl, {0.77f, -0.79f, 0}, 0.5f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);
    tw().rotate(bowl, {0, 0, 51.773f}, 0.7f).ease(Ease::InOutBack);
    co_await eng::wait(0.7);
    sfx_loop(&SoundManager::liquidpouring);
    play_tweens("BowlMovingID");
    play_particles(bowl.child(16));
    // The batter left in the bowl shrinks to 0.7, 0.4 and then 0.1 over the three pours, while the
    // pan's own batter grows to full scale.
    tw().scale(bowl.child(12), {bowlScale, bowlScale, 0}, 2.f).ease(Ease::Linear);
    tw().scale(pan.child(1), {pouringbowlScale, pouringbowlScale, 0}, 2.f).ease(Ease::Linear);
    co_await eng::wait(2.0);
    sfx_stop_loop();
    stop_particles(bowl.child(16));
    pause_tweens("BowlMovingID");
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(pan.child(3));
    play_particles(pan.child(2));
    tw().rotate(bowl, {0, 0, 0}, 0.5f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);
    sfx(&SoundManager::dropSound);
    tw().move_local(bowl, {1.978f, -2.175f, 0}, 0.7f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);
    sfx(&SoundManager::ExitSound);
    tw().move_local(pan, {-9.39f, -2.87f, 0}, 0.7f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);
    // bowlCount runs 0, 1, 2. After the last pan the bowl stays disabled and the counter is left
    // alone, so the child index never goes past the third pan.
    if (bowlCount == 2) {
        Cooking_Script::instance->OvenWork();
        co_return;
    }
    ++bowlCount;
    bowlScale -= 0.3f;
    sfx(&SoundManager::entrySound);
    tw().move_local(pouringObj->child(std::size_t(bowlCount)), {-1.04f, -2.87f, 0}, 0.7f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);
    bowl.require<Milk_Drag>().set_enabled(true);
}

// ---- Icing_Script ----

void Icing_Script::start() { instance = ref<Icing_Script>(); }
void Icing_Script::on_destroy() { clear_instance(instance, this); }

eng::Steps Icing_Script::Icing_Work() {
    eng::GameObject& bowl = *icingObj;
    eng::GameObject& nozzle = bowl.child(0);
    // cakeNo is the index of the piece being iced and, once raised below, the number of pieces
    // finished; the piece is fetched before that.
    eng::GameObject& piece = cakePiece->child(std::size_t(cakeNo));
    tw().rotate(bowl, {0, 0, 0}, 0.5f).ease(Ease::InOutBack);
    tw().move_local(bowl, {icingPos.x, icingPos.y, 0}, 0.5f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);
    sfx_loop(&SoundManager::IcingSound);
    set_animator(nozzle, true);
    play_particles(nozzle.child(0));
    co_await eng::wait(0.5);
    tw().scale(piece.child(0), {1, 1, 0}, 2.f).ease(Ease::OutBack);
    co_await eng::wait(1.5);
    stop_particles(nozzle.child(0));
    sfx_stop_loop();
    set_animator(nozzle, false);
    ++cakeNo;
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(*Cooking_Script::instance->particle);
    tw().rotate(bowl, {0, 0, -69.336f}, 0.5f).ease(Ease::InOutBack);
    tw().move_local(bowl, {2.09f, -4.36f, 0}, 0.5f).ease(Ease::InOutBack);
    tw().move_local(nozzle, {0, 0, 0}, 0.5f);
    co_await eng::wait(0.5);
    if (cakeNo == 1 || cakeNo == 2) {
        // The first piece uses icingPos as it was set up; the later spots are set here, with the
        // height at which the next piece lands. After the first piece cakeNo is 1: the bowl will
        // go to y 0.97 and piece 1 to y -1.39.
        icingPos = cakeNo == 1 ? eng::Vec2{0, 0.97f} : eng::Vec2{0, 2.6f};
        sfx(&SoundManager::dropSound);
        const float y = cakeNo == 1 ? -1.39f : 0.166f;
        tw().move_local(cakePiece->child(std::size_t(cakeNo)), {0, y, 0}, 0.5f).ease(Ease::InOutBack);
        co_await eng::wait(0.3);
        co_await land_next_piece(std::size_t(cakeNo));
        co_return;
    }
    // All three pieces iced: the bowl leaves disarmed.
    Milk_Drag& drag = bowl.require<Milk_Drag>();
    drag.CanDrag = false;
    sfx(&SoundManager::ExitSound);
    tw().move_local(bowl, {9.8f, -4.f, 0}, 0.5f).ease(Ease::InOutBack);
    Cooking_Script::instance->Masking();
    co_await eng::wait(0.5);
    if (!drag.enabled()) {
        // Enabling runs on_enable, which arms the drag, so the flag has to be cleared once more
        // afterwards.
        drag.set_enabled(true);
        drag.CanDrag = false;
    }
}

// Re-arms the icing bowl's own drag component once the piece has landed.
eng::Steps Icing_Script::land_next_piece(std::size_t index) {
    eng::GameObject& piece = cakePiece->child(index);
    play_particles(piece.child(1));
    set_animator(piece, true);
    co_await eng::wait(1.3);
    set_animator(piece, false);
    Milk_Drag& drag = icingObj->require<Milk_Drag>();
    // The drop cleared the flag but left the component enabled, so on_enable will not run by
    // itself and the flag is set by hand.
    drag.CanDrag = true;
    co_await eng::wait(0.5);
    if (!drag.enabled()) drag.set_enabled(true);
}

// ---- MiniLoading ----

void MiniLoading::start() {
    instance = ref<MiniLoading>();
    MiniLoading_In();
    obj("LoadingText").set_local_scale({0, 0, 0});
}

void MiniLoading::on_destroy() { clear_instance(instance, this); }

eng::Steps MiniLoading::MiniLoading_In() {
    obj("LoadingText").set_local_scale({1, 1, 1});
    // Strip 10 goes first and one more starts every 0.1 seconds. The last starts at 1.0 and is
    // shut at 1.5, and the opening begins at 1.6. The counter is signed because an unsigned one
    // would pass i >= 0 forever.
    for (int i = 10; i >= 0; --i) {
        sfx(&SoundManager::panelUpSound);
        tw().scale_y(miniLoading->child(std::size_t(i)), 1.f, 0.5f).ease(Ease::OutBack);
        co_await eng::wait(0.1);
    }
    co_await eng::wait(0.5);
    MiniLoading_Out();
}

eng::Steps MiniLoading::MiniLoading_Out() {
    for (std::size_t i = 0; i <= 10; ++i) {
        sfx(&SoundManager::panelUpSound);
        tw().scale_y(miniLoading->child(i), 0.f, 0.5f).ease(Ease::InBack);
        co_await eng::wait(0.1);
    }
    obj("LoadingText").set_local_scale({0, 0, 0});
    // Called about 2.7 seconds after the wipe began, when the last strip still has 0.4 seconds to
    // open.
    interstitial();
}

namespace {
template <class T>
void drag_fields(eng::TypeBuilder<T> t) {
    t.field("screenPoint", &T::screenPoint)
        .field("destination", &T::destination)
        .field("listener", &T::listener)
        .field("Done", &T::Done)
        .method("Complete", &T::Complete);
}
// The lambda runs during static initialisation for its effect; the bool exists only so that there
// is something to initialise.
const auto reg_milk = [] {
    drag_fields(eng::register_type<Milk_Drag>("Milk_Drag"));
    drag_fields(eng::register_type<Knife_Drag>("Knife_Drag"));
    return true;
}();
const auto reg_pour = eng::register_type<Pouring_Script>("Pouring_Script")
                          .field("bowlObj", &Pouring_Script::bowlObj)
                          .field("pouringObj", &Pouring_Script::pouringObj)
                          .method("MixtureInBowl", &Pouring_Script::MixtureInBowl);
const auto reg_icing = eng::register_type<Icing_Script>("Icing_Script")
                           .field("icingObj", &Icing_Script::icingObj)
                           .field("cakePiece", &Icing_Script::cakePiece)
                           .field("icingPos", &Icing_Script::icingPos)
                           .method("Icing", &Icing_Script::Icing);
const auto reg_wipe = eng::register_type<MiniLoading>("MiniLoading").field("miniLoading", &MiniLoading::miniLoading);
}  // namespace
