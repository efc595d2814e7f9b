#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Kit shell: cake, biscuit pack, three biscuits, cream piped along a trail of trigger boxes, three more biscuit
// layers, then the blue and the pink cone colour the kit. The script sits on the piping cone "cone".
class L1_scene1 : public CraftScene {
public:
    eng::Ref<eng::GameObject> colliders;  // the trail of "cream" trigger boxes, inactive until the cone comes in
    eng::Ref<eng::GameObject> next;       // the Next button
    int count = 0;                        // trail boxes piped

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Cake_Drag();
    void corn_cap();
    void Biscuit_drag();
    void Biscuit_drag1();
    void Biscuit_drag2();
    void Biscuit_drag4();
    void Biscuit_drag5();
    void Biscuit_drag6();
    void blue_cone();
    void pink_cone();

private:
    eng::Steps start_list();
    eng::Steps cake_wait();
    eng::Steps corncap_wait();
    eng::Steps Biscuit_wait();
    eng::Steps Biscuit_wait1();
    eng::Steps Biscuit_wait2();
    eng::Steps cone_wait();
    eng::Steps biscuit_wait4();
    eng::Steps biscuit_wait5();
    eng::Steps biscuit_wait6();
    eng::Steps bluecone_wait();
    eng::Steps pinkcone_wait();
    bool helper = false;
};

class L1_scene1_Drag : public Companion<L1_scene1> {
public:
    const Rows& rows() const override;
    // The cone's tip pipes cream: each "cream" box counts once.
    void on_trigger_enter(eng::BoxCollider& box) override;
};
