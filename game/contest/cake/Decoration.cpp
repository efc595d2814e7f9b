// The baking scene's last phase: the doll on the cake (face, garments, makeup) and the item shop.
// Used by the scene "CookingScene".
#include <charconv>

#include "engine/registry.h"
#include "game/ads/MaxMediationManager.h"
#include "game/contest/cake/BakingProps.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/contest/cake/Cooking_Script.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"

using eng::Ease;
using namespace cake;

namespace {

// Within a group of buttons every image is first reset to kIconBtn, then the pressed one gets a
// selected sprite: kSelectedBtn for items, the small one for makeup tabs.
constexpr const char* kIconBtn = "TavrinMakeupUI/GamePlay/IconBtn";
constexpr const char* kSelectedBtn = "TavrinMakeupUI/GamePlay/SelectedBtn";
constexpr const char* kSelectedBtnSmall = "TavrinMakeupUI/GamePlay/SelectedBtnSmall";

// The seven item lists: the shared-state field, the sprite folder, the doll layer (a child of faceObj; -1 is the
// cake itself), renderers switched, the done button, and where the sparkles take their shape and sorting order.
struct Category {
    std::string GameManager::*field;
    // Joined directly to the button's name, so it must end in a slash, and each item button must
    // be named after its sprite.
    const char* folder;
    int layer;
    // False leaves the renderer as it is and does not switch it off; this holds for lower
    // garments, lips and hair.
    bool layer_on;           // the layer's renderer is switched on
    bool hides_default_top;  // child 8's child 0 switched off
    // Null for the makeup and hair rows, where item_choice then grows no button.
    eng::Ref<eng::GameObject> Cooking_Script::*done;
    int shape;  // -1 finalCake, -2 child 8's child 0, else a child of faceObj
    int order;  // -3 faceObj's own renderer, -2 child 8's child 0, else a child of faceObj
};
// The row position is the category number passed to item_choice, so rows cannot be reordered
// alone. Fields left out of a row are initialised to false or null.
const Category kCategories[] = {
    {.field = &GameManager::bottomName,
     .folder = "Items/Lowers/",
     .layer = -1,
     .done = &Cooking_Script::lowerDoneObj,
     .shape = -1,
     .order = -3},
    {.field = &GameManager::upperName,
     .folder = "Items/Uppers/",
     .layer = 9,
     .layer_on = true,
     .hides_default_top = true,
     .done = &Cooking_Script::upperDoneObj,
     .shape = -2,
     .order = -2},
    {.field = &GameManager::eyeshadeName, .folder = "Eyeshadow/", .layer = 3, .layer_on = true, .shape = 3, .order = 3},
    {.field = &GameManager::blushName,
     .folder = "BlushOn_Folder/",
     .layer = 4,
     .layer_on = true,
     .shape = 4,
     .order = 4},
    {.field = &GameManager::lensName, .folder = "Lens/", .layer = 5, .layer_on = true, .shape = 5, .order = 5},
    {.field = &GameManager::lipStickName, .folder = "Lips/", .layer = 7, .shape = 7, .order = 7},
    {.field = &GameManager::hairName, .folder = "Hair/HairFront/", .layer = 6, .shape = 6, .order = 6},
};

// Makeup tab name -> child of the makeup panel; any other name opens the hair list.
int makeup_list(const std::string& tab) {
    // These are child positions in the makeup panel, not rows of kCategories: lipstick is child 3
    // here but row 5 there.
    if (tab == "EyeShadowBtn") return 1;
    if (tab == "BlushOnBtn") return 2;
    if (tab == "LensBtn") return 4;
    if (tab == "LipStickBtn") return 3;
    return 5;
}

// A decimal number as a text shows it; anything else counts as 0.
int number_in(const std::string& s) {
    // The whole text must be digits, with an optional leading minus. "250" gives 250, while
    // "1,200" stops at the comma and gives 0, as do an empty text, a leading space and a value too
    // large for int.
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : 0;
}

// Handlers take no argument, so the selected object stands for the button that was pressed. With
// no selection this throws. Coroutines call it before their first wait, because the selection can
// change while they are suspended.
eng::GameObject& pressed_button() {
    eng::GameObject* o = w().selected_object();
    if (!o) throw eng::LookupError("the pressed button");
    return *o;
}

// Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole string is kept:
// "Faces/f2" and "f2" both give "f2".
std::string base_name(const std::string& s) { return s.substr(s.rfind('/') + 1); }

// An unlocked or bought item takes clicks, and its price button and rewarded-unlock button (children 1 and 2 of a
// locked item) go, so it offers no further reward.
void show_unlocked(eng::GameObject& item) {
    item.require<eng::Button>().set_enabled(true);
    item.child(1).set_active(false);
    // Child 1 must exist on every item passed in, but child 2 is optional, hence the count test
    // before it is touched.
    if (item.children().size() > 2) item.child(2).set_active(false);
}

}  // namespace

