/*
 * Runs the dress-up scene: it opens the chosen theme, then moves the screen between its main
 * buttons and the dress-up, makeup and background modes. Each mode has an entry coroutine that
 * sends the buttons out and its panel in, and a done coroutine that reverses this and ends in
 * buttons_in. Positions come from marker objects, some held here and some by BGs_Script. The theme
 * and the next scene's name travel through GameManager. BlinkHelper is shared with Draggable,
 * which turns it off to hold the eye still under an eye brush.
 */
#include "game/contest/dressup/MainSceneDU_Script.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/contest/dressup/BGs_Script.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/PanelsScript.h"
#include "game/contest/dressup/ScribbleImageController.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"
#include "game/shell/Links.h"
#include "game/shell/SoundsOnOff_Script.h"

using du::kid;
using du::tweens;
using eng::Ease;
using eng::store;

namespace {
struct ThemeRow {
    void (BGs_Script::*random_background)();
    const char* event;
};
// Indexed by du::theme_index, so the rows must keep the order of du::kThemes.
constexpr ThemeRow kThemeRows[] = {
    {&BGs_Script::RandomWeddingBg_fun, "wedding_start"}, {&BGs_Script::RandomBeachBg_fun, "hippie_start"},
    {&BGs_Script::RandomCasualBg_fun, "busybee_start"},  {&BGs_Script::RandomGym_Bg_fun, "gym_start"},
    {&BGs_Script::RandomCoffeeBg_fun, "coffee_start"},   {&BGs_Script::RandomParty_Bg_fun, "partymonster_start"},
};

eng::ScrollRect& scroll_of(eng::GameObject& o) { return o.require<eng::ScrollRect>(); }
}  // namespace

void MainSceneDU_Script::sound(int k) { du::play_sound(*SoundsObject, k); }
void MainSceneDU_Script::Tap_Items() { sound(1); }

// Sets up card, gems and theme before the first wait, then swaps the music, removes the versus
// objects and finally lets the start pop-up play. The waits space these stages out.
eng::Steps MainSceneDU_Script::Opening() {
    eng::world().platform().multi_touch = false;
    du::set_text(kid(*GemsBar, 1), std::to_string(store().get_int("GemsTotal")));
    const std::string& theme = GameManager::Instance().ThemeName;
    eng::GameObject& card = kid(*StartPU_Object, 0);
    du::face(card) = du::resource("BGs_Folder/Cards/" + theme);
    du::face(kid(card, 0)) = du::resource("LogoFolder/" + theme);
    du::scene<PanelsScript>().AdsBuys_fun();
    // All icons go off first because ThemeLoad_fun only turns its own theme's icon on.
    for (auto& icon : MainPanelIcon->children()) icon->set_active(false);
    ThemeLoad_fun();
    co_await eng::wait(0.2);
    // The old music object may be absent, for instance when the scene is opened directly, so a
    // missing one is not an error. It is stopped before BG_Sound2 starts so that the two tracks do
    // not overlap.
    if (eng::GameObject* old_music = eng::world().find_or_null("BG_Sound1")) {
        auto& a = old_music->require<eng::AudioSource>();
        if (a.is_playing()) a.stop();
        eng::world().destroy(*old_music);
    }
    co_await eng::wait(0.05);
    if (store().get_string("MusicState") == "on") {
        auto& music = eng::world().find("BG_Sound2").require<eng::AudioSource>();
        if (!music.is_playing()) music.play();
    }
    if (auto* applier = eng::world().find_object_of_type<SoundsOnOff_Script>()) applier->Call_fun();
    co_await eng::wait(0.2);
    if (eng::GameObject* vs = eng::world().find_or_null("VSSceneObjects")) eng::world().destroy(*vs);
    DimScreen->set_active(true);
    co_await eng::wait(0.1);
    du::set_animator_enabled(*StartPU_Object, true);
    sound(8);
}

