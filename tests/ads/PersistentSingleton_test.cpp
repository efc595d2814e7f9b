/*
 * Checks the life of components reached through Instance(): one is found in the scene or made on
 * demand, outlives a scene load when persistent, and is replaced once destroyed. Each test builds
 * its scenes with load, then compares addresses, object names and counts in the engine's world.
 * The tests share that world, so the fixture resets it before and after each one; a leftover
 * instance could otherwise be found by the next test.
 */
#include "game/ads/PersistentSingleton.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/VelmoraAds.h"

namespace {

// Reads the mediation manager while it wakes, before any later object of the scene has woken.
struct EarlyReader : eng::Component {
    MaxMediationManager* seen = nullptr;
    void awake() override { seen = &MaxMediationManager::Instance(); }
};
const auto reg = eng::register_type<EarlyReader>("PersistentSingletonTest_EarlyReader");

class PersistentSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        eng::clear_log();
        eng::trace().clear();
        eng::settings().set("ads.config_url", "");
    }
    void TearDown() override { eng::world().reset(); }

    static void load(
        const std::string& name, const std::function<void(eng::World&)>& build = [](eng::World&) {}) {
        eng::world().load_scene_built(name, build);
    }
};

TEST_F(PersistentSingletonTest, InstanceWithoutAnyCopyMakesOneThatPersists) {
    load("empty");
    VelmoraAds& made = VelmoraAds::Instance();
    EXPECT_EQ(made.object().name(), "VelmoraAds");
    EXPECT_TRUE(made.object().persistent());
    load("next");
    EXPECT_EQ(&VelmoraAds::Instance(), &made);
    EXPECT_EQ(eng::world().find_objects_of_type<VelmoraAds>().size(), 1u);
}

TEST_F(PersistentSingletonTest, LaterCopyRemovesItsWholeObject) {
    load("first", [](eng::World& w) { w.create("Ads").add<VelmoraAds>().bundleIdentifier = "first"; });
    VelmoraAds* first = &VelmoraAds::Instance();
    load("again", [](eng::World& w) {
        auto& o = w.create("Ads");
        o.add<VelmoraAds>().bundleIdentifier = "second";
        // EarlyReader serves here as a marker: if only the second VelmoraAds component were
        // removed, this sibling would still be counted below.
        o.add<EarlyReader>();
    });
    // A destroyed object stays in memory until its frame ends, so one step runs before the counts.
    eng::world().step();
    EXPECT_EQ(&VelmoraAds::Instance(), first);
    EXPECT_EQ(first->bundleIdentifier, "first");
    EXPECT_EQ(eng::world().find_or_null("Ads"), &first->object());
    EXPECT_EQ(eng::world().find_objects_of_type<EarlyReader>().size(), 0u) << "the copy's object goes whole";
}

TEST_F(PersistentSingletonTest, FoundBeforeItsWakeStaysButEndsWithItsScene) {
    EarlyReader* reader = nullptr;
    load("scene", [&](eng::World& w) {
        // Reader is created before Mediation so that its awake calls Instance() while the manager
        // has yet to wake.
        reader = &w.create("Reader").add<EarlyReader>();
        w.create("Mediation").add<MaxMediationManager>();
    });
    ASSERT_NE(reader->seen, nullptr);
    EXPECT_EQ(reader->seen->object().name(), "Mediation");
    // Being found this early leaves the object tied to its scene, so the next load removes it.
    EXPECT_FALSE(reader->seen->object().persistent());
    EXPECT_TRUE(MaxMediationManager::HasInstance());

    load("next");
    EXPECT_FALSE(MaxMediationManager::HasInstance());
    MaxMediationManager& made = MaxMediationManager::Instance();
    EXPECT_EQ(made.object().name(), "MaxMediationManager");
    EXPECT_TRUE(made.object().persistent());
}

TEST_F(PersistentSingletonTest, DestroyedInstanceCountsAsEmptyAtOnce) {
    // Within a frame the destroyed object is still in memory until the frame ends.
    struct Replacer : eng::Component {
        VelmoraAds* replacement = nullptr;
        void update() override {
            // Without this guard a later frame would destroy the replacement too.
            if (replacement) return;
            eng::world().destroy(VelmoraAds::Instance().object());
            replacement = &VelmoraAds::Instance();
        }
    };
    Replacer* replacer = nullptr;
    load("scene", [&](eng::World& w) { replacer = &w.create("Replacer").add<Replacer>(); });
    // This call makes the instance; the mark lets the check below tell it from a fresh one, whose
    // identifier is empty.
    VelmoraAds::Instance().bundleIdentifier = "first";
    eng::world().step();
    ASSERT_NE(replacer->replacement, nullptr);
    EXPECT_TRUE(replacer->replacement->bundleIdentifier.empty());
    EXPECT_EQ(&VelmoraAds::Instance(), replacer->replacement);
    EXPECT_EQ(eng::world().find_objects_of_type<VelmoraAds>().size(), 1u);
}

}  // namespace
