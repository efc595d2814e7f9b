#pragma once
#include <functional>

// The game time, in seconds, on which the stand-ins schedule what they deliver later. The host gives it (the runner
// and the test driver pass the world's clock); until then it reads 0.
namespace svc {

using Clock = std::function<double()>;
void set_clock(Clock clock);
double now();

}  // namespace svc
