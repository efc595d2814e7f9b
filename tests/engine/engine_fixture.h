#pragma once
// Small fixture scenes for the engine's tests: a component that writes its hooks to a journal, and a fresh world.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "tests/support/driver.h"

namespace enginetest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}
inline void note(std::string s) { journal().push_back(std::move(s)); }

// Writes "<object>.<hook>" for every hook; updates only when log_updates is set. `act` runs in the next update.
struct Rec : eng::Component {
    bool log_updates = false;
    bool keep = false;  // asks to be kept across loads when it wakes
    int updates = 0;
    std::function<void(Rec&)> act;
    std::function<void(Rec&)> on_press;  // runs in the pointer press handler when set

    std::string who() const { return object().name(); }
    void awake() override {
        note(who() + ".awake");
        if (keep) eng::world().dont_destroy_on_load(object());
    }
    void on_enable() override { note(who() + ".on_enable"); }
    void on_disable() override { note(who() + ".on_disable"); }
    void start() override { note(who() + ".start"); }
    void update() override {
        ++updates;
        if (log_updates) note(who() + ".update");
        if (act) {
            auto a = std::move(act);
            act = nullptr;
            a(*this);
        }
    }
    void on_destroy() override { note(who() + ".on_destroy"); }
    void on_pointer_down() override {
        if (on_press) on_press(*this);
    }
    void on_scene_loaded(std::string_view s) override { note(who() + ".scene_loaded:" + std::string(s)); }
    void on_app_focus(bool f) override { note(who() + ".focus:" + std::to_string(int(f))); }
    void Ping() { note(who() + ".Ping"); }
    void PingInt(int i) { note(who() + ".Ping:" + std::to_string(i)); }
    void PingRec(Rec* r) { note(who() + ".Ping:" + (r ? std::string(r->log_updates ? "logging" : "quiet") : "none")); }
    // A handler whose lookup misses: the engine must end it at the miss.
    void Fail() {
        note(who() + ".before");
        eng::world().find("missing");
        note(who() + ".never");
    }
    // A step list whose second segment misses.
    eng::Steps FailNextFrame() {
        co_await eng::next_frame();
        Fail();
        co_await eng::next_frame();
        note(who() + ".never");
    }
};

inline const auto rec_registration = eng::register_type<Rec>("TestRec")
                                         .method("Ping", &Rec::Ping)
                                         .method("PingInt", &Rec::PingInt)
                                         .method("PingRec", &Rec::PingRec)
                                         .method("Fail", &Rec::Fail)
                                         .field("keep", &Rec::keep)
                                         .field("log_updates", &Rec::log_updates);

// A fresh world per test, and a private folder for scene files the test writes.
class EngineTest : public ::testing::Test {
protected:
    play::Game game;
    std::filesystem::path dir;

    void SetUp() override {
        journal().clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(::testing::TempDir()) /
              ("sweetkit-engine-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "pieces");
        eng::world().set_scene_dir(dir.string());
    }
    void TearDown() override {
        journal().clear();
        std::filesystem::remove_all(dir);
    }
    std::string write(const std::string& rel, const std::string& text) const {
        auto p = dir / rel;
        std::ofstream(p) << text;
        return p.string();
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& l : eng::log_lines())
            if (l.level == eng::LogLevel::Error) out.push_back(l.text);
        return out;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::world().step();
    }
};

}  // namespace enginetest
