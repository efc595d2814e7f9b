#pragma once
#include <vector>

#include "engine/components.h"
#include "engine/scratch_card.h"
#include "engine/steps.h"
#include "engine/tween_path.h"

enum class BrushType { Draw = 0, Color = 1 };

// Leads the player through a series of shapes: while the pointer is held the current brush runs along its
// path over its scratch card; when a shape is done the next brush glides to its start (and, for a drawn shape,
// its dotted outline fades in) before the next card takes input.
class BrushDraw : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> brushes;  // each carries a TweenPath
    std::vector<BrushType> types;
    std::vector<eng::Ref<eng::GameObject>> scratchCardManager;  // a child carries the shape's card
    std::vector<eng::Ref<eng::SpriteRenderer>> dottedSprites;
    float moveSpeed = 1;

    std::vector<eng::Ref<eng::TweenPath>> paths;
    std::vector<eng::Vec3> startPositions;
    int maxBrushes = 0;
    int brushCounter = 0;
    bool isCompleted = false;

    void OnComplete();
    void start() override;
    void update() override;

private:
    eng::ScratchCard& card(int shape) const;
    eng::SpriteRenderer& outline(int shape) const;
    BrushType type_of(int shape) const;
    eng::GameObject& brush(int shape) const;
    eng::Steps glide(int shape, bool draw);
};

// Drag companion of a cleanser or a brush over a scratch card: the prop follows the pointer with its loop
// sound and springs back on release; when the card reports exactly 0 the brush is retired and the card cleared.
class Spa_Drag : public eng::Component {
public:
    eng::Vec3 screenPoint{};
    eng::Vec3 offset{};
    eng::Vec3 pos{};
    eng::Ref<eng::ScratchCard> listener;

    void Complete(float val);

    bool requires_collider() const override { return true; }
    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

private:
    eng::Vec3 pointer() const;
};