// One index selects everything: "GymBunny" gives 3, so child 3 of DressUp_Panel, BG_Panels and
// MainPanelIcon goes on and row 3 of kThemeRows supplies the background and the event "gym_start".
// An unknown theme returns early and changes nothing.
void MainSceneDU_Script::ThemeLoad_fun() {
    const int i = du::theme_index(GameManager::Instance().ThemeName);
    if (i < 0) return;
    const auto k = std::size_t(i);
    if (Main_Panelscroll.empty()) throw eng::LookupError("Main_Panelscroll[0]");
    // Slot 0 is pointed at the chosen theme's own scroll, which MainPanel_Btn then scrolls when
    // the first panel is opened.
    Main_Panelscroll[0] = kid(kid(*DressUp_Panel, k), 0).ref();
    kid(*DressUp_Panel, k).set_active(true);
    kid(*BG_Panels, k).set_active(true);
    kid(*MainPanelIcon, k).set_active(true);
    // This tab shows for index 0, Wedding, and is hidden for the other themes.
    kid(kid(kid(kid(*SidePanels, 1), 0), 0), 10).set_active(i == 0);
    (du::scene<BGs_Script>().*kThemeRows[k].random_background)();
    FirebaseAnalytics::LogEvent(kThemeRows[k].event, kThemeRows[k].event, "started");
}

// d times the four mode buttons alone; the exit button and settings bar take 0.6 s whatever the
// mode.
void MainSceneDU_Script::buttons_out(float d) {
    const std::pair<Obj*, Obj*> moves[] = {{&MakeupBtn, &MakeupBtnOut_Dummy},
                                           {&DressupBtn, &DressupBtnOut_Dummy},
                                           {&BGBtn, &BGBtnOut_Dummy},
                                           {&Comp_Btn, &CompOut_Dummy}};
    // The pairs hold pointers to the reference members, so the first star reaches the reference
    // and the second the object.
    for (auto [b, m] : moves) tweens().move_x(**b, du::wx(**m), d).ease(Ease::Linear);
    auto& bg = du::scene<BGs_Script>();
    tweens().move_x(*ExitBtn, du::wx(*bg.ExitOut), 0.6f).ease(Ease::OutBack);
    tweens().move_x(*SettingBar, du::wx(*bg.Setting_DummyOut), 0.6f).ease(Ease::OutBack);
}

// Counterpart of buttons_out with the same six objects; a button added to one must be added to the
// other, or it stays off screen or never leaves.
void MainSceneDU_Script::buttons_in() {
    const std::pair<Obj*, Obj*> moves[] = {{&MakeupBtn, &MakeupBtnIn_Dummy},
                                           {&DressupBtn, &DressupBtnIn_Dummy},
                                           {&BGBtn, &BGBtnIn_Dummy},
                                           {&Comp_Btn, &CompIn_Dummy}};
    for (auto [b, m] : moves) tweens().move_x(**b, du::wx(**m), 0.6f).ease(Ease::OutBack);
    auto& bg = du::scene<BGs_Script>();
    tweens().move_x(*ExitBtn, du::wx(*bg.ExitIn), 0.6f).ease(Ease::OutBack);
    tweens().move_x(*SettingBar, du::wx(*bg.Setting_InDummy), 0.6f).ease(Ease::OutBack);
}

eng::Steps MainSceneDU_Script::DressupBtn_Wait() {
    FirebaseAnalytics::LogEvent("dressupmode_started");
    sound(7);
    buttons_out(0.6f);
    co_await eng::wait(0.2);
    sound(0);
    tweens().move_x(*SidePanels, du::wx(*MainSP_INDummy), 0.6f).ease(Ease::OutBounce);
    co_await eng::wait(0.1);
    // DU_DoneWait moves the background back to -0.4 or 0.23 by the same narrow-screen test, so the
    // two pairs of values belong together.
    tweens().move_x(*BG_Object, du::narrow_screen() ? 1.1f : 1.59f, 0.3f).ease(Ease::Linear);
}

// Zooms in on the character for makeup. BottomPanel_DoneWait restores the scale to 0.6283 and the
// local position to 0.55, -2.45 with fixed numbers, so a new resting pose must be entered there
// too.
eng::Steps MainSceneDU_Script::MakeupBtn_Wait() {
    FirebaseAnalytics::LogEvent("makeupmode_started");
    sound(7);
    buttons_out(0.7f);
    co_await eng::wait(0.2);
    sound(0);
    MakeupPanels->set_active(true);
    tweens().move_y(*MakeupPanels, du::wy(*BPMain_InDummy), 0.6f).ease(Ease::OutBounce);
    tweens().scale(*CharObj, {2.13889f, 2.13889f, 0}, 0.6f).ease(Ease::Linear);
    tweens().move_local(*CharObj, {du::narrow_screen() ? 0.29f : 0.f, -14.9f, 0}, 0.6f).ease(Ease::Linear);
    co_await eng::wait(0.6);
    // Not awaited: the scroll runs on by itself after this coroutine has ended.
    MUAutoScroll(MainBottomScroll, 1, 0, 0.4f);
}

