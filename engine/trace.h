#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// One recorded happening: when it happened (game time and frame), what kind, and its details.
struct TraceEvent {
    double t = 0.0;
    std::int64_t frame = 0;
    std::string kind;
    nlohmann::json data;
};

// Recorded happenings of a run, read back by tests and written out as JSON lines.
class Trace {
public:
    // Thread-safe; stamps the event with the time last given to set_time(). An event of a kind that is neither
    // kept nor written to a sink is dropped.
    void record(std::string kind, nlohmann::json data = nlohmann::json::object());
    // Whether an event of this kind would be kept or written: a caller on a hot path (a store write) asks before
    // it builds the record. Cheap while every kind is kept (the default) or a sink is set.
    bool wants(std::string_view kind) const;
    // Every kind is kept for events(), of_kind() and take() until keep_only() names the kinds a reader wants (none:
    // nothing is kept). A sink gets every kind either way.
    void keep_only(std::vector<std::string> kinds);
    void keep_all();
    void set_time(double t, std::int64_t frame);
    std::vector<TraceEvent> events() const;
    std::vector<TraceEvent> of_kind(std::string_view kind) const;
    void clear();
    // Hands over the events recorded so far and forgets them (a long run reads its trace as it goes).
    std::vector<TraceEvent> take();
    // When set, each record is also written there at once as one line. nullptr stops it.
    void set_sink(std::ostream* os);

    // {"t":1.25,"frame":75,"kind":"scene","name":"X"}: t, frame and kind first, then data's fields.
    static std::string to_json_line(const TraceEvent& e);

private:
    bool kept(std::string_view kind) const;  // under mu_

    mutable std::mutex mu_;
    // Read without the lock by wants(): whether every kind is wanted anyway.
    std::atomic<bool> keep_all_{true};
    std::atomic<bool> has_sink_{false};
    std::vector<std::string> kept_kinds_;  // while !keep_all_
    double t_ = 0.0;
    std::int64_t frame_ = 0;
    std::vector<TraceEvent> events_;
    std::ostream* sink_ = nullptr;
};

Trace& trace();

// A float as the trace writes it: the shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
double trace_float(float v);

}  // namespace eng
