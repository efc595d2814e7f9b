#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Butter melting: eight butter pieces tapped into the pan in any order, the stove switched on, and the butter
// stirred to 130 strokes.
class L3_scene5 : public CraftScene {
public:
    int count = 0;                  // butter taps so far (a piece tapped twice counts twice)
    eng::Ref<eng::GameObject> obj;  // the stir tool whose world x the counter reads
    bool spoon_helper = false;      // the stir counter runs
    bool main_helper = false;

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void Butter() { butter(0); }
    void Butter1() { butter(1); }
    void Butter2() { butter(2); }
    void Butter3() { butter(3); }
    void Butter4() { butter(4); }
    void Butter5() { butter(5); }
    void Butter6() { butter(6); }
    void Butter7() { butter(7); }
    void button_on() { wait(); }
    void mix_drag();

    int strokes() const { return stir_.a; }

private:
    void butter(int i);
    void mix_flicker();
    eng::Steps start_list();
    eng::Steps wait();
    eng::Steps spoon_wait();
    StirCounter stir_;
};

class L3_scene5_Drag : public Companion<L3_scene5> {
public:
    const Rows& rows() const override;

protected:
    bool plays_sounds() const override { return false; }
};
