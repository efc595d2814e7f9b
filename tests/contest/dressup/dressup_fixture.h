/*
 * Holds one running game for a dress-up test and gives short calls to drive it and read the world
 * it fills. SetUp builds the game and sets the wall clock; a test then boots a scene, plays script
 * lines or lets time pass, and reads objects, the store and the trace. The object and store
 * readers are static because they go through the engine's global world and store, so they show
 * whatever the current game has put there.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/clock.h"
#include "engine/components.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

// A fresh game per test with the wall clock set; helpers read the dress-up screens by object name.
class DressUpTest : public ::testing::Test {
protected:
    static constexpr const char* kNow = "2026-03-10 10:00:00";

    void SetUp() override { fresh(); }
    // The old game is destroyed before the new one is built, so the two do not overlap on the
    // engine's global state. A test may call this again to start over.
    void fresh() {
        game_.reset();
        game_ = std::make_unique<play::Game>();
        set_now(kNow);
    }
    // The text must be a valid civil time, as the parsed result is dereferenced unchecked.
    static void set_now(const char* text) { eng::wall_clock().set(*eng::parse_civil(text)); }
    static eng::CivilSeconds civil(const char* text) { return *eng::parse_civil(text); }
    play::Game& game() { return *game_; }
    void boot(const std::string& scene) { game_->boot(scene); }
    // ASSERT_TRUE returns from this helper only: after a failed script the calling test goes on,
    // with the failure recorded.
    void run(const std::string& script) {
        play::Result r = game_->run(script);
        ASSERT_TRUE(r.ok) << r.message;
    }
    void click(const std::string& name) { run("click " + name); }
    void seconds(double s) { game_->seconds(s); }
    void frames(int n) { game_->frames(n); }

    static eng::GameObject& obj(const std::string& name) { return eng::world().find(name); }
    static bool active(const std::string& name) { return eng::world().find_or_null(name) != nullptr; }
    static const std::string& text(const std::string& name) { return obj(name).require<eng::Text>().text; }
    static const std::string& image(const std::string& name) { return obj(name).require<eng::Image>().sprite; }
    static const std::string& sprite(const std::string& name) {
        return obj(name).require<eng::SpriteRenderer>().sprite;
    }
    static eng::Store& store() { return eng::store(); }
    static GameManager& gm() { return GameManager::Instance(); }
    // Every object of that name, active or not.
    static eng::GameObject& any(const std::string& name) {
        eng::GameObject* found = nullptr;
        eng::world().for_each([&](eng::GameObject& o) {
            // The first match is kept and later objects of the same name are passed over.
            if (!found && o.name() == name) found = &o;
        });
        if (!found) throw eng::LookupError(name);
        return *found;
    }
    int played(const std::string& sound) const {
        int n = 0;
        // A sound entry without an object field reads as an empty string, so it does not count for
        // a named sound.
        for (auto& e : game_->trace("sound"))
            if (e.data.value("object", std::string()) == sound) ++n;
        return n;
    }
    void expect_no_errors() {
        auto errors = game_->errors();
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    }

private:
    std::unique_ptr<play::Game> game_;
};
