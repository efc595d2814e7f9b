// The result screen's controller ResultFinal_Scene and its animator reset SampleScript.
// Used by the scene "FinalScene".
#include "game/contest/dressup/ResultFinal_Scene.h"

#include <utility>

#include "engine/animator.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/contest/dressup/DressUp.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"

using du::kid;
using du::tweens;
using eng::Ease;
using eng::store;

void ResultFinal_Scene::sound(int k) { du::play_sound(*SoundsObject, k); }

void ResultFinal_Scene::start() {
    eng::world().platform().multi_touch = false;
    // StartVal stays 1 afterwards, so the keys are zeroed once and then carry over from one visit
    // to the next.
    if (store().get_int("StartVal") == 0) {
        store().set_int("StartVal", 1);
        store().set_int("KeyVal", 0);
    }
    // Shuffles in place: each reward swaps with itself or a later one. The upper bound must be
    // exclusive, because size() is not a valid index.
    for (std::size_t i = 0; i < RewardList.size(); ++i)
        std::swap(RewardList[i], RewardList[std::size_t(eng::random().range(int(i), int(RewardList.size())))]);
    // Child 2 of each chest group shows its reward, and GemsChest later reads the amount back from
    // that text. at() throws if there are more groups than rewards.
    for (std::size_t i = 0; i < TreasurePanel->child_count(); ++i)
        du::set_text(kid(kid(*TreasurePanel, i), 2), RewardList.at(i));
    du::show_keys(*KeyBar, store().get_int("KeyVal"));
    du::set_text(kid(*GemsBar, 1), std::to_string(store().get_int("GemsTotal")));
    auto& gm = GameManager::Instance();
    du::set_text(*User1Score, gm.Char1_Score);
    du::set_text(*User2Score, gm.Char2_Score);
    du::face(kid(*Char1Avatar, 0)) = du::resource("BGs_Folder/IconsAvatar/" + store().get_string("UserIcon"));
    du::face(kid(*Char2Avatar, 0)) = du::resource("BGs_Folder/IconsAvatar/" + store().get_string("RandomCharIcon"));
    du::set_text(*Char2Name, gm.RandomChar_Name);
    du::set_text(*UserName, du::display_name(store().get_string("InputName"), "..."));
    // The scores arrive as text and are shown unchanged above. The numbers come from the same text
    // and are set before won() is asked below.
    Char1Score = du::parse_double_or0(gm.Char1_Score);
    Char2Score = du::parse_double_or0(gm.Char2_Score);
    auto& presentation = WinScrAniamtor->require<eng::Animator>();
    if (won()) {
        tweens().move_local(*GemFly, {-2.54f, -4.31f, 0}, 0);
        sound(0);
        du::face(*ResultText) = du::resource("BGs_Folder/Png/Win");
        // Dim_Wait reads this value back to choose which presentation to play.
        presentation.SetInteger("Val", 1);
    } else {
        tweens().move_local(*GemFly, {-0.05f, -4.19f, 0}, 0);
        sound(1);
        du::face(*ResultText) = du::resource("BGs_Folder/Png/Loss");
        presentation.SetInteger("Val", 0);
    }
    Dim_Wait();
}

void ResultFinal_Scene::update() {
    // GetGems_Wait and Key_Wait each add 1 to val, so the close button appears once both rewards
    // are taken. helper is set at the end of Dim_Wait and cleared here, so this fires once.
    if (helper && val == 2) {
        helper = false;
        funCompleted();
    }
    // BoxNo rises when a chest pays out, not when it is pressed, so the room closes only after the
    // third payout. Btnfalse arms helperKey.
    if (helperKey && BoxNo == 3) {
        helperKey = false;
        CloseChestRoom();
    }
}

eng::Steps ResultFinal_Scene::Dim_Wait() {
    co_await eng::wait(1.5);
    DimScreen->set_active(true);
    du::play_particles(*ChestParticles);
    sound(11);
    tweens().scale(*TreasureBox, {1, 1, 0}, 0.9f).ease(Ease::OutBack);
    // Slightly longer than the 0.9 second scaling, so the box has its full size before it moves.
    // The two waits after the move add up to 0.7 seconds, which likewise outlasts its 0.6.
    co_await eng::wait(0.97);
    tweens().move_y(*ChestParticles, 0.29f, 0.6f).ease(Ease::InBack);
    tweens().move_y(*TreasureBox, 0, 0.6f).ease(Ease::InBack);
    co_await eng::wait(0.4);
    sound(9);
    co_await eng::wait(0.3);
    helper = true;
    auto& presentation = WinScrAniamtor->require<eng::Animator>();
    presentation.set_enabled(true);
    presentation.Play(presentation.GetInteger("Val") == 1 ? "WinPresentation" : "LossPresentation");
    Gems_fun();
}

