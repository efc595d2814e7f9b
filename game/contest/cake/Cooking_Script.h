/*
 * Gathers a scene's object references, progress counters and player actions in one component, with
 * two kinds of method behind them. The public void actions are thin: most start a private
 * coroutine or pass a fixed number to a shared routine such as item_choice, and they drop the
 * returned eng::Steps, so a caller cannot wait for the end. Timed sequences live in the
 * coroutines. In the decoration phase, choices go to GameManager, while unlocks and coins go to
 * the key-value store.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/effects.h"
#include "engine/object.h"
#include "engine/steps.h"

// The baking scene "CookingScene": ingredients, mixing, pouring, oven, assembly, cutting and icing, then the doll
// decoration on the cake and its item shop. Every step list ends by arming exactly one next player action.
class Cooking_Script : public eng::Component {
public:
    static eng::Ref<Cooking_Script> instance;

    // Baking.
    eng::Ref<eng::GameObject> bowlObj, milkObj, flourPouchObj, butterPlateObj, eggObj, syrupObj, mixerObj;
    eng::Ref<eng::GameObject> metalBowl1Obj, ovenObj, OvenBowl1Obj, OvenBowl2Obj, OvenBowl3Obj, OvenTable;
    eng::Ref<eng::GameObject> cakePiecesObj, icingObj, finalCake, knifeObj, knifeIcingObj;
    eng::Ref<eng::GameObject> cuttingSurface, icingSurface;
    // bottomPanel_Dummy is a position marker: show_panel moves panels to its y. The text in
    // coinBar's child 1 is the balance that Buy_Item reads.
    eng::Ref<eng::GameObject> dressUpPanel, bottomPanel_Dummy, coinBar, loadingObj, loadingBarForCake, clockObj;
    eng::Ref<eng::GameObject> handInd, particle;
    std::vector<eng::Color> FlavorClr;
    int eggCount = 0;
    int hatchedEggCount = 3;
    eng::Vec2 eggPos1{}, eggPos2{}, eggPos3{};
    eng::Ref<eng::GameObject> tra;
    eng::StrokeCounter mixing{{}, 0.4f, true, 0};  // LastPos, area, strokes in x or y, a
    bool helper_1 = false;

    // Decoration.
    std::vector<std::string> RadezaFace;
    // faceObj's children are addressed by index in Decoration.cpp: 3 to 7 are face and hair
    // layers, 8 holds the default top and 9 takes the chosen upper garment, so their order in the
    // scene matters. BackPanel_Dummy gives hide_panel its y.
    eng::Ref<eng::GameObject> faceObj, makeUpPanel, BackPanel_Dummy, lowerDoneObj, upperDoneObj, makeUpDone;
    eng::Ref<eng::GameObject> ParticlesObject, dimScreenObj, finalBlast;

    // Shop.
    std::vector<eng::Ref<eng::GameObject>> bottom_panel, upper_panel, eyeshadow_panel, blushon_panel, lipstic_panel,
        lens_panel, hair_panel;
    // The two Dummy objects mark the x where the store's child 0 stands when open and when closed.
    eng::Ref<eng::GameObject> notEnoughcoins, storePanel, DummyStoreInPanel, DummyStoreOutPanel;
    eng::Ref<eng::GameObject> obj;  // the item whose rewarded unlock is pending

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    // Baking steps.
    void CutThePack() { CutThePack_Steps(); }
    void MilkInBowl() { MilkInBowl_Process(); }
    void FlourInBowl() { FlourInBowl_Process(); }
    void ButterInBowl() { ButterInBowl_Process(); }
    void SyrupInBowl() { SyrupInBowl_Process(); }
    void EggHatching() { EggHatching_Steps(); }
    void MixtureInOven() { oven_drop(0); }
    // The suffix does not match the row: _2 passes row 1 and _1 passes row 2.
    void MixtureInOven_2() { oven_drop(1); }
    void MixtureInOven_1() { oven_drop(2); }
    void OvenStart() { OvenStart_Steps(); }
    void CakeCutting();
    void CakeIcing();
    // OvenWork and Masking hand their eng::Steps back, so a caller can co_await the end.
    eng::Steps OvenWork();
    eng::Steps Masking();

    // Decoration.
    void CharacterSelection_Process();
    // The numbers 0 to 6 in these wrappers are row indices into kCategories, so both must change
    // together.
    void Lower() { item_choice(0); }
    void Upper() { item_choice(1); }
    void EyeShadow_Selection() { item_choice(2); }
    void BlushOn_Selection() { item_choice(3); }
    void Lens_Selection() { item_choice(4); }
    void LipStick_Selection() { item_choice(5); }
    void Hair_Selection() { item_choice(6); }
    void Done() { LowerDone(); }
    void Done_2() { UpperDone(); }
    void MakeUp() { MakeUp_Selection(); }
    void MakeUpDone_Call() { MakeUpDone(); }

    // Shop.
    void Buy_Item();
    void Ok_Call();
    void CloseTheShop();
    void WatchAd();
    // WatchAd passes this as its reward callback; each call adds 300 coins.
    void StoreAdComplete();
    void ShowRewardedVideo();
    void CompleteMethod();

    bool mixing_on() const { return helper_1; }
    int strokes() const { return mixing.count; }

private:
    eng::Steps opening();
    eng::Steps Cooking();
    void flavour_setup();
    eng::Steps CutThePack_Steps();
    eng::Steps MilkInBowl_Process();
    eng::Steps FlourInBowl_Process();
    eng::Steps ButterInBowl_Process();
    eng::Steps EggAnimi();
    eng::Steps EggHatching_Steps();
    eng::Steps SyrupInBowl_Process();
    void mixing_counter();
    void mixing_checkpoint(int a);
    eng::Steps MixerEnd();
    void oven_drop(int row);
    eng::Steps oven_drop_steps(int row);
    eng::Steps OvenStart_Steps();
    eng::Steps CakeAssemble();
    eng::Steps CakeCuttingOver();
    eng::Steps CakeIcingOver();
    void begin_wipe();

    eng::Steps CharacterSelection();
    void item_choice(int category);
    eng::Steps LowerDone();
    eng::Steps UpperDone();
    eng::Steps MakeUp_Process();
    eng::Steps MakeUp_Selection();
    eng::Steps MakeUpDone();
    eng::Steps GoToStore();
    void restore_unlocks();
    void hide_panel(eng::GameObject& panel);
    void show_panel(eng::GameObject& panel);
    void show_coins(int coins);

    bool makeup_done_grown_ = false;
};
