#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Piping: the batter is poured into the piping cone, the cone is tapped and becomes the filled cone, which is
// dragged four times to pipe four lines; four taps on the second bowl work the lines into it.
class L2_scene2 : public CraftScene {
public:
    int count = 0;   // piping passes done; picks the step of the next cone drop
    int count1 = 0;  // bowl taps counted (the fourth does not raise it)

    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Bowl_drag();
    void cone_btn();
    void cone_Drag() { pass(0); }
    void cone_Drag1() { pass(1); }
    void cone_Drag2() { pass(2); }
    void cone_Drag3() { pass(3); }
    void Bowl_btn();

private:
    eng::Steps start_list();
    eng::Steps Bowl_wait();
    eng::Steps wait();
    void pass(int n);
    eng::Steps Cone_wait(int n);  // `Cone_wait` … `Cone_wait3`
    eng::Steps bowl_wait();
    eng::Steps bowl_wait1();
};

class L2_scene2_Drag : public Companion<L2_scene2> {
public:
    const Rows& rows() const override;
};
