// The versus scene's controller VS_Script and two props its animations use: CharMov and CheckScript.
// Used by the scene "VS_Scene".
#include "game/contest/cake/VS_Script.h"

#include <array>

#include "engine/random.h"
#include "engine/registry.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"

using eng::Ease;
using namespace cake;

namespace {

// Runs the versus scene as one chain of coroutines, each starting the next after its last wait.
// start dresses both dolls and begins StageDown; the show goes on through CharactersFadeIn to
// FirstCharacterMarks and SecondCharacterMarks, which both use Marks to fill three scores.
// FinalResults compares the sums and computes the new coin balance in totalReward, and Reward
// brings in the panels. The balance is stored only when ClaimBtnCall starts ClaimBtn, so
// FinalResults has to run before the claim. Waits mostly equal the length of the tweens before
// them, so changing one means changing the other.
constexpr std::array<VS_Script::OpponentItem, 7> kOpponentItems{{
    {9, "Items/Uppers/Upper_", 10},
    {10, "Items/Lowers/Bottom_", 10},
    {3, "Eyeshadow/EyeShadow_", 10},
    {4, "BlushOn_Folder/BlushOn_", 5},
    {5, "Lens/Lens_", 10},
    {7, "Lips/Lips_", 10},
    {6, "Hair/HairFront/Hair_", 10},
}};

// A local position and one scale factor for all three axes.
struct Pose {
    eng::Vec3 pos;
    float scale;
};
// The front pose is the largest, for the doll being marked or the winner; the side poses are the
// smallest and the beside poses lie between them.
constexpr Pose kFront{{0, 3.6f, 0}, 0.2435258f};
constexpr Pose kSidePlayer{{-3.28f, 3.099694f, 0}, 0.1796238f};
constexpr Pose kSideOpponent{{3.29f, 3.099694f, 0}, 0.1796238f};
constexpr Pose kBesidePlayer{{-2.460552f, 3.099694f, 0}, 0.2232244f};
constexpr Pose kBesideOpponent{{2.29333f, 3.099694f, 0}, 0.2232244f};

// Both tweens take 1.5 s, and each caller waits 1.5 s before its next step. Only the easing of the
// scale varies.
void pose(eng::GameObject& doll, const Pose& p, Ease scale_ease) {
    tw().move_local(doll, p.pos, 1.5f).ease(Ease::InOutBack);
    tw().scale(doll, {p.scale, p.scale, p.scale}, 1.5f).ease(scale_ease);
}

// A string without a slash comes back whole, because npos + 1 wraps to 0.
std::string base_name(const std::string& s) { return s.substr(s.rfind('/') + 1); }

}  // namespace

void VS_Script::start() {
    const std::string face = kv().get_string("FaceName");
    // The loop has no break, so among several entries with the same base name the last one wins.
    // Without a match the face keeps the sprite it has in the scene.
    for (const std::string& f : RadezaFace)
        if (base_name(f) == face) renderer(obj("face")).sprite = f;
    text(coinBar->child(1)).text = std::to_string(kv().get_int("CoinsTotal"));
    dress_player();
    dress_opponent();
    StageDown();
    FirebaseAnalytics::LogEvent("vs_start", "vs_start", "started");
}

// The child numbers are the same seven as in kOpponentItems, since both dolls share one layer
// layout; a layer moved in the dolls has to be changed in both tables.
void VS_Script::dress_player() {
    const GameManager& gm = GameManager::Instance();
    eng::GameObject& doll = *char1Obj;
    const std::pair<std::size_t, std::string> layers[] = {
        {9, "Items/Uppers/" + gm.upperName},  {10, "Items/Lowers/" + gm.bottomName},
        {3, "Eyeshadow/" + gm.eyeshadeName},  {4, "BlushOn_Folder/" + gm.blushName},
        {5, "Lens/" + gm.lensName},           {7, "Lips/" + gm.lipStickName},
        {6, "Hair/HairFront/" + gm.hairName},
    };
    for (auto& [c, path] : layers) renderer(doll.child(c)).sprite = resource(path);
}

void VS_Script::dress_opponent() {
    // upper is exclusive: 10 gives items 1 to 9 and 5 gives 1 to 4. A draw of 3 for child 9 loads
    // "Items/Uppers/Upper_3".
    for (const OpponentItem& item : kOpponentItems)
        renderer(char2Obj->child(item.child)).sprite =
            resource(item.prefix + std::to_string(eng::random().range(1, item.upper)));
}

