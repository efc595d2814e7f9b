// Used by the scene "MainMenu_Scene".
#include "game/contest/cake/MainMenu_Script.h"

#include "engine/random.h"
#include "engine/registry.h"
#include "game/ads/MaxMediationManager.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/contest/common/Settings.h"
#include "game/shell/BgSoundScript.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"
#include "game/shell/Links.h"
#include "game/shell/SoundSwitches.h"

using eng::Ease;
using namespace cake;
using namespace contest;

namespace {

// Tab button name -> marker for the settings, shop and home canvases (nullptr: no move).
struct TabRow {
    // Compared with the pressed object's name as exact text, so renaming a tab button in the scene
    // means editing its row too.
    const char* button;
    int settings, shop, home;  // 0 no move, 1 the middle marker, 2 the outer marker
};
// In the first three rows exactly one canvas gets 1 and the other two get 2, so one canvas comes
// to the middle as the others leave. The last row is all zeros, so its tab leaves the canvases
// where they are.
constexpr TabRow kTabs[] = {
    {"ShopBtn", 2, 1, 2},
    {"HomeBtn", 2, 2, 1},
    {"SettingsBtn", 1, 2, 2},
    {"PrivacyPolicyBtn", 0, 0, 0},
};

// The theme tiles' click sounds before the rewarded ad.
constexpr bool kThemeClick[] = {false, false, true, true, true, true};

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The two
// bytes of "é", C3 A9, count as 1.
std::size_t code_points(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Stops at the lead byte of the character after the last one wanted, so the cut never splits a
// multi-byte character. For "Zoë12" and a count of 3, the loop breaks at byte 4 and returns "Zoë".
// A string with fewer characters comes back whole.
std::string first_code_points(const std::string& s, std::size_t count) {
    std::size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == count) break;
            ++n;
        }
    }
    return s.substr(0, i);
}

}  // namespace

std::string MainMenu_Script::ShortName(const std::string& name) {
    // Characters are counted, not bytes: eight two-byte letters take 16 bytes but give n = 8, so
    // that name stays whole.
    const std::size_t n = code_points(name);
    return n == 9 || n == 10 ? first_code_points(name, 8) + "..." : name;
}

void MainMenu_Script::start() {
    SelectionDownCall();
    show_coins();
    // Shown as the sound actually follows the stored switches; setting them calls no handler.
    soundToggle->set_is_on_without_notify(sound_switch_on());
    musicToggle->set_is_on_without_notify(music_switch_on());
    // This toggle is shown off and takes no input, whatever is stored under "Vibration".
    vibrationToggle->set_is_on_without_notify(false);
    vibrationToggle->interactable = false;
    // CompleteOpening runs in addition to the SelectionDownCall started above, not in its place,
    // so both sequences work on the same picker panel.
    if (kv().get_int("GameComplete") == 1) CompleteOpening();
}

// Nothing here watches the stored total, so call this after each write to CoinsTotal.
void MainMenu_Script::show_coins() { text(coinBar->child(1)).text = std::to_string(kv().get_int("CoinsTotal")); }

// The panel is the parent of cakeObj. With the flag set, the panel's own image is left alone and
// the inner image of child 4 fades in its place; StartSequence uses this to keep the panel's image
// visible until it fades that one separately.
void MainMenu_Script::picker_fades(float alpha, float dur, bool with_child4_image) {
    eng::GameObject& panel = *cakeObj->parent();
    if (with_child4_image) tw().fade_image(panel.child(4).child(0), alpha, dur);
    else tw().fade_image(panel, alpha, dur);
    for (auto& c : panel.children()) tw().fade_image(*c, alpha, dur);
    tw().fade_image(*textObj, alpha, dur);
}

// Only the x scale is tweened, so child 4 opens sideways. Both openings call this after waiting
// out the 1.5 s picker fade.
void MainMenu_Script::grow_picker_child4() { tw().scale_x(cakeObj->parent()->child(4), 1.f, 0.7f).ease(Ease::OutBack); }

