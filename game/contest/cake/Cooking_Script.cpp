/*
 * Runs the baking scene as a chain of timed step lists, from the bowl sliding in to the dress-up
 * panel opening. A list typically ends by starting the next one or by arming a prop or a tap
 * button, and the player's action then leads to the following step. The pouring and the icing of
 * the pieces run in Pouring_Script and Icing_Script, which hand control back through OvenWork and
 * Masking. The mixing is driven by the frame update instead, while helper_1 is set. The steps do
 * not check their order: it rests on arming props and buttons late and disarming them early.
 */
#include "game/contest/cake/Cooking_Script.h"

#include <array>
#include <initializer_list>

#include "engine/registry.h"
#include "engine/scratch_card.h"
#include "game/contest/cake/BakingProps.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"

using eng::Ease;
using namespace cake;

eng::Ref<Cooking_Script> Cooking_Script::instance;

namespace {

eng::Vec3 at(float x, float y) { return {x, y, 0}; }
void arm_drag(eng::GameObject& prop, bool on) { prop.require<Milk_Drag>().set_enabled(on); }
void arm_tap(eng::GameObject& o, bool on) { o.require<eng::TapButton>().set_enabled(on); }
void move(eng::GameObject& o, eng::Vec3 to, float dur, Ease e = Ease::InOutBack) {
    tw().move_local(o, to, dur).ease(e);
}
void rotate(eng::GameObject& o, float z, float dur) { tw().rotate(o, {0, 0, z}, dur).ease(Ease::InOutBack); }

// The flavour table: colour index and the resources loaded for each flavour.
struct Flavour {
    const char* name;
    // Index into FlavorClr, which therefore needs an entry for each row's number, 0 to 3.
    std::size_t colour;
    const char* mixture;
    const char* baked;
    const char* batter;
    const char* syrup;
    const char* cake_layer;
    const char* masked;
    const char* pouring;
    const char* piece;
};
constexpr std::array<Flavour, 4> kFlavours{{
    {.name = "CakeChocolate",
     .colour = 0,
     .mixture = "Scene2/Mixtures/MixtureChocolate",
     .baked = "Scene2/Mixtures/BakedChocolate",
     .batter = "Tavrin Gamr Png's/CakeTypes/CakeMixtures/Chocolate",
     .syrup = "Tavrin Gamr Png's/FruitSyrupBottles/Syrup_1",
     .cake_layer = "Scene3/CakeLayers/ChocolateCake",
     .masked = "Scene3/CakeLayers/ChocolateMasked",
     .pouring = "Scene2/MixturePoring/ChocolateMixture/Chocolatemixture",
     .piece = "Tavrin Gamr Png's/CakeTypes/Chocolate"},
    {.name = "CakeStraw",
     .colour = 1,
     .mixture = "Scene2/Mixtures/MixtureStraw",
     .baked = "Scene2/Mixtures/BakedStraw",
     .batter = "Tavrin Gamr Png's/CakeTypes/CakeMixtures/Straw",
     .syrup = "Tavrin Gamr Png's/FruitSyrupBottles/Syrup_2",
     .cake_layer = "Scene3/CakeLayers/StrawBerryCake",
     .masked = "Scene3/CakeLayers/StrawBerryMasked",
     .pouring = "Scene2/MixturePoring/StrawMixture/StrawMixture",
     .piece = "Tavrin Gamr Png's/CakeTypes/Straw"},
    {.name = "CakeBlueBerry",
     .colour = 2,
     .mixture = "Scene2/Mixtures/MixtureBlueBerry",
     .baked = "Scene2/Mixtures/BerryBaked",
     .batter = "Tavrin Gamr Png's/CakeTypes/CakeMixtures/Blueberry",
     .syrup = "Tavrin Gamr Png's/FruitSyrupBottles/Syrup_3",
     .cake_layer = "Scene3/CakeLayers/BlueBerryCake",
     .masked = "Scene3/CakeLayers/BlueBerryMasked",
     .pouring = "Scene2/MixturePoring/BerryMixture/BerryMixture",
     .piece = "Tavrin Gamr Png's/CakeTypes/BlueBerry"},
    {.name = "CakeGreenApple",
     .colour = 3,
     .mixture = "Scene2/Mixtures/MixtureGreenApple",
     .baked = "Scene2/Mixtures/AppleBaked",
     .batter = "Tavrin Gamr Png's/CakeTypes/CakeMixtures/GreenApple",
     .syrup = "Tavrin Gamr Png's/FruitSyrupBottles/Syrup_4",
     .cake_layer = "Scene3/CakeLayers/GreenAppleCake",
     .masked = "Scene3/CakeLayers/GreenAppleMasked",
     .pouring = "Scene2/MixturePoring/AppleMixture/AppleMixture",
     .piece = "Tavrin Gamr Png's/CakeTypes/GreenApple"},
}};

// Mixing checkpoints: the bar's fill, the sprites faded out and the one faded in.
struct Checkpoint {
    // The mixing count at which the row acts. It is compared for equality, so a count of 15 sets
    // off nothing.
    int a;
    float fill;
    // The list only points at its strings. That works here because the table is static; a row
    // whose list came from a temporary would be left dangling.
    std::initializer_list<const char*> fade_out;
    const char* fade_in;
};
// A row also fades out stages that come later, so they stay invisible until their turn. Stage_5 is
// missing from row 40 because mixing_checkpoint gives it a partial fade there.
const Checkpoint kCheckpoints[] = {
    {10,
     0.2f,
     {"Milk", "Flour", "Egg1", "Egg2", "Egg3", "Butter", "Stage_2", "Stage_3", "Stage_4", "Stage_5", "Stage_6",
      "Final"},
     "Stage_1"},
    {20, 0.4f, {"Stage_1", "Stage_3", "Stage_4", "Stage_5", "Stage_6", "Final"}, "Stage_2"},
    {30, 0.5f, {"Stage_2", "Stage_4", "Stage_5", "Stage_6", "Final"}, "Stage_3"},
    {40, 0.6f, {"Stage_3", "Stage_6", "Final"}, "Stage_4"},
    {50, 0.7f, {"Stage_4", "Stage_6", "Final"}, "Stage_5"},
    {60, 0.8f, {"Stage_5", "Final"}, "Stage_6"},
    {70, 1.0f, {"Stage_6"}, "Final"},
};

// The oven drops, pans 3, 2, 1: scale, resting place, and the pan raised next (none after the last).
struct OvenDrop {
    eng::Ref<eng::GameObject> Cooking_Script::*pan;
    float s;
    eng::Vec3 q;
    eng::Ref<eng::GameObject> Cooking_Script::*next;
};
// Row 0 has to be the pan that OvenWork raises, OvenBowl3Obj; a row then names the pan for the
// next drop, and the null in the last row is what lets the oven close. The table holds member
// pointers, so it can be built before any Cooking_Script exists.
const OvenDrop kOvenDrops[] = {
    {&Cooking_Script::OvenBowl3Obj, 0.722216f, at(-0.41f, 0.92f), &Cooking_Script::OvenBowl2Obj},
    {&Cooking_Script::OvenBowl2Obj, 0.820449f, at(-0.372f, -1.158f), &Cooking_Script::OvenBowl1Obj},
    {&Cooking_Script::OvenBowl1Obj, 0.92929f, at(-0.34f, -3.135f), nullptr},
};

}  // namespace