eng::Steps MainSceneDU_Script::BGBtn_Wait() {
    FirebaseAnalytics::LogEvent("backgroundbtn_selected");
    sound(7);
    buttons_out(0.5f);
    sound(0);
    co_await eng::wait(0.1);
    tweens().move_y(*BG_Panels, du::wy(*du::scene<BGs_Script>().DummyIn_BG), 0.55f).ease(Ease::OutBack);
}

eng::Steps MainSceneDU_Script::DU_DoneWait() {
    sound(3);
    tweens().move_x(*SidePanels, du::wx(*MainSP_OutDummy), 0.5f).ease(Ease::Linear);
    tweens().move_x(*BG_Object, du::narrow_screen() ? -0.4f : 0.23f, 0.35f).ease(Ease::Linear);
    co_await eng::wait(0.5);
    buttons_in();
}

// Puts away the brushes panel as well, since a makeup tab may have left it in view. The buttons
// start back after 0.45 s, while the character is still shrinking until 0.75 s.
eng::Steps MainSceneDU_Script::BottomPanel_DoneWait() {
    sound(3);
    tweens().move_y(*MakeupPanels, du::wy(*BPMain_OutDummy), 0.6f).ease(Ease::Linear);
    tweens().move_x(*BrushesPanel, du::wx(*BrushPanel_OutDummy), 0.3f).ease(Ease::Linear);
    co_await eng::wait(0.2);
    tweens().move_local(*CharObj, {0.55f, -2.45f, 0}, 0.55f).ease(Ease::Linear);
    tweens().scale(*CharObj, {0.6283f, 0.6283f, 0}, 0.55f).ease(Ease::Linear);
    co_await eng::wait(0.25);
    buttons_in();
}

eng::Steps MainSceneDU_Script::BGDone_Wait() {
    sound(3);
    tweens().move_y(*BG_Panels, du::wy(*du::scene<BGs_Script>().DummyOut_BG), 0.6f).ease(Ease::Linear);
    // Shorter than the panel's 0.6 s slide, so the buttons begin to return before it has fully
    // left.
    co_await eng::wait(0.45);
    buttons_in();
}

// Tabs and panels are paired by name: a tab opens the panel whose name plus "_Button" equals its
// own. All tabs are reset and all panels closed first, so the chosen pair must be set last; with
// no matching name everything stays closed.
void MainSceneDU_Script::MainPanel_Btn() {
    eng::GameObject& tab = du::pressed();
    sound(2);
    if (eng::GameObject* holder = tab.parent())
        for (auto& sibling : holder->children())
            du::face(*sibling) = du::resource("UpdatedAssets/MakeUpData/SquareIcon");
    for (auto& panel : MainPanel_Array) {
        tweens().move_x(*panel, du::wx(*SidePanelOut_Dummy), 0.3f).ease(Ease::Linear);
        panel->set_active(false);
    }
    for (std::size_t i = 0; i < MainPanel_Array.size(); ++i) {
        eng::GameObject& panel = *MainPanel_Array[i];
        if (panel.name() + "_Button" != tab.name()) continue;
        // Main_Panelscroll is read with the panel's index, so both lists need the same order and a
        // scroll for each panel.
        VerticalAutoScroll(Main_Panelscroll.at(i), 0, 1, 0.7f);
        panel.set_active(true);
        tweens().move_x(panel, du::wx(*SidePanelIn_Dummy), 0.4f).ease(Ease::Linear);
        du::face(tab) = du::resource("UpdatedAssets/MakeUpData/SquareIcon_Selected");
    }
}