eng::Steps MainMenu_Script::SelectionDownCall() {
    // Children 0 and 1 are the settings and shop canvases, in the order TabMove uses. They stay
    // inactive until something activates them again, such as PanelShow::Show.
    canvasContainer->child(0).set_active(false);
    canvasContainer->child(1).set_active(false);
    cakeObj->parent()->set_active(true);
    // The target is the world height of lowerDummy, so moving that marker in the scene moves the
    // panel's resting place. The 0.8 s wait below matches this tween and must change with it.
    tw().move_y(*selectionPanel, lowerDummy->position().y, 0.8f).ease(Ease::InOutBack);
    co_await eng::wait(0.8);
    picker_fades(1.f, 1.5f, false);
    co_await eng::wait(1.5);
    grow_picker_child4();
}

void MainMenu_Script::SelectionDown() { SelectionDownCall(); }

eng::Steps MainMenu_Script::CompleteOpening() {
    eng::GameObject& canvas = *canvasContainer;
    for (std::size_t i : {0u, 1u, 3u}) canvas.child(i).set_active(false);
    eng::GameObject& home = canvas.child(2);
    // Only the Image components are switched off. The home object itself stays active because its
    // child 2 is shown just below.
    image(home).set_enabled(false);
    image(home.child(0)).set_enabled(false);
    image(home.child(1)).set_enabled(false);
    home.child(2).set_active(true);
    picker_fades(1.f, 1.5f, false);
    co_await eng::wait(1.5);
    grow_picker_child4();
}

// ---- settings ----

void MainMenu_Script::SoundsSetting_fun() {
    // The listener is touched only when the switch really changed. This path leaves CanPlaySound
    // and the "Sound" key to SoundToggle, so the two controls act on different state.
    switch (settings_switch(kSoundSwitch, *SettingsPanel)) {
        case SwitchResult::TurnedOff: w().set_listener_paused(true); break;
        case SwitchResult::TurnedOn: w().set_listener_paused(false); break;
        case SwitchResult::Unchanged: break;
    }
}

// The menu's music switch stores the state and its look only; the music plays on.
void MainMenu_Script::MusicSetting_fun() { settings_switch(kMusicSwitch, *SettingsPanel); }
void MainMenu_Script::VibrationSetting_fun() { settings_switch(kVibrationSwitch, *SettingsPanel); }

void MainMenu_Script::SoundToggle(bool isOn) {
    // The flag takes effect in the running game, while the stored key keeps the choice for later
    // reads. Both must be written together or they drift apart.
    SoundManager::Instance->CanPlaySound = isOn;
    kv().set_int("Sound", isOn ? 1 : 0);
}

void MainMenu_Script::MusicToggle(bool isOn) {
    kv().set_int("Music", isOn ? 1 : 0);
    if (isOn) BgSoundScript::instance->PlayMusic();
    else BgSoundScript::instance->StopMusic();
}

void MainMenu_Script::VibrationToggle(bool isOn) { kv().set_int("Vibration", isOn ? 1 : 0); }

void MainMenu_Script::SetValue_fun() {
    for (const char* k : {"SoundState", "MusicState", "VibrationState"}) (void)kv().get_string(k);
}

// ---- tabs ----

void MainMenu_Script::Selected_Btn() {
    eng::GameObject* pressed = w().selected_object();
    // The tab comes from the current selection and not from an argument, so calling this with
    // nothing selected throws before any tween starts.
    if (!pressed) throw eng::LookupError("the selected tab button");
    sfx(&SoundManager::bottomSelection);
    // The loop covers the pressed tab as well, so the tweens that enlarge and raise it are started
    // after these resets.
    for (auto& tab : pressed->parent()->children()) {
        tw().scale(*tab, {1, 1, 1}, 0.5f).ease(Ease::Linear);
        tw().move_local_y(*tab, -9.f, 0.5f).ease(Ease::Linear);
    }
    tw().move_x(*selectedBtn, pressed->position().x, 0.5f).ease(Ease::InOutBack);
    tw().scale(*pressed, {1.3f, 1.3f, 0}, 0.5f).ease(Ease::OutBack);
    sfx(&SoundManager::ExitSound);
    tw().move_local_y(*pressed, 70.f, 0.5f).ease(Ease::Linear);
    // A Ref is passed because TabMove reads the button's name only after its 0.5 s wait.
    TabMove(pressed->ref());
}

