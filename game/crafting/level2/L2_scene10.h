#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Melted candy: sugar and a saucepan's mixture are poured into the kettle, a bowl of four candies is tipped in,
// the burner is switched on and the spoon stirs for 100 strokes while a scale bar fills.
class L2_scene10 : public CraftScene {
public:
    eng::Ref<eng::GameObject> obj;  // the stir tool, "spoon"

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Bowl_Drag() { pour(0); }
    void pan_Drag() { pour(1); }
    void Bowl_Drag2();
    void Bunner_button();
    void mix_drag();

    int strokes() const { return stir_.a; }

private:
    eng::Steps start_list();
    void pour(int i);
    eng::Steps pour_wait(int i);  // `Bowl_wait`, `pan_wait`
    eng::Steps Bowl_wait1();
    eng::Steps bunner_wait();
    eng::Steps spoon_wait();
    StirCounter stir_;
    bool spoon_helper = false;  // the stir counter runs
};

class L2_scene10_Drag : public Companion<L2_scene10> {
public:
    const Rows& rows() const override;
};
