#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Glitter wells: the pestle is dragged into the four wells of a tray in any order; in each it grinds and a heap
// of glitter grows. Each well's flag keeps it from taking the pestle twice.
class L2_scene14 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Bowl_Drag() { well(0); }
    void Bowl_Drag1() { well(1); }
    void Bowl_Drag2() { well(2); }
    void Bowl_Drag3() { well(3); }

    bool main_helper = false;                                                         // the finish has started
    int count = 0;                                                                    // wells filled
    bool p_helper1 = false, p_helper2 = false, p_helper3 = false, p_helper4 = false;  // well 1..4 taken

private:
    eng::Steps start_list();
    void well(int w);
    eng::Steps Bowl_wait(int w);  // `Bowl_wait` .. `Bowl_wait3`
    eng::Steps Finsih_wait();
};

class L2_scene14_Drag : public Companion<L2_scene14> {
public:
    const Rows& rows() const override;
};
