#pragma once
#include "game/crafting/common/DragCompanion.h"

// The template companion, also added by name to any object: its rows call the level's first batter scene script
// (found by its type name) by method name.
class Drag : public Companion<eng::Component> {
public:
    static constexpr const char* kScript = "L3_scene1";
    const Rows& rows() const override;

protected:
    // The type name of the scene script whose step methods the rows call: a copy of the template for another batter
    // script names its own.
    virtual const char* script_type() const { return kScript; }
    eng::Component& script() const override;
};

// Drags an object with no drop test; a "bg" strip slides sideways within fixed limits.
class DragSelection : public eng::Component {
public:
    eng::Vec3 screenPoint{}, offset{};
    bool requires_collider() const override { return true; }
    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
};
