#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Honey water: three scoops of honey poured into the glass, water from the jug, then the glass is stirred
// (80 strokes, a mask bar shows the mix).
class L1_scene2 : public CraftScene {
public:
    int count = 0;                  // scoops taken; picks the scoop step
    int count1 = 0;                 // pours made; picks the pour step
    eng::Ref<eng::GameObject> obj;  // the stir tool, "spoon2"

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void spoon_drag() { scoop(0); }
    void spoon_drag1() { scoop(1); }
    void spoon_drag2() { scoop(2); }
    void spoon1_drag1() { pour(0); }
    void spoon1_drag2() { pour(1); }
    void spoon1_drag3() { pour(2); }
    void jug_drag();
    void mix_drag();

    int strokes() const { return stir_.a; }

private:
    eng::Steps start_list();
    void scoop(int n);
    eng::Steps spoon_wait(int n);
    void pour(int n);
    eng::Steps spoon1_wait(int n);
    eng::Steps water_wait();
    eng::Steps spoon2_wait();
    StirCounter stir_;
    bool spoon_helper = false;  // the stir counter runs
};

class L1_scene2_Drag : public Companion<L1_scene2> {
public:
    const Rows& rows() const override;
};