eng::Steps MainMenu_Script::TabMove(eng::Ref<eng::GameObject> pressed) {
    // Lets the 0.5 s tab tweens finish before the canvases slide.
    co_await eng::wait(0.5);
    for (const TabRow& row : kTabs) {
        if (pressed->name() != row.button) continue;
        // The order must match the children of canvasContainer: 0 settings, 1 shop, 2 home. For
        // "ShopBtn" the array is {2, 1, 2}, so child 1 goes to the middle marker and children 0
        // and 2 to the outer one.
        const int moves[] = {row.settings, row.shop, row.home};
        for (std::size_t i = 0; i < 3; ++i) {
            if (moves[i] == 0) continue;
            eng::GameObject& marker = moves[i] == 1 ? *DummyMidPanel : *DummyOutPanel;
            tw().move_x(canvasContainer->child(i), marker.position().x, 0.1f).ease(Ease::OutQuad);
        }
        break;
    }
}

// ---- cake picker ----

eng::Steps MainMenu_Script::CakeChange(bool wait_after) {
    // cakeCount runs from 0 to 3, so cakeSelection and cakeNames each need four entries in the
    // same order; at() throws if one is short.
    const std::size_t i = std::size_t(cakeCount);
    eng::Image& cake = image(*cakeObj);
    tw().fade_image(*cakeObj, 0.f, 0.8f);
    cake.sprite = cakeSelection.at(i);
    tw().fade_image(*cakeObj, 1.f, 0.8f);
    eng::Image& name = image(*textObj);
    tw().fade_image(*textObj, 0.f, 0.8f);
    name.sprite = cakeNames.at(i);
    tw().fade_image(*textObj, 1.f, 0.8f);
    co_await eng::wait(0.8);
    if (wait_after) co_await eng::wait(0.8);
}

void MainMenu_Script::CakeRight() {
    sfx(&SoundManager::cakeSelection);
    // Steps only from 0, 1 or 2, which makes 3 the last index. Adding a cake means raising this
    // limit along with both sprite lists. The click sound plays even at the end.
    if (cakeCount <= 2) {
        ++cakeCount;
        CakeChange(false);
    }
}

// One press after a right step from the first cake only clears the left-end flag, as the menu always did.
void MainMenu_Script::CakeLeft() {
    sfx(&SoundManager::cakeSelection);
    if (!menuEnd && cakeCount > 0) {
        --cakeCount;
        CakeChange(true);
    }
    // Set whenever a left press ends on the first cake, and not updated by CakeRight. Example: a
    // left press at 0 sets it; a right press makes cakeCount 1; the next left press is blocked and
    // clears it; the one after steps back to 0 and sets it again.
    menuEnd = cakeCount == 0;
}

// ---- start ----

void MainMenu_Script::Start_Wait() {
    FirebaseAnalytics::LogEvent("level_started");
    const std::string& sprite = image(*cakeObj).sprite;
    // Keeps the part after the last slash: "a/b/Lemon" gives "Lemon". Without a slash, rfind
    // returns npos and adding 1 wraps to 0, so the whole name is kept.
    GameManager::Instance().FlavorName = sprite.substr(sprite.rfind('/') + 1);
    StartSequence();
}

eng::Steps MainMenu_Script::StartSequence() {
    sfx(&SoundManager::startBtn);
    eng::GameObject& avatar = SelectionScene_Object->child(2).child(0);
    // The label gets the shortened name only; the stored InputName is unchanged.
    text(avatar.child(0)).text = ShortName(kv().get_string("InputName"));
    ScreenRT->set_active(true);
    renderer(avatar).sprite = resource("Avatars/Avatar_1");
    co_await eng::wait(0.17);

    eng::GameObject& home = canvasContainer->child(2);
    tw().fade_image(home, 0.f, 0.5f);
    tw().fade_image(home.child(0), 0.f, 0.5f);
    tw().fade_image(home.child(1), 0.f, 0.5f);
    picker_fades(0.f, 1.5f, true);
    // Covers the 1.5 s picker fade, the longest of those just started; the home fades end after
    // 0.5 s.
    co_await eng::wait(1.5);

    set_animator(*SelectionScene_Object, true);
    // This is the image that picker_fades left out because its flag was true.
    tw().fade_image(*cakeObj->parent(), 0.f, 0.5f);
    co_await eng::wait(0.5);
    // Comes last, so that the fades on the home canvas below it have run their course.
    canvasContainer->set_active(false);
}

