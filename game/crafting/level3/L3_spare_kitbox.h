// The spare kit-box script Level3_scene3, which no scene runs: the fixture Fixture_L3_kitbox plays it.
#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// The spare kit-box assembly: the eight kit-part icons dropped onto their places in any order, ending by bringing
// in the object "next" (what it does is its scene's). No scene of the level runs it.
class Level3_scene3 : public CraftScene {
public:
    int count = 0;  // kit parts placed

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void kit_left_drag() { kit_part(0); }
    void kit_front_drag() { kit_part(1); }
    void kit_right_drag() { kit_part(2); }
    void kit_door_drag() { kit_part(3); }
    void kit_door2_drag() { kit_part(4); }
    void kit_mirror_drag() { kit_part(5); }
    void kit_inside_drag() { kit_part(6); }
    void kit_insidebar_drag() { kit_part(7); }

private:
    void kit_part(int i);
    eng::Steps start_list();
    eng::Steps wait();
    bool four_ = false, eight_ = false;
};

class Level3_scene3_darg : public Companion<Level3_scene3> {
public:
    const Rows& rows() const override;

protected:
    bool plays_sounds() const override { return false; }
};
