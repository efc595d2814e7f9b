// Used by the scene "SelectionScreen".
#include "game/contest/dressup/TaskScript.h"

#include <cmath>
#include <vector>

#include "engine/registry.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/Selection_Script.h"

using du::kid;
using eng::store;

namespace {

// One task of the board: the store key that counts its progress, the count that completes it, and
// the bar's fill.
struct Task {
    const char* counter;
    int target;
    std::vector<float> fills;  // fill at counts 1..target; empty: count / target at any count
};
// kTasks[day - 1][position - 1]
const Task kTasks[7][3] = {
    {{"UseEarrings", 2, {0.5f, 1}}, {"Gems1200", 1200, {}}, {"Comp3Game", 3, {0.32f, 0.64f, 1}}},
    {{"Win1Game", 1, {1}}, {"UseLipstick", 2, {0.5f, 1}}, {"Use4Bag", 4, {0.25f, 0.5f, 0.75f, 1}}},
    {{"Gems2000", 2000, {}}, {"Win2Games", 2, {0.5f, 1}}, {"Use2Bracelet", 2, {0.5f, 1}}},
    {{"UseBlushon", 2, {0.5f, 1}}, {"BrideVeilT", 1, {1}}, {"Gems3000", 3000, {}}},
    {{"Win5Game", 5, {0.2f, 0.4f, 0.6f, 0.8f, 1}},
     {"UseNecklace", 3, {0.35f, 0.65f, 1}},
     {"3ChestBox", 3, {0.35f, 0.65f, 1}}},
    {{"UseTop", 1, {1}}, {"UseGlasses5", 5, {0.2f, 0.4f, 0.6f, 0.8f, 1}}, {"Win4GamesR", 4, {0.25f, 0.5f, 0.75f, 1}}},
    {{"4000Gems", 4000, {}},
     {"Win7Games", 5, {0.2f, 0.4f, 0.6f, 0.8f, 1}},
     {"6Chests", 6, {0.15f, 0.3f, 0.5f, 0.6f, 0.8f, 1}}},
};

// Day 2, position 3 gives "Day2_Task3". Claim_Btn stores a claim under the task object's name, so
// the objects in the scene must be named in exactly this form.
std::string claim_key(int day, int p) { return "Day" + std::to_string(day) + "_Task" + std::to_string(p); }

}  // namespace

void DateTimeExtension::SaveDate(eng::CivilSeconds date, const std::string& Key) {
    store().set_string(Key, eng::format_civil(date));
}

eng::CivilSeconds DateTimeExtension::GetSavedDate(const std::string&) {
    // A missing or unreadable date falls back to the current time, which leaves CheckTimer no
    // period to count down.
    if (auto d = eng::parse_civil(store().get_string("SavedDate"))) return *d;
    return eng::wall_clock().now_whole();
}

std::string TaskScript::countdown(double seconds_left) {
    auto s = std::int64_t(std::floor(std::max(0.0, seconds_left)));
    return std::to_string(s / 3600) + ":" + std::to_string(s / 60 % 60) + ":" + std::to_string(s % 60);
}

void TaskScript::GetReward() {
    // On the first run "key" is 0, so the week starts at day 1; afterwards the stored day is kept.
    if (store().get_int("key") == 0) {
        store().set_int("Day", 1);
        store().set_int("key", 1);
    }
    // "Check" tells whether a period is already running. If not, one of 1440 * 60 = 86400 seconds,
    // a full day, is armed and the earlier steps are stopped, so that one countdown runs. With
    // "Check" at 1 the saved end is kept and the countdown resumes.
    if (store().get_int("Check") == 0) {
        DateTimeExtension::SaveDate(eng::wall_clock().now_whole() + 1440 * 60, "SavedDate");
        stop_all_steps();
        store().set_int("Check", 1);
    }
    CheckTimer();
}

eng::Steps TaskScript::CheckTimer() {
    const double end = double(DateTimeExtension::GetSavedDate("SavedDate"));
    double remaining = end - eng::wall_clock().now();
    if (remaining > 0) {
        SavingFun();
        // Day 1 shows child 0 of each row. A stored day of 0 wraps to the largest index, which no
        // child has, so all tasks are hidden.
        const std::size_t day = std::size_t(store().get_int("Day") - 1);
        for (auto& row : Obj_Tasks->children())
            for (std::size_t d = 0; d < row->child_count(); ++d) kid(*row, d).set_active(d == day);
    } else {
        du::set_text(*txt_timer, "Collect Reward!!");
    }
    for (;;) {
        if (remaining > 0) {
            // Worked out from the wall clock each time, not counted down, so time spent with the
            // game paused or closed is included.
            remaining = end - eng::wall_clock().now();
            du::set_text(*txt_timer, countdown(remaining));
            co_await eng::wait(1);
            continue;
        }
        // A period armed in this frame that is over at once (the wall clock past the last date the saved form
        // holds) waits a timer step, so day changes cannot follow one another without end inside one frame.
        if (day_changed_frame_ == eng::world().frame()) co_await eng::wait(1);
        // Stamped before GetReward starts the next CheckTimer, which compares it with its own
        // frame.
        day_changed_frame_ = eng::world().frame();
        // A stored day the board does not have (a store written elsewhere) starts the week again too.
        int day = store().get_int("Day") + 1;
        // Day 7 becomes 8, which is outside the board, and so returns to 1.
        store().set_int("Day", day >= 1 && day <= 7 ? day : 1);
        ResetVal();
        // Must be cleared before GetReward, which arms a new period only when "Check" is 0. The
        // CheckTimer started there takes over, and this one ends.
        store().set_int("Check", 0);
        GetReward();
        co_return;
    }
}

