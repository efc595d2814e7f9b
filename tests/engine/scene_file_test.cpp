// Scene files: the object tree, components with fields and references, pieces; and broken files, which load
// nothing (not even their sprites) and name the file, the object path and the field.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene_file.h"
#include "engine/sprites.h"
#include "engine/ui.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

// Matches by substring, so a test can give the telling part of a message without the temporary
// path in front of it. An empty part would match any line, and an empty list matches nothing.
bool any_contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Adds one shared check for refused files to the engine fixture. The caller must boot the "before"
// scene with its "keeper" object first, since the check compares the world against exactly those
// names.
class SceneFileTest : public EngineTest {
protected:
    // A file of this text loads nothing, says `error` naming the file, and leaves the world's scene "before" (with its
    // object "keeper") running.
    void expect_refused(const std::string& text, const std::string& error) {
        // The log is emptied first because errors() is read further down: a line left from an
        // earlier case could satisfy this one.
        clear_log();
        // Each case overwrites the same file. Its name without the extension is what the world
        // reports, hence the "Broken" expected in the log and in refused_loads().
        const std::string path = write("Broken.json", text);
        // The file is read twice: here directly, to inspect the result's own roots, tweens and
        // errors, and then through the world, to see what a failed load leaves behind.
        SceneFileResult r = read_scene_file(path, dir.string());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.roots.empty());
        EXPECT_TRUE(r.tweens.empty());
        // Guards the errors[0] reads below. A failed ASSERT returns from this helper only, so a
        // caller looping over a table still goes on to its next case.
        ASSERT_FALSE(r.errors.empty());
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // test for the "<path>: " prefix.
        EXPECT_EQ(r.errors[0].rfind(path + ": ", 0), 0u) << r.errors[0];
        // Looks through the whole list, since one file can report several problems and the
        // expected one need not come first.
        EXPECT_TRUE(any_contains(r.errors, error)) << r.errors[0];

        // Through the world: the current scene stays, and the log says what went wrong and that nothing loaded.
        EXPECT_FALSE(world().load_scene_file(path));
        EXPECT_EQ(world().scene_name(), "before");
        EXPECT_NE(world().find_or_null("keeper"), nullptr);
        auto errs = errors();
        // At least two lines are needed: the specific problem, and the closing line that says the
        // scene was not loaded, which must be last.
        ASSERT_GE(errs.size(), 2u);
        EXPECT_TRUE(any_contains(errs, error)) << errs.front();
        EXPECT_EQ(errs.back(), "Scene \"Broken\" was not loaded");
        ASSERT_FALSE(world().refused_loads().empty());
        // Only the newest entry is compared, so refusals recorded by earlier cases don't matter.
        EXPECT_EQ(world().refused_loads().back(), "Broken");
    }
};

