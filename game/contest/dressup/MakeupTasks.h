#pragma once

// The lipstick and blush daily tasks of one visit of the dress-up scene: its controller carries these flags
// (0 when the scene loads), the makeup pen raises a counter once per visit and the brush undo lowers it again.
struct MakeupTaskFlags {
    virtual ~MakeupTaskFlags() = default;
    int l1 = 0;
    int bl1 = 0;
};

// The flags of the dress-up scene controller in the loaded scene; nullptr when there is none.
MakeupTaskFlags* makeup_task_flags();

// A makeup stroke that moved: counts "UseLipstick" (day 2, lipstick tool) or "UseBlushon" (day 4, blush tool).
void count_makeup_stroke();
// The brush controller's undo of those counts.
void undo_lipstick_task();
void undo_blush_task();
