// ZEF_L3_scene3 runs this script, Level3_Scene3_script; its companion Level3_scene3_Drag serves ZEF_L3_scene4 too.
#pragma once
#include <string>

#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Candy melting: a candy colour is chosen, unwrapped, crushed in the bag with the hammer, poured out and melted
// over the match-lit fire; the colour goes to the store under "colors" for the lipstick mould.
class Level3_Scene3_script : public CraftScene {
public:
    std::string candy_save, candy_save1, candy_save2;  // sprite names read at the last choice of each colour
    int count = 0;                                     // hammer drops handled

    const SceneInfo& info() const override;
    void start() override;
    void select_candy1() { select(0); }
    void select_candy2() { select(1); }
    void select_candy3() { select(2); }
    void plasticbag();
    void bluecover_candy() { cover(0); }
    void greencover_candy() { cover(1); }
    void Pinkcover_candy() { cover(2); }
    void blue_candydrag() { candy_drop(0); }
    void green_candydrag() { candy_drop(1); }
    void Pink_candydrag() { candy_drop(2); }
    void hit_drag();
    void hit_drag2();
    void plasticbag3();
    void matchstick_drag();
    void matchstick_drag1();
    void More_Gamesbtn() {}

private:
    void select(int c);
    void cover(int c);
    void candy_drop(int c);
    eng::Steps wait();
    eng::Steps wait1();
    eng::Steps cover_wait(int c);  // cover_wait, greencover_wait, Pinkcover_wait
    eng::Steps candy_wait();       // blue_candywait, green_candywait, Pink_candywait
    eng::Steps hit_wait();
    eng::Steps hit_wait1();
    eng::Steps waitmix();
    eng::Steps matchstick_wait();
    eng::Steps matchstick_wait1();
};

// Serves scenes 3 and 4: each row calls the step method of its own scene's script.
class Level3_scene3_Drag : public Companion<eng::Component> {
public:
    int count = 0;  // kept as the scene data knows it; nothing reads it
    const Rows& rows() const override;

protected:
    eng::Component& script() const override;
};