void Cooking_Script::awake() { restore_unlocks(); }

void Cooking_Script::start() { opening(); }

void Cooking_Script::on_destroy() { clear_instance(instance, this); }

void Cooking_Script::show_coins(int coins) { text(coinBar->child(1)).text = std::to_string(coins); }

eng::Steps Cooking_Script::opening() {
    // Set before the first wait: the drags, Pouring_Script and Icing_Script reach this object only
    // through the handle.
    instance = ref<Cooking_Script>();
    co_await eng::next_frame();
    show_coins(kv().get_int("CoinsTotal"));
    // Started without co_await, so the analytics event does not wait for the opening moves to
    // finish.
    Cooking();
    FirebaseAnalytics::LogEvent("cooking_scene_start", "cooking_scene_start", "started");
}

// Runs beside the caller, which must time its own waits against it: the strips are all shut after
// about 1.5 seconds, start to open at 1.6, and the steps end at about 2.7 with an interstitial.
void Cooking_Script::begin_wipe() { MiniLoading::instance->MiniLoading_In(); }

eng::Steps Cooking_Script::Cooking() {
    co_await eng::wait(1.0);
    sfx(&SoundManager::entrySound);
    move(*bowlObj, at(0, -1.66f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::entrySound);
    move(*milkObj, at(2.21f, -3.52f), 0.5f);
    co_await eng::wait(0.5);
    tw().scale(*handInd, uniform(0.1032395f), 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.5);
    play_tweens("MilkID");
    play_tweens("HandID");
    arm_tap(milkObj->child(0), true);
    // About 2.5 seconds into the scene. It needs the handles that Pouring_Script and Icing_Script
    // set in their start.
    flavour_setup();
}

// A flavour outside the table changes nothing: the scene keeps its own sprites and colours.
void Cooking_Script::flavour_setup() {
    const std::string& name = GameManager::Instance().FlavorName;
    const Flavour* f = nullptr;
    for (const Flavour& row : kFlavours)
        if (name == row.name) f = &row;
    if (!f) return;
    // Child 1 is the raw mixture and child 2 the baked one; OvenStart_Steps later fades the first
    // out and the second in.
    for (auto* pan : {OvenBowl1Obj.get(), OvenBowl2Obj.get(), OvenBowl3Obj.get()}) {
        renderer(pan->child(1)).sprite = resource(f->mixture);
        renderer(pan->child(2)).sprite = resource(f->baked);
    }
    for (const char* dummy : {"OvenBowl1_Dummy", "OvenBowl2_Dummy", "OvenBowl3_Dummy"})
        renderer(cake::obj(dummy).child(1)).sprite = resource(f->mixture);
    renderer(bowlObj->child(12)).sprite = resource(f->batter);
    renderer(*syrupObj).sprite = resource(f->syrup);
    const eng::Color colour = FlavorClr.at(f->colour);
    syrupObj->child(0).require<eng::ParticleSystem>().start_color = colour;
    // Child 16 is the stream played while the bowl pours, so it gets the same colour as the syrup.
    bowlObj->child(16).require<eng::ParticleSystem>().start_color = colour;
    renderer(cuttingSurface->child(2)).sprite = resource(f->cake_layer);
    renderer(*cuttingSurface).sprite = resource(f->cake_layer);
    renderer(*finalCake).sprite = resource(f->masked);
    for (auto& pan : Pouring_Script::instance->pouringObj->children())
        renderer(pan->child(1)).sprite = resource(f->pouring);
    for (std::size_t i = 0; i < 3; ++i)
        renderer(Icing_Script::instance->cakePiece->child(i)).sprite = resource(f->piece);
}

eng::Steps Cooking_Script::CutThePack_Steps() {
    eng::GameObject& pack = *milkObj;
    pause_tweens("MilkID");
    pause_tweens("HandID");
    tw().scale(*handInd, uniform(0), 0.5f).ease(Ease::InBack);
    sfx(&SoundManager::coverCut);
    play_particles(pack.child(3));
    renderer(pack.child(1)).set_enabled(false);
    // Disarmed before the first wait, so a second tap cannot run the cutting again.
    arm_tap(pack.child(0), false);
    move(pack.child(0), at(-8.03f, 1.0794f), 0.5f);
    co_await eng::wait(0.5);
    renderer(pack.child(0)).set_enabled(false);
    play_tweens("MilkPackID");
    arm_drag(pack, true);
}

// The pattern the pouring steps share: lift the prop over the bowl, tilt, pour, turn upright,
// slide out, bring in the next prop and arm it. The waits here add up to 4.9 seconds before the
// pouch can be dragged. The pack needs no disarming, as its drop has already done that.
eng::Steps Cooking_Script::MilkInBowl_Process() {
    eng::GameObject& pack = *milkObj;
    move(pack, at(1.69f, 0.6f), 0.5f);
    co_await eng::wait(0.5);
    rotate(pack, 51.313f, 0.7f);
    co_await eng::wait(0.7);
    play_tweens("PackMovingID");
    sfx_loop(&SoundManager::liquidpouring);
    play_particles(pack.child(2));
    // The milk layer grows for as long as the pouring wait below lasts, so the two durations
    // belong together.
    tw().scale(bowlObj->child(1), {1, 1, 0}, 2.f).ease(Ease::OutBack);
    co_await eng::wait(2.0);
    sfx_stop_loop();
    stop_particles(pack.child(2));
    pause_tweens("PackMovingID");
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(bowlObj->child(13));
    play_particles(bowlObj->child(14));
    rotate(pack, 0, 0.7f);
    co_await eng::wait(0.7);
    sfx(&SoundManager::ExitSound);
    move(pack, at(-7.71f, 0.7982761f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::entrySound);
    move(*flourPouchObj, at(2.21f, -3.87f), 0.5f);
    co_await eng::wait(0.5);
    play_tweens("PouchID");
    arm_drag(*flourPouchObj, true);
}

eng::Steps Cooking_Script::FlourInBowl_Process() {
    eng::GameObject& pouch = *flourPouchObj;
    move(pouch, at(1.18f, 0.95f), 0.5f);
    co_await eng::wait(0.5);
    rotate(pouch, 68.706f, 0.7f);
    co_await eng::wait(0.7);
    play_tweens("PouchMovingID");
    sfx_loop(&SoundManager::powdersound);
    play_particles(pouch.child(1));
    play_particles(bowlObj->child(15));
    tw().scale(bowlObj->child(2), {1, 1, 0}, 2.f).ease(Ease::OutBack);
    co_await eng::wait(2.0);
    sfx_stop_loop();
    stop_particles(pouch.child(1));
    pause_tweens("PouchMovingID");
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(bowlObj->child(14));
    rotate(pouch, 0, 0.7f);
    co_await eng::wait(0.7);
    sfx(&SoundManager::ExitSound);
    move(pouch, at(-7.93f, 0.95f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::entrySound);
    move(*butterPlateObj, at(1.83f, -3.97f), 0.5f);
    co_await eng::wait(0.5);
    play_tweens("ButterID");
    arm_drag(*butterPlateObj, true);
}

eng::Steps Cooking_Script::ButterInBowl_Process() {
    eng::GameObject& plate = *butterPlateObj;
    move(plate, at(1.62f, 0.25f), 0.5f);
    co_await eng::wait(0.5);
    rotate(plate, 44.454f, 0.7f);
    co_await eng::wait(0.7);
    sfx(&SoundManager::dropSound);
    // Only the butter, child 0, slides off into the bowl; the plate stays tilted and fades away
    // instead of leaving the screen.
    move(plate.child(0), at(-2.63f, -0.06f), 1.f);
    rotate(plate.child(0), -21.837f, 1.f);
    co_await eng::wait(1.0);
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(bowlObj->child(14));
    tw().fade(plate, 0.f, 1.f);
    co_await eng::wait(0.5);
    EggAnimi();
}

eng::Steps Cooking_Script::EggAnimi() {
    // eggCount picks the egg, 0 to 2. The first call comes from the butter step, the other two
    // from EggHatching_Steps.
    eng::GameObject& egg = eggObj->child(std::size_t(eggCount));
    egg.set_active(true);
    sfx(&SoundManager::entrySound);
    move(egg, at(-1.51f, -0.722f), 0.5f);
    co_await eng::wait(0.5);
    sfx_loop(&SoundManager::crackingSound);
    play_tweens("EggID");
    co_await eng::wait(1.0);
    sfx_stop_loop();
    pause_tweens("EggID");
    renderer(egg).sprite = resource("Tavrin Gamr Png's/Egg/Egg-2");
    co_await eng::wait(0.5);
    move(egg, at(0.308f, 0.191f), 0.5f);
    co_await eng::wait(0.5);
    arm_tap(egg, true);
}

eng::Steps Cooking_Script::EggHatching_Steps() {
    eng::GameObject& egg = eggObj->child(std::size_t(eggCount));
    // Disarmed first, so that a second tap during the waits cannot hatch the same egg twice and
    // push the counters too far.
    arm_tap(egg, false);
    sfx(&SoundManager::eggCracked);
    renderer(egg).sprite = resource("Tavrin Gamr Png's/Egg/Egg-3");
    const eng::Vec2 spots[] = {eggPos1, eggPos2, eggPos3};
    if (eggCount >= 0 && eggCount < 3) move(egg, at(spots[eggCount].x, spots[eggCount].y), 0.5f);
    co_await eng::wait(0.5);
    tw().fade(egg, 0.f, 0.5f);
    sfx(&SoundManager::dropSound);
    tw().scale(bowlObj->child(std::size_t(hatchedEggCount)), uniform(1), 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.5);
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(bowlObj->child(14));
    // The third egg ends the chain: the syrup is armed and both counters stay put. For eggs 0 and
    // 1 they go up together and EggAnimi brings in the next egg.
    if (eggCount == 2) {
        sfx(&SoundManager::entrySound);
        move(*syrupObj, at(2.49f, -3.667f), 0.5f);
        co_await eng::wait(0.5);
        play_tweens("SyrupID");
        arm_drag(*syrupObj, true);
        co_return;
    }
    ++eggCount;
    ++hatchedEggCount;
    EggAnimi();
}

eng::Steps Cooking_Script::SyrupInBowl_Process() {
    eng::GameObject& bottle = *syrupObj;
    move(bottle, at(0, 0.21f), 0.5f);
    co_await eng::wait(0.5);
    rotate(bottle, -180.218f, 0.5f);
    co_await eng::wait(0.5);
    sfx_loop(&SoundManager::liquidpouring);
    play_tweens("SyrupScalingID");
    play_particles(bottle.child(0));
    co_await eng::wait(2.5);
    sfx_stop_loop();
    pause_tweens("SyrupScalingID");
    sfx(&SoundManager::miniTaskCompleted);
    stop_particles(bottle.child(0));
    play_particles(bowlObj->child(13));
    play_particles(bowlObj->child(14));
    rotate(bottle, 0, 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::ExitSound);
    move(bottle, at(8.67f, 0.665f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::entrySound);
    move(*mixerObj, at(1.54f, -3.73f), 0.5f);
    co_await eng::wait(0.5);
    arm_drag(*mixerObj, true);
    // From now on update calls mixing_counter every frame. The flag is raised only once the mixer
    // has arrived and can be dragged.
    helper_1 = true;
    sfx(&SoundManager::vsSceneStart);
    move(*loadingObj, at(0, 567), 0.5f);
    co_await eng::wait(0.5);
}

void Cooking_Script::update() {
    // Must stay above the makeup test, whose early returns would otherwise end the counting.
    if (helper_1) mixing_counter();
    // The makeup-done button grows once, the first frame all five makeup choices hold a value.
    if (makeup_done_grown_) return;
    const GameManager& gm = GameManager::Instance();
    if (gm.hairName.empty() || gm.eyeshadeName.empty() || gm.lensName.empty() || gm.lipStickName.empty() ||
        gm.blushName.empty())
        return;
    makeup_done_grown_ = true;
    tw().scale(*makeUpDone, uniform(1), 0.7f).ease(Ease::OutBack);
}

void Cooking_Script::mixing_counter() {
    mixing.tick(tra->position());
    mixing_checkpoint(mixing.count);
}

// A checkpoint acts on every frame the count rests on it, so its tweens start again each such frame.
void Cooking_Script::mixing_checkpoint(int a) {
    for (const Checkpoint& c : kCheckpoints) {
        if (c.a != a) continue;
        tw().fill(loadingObj->child(0), c.fill, 0.3f);
        for (const char* n : c.fade_out) tw().fade(cake::obj(n), 0.f, 0.3f);
        tw().fade(cake::obj(c.fade_in), 1.f, 0.3f);
        // Shows Stage_5 at 30 percent along with Stage_4, before its own checkpoint at 50.
        if (a == 40) tw().fade(cake::obj("Stage_5"), 0.3f, 0.3f);
        if (a == 70) {
            // The count may rest on 70 for several frames, so the flag must drop before the next
            // update or MixerEnd would start again.
            helper_1 = false;
            // The whisk loop is normally stopped by the pointer's release, but disarming the mixer
            // below makes that release do nothing.
            sfx_stop_loop();
            arm_drag(*mixerObj, false);
            MixerEnd();
        }
        return;
    }
}

eng::Steps Cooking_Script::MixerEnd() {
    co_await eng::wait(0.5);
    sfx(&SoundManager::dropSound);
    move(*loadingObj, at(0, 1307), 0.5f);
    co_await eng::wait(0.5);
    tw().fill(loadingObj->child(0), 0.f, 0.3f);
    move(*mixerObj, at(-0.26f, 1.43f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::ExitSound);
    move(*mixerObj, at(8.57f, 1.43f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::vsSceneStart);
    tw().scale(*bowlObj, uniform(1.4f), 0.5f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);
    tw().scale(*bowlObj, uniform(1), 0.5f).ease(Ease::InOutBack);
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(bowlObj->child(14));
    co_await eng::wait(0.5);
    begin_wipe();
    // Puts the batter (child 12, order 8) in front of the bowl itself (7) and behind child 0 (10).
    renderer(*bowlObj).sorting_order = 7;
    renderer(bowlObj->child(0)).sorting_order = 10;
    renderer(bowlObj->child(12)).sorting_order = 8;
    co_await eng::wait(2.5);
    sfx(&SoundManager::dropSound);
    tw().scale(*bowlObj, uniform(0.5074776f), 0.7f).ease(Ease::InOutBack);
    // The place where Pouring_Script sets the bowl down after a pour; the pan's position below is
    // likewise the one it gives the later pans. The two classes must agree on both.
    move(*bowlObj, at(1.978f, -2.175f), 0.7f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::entrySound);
    move(*metalBowl1Obj, at(-1.04f, -2.87f), 0.7f);
    co_await eng::wait(0.5);
    play_tweens("BowlID");
    // From here Pouring_Script runs the scene until the third pour calls OvenWork.
    arm_drag(*bowlObj, true);
}

eng::Steps Cooking_Script::OvenWork() {
    begin_wipe();
    OvenTable->set_active(true);
    move(*bowlObj, at(6.9f, -2.175f), 0.1f, eng::kDefaultEase);
    co_await eng::wait(2.0);
    sfx(&SoundManager::entrySound);
    move(*ovenObj, at(0, -0.82f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::ovenDoorOpen);
    // The door is opened and shut by its y scale: -0.13 folds it down open and 1 is shut.
    tw().scale(ovenObj->child(0), {1, -0.13f, 0}, 1.f).ease(Ease::InOutBack);
    co_await eng::wait(1.0);
    sfx(&SoundManager::entrySound);
    move(*OvenBowl3Obj, at(0, 4.07f), 0.5f);
    co_await eng::wait(0.5);
}

void Cooking_Script::oven_drop(int row) { oven_drop_steps(row); }

eng::Steps Cooking_Script::oven_drop_steps(int row) {
    // row must be 0 to 2, as the table is indexed unchecked. The reference stays valid across the
    // waits because the table is static.
    const OvenDrop& d = kOvenDrops[row];
    eng::GameObject& pan = *(this->*d.pan);
    arm_drag(pan, false);
    sfx(&SoundManager::placeTheCake);
    tw().scale(pan, {d.s, d.s, 0}, 1.f).ease(Ease::InOutBack);
    move(pan, d.q, 1.f);
    co_await eng::wait(1.0);
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(*particle);
    // Rows 0 and 1 raise the next pan and stop here. Row 2 has none and goes on to shut the door
    // and arm the oven's button.
    if (d.next) {
        sfx(&SoundManager::entrySound);
        move(*(this->*d.next), at(0, 4.07f), 0.5f);
        co_await eng::wait(0.5);
        co_return;
    }
    sfx(&SoundManager::ovenDoorOpen);
    tw().scale(ovenObj->child(0), {1, 1, 0}, 1.f).ease(Ease::InOutBack);
    co_await eng::wait(1.0);
    // Keeps sounding until OvenStart_Steps stops it as its first act.
    sfx_loop(&SoundManager::dropSound);
    play_particles(ovenObj->child(3));
    arm_tap(ovenObj->child(1), true);
}

eng::Steps Cooking_Script::OvenStart_Steps() {
    eng::GameObject& oven = *ovenObj;
    sfx_stop_loop();
    sfx(&SoundManager::ovenBtn);
    arm_tap(oven.child(1), false);
    stop_particles(oven.child(3));
    sfx(&SoundManager::panelUpSound);
    tw().scale(*clockObj, {1, 1, 0}, 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.5);
    play_tweens("OvenBtnID");
    play_tweens("TimerID");
    sfx_loop(&SoundManager::ovenSound);
    renderer(oven.child(2)).sprite = resource("Scene2/GreenButton");
    play_particles(oven.child(4));
    for (auto* pan : {OvenBowl1Obj.get(), OvenBowl2Obj.get(), OvenBowl3Obj.get()}) {
        // Raw and baked sprites cross-fade over the same 5 seconds that the wait below spends on
        // baking, so a change to one needs the other.
        tw().fade(pan->child(1), 0.f, 5.f);
        tw().fade(pan->child(2), 1.f, 5.f);
    }
    co_await eng::wait(5.0);
    sfx_stop_loop();
    sfx_loop(&SoundManager::TimerSound);
    pause_tweens("OvenBtnID");
    pause_tweens("TimerID");
    sfx(&SoundManager::dropSound);
    tw().scale(*clockObj, {0, 0, 0}, 0.5f).ease(Ease::InBack);
    renderer(oven.child(2)).sprite = resource("Scene2/RedButton");
    stop_particles(oven.child(4));
    oven.child(4).set_active(false);
    sfx(&SoundManager::ovenDoorOpen);
    tw().scale(oven.child(0), {1, -0.13f, 0}, 1.f).ease(Ease::InOutBack);
    co_await eng::wait(1.0);
    sfx_stop_loop();
    sfx(&SoundManager::cakeBackedSound);
    // The scale and place of each pan out of the oven, larger than kOvenDrops left it: OvenBowl3
    // grows from about 0.72 to 1.0.
    const std::pair<eng::GameObject*, std::pair<float, eng::Vec3>> out[] = {
        {OvenBowl1Obj.get(), {1.2f, at(-0.34f, -2.97f)}},
        {OvenBowl2Obj.get(), {1.1f, at(-0.372f, -0.43f)}},
        {OvenBowl3Obj.get(), {1.0f, at(-0.36f, 1.82f)}},
    };
    for (auto& [pan, place] : out) {
        tw().scale(*pan, {place.first, place.first, 0}, 1.5f).ease(Ease::InOutBack);
        move(*pan, place.second, 1.5f);
    }
    co_await eng::wait(1.5);
    sfx(&SoundManager::miniTaskCompleted);
    play_particles(*particle);
    begin_wipe();
    interstitial();
    // The oven and pans vanish 1 second into the wipe, while the strips are closing. With the 2
    // seconds below, CakeAssemble starts at 3.0, after the wipe's steps have ended at about 2.7.
    co_await eng::wait(1.0);
    for (auto* o : {ovenObj.get(), OvenBowl1Obj.get(), OvenBowl2Obj.get(), OvenBowl3Obj.get()}) o->set_active(false);
    co_await eng::wait(2.0);
    CakeAssemble();
}

// Lands the first cake piece as Icing_Script::land_next_piece lands the later ones, then arms the
// icing bowl. Icing_Script takes over from there and returns control through Masking after the
// third piece.
eng::Steps Cooking_Script::CakeAssemble() {
    eng::GameObject& cake0 = cakePiecesObj->child(0);
    sfx(&SoundManager::dropSound);
    move(cake0, at(0, -2.858f), 0.8f);
    co_await eng::wait(0.8);
    play_particles(cake0.child(1));
    co_await eng::wait(0.3);
    set_animator(cake0, true);
    co_await eng::wait(0.63);
    set_animator(cake0, false);
    sfx(&SoundManager::entrySound);
    move(*icingObj, at(2.09f, -4.36f), 0.5f);
    arm_drag(*icingObj, true);
}

eng::Steps Cooking_Script::Masking() {
    play_particles(*particle);
    sfx(&SoundManager::miniTaskCompleted);
    begin_wipe();
    // The swap from the pieces to the cutting surface happens while the strips are closing; the
    // 2.5 seconds after it let the wipe finish before the knife comes in.
    co_await eng::wait(1.0);
    cuttingSurface->set_active(true);
    finalCake->set_active(true);
    cakePiecesObj->set_active(false);
    co_await eng::wait(2.5);
    sfx(&SoundManager::entrySound);
    move(*knifeObj, at(-0.21f, 4.88f), 0.5f);
    co_await eng::wait(0.5);
    play_tweens("KnifeID");
    tw().scale(*loadingBarForCake, {1, 1, 0}, 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.5);
}

void Cooking_Script::CakeCutting() {
    // Milk_Drag::Complete has just removed the knife's drag, so no release will stop the cutting
    // loop and it has to end here.
    sfx_stop_loop();
    CakeCuttingOver();
}

eng::Steps Cooking_Script::CakeCuttingOver() {
    play_particles(*particle);
    // Emptied for its second use, when Knife_Drag::Complete fills it from the start.
    tw().fill(loadingBarForCake->child(0), 0.f, 0.5f).ease(Ease::Linear);
    sfx_loop(&SoundManager::miniTaskCompleted);
    co_await eng::wait(0.5);
    sfx(&SoundManager::dropSound);
    co_await eng::wait(0.5);
    // The knife is wherever the player's scratching left it, so it first returns to its entry
    // point and only then slides out.
    move(*knifeObj, at(-0.21f, 4.88f), 0.5f, Ease::Linear);
    co_await eng::wait(0.5);
    sfx(&SoundManager::ExitSound);
    move(*knifeObj, at(10.96f, 4.73f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::entrySound);
    move(*knifeIcingObj, at(-0.21f, 4.88f), 0.5f);
    co_await eng::wait(0.5);
    play_tweens("KnifeID");
    knifeIcingObj->require<Knife_Drag>().set_enabled(true);
    icingSurface->set_active(true);
}

void Cooking_Script::CakeIcing() {
    // As with the cutting: Knife_Drag::Complete has removed its component, so the sound loop has
    // no release to end it.
    sfx_stop_loop();
    CakeIcingOver();
}

eng::Steps Cooking_Script::CakeIcingOver() {
    play_particles(*particle);
    sfx(&SoundManager::miniLoadingSound);
    co_await eng::wait(0.5);
    tw().scale(*loadingBarForCake, {0, 0, 0}, 0.5f).ease(Ease::Linear);
    co_await eng::wait(0.5);
    move(*knifeIcingObj, at(-0.21f, 4.88f), 0.5f, Ease::Linear);
    co_await eng::wait(0.5);
    sfx(&SoundManager::ExitSound);
    move(*knifeIcingObj, at(10.96f, 4.73f), 0.5f);
    co_await eng::wait(0.5);
    sfx(&SoundManager::panelUpSound);
    show_panel(*dressUpPanel);
}