// Starts the slide and returns at once; the panel stays active in its hidden place. A caller that
// needs it fully out has to wait the 0.7 seconds itself.
void Cooking_Script::hide_panel(eng::GameObject& panel) {
    tw().move_y(panel, BackPanel_Dummy->position().y, 0.7f).ease(Ease::InOutBack);
}

void Cooking_Script::show_panel(eng::GameObject& panel) {
    tw().move_y(panel, bottomPanel_Dummy->position().y, 0.7f).ease(Ease::InOutBack);
}

// ---- face ----

void Cooking_Script::CharacterSelection_Process() {
    sfx(&SoundManager::panelBtns);
    // The face is identified by the file name of the button's own sprite. It has to be stored
    // before the next call, which reads it back from the same key.
    kv().set_string("FaceName", base_name(image(pressed_button()).sprite));
    CharacterSelection();
}

// The rise and the panel swap run once, after the look-up: a face missing from the list cannot stall them.
eng::Steps Cooking_Script::CharacterSelection() {
    const std::string face = kv().get_string("FaceName");
    // Folders are ignored on both sides, so the button's picture and the face may lie in different
    // ones. The loop does not stop at a match, so the last match wins; with no match the current
    // face stays.
    for (const std::string& f : RadezaFace)
        if (base_name(f) == face) renderer(cake::obj("face")).sprite = f;
    // This layer is lifted to order 10 while the body rises, so it covers whatever has a lower
    // order, and is set to 3 afterwards. Both numbers are fixed; the earlier order is not
    // remembered.
    eng::SpriteRenderer& layer = renderer(finalCake->child(0).child(2));
    layer.sorting_order = 10;
    eng::GameObject& body = finalCake->child(1);
    body.set_active(true);
    sfx(&SoundManager::characterUpSound);
    tw().move_local(body, {-0.04f, 4.835f, 0}, 1.f).ease(Ease::Linear);
    // Equal to the length of the rise. A shorter wait would drop the layer to order 3 while the
    // body is still moving.
    co_await eng::wait(1.0);
    layer.sorting_order = 3;
    hide_panel(*dressUpPanel);
    dressUpPanel->child(4).set_active(false);
    // Matches the 0.7 seconds of hide_panel, so the panel has arrived below before show_panel
    // moves it again.
    co_await eng::wait(0.7);
    sfx(&SoundManager::panelUpSound);
    show_panel(*dressUpPanel);
}

// ---- items ----

