#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/crafting/common/Drag.h"

using namespace eng;

// The template companion on the props of the batter scene, without that scene's script: presses and failed
// drags need none, so what each prop changes and restores is seen on its own.
namespace {

class DragRowsTest : public ::testing::Test {
protected:
    void SetUp() override { build("flour"); }
    // One prop in the scene, so that a press at its place reaches only it.
    GameObject& build(const std::string& prop) {
        world().reset();
        clear_log();
        trace().clear();
        sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
        world().load_scene_built("fixture", [&](World& w) {
            for (const char* n : {"up_sound", "down_sound"}) w.create(n).add<AudioSource>();
            for (const char* n : {"hand", "hand1", "better"}) w.create(n).add<SpriteRenderer>().sprite = "unit";
            auto& oven = w.create("oven");
            oven.set_local_position({-4, -4, 0});
            oven.add<SpriteRenderer>().sprite = "unit";
            auto& p = w.create(prop);
            p.set_local_position({2, 3, 0});
            p.add<SpriteRenderer>().sprite = "unit";
            p.get<SpriteRenderer>()->sorting_order = 2;
            for (int i = 0; i < 3; ++i) w.create(prop + "-part" + std::to_string(i), &p).add<SpriteRenderer>();
            p.add_by_name("Drag");
        });
        world().step();
        return world().find(prop);
    }
    // Press at the prop's centre, and let go, each followed by one frame.
    static void press() {
        world().input().press_world({2, 3});
        world().step();
    }
    static void let_go() {
        world().input().release();
        world().step();
    }
    static int errors() {
        int n = 0;
        for (auto& l : log_lines()) n += l.level == LogLevel::Error ? 1 : 0;
        return n;
    }
    static int sounds(const char* name) {
        int n = 0;
        for (auto& e : trace().of_kind("sound"))
            if (e.data["object"] == name) ++n;
        return n;
    }
    static int order(const std::string& name) { return world().find(name).require<SpriteRenderer>().sorting_order; }
    static bool shown(const char* name) { return world().find(name).require<SpriteRenderer>().enabled(); }
};

}  // namespace

TEST_F(DragRowsTest, FailedDragsRestoreTheirPropButNotEverythingThePressChanged) {
    struct Case {
        const char* prop;
        Vec2 to;  // where the pointer is let go (the press is at the prop's centre)
    };
    // On the fixed box's bounds and outside it: all fail.
    for (const Case& c : {Case{"flour", {0.73f, 0}}, Case{"plate", {0, -1.11f}}, Case{"bowl-2-back", {3, 3}}}) {
        SCOPED_TRACE(c.prop);
        auto& prop = build(c.prop);
        press();
        world().input().move_world(c.to);
        world().step();
        world().step();
        EXPECT_FALSE(shown("hand"));
        let_go();
        EXPECT_NE(prop.get<Drag>(), nullptr);
        EXPECT_EQ(prop.position(), (Vec3{2, 3, 0}));
        EXPECT_EQ(sounds("up_sound"), 1);
        EXPECT_EQ(sounds("down_sound"), 1);
        EXPECT_TRUE(shown("hand"));
        EXPECT_EQ(order(c.prop), 2);
        EXPECT_EQ(errors(), 0);
    }
    // The bowl's release puts its parts back; the flour's leaves its child 0 raised, the plate's the butter.
    EXPECT_EQ(order("bowl-2-back-part0"), 3);
    EXPECT_EQ(order("bowl-2-back-part1"), 3);
    EXPECT_EQ(order("bowl-2-back-part2"), 3);
    build("flour");
    press();
    let_go();
    EXPECT_EQ(order("flour-part0"), 15);
    EXPECT_EQ(order("flour-part1"), 0);
    build("plate");
    press();
    let_go();
    EXPECT_EQ(order("better"), 15);
}

TEST_F(DragRowsTest, TheTrayAndTheBowlUseTheirOwnHints) {
    build("bowl-back");
    press();
    EXPECT_FALSE(shown("hand1"));
    EXPECT_TRUE(shown("hand"));
    let_go();
    EXPECT_TRUE(shown("hand1"));

    build("try");
    press();
    EXPECT_TRUE(shown("hand"));
    EXPECT_TRUE(shown("hand1"));
    let_go();
    EXPECT_EQ(order("try"), 2);
}

TEST_F(DragRowsTest, APropOfAnyOtherNameOnlyDragsAndSpringsBack) {
    auto& prop = build("spatula");
    EXPECT_FALSE(world().platform().multi_touch) << "one pointer drives every drag once a companion started";
    press();
    world().input().move_world({0, 0});  // inside the ingredients' box
    world().step();
    world().step();
    EXPECT_EQ(prop.position(), (Vec3{0, 0, 0}));
    let_go();
    EXPECT_NE(prop.get<Drag>(), nullptr);
    EXPECT_EQ(prop.position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(sounds("up_sound"), 1);
    EXPECT_EQ(sounds("down_sound"), 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(DragRowsTest, RemovingTheCompanionEndsTheDragAndKeepsTheCollider) {
    auto& prop = build("spatula");
    press();
    world().destroy(*prop.get<Drag>());
    world().step();
    world().input().move_world({0, 0});
    world().step();
    let_go();
    EXPECT_EQ(sounds("up_sound"), 1);
    EXPECT_EQ(prop.position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(sounds("down_sound"), 0);
    EXPECT_NE(prop.get<BoxCollider>(), nullptr);
}
