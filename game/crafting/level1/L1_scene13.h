/*
 * Declares eight named drag handlers that only forward an index: place() does the work for items 0
 * to 3 and pour() for bowls 0 to 3, so the indices must match the order of the two tables. count
 * and main_helper link the two phases.
 */
#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

class L1_scene13 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Brush_Drag() { place(0); }
    void Kit_Drag() { place(1); }
    void Mascara_Drag() { place(2); }
    void Lipstick_Drag() { place(3); }
    void stone_drag() { pour(0); }
    void Greenstone_drag() { pour(1); }
    void Yellowstone_drag() { pour(2); }
    void Bluestone_drag() { pour(3); }

private:
    eng::Steps start_list();
    void place(int item);
    eng::Steps wait();
    void pour(int bowl);
    eng::Steps Stone_wait();
    eng::Steps Greenstone_wait(int bowl);
    eng::Steps Bluestone_wait();

    int count = 0;
    bool main_helper = false;
};

class L1_scene13_Drag : public Companion<L1_scene13> {
public:
    const Rows& rows() const override;
};
