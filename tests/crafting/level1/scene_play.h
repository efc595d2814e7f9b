#pragma once
// Shared fixture of the level-1 scene tests: a fresh game per boot, and a scene's own player script played up to a
// chosen line, so a test starts from the state a player reaches there.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "tests/support/driver.h"

namespace l1test {

class ScenePlay : public ::testing::Test {
protected:
    std::unique_ptr<play::Game> game_ = std::make_unique<play::Game>();
    play::Game& g() { return *game_; }
    const play::Game& g() const { return *game_; }

    // A fresh game (trace included) on the scene, so each case of a table starts clean.
    void boot(const std::string& scene) {
        game_.reset();
        game_ = std::make_unique<play::Game>();
        g().boot(scene);
    }
    void play(const std::string& script) {
        play::Result r = g().run(script);
        ASSERT_TRUE(r.ok) << r.message;
    }
    // Boots the scene and plays its own player script up to (not including) the first line starting with `stop`.
    void play_until(const std::string& scene, const std::string& stop) {
        boot(scene);
        play_head(scene, stop);
    }
    // As play_until, with an integer stored before the scene starts (what an earlier scene would have left).
    void play_until_with(const std::string& scene, const std::string& stop, const char* key, int value) {
        game_.reset();
        game_ = std::make_unique<play::Game>();
        eng::store().set_int(key, value);
        g().boot(scene);
        play_head(scene, stop);
    }
    void play_head(const std::string& scene, const std::string& stop) {
        std::ifstream in(play::scene_dir() + "/play/" + scene + ".play");
        std::string line, head;
        bool found = false;
        while (std::getline(in, line)) {
            if (line.rfind(stop, 0) == 0) {
                found = true;
                break;
            }
            head += line + "\n";
        }
        ASSERT_TRUE(found) << stop;
        play(head);
    }

    static std::string at(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }
    static bool near(eng::Vec3 p, float x, float y) { return std::fabs(p.x - x) < 1e-3f && std::fabs(p.y - y) < 1e-3f; }
    static eng::GameObject& obj(const std::string& name) { return eng::world().find(name); }
    static float alpha(const std::string& name) { return obj(name).require<eng::SpriteRenderer>().color.a; }
    static bool shown(const std::string& name) { return obj(name).require<eng::SpriteRenderer>().enabled(); }
    static eng::Vec3 local(const std::string& name) { return obj(name).local_position(); }
    static bool tap_enabled(const std::string& name) { return obj(name).require<eng::TapButton>().enabled(); }
    static bool armed(const std::string& name) { return eng::player_armed(obj(name)); }
    static bool image_on(const std::string& name) { return obj(name).require<eng::Image>().enabled(); }
    // Trace lines of that kind about that object.
    int traced(const char* kind, const std::string& object) const {
        int n = 0;
        for (auto& e : g().trace(kind)) n += e.data.value("object", "") == object;
        return n;
    }
    // The live drag companions on an object: arming twice must not leave two.
    static int companions(eng::GameObject& o) {
        int n = 0;
        for (auto& c : o.components()) n += !c->destroyed() && dynamic_cast<DragCompanion*>(c.get()) != nullptr;
        return n;
    }
    int win_sounds() const {
        int n = 0;
        for (auto& e : g().trace("sound")) n += e.data.value("object", "").rfind("complete_sound", 0) == 0;
        return n;
    }
};

}  // namespace l1test