// ---- rewarded unlocks ----

void MainMenu_Script::theme_unlock(int tile) {
    // tile indexes kThemeClick, kCakeThemes and the children of Themeobject alike, so it must be 0
    // to 5 and all three must keep the same order.
    if (kThemeClick[tile]) sfx(&SoundManager::btnSound);
    MaxMediationManager::Instance().ShowRewardedAd(
        {this, [this, tile] {
             // The reward work sits in the callback, with tile captured by value so that it
             // doesn't depend on this call still running. Order matters here: DoRewardedStuff
             // first shows child 1 on all six tiles, then the chosen tile's is hidden. For tile 2
             // the theme is "GrandOpening" and only that tile ends with child 1 hidden, so an
             // earlier choice is undone.
             GameManager::Instance().ThemeName = kCakeThemes[tile];
             DoRewardedStuff();
             Themeobject->child(std::size_t(tile)).child(1).set_active(false);
         }});
}

void MainMenu_Script::DoRewardedStuff() {
    // Needs six tiles under Themeobject, each with a child 1, the same object that carries the
    // tile's TapButton.
    for (std::size_t i = 0; i < 6; ++i) Themeobject->child(i).child(1).set_active(true);
}

void MainMenu_Script::WatchAd() {
    MaxMediationManager::Instance().ShowRewardedAd({this, [this] { StoreAdComplete(); }});
}

void MainMenu_Script::StoreAdComplete() {
    // The saturating add keeps a total near the int limit from wrapping to a negative number. The
    // new total must be stored before show_coins, which reads it back.
    kv().set_int("CoinsTotal", eng::add_saturated(kv().get_int("CoinsTotal"), 300));
    show_coins();
}

// ---- versus screen ----

void MainMenu_Script::VsSceneCall() { VSScene_StartBtn(); }

eng::Steps MainMenu_Script::VSScene_StartBtn() {
    sfx(&SoundManager::vsSceneStart);
    eng::GameObject& vs = *VSScene_Object;
    // The picture is looked up by theme name, so ThemeName has to be set before this runs;
    // theme_unlock does that in its reward callback.
    renderer(vs.child(3).child(0)).sprite =
        resource("TavrinMakeupUI/SelectionScreen/" + GameManager::Instance().ThemeName);
    renderer(vs.child(1).child(1).child(1)).sprite = resource("Avatars/Avatar_1");
    renderer(vs.child(2).child(1).child(1)).sprite = resource("Avatars/" + kv().get_string("RandomCharIcon"));
    renderer(vs.child(2).child(1).child(0).child(0)).sprite =
        resource("TavrinMakeupUI/Names/" + std::to_string(eng::random().range(1, 10)));
    // Switches off the tap components before the wait, so a second tap can't open an ad while the
    // versus screen is coming up. The tiles themselves stay visible.
    for (std::size_t i = 0; i < 6; ++i) Themeobject->child(i).child(1).require<eng::TapButton>().set_enabled(false);
    SelectionScene_Object->child(4).require<eng::TapButton>().set_enabled(false);
    co_await eng::wait(0.14);
    set_animator(vs, true);
}

// ---- links ----

void MainMenu_Script::Rateus() {
    sfx(&SoundManager::btnSound);
    auto& p = w().platform();
    // The app id is appended directly, so the prefix must already end with everything that comes
    // before the id.
    p.open_url(links::kStoreListingPrefix + p.app_id);
}

void MainMenu_Script::MoreGame() {
    sfx(&SoundManager::btnSound);
    w().platform().open_url(links::kDeveloperPage);
}

void MainMenu_Script::PrivacyPolicy() {
    sfx(&SoundManager::btnSound);
    w().platform().open_url(links::kPrivacyPolicy);
}

