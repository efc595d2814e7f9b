#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Fruit colours: the four fruits are tapped onto their glitter piles, the spoon rubs each pile into a colour
// jar, and each jar is poured onto its place; every stage takes its four items in any order.
class L2_scene16 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override;
    void update() override;

    void Grapes() { fruit(0); }
    void Strawberry() { fruit(1); }
    void Kiwi() { fruit(2); }
    void bluebery() { fruit(3); }
    void spoon_Drag();
    void Purple_Drag() { jar(0); }
    void pink_Drag() { jar(1); }
    void Green_Drag() { jar(2); }
    void Blue_Drag() { jar(3); }

    int count = 0;              // fruits tapped
    int count1 = 0;             // colours poured
    bool main_helper = false;   // the spoon has been brought in
    bool main_helper1 = false;  // rubbing is done, the jars are armed
    bool main_helper2 = false;  // the finish has started
    bool s_helper = false, s1_helper = false, s2_helper = false, s3_helper = false;  // pile 1..4 rubbed

private:
    void fruit(int f);
    void jar(int j);
    eng::Steps jar_wait(int j);  // `purple_wait`, `pink_wait`, `Green_wait`, `Blue_wait`
    eng::Steps spoon_wait();
    eng::Steps Finsih();
};

class L2_scene16_Drag : public Companion<L2_scene16> {
public:
    const Rows& rows() const override;
};
