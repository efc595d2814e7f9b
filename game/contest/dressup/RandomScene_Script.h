// Used by the scene "MainScene_DressUp".
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"

// The contest stage of the dress-up scene: submit and confirm, the random opponent, the judges' show, the scores,
// the winner and Next.
class RandomScene_Script : public eng::Component {
public:
    using Obj = eng::Ref<eng::GameObject>;
    Obj SubmitPanel, MessagePanel, RandomChar, JudgeScene_Object, Char1_Object, JudgePanel_Object, JudgePanel,
        LightStand, ScoreBoard, NextBtn, BGParticles, CurtainParticle, ShineParticles, WinParticle, Dummy_JPIn,
        Dummy_JPOut, Judge1_Dummy, Judge2_Dummy, Judge3_Dummy, Judge4_Dummy, VotingDummy;
    int a0 = 5, a1 = 5, a2 = 5, a3 = 5, a4 = 5;
    int val1 = 0, val2 = 0, r1 = 0, r2 = 0, MainValCh1 = 0, MainValCh2 = 0;
    bool Char2Helper = true, Ch1Bool = false, Ch2Bool = false, Helper = false;
    std::vector<Obj> JudgeIcons;
    int ValIcon = 0;
    int a = 0;

    void start() override;
    void update() override;

    // The handlers from here to Cross_SPfun drop the Steps they get back, so a caller is not told
    // when the sequence ends and cannot wait for it.
    void Submit() { SubmitChar_fun(); }
    void Ok_MPfun() { Ok_MPWait(); }
    void Cross_SPfun() { Cross_SPWait(); }
    void RandomChar_fun();
    void NextBtn_fun();

    // The opponent's outfit.
    void ShirtDressBottom_fun();
    void NecklaceEaring_fun();
    void BlushEyeShade_fun();
    void dress_opponent();

    void Voting_No();
    void RandomNo2();
    void RandomNo3();
    void RandomNo4();
    void RandomNo5();
    void RandomNo6();
    void RandomCh1fun();
    void RandomCh2fun();
    void MainValCh1fun();
    void MainValCh2fun();
    void ValReset();
    void TaskSaving_fun();

private:
    eng::Steps SubmitChar_fun();
    eng::Steps Ok_MPWait();
    eng::Steps Cross_SPWait();
    eng::Steps RandomChar_Wait();
    eng::Steps StageObjects_fun();
    eng::Steps Voting_fun();
    eng::Steps SetBack_fun(int i);
    eng::Steps Char1_Score();
    eng::Steps Char2_Score();
    // val and done are references that the steps can still write after a wait, so pass fields that
    // outlive the sequence, not locals of the caller. main and r are copied at the call, so a
    // later change to the variables passed there does not reach a count under way.
    eng::Steps count_up(int board, int& val, int main, int r, bool& done, bool with_sound);
    eng::Steps WinChar_fun();
    // The four objects come as plain references, not as eng::Ref, so they must stay alive until
    // the sequence ends.
    eng::Steps take_stage(eng::GameObject& loser, eng::GameObject& loser_board, float x, float board_x, float leave,
                          eng::GameObject& winner, eng::GameObject& winner_board);
    void highlight(int judge);
    void pick_item(const char* name);
    // The list's elements last only for the calling expression. That suits a plain function, but
    // steps that read such a list after a wait would find it gone.
    int judge_not(std::initializer_list<int> taken);
    void sound(int k);
};
