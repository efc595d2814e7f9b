#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

namespace eng {

enum class ScratchMode { Erase, Restore };

// A covering sprite that the pointer scratches away (or paints back): a grid of cells over the world bounds of
// the sprite renderer on the same object. Progress is the erased fraction, counted in whole cells, so a card
// reaches exactly 0 and exactly 1. Every change of progress is reported to listeners and scene-data bindings.
class ScratchCard : public Component {
public:
    int cols = 64, rows = 64;
    float brush_radius = 0.3f;  // world units
    ScratchMode mode = ScratchMode::Erase;
    bool input_enabled = true;          // while off the card ignores the pointer
    bool start_filled = true;           // covered at start; false starts cleared
    std::vector<Binding> on_progress;   // a binding without an argument receives the progress as a float
    std::vector<Binding> on_completed;  // once each time progress reaches complete_at from below
    float complete_at = 1.f;

    float progress() const;
    int erased_cells() const { return erased_; }
    bool cell_erased(int col, int row) const;

    // Fill covers every cell (progress 0), clear erases every cell (progress 1); both report a change.
    void fill();
    void clear();
    // Scratch (in the card's mode) every cell whose centre lies within the brush of the segment a-b.
    void stroke(Vec2 a, Vec2 b);

    // Code subscribers; a listener whose owner is gone is skipped and dropped.
    void add_progress_listener(std::weak_ptr<void> owner, std::function<void(float)> f);

    void awake() override;
    void update() override;
    // Makes the grid at the current size; the scene loader calls it, so a grid that cannot be had fails the load.
    void ensure_grid();

private:
    void set_all(bool erased);
    void report(int before);

    struct Listener {
        std::weak_ptr<void> owner;
        std::function<void(float)> f;
    };
    std::vector<unsigned char> cells_;  // 1 = erased
    int erased_ = 0;
    bool completed_ = false;
    bool stroking_ = false;
    Vec2 last_{};
    std::vector<Listener> listeners_;
};

}  // namespace eng