// The parts add up to 5.9 s: 0.5 s of delay, 0.7 s each for the stage and its sign, 1.5 s for
// three judges and 2.5 s for the last scaling.
eng::Steps VS_Script::StageDown() {
    co_await eng::wait(0.5);
    sfx(&SoundManager::StageBooth);
    tw().move_local(*stageObj, {0, 0.9f, 0}, 0.7f).ease(Ease::InOutBack);
    co_await eng::wait(0.7);
    sfx(&SoundManager::vsSound);
    tw().scale_x(stageObj->child(1).child(0), 1.f, 0.7f).ease(Ease::OutBack);
    co_await eng::wait(0.7);
    // Pairs the tween id of a judge with its resting place; the index is also the child number
    // under judgeObj.
    const std::pair<const char*, eng::Vec3> judges[] = {
        {"Breathing_1", {-5.47f, 0, 0}}, {"Breathing_2", {-2.6f, -1.17f, 0}}, {"Breathing_3", {0.44f, -0.99f, 0}}};
    for (std::size_t i = 0; i < 3; ++i) {
        play_tweens(judges[i].first);
        sfx(&SoundManager::JudgeAppear);
        tw().move_local(judgeObj->child(i), judges[i].second, 0.5f).ease(Ease::InOutBack);
        co_await eng::wait(0.5);
    }
    sfx(&SoundManager::characterReadySound);
    tw().scale_y(stageObj->child(2), 0.f, 2.5f).ease(Ease::OutQuad);
    co_await eng::wait(2.5);
    CharactersFadeIn();
}

eng::Steps VS_Script::CharactersFadeIn() {
    play_particles(*preview_1);
    play_particles(*preview_2);
    sfx(&SoundManager::CakeAppears);
    // The tweens do not block, so the fades here and in the next loop run together and a single
    // wait of 2.5 s covers them.
    for (eng::GameObject* doll : {char1Obj.get(), char2Obj.get()}) {
        tw().fade(*doll, 1.f, 2.5f);
        // Child 0 of layers 6 and 8 lies one level below the children that the next loop goes
        // through, so it is faded by name.
        tw().fade(doll->child(6).child(0), 1.f, 2.5f);
        tw().fade(doll->child(8).child(0), 1.f, 2.5f);
    }
    for (eng::GameObject* doll : {char1Obj.get(), char2Obj.get()})
        for (auto& c : doll->children()) tw().fade(*c, 1.f, 2.5f);
    co_await eng::wait(2.5);
    sfx(&SoundManager::placeTheCake);
    const float s = 0.7482615f;
    tw().scale(stageObj->child(3), {s, s, s}, 0.6f).ease(Ease::OutBack);
    // Includes the 0.6 s of scaling up, which leaves the object at full size for 0.9 s.
    co_await eng::wait(1.5);
    sfx(&SoundManager::ExitSound);
    tw().scale(stageObj->child(3), {0, 0, 0}, 0.6f).ease(Ease::OutBack);
    co_await eng::wait(0.6);
    FirstCharacterMarks();
}

eng::Steps VS_Script::FirstCharacterMarks() {
    sfx(&SoundManager::miniTaskCompleted);
    pose(*char1Obj, kFront, Ease::OutBack);
    pose(*char2Obj, kSideOpponent, Ease::OutBack);
    co_await eng::wait(1.5);
    // Marks keeps these pointers across its waits. They point to members of this component, not to
    // locals that would be gone when this method ends.
    Marks(&score_1, &score_2, &score_3, true);
}

eng::Steps VS_Script::SecondCharacterMarks() {
    co_await eng::wait(0.5);
    // settle started these tweens in the first round; they are paused before the boards spin
    // again.
    for (const char* id : {"BoardID_1", "BoardID_2", "BoardID_3"}) pause_tweens(id);
    sfx(&SoundManager::miniTaskCompleted);
    pose(*char2Obj, kFront, Ease::InOutBack);
    pose(*char1Obj, kSidePlayer, Ease::InOutBack);
    co_await eng::wait(1.5);
    Marks(&score_4, &score_5, &score_6, false);
}

