// Scene files: the object tree, components with fields and references, pieces; and broken files, which load
// nothing (not even their sprites) and name the file, the object path and the field.
#include <gtest/gtest.h>

#include "engine/scene_file.h"
#include "engine/sprites.h"
#include "engine/ui.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

class SceneFileTest : public EngineTest {};

TEST_F(SceneFileTest, BuildsTheTreeComponentsReferencesAndPieces) {
    write("pieces/popup.json", R"({
      "sprites": {"panel": [4, 3]},
      "objects": [{"name": "Popup", "sprite": "panel", "pos": [0, 0, 0],
                   "children": [{"name": "Yes", "button": {"target": {"ref": "Popup"}, "method": "Ping"}}]}]})");
    const std::string path = write("Scene_A.json", R"({
      "camera": {"size": 6, "pos": [0, 1, -10]},
      "sprites": {"cup": [2, 1], "hand": {"size": [0.5, 1], "pivot": [0.25, 0.75]}},
      "objects": [
        {"name": "Script", "components": [{"type": "TestRec", "log_updates": true},
                                          {"type": "TestRec", "fields": {"keep": false}, "enabled": false}]},
        {"name": "cup", "tag": "Prop", "pos": [1, 2], "rot": 90, "scale": 2,
         "sprite": {"sprite": "cup", "order": 3}, "collider": true,
         "tap_button": {"target": {"ref": "Script"}, "press": "Ping"},
         "children": [{"name": "lid", "active": false, "pos": [0, 1, -1]}, {"name": "hand", "sprite": "hand"}]},
        {"name": "Canvas", "children": [
          {"name": "Next_btn", "image": {"size": [1, 0.5]},
           "button": {"target": {"path": "Script"}, "method": "PingInt", "arg": 3}},
          {"name": "Rec_btn", "image": {"size": [1, 0.5]},
           "button": {"target": {"ref": "Script"}, "method": "PingRec",
                      "arg": {"ref": "Script", "component": "TestRec"}}}]},
        {"piece": "popup", "pos": [0, -3, 0]}
      ]})");
    ASSERT_TRUE(world().load_scene_file(path)) << (errors().empty() ? "" : errors().front());
    EXPECT_EQ(world().scene_name(), "Scene_A");
    EXPECT_EQ(world().camera().orthographic_size, 6.f);

    GameObject& cup = world().find("cup");
    EXPECT_EQ(cup.tag(), "Prop");
    EXPECT_EQ(cup.local_position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(cup.local_euler(), (Vec3{0, 0, 90}));
    EXPECT_EQ(cup.local_scale(), (Vec3{2, 2, 1}));
    ASSERT_EQ(cup.child_count(), 2u);
    EXPECT_FALSE(cup.child(0).active_self());
    EXPECT_EQ(cup.child(0).local_position().z, -1.f);  // z kept as given
    EXPECT_EQ(world().find_or_null("lid"), nullptr);   // inactive
    ASSERT_NE(cup.get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(cup.get<SpriteRenderer>()->sorting_order, 3);
    ASSERT_NE(cup.get<BoxCollider>(), nullptr);
    EXPECT_EQ(cup.get<BoxCollider>()->size, (Vec3{2, 1, 0}));  // fitted to the sprite
    ASSERT_NE(cup.get<TapButton>(), nullptr);
    EXPECT_EQ(cup.get<TapButton>()->target.get(), &world().find("Script"));

    auto recs = world().find("Script").get_all<Rec>();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_TRUE(recs[0]->log_updates);
    EXPECT_TRUE(recs[0]->enabled());
    EXPECT_FALSE(recs[1]->enabled());

    // The button is bound by method name: a click reaches the method, with its argument, on every component of
    // the target that has it (no component named), enabled or not.
    journal().clear();
    world().find("Next_btn").get<Button>()->click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Script.Ping:3", "Script.Ping:3"}));
    // A component argument is the first component of that type on the object, as a lookup by type finds it.
    journal().clear();
    world().find("Rec_btn").get<Button>()->click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Script.Ping:logging", "Script.Ping:logging"}));

    // The piece's root takes the keys written beside "piece"; its sprites come along.
    GameObject& popup = world().find("Popup");
    EXPECT_EQ(popup.local_position(), (Vec3{0, -3, 0}));
    ASSERT_NE(sprites().find("panel"), nullptr);
    EXPECT_EQ(sprites().find("panel")->size, (Vec2{4, 3}));
    EXPECT_EQ(sprites().find("hand")->pivot, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(world().find("Yes").get<Button>()->on_click.at(0).target.get(), &popup);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SceneFileTest, BrokenFilesLoadNothingAndSayWhere) {
    write("pieces/two_roots.json", R"({"objects": [{"name": "a"}, {"name": "b"}]})");
    write("pieces/loop.json", R"({"objects": [{"name": "again", "children": [{"piece": "loop"}]}]})");
    write("pieces/bad_json.json", "{ nope");
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // after "<file>: "
    };
    const Case cases[] = {
        {"not JSON", "{\"objects\": [", "not valid JSON"},
        {"unknown top key", R"({"objekts": []})", "(top): objekts: unknown key"},
        {"no name", R"({"objects": [{"pos": [0, 0]}]})", "name: every object needs a name"},
        {"unknown object key", R"({"objects": [{"name": "a", "children": [{"name": "b", "colour": 1}]}]})",
         "a/b: colour: unknown key"},
        {"bad position", R"({"objects": [{"name": "a", "pos": [1]}]})", "a: pos: expected [x, y] or [x, y, z]"},
        {"bad active", R"({"objects": [{"name": "a", "active": "yes"}]})", "a: active: expected true or false"},
        {"unknown component", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "a: components[0] (Nope): unknown component type \"Nope\""},
        {"component without type", R"({"objects": [{"name": "a", "components": [{"keep": true}]}]})",
         "a: components[0]: needs a \"type\""},
        {"unknown field", R"({"objects": [{"name": "a", "components": [{"type": "TestRec", "speed": 2}]}]})",
         "a: components[0] (TestRec).speed: unknown field of TestRec"},
        {"field of the wrong type", R"({"objects": [{"name": "a", "sprite": {"sprite": "x", "order": "top"}}]})",
         "a: sprite.order: expected an integer"},
        {"reference to a missing object",
         R"({"objects": [{"name": "a", "tap_button": {"target": {"ref": "ghost"}}}]})",
         "a: tap_button.target: no object named \"ghost\" in this scene"},
        {"path to a missing object",
         R"({"objects": [{"name": "a", "button": {"target": {"path": "a/b"}, "method": "Ping"}}]})",
         "a: button.on_click: no object at path \"a/b\""},
        {"missing piece", R"({"objects": [{"piece": "nowhere"}]})", "(top): piece \"nowhere\": cannot read"},
        {"piece outside the folder", R"({"objects": [{"piece": "../secret"}]})", "(top): piece: bad piece name"},
        {"broken piece", R"({"objects": [{"piece": "bad_json"}]})", "is not a JSON object"},
        {"overrides on a piece of two roots", R"({"objects": [{"piece": "two_roots", "pos": [1, 1]}]})",
         "(top): piece \"two_roots\" has 2 roots; overrides need one"},
        {"a piece holding itself", R"({"objects": [{"piece": "loop"}]})", "pieces nested too deep"},
        {"bad tween kind", R"({"objects": [{"name": "a"}], "tweens": [{"target": "a", "kind": "spin", "to": 1}]})",
         "(top): tweens[0]: kind \"spin\" is not a tween kind"},
        {"tween of a missing object", R"({"objects": [], "tweens": [{"target": "ghost", "to": 1}]})",
         "(top): tweens[0]: no object named \"ghost\" in this scene"},
    };
    game.boot_fixture("before", [](World& w) { w.create("keeper"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_log();
        const std::string path = write("Broken.json", c.text);
        SceneFileResult r = read_scene_file(path, dir.string());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.roots.empty());
        EXPECT_TRUE(r.tweens.empty());
        ASSERT_FALSE(r.errors.empty());
        EXPECT_EQ(r.errors[0].rfind(path + ": ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];

        // Through the world: the current scene stays, and the log says what went wrong and that nothing loaded.
        EXPECT_FALSE(world().load_scene_file(path));
        EXPECT_EQ(world().scene_name(), "before");
        EXPECT_NE(world().find_or_null("keeper"), nullptr);
        auto errs = errors();
        ASSERT_GE(errs.size(), 2u);
        EXPECT_NE(errs.front().find(c.error), std::string::npos) << errs.front();
        EXPECT_EQ(errs.back(), "Scene \"Broken\" was not loaded");
    }

    // Sprites a broken file defines are taken back: those the registry held stay as they were.
    sprites().add({"cup", {2, 1}});
    write("pieces/sprite_piece.json", R"({"sprites": {"from_piece": [3, 3]}, "objects": [{"name": "p"}]})");
    const std::string path = write("Broken.json", R"({"sprites": {"cup": [9, 9], "newcomer": [1, 1]},
      "objects": [{"piece": "sprite_piece"}, {"name": "a", "colour": 1}]})");
    EXPECT_FALSE(world().load_scene_file(path));
    ASSERT_NE(sprites().find("cup"), nullptr);
    EXPECT_EQ(sprites().find("cup")->size, (Vec2{2, 1}));
    EXPECT_EQ(sprites().find("newcomer"), nullptr);
    EXPECT_EQ(sprites().find("from_piece"), nullptr);
}

}  // namespace
