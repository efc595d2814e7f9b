/*
 * Turns the raw 64-bit output of one seeded generator into bounded integers and floats by its own
 * arithmetic. Named draws first take values queued by name and fall back to the generator when the
 * queue is empty or its value is out of range. Integer and float draws both reduce to one unbiased
 * helper, and with tracing on each result is recorded. Results depend on the order of calls, since
 * all draws advance the same generator.
 */
#include "engine/random.h"

#include <algorithm>
#include <utility>

#include "engine/trace.h"

namespace eng {

Random::Random(std::uint64_t seed) : gen_(seed) {}

// Tracing stays as it was set; queued values, counts and a pending refusal are dropped.
void Random::seed(std::uint64_t s) {
    gen_.seed(s);
    fixed_.clear();
    drawn_.clear();
    refused_.reset();
}

void Random::fix(std::string_view name, std::vector<int> values) {
    auto& q = fixed_[std::string(name)];
    // Appends, so repeated calls for one name queue up behind values not yet drawn.
    q.insert(q.end(), values.begin(), values.end());
}

int Random::draw(std::string_view name, int lo, int hi_excl) {
    if (auto d = drawn_.find(name); d != drawn_.end()) ++d->second;
    else drawn_.emplace(name, 1);
    auto it = fixed_.find(name);
    bool fixed = it != fixed_.end() && !it->second.empty();
    int v = 0;
    if (fixed) {
        v = it->second.front();
        it->second.pop_front();
        // A value the draw cannot give would play a game no player can meet: refused, not moved into the range.
        if (hi_excl <= lo ? v != lo : v < lo || v >= hi_excl) {
            // The refused value has already left the queue, and an earlier refusal not yet taken
            // is kept.
            if (!refused_) refused_ = Refused{std::string(name), v, lo, hi_excl};
            fixed = false;
        }
    }
    if (!fixed) v = int_in(lo, hi_excl);
    if (traced_) note(name, lo, hi_excl, v, fixed);
    return v;
}

std::optional<Random::Refused> Random::take_refused() { return std::exchange(refused_, std::nullopt); }

long long Random::draws_of(std::string_view name) const {
    const auto d = drawn_.find(name);
    return d == drawn_.end() ? 0 : d->second;
}

// The views point into the map's keys, so they dangle after seed() clears it.
std::vector<std::string_view> Random::drawn_names() const {
    std::vector<std::string_view> names;
    for (const auto& [name, count] : drawn_) names.push_back(name);
    return names;
}

// Each redraw counts as a draw and uses up another queued value.
int Random::draw_not(std::string_view name, int lo, int hi_excl, int last) {
    if (static_cast<std::int64_t>(hi_excl) - lo <= 1) return draw(name, lo, hi_excl);
    int v = draw(name, lo, hi_excl);
    while (v == last) v = draw(name, lo, hi_excl);
    return v;
}

// The threshold is 2^64 mod n: for n = 6 it is 4, so 0 to 3 are redrawn and the values left divide
// evenly by 6.
std::uint64_t Random::below(std::uint64_t n) {
    // Rejection keeps every value equally likely; at most a handful of redraws in practice.
    const std::uint64_t threshold = (0 - n) % n;
    std::uint64_t x = gen_();
    while (x < threshold) x = gen_();
    return x % n;
}

void Random::note(std::string_view name, const nlohmann::json& lo, const nlohmann::json& hi,
                  const nlohmann::json& value, bool fixed) const {
    nlohmann::json j{{"lo", lo}, {"hi", hi}, {"value", value}};
    if (!name.empty()) j["name"] = name;
    if (fixed) j["fixed"] = true;
    trace().record("random", std::move(j));
}

int Random::range(int lo, int hi_excl) {
    const int v = int_in(lo, hi_excl);
    if (traced_) note({}, lo, hi_excl, v, false);
    return v;
}

int Random::int_in(int lo, int hi_excl) {
    if (hi_excl <= lo) return lo;
    // Widened first, because hi_excl - lo can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi_excl) - lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(below(span)));
}

float Random::range(float lo, float hi) {
    constexpr std::uint64_t steps = std::uint64_t{1} << 24;
    const std::uint64_t u = below(steps + 1);  // 0..steps, so both ends can come up
    float v = u == steps ? hi : lo;
    if (u != 0 && u != steps) {
        const double f = static_cast<double>(u) / static_cast<double>(steps);
        // Rounding to float could land just outside the ends, hence the clamp; lo may exceed hi.
        v = std::clamp(static_cast<float>(lo + (static_cast<double>(hi) - lo) * f), std::min(lo, hi), std::max(lo, hi));
    }
    if (traced_) note({}, trace_float(lo), trace_float(hi), trace_float(v), false);
    return v;
}

int Random::range_not(int lo, int hi_excl, int last) {
    if (static_cast<std::int64_t>(hi_excl) - lo <= 1) return range(lo, hi_excl);
    int v = range(lo, hi_excl);
    while (v == last) v = range(lo, hi_excl);
    return v;
}

Random& random() {
    static Random instance;
    return instance;
}

}  // namespace eng
