#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// The candy pot: the scissors cut the candy pack open, the pack pours eight candies into the pot, the spoon stirs
// them for 100 strokes while a scale bar fills, and the pot is poured into the tray.
class L2_scene4 : public CraftScene {
public:
    eng::Ref<eng::GameObject> obj;  // the stir tool, "spoon"
    float threshold = 0.4f;

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Seasor_drag();
    void Candy_darg();
    void mix_drag();
    void pot_Drag();

    int strokes() const { return stir_.a; }

private:
    eng::Steps start_list();
    eng::Steps seasor_wait();
    eng::Steps Candy_wait();
    eng::Steps spoon_wait();
    eng::Steps pot_wait();
    StirCounter stir_;
    bool spoon_helper = false;  // the stir counter runs
};

class L2_scene4_Drag : public Companion<L2_scene4> {
public:
    const Rows& rows() const override;
};