// Loads one scene that uses many of the format's keys together, then checks the built objects, the
// buttons' effect and the sprite registry. The order of the checks matters where the journal is
// involved: it is emptied before each click so that the comparison sees that click alone.
TEST_F(SceneFileTest, BuildsTheTreeComponentsReferencesAndPieces) {
    // The piece has to be on disk before the scene loads, which asks for it as "popup", without
    // folder or extension. Its button refers to the piece's own root by name.
    write("pieces/popup.json", R"({
      "sprites": {"panel": [4, 3]},
      "objects": [{"name": "Popup", "sprite": "panel", "pos": [0, 0, 0], "components": [{"type": "TestRec"}],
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
    // The file gives no "name" key, so the scene is called after the file, without ".json".
    EXPECT_EQ(world().scene_name(), "Scene_A");
    EXPECT_EQ(world().camera().orthographic_size, 6.f);

    GameObject& cup = world().find("cup");
    EXPECT_EQ(cup.tag(), "Prop");
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(cup.local_position(), (Vec3{1, 2, 0}));
    // A single number for "rot" is a turn about z, the one axis that matters in a flat scene.
    EXPECT_EQ(cup.local_euler(), (Vec3{0, 0, 90}));
    // A single number for "scale" applies to x and y and leaves z at 1, so 2 becomes (2, 2, 1).
    EXPECT_EQ(cup.local_scale(), (Vec3{2, 2, 1}));
    // Guards the child(0) reads below. The inactive "lid" is reached through its parent because a
    // lookup by name skips it.
    ASSERT_EQ(cup.child_count(), 2u);
    EXPECT_FALSE(cup.child(0).active_self());
    EXPECT_EQ(cup.child(0).local_position().z, -1.f);  // z kept as given
    EXPECT_EQ(world().find_or_null("lid"), nullptr);   // inactive
    ASSERT_NE(cup.get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(cup.get<SpriteRenderer>()->sorting_order, 3);
    ASSERT_NE(cup.get<BoxCollider>(), nullptr);
    // The sprite "cup" is declared as [2, 1], and the box takes that size unscaled: the object's
    // scale of 2 does not turn it into (4, 2).
    EXPECT_EQ(cup.get<BoxCollider>()->size, (Vec3{2, 1, 0}));  // fitted to the sprite
    ASSERT_NE(cup.get<TapButton>(), nullptr);
    // The file names the target as text; after loading it must point at the live object, not at a
    // copy.
    EXPECT_EQ(cup.get<TapButton>()->target.get(), &world().find("Script"));

    auto recs = world().find("Script").get_all<Rec>();
    // The list keeps the file's order, so index 0 is the component with "log_updates" and index 1
    // the one written with "enabled" false.
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_TRUE(recs[0]->log_updates);
    EXPECT_TRUE(recs[0]->enabled());
    EXPECT_FALSE(recs[1]->enabled());

    // The button is bound by method name: a click reaches the method, with its argument, on every component of
    // the target that has it (no component named), enabled or not.
    journal().clear();
    world().find("Next_btn").get<Button>()->click();
    // "arg" is 3 and "Script" holds two components with the method, which makes two equal entries;
    // the second comes from the disabled one.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Script.Ping:3", "Script.Ping:3"}));
    // A component argument is the first component of that type on the object, as a lookup by type finds it.
    journal().clear();
    world().find("Rec_btn").get<Button>()->click();
    // Two entries again, one for each component that receives the call, but both carry the same
    // argument.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Script.Ping:logging", "Script.Ping:logging"}));

    // The piece's root takes the keys written beside "piece"; its sprites come along.
    GameObject& popup = world().find("Popup");
    // The piece itself says [0, 0, 0], so -3 shows that the includer's key wins over the piece's.
    EXPECT_EQ(popup.local_position(), (Vec3{0, -3, 0}));
    ASSERT_NE(sprites().find("panel"), nullptr);
    EXPECT_EQ(sprites().find("panel")->size, (Vec2{4, 3}));
    // "hand" uses the long sprite form with a pivot of its own, while "panel" and "cup" give just
    // a size.
    EXPECT_EQ(sprites().find("hand")->pivot, (Vec2{0.25f, 0.75f}));
    // A reference written inside a piece must resolve to the object built from that piece.
    EXPECT_EQ(world().find("Yes").get<Button>()->on_click.at(0).target.get(), &popup);
    EXPECT_TRUE(errors().empty());
}

// Runs a table of files that each hold a mistake through expect_refused, then checks separately
// that the sprite registry is put back.
TEST_F(SceneFileTest, BrokenFilesLoadNothingAndSayWhere) {
    // This piece is valid by itself. It becomes an error only when the includer adds keys such as
    // "pos", because with two roots there is no single object to apply them to.
    write("pieces/two_roots.json", R"({"objects": [{"name": "a"}, {"name": "b"}]})");
    // A piece that contains itself as a child never ends by itself, so the loader's depth limit
    // has to stop it.
    write("pieces/loop.json", R"({"objects": [{"name": "again", "children": [{"piece": "loop"}]}]})");
    write("pieces/bad_json.json", "{ nope");
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // after "<file>: "
    };
    // The expected texts show how a place is written: "a/b" is object b under a, "components[0]
    // (Nope)" is a component by index and type, and "(top)" stands for what belongs to no object,
    // such as an unknown key of the file, a tween or a piece entry.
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
        {"reference to a missing object", R"({"objects": [{"name": "a", "tap_button": {"target": {"ref": "ghost"}}}]})",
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
    // Booted once, outside the loop, so the same scene has to survive each refused load in turn.
    // If one case replaced it, the following cases would fail as well.
    game.boot_fixture("before", [](World& w) { w.create("keeper"); });
    for (const Case& c : cases) {
        // The checks sit in a shared helper, so without the case name a failure would not tell
        // which row of the table caused it.
        SCOPED_TRACE(c.name);
        expect_refused(c.text, c.error);
    }

    // Sprites a broken file defines are taken back: those the registry held stay as they were.
    sprites().add({"cup", {2, 1}});
    write("pieces/sprite_piece.json", R"({"sprites": {"from_piece": [3, 3]}, "objects": [{"name": "p"}]})");
    // The mistake, "colour", sits in the last object, after the file's own sprites and the
    // included piece. Both sources of sprites must be undone.
    const std::string path = write("Broken.json", R"({"sprites": {"cup": [9, 9], "newcomer": [1, 1]},
      "objects": [{"piece": "sprite_piece"}, {"name": "a", "colour": 1}]})");
    EXPECT_FALSE(world().load_scene_file(path));
    ASSERT_NE(sprites().find("cup"), nullptr);
    // The old size is back, neither (9, 9) nor gone.
    EXPECT_EQ(sprites().find("cup")->size, (Vec2{2, 1}));
    EXPECT_EQ(sprites().find("newcomer"), nullptr);
    // Sprites that came in through an included piece are withdrawn like the file's own.
    EXPECT_EQ(sprites().find("from_piece"), nullptr);
}

// Values of the wrong kind or out of range, calls to missing methods and files built to exhaust the loader: each
// is refused with an error naming the file, the object and the field, and nothing is loaded.
TEST_F(SceneFileTest, BadValuesAndHostileFilesAreRefusedByName) {
    // A piece listing itself ten times would expand ten to the eighth times; pieces that include others fifty
    // times each, two levels deep, expand 2,550 times.
    std::string boom = R"({"objects": [{"name": "x", "children": [)";
    // The children array is left open above, filled here with ten entries naming the piece itself,
    // and closed when the file is written. The comma goes before each entry but the first, since
    // JSON allows none at the end.
    for (int i = 0; i < 10; ++i) boom += std::string(i ? "," : "") + R"({"piece": "boom"})";
    write("pieces/boom.json", boom + "]}]}");
    // Writes a piece whose whole content is fifty includes of another piece.
    auto fan = [&](const char* name, const char* of) {
        std::string t = R"({"objects": [)";
        for (int i = 0; i < 50; ++i) t += std::string(i ? "," : "") + R"({"piece": ")" + of + R"("})";
        write(std::string("pieces/") + name + ".json", t + "]}");
    };
    // "fan" includes "fan2" 50 times and each of those includes "fan_leaf" 50 times: 50 + 50 * 50
    // = 2550, above the limit of 2000. The nesting stays shallow, so the depth limit cannot catch
    // this one; the count has to.
    fan("fan", "fan2");
    write("pieces/fan_leaf.json", R"({"objects": [{"name": "leaf"}]})");
    fan("fan2", "fan_leaf");
    std::string wide = R"({"objects": [)";
    // A thousand plain objects in one piece let a short scene file ask for a great many objects.
    for (int i = 0; i < 1000; ++i) wide += std::string(i ? "," : "") + R"({"name": "w"})";
    write("pieces/wide.json", wide + "]}");
    // Builds a chain of objects, each the only child of the one before. 150 levels go past the
    // limit of 100 for children. 15000 levels, at two brackets each, must already be refused for
    // the nesting of the JSON, which is why that error names "(top)" and not an object.
    auto deep = [](int levels) {
        std::string t = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) t += R"({"name": "d", "children": [)";
        for (int i = 0; i < levels; ++i) t += "]}";
        return t + "]}";
    };
    std::string many = R"({"objects": [)";
    // 101 includes of 1000 objects make 101000, just over the limit of 100000, while 101 pieces
    // stay far below the limit on pieces. The case therefore reaches the object limit and no
    // other.
    for (int i = 0; i < 101; ++i) many += std::string(i ? "," : "") + R"({"piece": "wide"})";
    many += "]}";
    const char* const rec = R"({"name": "Script", "components": [{"type": "TestRec"}]})";
    // Puts a valid "Script" object in front of the given one, so that references to it resolve and
    // the method, component or message named by the case is the only thing wrong.
    auto with_rec = [&](const std::string& more) { return std::string(R"({"objects": [)") + rec + ", " + more + "]}"; };

    // An object without a usable name is placed by its index: "[0]" at the top, "Canvas/[2]" for
    // the third child of Canvas.
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // after "<file>: "
    };
    // The numbers pick which check answers. 1e39 is a valid double but above a float's maximum of
    // about 3.4e38; 99999999999 is a whole number too big for an int, so it is out of range; 1e20
    // is read from JSON as a floating number, so an integer field rejects its kind before its
    // size. -1e20 and 1e30 would fit a float and are still refused, so the accepted range is
    // narrower than the type. 4097 is one past the limit of 4096.
    const Case cases[] = {
        {"name of the wrong type", R"({"objects": [{"name": 7}]})", "[0]: name: expected a string"},
        {"scene name of the wrong type", R"({"name": 7})", "(top): name: expected a string"},
        {"a child without a name, placed by its parent and index",
         R"({"objects": [{"name": "Canvas", "children": [{"name": "a"}, {"name": "b"}, {"pos": [0, 0]}]}]})",
         "Canvas/[2]: name: every object needs a name"},
        {"tag of the wrong type", R"({"objects": [{"name": "a", "tag": 3}]})", "a: tag: expected a string"},
        {"position out of range", R"({"objects": [{"name": "a", "pos": [1e300, 0]}]})",
         "a: pos: the number 1e+300 is out of range"},
        {"scale out of range", R"({"objects": [{"name": "a", "scale": -1e20}]})", "a: scale: the number"},
        {"rotation as text", R"({"objects": [{"name": "a", "rot": "left"}]})", "a: rot: expected z or [x, y, z]"},
        {"float field out of range", R"({"objects": [{"name": "a", "audio": {"clip": "c", "volume": 1e39}}]})",
         "a: audio.volume: the number 1e+39 is out of range"},
        {"int field out of range", R"({"objects": [{"name": "a", "sprite": {"sprite": "x", "order": 99999999999}}]})",
         "a: sprite.order: the integer 99999999999 is out of range"},
        {"int field as a float", R"({"objects": [{"name": "a", "sprite": {"sprite": "x", "order": 1e20}}]})",
         "a: sprite.order: expected an integer"},
        {"enabled of the wrong type", R"({"objects": [{"name": "a", "sprite": {"sprite": "x", "enabled": 1}}]})",
         "a: sprite.enabled: expected true or false"},
        {"camera as text", R"({"camera": "wide", "objects": []})", "(top): camera: expected {size, pos, screen}"},
        {"camera screen as text", R"({"camera": {"screen": "big"}, "objects": []})",
         "(top): camera: screen: expected [width, height]"},
        {"camera screen huge", R"({"camera": {"screen": [1e20, 1920]}, "objects": []})",
         "(top): camera: screen: expected an integer"},
        {"camera screen of zero size", R"({"camera": {"screen": [1080, 0]}, "objects": []})",
         "(top): camera: screen: the integer 0 is out of range"},
        {"camera size of zero", R"({"camera": {"size": 0}, "objects": []})", "(top): camera: size: the number 0"},
        {"camera key misspelt", R"({"camera": {"sise": 5}, "objects": []})", "(top): camera: sise: unknown key"},
        {"sprite size negative", R"({"sprites": {"cup": [-1, 1]}, "objects": []})",
         "(top): sprites.cup: the number -1"},
        {"sprite size of the wrong type", R"({"sprites": {"cup": {"size": "big"}}, "objects": []})",
         "(top): sprites.cup: size: expected [x, y] or [x, y, z]"},
        {"sprite key misspelt", R"({"sprites": {"cup": {"pivott": [0, 0]}}, "objects": []})",
         "(top): sprites.cup: pivott: unknown key"},
        {"tween loops huge", R"({"objects": [{"name": "a"}], "tweens": [{"target": "a", "to": 1, "loops": 1e20}]})",
         "(top): tweens[0]: loops: expected an integer"},
        {"tween loops out of range",
         R"({"objects": [{"name": "a"}], "tweens": [{"target": "a", "to": 1, "loops": 10000000000}]})",
         "(top): tweens[0]: loops: the integer 10000000000 is out of range"},
        {"tween duration negative",
         R"({"objects": [{"name": "a"}], "tweens": [{"id": "t", "target": "a", "to": 1, "duration": -1}]})",
         "(top): tweens[0] \"t\": duration: the number -1 is out of range"},
        {"tween id of the wrong type", R"({"objects": [{"name": "a"}], "tweens": [{"id": 5, "target": "a", "to": 1}]})",
         "(top): tweens[0]: id: expected a string"},
        {"tween ease of the wrong type",
         R"({"objects": [{"name": "a"}], "tweens": [{"target": "a", "to": 1, "ease": 2}]})",
         "(top): tweens[0]: ease: expected a string"},
        {"tween without a target", R"({"objects": [], "tweens": [{"to": 1}]})", "(top): tweens[0]: target:"},
        {"button method missing",
         with_rec(R"({"name": "b", "button": {"target": {"ref": "Script"}, "method": "Pong"}})"),
         "b: button.on_click[0]: no component of \"Script\" has a method \"Pong\""},
        {"button of a missing component type",
         with_rec(R"({"name": "b", "button": {"component": "NoSuchScript", "method": "Ping"}})"),
         "b: button.on_click[0]: no component type \"NoSuchScript\""},
        {"button component without the method",
         with_rec(
             R"({"name": "b", "button": {"target": {"ref": "Script"}, "component": "TestRec", "method": "Pong"}})"),
         "b: button.on_click[0]: TestRec has no method \"Pong\""},
        {"tap message missing",
         with_rec(R"({"name": "t", "collider": true, "tap_button": {"target": {"ref": "Script"}, "release": "Pong"}})"),
         "t: tap_button.release: no component of \"Script\" has a method \"Pong\""},
        {"animation event missing",
         R"({"objects": [{"name": "anim", "components": [{"type": "TestRec"}, {"type": "Animator",
             "clips": [{"name": "show", "events": [{"t": 0.5, "method": "Pong"}]}]}]}]})",
         "anim: components[1] (Animator).clips \"show\": event \"Pong\": no component of \"anim\" has that method"},
        {"animation event argument out of range",
         R"({"objects": [{"name": "anim", "components": [{"type": "TestRec"}, {"type": "Animator",
             "clips": [{"name": "show", "events": [{"t": 0.5, "method": "Ping", "arg": 1e300}]}]}]}]})",
         "anim: components[1] (Animator).clips: event \"Ping\": arg: the number 1e+300 is out of range"},
        {"animation event with an argument naming no method",
         R"({"objects": [{"name": "anim", "components": [{"type": "TestRec"}, {"type": "Animator",
             "clips": [{"name": "show", "events": [{"t": 0.5, "method": "Pong", "arg": 3}]}]}]}]})",
         "anim: components[1] (Animator).clips \"show\": event \"Pong\": no component of \"anim\" has that method"},
        {"animation event whose method takes another argument",
         R"({"objects": [{"name": "anim", "components": [{"type": "TestRec"}, {"type": "Animator",
             "clips": [{"name": "show", "events": [{"t": 0.5, "method": "PingRec", "arg": "text"}]}]}]}]})",
         "anim: components[1] (Animator).clips \"show\": event \"PingRec\": no component of \"anim\" has that method "
         "taking its argument"},
        {"material float out of range",
         R"({"objects": [{"name": "m", "components": [{"type": "MeshRenderer",
             "material": {"floats": {"_BlendSrc": 1e30}}}]}]})",
         "m: components[0] (MeshRenderer).material: floats._BlendSrc: the number 1e+30 is out of range"},
        {"material canvas size as a huge float",
         R"({"objects": [{"name": "m", "components": [{"type": "MeshRenderer",
             "material": {"textures": {"_PaintTex": {"canvas": [1e20, 8]}}}}]}]})",
         "m: components[0] (MeshRenderer).material: textures._PaintTex: canvas: expected an integer"},
        {"material canvas too large",
         R"({"objects": [{"name": "m", "components": [{"type": "MeshRenderer",
             "material": {"textures": {"_PaintTex": {"canvas": [8, 4097]}}}}]}]})",
         "textures._PaintTex: canvas: the integer 4097 is out of range (from 1 to 4096)"},
        {"scratch grid too large",
         R"({"objects": [{"name": "card", "components": [{"type": "ScratchCard", "cols": 100000, "rows": 100000}]}]})",
         "card: components[0] (ScratchCard).cols: the integer 100000 is out of range (from 1 to 4096)"},
        {"slider minimum above its maximum",
         R"({"objects": [{"name": "s", "components": [{"type": "Slider", "min": 3, "max": 1}]}]})",
         "s: components[0] (Slider).min: 3.0 is above max 1.0"},
        {"a piece including itself ten times", R"({"objects": [{"piece": "boom"}]})",
         "piece \"boom\": pieces nested too deep (does a piece include itself?)"},
        {"pieces included thousands of times", R"({"objects": [{"piece": "fan"}]})", "more than 2000 pieces included"},
        {"too many objects", many, "more than 100000 objects (pieces included)"},
        {"children too deep", deep(150), "children: more than 100 levels of children"},
        {"a file nested thousands deep", deep(15000), "(top): nests more than"},
    };
    game.boot_fixture("before", [](World& w) { w.create("keeper"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_refused(c.text, c.error);
    }
    // A file past a limit says so once, however many branches reach it.
    for (const char* piece : {"boom", "fan"}) {
        SCOPED_TRACE(piece);
        // Reads the file without the world, because the result's error list shows directly how
        // many problems were reported.
        const SceneFileResult r = read_scene_file(
            write("Broken.json", std::string(R"({"objects": [{"piece": ")") + piece + R"("}]})"), dir.string());
        ASSERT_FALSE(r.errors.empty());
        // The message is evaluated only when the check fails. As the list is known not to be
        // empty, a failure means at least two entries, so errors[1] exists.
        EXPECT_EQ(r.errors.size(), 1u) << r.errors[1];
    }
}

// The limits leave room for every real scene: a piece included many times and a tree a few dozen levels deep.
TEST_F(SceneFileTest, LimitsLeaveRealScenesAlone) {
    // The opposite of the refusals: sizes that are large for a scene but under each limit must
    // load without an error.
    write("pieces/leaf.json", R"({"objects": [{"name": "leaf", "pos": [0.5, 0.5]}]})");
    std::string text = R"({"objects": [)";
    // 500 includes against a limit of 2000, each with a key of its own so that overrides are
    // applied every time.
    for (int i = 0; i < 500; ++i) text += std::string(i ? "," : "") + R"({"piece": "leaf", "scale": 2})";
    text += R"(, )";
    // 40 nested objects against a limit of 100 levels, added as one more top-level entry after the
    // pieces.
    for (int i = 0; i < 40; ++i) text += R"({"name": "level", "children": [)";
    for (int i = 0; i < 40; ++i) text += "]}";
    text += "]}";
    SceneFileResult r = read_scene_file(write("Fine.json", text), dir.string());
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    // One root for each of the 500 pieces and one for the nested chain; the objects inside the
    // chain are children and don't count.
    EXPECT_EQ(r.roots.size(), 501u);
}

// A file's problems show together, whichever comes first: a missing name does not hide a misspelt method; many
// problems show as the first few and a count.
TEST_F(SceneFileTest, AFilesProblemsShowTogether) {
    // Two unrelated mistakes in separate objects: one object has no name, and a button further
    // down names a method that its target lacks. "Script" itself is valid, so the second can be
    // found only if checking goes on after the first.
    const std::string together = write("Together.json", R"({"objects": [
        {"name": "Script", "components": [{"type": "TestRec"}]},
        {"pos": [0, 0]},
        {"name": "Canvas", "children": [{"name": "Next", "image": {"size": [1, 1]},
                                         "button": {"target": {"ref": "Script"}, "method": "Nxt"}}]}]})");
    SceneFileResult r = read_scene_file(together, dir.string());
    EXPECT_FALSE(r.ok);
    // Compares the whole list, so an extra message caused by the first mistake would fail here
    // too. The nameless object appears as [1], its index in the file.
    EXPECT_EQ(r.errors, (std::vector<std::string>{
                            together + ": [1]: name: every object needs a name",
                            together + ": Canvas/Next: button.on_click[0]: no component of \"Script\" has a method \"Nxt\""}));

    std::string text = R"({"objects": [{"name": "a")";
    // The object is left open after its name so that eight unknown keys, key0 to key7, can be
    // added, each a problem of its own.
    for (int i = 0; i < 8; ++i) text += ", \"key" + std::to_string(i) + "\": 1";
    text += "}]}";
    const std::string many = write("Many.json", text);
    r = read_scene_file(many, dir.string());
    // Five problems are shown in full and one line sums up the rest: 8 - 5 = 3, hence "and 3
    // more". That line names the file but no object.
    ASSERT_EQ(r.errors.size(), 6u);
    EXPECT_EQ(r.errors[0], many + ": a: key0: unknown key");
    EXPECT_EQ(r.errors[4], many + ": a: key4: unknown key");
    EXPECT_EQ(r.errors[5], many + ": and 3 more");
}

