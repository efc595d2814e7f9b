#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The one seedable generator. The mapping from raw draws to ranges is our own, so a seed gives
// the same results with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);
    void seed(std::uint64_t s);

    int range(int lo, int hi_excl);   // [lo, hi_excl); lo when hi_excl <= lo
    float range(float lo, float hi);  // [lo, hi], both ends included
    // Draws again while the result equals last; a range holding one value returns it.
    int range_not(int lo, int hi_excl, int last);

    // Named draws: a draw named in fix() takes the fixed values in order (each clamped into its range) before
    // it goes back to the generator; tests fix a scene's draws this way. seed() drops what is left.
    void fix(std::string_view name, std::vector<int> values);
    int draw(std::string_view name, int lo, int hi_excl);
    int draw_not(std::string_view name, int lo, int hi_excl, int last);

    // While on, every draw is a "random" trace line: its range, its result and, for a named draw, its name.
    void set_traced(bool on) { traced_ = on; }

private:
    std::uint64_t below(std::uint64_t n);  // uniform in [0, n), n > 0
    int int_in(int lo, int hi_excl);
    void note(std::string_view name, const nlohmann::json& lo, const nlohmann::json& hi, const nlohmann::json& value,
              bool fixed) const;
    bool traced_ = false;
    std::mt19937_64 gen_;
    std::map<std::string, std::deque<int>, std::less<>> fixed_;
};

Random& random();

}  // namespace eng
