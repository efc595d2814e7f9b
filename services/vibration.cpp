/*
 * Counts each vibration and traces it; reset() clears only the count.
 */
#include "services/vibration.h"

#include "engine/trace.h"

namespace svc {

void Vibration::vibrate() {
    ++count_;
    eng::trace().record("vibrate");
}

Vibration& vibration() {
    static Vibration v;
    return v;
}

}  // namespace svc