void ResultFinal_Scene::Gems_fun() {
    GemsNo = won() ? eng::random().draw("GemsNo", 500, 600) : eng::random().draw("GemsNo", 300, 350);
    // Only the gems drawn here are reported to these tasks; those from chests are not.
    du::raise_task("Gems1200", 1, 1200, GemsNo);
    du::raise_task("Gems2000", 3, 2000, GemsNo);
    du::raise_task("4000Gems", 7, 4000, GemsNo);
    du::raise_task("Gems3000", 4, 3000, GemsNo);
    du::set_text(kid(kid(kid(*DiamondWin, 0), 0), 3), std::to_string(GemsNo));
    // Adds to the number shown on the bar, which start() took from the store, and stops at the
    // integer limit instead of wrapping. The store is updated at once but the bar is not: with
    // 1000 shown and 320 drawn, 1320 is saved while the bar reads 1000 until GetGems_Wait. Leaving
    // early loses nothing.
    GemsWin = eng::add_saturated(du::parse_int_or0(du::text_of(kid(*GemsBar, 1))), GemsNo);
    store().set_int("GemsTotal", GemsWin);
}

void ResultFinal_Scene::enable_reward_buttons() {
    kid(*DiamondWin, 1).require<eng::TapButton>().set_enabled(true);
    kid(*KeyWin, 1).require<eng::TapButton>().set_enabled(true);
}

void ResultFinal_Scene::funCompleted() { CloseBtn->set_active(true); }

eng::Steps ResultFinal_Scene::GetGems_Wait() {
    sound(3);
    // Hidden before the first wait, so a second press cannot raise val again.
    kid(*DiamondWin, 1).set_active(false);
    val += 1;
    du::play_particles(*GemFly);
    eng::GameObject& icon = kid(*GemsBar, 0);
    tweens().move_local(*GemFly, {du::wx(icon), du::wy(icon), 0}, 0.5f).ease(Ease::OutBounce);
    co_await eng::wait(0.5);
    du::stop_particles(*GemFly);
    du::set_text(kid(*GemsBar, 1), std::to_string(store().get_int("GemsTotal")));
    // After a loss the gems alone bring up the close button, without waiting for val to reach 2.
    if (!won()) funCompleted();
}

eng::Steps ResultFinal_Scene::Key_Wait() {
    sound(2);
    kid(*KeyWin, 1).set_active(false);
    val += 1;
    kid(*KeyWin, 2).set_active(true);
    // Picks the first empty place on the bar, or the last one if the first two are filled. With
    // only place 0 filled, slot is 1 and KeyVal becomes 2. A full bar gives slot 2 again, so
    // KeyVal does not go past 3.
    std::size_t slot = 2;
    float duration = 0.5f;
    if (!kid(*KeyBar, 0).active_self()) slot = 0, duration = 0.45f;
    else if (!kid(*KeyBar, 1).active_self()) slot = 1, duration = 0.45f;
    store().set_int("KeyVal", int(slot) + 1);
    tweens()
        .move_local(*WinKeyMove, {du::wx(kid(*KeyBar, slot)), du::wy(kid(*KeyBar, 0)), 0}, duration)
        .ease(Ease::Linear);
    tweens().scale(*WinKeyMove, {1, 1, 0}, 0.5f).ease(Ease::Linear);
    co_await eng::wait(duration);
    WinKeyMove->set_active(false);
    // Children 0 to 2 are the filled places, and each has its counterpart three further on, which
    // is hidden in exchange.
    kid(*KeyBar, slot).set_active(true);
    kid(*KeyBar, slot + 3).set_active(false);
}

eng::Steps ResultFinal_Scene::Btnfalse() {
    sound(5);
    // Three keys open the chest room and arm the check in update(); with fewer the player goes
    // straight to the home button. The objects below are hidden at once in the first case and
    // after 0.2 seconds in the second.
    if (store().get_int("KeyVal") == 3) {
        helperKey = true;
        ChestRoomm->set_active(true);
        KeysObject->set_active(true);
    } else {
        co_await eng::wait(0.2);
        show_home();
    }
    WinObject->set_active(false);
    DimScreen->set_active(false);
    CloseBtn->set_active(false);
}