// Works like MainPanel_Btn but slides panels vertically, and also sends the brushes panel out so
// that the previous tab's brushes do not stay in view.
void MainSceneDU_Script::MakeupMainPanel_Btn() {
    eng::GameObject& tab = du::pressed();
    sound(2);
    tweens().move_x(*BrushesPanel, du::wx(*BrushPanel_OutDummy), 0.3f).ease(Ease::Linear);
    if (eng::GameObject* holder = tab.parent())
        for (auto& sibling : holder->children()) {
            du::face(*sibling) = du::resource("UpdatedAssets/MakeUpData/SquareIcon");
            // Undoes the enlargement that the last chosen tab was given below.
            sibling->set_local_scale({1, 1, 1});
        }
    for (auto& panel : MakeupPanel_ArrayMain) {
        tweens().move_y(*panel, du::wy(*Bottom_OutDummy), 0.3f).ease(Ease::Linear);
        panel->set_active(false);
    }
    for (std::size_t i = 0; i < MakeupPanel_ArrayMain.size(); ++i) {
        eng::GameObject& panel = *MakeupPanel_ArrayMain[i];
        if (panel.name() + "_Button" != tab.name()) continue;
        MUAutoScroll(MakeupScroll.at(i), 1, 0, 0.8f);
        panel.set_active(true);
        tweens().move_y(panel, du::wy(*Bottom_InDummy), 0.4f).ease(Ease::Linear);
        du::face(tab) = du::resource("UpdatedAssets/MakeUpData/SquareIcon_Selected");
        tab.set_local_scale({1.14f, 1.1f, 1});
    }
}

eng::Steps MainSceneDU_Script::MUAutoScroll(Obj srollRect, float startPosition, float endPosition, float duration) {
    return auto_scroll(std::move(srollRect), true, startPosition, endPosition, duration);
}

eng::Steps MainSceneDU_Script::VerticalAutoScroll(Obj srollRect, float startPosition, float endPosition,
                                                  float duration) {
    return auto_scroll(std::move(srollRect), false, startPosition, endPosition, duration);
}

// Waits half a second, then moves the scroll linearly, one step a frame. From 1 to 0 in 0.4 s, a
// 0.1 s frame adds 0.25 to t and gives 0.75. The clamp makes the last step land exactly on the end
// position. The reference is taken by value because the coroutine outlives the call that started
// it.
eng::Steps MainSceneDU_Script::auto_scroll(Obj scroll, bool horizontal, float from, float to, float duration) {
    co_await eng::wait(0.5);
    float t = 0;
    for (;;) {
        t += eng::world().delta_time() / duration;
        float v = from + std::clamp(t, 0.f, 1.f) * (to - from);
        // Looked up again after each frame's wait instead of keeping a component reference across
        // it.
        auto& s = scroll_of(*scroll);
        (horizontal ? s.horizontal_normalized_position : s.vertical_normalized_position) = v;
        if (t >= 1) co_return;
        co_await eng::next_frame();
    }
}

void MainSceneDU_Script::ExitPU_fun() {
    sound(4);
    DimScreen->set_active(true);
    ExitPU->set_active(true);
    tweens().scale(*ExitPU, {0.9694799f, 0.8285662f, 1}, 0.45f).ease(Ease::OutBack);
}

// The dimming goes off only once the 0.45 s shrink is over. The pop-up stays active at scale 0,
// from which ExitPU_fun grows it again.
eng::Steps MainSceneDU_Script::Cross_ExitWait() {
    du::scene<PanelsScript>().sound(0);
    tweens().scale(*ExitPU, {0, 0, 0}, 0.45f).ease(Ease::Linear);
    co_await eng::wait(0.45);
    DimScreen->set_active(false);
}

void MainSceneDU_Script::ExitOk() {
    sound(5);
    // Set before the load, because the Loading scene reads it to decide where to go.
    GameManager::Instance().Scene_Name = "MainMenu";
    eng::world().load_scene("Loading");
}

void MainSceneDU_Script::Rateus() {
    sound(5);
    eng::world().platform().open_url(std::string(links::kStoreListingPrefix) + eng::world().platform().app_id);
}

// Keeps the painted eye layers in step with the blink: lid shown gives -40 and 29, lid hidden 25
// and 18. Draggable uses the same pairs and the same children 11 and 17, so change them together.
// While BlinkHelper is false the orders belong to the drag.
void MainSceneDU_Script::update() {
    if (!BlinkHelper) return;
    const bool blink = du::renderer_enabled(kid(*CharObj, 11));
    set_eye_layer_orders(kid(*CharObj, 17), blink ? -40 : 25, blink ? 29 : 18);
}
