#include "engine/main_thread.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/world.h"

namespace eng {

namespace {

struct Task {
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
};

std::mutex g_mu;
std::vector<Task> g_tasks;
std::uint64_t g_seq = 0;

void push(double due, std::function<void()> fn) {
    std::lock_guard lock(g_mu);
    g_tasks.push_back({due, ++g_seq, std::move(fn)});
}

}  // namespace

void post_to_main(std::function<void()> task) { push(-1.0, std::move(task)); }

void post_to_main_at(double game_time, std::function<void()> task) { push(game_time, std::move(task)); }

void run_main_thread_tasks(double now) {
    std::vector<Task> due;
    {
        std::lock_guard lock(g_mu);
        // The same tolerance as step-list waits, so a task due with a wait resumes on the same frame.
        auto split =
            std::stable_partition(g_tasks.begin(), g_tasks.end(), [&](const Task& t) { return t.due > now + 1e-6; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(g_tasks.end()));
        g_tasks.erase(split, g_tasks.end());
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Task& a, const Task& b) { return a.due < b.due || (a.due == b.due && a.seq < b.seq); });
    for (auto& t : due) world().guarded("main-thread task", t.fn);
}

void clear_main_thread_tasks() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(g_mu);
        dropped.swap(g_tasks);
    }
    // Destroyed outside the lock: a task's captures may post again as they go.
}

}  // namespace eng
