// No benchmark reads the trace back: it keeps nothing, so the frames measured build no records for it, as a run
// without --trace builds none beyond what its journey counts.
#include "engine/trace.h"

namespace {
const bool quiet = (eng::trace().keep_only({}), true);
}  // namespace