void TaskScript::SavingFun() {
    const int day = store().get_int("Day");
    // Guards the index into kTasks, which has rows for days 1 to 7 only.
    if (day < 1 || day > 7) return;
    for (int p = 1; p <= 3; ++p) {
        const Task& t = kTasks[day - 1][p - 1];
        // Rows are positions and their children are days: position 2 on day 3 is child 2 of row 1,
        // matching kTasks[2][1].
        eng::GameObject& task = kid(kid(*Obj_Tasks, std::size_t(p - 1)), std::size_t(day - 1));
        const int n = store().get_int(t.counter);
        if (n <= t.target) {
            du::set_text(kid(kid(task, 2), 0), std::to_string(n) + " / " + std::to_string(t.target));
            eng::GameObject& bar = kid(kid(task, 4), 0);
            // Without a list the fill is the plain ratio, 300 of 1200 giving 0.25. With a list,
            // count 2 of "Comp3Game" takes entry 1, 0.64. Each list needs as many entries as its
            // target, and a count of 0 leaves the bar alone.
            if (t.fills.empty()) du::tweens().fill(bar, float(n) / float(t.target), 0);
            else if (n >= 1) du::tweens().fill(bar, t.fills[std::size_t(n - 1)], 0);
        }
        if (n == t.target) {
            eng::GameObject& claim = kid(task, 3);
            claim.set_active(true);
            // A claimed task keeps its button visible but no longer pressable, also after the
            // scene is loaded again.
            if (store().get_int(claim_key(day, p)) == 1) claim.require<eng::Button>().interactable = false;
        }
    }
}

void TaskScript::ResetVal() {
    for (auto& row : Obj_Tasks->children())
        for (auto& task : row->children()) {
            kid(*task, 3).set_active(false);
            du::tweens().fill(kid(kid(*task, 4), 0), 0, 0);
        }
    // Clears the claims and counters of all seven days, not just the one that ended, so progress
    // does not carry over into the new day.
    for (int d = 1; d <= 7; ++d) {
        for (int p = 1; p <= 3; ++p) store().set_int(claim_key(d, p), 0);
        for (const Task& t : kTasks[d - 1]) store().set_int(t.counter, 0);
    }
}

void TaskScript::hide_particles() {
    for (std::size_t i = 0; i < 3; ++i) kid(*Particle_Obj, i).set_active(false);
}

void TaskScript::Claim_Btn() {
    eng::GameObject& button = du::pressed();
    auto* hub = &du::scene<Selection_Script>();
    hub->sound(11);
    // Disabled before anything is paid, so a second tap cannot claim the same reward.
    button.require<eng::Button>().interactable = false;
    eng::GameObject* task = button.parent();
    if (!task) throw eng::LookupError("day task of \"" + button.name() + "\"");
    store().set_int(task->name(), 1);
    eng::GameObject* row = task->parent();
    static constexpr const char* kRows[] = {"Panel1", "Panel2", "Panel3"};
    // The row's name picks the particle that flies to the gem icon. A row with another name gets
    // no flight, but the reward is still paid below.
    for (std::size_t i = 0; i < 3; ++i)
        if (row && row->name() == kRows[i]) {
            eng::GameObject& particle = kid(*Particle_Obj, i);
            eng::GameObject& icon = kid(*hub->GemsBar, 0);
            particle.set_active(true);
            du::tweens().move_x(particle, du::wx(icon), 0.4f).ease(eng::Ease::Linear);
            du::tweens().move_y(particle, du::wy(icon), 0.4f).ease(eng::Ease::Linear);
        }
    AddGem_fun(button.ref());
}

eng::Steps TaskScript::AddGem_fun(eng::Ref<eng::GameObject> click) {
    // As long as the particle's flight, so the total changes when it arrives.
    co_await eng::wait(0.4);
    hide_particles();
    auto* hub = &du::scene<Selection_Script>();
    eng::GameObject& bar_text = kid(*hub->GemsBar, 1);
    eng::GameObject* task = click->parent();
    if (!task) throw eng::LookupError("day task of the claim");
    // The sum is taken from the shown texts, "1500" on the bar and "200" on the task giving 1700.
    // The bar is read after the wait, so a second claim made meanwhile builds on the first one's
    // total. The bar must therefore show the stored total.
    const int total = eng::add_saturated(du::parse_int_or0(du::text_of(bar_text)),
                                         du::parse_int_or0(du::text_of(kid(kid(*task, 1), 0))));
    store().set_int("GemsTotal", total);
    du::set_text(bar_text, std::to_string(store().get_int("GemsTotal")));
}

namespace {
const auto reg = eng::register_type<TaskScript>("TaskScript")
                     .field("txt_timer", &TaskScript::txt_timer)
                     .field("Obj_Tasks", &TaskScript::Obj_Tasks)
                     .field("Particle_Obj", &TaskScript::Particle_Obj)
                     .method("Claim_Btn", &TaskScript::Claim_Btn);
}  // namespace
