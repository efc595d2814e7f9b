#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one seedable generator. The mapping from raw draws to ranges is our own, so a seed gives
// the same results with every standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1);
  void seed(std::uint64_t s);

  int range(int lo, int hi_excl);  // [lo, hi_excl); lo when hi_excl <= lo
  float range(float lo, float hi);  // [lo, hi], both ends included
  // Draws again while the result equals last; a range holding one value returns it.
  int range_not(int lo, int hi_excl, int last);

 private:
  std::uint64_t below(std::uint64_t n);  // uniform in [0, n), n > 0
  std::mt19937_64 gen_;
};

Random& random();

}  // namespace eng