namespace {
// Registered names are plain strings, so renaming a member in C++ doesn't change them. cakeCount
// and menuEnd are not registered and start from their initialisers, 0 and false.
const auto reg = eng::register_type<MainMenu_Script>("MainMenu_Script")
                     .field("soundToggle", &MainMenu_Script::soundToggle)
                     .field("vibrationToggle", &MainMenu_Script::vibrationToggle)
                     .field("musicToggle", &MainMenu_Script::musicToggle)
                     .field("selectedBtn", &MainMenu_Script::selectedBtn)
                     .field("canvasContainer", &MainMenu_Script::canvasContainer)
                     .field("SelectionScene_Object", &MainMenu_Script::SelectionScene_Object)
                     .field("VSScene_Object", &MainMenu_Script::VSScene_Object)
                     .field("Themeobject", &MainMenu_Script::Themeobject)
                     .field("ScreenRT", &MainMenu_Script::ScreenRT)
                     .field("DummyMidPanel", &MainMenu_Script::DummyMidPanel)
                     .field("DummyOutPanel", &MainMenu_Script::DummyOutPanel)
                     .field("lowerDummy", &MainMenu_Script::lowerDummy)
                     .field("selectionPanel", &MainMenu_Script::selectionPanel)
                     .field("cakeObj", &MainMenu_Script::cakeObj)
                     .field("textObj", &MainMenu_Script::textObj)
                     .field("coinBar", &MainMenu_Script::coinBar)
                     .field("SettingsPanel", &MainMenu_Script::SettingsPanel)
                     .field("RandomChar_Name", &MainMenu_Script::RandomChar_Name)
                     .field("cakeSelection", &MainMenu_Script::cakeSelection)
                     .field("cakeNames", &MainMenu_Script::cakeNames)
                     .method("SoundsSetting_fun", &MainMenu_Script::SoundsSetting_fun)
                     .method("MusicSetting_fun", &MainMenu_Script::MusicSetting_fun)
                     .method("VibrationSetting_fun", &MainMenu_Script::VibrationSetting_fun)
                     .method("SoundToggle", &MainMenu_Script::SoundToggle)
                     .method("MusicToggle", &MainMenu_Script::MusicToggle)
                     .method("VibrationToggle", &MainMenu_Script::VibrationToggle)
                     .method("SetValue_fun", &MainMenu_Script::SetValue_fun)
                     .method("Selected_Btn", &MainMenu_Script::Selected_Btn)
                     .method("CakeLeft", &MainMenu_Script::CakeLeft)
                     .method("CakeRight", &MainMenu_Script::CakeRight)
                     .method("Start_Wait", &MainMenu_Script::Start_Wait)
                     .method("SelectionDown", &MainMenu_Script::SelectionDown)
                     .method("Wedding_fun", &MainMenu_Script::Wedding_fun)
                     .method("Party_fun", &MainMenu_Script::Party_fun)
                     .method("GrandOpening_fun", &MainMenu_Script::GrandOpening_fun)
                     .method("Festival_fun", &MainMenu_Script::Festival_fun)
                     .method("Birthday_fun", &MainMenu_Script::Birthday_fun)
                     .method("BabyShower_fun", &MainMenu_Script::BabyShower_fun)
                     .method("DoRewardedStuff", &MainMenu_Script::DoRewardedStuff)
                     .method("WatchAd", &MainMenu_Script::WatchAd)
                     .method("StoreAdComplete", &MainMenu_Script::StoreAdComplete)
                     .method("VsSceneCall", &MainMenu_Script::VsSceneCall)
                     .method("Rateus", &MainMenu_Script::Rateus)
                     .method("MoreGame", &MainMenu_Script::MoreGame)
                     .method("PrivacyPolicy", &MainMenu_Script::PrivacyPolicy);
}  // namespace

namespace {
// TabMove only moves canvases and never activates them, so a canvas that SelectionDownCall
// switched off needs Show before its slide can be seen.
const auto reg_show = eng::register_type<PanelShow>("PanelShow").method("Show", &PanelShow::Show);
}  // namespace
