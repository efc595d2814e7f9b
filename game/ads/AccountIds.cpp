#include "game/ads/AccountIds.h"

#include "engine/settings.h"

namespace VelmoraStudio {

std::string resolve_account_id(const std::string& value) {
    if (value.size() < 3 || value.compare(0, 2, "${") != 0 || value.back() != '}') return value;
    const std::string inner = value.substr(2, value.size() - 3);
    const auto colon = inner.find(':');
    const std::string placeholder = colon == std::string::npos ? std::string{} : inner.substr(colon + 1);
    std::string id = eng::settings().get(inner.substr(0, colon), placeholder);
    // A value given in settings is a real id or key: masked wherever the app writes text. Placeholders are not.
    if (id != placeholder) eng::add_secret(id);
    return id;
}

}  // namespace VelmoraStudio
