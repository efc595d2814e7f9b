#pragma once
// Work handed to the main thread from other threads (SDK callbacks). The world runs the due tasks
// once per frame, after the pointer events; nothing of the game runs on the posting thread.

#include <functional>

namespace eng {

// Thread-safe. Runs at the next frame.
void post_to_main(std::function<void()> task);
// Thread-safe. Runs at the first frame whose game time reached `game_time`; tasks due at the same
// time run in posting order.
void post_to_main_at(double game_time, std::function<void()> task);

// Main thread: runs the tasks posted before this call that are due at `now`, each guarded like any
// other call into game code. Tasks they post wait for the next call.
void run_main_thread_tasks(double now);
void clear_main_thread_tasks();

}  // namespace eng
