#include "services/clock.h"

#include <utility>

namespace svc {

namespace {
// Set once by the host before any service runs; the load worker only reads it.
Clock& clock() {
    static Clock c;
    return c;
}
}  // namespace

void set_clock(Clock c) { clock() = std::move(c); }

double now() { return clock() ? clock()() : 0.0; }

}  // namespace svc