// An ordinary function, not a coroutine: the list's elements live only until the end of the call
// expression in Marks, so they must not be used after a wait.
void VS_Script::sweep_step(std::size_t sprite, std::initializer_list<eng::GameObject*> boards) {
    for (eng::GameObject* b : boards) renderer(b->child(0)).sprite = numbers.at(sprite);
}

// The mark doubles as the sprite index, so numbers needs at least 9 entries; with fewer, at() can
// throw. The draw does not depend on the sprite at which the spin ended.
int VS_Script::settle(eng::GameObject& board, const char* tween_id) {
    sfx(&SoundManager::CountingStop);
    // Marks run 0 to 8, whatever the boards show while they spin.
    const int mark = eng::random().range(0, 9);
    renderer(board.child(0)).sprite = numbers.at(std::size_t(mark));
    play_particles(board.child(1));
    play_tweens(tween_id);
    return mark;
}

// Spins all three boards, then two, then one, settling one board after each phase. A phase lasts 2
// * numbers.size() * 0.1 s, so ten sprites would give 2 s per phase and 6 s in all.
eng::Steps VS_Script::Marks(int* a, int* b, int* c, bool first) {
    eng::GameObject *b1 = board_1.get(), *b2 = board_2.get(), *b3 = board_3.get();
    sfx_loop(&SoundManager::Counting);
    for (int sweep = 0; sweep < 2; ++sweep)
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            sweep_step(n, {b1, b2, b3});
            co_await eng::wait(0.1);
        }
    *a = settle(*b1, "BoardID_1");
    for (int sweep = 0; sweep < 2; ++sweep)
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            sweep_step(n, {b2, b3});
            co_await eng::wait(0.1);
        }
    *b = settle(*b2, "BoardID_2");
    for (int sweep = 0; sweep < 2; ++sweep)
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            sweep_step(n, {b3});
            co_await eng::wait(0.1);
        }
    // The counting loop plays on while the first two boards settle, because others still spin; it
    // ends before the third.
    sfx_stop_loop();
    *c = settle(*b3, "BoardID_3");
    play_particles(*achievedMarks);
    sfx(&SoundManager::miniTaskCompleted);
    co_await eng::wait(0.7);
    // This flag is what ends the chain's repetition: the first round leads to the opponent's
    // marks, the second to the results.
    if (first) SecondCharacterMarks();
    else FinalResults();
}

eng::Steps VS_Script::FinalResults() {
    // Each sum lies between 0 and 24, as three marks of 0 to 8.
    totall_1 = score_1 + score_2 + score_3;
    totall_2 = score_4 + score_5 + score_6;
    sfx(&SoundManager::ExitSound);
    pose(*char1Obj, kBesidePlayer, Ease::InOutBack);
    pose(*char2Obj, kBesideOpponent, Ease::InOutBack);
    co_await eng::wait(1.5);
    eng::Text& reward_text = text(rewadScreen->child(1).child(1).child(1));
    // Equal sums are the opponent's win.
    if (totall_1 > totall_2) {
        // A win pays 300 to 499 coins, a loss or a tie 100 to 149.
        finalScore_1 = eng::random().range(300, 500);
        // Computes the new balance without storing it: 250 coins and a prize of 320 leave 570 in
        // totalReward, while "CoinsTotal" stays at 250 until the claim.
        totalReward = eng::add_saturated(kv().get_int("CoinsTotal"), finalScore_1);
        reward_text.text = std::to_string(finalScore_1);
        sfx(&SoundManager::dressUpSound);
        pose(*char1Obj, kFront, Ease::OutBack);
        pose(*char2Obj, kSideOpponent, Ease::OutBack);
    } else {
        finalScore_2 = eng::random().range(100, 150);
        totalReward = eng::add_saturated(kv().get_int("CoinsTotal"), finalScore_2);
        reward_text.text = std::to_string(finalScore_2);
        sfx(&SoundManager::dressUpSound);
        pose(*char2Obj, kFront, Ease::OutBack);
        pose(*char1Obj, kSidePlayer, Ease::OutBack);
    }
    co_await eng::wait(1.5);
    sfx(&SoundManager::vsSound);
    tw().scale_x(*winnerObj, 1.f, 1.5f).ease(Ease::OutBack);
    co_await eng::wait(1.5);
    sfx(&SoundManager::LevelUp);
    play_particles(*finalBlast);
    play_tweens("WinnerID");
    co_await eng::wait(2.0);
    Reward();
}

