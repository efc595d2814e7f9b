// Destroys asked by on_destroy while a scene unloads: the unload frees the scene, so they must not reach freed
// memory afterwards (the sanitizer build shows it when they do).
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/world.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// On its destruction it destroys a sibling component, as a painter releases the mesh renderer it made, and an
// object elsewhere in the scene.
struct Releaser : Component {
    std::string other;
    void on_destroy() override {
        enginetest::note(object().name() + ".on_destroy");
        if (auto* box = object().get<BoxCollider>()) world().destroy(*box);
        if (GameObject* o = world().find_or_null(other)) world().destroy(*o);
    }
};
const auto releaser_reg = register_type<Releaser>("TestReleaser");

class UnloadDestroyTest : public enginetest::EngineTest {};

TEST_F(UnloadDestroyTest, DestroysAskedWhileTheSceneUnloadsAreDropped) {
    struct Case {
        const char* name;
        const char* other;  // the object the releaser destroys
    };
    const Case cases[] = {{"a sibling component", ""}, {"a child of another root too", "leaf"}, {"itself", "first"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.boot_fixture("first", [&](World& w) {
            auto& a = w.create("first");
            a.add<Releaser>().other = c.other;
            a.add<BoxCollider>();
            w.create("leaf", &w.create("branch")).add<enginetest::Rec>();
        });
        enginetest::journal().clear();
        game.boot_fixture("second", [](World& w) { w.create("next"); });
        world().step();
        EXPECT_EQ(world().scene_name(), "second");
        EXPECT_EQ(world().find_or_null("first"), nullptr);
        // Each component of the old scene hears its on_destroy once.
        EXPECT_EQ(std::count(enginetest::journal().begin(), enginetest::journal().end(), "leaf.on_destroy"), 1);
        EXPECT_EQ(std::count(enginetest::journal().begin(), enginetest::journal().end(), "first.on_destroy"), 1);
        EXPECT_TRUE(errors().empty());
    }
}

}  // namespace
