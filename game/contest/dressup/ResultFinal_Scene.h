// The result screen's controller ResultFinal_Scene and its animator reset SampleScript.
// Used by the scene "FinalScene".
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"

// The result screen "FinalScene": scores, the gem reward, a key after a win, and the chest room once three keys
// are held.
class ResultFinal_Scene : public eng::Component {
public:
    eng::Ref<eng::GameObject> ResultText, User1Score, User2Score, DimScreen, TreasureBox, Char1Avatar, Char2Avatar,
        UserName, Char2Name, WinScrAniamtor, ChestParticles, ParticleTB, GemsBar, KeyBar, DiamondWin, KeyWin, Home_btn,
        CloseBtn, WinObject, ChestRoomm, TreasurePanel, KeysObject, WinKeyMove, GemFly, Arrow, SoundsObject,
        ArrrowIn_Dummy;

    double Char1Score = 0, Char2Score = 0;
    int GemsNo = 0, GemsWin = 0;
    bool helper = false, helperKey = false;
    int val = 0;
    std::vector<std::string> RewardList{"100", "200", "300", "350", "400", "450", "580", "650", "750"};
    int noKey = 0, BoxNo = 0;

    void start() override;
    void update() override;

    void GetGems_Btn() { GetGems_Wait(); }
    void Keyfun() { Key_Wait(); }
    void CloseTB_fun() { Btnfalse(); }
    void ChestRoom_fun();
    void Arrow_CloseBtn();
    void HomeBtn() { Home_Wait(); }
    void Dimfun() { Dim_Wait(); }

    void sound(int k);
    void enable_reward_buttons();
    // Equal or unreadable scores count as a loss.
    bool won() const { return Char1Score > Char2Score; }

private:
    eng::Steps Dim_Wait();
    void Gems_fun();
    void funCompleted();
    eng::Steps GetGems_Wait();
    eng::Steps Key_Wait();
    eng::Steps Btnfalse();
    eng::Steps Wait_Key(eng::Ref<eng::GameObject> chest, int key);
    void GemsChest(eng::GameObject& group);
    void CloseChestRoom();
    eng::Steps Home_Wait();
    void show_home();
};

// Resets the presentation's "Val" parameter on its animator when the screen starts.
class SampleScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> ob;
    void start() override;
    void check() {}
};
