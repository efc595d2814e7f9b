#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// The mirror, dragged onto its place in the kit.
class L2_scene12 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Mirror_Drag();

private:
    eng::Steps start_list();
    eng::Steps wait();
};

class L2_scene12_Drag : public Companion<L2_scene12> {
public:
    const Rows& rows() const override;
};
