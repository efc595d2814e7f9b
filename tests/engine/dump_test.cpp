// What a dump writes: one "state" line per object, in hierarchy order with the kept objects last, each with the
// facts a player could see (place, look, text, components, armed, a digest of a painter's canvas), numbers in their
// shortest exact form; the painter's canvas written pixel for pixel; and the records between a script's input
// steps, which hold only what changed.
#include <png.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/dump.h"
#include "engine/player_script.h"
#include "engine/registry.h"
#include "engine/sprites.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

using namespace eng;

namespace {

// Boots small scenes, plays scripts in them and compares the text of the trace events that come
// out. The dump tests build seven objects, write the state by a script's "dump" or a direct call,
// and read the events back with their stamps zeroed. The step tests hook a recorder to the
// script's steps and to the frames: a tap on "button" runs a queued act on the world, and the
// recorder's lines must then name that change alone. The queue is static, so it has to be reset
// before each script. PNG output is checked by decoding the written file.
struct DumpArmed : Component {
    // Armed whatever state its object is in. The dump itself therefore leaves "armed" out of the
    // line for "asleep", whose component is disabled and whose object is inactive.
    bool armed() const override { return true; }
};
// A painter's stand-in: a 3x2 canvas of known pixels.
struct DumpCanvas : Component {
    Texture tex{3, 2};
    // A canvas of zero width counts as no canvas at all. Otherwise the pointer is to the
    // component's own texture, so it lasts only as long as the component.
    const Texture* canvas() const override { return tex.width ? &tex : nullptr; }
};
const auto reg_armed = register_type<DumpArmed>("DumpArmed");
const auto reg_canvas = register_type<DumpCanvas>("DumpCanvas");

struct DumpTest : ::testing::Test {
    play::Game game;

    void SetUp() override {
        // Added before the fixture is built, because the builder names this sprite and fits the
        // prop's collider to it.
        sprites().add({"square", {1, 1}});
        game.boot_fixture("fixture", [](World& w) {
            auto& root = w.create("root");
            // 0.1f has no exact binary form and would print as 0.10000000149 if widened to double.
            // The expected line has 0.1, so this value checks the shortest form, as the alpha of
            // 0.3f does.
            root.set_local_position({0.1f, -2, 0});
            auto& r = root.add<SpriteRenderer>();
            r.sprite = "square";
            r.color = {1, 0.5f, 0.25f, 0.3f};
            r.sorting_order = 4;
            r.flip_x = true;
            auto& child = w.create("prop", &root);
            child.set_local_euler({0, 0, 45});
            child.set_local_scale({2, 2, 1});
            child.add<SpriteRenderer>().sprite = "square";
            // The renderer has its sprite by now, which the fit needs, so keep this after the line
            // above.
            child.add<BoxCollider>().fit_to_sprite();
            child.add<DumpArmed>();
            auto& asleep = w.create("asleep", &root);
            // Both the component and the object are switched off: the line must say "active":false
            // and list the component under "disabled".
            asleep.add<DumpArmed>().set_enabled(false);
            asleep.set_active(false);
            auto& label = w.create("label");
            label.add<Text>().text = "3 / 5";
            auto& name = w.create("name");
            name.add<Image>().size = {2, 1};
            name.add<InputField>().text = "Mia";
            auto& painter = w.create("painter");
            auto& c = painter.add<DumpCanvas>();
            // Two opposite corners of the canvas are painted, one opaque and one half clear. The
            // digest test counts on exactly these two pixels.
            c.tex.set(0, 0, {1, 0, 0, 1});
            c.tex.set(2, 1, {0, 0, 1, 0.5f});
            auto& kept = w.create("services");
            // Kept objects are dumped after the scene's own, with "kept":true on their line.
            w.dont_destroy_on_load(kept);
        });
    }

