/*
 * Answers the buttons of an exit pop-up by scaling one object, "Exit_popup", up or down over a
 * second. The handlers are registered by name at the end, so renaming one also means changing its
 * string.
 */
#include "game/shell/pop_up_script.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellHelpers.h"

namespace {
// Overwrites size and centre with fixed values, so repeated presses do not accumulate.
void reset_collider(std::string_view name, eng::Vec3 size) {
    auto& box = shell::obj(name).require<eng::BoxCollider>();
    box.size = size;
    box.center = {0, 0, 0};
}
}  // namespace

void pop_up_script::Exit_Button() {
    eng::world().tweens().scale(shell::obj("Exit_popup"), {1, 1, 0}, 1.f);
    shell::play_sound("pop_upsound");
}

void pop_up_script::No_btn() {
    eng::world().tweens().scale(shell::obj("Exit_popup"), {0, 0, 0}, 1.f);
    reset_collider("no-button-pop-up", {0.98f, 0.79f, 0});
    shell::play_sound("pop_upsound");
}

void pop_up_script::Yes_btn() {
    // Set before the load, because the loading scene reads this key and maps "selection" to
    // "ZEF_Level_selection".
    GameManager::Instance().Level_name = "selection";
    eng::world().load_scene("ZEF_Loading");
    reset_collider("pop-up-button", {0.99f, 0.79f, 0});
    shell::play_sound("pop_upsound");
}

namespace {
const auto reg = eng::register_type<pop_up_script>("pop_up_script")
                     .method("Exit_Button", &pop_up_script::Exit_Button)
                     .method("No_btn", &pop_up_script::No_btn)
                     .method("Yes_btn", &pop_up_script::Yes_btn);
}
