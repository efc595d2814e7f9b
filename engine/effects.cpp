/*
 * Registers LightningEffect by name at program start, with its intensity field.
 */
#include "engine/effects.h"

#include "engine/registry.h"

namespace eng {
namespace {
const auto reg = register_type<LightningEffect>("LightningEffect").field("intensity", &LightningEffect::intensity);
}
}  // namespace eng
