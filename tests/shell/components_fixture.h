#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

// Fresh engine state for each test of the small shared components.
class ComponentsTest : public ::testing::Test {
protected:
    std::optional<play::Game> game_;
    // The driver's game resets everything a run leaves behind: world, log, trace, store, shared state, random,
    // pending main-thread tasks and the service stand-ins.
    void SetUp() override { game_.emplace(); }
    void TearDown() override { game_.reset(); }

    static void steps(int n) {
        for (int i = 0; i < n; ++i) eng::world().step();
    }
    static int count_named(const std::string& name) {
        int n = 0;
        eng::world().for_each([&](eng::GameObject& o) {
            if (o.name() == name && !o.destroyed()) ++n;
        });
        return n;
    }
    static int trace_count(const std::string& kind, const std::string& object) {
        int n = 0;
        for (auto& e : eng::trace().of_kind(kind))
            if (e.data.value("object", std::string{}) == object) ++n;
        return n;
    }
    static void tap(eng::Vec2 p) {
        eng::world().input().press_world(p);
        eng::world().step();
        eng::world().input().release();
        eng::world().step();
    }
};