// The types a file names itself, for finding a scene's code: at any depth, each once, in order; a piece's own are
// its file's, not the includer's.
TEST_F(SceneFileTest, NamesTheComponentTypesOfItsOwnObjects) {
    write("pieces/kit.json", R"({"objects": [{"name": "kit", "components": [{"type": "Slider"}]}]})");
    // "TestRec" stands on both "a" and its child "b", to show that a repeat is dropped. The
    // include of "kit" adds a component of its own, which belongs to this file although the piece
    // does not.
    const std::string path = write("Named.json", R"({"objects": [
        {"name": "a", "components": [{"type": "TestRec"}, {"type": "Animator"}],
         "children": [{"name": "b", "components": [{"type": "Toggle"}, {"type": "TestRec"}]}]},
        {"piece": "kit", "components": [{"type": "ScratchCard"}]},
        {"name": "c", "sprite": "x"}]})");
    // A parent's types come before its children's, and those before the next object's. The
    // "sprite" shorthand on "c" adds no type to the list, and "Slider" is absent because it is
    // written in the piece.
    EXPECT_EQ(component_types_named(path), (std::vector<std::string>{"TestRec", "Animator", "Toggle", "ScratchCard"}));
    EXPECT_EQ(component_types_named((dir / "pieces/kit.json").string()), (std::vector<std::string>{"Slider"}));
    // Text that cannot be parsed gives an empty list, so a caller gets no types here instead of an
    // exception.
    EXPECT_TRUE(component_types_named(write("Bad.json", "{ nope")).empty());
}

}  // namespace
