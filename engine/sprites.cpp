/*
 * Keeps one process-wide table of sprite definitions by name, where asking for an unknown name can
 * add a placeholder under it.
 */
#include "engine/sprites.h"

#include <functional>

namespace eng {

SpriteRegistry& sprites() {
    static SpriteRegistry r;
    return r;
}

void SpriteRegistry::add(SpriteDef d) {
    // Copied first, because the move below may empty the definition's name.
    std::string key = d.name;
    sprites_[key] = std::move(d);
}

void SpriteRegistry::remove(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) sprites_.erase(it);
}

const SpriteDef* SpriteRegistry::find(std::string_view name) const {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return nullptr;
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const SpriteDef& SpriteRegistry::get_or_default(std::string_view name) {
    if (const SpriteDef* d = find(name)) return *d;
    static SpriteDef none{"", {1, 1}, {0.5f, 0.5f}, {0.8f, 0.8f, 0.8f, 1}};
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return none;
    SpriteDef d{std::string(name)};
    // Each channel takes one byte of the name's hash: 0 gives 0.35 and 255 gives about 0.99, so no
    // channel goes above 1.
    std::size_t h = std::hash<std::string_view>{}(name);
    d.tint = {0.35f + float(h & 0xff) / 400.f, 0.35f + float((h >> 8) & 0xff) / 400.f,
              0.35f + float((h >> 16) & 0xff) / 400.f, 1};
    add(d);
    return sprites_.find(name)->second;
}

}  // namespace eng
