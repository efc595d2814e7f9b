// The versus scene's controller VS_Script and two props its animations use: CharMov and CheckScript.
// Used by the scene "VS_Scene".
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"

// The versus scene "VS_Scene": the player's doll as decorated and a randomly dressed opponent, a timed show of
// three judges' random marks, the winner, and the coin reward claimed back to the level selection.
class VS_Script : public eng::Component {
public:
    std::vector<std::string> RadezaFace;
    eng::Ref<eng::GameObject> stageObj;
    eng::Ref<eng::GameObject> char1Obj, char2Obj;
    eng::Ref<eng::GameObject> judgeObj;
    eng::Ref<eng::GameObject> board_1, board_2, board_3;
    eng::Ref<eng::GameObject> winnerObj;
    eng::Ref<eng::GameObject> rewadScreen;
    eng::Ref<eng::GameObject> coinBar;
    std::vector<std::string> numbers;
    eng::Ref<eng::GameObject> preview_1, preview_2, achievedMarks, finalBlast;

    int score_1 = 0, score_2 = 0, score_3 = 0, score_4 = 0, score_5 = 0, score_6 = 0;
    int totall_1 = 0, totall_2 = 0;
    int finalScore_1 = 0, finalScore_2 = 0;
    int totalReward = 0;

    void start() override;
    void ClaimBtnCall();

    // The opponent's items: child of the doll, sprite prefix, and the exclusive upper bound of n (from 1).
    struct OpponentItem {
        std::size_t child;
        const char* prefix;
        int upper;
    };

private:
    eng::Steps StageDown();
    eng::Steps CharactersFadeIn();
    eng::Steps FirstCharacterMarks();
    eng::Steps SecondCharacterMarks();
    eng::Steps Marks(int* a, int* b, int* c, bool first);
    eng::Steps FinalResults();
    eng::Steps Reward();
    eng::Steps ClaimBtn();
    void dress_player();
    void dress_opponent();
    void sweep_step(std::size_t sprite, std::initializer_list<eng::GameObject*> boards);
    int settle(eng::GameObject& board, const char* tween_id);
    bool claimed_ = false;
};

// Plays the audio source of "MoveModelSound"; called by the dolls' animations.
class CharMov : public eng::Component {
public:
    void Mov();
};

// Sets the animator integer "test" to 1 on its object `ob` when the scene starts.
class CheckScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> ob;
    void start() override;
    void check_fun(eng::GameObject*) {}
};
