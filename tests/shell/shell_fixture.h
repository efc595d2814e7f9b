#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/scene_list.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

// Fresh world per test, with the app's scene list and scene files, for the shell screens and services.
class ShellTest : public ::testing::Test {
protected:
    std::optional<play::Game> game_;
    // The driver's game resets everything a run leaves behind: world, log, trace, store, shared state, random,
    // pending main-thread tasks and the service stand-ins.
    void SetUp() override { game_.emplace(); }
    void TearDown() override {
        game_.reset();
        eng::trace().set_time(0, 0);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::world().step();
    }
    // Runs frames until the game time reached t (seconds since the world's reset).
    static void run_until(double t) {
        while (eng::world().time() + 1e-9 < t) eng::world().step();
    }
    static std::vector<eng::TraceEvent> of(const std::string& kind) { return eng::trace().of_kind(kind); }
    // Trace events of a kind whose field `key` equals `value`.
    static std::vector<eng::TraceEvent> of(const std::string& kind, const std::string& key, const std::string& value) {
        std::vector<eng::TraceEvent> out;
        for (auto& e : eng::trace().of_kind(kind))
            if (e.data.contains(key) && e.data[key] == value) out.push_back(e);
        return out;
    }
    // The time of the last "scene" record of that name, or -1.
    static double loaded_at(const std::string& scene) {
        auto evs = of("scene", "name", scene);
        return evs.empty() ? -1 : evs.back().t;
    }
    static std::vector<std::string> scenes() {
        std::vector<std::string> out;
        for (auto& e : eng::trace().of_kind("scene")) out.push_back(e.data["name"].get<std::string>());
        return out;
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& l : eng::log_lines())
            if (l.level == eng::LogLevel::Error) out.push_back(l.text);
        return out;
    }
    // Press and release at a UI object's centre, one frame apart.
    static void click(const std::string& name) {
        eng::Vec3 p = eng::world().find(name).position();
        eng::world().input().press_world(p.xy());
        eng::world().step();
        eng::world().input().release();
        eng::world().step();
    }
};
