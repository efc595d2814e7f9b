#pragma once
// What the crafting levels' designer and showcase tests share: the kit and bite helpers and a fixture. Header only,
// since the benchmarks link the support sources without gtest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

namespace craft {

// `n` presses across the showcase's bite area.
inline std::string bites(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "press " + std::to_string(-1.5 + 0.1 * (i % 30)) + " 0.5\nrelease\n";
    return s;
}

inline int count_named(const std::string& name) {
    int n = 0;
    eng::world().for_each([&](eng::GameObject& o) { n += !o.destroyed() && o.name() == name; });
    return n;
}

inline std::vector<std::string> live_children(const std::string& name) {
    std::vector<std::string> out;
    for (auto& c : eng::world().find(name).children())
        if (!c->destroyed()) out.push_back(c->name());
    return out;
}

inline bool image_on(const std::string& name) { return eng::world().find(name).require<eng::Image>().enabled(); }

inline int count_of(const play::Game& g, const std::string& event) {
    auto ev = g.events();
    return int(std::count(ev.begin(), ev.end(), event));
}

// A level's kit designer and final showcase, played by pointer through the player-script driver.
class DesignerShowcase : public ::testing::Test {
protected:
    play::Game g;
    void play(const std::string& script) {
        play::Result r = g.run(script);
        ASSERT_TRUE(r.ok) << r.message;
    }
    // Designs the whole kit by the designer's own player script and arrives in the showcase; the ad services are
    // up, as they are when the app came through its splash, since the ways out go through the loader and its ads.
    void design_kit(const std::string& designer) {
        g.boot_with_services(designer);
        play::Result r = g.run_file(play::scene_dir() + "/play/" + designer + ".play");
        ASSERT_TRUE(r.ok) << r.message;
    }
    static const std::string& sprite_of(const std::string& name) {
        return eng::world().find(name).require<eng::SpriteRenderer>().sprite;
    }
    // How often that object's particles were played.
    int particles_played(const std::string& name) const {
        auto p = g.trace("particles");
        return int(std::count_if(p.begin(), p.end(), [&](auto& e) { return e.data["object"] == name; }));
    }
};

}  // namespace craft
