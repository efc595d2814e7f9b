// Used by the scene "MainScene_DressUp".
#include "game/contest/dressup/RandomScene_Script.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/contest/dressup/BGs_Script.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/MainSceneDU_Script.h"
#include "game/contest/dressup/PanelsScript.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"
#include "services/vibration.h"

using du::kid;
using du::tweens;
using eng::Ease;
using eng::store;

namespace {

// The opponent's item pickers: a no-repeat number under the key, the sprite prefix + number into the slot.
struct Picker {
    // pick_item finds a row by this text, so it has to match the literals used by the callers and
    // in kStageThemes.
    const char* name;
    const char* prefix;
    int high;  // numbers 1 .. high - 1
    // Child index under RandomChar whose sprite is replaced.
    int slot;
    const char* key;
    // Child indices under RandomChar whose renderers are switched on or off once the sprite is
    // set. A row without them, such as RHair_fun, leaves visibility alone.
    std::initializer_list<int> enable, disable;
};
// Dresses sit in child 0, shirts in 3 and bottoms in 4. A dress row turns 3 and 4 off and the
// shirt row turns 0 off, so a dress and a two-piece outfit don't show together. The bottoms row
// doesn't touch child 0 and relies on a shirt being picked along with it.
const Picker kPickers[] = {
    {.name = "RShirts_fun",
     .prefix = "Shirts/Shirt_",
     .high = 11,
     .slot = 3,
     .key = "Shirts",
     .enable = {3},
     .disable = {0}},
    {.name = "RBottoms_fun", .prefix = "Bottoms/Bottom_", .high = 11, .slot = 4, .key = "Bottoms", .enable = {4}},
    {.name = "RDress_Beachfun",
     .prefix = "BeachDresses/BeachDress_",
     .high = 11,
     .slot = 0,
     .key = "BeachDress",
     .enable = {0},
     .disable = {3, 4}},
    {.name = "RDress_Casualfun",
     .prefix = "CasualDresses/CasualDress_",
     .high = 16,
     .slot = 0,
     .key = "CasualDress",
     .enable = {0},
     .disable = {3, 4}},
    {.name = "RDress_Gymfun",
     .prefix = "GymDresses/GymDress_",
     .high = 12,
     .slot = 0,
     .key = "GymDress",
     .enable = {0},
     .disable = {3, 4}},
    {.name = "RDress_Coffefun",
     .prefix = "CoffeDresses/CoffeeDress_",
     .high = 15,
     .slot = 0,
     .key = "CoffeeDress",
     .enable = {0},
     .disable = {3, 4}},
    {.name = "RDress_Partyfun",
     .prefix = "PartyDresses/PartyDress_",
     .high = 20,
     .slot = 0,
     .key = "PartyDress",
     .enable = {0},
     .disable = {3, 4}},
    {.name = "RDress_Weddingfun",
     .prefix = "WeddingDresses/WeddingDress_",
     .high = 15,
     .slot = 0,
     .key = "WeddingDress",
     .enable = {0},
     .disable = {3, 4}},
    {.name = "RVeil_fun", .prefix = "BrideVeil/BrideVeil_", .high = 7, .slot = 9, .key = "Veil", .enable = {9}},
    {.name = "RBracelet_fun", .prefix = "Bracelet/Braclet_", .high = 13, .slot = 8, .key = "Bracelet", .enable = {8}},
    {.name = "RNecklace_fun", .prefix = "Necklace/Necklace_", .high = 16, .slot = 6, .key = "Necklace", .enable = {6}},
    {.name = "REarring_fun", .prefix = "Earrings/Earring_", .high = 18, .slot = 7, .key = "Earring", .enable = {7}},
    {.name = "REyeShade_fun",
     .prefix = "EyeShades/EyeShade_",
     .high = 6,
     .slot = 13,
     .key = "EyeShade",
     .enable = {13}},
    {.name = "RBlushOn_fun", .prefix = "BlushOn/BlushOn_", .high = 11, .slot = 15, .key = "BlushOn", .enable = {15}},
    {.name = "RHair_fun", .prefix = "HairFolder/Hair_", .high = 27, .slot = 1, .key = "Hair"},
    {.name = "RShoes_fun", .prefix = "Shoes/Shoes_", .high = 16, .slot = 2, .key = "Shoes", .enable = {2}},
    {.name = "RBag_fun", .prefix = "BagsFolder/Bag_", .high = 30, .slot = 5, .key = "Bag", .enable = {5}},
    {.name = "RLipstick_fun", .prefix = "LipticksFolder/Lip_", .high = 11, .slot = 16, .key = "Lipstick"},
    {.name = "RLense_fun", .prefix = "LenseFolder/Lense_", .high = 10, .slot = 14, .key = "Lense"},
    {.name = "REyeLashes_fun", .prefix = "EyeLashes/Eyelashes_", .high = 11, .slot = 12, .key = "EyeLashes"},
};

// Theme -> the opponent's themed dress (no dress for any other theme), and the end event.
struct StageTheme {
    const char* theme;
    // A kPickers name, or null for Wedding, which dress_opponent handles itself before this table
    // would be asked for a dress.
    const char* dress;
    const char* end_event;
};
constexpr StageTheme kStageThemes[] = {
    {"Wedding", nullptr, "wedding_end"},
    {"Hippie", "RDress_Beachfun", "hippie_end"},
    {"BusyBee", "RDress_Casualfun", "busybee_end"},
    {"GymBunny", "RDress_Gymfun", "gym_end"},
    {"CoffeeParty", "RDress_Coffefun", "coffee_end"},
    {"PartyMonster", "RDress_Partyfun", "partymonster_end"},
};
// The match is exact and case-sensitive. An unknown theme gives nullptr, which callers must check;
// a found pointer stays valid because the table is static.
const StageTheme* stage_theme(const std::string& t) {
    for (const auto& s : kStageThemes)
        if (t == s.theme) return &s;
    return nullptr;
}

// The daily win counters a win raises on their day.
struct WinCounter {
    int day;
    const char* counter;
    int target;
};
// The targets for days 3 and 6 are tied to the reset limits in WinChar_fun: a loss clears those
// counters while they are still below 2 and 4. Change both places together.
constexpr WinCounter kWinCounters[] = {
    {2, "Win1Game", 1}, {3, "Win2Games", 2}, {6, "Win4GamesR", 4}, {5, "Win5Game", 5}, {7, "Win7Games", 5},
};

// Reads the number between the first and second underscore, or up to the end if there is no second
// one: both Icon_3_x and Icon_3 give 3. A name without an underscore gives 0, which matches no
// judge, since judges are drawn from 1 upwards.
int judge_number(const std::string& name) {
    auto first = name.find('_');
    if (first == std::string::npos) return 0;
    auto second = name.find('_', first + 1);
    return du::parse_int_or0(
        std::string_view(name).substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

}  // namespace

void RandomScene_Script::sound(int k) { du::scene<MainSceneDU_Script>().sound(k); }

void RandomScene_Script::start() {
    // The theme name is also the sprite's file name: theme Hippie loads LogoFolder/Hippie.
    du::face(kid(*JudgeScene_Object, 3)) = du::resource("LogoFolder/" + GameManager::Instance().ThemeName);
}

void RandomScene_Script::update() {
    if (Char2Helper) {
        // Child 11's renderer drives the other two each frame: while it shows, child 12 (the
        // lashes slot) is hidden and child 13 (the eye shade slot) is drawn at order 9; otherwise
        // the lashes show and the eye shade drops back to 1.
        const bool blink = du::renderer_enabled(kid(*RandomChar, 11));
        du::set_renderer_enabled(kid(*RandomChar, 12), !blink);
        kid(*RandomChar, 13).require<eng::SpriteRenderer>().sorting_order = blink ? 9 : 1;
    }
    // ValReset arms Helper and each count_up raises its own flag when its score is final. Helper
    // is cleared before the call, so later frames don't start WinChar_fun again.
    if (Helper && Ch1Bool && Ch2Bool) {
        Helper = false;
        WinChar_fun();
    }
}

eng::Steps RandomScene_Script::SubmitChar_fun() {
    sound(4);
    // Without a chosen outfit the message panel opens instead of the submit panel; the dim screen
    // is shown either way.
    const bool outfit = GameManager::Instance().DressWear.has_value();
    du::scene<MainSceneDU_Script>().DimScreen->set_active(true);
    if (outfit) {
        SubmitPanel->set_active(true);
        tweens().scale(*SubmitPanel, {0.9375f, 1.0125f, 1}, 0.63f).ease(Ease::OutBack);
    } else {
        MessagePanel->set_active(true);
        tweens().scale(*MessagePanel, {1, 1, 1}, 0.63f).ease(Ease::OutBounce);
    }
    co_await eng::wait(0.1);
}

eng::Steps RandomScene_Script::Ok_MPWait() {
    sound(5);
    tweens().scale(*MessagePanel, {0, 0, 0}, 0.4f).ease(Ease::Linear);
    // The wait equals the tween's 0.4 s, so the panel has finished shrinking before it is
    // deactivated.
    co_await eng::wait(0.4);
    MessagePanel->set_active(false);
    du::scene<MainSceneDU_Script>().DimScreen->set_active(false);
}

eng::Steps RandomScene_Script::Cross_SPWait() {
    du::scene<PanelsScript>().sound(0);
    tweens().scale(*SubmitPanel, {0, 0, 0}, 0.4f).ease(Ease::Linear);
    co_await eng::wait(0.4);
    SubmitPanel->set_active(false);
    du::scene<MainSceneDU_Script>().DimScreen->set_active(false);
}

void RandomScene_Script::RandomChar_fun() {
    sound(5);
    RandomChar_Wait();
}

// Moves the scene from dressing to the stage: controls slide out, the opponent is dressed, child 0
// of JudgeScene_Object drops into place, and behind it the player's character is moved to its
// stage position. StageObjects_fun then carries on by itself. The references to the scene
// components are held across the waits, so those components must outlive the sequence.
eng::Steps RandomScene_Script::RandomChar_Wait() {
    tweens().scale(*SubmitPanel, {0, 0, 0}, 0.4f).ease(Ease::Linear);
    co_await eng::wait(0.4);
    auto& c = du::scene<MainSceneDU_Script>();
    auto& bg = du::scene<BGs_Script>();
    const std::pair<eng::GameObject*, eng::GameObject*> outs[] = {{&*c.MakeupBtn, &*c.MakeupBtnOut_Dummy},
                                                                  {&*c.DressupBtn, &*c.DressupBtnOut_Dummy},
                                                                  {&*c.BGBtn, &*c.BGBtnOut_Dummy},
                                                                  {&*c.Comp_Btn, &*c.CompOut_Dummy}};
    for (auto [b, m] : outs) tweens().move_x(*b, du::wx(*m), 0.5f).ease(Ease::InBack);
    tweens().move_x(*c.ExitBtn, du::wx(*bg.ExitOut), 0.6f).ease(Ease::OutBack);
    tweens().move_x(*c.GemsBar, du::wx(*bg.Dummy_GemBar), 0.6f).ease(Ease::OutBack);
    tweens().move_x(*c.SettingBar, du::wx(*bg.Setting_DummyOut), 0.6f).ease(Ease::OutBack);
    // The opponent has to be dressed before StageObjects_fun slides RandomChar into view.
    dress_opponent();
    SubmitPanel->set_active(false);
    c.DimScreen->set_active(false);
    co_await eng::wait(0.57);
    sound(11);
    tweens().move_local_y(kid(*JudgeScene_Object, 0), 1.9f, 0.79f).ease(Ease::OutBounce);
    co_await eng::wait(0.795);
    BGParticles->set_active(false);
    CurtainParticle->set_active(true);
    du::play_particles(*CurtainParticle);
    // Reparenting comes before the local position and scale below, as those values are relative to
    // Char1_Object. At x = -16.3 the character waits to the side until StageObjects_fun brings it
    // to -2.46.
    c.CharObj->set_parent(&*Char1_Object, true);
    co_await eng::wait(0.02);
    // The background goes to -20 and the stage piece below to -15, which keeps the background
    // behind it.
    c.BG_Object->require<eng::SpriteRenderer>().sorting_order = -20;
    tweens().move_local(*c.CharObj, {-16.3f, 1.764f, 0}, 0).ease(Ease::Linear);
    tweens().scale(*c.CharObj, {0.83f, 0.825f, 0}, 0).ease(Ease::Linear);
    co_await eng::wait(0.03);
    kid(*JudgeScene_Object, 0).require<eng::SpriteRenderer>().sorting_order = -15;
    co_await eng::wait(0.15);
    StageObjects_fun();
}

// Applies the kPickers row with this name: draws a number, loads the sprite and sets the
// renderers. RBag_fun drawing 12, for instance, puts BagsFolder/Bag_12 into child 5. A name that
// isn't in the table does nothing.
void RandomScene_Script::pick_item(const char* name) {
    for (const Picker& p : kPickers) {
        // Wrapping the name in a string_view compares the text; two plain const char pointers
        // would compare addresses.
        if (std::string_view(p.name) != name) continue;
        const int n = du::no_repeat(p.key, 1, p.high);
        eng::GameObject& slot = kid(*RandomChar, std::size_t(p.slot));
        du::face(slot) = du::resource(p.prefix + std::to_string(n));
        for (int i : p.enable) du::set_renderer_enabled(kid(*RandomChar, std::size_t(i)), true);
        for (int i : p.disable) du::set_renderer_enabled(kid(*RandomChar, std::size_t(i)), false);
        return;
    }
}

// Draws 1 for a themed dress or 0 for shirt and bottoms. On 1 with a theme that has no dress in
// kStageThemes, the opponent's clothes stay as they were.
void RandomScene_Script::ShirtDressBottom_fun() {
    if (du::no_repeat("ValueNo", 0, 2) == 1) {
        const StageTheme* t = stage_theme(GameManager::Instance().ThemeName);
        if (t && t->dress) pick_item(t->dress);
        return;
    }
    pick_item("RShirts_fun");
    pick_item("RBottoms_fun");
}

void RandomScene_Script::NecklaceEaring_fun() {
    static constexpr const char* kPick[] = {"RBracelet_fun", "RNecklace_fun", "REarring_fun"};
    // The draw covers 0 to 2, so its upper bound of 3 must follow the length of kPick.
    pick_item(kPick[du::no_repeat("ValueNo2", 0, 3)]);
}

void RandomScene_Script::BlushEyeShade_fun() {
    pick_item(du::no_repeat("ValueNo3", 0, 2) == 0 ? "REyeShade_fun" : "RBlushOn_fun");
}

// The Wedding theme gets a dress and veil without a draw, while other themes go through
// ShirtDressBottom_fun. Shoes, hair, lipstick, lenses, lashes and bag are picked each time, but
// only one of bracelet, necklace and earring, and only one of eye shade and blush.
void RandomScene_Script::dress_opponent() {
    if (GameManager::Instance().ThemeName == "Wedding") {
        pick_item("RDress_Weddingfun");
        pick_item("RVeil_fun");
    } else {
        ShirtDressBottom_fun();
    }
    for (const char* p : {"RShoes_fun", "RHair_fun", "RLipstick_fun", "RLense_fun", "REyeLashes_fun"}) pick_item(p);
    NecklaceEaring_fun();
    BlushEyeShade_fun();
    pick_item("RBag_fun");
}

// Plays the stage entrance as one timed chain: characters, judge panel, judges, logo and lights,
// then the VS tweens, and finally the voting. Tweens are started without being awaited, so the
// waits between them set the order; lengthening a tween usually means lengthening the wait after
// it.
eng::Steps RandomScene_Script::StageObjects_fun() {
    auto& c = du::scene<MainSceneDU_Script>();
    eng::GameObject& stage = *JudgeScene_Object;
    co_await eng::wait(0.1);
    sound(4);
    tweens().move_local_y(kid(stage, 1), -4.87f, 0.6f).ease(Ease::OutBack);
    sound(12);
    co_await eng::wait(0.67);
    tweens().move_local_x(*c.CharObj, -2.46f, 0.7f).ease(Ease::OutBack);
    tweens().move_local_x(*RandomChar, 2.5f, 0.7f).ease(Ease::OutBack);
    co_await eng::wait(0.3);
    // Together with the 0.3 s before it this makes 0.75 s, just longer than the 0.7 s slide of
    // both characters.
    co_await eng::wait(0.45);
    sound(0);
    tweens().move_y(*JudgePanel_Object, du::wy(*Dummy_JPIn), 0.6f).ease(Ease::InOutBack);
    co_await eng::wait(0.75);
    const Obj* seats[] = {&Judge1_Dummy, &Judge2_Dummy, &Judge3_Dummy, &Judge4_Dummy};
    constexpr float kSeatTimes[] = {0.35f, 0.4f, 0.45f, 0.5f};
    constexpr double kSeatWaits[] = {0.2, 0.25, 0.2, 0.4};
    // Each wait is shorter than its judge's tween, so the moves overlap: judge 2 starts 0.2 s in,
    // while judge 1 still has 0.15 s to go.
    for (std::size_t i = 0; i < 4; ++i) {
        tweens().move_y(kid(*JudgePanel, i), du::wy(**seats[i]), kSeatTimes[i]).ease(Ease::OutBack);
        co_await eng::wait(kSeatWaits[i]);
    }
    sound(5);
    tweens().move_local_y(kid(stage, 2), 10.71f, 0.5f).ease(Ease::Linear);
    co_await eng::wait(0.55);
    tweens().move_local_y(kid(stage, 3), 9.07f, 0.7f).ease(Ease::OutBounce);
    co_await eng::wait(0.7);
    sound(13);
    for (std::size_t i = 0; i < 2; ++i) tweens().fade(kid(kid(*LightStand, i), 0), 1, 2).ease(Ease::Linear);
    tweens().scale(kid(stage, 4), {1.178f, 1.178f, 0}, 0.6f).ease(Ease::OutBounce);
    co_await eng::wait(0.6);
    tweens().scale(kid(stage, 4), {0.7f, 0.7f, 0}, 0.5f).ease(Ease::Linear);
    // Enabled only after the drop to 9.07 has had its 0.7 s, so the animator and the tween don't
    // drive the same child at once. WinChar_fun turns it off again before moving this child.
    du::set_animator_enabled(kid(stage, 3), true);
    co_await eng::wait(0.4);
    tweens().scale(kid(stage, 4), {0.9662396f, 0.9662396f, 0}, 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.55);
    for (const char* id : {"VsTextID", "ID_LL", "ID_LR"}) tweens().play(id);
    co_await eng::wait(0.1);
    Voting_fun();
}

// Redraws from judges 1 to 4 until the number is not in the taken list; with 2 and 4 taken, it
// returns 1 or 3. The list must leave at least one judge free, or the loop never ends.
int RandomScene_Script::judge_not(std::initializer_list<int> taken) {
    int v = eng::random().draw("Judge", 1, 5);
    while (std::find(taken.begin(), taken.end(), v) != taken.end()) v = eng::random().draw("Judge", 1, 5);
    return v;
}

// Lights six judges in turn. The first four draws cover each judge once, and the last two revisit
// judges whose light has had time to go out. A run could be 2, 4, 1, 3, then 4, then 1 or 2.
// SetBack_fun counts on exactly six highlights, so adding or removing one means changing its check
// as well.
eng::Steps RandomScene_Script::Voting_fun() {
    co_await eng::wait(0.1);
    sound(14);
    highlight(a0 = eng::random().draw("Judge", 1, 5));
    co_await eng::wait_random(1.2f, 1.5f);
    sound(14);
    RandomNo2();
    co_await eng::wait_random(1.0f, 1.2f);
    sound(14);
    RandomNo3();
    co_await eng::wait_random(1.7f, 2.0f);
    sound(14);
    RandomNo4();
    co_await eng::wait_random(2.0f, 2.1f);
    sound(14);
    RandomNo5();
    co_await eng::wait_random(1.0f, 1.2f);
    sound(14);
    RandomNo6();
}

void RandomScene_Script::RandomNo2() { highlight(a1 = judge_not({a0})); }
void RandomScene_Script::RandomNo3() { highlight(a2 = judge_not({a0, a1})); }
void RandomScene_Script::RandomNo4() { highlight(a3 = judge_not({a0, a1, a2})); }  // the one judge left
// A highlight can last 0.7 + 2.5 = 3.2 s, and a3 was lit only about 2 s ago, so it is ruled out.
// a2 was lit at least 3.7 s ago and may be lit again.
void RandomScene_Script::RandomNo5() { highlight(a4 = judge_not({a3})); }
// a3 was lit as little as 3 s ago and a4 about 1 s ago. Reusing either could let the older
// SetBack_fun put out the new light too early.
void RandomScene_Script::RandomNo6() { highlight(judge_not({a3, a4})); }

// ValIcon must be set first, because Voting_No reads it to find the icon.
void RandomScene_Script::highlight(int judge) {
    ValIcon = judge;
    Voting_No();
}

// The loop doesn't stop at the first match, and each match starts its own SetBack_fun. The voting
// count therefore needs exactly one icon per judge number: a duplicate would bring it to six
// early, and a missing one would keep it from getting there.
void RandomScene_Script::Voting_No() {
    for (std::size_t i = 0; i < JudgeIcons.size(); ++i) {
        eng::GameObject& icon = *JudgeIcons[i];
        if (judge_number(icon.name()) != ValIcon) continue;
        du::set_image_enabled(kid(icon, 0), true);
        tweens().scale(icon, {1.25f, 1.25f, 0}, 0.6f).ease(Ease::OutBounce);
        SetBack_fun(int(i));
    }
}

// Ends one highlight and counts it. Six of these overlap, and the one that finds the count
// complete goes on to clear the voting panel, show the score boards and start the scores.
eng::Steps RandomScene_Script::SetBack_fun(int i) {
    co_await eng::wait(0.7);
    tweens().scale(*JudgeIcons.at(std::size_t(i)), {1.034187f, 1.0041f, 0}, 0.5f).ease(Ease::InBack);
    co_await eng::wait_random(1.04f, 2.5f);
    du::set_image_enabled(kid(*JudgeIcons.at(std::size_t(i)), 0), false);
    a += 1;
    co_await eng::wait(0.5);
    // Two highlights can end within the same half second, and then both may wake with the count at
    // 6. The first to check sets it to 7, so the other returns here and the scores start once. If
    // the fifth ends 0.3 s before the sixth, it is the fifth that carries on.
    if (a != 6) co_return;
    a = 7;
    co_await eng::wait(0.2);
    tweens().move_y(kid(*JudgePanel_Object, 0), du::wy(*VotingDummy), 0.4f).ease(Ease::Linear);
    co_await eng::wait(0.45);
    kid(*JudgePanel_Object, 0).set_active(false);
    for (std::size_t b = 0; b < 2; ++b)
        tweens().scale(kid(*ScoreBoard, b), {1.760313f, 1.596563f, 0}, 0.6f).ease(Ease::OutBack);
    co_await eng::wait(0.7);
    RandomCh1fun();
    RandomCh2fun();
    ValReset();
}

// Draws 4 to 7. count_up stops one tenth below this, so 4 ends in .3 and 7 in .6.
void RandomScene_Script::RandomCh1fun() { r1 = du::no_repeat("R1", 4, 8); }
void RandomScene_Script::RandomCh2fun() { r2 = du::no_repeat("R2", 4, 8); }
// The player's whole part is 3 to 5, while the opponent's below is only 3 or 4. Final scores thus
// run from 3.3 to 5.6 for the player and from 3.3 to 4.6 for the opponent.
void RandomScene_Script::MainValCh1fun() { MainValCh1 = du::no_repeat("MainR1", 3, 6); }
void RandomScene_Script::MainValCh2fun() { MainValCh2 = du::no_repeat("MainR2", 3, 5); }

// Redraws r1 until it differs from r2. The tenths then differ even when the whole parts match, so
// the two scores can't tie: 4 with 6 against 4 with 5 ends as 4.5 to 4.4.
void RandomScene_Script::ValReset() {
    while (r1 == r2) RandomCh1fun();
    MainValCh1fun();
    MainValCh2fun();
    // Armed before the counts start; update() then waits for both done flags.
    Helper = true;
    Char1_Score();
    Char2_Score();
}

// Only this board plays the counting sound, so that it isn't started twice.
eng::Steps RandomScene_Script::Char1_Score() { return count_up(0, val1, MainValCh1, r1, Ch1Bool, true); }
eng::Steps RandomScene_Script::Char2_Score() { return count_up(1, val2, MainValCh2, r2, Ch2Bool, false); }

// Rolls a score up from .1 in steps of 0.1 s until it shows main and r - 1 tenths. With main 4 and
// r 6 it passes 1.0, 2.0 and 3.0 and stops at 4.5. val has to start at or below main, since it
// only grows and the stop needs them equal. val and done are references kept across the waits, so
// their owner must outlive the count.
eng::Steps RandomScene_Script::count_up(int board, int& val, int main, int r, bool& done, bool with_sound) {
    eng::GameObject& text = kid(kid(*ScoreBoard, std::size_t(board)), 1);
    du::set_text(text, " .0");
    co_await eng::wait(0.4);
    std::string whole = " ", tenth = "0";
    co_await eng::wait(0.05);
    if (with_sound) sound(15);
    int tick = 1;
    for (;;) {
        tenth = std::to_string(tick);
        du::set_text(text, whole + "." + tenth);
        tick += 1;
        // On the last whole number, reaching r sets tick to 20, which serves as the stop signal
        // for the check after the wait. The text was already written, so it keeps the tenth before
        // r.
        if (val == main) {
            if (tick == r) tick = 20;
        } else if (tick == 9) {
            // Once .8 has been written tick is 9, and the text moves straight to the next whole
            // number: 1.8 is followed by 2.0, and .9 isn't shown.
            val += 1;
            whole = std::to_string(val);
            tick = 0;
            tenth = "0";
            du::set_text(text, whole + "." + tenth);
        }
        // The wait precedes the stop check, so the final score is on screen for 0.1 s before done
        // is raised.
        co_await eng::wait(0.1);
        if (tick >= 10) {
            done = true;
            co_return;
        }
    }
}

// Runs once both counts are done: saves the scores, clears the judges away, sends the loser off
// and brings the winner to the middle, then celebrates and shows the next button.
eng::Steps RandomScene_Script::WinChar_fun() {
    auto& c = du::scene<MainSceneDU_Script>();
    kid(*c.SoundsObject, 15).require<eng::AudioSource>().stop();
    co_await eng::wait(1);
    // The scores are read back from the boards, so the result is decided by the very texts the
    // player sees.
    const std::string t1 = du::text_of(kid(kid(*ScoreBoard, 0), 1));
    const std::string t2 = du::text_of(kid(kid(*ScoreBoard, 1), 1));
    const double p1 = du::parse_double_or0(t1), p2 = du::parse_double_or0(t2);
    // Narrowed to float to match the stored type. As a double, 3.6 is slightly above its float
    // value, so a repeated 3.6 would pass for a new best.
    const float best = float(p1);
    // While No is 0, the first score is stored whatever its value; after that only a higher one
    // replaces it.
    if (store().get_int("No") == 0) {
        store().set_float("Char1Score", best);
        store().set_int("No", 1);
    }
    if (best > store().get_float("Char1Score")) store().set_float("Char1Score", best);
    co_await eng::wait(0.15);
    eng::GameObject& stage = *JudgeScene_Object;
    tweens().move_y(*JudgePanel_Object, du::wy(*Dummy_JPOut), 0.6f).ease(Ease::Linear);
    // Off before the rotation and lift below, so the animator and the tweens don't compete for the
    // same child.
    du::set_animator_enabled(kid(stage, 3), false);
    co_await eng::wait(0.33);
    tweens().rotate_local(kid(stage, 3), {0, 0, 11}, 0.2f);
    co_await eng::wait(0.2);
    du::set_renderer_enabled(kid(stage, 4), false);
    tweens().move_local_y(kid(stage, 3), 18, 0.5f).ease(Ease::Linear);
    co_await eng::wait(0.5);
    auto& gm = GameManager::Instance();
    gm.Char1_Score = t1;
    gm.Char2_Score = t2;
    const bool vibrate = store().get_string("VibrationState") == "on";
    if (p1 > p2) {
        store().set_int("WinNo", store().get_int("WinNo") + 1);
        sound(8);
        if (vibrate) svc::vibration().vibrate();
        co_await take_stage(*RandomChar, kid(*ScoreBoard, 1), 21.45f, 21.6f, 0.7f, *c.CharObj, kid(*ScoreBoard, 0));
        TaskSaving_fun();
        co_await eng::wait(0.1);
    } else if (p1 < p2) {
        // On days 3 and 6 a loss sets an unfinished counter back to 0, so those wins must come
        // without a loss in between. On day 6, 3 wins drop to 0, but 4 have reached the target and
        // stay.
        const int day = store().get_int("Day");
        if (day == 3 && store().get_int("Win2Games") <= 1) store().set_int("Win2Games", 0);
        if (day == 6 && store().get_int("Win4GamesR") <= 3) store().set_int("Win4GamesR", 0);
        if (vibrate) svc::vibration().vibrate();
        sound(8);
        co_await take_stage(*c.CharObj, kid(*ScoreBoard, 0), -21.5f, -21.52f, 0.55f, *RandomChar, kid(*ScoreBoard, 1));
        co_await eng::wait(0.1);
    } else {
        co_await eng::wait(0.1);
    }
    du::play_particles(kid(*WinParticle, 0));
    du::play_particles(kid(*WinParticle, 1));
    co_await eng::wait(0.4);
    sound(16);
    tweens().move_y(kid(stage, 6), 2.9f, 0.7f).ease(Ease::OutBounce);
    co_await eng::wait(0.63);
    CurtainParticle->set_active(false);
    du::play_particles(*ShineParticles);
    du::play_particles(kid(*c.ParticlesObject, 0));
    sound(17);
    co_await eng::wait(0.2);
    tweens().scale(kid(stage, 7), {0.4916142f, 0.4916142f, 0}, 0.6f).ease(Ease::OutBack);
    co_await eng::wait(1);
    // A theme outside kStageThemes logs no event.
    if (const StageTheme* t = stage_theme(gm.ThemeName))
        FirebaseAnalytics::LogEvent(t->end_event, t->end_event, "completed");
    // Comes last, after the scores and win counters have been stored.
    NextBtn->set_active(true);
}

// The sign of x and board_x picks the side the loser leaves by: positive when the opponent loses,
// negative when the player does. The winner and its board then slide to the middle. It returns as
// soon as that slide starts, so the caller's own waits cover its 0.6 s.
eng::Steps RandomScene_Script::take_stage(eng::GameObject& loser, eng::GameObject& loser_board, float x, float board_x,
                                          float leave, eng::GameObject& winner, eng::GameObject& winner_board) {
    tweens().move_local_x(loser, x, leave).ease(Ease::Linear);
    tweens().move_local_x(loser_board, board_x, leave).ease(Ease::Linear);
    // Fixed at 0.55 s whatever leave is. When the opponent leaves in 0.7 s, the winner starts
    // moving 0.15 s before the loser is gone.
    co_await eng::wait(0.55);
    sound(8);
    tweens().move_local_x(winner, -0.01f, 0.6f).ease(Ease::OutBack);
    tweens().move_local_x(winner_board, -0.03000003f, 0.6f).ease(Ease::OutBack);
}

// Each row goes to raise_task with its day and target; no day is checked here.
void RandomScene_Script::TaskSaving_fun() {
    for (const WinCounter& w : kWinCounters) du::raise_task(w.counter, w.day, w.target);
}

// Comp3Game is raised here and not in TaskSaving_fun, so a lost contest counts towards it too.
void RandomScene_Script::NextBtn_fun() {
    du::raise_task("Comp3Game", 1, 3);
    sound(2);
    // Set before the Loading scene is requested, so the name of the scene to follow is already in
    // place when that scene starts.
    GameManager::Instance().Scene_Name = "FinalScene";
    eng::world().load_scene("Loading");
}

namespace {
using R = RandomScene_Script;
// Registers the members under these names; the three outfit pickers at the end can be called by
// name as well as from dress_opponent.
const auto reg = eng::register_type<R>("RandomScene_Script")
                     .field("SubmitPanel", &R::SubmitPanel)
                     .field("MessagePanel", &R::MessagePanel)
                     .field("RandomChar", &R::RandomChar)
                     .field("JudgeScene_Object", &R::JudgeScene_Object)
                     .field("Char1_Object", &R::Char1_Object)
                     .field("JudgePanel_Object", &R::JudgePanel_Object)
                     .field("JudgePanel", &R::JudgePanel)
                     .field("LightStand", &R::LightStand)
                     .field("ScoreBoard", &R::ScoreBoard)
                     .field("NextBtn", &R::NextBtn)
                     .field("BGParticles", &R::BGParticles)
                     .field("CurtainParticle", &R::CurtainParticle)
                     .field("ShineParticles", &R::ShineParticles)
                     .field("WinParticle", &R::WinParticle)
                     .field("Dummy_JPIn", &R::Dummy_JPIn)
                     .field("Dummy_JPOut", &R::Dummy_JPOut)
                     .field("Judge1_Dummy", &R::Judge1_Dummy)
                     .field("Judge2_Dummy", &R::Judge2_Dummy)
                     .field("Judge3_Dummy", &R::Judge3_Dummy)
                     .field("Judge4_Dummy", &R::Judge4_Dummy)
                     .field("VotingDummy", &R::VotingDummy)
                     .field("JudgeIcons", &R::JudgeIcons)
                     .method("Submit", &R::Submit)
                     .method("Ok_MPfun", &R::Ok_MPfun)
                     .method("Cross_SPfun", &R::Cross_SPfun)
                     .method("RandomChar_fun", &R::RandomChar_fun)
                     .method("NextBtn_fun", &R::NextBtn_fun)
                     .method("ShirtDressBottom_fun", &R::ShirtDressBottom_fun)
                     .method("NecklaceEaring_fun", &R::NecklaceEaring_fun)
                     .method("BlushEyeShade_fun", &R::BlushEyeShade_fun);
}  // namespace
