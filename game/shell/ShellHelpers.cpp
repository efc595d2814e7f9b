#include "game/shell/ShellHelpers.h"

#include "engine/ui.h"

namespace shell {

void set_shown(std::string_view name, bool shown) {
    eng::GameObject& o = obj(name);
    if (auto* r = o.get<eng::SpriteRenderer>()) r->set_enabled(shown);
    else o.require<eng::Image>().set_enabled(shown);
}

}  // namespace shell
