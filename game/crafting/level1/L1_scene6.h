#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Coloured blocks: two tap counters of ten taps (blue and pink, interleaved as the player likes), then the knife
// cuts both blocks in either order.
class L1_scene6 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void Blue();
    void Pink();
    void Knife_drag() { cut(0); }
    void Knife_drag1() { cut(1); }

    bool m1_helper = false;   // the blue block has been cut
    bool m1_helper1 = false;  // the pink block has been cut

private:
    eng::Steps start_list();
    void cut(int block);
    eng::Steps knife_wait(int block);  // `knife_wait` (blue) and `knife_wait1` (pink)
    eng::Steps finish_wait();

    int count = 0;         // blue taps, up to 10
    int count1 = 0;        // pink taps, up to 10
    int count2 = 0;        // cuts finished
    bool helper1 = false;  // blue counter complete
    bool helper = false;   // pink counter complete
    bool main_helper = false;
    bool main_helper1 = false;
};

class L1_Scene6_Drag : public Companion<L1_scene6> {
public:
    const Rows& rows() const override;
};