// Brings the panels in one after another, children 0, 1 and 2, each after the former has finished
// scaling; the "ClaimID" tweens come last.
eng::Steps VS_Script::Reward() {
    tw().fade_image(*rewadScreen, 0.8f, 0.8f).ease(Ease::Linear);
    co_await eng::wait(0.8);
    sfx(&SoundManager::rewardPanels);
    tw().scale(rewadScreen->child(0), {1, 1, 1}, 0.6f).ease(Ease::OutBack);
    co_await eng::wait(0.6);
    play_tweens("rewardID");
    sfx(&SoundManager::rewardPanels);
    tw().scale(rewadScreen->child(1), {1, 1, 1}, 0.6f).ease(Ease::OutBack);
    co_await eng::wait(0.6);
    sfx(&SoundManager::rewardPanels);
    tw().scale(rewadScreen->child(2), {1, 1, 1}, 0.6f).ease(Ease::OutBack);
    co_await eng::wait(0.7);
    play_tweens("ClaimID");
}

// The claim acts once: a second press would repeat the interstitial and the load.
void VS_Script::ClaimBtnCall() {
    if (claimed_) return;
    // Set before ClaimBtn begins its 2.5 s of waits, so presses during the animation are dropped
    // too.
    claimed_ = true;
    kv().set_int("GameComplete", 1);
    sfx(&SoundManager::btnSound);
    ClaimBtn();
}

eng::Steps VS_Script::ClaimBtn() {
    FirebaseAnalytics::LogEvent("vs_end", "vs_end", "completed");
    // Replaces the stored balance instead of adding to it, since totalReward already includes the
    // old coins. It is written before the first wait, ahead of the animation.
    kv().set_int("CoinsTotal", totalReward);
    sfx(&SoundManager::Claim);
    const eng::Vec3 icon = coinBar->child(0).position();
    tw().move_local(rewadScreen->child(3), {icon.x, icon.y, 0}, 0.5f).ease(Ease::OutBounce);
    co_await eng::wait(0.5);
    // The label changes only after the 0.5 s flight to the coin bar, so the number rises on
    // arrival.
    text(coinBar->child(1)).text = std::to_string(kv().get_int("CoinsTotal"));
    co_await eng::wait(2.0);
    layer_interstitial();
    // Level_name is set before the loading scene is requested.
    GameManager::Instance().Level_name = "selection";
    w().load_scene("ZEF_Loading");
}

void CharMov::Mov() { play_audio("MoveModelSound"); }

void CheckScript::start() { ob->require<eng::Animator>().SetInteger("test", 1); }

namespace {
// Only the references and lists set by scene data are registered; scores, totals and claimed_
// start from their initial values with each new component.
const auto reg = eng::register_type<VS_Script>("VS_Script")
                     .field("RadezaFace", &VS_Script::RadezaFace)
                     .field("stageObj", &VS_Script::stageObj)
                     .field("char1Obj", &VS_Script::char1Obj)
                     .field("char2Obj", &VS_Script::char2Obj)
                     .field("judgeObj", &VS_Script::judgeObj)
                     .field("board_1", &VS_Script::board_1)
                     .field("board_2", &VS_Script::board_2)
                     .field("board_3", &VS_Script::board_3)
                     .field("winnerObj", &VS_Script::winnerObj)
                     .field("rewadScreen", &VS_Script::rewadScreen)
                     .field("coinBar", &VS_Script::coinBar)
                     .field("numbers", &VS_Script::numbers)
                     .field("preview_1", &VS_Script::preview_1)
                     .field("preview_2", &VS_Script::preview_2)
                     .field("achievedMarks", &VS_Script::achievedMarks)
                     .field("finalBlast", &VS_Script::finalBlast)
                     .method("ClaimBtnCall", &VS_Script::ClaimBtnCall);
const auto reg_mov = eng::register_type<CharMov>("CharMov").method("Mov", &CharMov::Mov);
const auto reg_check = eng::register_type<CheckScript>("CheckScript")
                           .field("ob", &CheckScript::ob)
                           .method("check_fun", &CheckScript::check_fun);
}  // namespace
