#pragma once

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
    // Thread-safe; stamps the event with the time last given to set_time().
    void record(std::string kind, nlohmann::json data = nlohmann::json::object());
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
    mutable std::mutex mu_;
    double t_ = 0.0;
    std::int64_t frame_ = 0;
    std::vector<TraceEvent> events_;
    std::ostream* sink_ = nullptr;
};

Trace& trace();

}  // namespace eng
