#pragma once
#include <coroutine>
#include <type_traits>

namespace eng {

class Component;

namespace detail {
struct StepEntry;
// Registers a new step list with the world under its owner; returns its entry.
StepEntry* register_steps(Component* owner, std::coroutine_handle<> h);
// Ends the list; returns the parent to resume in its place (a no-op handle when none is waiting).
std::coroutine_handle<> finish(StepEntry* e) noexcept;
void schedule_wait(StepEntry* e, double seconds);
void schedule_next_frame(StepEntry* e);
void report_exception(StepEntry* e);
bool has_ended(const StepEntry* e);
void await_child(StepEntry* parent, StepEntry* child);
// Throws ChildFailed when the awaited child ended by an error.
void child_result(const StepEntry* child);
// Ends a parent whose child failed; the child's error line is the only one written.
struct ChildFailed {};
}  // namespace detail

// A step list: a member-function coroutine of a component. It runs at once up to its first wait, inside
// the call that starts it, and is then resumed by the world once per frame when its wait is over.
// Calling the member function starts it; the returned value may be dropped, or awaited at once by another
// step list (`co_await confetti_ending();`): the parent then resumes in the frame the child ends, both end
// together when either is ended, and a child that fails ends its parent.
struct Steps {
    struct promise_type {
        detail::StepEntry* entry = nullptr;
        Component* owner = nullptr;

        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&&...) {
            static_assert(std::is_base_of_v<Component, std::remove_cvref_t<Self>>,
                          "step lists are member functions of components");
            owner = &self;
        }
        Steps get_return_object() {
            entry = detail::register_steps(owner, std::coroutine_handle<promise_type>::from_promise(*this));
            return Steps{entry};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct Final {
            detail::StepEntry* e;
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return detail::finish(e); }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {entry}; }
        void return_void() {}
        void unhandled_exception() { detail::report_exception(entry); }
    };

    // Awaited where it is started: the entry of a list awaited later may already be freed.
    struct Awaiter {
        detail::StepEntry* child;
        bool await_ready() const { return detail::has_ended(child); }
        void await_suspend(std::coroutine_handle<promise_type> h) const {
            detail::await_child(h.promise().entry, child);
        }
        void await_resume() const { detail::child_result(child); }
    };
    Awaiter operator co_await() && { return {entry_}; }

    explicit Steps(detail::StepEntry* e) : entry_(e) {}

private:
    detail::StepEntry* entry_;
};

// co_await wait(0.7f): resumes on the first frame whose game time reached now + seconds (at least one frame later).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Steps::promise_type> h) const {
        detail::schedule_wait(h.promise().entry, seconds);
    }
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Steps::promise_type> h) const {
        detail::schedule_next_frame(h.promise().entry);
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitFrame next_frame() { return {}; }
WaitSeconds wait_random(float lo, float hi);  // float range, both ends included

}  // namespace eng
