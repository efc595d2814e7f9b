// The dress-up scene's background controller BGs_Script and the hooks of its start pop-up, PUStart_Script.
// Used by the scene "MainScene_DressUp".
#include "game/contest/dressup/BGs_Script.h"

#include <utility>

#include "engine/registry.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/MainSceneDU_Script.h"

using du::kid;
using du::tweens;
using eng::Ease;

namespace {
// Sets the dress-up scene's background, at random per theme or from a pressed button, and slides
// in the buttons around the start pop-up. start places the background and fits its mask to the
// screen; random_bg and pick then change the sprites on objects owned by MainSceneDU_Script.
// PUStart_Script takes its targets partly from its own fields and partly from BGs_Script, so the
// scene needs all three components.
struct ThemeBackground {
    const char* key;
    const char* prefix;
    int count;
};
// random_bg takes an index into this table, so reordering the rows changes which theme a caller
// gets. The count is the highest sprite number, counted from 1.
constexpr ThemeBackground kBackgrounds[] = {
    {"RWeddingBG", "BGs_Folder/WeddingBG/BGWedding_", 7}, {"RBeachBG", "BGs_Folder/BeachBG/BGBeach_", 7},
    {"RCasualBG", "BGs_Folder/BusyBeeBG/BusyBeeBG_", 7},  {"RGym_BG", "BGs_Folder/GymBG/GymBG_", 7},
    {"RCoffeeBG", "BGs_Folder/CoffeeBG/BGCoffee_", 7},    {"RParty_BG", "BGs_Folder/MonsterPartyBG/PartyBG_", 6},
};

// An initializer_list does not own its elements. It works as a member here because the rows are
// initialized in place at namespace scope, which keeps the lists' arrays alive as long as the
// table; a list assigned later would dangle.
struct MaskRow {
    std::initializer_list<std::pair<int, int>> screens;
    BGs_Script::MaskFit fit;
};
const MaskRow kMaskRows[] = {
    {{{640, 960}, {600, 800}}, {-0.029f, 1.346829f}},
    {{{1080, 2160}, {1440, 2960}, {1440, 3040}}, {0.065f, 1.02f}},
    {{{480, 800}, {720, 1280}, {1080, 1920}, {1440, 2560}}, {-0.003f, 1.18321f}},
    {{{1200, 1920}, {1600, 2560}}, {-0.029f, 1.301564f}},
};
constexpr BGs_Script::MaskFit kMaskOther{-0.001f, 0.9670804f};

}  // namespace

// Compares exact pixel sizes, width first, not aspect ratios: 1080 by 1920 gives x -0.003 and
// scale 1.18321, while 1920 by 1080 matches no row and gets kMaskOther.
BGs_Script::MaskFit BGs_Script::mask_fit(int width, int height) {
    for (const MaskRow& r : kMaskRows)
        for (auto [w, h] : r.screens)
            if (w == width && h == height) return r.fit;
    return kMaskOther;
}

void BGs_Script::start() {
    auto& c = du::scene<MainSceneDU_Script>();
    // A duration of 0 places the object without a visible slide; the mask's two tweens below do
    // the same.
    tweens().move_x(*c.BG_Object, du::narrow_screen() ? -0.4f : 0.23f, 0);
    auto [w, h] = eng::screen_size();
    MaskFit fit = mask_fit(w, h);
    eng::GameObject& mask = kid(*c.ObjectMasking, 1);
    tweens().move_x(mask, fit.x, 0);
    tweens().scale_x(mask, fit.scale_x, 0);
}

void BGs_Script::random_bg(int theme) {
    const ThemeBackground& b = kBackgrounds[theme];
    // The upper bound is count + 1 because numbering starts at 1: a count of 7 gives 1 to 7, and
    // the party theme's 6 gives 1 to 6. Each theme has its own key, so draws in one do not affect
    // another.
    const int n = du::no_repeat(b.key, 1, b.count + 1);
    auto& c = du::scene<MainSceneDU_Script>();
    const std::string sprite = du::resource(b.prefix + std::to_string(n));
    du::face(*c.BG_Object) = sprite;
    // The mask's child 0 gets the same sprite as the background, so that the two show one picture.
    du::face(kid(*c.ObjectMasking, 0)) = sprite;
}

// The sprite name on the button's child 0 doubles as the file name in the folder: an icon named
// "BGBeach_3" selects folder + "BGBeach_3". Icons and backgrounds therefore have to share their
// names.
void BGs_Script::pick(const char* folder) {
    auto& c = du::scene<MainSceneDU_Script>();
    c.Tap_Items();
    eng::GameObject& b = du::pressed();
    const std::string n = du::sprite_name(du::face(kid(b, 0)));
    // Resets every child of the holder, the pressed button included, so the highlight has to be
    // applied after this loop. A button without a parent skips the reset and is still highlighted.
    if (eng::GameObject* holder = b.parent())
        for (auto& other : holder->children()) {
            du::face(*other) = du::resource("Round_Unselected");
            other->set_local_scale({1, 1, 1});
        }
    du::face(*c.BG_Object) = du::resource(folder + n);
    du::face(b) = du::resource("Round_Selected");
    b.set_local_scale({1.09f, 1.05f, 1});
}

