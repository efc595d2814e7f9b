/*
 * Stamps events with the current game time and frame, keeps the wanted kinds in memory and writes
 * every kind to a sink when one is set. One mutex guards the event list, the stamp and the sink,
 * so set_time must run before the records it is meant to stamp. Callers can ask wants() first and
 * skip building data that record() would drop.
 */
#include "engine/trace.h"

#include <algorithm>
#include <charconv>

#include "engine/settings.h"

namespace eng {

namespace {

// Invalid UTF-8 in a logged text must not throw out of a trace write.
std::string dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

void Trace::record(std::string kind, nlohmann::json data) {
    std::lock_guard lock(mu_);
    // Decided before kind is moved into the event.
    const bool keep = kept(kind);
    if (!keep && !sink_) return;
    TraceEvent e{t_, frame_, std::move(kind), std::move(data)};
    if (sink_) {
        // Ids and keys from settings never leave the process in the clear.
        *sink_ << mask_secrets(to_json_line(e)) << '\n';
        // Flushed line by line, so a crash right after does not lose the record in the stream's
        // buffer.
        sink_->flush();
    }
    if (keep) events_.push_back(std::move(e));
}

bool Trace::kept(std::string_view kind) const {
    return keep_all_.load(std::memory_order_relaxed) ||
           std::find(kept_kinds_.begin(), kept_kinds_.end(), kind) != kept_kinds_.end();
}

bool Trace::wants(std::string_view kind) const {
    // A quick answer without the lock. A stale false falls through to the locked check, and a
    // stale true only costs a record that record() then drops.
    if (keep_all_.load(std::memory_order_relaxed) || has_sink_.load(std::memory_order_relaxed)) return true;
    std::lock_guard lock(mu_);
    return sink_ || kept(kind);
}

void Trace::keep_only(std::vector<std::string> kinds) {
    std::lock_guard lock(mu_);
    kept_kinds_ = std::move(kinds);
    // Events already recorded stay; only later ones are filtered.
    keep_all_ = false;
}

void Trace::keep_all() {
    std::lock_guard lock(mu_);
    kept_kinds_.clear();
    keep_all_ = true;
}

void Trace::set_time(double t, std::int64_t frame) {
    std::lock_guard lock(mu_);
    t_ = t;
    frame_ = frame;
}

std::vector<TraceEvent> Trace::events() const {
    std::lock_guard lock(mu_);
    return events_;
}

std::vector<TraceEvent> Trace::of_kind(std::string_view kind) const {
    std::lock_guard lock(mu_);
    std::vector<TraceEvent> out;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
                 [&](const TraceEvent& e) { return e.kind == kind; });
    return out;
}

void Trace::clear() {
    std::lock_guard lock(mu_);
    events_.clear();
}

std::vector<TraceEvent> Trace::take() {
    std::lock_guard lock(mu_);
    std::vector<TraceEvent> out;
    // The swap empties events_ without copying an event.
    out.swap(events_);
    return out;
}

void Trace::set_sink(std::ostream* os) {
    std::lock_guard lock(mu_);
    sink_ = os;
    has_sink_ = os != nullptr;
}

std::string Trace::to_json_line(const TraceEvent& e) {
    // The line is put together by hand because a json object sorts its keys, which would not keep
    // the stamps first.
    std::string line = "{\"t\":" + dump(e.t) + ",\"frame\":" + dump(e.frame) + ",\"kind\":" + dump(e.kind);
    if (e.data.is_object()) {
        for (const auto& [key, value] : e.data.items()) {
            // A data field named like a stamp would make a duplicate key; keep it under another name.
            const bool clashes = key == "t" || key == "frame" || key == "kind";
            line += ',' + dump(clashes ? "_" + key : key) + ':' + dump(value);
        }
    } else if (!e.data.is_null()) {
        // An array or plain value has no field names, so [1,2] becomes "data":[1,2]; null adds
        // nothing.
        line += ",\"data\":" + dump(e.data);
    }
    line += '}';
    return line;
}

double trace_float(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    // Widening 0.1f directly gives about 0.100000001; parsing its shortest text, "0.1", gives the
    // double nearest to 0.1.
    std::from_chars(buf, res.ptr, d);
    return d;
}

Trace& trace() {
    // Never destroyed, so objects torn down at exit can still record.
    static Trace* instance = new Trace;
    return *instance;
}

}  // namespace eng
