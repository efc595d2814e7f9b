#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace eng {

struct SpriteDef {
    std::string name;
    Vec2 size{1, 1};         // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0..1 within the rect
    Color tint{1, 1, 1, 1};  // placeholder colour for snapshots
};

// Sprites by name. Paths built from data ("kit 2/" + a stored name) resolve here and never reach the file system.
class SpriteRegistry {
public:
    void add(SpriteDef d);
    // nullptr for unknown names and for names holding ".." or starting with "/".
    const SpriteDef* find(std::string_view name) const;
    // Unknown sprites still draw: a 1x1 square with a tint derived from the name.
    const SpriteDef& get_or_default(std::string_view name);
    void remove(std::string_view name);  // a scene file that fails takes back the sprites it added
    void clear() { sprites_.clear(); }
    std::size_t size() const { return sprites_.size(); }

private:
    std::map<std::string, SpriteDef, std::less<>> sprites_;
};

SpriteRegistry& sprites();

}  // namespace eng