void PUStart_Script::iconSound() { du::scene<MainSceneDU_Script>().sound(9); }
void PUStart_Script::slideSound() { du::scene<MainSceneDU_Script>().sound(10); }

eng::Steps PUStart_Script::Btn_Wait() {
    co_await eng::wait(0.6);
    // Pairs each button with the dummy that marks its resting place. The pointers refer to this
    // component's fields, so nothing is copied.
    const std::pair<eng::Ref<eng::GameObject>*, eng::Ref<eng::GameObject>*> moves[] = {
        {&MakeupBtn, &MakeupBtnIn_Dummy},
        {&DressupBtn, &DressupBtnIn_Dummy},
        {&BGBtn, &BGBtnIn_Dummy},
        {&Comp_Btn, &CompIn_Dummy}};
    // Only x is tweened, so each button keeps its own height and the dummy's y does not matter.
    // The first star reaches the Ref, the second the object.
    for (auto [b, m] : moves) tweens().move_x(**b, du::wx(**m), 0.7f).ease(Ease::OutBack);
    auto& c = du::scene<MainSceneDU_Script>();
    auto& bg = du::scene<BGs_Script>();
    // The exit button and settings bar belong to MainSceneDU_Script and their targets to
    // BGs_Script. They start together with the four buttons but arrive 0.1 s earlier.
    tweens().move_x(*c.ExitBtn, du::wx(*bg.ExitIn), 0.6f).ease(Ease::OutBack);
    tweens().move_x(*c.SettingBar, du::wx(*bg.Setting_InDummy), 0.6f).ease(Ease::OutBack);
}

// Leaves the dim screen active for another 0.1 s after the call before hiding it.
eng::Steps PUStart_Script::PUAnimationEnd_fun() {
    co_await eng::wait(0.1);
    DimScreen->set_active(false);
}

namespace {
const auto reg = eng::register_type<BGs_Script>("BGs_Script")
                     .field("DummyIn_BG", &BGs_Script::DummyIn_BG)
                     .field("DummyOut_BG", &BGs_Script::DummyOut_BG)
                     .field("ExitIn", &BGs_Script::ExitIn)
                     .field("ExitOut", &BGs_Script::ExitOut)
                     .field("Setting_DummyOut", &BGs_Script::Setting_DummyOut)
                     .field("Setting_InDummy", &BGs_Script::Setting_InDummy)
                     .field("Dummy_GemBar", &BGs_Script::Dummy_GemBar)
                     .method("RandomWeddingBg_fun", &BGs_Script::RandomWeddingBg_fun)
                     .method("RandomBeachBg_fun", &BGs_Script::RandomBeachBg_fun)
                     .method("RandomCasualBg_fun", &BGs_Script::RandomCasualBg_fun)
                     .method("RandomGym_Bg_fun", &BGs_Script::RandomGym_Bg_fun)
                     .method("RandomCoffeeBg_fun", &BGs_Script::RandomCoffeeBg_fun)
                     .method("RandomParty_Bg_fun", &BGs_Script::RandomParty_Bg_fun)
                     .method("WeddingBG_fun", &BGs_Script::WeddingBG_fun)
                     .method("BeachBG_fun", &BGs_Script::BeachBG_fun)
                     .method("BusyBee_fun", &BGs_Script::BusyBee_fun)
                     .method("GymBG_fun", &BGs_Script::GymBG_fun)
                     .method("CoffeeBG_fun", &BGs_Script::CoffeeBG_fun)
                     .method("PartyBG_fun", &BGs_Script::PartyBG_fun);
using P = PUStart_Script;
// The string "PUAnimationEnd_fun" is bound to the method PUAnimationEnd, not to the coroutine that
// bears that name, so scene data and C++ use different names here.
const auto reg_pu = eng::register_type<P>("PUStart_Script")
                        .field("MakeupBtn", &P::MakeupBtn)
                        .field("DressupBtn", &P::DressupBtn)
                        .field("BGBtn", &P::BGBtn)
                        .field("Comp_Btn", &P::Comp_Btn)
                        .field("DimScreen", &P::DimScreen)
                        .field("MakeupBtnIn_Dummy", &P::MakeupBtnIn_Dummy)
                        .field("DressupBtnIn_Dummy", &P::DressupBtnIn_Dummy)
                        .field("BGBtnIn_Dummy", &P::BGBtnIn_Dummy)
                        .field("CompIn_Dummy", &P::CompIn_Dummy)
                        .method("BtnMove_Fun", &P::BtnMove_Fun)
                        .method("iconSound", &P::iconSound)
                        .method("slideSound", &P::slideSound)
                        .method("PUAnimationEnd_fun", &P::PUAnimationEnd);
}  // namespace
