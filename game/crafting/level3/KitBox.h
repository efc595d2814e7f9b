#pragma once
#include <array>

#include "game/crafting/common/CraftScene.h"

// The eight kit-box parts: the icon dragged, its target rect, the part that grows, its step method, and whether
// its drop plays a win sound. Shared by the kit-box scene and the spare assembly script.
struct KitBoxPart {
    const char* icon;
    const char* rect;
    const char* part;
    const char* step;
    bool win_sound;
};
inline constexpr std::array<KitBoxPart, 8> kKitBoxParts{{
    {"icon-kit-left", "kit-left-side-rect", "kit-left-side", "kit_left_drag", true},
    {"icon-kit-front", "front-kit _rect", "front-kit", "kit_front_drag", true},
    {"icon-kit-right", "kit-right_rect", "kit-right", "kit_right_drag", true},
    {"icoon-first-door-kit", "first-door-kit_rect", "first-door-kit", "kit_door_drag", true},
    {"icon-second-door", "kit-door_rect", "kit-door", "kit_door2_drag", false},
    {"icon-mirror", "mirror_rect", "mirror", "kit_mirror_drag", true},
    {"icon-kitinside", "kit-inside-rect", "kit-inside", "kit_inside_drag", true},
    {"icon-kit-inside-bar", "kit-inside-bar_rect", "kit-inside-bar", "kit_insidebar_drag", true},
}};

// A part's drop: its icon hidden, the part grown, the sparkles and (but for the second door) a win sound.
inline void grow_kit_part(const KitBoxPart& p) {
    CraftScene::hide(p.icon);
    CraftScene::scale(p.part, 1, 1, 0.4f);
    CraftScene::play("Sparkles");
    if (p.win_sound) CraftScene::win_sound_play(4);
}