void ResultFinal_Scene::show_home() {
    Home_btn->set_active(true);
    tweens().scale(*Home_btn, {1.346779f, 1.392212f, 0}, 0.6f).ease(Ease::OutBack);
}

void ResultFinal_Scene::ChestRoom_fun() {
    eng::GameObject& chest = du::pressed();
    // Switched off before the key check, so one chest cannot use two keys. A press after the third
    // key also disables its chest but does nothing more.
    chest.require<eng::Button>().interactable = false;
    if (noKey > 2) return;
    // Child 0 is skipped: keys are children 1 to 3 and their used marks 4 to 6. The second press,
    // with noKey at 1, moves child 2 and shows child 5.
    eng::GameObject& key = kid(*KeysObject, std::size_t(noKey + 1));
    eng::GameObject& hole = kid(chest, 5);
    tweens().move_local(key, {du::wx(hole), du::wy(hole), 0}, 0.42f).ease(Ease::Linear);
    tweens().scale(key, {0.5f, 0.5f, 0}, 0.42f).ease(Ease::Linear);
    kid(*KeysObject, std::size_t(noKey + 4)).set_active(true);
    // A chest counts for the daily tasks only when a key opens it.
    du::raise_task("3ChestBox", 5, 3);
    du::raise_task("6Chests", 7, 6);
    // The key's number is passed by value because Wait_Key raises noKey, and further presses may
    // raise it again while this chest is still opening.
    Wait_Key(chest.ref(), noKey + 1);
}

eng::Steps ResultFinal_Scene::Wait_Key(eng::Ref<eng::GameObject> chest_ref, int key) {
    // Counted before the first wait, so a quick press on another chest takes the next key. KeyVal
    // goes 2, 1, 0 and is saved at once, so a used key does not return if the scene is left.
    noKey += 1;
    store().set_int("KeyVal", 3 - noKey);
    co_await eng::wait(0.47);
    // Looked up only after the wait; the steps take a Ref because they outlast the call that
    // started them.
    eng::GameObject& chest = *chest_ref;
    kid(*KeysObject, std::size_t(key)).set_active(false);
    // Keeps the animator from driving the chest while the tweens below change its scale, position
    // and rotation.
    du::set_animator_enabled(chest, false);
    tweens().scale(chest, {0.3251154f, 0.3251154f, 0}, 0.3f).ease(Ease::Linear);
    tweens().move_local_y(chest, -118, 0.3f);
    du::face(kid(*KeysObject, 1)) = du::resource("key");
    co_await eng::wait(0.3);
    constexpr std::pair<float, float> kWobble[] = {{-8, 0.16f}, {0, 0.05f}, {11, 0.15f}, {0, 0.08f}};
    // Each wait is a little longer than the matching turn, such as 0.17 against 0.16, so one tween
    // ends before the next starts on the same rotation.
    constexpr double kWobbleWaits[] = {0.17, 0.08, 0.16, 0.12};
    for (std::size_t i = 0; i < 4; ++i) {
        tweens().rotate_local(chest, {0, 0, kWobble[i].first}, kWobble[i].second).ease(Ease::Linear);
        co_await eng::wait(kWobbleWaits[i]);
    }
    constexpr float kSquash[] = {0.2763481f, 0.3673486f, 0.2663481f};
    for (float y : kSquash) {
        tweens().scale(chest, {0.3251154f, y, 0}, 0.17f).ease(Ease::Linear);
        co_await eng::wait(0.22);
    }
    tweens().scale(chest, {0.3496499f, 0.3496499f, 0}, 0.17f).ease(Ease::Linear);
    co_await eng::wait(0.2);
    tweens().move_local_y(chest, -193, 0.15f);
    sound(8);
    co_await eng::wait(0.2);
    kid(chest, 0).set_active(true);
    kid(chest, 4).set_active(false);
    co_await eng::wait(0.4);
    eng::GameObject* group = chest.parent();
    if (!group) throw eng::LookupError("chest group of \"" + chest.name() + "\"");
    // The chest is child 0 of its group, and CloseChestRoom relies on that too. Children 1, 2 and
    // 4 are separate objects, so they can be shown and moved once the chest is hidden.
    chest.set_active(false);
    kid(*group, 1).set_active(true);
    kid(*group, 2).set_active(true);
    co_await eng::wait(0.35);
    sound(3);
    eng::GameObject& icon = kid(*GemsBar, 0);
    tweens().move_x(kid(*group, 4), du::wx(icon), 0.45f).ease(Ease::Linear);
    tweens().move_y(kid(*group, 4), du::wy(icon), 0.45f).ease(Ease::Linear);
    // Saves the gems while the icon is still flying. The bar reads the store after the wait, so it
    // also includes any other chest that paid out in the meantime.
    GemsChest(*group);
    co_await eng::wait(0.45);
    du::stop_particles(*GemFly);
    du::set_text(kid(*GemsBar, 1), std::to_string(store().get_int("GemsTotal")));
}