    // Gives the "state" events as JSON lines with time and frame set to zero, so lines from
    // different frames can be compared as text. The loop works on copies, so the trace keeps its
    // real stamps.
    std::vector<std::string> state_lines() const {
        std::vector<std::string> out;
        for (TraceEvent e : game.trace("state")) {
            e.t = 0;
            e.frame = 0;
            out.push_back(Trace::to_json_line(e));
        }
        return out;
    }
};

// Compares whole lines, so a field too many fails as surely as a wrong one. Fields at their
// default are left out: "root" has no "rot" or "scale", while the turned and scaled prop has both.
TEST_F(DumpTest, EveryObjectInHierarchyOrderWithWhatAPlayerSees) {
    ASSERT_TRUE(game.run("dump").ok);
    // The stamps and the kind come first in a line, and the object's own fields follow in
    // alphabetical order. A new field in the dump has to be put at its sorted place in the lines
    // below.
    const std::string stamp = R"({"t":0.0,"frame":0,"kind":"state",)";
    // The painter's digest is computed here with canvas_digest, not spelled out, so this test only
    // shows that the dump carries it. What the digest itself must notice is tested further down.
    const std::vector<std::string> want = {
        stamp +
            R"("active":true,"color":[1.0,0.5,0.25,0.3],"enabled":["SpriteRenderer"],"flip_x":true,"order":4,"path":"root",)"
            R"("pos":[0.1,-2.0,0.0],"sprite":"square"})",
        stamp + R"("active":true,"armed":true,"color":[1.0,1.0,1.0,1.0],"enabled":["SpriteRenderer","BoxCollider",)"
                R"("DumpArmed"],"order":0,"path":"root/prop","pos":[0.0,0.0,0.0],"rot":[0.0,0.0,45.0],)"
                R"("scale":[2.0,2.0,1.0],"sprite":"square"})",
        stamp + R"("active":false,"disabled":["DumpArmed"],"path":"root/asleep","pos":[0.0,0.0,0.0]})",
        stamp + R"("active":true,"enabled":["Text"],"path":"label","pos":[0.0,0.0,0.0],"text":"3 / 5"})",
        stamp + R"("active":true,"color":[1.0,1.0,1.0,1.0],"enabled":["Image","InputField"],"order":100,)"
                R"("path":"name","pos":[0.0,0.0,0.0],"text":"Mia"})",
        stamp + R"("active":true,"canvas":)" + canvas_digest(world().find("painter").get<DumpCanvas>()->tex).dump() +
            R"(,"enabled":["DumpCanvas"],"path":"painter","pos":[0.0,0.0,0.0]})",
        stamp + R"("active":true,"kept":true,"path":"services","pos":[0.0,0.0,0.0]})",
    };
    EXPECT_EQ(state_lines(), want);
    // The shared state follows its objects, once.
    ASSERT_EQ(game.trace("shared").size(), 1u);
}

TEST_F(DumpTest, AScenesEndListsActiveObjectsOnly) {
    // Called directly instead of through a script, with the flag that leaves inactive objects out.
    // Of the seven objects only "root/asleep" is missing from the paths.
    dump_state(true);
    std::vector<std::string> paths;
    for (const TraceEvent& e : game.trace("state")) paths.push_back(e.data["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"root", "root/prop", "label", "name", "painter", "services"}));
}

// The same state dumps the same lines: a second dump differs only in its stamps.
TEST_F(DumpTest, TwoDumpsOfOneStateAreEqual) {
    ASSERT_TRUE(game.run("dump\nframes 3\ndump").ok);
    const auto lines = state_lines();
    ASSERT_EQ(lines.size() % 2, 0u);
    const std::size_t half = lines.size() / 2;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(half)),
              std::vector<std::string>(lines.begin() + long(half), lines.end()));
}

// Two pixels of the fixture's canvas are painted, and any byte of any pixel changes the hash.
TEST_F(DumpTest, ACanvasDigestSeesWhatWasPainted) {
    const Texture& tex = world().find("painter").get<DumpCanvas>()->tex;
    const nlohmann::json before = canvas_digest(tex);
    EXPECT_EQ(before["size"], nlohmann::json::array({3, 2}));
    EXPECT_EQ(before["painted"], 2);
    // Each case sets one pixel at x, y and gives the count of painted pixels expected afterwards.
    struct Case {
        const char* name;
        int x, y;
        Color set;
        int painted;
    };
    // A pixel counts as painted by its alpha, not its colour. Erasing (0, 0) with alpha 0 takes
    // the count from 2 to 1, while white at alpha 0 on the clear pixel (1, 1) leaves it at 2. The
    // hash must change in both cases.
    const Case cases[] = {
        {"one more pixel", 1, 0, {0, 1, 0, 1}, 3},
        {"a painted pixel's colour", 0, 0, {0.9f, 0, 0, 1}, 2},
        {"a painted pixel's alpha", 2, 1, {0, 0, 1, 0.25f}, 2},
        {"an erased pixel", 0, 0, {1, 0, 0, 0}, 1},
        {"the colour under a clear pixel", 1, 1, {1, 1, 1, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, so each case starts from the fixture's canvas and not from the case
        // before.
        Texture t = tex;
        t.set(c.x, c.y, c.set);
        const nlohmann::json now = canvas_digest(t);
        EXPECT_NE(now["hash"], before["hash"]);
        EXPECT_EQ(now["painted"], c.painted);
    }
    Texture turned = tex;
    // Only the size is swapped, from 3x2 to 2x3. The six pixels and their bytes stay as they were,
    // so the hash can differ only if it takes in the size as well.
    turned.width = 2, turned.height = 3;
    EXPECT_NE(canvas_digest(turned)["hash"], before["hash"]) << "the same bytes at another size";
    // A copy at another address hashes the same, so the digest depends on content alone.
    EXPECT_EQ(canvas_digest(Texture(tex))["hash"], before["hash"]);
}

// Decodes a PNG to RGBA bytes with libpng's simplified interface. On failure it returns an empty
// vector and leaves w and h alone, so callers should set them to 0 first to notice it.
std::vector<std::uint8_t> read_png(const std::string& path, int& w, int& h) {
    png_image img{};
    // libpng refuses the image structure unless the version is filled in before the first call.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
    // Set between the two calls: the first fills in the file's own format, and this replaces it
    // with the one to decode to. PNG_IMAGE_SIZE depends on it, giving 3 * 2 * 4 = 24 bytes for the
    // fixture's canvas.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(img));
    // A row stride of 0 asks for tightly packed rows, top row first. The colour map is null
    // because RGBA output has none.
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
    w = int(img.width);
    h = int(img.height);
    return px;
}

TEST_F(DumpTest, CanvasStepWritesThePaintersExactPixels) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "sweetkit_dump_canvas.png";
    auto r = game.run("canvas painter " + path.string());
    ASSERT_TRUE(r.ok) << r.message;
    int w = 0, h = 0;
    const auto px = read_png(path.string(), w, h);
    // Removed before the size checks, since a failed ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(path);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(px, world().find("painter").get<DumpCanvas>()->tex.rgba);

    struct Case {
        const char* name;
        std::string script, said;
    };
    // The script is run under the name "t.play", which is why each message opens with that name
    // and the number of the failing line. The /proc path names a folder that does not exist, so
    // the write fails even for a user with full rights.
    const Case cases[] = {
        {"no painter", "canvas label x.png", "t.play:1: canvas: \"label\" has no painter's canvas"},
        {"no such object", "canvas nobody x.png", "t.play:1: unknown object \"nobody\""},
        {"unwritable file", "canvas painter /proc/none/x.png",
         "t.play:1: canvas: cannot write \"/proc/none/x.png\": No such file or directory"},
        {"one word", "canvas painter", "t.play:1: usage: canvas NAME FILE.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r = game.run(c.script, "t.play");
        EXPECT_FALSE(r.ok);
        // Only the start of the message is compared, so anything after the expected text is
        // allowed.
        EXPECT_EQ(r.message.substr(0, c.said.size()), c.said) << r.message;
    }
}

// A press on "button" plays the next of the fixture's acts.
struct DumpActs : Component {
    // Static, so a test can fill the queue without finding the component, and the queue outlives a
    // reboot of the scene. It also outlives the test, so whoever fills it must set next back to 0.
    static inline std::vector<std::function<void(World&)>> acts;
    static inline std::size_t next = 0;
    void on_pointer_down() override {
        // The index moves on before the act runs. Presses beyond the last act do nothing, which
        // lets a script tap more often than there are acts.
        if (next < acts.size()) acts[next++](world());
    }
};
const auto reg_acts = register_type<DumpActs>("DumpActs");

struct StepRecordTest : ::testing::Test {
    play::Game game;

    // Static and free of captures, so the same scene can be booted for each case and also loaded
    // as a second scene.
    static void build(World& w) {
        sprites().add({"square", {1, 1}});
        auto& button = w.create("button");
        // Well away from the prop at x = 2, so the plain pointer steps there do not press the
        // button and use up an act.
        button.set_local_position({-5, 0, 0});
        button.add<SpriteRenderer>().sprite = "square";
        button.add<BoxCollider>().fit_to_sprite();
        button.add<DumpActs>();
        auto& prop = w.create("prop");
        prop.set_local_position({2, 0, 0});
        prop.set_local_euler({0, 0, 30});
        prop.add<SpriteRenderer>().sprite = "square";
        // Something for the plain pointer steps to press on.
        prop.add<BoxCollider>().fit_to_sprite();
        auto& group = w.create("group");
        group.set_local_position({0, 3, 0});
        w.create("a", &group).add<Text>().text = "one";
        w.create("b", &group);
        w.create("sparks").add<ParticleSystem>().duration = 5;
    }

    void SetUp() override {
        DumpActs::acts.clear();
        DumpActs::next = 0;
        game.boot_fixture("fixture", build);
    }

    // Plays the script with a recorder started now, and gives its lines without their stamps.
    std::vector<std::string> record(const std::string& text, StepRecorder& rec) {
        // Earlier events would otherwise mix with the script's own. The recorder comes from the
        // caller and may have been started before this point.
        trace().clear();
        PlayerScript s = PlayerScript::parse(text, "t.play");
        s.after_step = [&](const PlayStep& step, int part) { rec.after_step(step, part); };
        // The callback plays one frame. The recorder looks at the world after the step, so it sees
        // the frame's finished state.
        const PlayOutcome out = s.run([&] {
            world().step();
            rec.after_frame();
            return true;
        });
        EXPECT_TRUE(out.ok) << out.message;
        std::vector<std::string> lines;
        for (TraceEvent e : trace().events()) {
            // Other kinds are dropped, such as the "state" lines a "dump" in the script writes.
            if (e.kind != "step" && e.kind != "changed" && e.kind != "shared_changed") continue;
            e.t = 0;
            e.frame = 0;
            std::string line = Trace::to_json_line(e);
            // Cuts off the opening brace and both stamps. The expected strings therefore begin at
            // "kind" and end in a brace that has no partner.
            lines.push_back(line.substr(line.find("\"kind\"")));
        }
        return lines;
    }
    std::vector<std::string> record(const std::string& text) {
        StepRecorder rec;
        return record(text, rec);
    }
};

const std::string kTap = R"("kind":"step","step":"tap button"})";

TEST_F(StepRecordTest, AfterEachInputStepOnlyWhatChanged) {
    using Acts = std::vector<std::function<void(World&)>>;
    struct Case {
        const char* name;
        Acts acts;
        std::string script;
        std::vector<std::string> lines;
    };
    // Looks the prop up when the act runs, because the scene is rebuilt for each case and an
    // earlier reference would dangle.
    auto prop = [](World& w) -> GameObject& { return w.find("prop"); };
    // An act that puts the prop at x.
    auto at = [prop](float x) -> std::function<void(World&)> {
        return [prop, x](World& w) { prop(w).set_local_position({x, 0, 0}); };
    };
    // Changes are measured against the previous record, not the scene's start. In the counted tap
    // the first act puts the prop at 3, the second does nothing and adds no line, and the third
    // puts it at 2, its starting place, which is still a change from 3. Parts are numbered except
    // the last, which is written as the plain step.
    const Case cases[] = {
        {"a fade: the colour alone",
         {[&](World& w) { prop(w).get<SpriteRenderer>()->color.a = 0.5f; }},
         "tap button",
         {kTap, R"("kind":"changed","color":[1.0,1.0,1.0,0.5],"path":"prop"})"}},
        {"nothing changed: the step alone", {[](World&) {}}, "tap button", {kTap}},
        {"a field back at its default is null",
         {[&](World& w) { prop(w).set_local_euler({}); }},
         "tap button",
         {kTap, R"("kind":"changed","path":"prop","rot":null})"}},
        {"each tap of a counted tap",
         {at(3), [](World&) {}, at(2)},
         "tap button 3",
         {R"("kind":"step","part":1,"step":"tap button 3"})", R"("kind":"changed","path":"prop","pos":[3.0,0.0,0.0]})",
          R"("kind":"step","part":2,"step":"tap button 3"})", R"("kind":"step","step":"tap button 3"})",
          R"("kind":"changed","path":"prop","pos":[2.0,0.0,0.0]})"}},
        {"two steps, two records",
         {at(3), [](World&) {}, at(2)},
         "tap button\ntap button\ntap button",
         {kTap, R"("kind":"changed","path":"prop","pos":[3.0,0.0,0.0]})", kTap, kTap,
          R"("kind":"changed","path":"prop","pos":[2.0,0.0,0.0]})"}},
        {"particles that play, then stop",
         {[](World& w) { w.find("sparks").get<ParticleSystem>()->play(); },
          [](World& w) { w.find("sparks").get<ParticleSystem>()->stop(); }},
         "tap button\ntap button",
         {kTap, R"("kind":"changed","path":"sparks","playing":["ParticleSystem"]})", kTap,
          R"("kind":"changed","path":"sparks","playing":null})"}},
        {"a destroyed object is gone",
         {[&](World& w) { w.destroy(prop(w)); }},
         "tap button",
         {kTap, R"("kind":"changed","gone":true,"path":"prop"})"}},
        {"a new object with all its fields",
         {[](World& w) { w.create("spark", &w.find("group")); }},
         "tap button",
         {kTap, R"("kind":"changed","active":true,"new":true,"path":"group/spark","pos":[0.0,0.0,0.0]})"}},
        {"a hidden group is its own line alone",
         {[](World& w) { w.find("group").set_active(false); },
          [](World& w) {
              // Changed while hidden: shown when the group is again. Lookups find active objects only.
              GameObject* group = nullptr;
              w.for_each([&](GameObject& o) { group = o.name() == "group" ? &o : group; });
              // The first child is "a", created before "b". Its text changes while the group is
              // still hidden, so it must show in the same record as the activation.
              group->children().front()->get<Text>()->text = "two";
              group->set_active(true);
          }},
         "tap button\ntap button",
         {kTap, R"("kind":"changed","active":false,"path":"group"})", kTap,
          R"("kind":"changed","active":true,"path":"group"})", R"("kind":"changed","path":"group/a","text":"two"})"}},
        {"a moved object says where it was",
         {[](World& w) { w.find("b").set_parent(nullptr, false); }},
         "tap button",
         {kTap, R"("kind":"changed","from":"group/b","path":"b"})"}},
        {"the shared state's changed fields",
         {[](World&) { GameManager::Instance().count = 3; }},
         "tap button",
         {kTap, R"("kind":"shared_changed","count":3})"}},
        {"each stroke of a stir",
         {},
         "stir button 3",
         {R"("kind":"step","part":1,"step":"stir button 3"})", R"("kind":"step","part":2,"step":"stir button 3"})",
          R"("kind":"step","step":"stir button 3"})"}},
        {"waits and looks record nothing", {}, "wait 0.5\nframes 2\ndump\nuntil active prop\nexpect scene fixture", {}},
        {"every kind of input step is recorded",
         {},
         "press 2 0\nmove 2.1 0\nrelease\nswipe left 2 0",
         {R"("kind":"step","step":"press 2 0"})", R"("kind":"step","step":"move 2.1 0"})",
          R"("kind":"step","step":"release"})", R"("kind":"step","step":"swipe left 2 0"})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.boot_fixture("fixture", build);
        // Reset before the recorder starts, so the case that sets the count to 3 makes a change
        // whatever ran before it.
        GameManager::Instance().count = 0;
        DumpActs::acts = c.acts;
        DumpActs::next = 0;
        EXPECT_EQ(record(c.script), c.lines);
    }
}

// What the scene's own time changes between two steps shows at the second, as a player would have seen it.
TEST_F(StepRecordTest, WhatTimeChangedShowsAtTheNextStep) {
    // The prop starts at x = 2 and moves evenly to 4 in one second, so half a second brings it to
    // 2 + 2 * 0.5 = 3. The second tap has no act left, so what its record shows is the tween's
    // work.
    DumpActs::acts = {[](World& w) { w.tweens().move_local_x(w.find("prop"), 4, 1.0f).ease(Ease::Linear); }};
    const auto lines = record("tap button\nwait 0.5\ntap button");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], kTap);
    // Matches "3." and not 3.0, because frames spent on the taps also move the prop.
    EXPECT_NE(lines[3].find(R"("path":"prop","pos":[3.)"), std::string::npos) << lines[3];
}

// A freshly loaded scene starts its own record: the next step holds what changed in it, not all of it.
TEST_F(StepRecordTest, ANewSceneIsNotListedWhole) {
    // Started in the first scene on purpose, so that it has to cope with the load that follows.
    StepRecorder rec;
    world().load_scene_built("second", build);
    // The load happens outside a script, so the recorder is shown the new scene by hand. Objects
    // of either scene listed as new or gone would break the one-change result below.
    rec.after_frame();
    DumpActs::acts = {[](World& w) { w.find("a").get<Text>()->text = "two"; }};
    EXPECT_EQ(record("tap button", rec),
              (std::vector<std::string>{kTap, R"("kind":"changed","path":"group/a","text":"two"})"}));
}

TEST(InputSteps, ThePlayersActsAreInputAndWaitsAreNot) {
    struct Case {
        const char* verb;
        bool input;
    };
    // Steps that only wait, check or write something out are not input, so "canvas" and "dump"
    // stand with "wait".
    const Case cases[] = {{"tap", true},     {"click", true},   {"drag", true},   {"drag-ui", true}, {"press", true},
                          {"release", true}, {"move", true},    {"swipe", true},  {"hold", true},    {"rub", true},
                          {"stir", true},    {"type", true},    {"wait", false},  {"until", false},  {"frames", false},
                          {"dump", false},   {"canvas", false}, {"clock", false}, {"draws", false},  {"expect", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        PlayStep s;
        // Nothing but the verb is filled in, so the answer must not depend on a step's arguments.
        s.verb = c.verb;
        EXPECT_EQ(is_input_step(s), c.input);
    }
}

}  // namespace