void Cooking_Script::item_choice(int category) {
    // Everything that differs between lists comes from this row, apart from the special steps for
    // categories 0 and 6. The index is used directly, so it must be 0 to 6.
    const Category& c = kCategories[category];
    eng::GameObject& pressed = pressed_button();
    // A lower garment replaces the sprite of finalCake itself, so the icing surface is taken away
    // and does not stay active with the new picture.
    if (category == 0) icingSurface->set_active(false);
    sfx(&SoundManager::panelBtns);
    // A further choice in the same list aims at the same scale, so a button already grown simply
    // stays.
    if (c.done) tw().scale(*(this->*c.done), {1, 1, 0}, 0.5f).ease(Ease::OutBack);
    // The row's member pointer selects the field, so Lower() writes bottomName and
    // Hair_Selection() writes hairName. A later choice in the same list overwrites the earlier
    // one.
    GameManager::Instance().*c.field = pressed.name();
    // Resets the whole row, the pressed button included, so the previous choice need not be
    // remembered. The pressed button's own sprite must therefore be set after this loop. Siblings
    // without an image are skipped.
    for (auto& sibling : pressed.parent()->children())
        if (auto* img = sibling->get<eng::Image>()) img->sprite = kIconBtn;
    eng::GameObject& doll = *faceObj;
    eng::GameObject& layer = c.layer < 0 ? *finalCake : doll.child(std::size_t(c.layer));
    // Just the renderer goes off. The object itself is still needed below, because upper garments
    // take the sparkles' shape and sorting order from it.
    if (c.hides_default_top) renderer(doll.child(8).child(0)).set_enabled(false);
    if (c.layer_on) renderer(layer).set_enabled(true);
    renderer(layer).sprite = resource(c.folder + pressed.name());
    // Hair has two parts under one name: a button "h2" loads Hair/HairFront/h2 for the layer and
    // Hair/HairBack/h2 for its child 0, so both folders need a sprite of that name.
    if (category == 6) renderer(layer.child(0)).sprite = resource("Hair/HairBack/" + pressed.name());
    image(pressed).sprite = kSelectedBtn;
    sfx(&SoundManager::dressUpSound);
    // One look-up serves both the shape and the order column. -1 occurs just as a shape and -3
    // just as an order, while -2 and plain child numbers occur in both.
    auto part = [&](int i) -> eng::GameObject& {
        if (i == -1) return *finalCake;
        if (i == -2) return doll.child(8).child(0);
        if (i == -3) return doll;
        return doll.child(std::size_t(i));
    };
    eng::ParticleSystem& sparkles = ParticlesObject->child(1).require<eng::ParticleSystem>();
    sparkles.shape_sprite = part(c.shape).require<eng::SpriteRenderer>().ref<eng::SpriteRenderer>();
    // One above the chosen part, so the sparkles draw over it: a part at order 5 gives 6. Shape
    // and order are set before play() so the burst starts with them.
    sparkles.sorting_order = renderer(part(c.order)).sorting_order + 1;
    sparkles.play();
}

eng::Steps Cooking_Script::LowerDone() {
    interstitial();
    sfx(&SoundManager::btnSound);
    tw().scale(*lowerDoneObj, {0, 0, 0}, 0.5f).ease(Ease::OutBack);
    hide_panel(*dressUpPanel);
    co_await eng::wait(0.5);
    // One panel serves both garment lists: it leaves with child 1 and comes back with child 0, so
    // the swap belongs between the hide and the show.
    dressUpPanel->child(1).set_active(false);
    dressUpPanel->child(0).set_active(true);
    sfx(&SoundManager::panelUpSound);
    show_panel(*dressUpPanel);
    co_await eng::wait(0.5);
}

eng::Steps Cooking_Script::UpperDone() {
    sfx(&SoundManager::btnSound);
    tw().scale(*upperDoneObj, {0, 0, 0}, 0.5f).ease(Ease::OutBack);
    hide_panel(*dressUpPanel);
    co_await eng::wait(0.5);
    // The garment panel is finished with at this point and is switched off whole; the makeup panel
    // takes its place at the same height.
    dressUpPanel->set_active(false);
    sfx(&SoundManager::panelUpSound);
    show_panel(*makeUpPanel);
    co_await eng::wait(0.5);
    // Awaited, not just started, so this sequence ends after the zoom: 0.5 + 0.5 + 1.5 = 2.5
    // seconds in all.
    co_await MakeUp_Process();
}

eng::Steps Cooking_Script::MakeUp_Process() {
    sfx(&SoundManager::vsSceneStart);
    // Scaling and moving belong together. The doll's body sits at local y 4.835, which the scale
    // stretches to about 13.05; the shift to -9.9 brings it back to about 3.15 in the space of the
    // cake's parent, provided the cake is not rotated. Changing one number alone moves the doll
    // away from there.
    tw().scale(*finalCake, {2.7f, 2.7f, 0}, 1.5f).ease(Ease::InOutBack);
    tw().move_local(*finalCake, {0, -9.9f, 0}, 1.5f).ease(Ease::InOutBack);
    co_await eng::wait(1.5);
}

eng::Steps Cooking_Script::MakeUp_Selection() {
    eng::GameObject& tab = pressed_button();
    sfx(&SoundManager::btnSound);
    sfx(&SoundManager::panelUpSound);
    for (auto& sibling : tab.parent()->children())
        if (auto* img = sibling->get<eng::Image>()) img->sprite = kIconBtn;
    image(tab).sprite = kSelectedBtnSmall;
    const int chosen = makeup_list(tab.name());
    // The list must be active before it slides in. The other lists are moved away but not
    // deactivated.
    makeUpPanel->child(std::size_t(chosen)).set_active(true);
    // Children 1 to 5 are the lists; child 0 is left alone. All five are moved each time, so the
    // open one need not be tracked: "BlushOnBtn" gives 2, so list 2 comes up and 1, 3, 4 and 5 go
    // down.
    for (int list = 1; list <= 5; ++list) {
        if (list == chosen) show_panel(makeUpPanel->child(std::size_t(list)));
        else hide_panel(makeUpPanel->child(std::size_t(list)));
    }
    co_await eng::wait(0.5);
}

