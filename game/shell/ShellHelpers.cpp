/*
 * Switches an object's picture on or off and runs the loading bar's timed steps.
 */
#include "game/shell/ShellHelpers.h"

#include "engine/ui.h"

namespace shell {

void set_shown(std::string_view name, bool shown) {
    eng::GameObject& o = obj(name);
    if (auto* r = o.get<eng::SpriteRenderer>()) r->set_enabled(shown);
    else o.require<eng::Image>().set_enabled(shown);
}

eng::Steps LoadingBarScreen::fill_loading_bar() {
    auto mask_to = [](float x) { move_local_x("DepthMask", x, 0.3f).ease(eng::Ease::Linear); };
    move_local_x("Loading_title", 0.12f, 0.3f);
    move_local_x("bar-back", 0.01f, 0.3f);
    co_await eng::wait(0.7);
    // Five steps of 0.7 s after the first 0.7 s wait put the last move at 4.2 s; its own 0.3 s
    // slide is not awaited.
    for (float x : kMaskBarSteps) {
        mask_to(x);
        co_await eng::wait(0.7);
    }
    mask_to(kMaskBarFull);
}

}  // namespace shell
