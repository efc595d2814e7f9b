#pragma once
// Account identifiers and keys are never written into the repository: scene data and start values
// name a setting as "${setting.key:placeholder}", read when the service wakes.

#include <string>

namespace VelmoraStudio {

// The setting's value (or the placeholder when it is not set) for "${key:placeholder}" and
// "${key}"; any other text unchanged.
std::string resolve_account_id(const std::string& value);

}  // namespace VelmoraStudio