eng::Steps Cooking_Script::MakeUpDone() {
    sfx(&SoundManager::bottomSelection);
    tw().scale(*makeUpDone, {0, 0, 0}, 0.7f).ease(Ease::OutBack);
    sfx(&SoundManager::panelUpSound);
    hide_panel(*makeUpPanel);
    // Lets the panel leave before the cake moves. The waits add up to 0.7 + 1.5 + 0.8 + 1.4 = 4.4
    // seconds before the scene change is requested.
    co_await eng::wait(0.7);
    sfx(&SoundManager::dropSound);
    // Undoes the makeup zoom: at scale 1 and y -1.346 the body stands at about 3.49, close to its
    // zoomed height.
    tw().scale(*finalCake, {1, 1, 0}, 1.5f).ease(Ease::InOutBack);
    tw().move_local(*finalCake, {0, -1.346f, 0}, 1.5f).ease(Ease::InOutBack);
    co_await eng::wait(1.5);
    sfx(&SoundManager::characterReadySound);
    play_particles(*finalBlast);
    co_await eng::wait(0.8);
    tw().fade(*dimScreenObj, 1.f, 1.5f);
    FirebaseAnalytics::LogEvent("cooking_scene_end", "cooking_scene_end", "completed");
    co_await eng::wait(1.4);
    interstitial();
    // Set before the load, because load_scene names just "Loading1" and "vs" travels in the shared
    // state.
    GameManager::Instance().scenename = "vs";
    w().load_scene("Loading1");
}

// ---- shop ----

void Cooking_Script::restore_unlocks() {
    for (auto* list :
         {&bottom_panel, &upper_panel, &eyeshadow_panel, &blushon_panel, &lipstic_panel, &lens_panel, &hair_panel})
        for (auto& item : *list) {
            // An item has two independent keys, and a 1 in either unlocks it: for "h2",
            // CompleteMethod writes "h2" and Buy_Item writes "h2_buy". The keys do not include the
            // list, so items with equal names in different lists share their unlock, and renaming
            // an item loses it.
            const std::string& name = item->name();
            if (kv().get_int(name) != 1 && kv().get_int(name + "_buy") != 1) continue;
            show_unlocked(*item);
        }
}

// The balance is the coin bar's text; a balance equal to the price buys.
void Cooking_Script::Buy_Item() {
    eng::GameObject& price_button = pressed_button();
    const int price = number_in(text(price_button.child(0)).text);
    const int balance = number_in(text(coinBar->child(1)).text);
    // With 300 coins and a price of 300 the test fails, and the purchase goes on with 0 left. When
    // coins are short, the notice opens and the method returns before anything is stored.
    if (balance < price) {
        notEnoughcoins->set_active(true);
        sfx(&SoundManager::panelUpSound);
        tw().scale(notEnoughcoins->child(0), {1, 1, 0}, 0.7f).ease(Ease::OutBack);
        return;
    }
    const int left = balance - price;
    // The bar must show the new balance before the next purchase, which takes its balance from
    // that text.
    show_coins(left);
    // The price button is a direct child of its item, and the item's name is the base of the saved
    // key.
    eng::GameObject& item = *price_button.parent();
    price_button.child(0).set_active(false);
    show_unlocked(item);
    kv().set_int(item.name() + "_buy", 1);
    kv().set_int("Coins", left);
    // Kept equal to Coins, because StoreAdComplete adds its reward to CoinsTotal. Buying for 200
    // out of 500 leaves 300 in both, and a later reward starts from that 300.
    kv().set_int("CoinsTotal", kv().get_int("Coins"));
}

void Cooking_Script::Ok_Call() {
    sfx(&SoundManager::btnSound);
    // The completion runs 0.7 seconds later, so the lambda holds a reference to the notice and
    // tests it, in case the object is gone by then.
    eng::Ref<eng::GameObject> panel = notEnoughcoins;
    tw().scale(notEnoughcoins->child(0), {0, 0, 0}, 0.7f).ease(Ease::InBack).on_complete([panel] {
        if (eng::GameObject* p = panel.get()) p->set_active(false);
    });
    // Called without waiting for the notice, so the store slides in within 0.1 seconds while the
    // notice is still shrinking.
    GoToStore();
}

