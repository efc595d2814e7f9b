/*
 * Raises a stored daily-task counter when makeup is painted and lowers it again on undo. Each task
 * is one row of constants that count and undo both run on, and the row's flag lives in the scene's
 * flags object, so nothing is counted while that object cannot be found.
 */
#include "game/contest/dressup/MakeupTasks.h"

#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/dressup/DressUp.h"
#include "game/shell/GameManager.h"

MakeupTaskFlags* makeup_task_flags() {
    // Asked on every segment of a makeup stroke: the controller found is held until it is gone or inactive.
    static eng::Ref<eng::Component> held;
    // Points into the object that held refers to; it is returned without a new search only while
    // held still passes the check.
    static MakeupTaskFlags* found = nullptr;  // held's flags
    if (du::still_found(held.get())) return found;
    found = nullptr;
    eng::world().for_each_active([&](eng::GameObject& o) {
        for (auto& c : o.components())
            if (!c->destroyed())
                if (auto* f = dynamic_cast<MakeupTaskFlags*>(c.get())) {
                    found = f;
                    held = c->ref<eng::Component>();
                    break;
                }
        return found == nullptr;
    });
    return found;
}

namespace {

struct Task {
    int tool;         // GameManager.val
    int day;          // stored "Day"
    const char* key;  // the daily-task counter
    int MakeupTaskFlags::*flag;
};
constexpr Task kLipstick{1, 2, "UseLipstick", &MakeupTaskFlags::l1};
constexpr Task kBlush{2, 4, "UseBlushon", &MakeupTaskFlags::bl1};

bool applies(const Task& t) { return GameManager::Instance().val == t.tool && eng::store().get_int("Day") == t.day; }

void count(const Task& t) {
    MakeupTaskFlags* f = makeup_task_flags();
    // From a counter of 1, the first stroke stores 2 and sets the flag, and later strokes change
    // nothing. An undo stores 1 and clears the flag, so the next stroke counts again.
    if (!f || !applies(t) || eng::store().get_int(t.key) > 1 || f->*t.flag != 0) return;
    eng::store().set_int(t.key, eng::store().get_int(t.key) + 1);
    f->*t.flag = 1;
}

void undo(const Task& t) {
    MakeupTaskFlags* f = makeup_task_flags();
    if (!f || !applies(t) || eng::store().get_int(t.key) > 2 || f->*t.flag != 1) return;
    eng::store().set_int(t.key, eng::store().get_int(t.key) - 1);
    f->*t.flag = 0;
}

}  // namespace

void count_makeup_stroke() {
    count(kLipstick);
    count(kBlush);
}
void undo_lipstick_task() { undo(kLipstick); }
void undo_blush_task() { undo(kBlush); }
