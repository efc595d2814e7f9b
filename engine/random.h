#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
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

    // Named draws: a draw named in fix() takes the fixed values in order before it goes back to the generator;
    // tests fix a scene's draws this way. A fixed value outside the draw's range is not used: the draw takes the
    // generator's value and the value is kept as refused. seed() drops what is left.
    void fix(std::string_view name, std::vector<int> values);
    int draw(std::string_view name, int lo, int hi_excl);
    int draw_not(std::string_view name, int lo, int hi_excl, int last);

    // A fixed value a draw did not use, with the draw's range [lo, hi_excl).
    struct Refused {
        std::string name;
        int value = 0, lo = 0, hi_excl = 0;
    };
    // The first value refused since the last call, if any; taking it forgets the rest.
    std::optional<Refused> take_refused();
    // How many draws of that name came since seed(); the names that came, sorted, for a message about a name that
    // never comes.
    long long draws_of(std::string_view name) const;
    std::vector<std::string_view> drawn_names() const;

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
    std::map<std::string, long long, std::less<>> drawn_;
    std::optional<Refused> refused_;
};

Random& random();

}  // namespace eng
