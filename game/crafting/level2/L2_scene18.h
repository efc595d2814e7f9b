#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Brush: the brush slides in and is dragged onto its place in the kit, where it settles smaller.
class L2_scene18 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Brush_Drag();

private:
    eng::Steps start_list();
    eng::Steps wait();
};

// Serves the brush of scene 18 and the heart of scene 19; each row calls its own scene's script.
class L2_scene18_Drag : public Companion<CraftScene> {
public:
    const Rows& rows() const override;

protected:
    CraftScene& script() const override;
};