eng::Steps Cooking_Script::GoToStore() {
    // Switched on before the slide, since CloseTheShop leaves the whole panel inactive. Child 0 is
    // the part that moves.
    storePanel->set_active(true);
    tw().move_x(storePanel->child(0), DummyStoreInPanel->position().x, 0.1f).ease(Ease::OutQuad);
    co_await eng::wait(0.1);
}

void Cooking_Script::CloseTheShop() {
    eng::Ref<eng::GameObject> store = storePanel;
    // The panel is switched off in the completion, not here, or it would vanish before sliding
    // out.
    tw().move_x(storePanel->child(0), DummyStoreOutPanel->position().x, 0.1f).ease(Ease::OutQuad).on_complete([store] {
        if (eng::GameObject* s = store.get()) s->set_active(false);
    });
}

void Cooking_Script::WatchAd() {
    // No coins are added on the press itself; that is left to the callback.
    MaxMediationManager::Instance().ShowRewardedAd({this, [this] { StoreAdComplete(); }});
}

void Cooking_Script::StoreAdComplete() {
    // The total is stored first and read back for the bar, so the text shows what was saved: 120
    // becomes 420.
    kv().set_int("CoinsTotal", eng::add_saturated(kv().get_int("CoinsTotal"), 300));
    show_coins(kv().get_int("CoinsTotal"));
    CloseTheShop();
}

void Cooking_Script::ShowRewardedVideo() {
    // CompleteMethod takes no argument and the selection may have changed by the time it runs, so
    // the item, the parent of the pressed button, is remembered now.
    obj = pressed_button().parent()->ref();
    MaxMediationManager::Instance().ShowRewardedAd({this, [this] { CompleteMethod(); }});
}

void Cooking_Script::CompleteMethod() {
    // Relies on obj having been set by ShowRewardedVideo. The key is the bare item name, which
    // restore_unlocks also accepts, and no coins are taken.
    eng::GameObject& item = *obj;
    kv().set_int(item.name(), 1);
    show_unlocked(item);
}

