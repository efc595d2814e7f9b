#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Batter: milk, flour, sugar, an egg and butter dragged one after the other onto the mixing bowl, then the whisk
// "bitter" stirred for 130 strokes while a mask bar fills and three hearts fly into its frame.
class L2_scene1 : public CraftScene {
public:
    eng::Ref<eng::GameObject> obj;  // the stir tool, "bitter"

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Milk_Drag() { pour(0); }
    void bowl_drag() { pour(1); }
    void Sugar_drag() { pour(2); }
    void Egg_drag();
    void Butter_drag();
    void mix_drag();

    int strokes() const { return stir_.a; }

private:
    eng::Steps start_list();
    void pour(int i);
    eng::Steps pour_wait(int i);  // `Milk_wait`, `bowl_wait`, `Sugar_wait`
    eng::Steps Egg_wait();
    eng::Steps Butter_wait();
    eng::Steps spoon_wait();
    void flip();
    StirCounter stir_;
    bool moxer_helper = false;  // the stir counter runs
};

class L2_scene1_Drag : public Companion<L2_scene1> {
public:
    const Rows& rows() const override;
};
