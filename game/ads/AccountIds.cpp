#include "game/ads/AccountIds.h"

#include "engine/settings.h"

namespace VelmoraStudio {

std::string resolve_account_id(const std::string& value) {
    if (value.size() < 3 || value.compare(0, 2, "${") != 0 || value.back() != '}') return value;
    const std::string inner = value.substr(2, value.size() - 3);
    const auto colon = inner.find(':');
    if (colon == std::string::npos) return eng::settings().get(inner);
    return eng::settings().get(inner.substr(0, colon), inner.substr(colon + 1));
}

}  // namespace VelmoraStudio
