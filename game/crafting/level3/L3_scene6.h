#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Starch and colour: the pan and the corn starch are poured onto the plate, one of three colour bottles is chosen
// by dropping it there (stored under "color" for the next scene), and the mixture is stirred to 100 strokes.
class L3_scene6 : public CraftScene {
public:
    eng::Ref<eng::GameObject> obj;  // the stir tool whose world x the counter reads
    bool spoon_helper = false;      // the stir counter runs

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void fripan_drag();
    void corn_drag();
    void Bluecolor_drag() { colour_drag(0); }
    void Greencolor_drag() { colour_drag(1); }
    void Pinkcolor_drag() { colour_drag(2); }
    void mix_drag() { mix(2); }
    void mix_drag1() { mix(1); }
    void mix_drag2() { mix(0); }
    void Exit_Button();
    void No_btn();
    void Yes_btn();

    int strokes() const { return stir_.a; }

private:
    void colour_drag(int c);
    void mix(int c);
    eng::Steps start_list();
    eng::Steps fripan_wait();
    eng::Steps corn_wait();
    eng::Steps colour_wait(int c);  // blue_wait, green_wait, pink_wait
    eng::Steps spoon_wait();
    StirCounter stir_;
};

class L3_scene6_Drag : public Companion<L3_scene6> {
public:
    const Rows& rows() const override;
};