void ResultFinal_Scene::GemsChest(eng::GameObject& group) {
    store().set_int("GemsTotal",
                    eng::add_saturated(store().get_int("GemsTotal"), du::parse_int_or0(du::text_of(kid(group, 2)))));
    BoxNo += 1;
}

void ResultFinal_Scene::CloseChestRoom() {
    sound(5);
    tweens().move_x(*Arrow, du::wx(*ArrrowIn_Dummy), 0.5f).ease(Ease::Linear);
    // Covers the chests that were not opened; opened ones were already disabled by their press.
    for (auto& group : TreasurePanel->children()) kid(*group, 0).require<eng::Button>().interactable = false;
}

void ResultFinal_Scene::Arrow_CloseBtn() {
    sound(6);
    Arrow->set_active(false);
    ChestRoomm->set_active(false);
    KeysObject->set_active(false);
    show_home();
}

eng::Steps ResultFinal_Scene::Home_Wait() {
    FirebaseAnalytics::LogEvent("backtohome");
    sound(7);
    // Set before the load, so the name is in place when the "Loading" scene starts.
    GameManager::Instance().Scene_Name = "SelectionScene";
    co_await eng::wait(0.2);
    eng::world().load_scene("Loading");
}

void SampleScript::start() { ob->require<eng::Animator>().SetInteger("Val", 0); }

namespace {
using R = ResultFinal_Scene;
// The quoted names are keys for the scene data, so odd spellings such as "WinScrAniamtor" and
// "ArrrowIn_Dummy" can change only together with that data.
const auto reg = eng::register_type<R>("ResultFinal_Scene")
                     .field("ResultText", &R::ResultText)
                     .field("User1Score", &R::User1Score)
                     .field("User2Score", &R::User2Score)
                     .field("DimScreen", &R::DimScreen)
                     .field("TreasureBox", &R::TreasureBox)
                     .field("Char1Avatar", &R::Char1Avatar)
                     .field("Char2Avatar", &R::Char2Avatar)
                     .field("UserName", &R::UserName)
                     .field("Char2Name", &R::Char2Name)
                     .field("WinScrAniamtor", &R::WinScrAniamtor)
                     .field("ChestParticles", &R::ChestParticles)
                     .field("ParticleTB", &R::ParticleTB)
                     .field("GemsBar", &R::GemsBar)
                     .field("KeyBar", &R::KeyBar)
                     .field("DiamondWin", &R::DiamondWin)
                     .field("KeyWin", &R::KeyWin)
                     .field("Home_btn", &R::Home_btn)
                     .field("CloseBtn", &R::CloseBtn)
                     .field("WinObject", &R::WinObject)
                     .field("ChestRoomm", &R::ChestRoomm)
                     .field("TreasurePanel", &R::TreasurePanel)
                     .field("KeysObject", &R::KeysObject)
                     .field("WinKeyMove", &R::WinKeyMove)
                     .field("GemFly", &R::GemFly)
                     .field("Arrow", &R::Arrow)
                     .field("SoundsObject", &R::SoundsObject)
                     .field("ArrrowIn_Dummy", &R::ArrrowIn_Dummy)
                     .method("GetGems_Btn", &R::GetGems_Btn)
                     .method("Keyfun", &R::Keyfun)
                     .method("CloseTB_fun", &R::CloseTB_fun)
                     .method("ChestRoom_fun", &R::ChestRoom_fun)
                     .method("Arrow_CloseBtn", &R::Arrow_CloseBtn)
                     .method("HomeBtn", &R::HomeBtn)
                     .method("Dimfun", &R::Dimfun);
const auto reg_sample = eng::register_type<SampleScript>("SampleScript")
                            .field("ob", &SampleScript::ob)
                            .method("check", &SampleScript::check);
}  // namespace