namespace {
// Registration happens during static initialisation. The strings are separate from the C++ names,
// so renaming a member does not change the name it is registered under. Run-time state such as
// eggCount, mixing, helper_1 and obj is left out, as are OvenWork and Masking, which return
// eng::Steps. A new button handler needs its own entry here to be found by name.
const auto reg = eng::register_type<Cooking_Script>("Cooking_Script")
                     .field("bowlObj", &Cooking_Script::bowlObj)
                     .field("milkObj", &Cooking_Script::milkObj)
                     .field("flourPouchObj", &Cooking_Script::flourPouchObj)
                     .field("butterPlateObj", &Cooking_Script::butterPlateObj)
                     .field("eggObj", &Cooking_Script::eggObj)
                     .field("syrupObj", &Cooking_Script::syrupObj)
                     .field("mixerObj", &Cooking_Script::mixerObj)
                     .field("metalBowl1Obj", &Cooking_Script::metalBowl1Obj)
                     .field("ovenObj", &Cooking_Script::ovenObj)
                     .field("OvenBowl1Obj", &Cooking_Script::OvenBowl1Obj)
                     .field("OvenBowl2Obj", &Cooking_Script::OvenBowl2Obj)
                     .field("OvenBowl3Obj", &Cooking_Script::OvenBowl3Obj)
                     .field("OvenTable", &Cooking_Script::OvenTable)
                     .field("cakePiecesObj", &Cooking_Script::cakePiecesObj)
                     .field("icingObj", &Cooking_Script::icingObj)
                     .field("finalCake", &Cooking_Script::finalCake)
                     .field("knifeObj", &Cooking_Script::knifeObj)
                     .field("knifeIcingObj", &Cooking_Script::knifeIcingObj)
                     .field("cuttingSurface", &Cooking_Script::cuttingSurface)
                     .field("icingSurface", &Cooking_Script::icingSurface)
                     .field("dressUpPanel", &Cooking_Script::dressUpPanel)
                     .field("bottomPanel_Dummy", &Cooking_Script::bottomPanel_Dummy)
                     .field("coinBar", &Cooking_Script::coinBar)
                     .field("loadingObj", &Cooking_Script::loadingObj)
                     .field("loadingBarForCake", &Cooking_Script::loadingBarForCake)
                     .field("clockObj", &Cooking_Script::clockObj)
                     .field("handInd", &Cooking_Script::handInd)
                     .field("particle", &Cooking_Script::particle)
                     .field("FlavorClr", &Cooking_Script::FlavorClr)
                     .field("eggPos1", &Cooking_Script::eggPos1)
                     .field("eggPos2", &Cooking_Script::eggPos2)
                     .field("eggPos3", &Cooking_Script::eggPos3)
                     .field("tra", &Cooking_Script::tra)
                     .field("RadezaFace", &Cooking_Script::RadezaFace)
                     .field("faceObj", &Cooking_Script::faceObj)
                     .field("makeUpPanel", &Cooking_Script::makeUpPanel)
                     .field("BackPanel_Dummy", &Cooking_Script::BackPanel_Dummy)
                     .field("lowerDoneObj", &Cooking_Script::lowerDoneObj)
                     .field("upperDoneObj", &Cooking_Script::upperDoneObj)
                     .field("makeUpDone", &Cooking_Script::makeUpDone)
                     .field("ParticlesObject", &Cooking_Script::ParticlesObject)
                     .field("dimScreenObj", &Cooking_Script::dimScreenObj)
                     .field("finalBlast", &Cooking_Script::finalBlast)
                     .field("bottom_panel", &Cooking_Script::bottom_panel)
                     .field("upper_panel", &Cooking_Script::upper_panel)
                     .field("eyeshadow_panel", &Cooking_Script::eyeshadow_panel)
                     .field("blushon_panel", &Cooking_Script::blushon_panel)
                     .field("lipstic_panel", &Cooking_Script::lipstic_panel)
                     .field("lens_panel", &Cooking_Script::lens_panel)
                     .field("hair_panel", &Cooking_Script::hair_panel)
                     .field("notEnoughcoins", &Cooking_Script::notEnoughcoins)
                     .field("storePanel", &Cooking_Script::storePanel)
                     .field("DummyStoreInPanel", &Cooking_Script::DummyStoreInPanel)
                     .field("DummyStoreOutPanel", &Cooking_Script::DummyStoreOutPanel)
                     .method("CutThePack", &Cooking_Script::CutThePack)
                     .method("MilkInBowl", &Cooking_Script::MilkInBowl)
                     .method("FlourInBowl", &Cooking_Script::FlourInBowl)
                     .method("ButterInBowl", &Cooking_Script::ButterInBowl)
                     .method("SyrupInBowl", &Cooking_Script::SyrupInBowl)
                     .method("EggHatching", &Cooking_Script::EggHatching)
                     .method("MixtureInOven", &Cooking_Script::MixtureInOven)
                     .method("MixtureInOven_2", &Cooking_Script::MixtureInOven_2)
                     .method("MixtureInOven_1", &Cooking_Script::MixtureInOven_1)
                     .method("OvenStart", &Cooking_Script::OvenStart)
                     .method("CakeCutting", &Cooking_Script::CakeCutting)
                     .method("CakeIcing", &Cooking_Script::CakeIcing)
                     .method("CharacterSelection_Process", &Cooking_Script::CharacterSelection_Process)
                     .method("Lower", &Cooking_Script::Lower)
                     .method("Upper", &Cooking_Script::Upper)
                     .method("EyeShadow_Selection", &Cooking_Script::EyeShadow_Selection)
                     .method("BlushOn_Selection", &Cooking_Script::BlushOn_Selection)
                     .method("Lens_Selection", &Cooking_Script::Lens_Selection)
                     .method("LipStick_Selection", &Cooking_Script::LipStick_Selection)
                     .method("Hair_Selection", &Cooking_Script::Hair_Selection)
                     .method("Done", &Cooking_Script::Done)
                     .method("Done_2", &Cooking_Script::Done_2)
                     .method("MakeUp", &Cooking_Script::MakeUp)
                     .method("MakeUpDone_Call", &Cooking_Script::MakeUpDone_Call)
                     .method("Buy_Item", &Cooking_Script::Buy_Item)
                     .method("Ok_Call", &Cooking_Script::Ok_Call)
                     .method("CloseTheShop", &Cooking_Script::CloseTheShop)
                     .method("WatchAd", &Cooking_Script::WatchAd)
                     .method("StoreAdComplete", &Cooking_Script::StoreAdComplete)
                     .method("ShowRewardedVideo", &Cooking_Script::ShowRewardedVideo)
                     .method("CompleteMethod", &Cooking_Script::CompleteMethod);
}  // namespace
