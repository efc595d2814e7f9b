#include "engine/random.h"

#include <algorithm>

namespace eng {

Random::Random(std::uint64_t seed) : gen_(seed) {}

void Random::seed(std::uint64_t s) {
    gen_.seed(s);
    fixed_.clear();
}

void Random::fix(std::string_view name, std::vector<int> values) {
    auto& q = fixed_[std::string(name)];
    q.insert(q.end(), values.begin(), values.end());
}

int Random::draw(std::string_view name, int lo, int hi_excl) {
    auto it = fixed_.find(name);
    if (it == fixed_.end() || it->second.empty()) return range(lo, hi_excl);
    int v = it->second.front();
    it->second.pop_front();
    return hi_excl <= lo ? lo : std::clamp(v, lo, hi_excl - 1);
}

int Random::draw_not(std::string_view name, int lo, int hi_excl, int last) {
    if (static_cast<std::int64_t>(hi_excl) - lo <= 1) return draw(name, lo, hi_excl);
    int v = draw(name, lo, hi_excl);
    while (v == last) v = draw(name, lo, hi_excl);
    return v;
}

std::uint64_t Random::below(std::uint64_t n) {
    // Rejection keeps every value equally likely; at most a handful of redraws in practice.
    const std::uint64_t threshold = (0 - n) % n;
    std::uint64_t x = gen_();
    while (x < threshold) x = gen_();
    return x % n;
}

int Random::range(int lo, int hi_excl) {
    if (hi_excl <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi_excl) - lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(below(span)));
}

float Random::range(float lo, float hi) {
    constexpr std::uint64_t steps = std::uint64_t{1} << 24;
    const std::uint64_t u = below(steps + 1);  // 0..steps, so both ends can come up
    if (u == steps) return hi;
    if (u == 0) return lo;
    const double f = static_cast<double>(u) / static_cast<double>(steps);
    const auto v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * f);
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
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
