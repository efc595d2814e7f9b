#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Coloured water: the water glass is poured into three glasses in any order, a blue, a green and a pink bottle
// colour them, then three small glasses are tapped one after another and pour the coloured water.
class ZEF_L1_scene3 : public CraftScene {
public:
    bool g_helper1 = false, g_helper2 = false, g_helper3 = false;  // slot took the water glass

    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Glass_drag() { pour(0); }
    void Glass_drag1() { pour(1); }
    void Glass_drag2() { pour(2); }
    void Blue_drag() { bottle(0); }
    void green_drag() { bottle(1); }
    void pink_drag() { bottle(2); }
    void glass1() { small_glass(0); }
    void glass2() { small_glass(1); }
    void glass3() { small_glass(2); }

    int pours() const { return count2; }

private:
    void start_list();
    void pour(int slot);
    eng::Steps Glass_wait(int slot);  // `Glass_wait`, `Glass_wait1`, `Glass_wait2`
    eng::Steps wait1();
    void bottle(int b);
    eng::Steps bottle_wait(int b);  // `blue_wait`, `green_wait`, `pink_wait`
    void small_glass(int g);
    eng::Steps glass_wait(int g);  // `glass1_wait`, `glass2_wait`, `glass3_wait`
    int count2 = 0;                // water pours finished
};

class L1_scene3_drag : public Companion<ZEF_L1_scene3> {
public:
    const Rows& rows() const override;
};
