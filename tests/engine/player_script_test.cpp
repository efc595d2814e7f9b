#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/player_script.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/sprites.h"
#include "engine/ui.h"
#include "tests/support/driver.h"

using namespace eng;

namespace {

struct Pointer : Component {
    int downs = 0, drags = 0, ups = 0;
    Vec2 last{};
    void on_pointer_down() override { ++downs; }
    void on_pointer_drag() override {
        ++drags;
        last = world().camera().screen_to_world(world().input().mouse_position()).xy();
    }
    void on_pointer_up() override { ++ups; }
};

// Stands in for a drag companion, or a contest prop armed by enabling its drag component.
struct Armed : Component {
    bool armed() const override { return true; }
};
struct Plain : Component {};
const auto reg_pointer = register_type<Pointer>("PlayerTestPointer");
const auto reg_armed = register_type<Armed>("PlayerTestArmed");
const auto reg_plain = register_type<Plain>("PlayerTestPlain");

// prop at (0,0), "hand (1)" at (-2,-2), target at (2,3), a UI button at (0,-3), "late" shown after 0.5 s,
// "under" at (3,-3) hidden below a UI panel.
struct PlayerScriptTest : ::testing::Test {
    play::Game game;
    Pointer* prop = nullptr;
    Pointer* hand = nullptr;
    int clicks = 0;

    void SetUp() override {
        sprites().add({"square", {1, 1}});
        game.boot_fixture("fixture", [&](World& w) {
            auto& p = w.create("prop");
            p.add<SpriteRenderer>().sprite = "square";
            p.add<BoxCollider>().fit_to_sprite();
            prop = &p.add<Pointer>();

            auto& h = w.create("hand (1)");
            h.set_position({-2, -2, 0});
            h.add<BoxCollider>();
            hand = &h.add<Pointer>();

            auto& t = w.create("target");
            t.set_position({2, 3, 0});
            t.add<SpriteRenderer>().sprite = "square";

            auto& b = w.create("Next_btn");
            b.set_position({0, -3, 0});
            b.add<Image>().size = {1, 0.5f};
            b.add<Button>().add_listener([this] { ++clicks; });

            auto& late = w.create("late");
            late.add<SpriteRenderer>().sprite = "square";
            late.set_active(false);

            auto& u = w.create("under");
            u.set_position({3, -3, 0});
            u.add<BoxCollider>();
            auto& panel = w.create("panel");
            panel.set_position({3, -3, 0});
            panel.add<Image>().size = {2, 2};
        });
    }
};

TEST_F(PlayerScriptTest, StepsDriveThePointer) {
    const std::int64_t f0 = world().frame();
    ASSERT_TRUE(game.run("tap prop 2   # two taps, two frames each\n").ok);
    EXPECT_EQ(prop->downs, 2);
    EXPECT_EQ(prop->ups, 2);
    EXPECT_EQ(world().frame() - f0, 4);

    auto r = game.run("drag prop to target hold 3");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(prop->downs, 3);
    EXPECT_EQ(prop->ups, 3);
    // (0,0) -> (2,3) is 3.6 units: 15 moves of at most 0.25, each a drag update, then 3 held frames.
    EXPECT_EQ(prop->drags, 15 + 3);
    EXPECT_NEAR(prop->last.x, 2.f, 1e-3);
    EXPECT_NEAR(prop->last.y, 3.f, 1e-3);

    r = game.run("tap \"hand (1)\"\nclick Next_btn\nstir prop 4 0.5\nswipe left -2 -2");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(hand->downs, 2);  // the tap and the swipe's press
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(prop->drags, 18 + 8);
    EXPECT_NEAR(prop->last.x, -0.5f, 1e-3);
    EXPECT_EQ(hand->drags, 4);
    EXPECT_NEAR(hand->last.x, -5.f, 1e-3);
}

// "press NAME" aims where the object is now; a jump drag reaches its end in one frame.
TEST_F(PlayerScriptTest, PressByNameAndJumpDrag) {
    world().find("prop").set_position({1, 1, 0});
    auto r = game.run("press prop\nrelease");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(prop->downs, 1);
    EXPECT_EQ(prop->ups, 1);

    const std::int64_t f0 = world().frame();
    r = game.run("drag prop to target jump hold 3");
    ASSERT_TRUE(r.ok) << r.message;
    // Press, one move, three held frames, release.
    EXPECT_EQ(world().frame() - f0, 6);
    EXPECT_EQ(prop->drags, 1 + 3);
    EXPECT_NEAR(prop->last.x, 2.f, 1e-3);
    EXPECT_NEAR(prop->last.y, 3.f, 1e-3);
    r = game.run("drag prop to -1 -1 jump");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(prop->drags, 4 + 1 + 2);
    EXPECT_NEAR(prop->last.x, -1.f, 1e-3);
}

// The README's table of steps is the player's own table.
TEST(PlayerScriptHelp, ReadmeTableListsEveryStep) {
    std::string expected = "| step | what it does |\n|---|---|\n";
    for (const PlayStepHelp& h : player_step_help()) {
        std::string form;
        for (char c : h.form) form += c == '|' ? std::string("\\|") : std::string(1, c);
        expected += "| `" + form + "` | " + h.what + " |\n";
    }
    std::ifstream in(SWEETKIT_SOURCE_DIR "/README.md");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string readme = ss.str();
    const auto a = readme.find("| step | what it does |");
    ASSERT_NE(a, std::string::npos);
    const auto b = readme.find("\n\n", a);
    EXPECT_EQ(readme.substr(a, b + 1 - a), expected) << "the README's table should read:\n" << expected;
}

TEST_F(PlayerScriptTest, WaitsAndConditions) {
    GameObject& late = *world().scene_roots()[4];
    auto& tweens = world().tweens();
    tweens.value(late.weak_from_this(), 0, 1, 0.5f, [](float) {}).on_complete([&] {
        late.set_active(true);
        late.add<Plain>();
    });
    const double t0 = world().time();
    auto r = game.run("until shown late 2\nwait 0.25\nexpect scene fixture");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NEAR(world().time() - t0, 0.75, 0.02);
    // Armed means an enabled component that says so (a companion, a tap button) or a clickable button.
    EXPECT_FALSE(player_armed(late));
    EXPECT_TRUE(player_armed(world().find("Next_btn")));
    Armed& armed = late.add<Armed>();
    EXPECT_TRUE(player_armed(late));
    armed.set_enabled(false);
    EXPECT_FALSE(player_armed(late));
    late.add<TapButton>();
    EXPECT_TRUE(player_armed(late));
    late.get<TapButton>()->set_enabled(false);
    EXPECT_FALSE(player_armed(late));
}

TEST_F(PlayerScriptTest, FailuresNameTheLine) {
    struct Case {
        const char* name;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"unknown step", "frames 1\nfly away", "t.play:2: unknown step \"fly\""},
        {"bad number", "wait soon", "t.play:1: wait: \"soon\" is not a number of seconds"},
        {"endless wait", "wait 1e300", "t.play:1: wait: \"1e300\" is out of range (at most 1000000)"},
        {"huge time-out", "until active late 1e300", "t.play:1: until: \"1e300\" is out of range (at most 1000000)"},
        {"huge frame count", "frames 99999999999", "t.play:1: frames: \"99999999999\" is out of range"},
        {"huge tap count", "tap prop 5000000", "t.play:1: tap: \"5000000\" is out of range"},
        {"huge coordinate", "press 1e300 0", "t.play:1: press: \"1e300\" is out of range"},
        // A number too large for a double is out of range, not the 0 an unfinished parse leaves.
        {"wait past a double", "wait 1e400", "t.play:1: wait: \"1e400\" is out of range (at most 1000000)"},
        {"clock past a double", "clock 1e400", "t.play:1: clock: \"1e400\" is out of range (at most 1000000)"},
        {"clock back past a double", "clock -1e400", "t.play:1: clock: \"-1e400\" is out of range"},
        {"coordinate past a double", "move 0 1e400", "t.play:1: move: \"1e400\" is out of range"},
        {"endless time-out", "until active late inf", "t.play:1: until: \"inf\" is out of range"},
        {"no number", "wait nan", "t.play:1: wait: \"nan\" is not a number of seconds"},
        {"open quote", "tap \"hand (1)", "t.play:1: a quoted name is not closed"},
        {"misspelt step", "tapp prop", "t.play:1: unknown step \"tapp\"; the nearest are \"tap\""},
        {"misspelt frames", "frmes 2", "t.play:1: unknown step \"frmes\"; the nearest are \"frames\""},
        {"canvas of another format", "canvas prop out.jpg",
         "t.play:1: canvas: \"out.jpg\" does not end in .png (the canvas is written as a PNG)"},
        // A pointer step that reaches nothing would do nothing.
        {"press off the screen", "press 900 900",
         "t.play:1: press: (900, 900) is off the screen, which shows x -2.8125 to 2.8125 and y -5 to 5 (the scene is "
         "\"fixture\")"},
        {"swipe off the screen", "swipe left 800 800", "t.play:1: swipe: (800, 800) is off the screen"},
        {"press on nothing", "press 1.5 4",
         "t.play:1: press: nothing at (1.5, 4) took the press: no collider and no UI image is there, and the scene "
         "did not read the pointer (the scene is \"fixture\")"},
        {"swipe on nothing", "swipe right 1.5 4", "t.play:1: swipe: nothing at (1.5, 4) took the press"},
        {"release with nothing pressed", "release", "t.play:1: release: the pointer is not pressed: nothing is held"},
        {"release twice", "tap prop\nrelease", "t.play:2: release: the pointer is not pressed"},
        {"move with nothing held", "move 500 500", "t.play:1: move: the pointer is not pressed: nothing is held"},
        {"drag usage", "drag prop target",
         "t.play:1: usage: drag NAME to NAME [jump] [hold N] | drag NAME to X Y [jump] [hold N]"},
        {"drag options out of order", "drag prop to target hold 2 jump", "t.play:1: usage: drag NAME to NAME"},
        {"press usage", "press 1 2 3", "t.play:1: usage: press X Y | press NAME"},
        {"press coordinates", "press 1 y", "t.play:1: press: \"y\" is not a coordinate"},
        {"press covered", "press under", "t.play:1: press: \"under\" at (3, -3) is covered by the UI object \"panel\""},
        {"unknown object", "# start\n\ntap ghost",
         "t.play:3: unknown object \"ghost\": no object of the loaded scenes has that name (the scene is "
         "\"fixture\")"},
        {"misspelt object", "press porp",
         "t.play:1: unknown object \"porp\": no object of the loaded scenes has that name; the nearest are "
         "\"prop\""},
        {"misspelt click", "click Next_Btn",
         "t.play:1: unknown object \"Next_Btn\": no object of the loaded scenes "
         "has that name; the nearest are \"Next_btn\""},
        {"misspelt drag target", "drag prop to tagret",
         "t.play:1: unknown object \"tagret\": no object of the loaded scenes has that name; the nearest are "
         "\"target\""},
        {"inactive object", "drag prop to late", "t.play:1: \"late\" is not active (the scene is \"fixture\")"},
        {"time-out", "frames 2\nuntil active late 0.5",
         "t.play:2: timed out after 0.5 s waiting for \"late\" to be active (it is not active) (the scene is "
         "\"fixture\")"},
        // A name no object has is said at the time-out: the wait cannot end.
        {"time-out on a misspelt name", "until armed Nxt_btn 0.2",
         "t.play:1: timed out after 0.2 s waiting for \"Nxt_btn\" to be armed (no object of the loaded scenes has "
         "that name; the nearest are \"Next_btn\") (the scene is \"fixture\")"},
        {"scene time-out", "until scene Other 0.1", "t.play:1: timed out after 0.1 s waiting for scene \"Other\""},
        {"not clickable", "click prop", "t.play:1: click: \"prop\" is not clickable: it has no UI image"},
        {"not pickable", "tap Next_btn", "t.play:1: tap: \"Next_btn\" cannot be pressed (no enabled box collider)"},
        {"covered by UI", "tap under", "t.play:1: tap: \"under\" at (3, -3) is covered by the UI object \"panel\""},
        {"wrong scene", "expect scene Other", "t.play:1: expected scene \"Other\", the scene is \"fixture\""},
        // The saved date form holds four-digit years from 1970: the clock never reaches a date it cannot save.
        {"date past the saved form", "clock to \"10000-01-01 00:00:00\"",
         "t.play:1: clock: \"10000-01-01 00:00:00\" is not a date \"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 00:00:00 "
         "to 9999-12-31 23:59:59"},
        {"date before 1970", "clock to \"1969-12-31 23:59:59\"",
         "t.play:1: clock: \"1969-12-31 23:59:59\" is not a date"},
        {"clock moved past the last date", "clock to \"9999-12-31 00:00:00\"\nclock 86400",
         "t.play:2: clock: 86400 s would move the wall clock past the dates it can save (1970-01-01 00:00:00 to "
         "9999-12-31 23:59:59)"},
        {"clock moved before the first date", "clock to \"1970-01-01 00:00:10\"\nclock -11",
         "t.play:2: clock: -11 s would move the wall clock past the dates it can save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t f0 = world().frame();
        auto r = game.run(c.script, "t.play");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << r.message;
        // A syntax error anywhere stops the script before it plays a frame; so does a press off the screen, and a
        // release or move with nothing held.
        for (const char* before_a_frame :
             {"unknown step", "press off the screen", "release with nothing pressed", "move with nothing held"})
            if (std::string(c.name) == before_a_frame) {
                EXPECT_EQ(world().frame(), f0);
            }
        if (world().input().button()) game.run("release");
    }
    EXPECT_FALSE(game.run_file("/nonexistent/x.play").ok);
}

// Reads the pointer itself, as a painter or a swipe reader does.
struct Poller : Component {
    int presses = 0;
    void update() override { presses += world().input().button_down() ? 1 : 0; }
};
const auto reg_poller = register_type<Poller>("PlayerTestPoller");

// A press at a point reaches whatever takes presses there: a collider, a UI image (covering a collider or not), or a
// scene that reads the pointer itself.
TEST_F(PlayerScriptTest, PressesAtAPointReachWhatIsThere) {
    const char* scripts[] = {
        "press 0 0\nmove 1 1\nrelease",  // the prop's collider
        "press 0 -3\nrelease",            // the UI button
        "press 2.5 -3\nrelease",          // the panel over "under"
        "swipe right -2 -2",              // "hand (1)"
        "press 1.5 4\nrelease",           // empty ground, read by the poller
        "swipe left 1.5 4",
    };
    Poller& poller = world().create("reader").add<Poller>();
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        const auto r = game.run(script, "t.play");
        EXPECT_TRUE(r.ok) << r.message;
    }
    EXPECT_EQ(prop->downs, 1);
    EXPECT_EQ(hand->downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(poller.presses, 6);
}

// Draws a named random value at each press, as a scene's chest or judge does.
struct Chest : Component {
    std::vector<int> values;
    void on_pointer_down() override { values.push_back(eng::random().draw("Chest", 1, 6)); }
};
const auto reg_chest = register_type<Chest>("PlayerTestChest");

// A fixed draw is used, or the run fails: at the draw that cannot give its value (naming the range), or at the end
// for a name that no draw took after the step (naming the nearest names that came).
TEST_F(PlayerScriptTest, FixedDrawsAreUsedOrTheRunFails) {
    Chest& chest = world().find("prop").add<Chest>();
    struct Case {
        const char* name;
        const char* script;
        const char* message;  // empty when the run succeeds
        std::vector<int> values;
    };
    const Case cases[] = {
        {"in range", "draws Chest 1 5\ntap prop 2", "", {1, 5}},
        {"past the range", "draws Chest 99\nwait 0.1\ntap prop",
         "t.play:3: draws: the draw \"Chest\" met the value 99 fixed by t.play:1, outside what it can give: its range "
         "is 1 to 5 (the scene is \"fixture\")",
         {}},
        {"misspelt name", "draws Chst 4\ntap prop\nwait 0.1",
         "t.play:1: draws: no draw named \"Chst\" came after this step by the end of the run; the nearest draw names "
         "that came are \"Chest\"",
         {}},
        {"a name far from every draw", "draws Dragon 4\ntap prop",
         "t.play:1: draws: no draw named \"Dragon\" came after this step by the end of the run; the draw names that "
         "came are \"Chest\"",
         {}},
        {"no draw at all", "draws Chest 4\nwait 0.1",
         "t.play:1: draws: no draw named \"Chest\" came after this step by the end of the run; no named draw came at "
         "all",
         {}},
        {"the draw came only before the step", "tap prop\ndraws Chest 3\nwait 0.1",
         "t.play:2: draws: no draw named \"Chest\" came after this step", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::random().seed(1);
        chest.values.clear();
        const auto r = game.run(c.script, "t.play");
        if (*c.message == 0) {
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_EQ(chest.values, c.values);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << r.message;
        }
        // A failure in the middle of a press leaves the pointer down; the next case starts with it up.
        if (world().input().button()) game.run("release");
    }
}

// Moves its UI object away in the frame of a press, as a panel sliding out under the finger would.
struct FleesPress : Component {
    void update() override {
        if (world().input().button_down()) object().set_position({9, 9, 0});
    }
};
const auto reg_flees = register_type<FleesPress>("PlayerTestFleesPress");

// A click that would click nothing fails, naming the condition that failed; none of them clicks.
TEST_F(PlayerScriptTest, AClickThatDoesNotClickSaysWhy) {
    int clicked = 0;
    auto button = [&](const char* name, float y) -> GameObject& {
        GameObject& o = world().create(name);
        o.set_position({-2, y, 0});
        o.add<Image>().size = {1, 0.5f};
        o.add<Button>().add_listener([&] { ++clicked; });
        return o;
    };
    button("dim", 4).get<Image>()->set_enabled(false);
    button("deaf", 3).get<Image>()->raycast_target = false;
    button("stiff", 2).get<Button>()->interactable = false;
    button("unwired", 1).get<Button>()->set_enabled(false);
    button("fleeing", 0).add<FleesPress>();
    GameObject& label = world().create("label", &button("framed", -1));
    label.add<Image>().size = {0.5f, 0.25f};
    label.get<Image>()->sorting_order = 5;
    label.parent()->get<Button>()->interactable = false;
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"click dim", "click: \"dim\" is not clickable: its image is disabled"},
        {"click deaf", "click: \"deaf\" is not clickable: its image takes no pointer (no raycast target)"},
        {"click stiff", "click: \"stiff\" is not clickable: its button is not interactable"},
        {"click unwired", "click: \"unwired\" is not clickable: its button is disabled"},
        {"click label", "click: \"label\" is not clickable: the \"framed\" button is not interactable"},
        {"click fleeing",
         "click: \"fleeing\" was pressed but not clicked: between the press and the release it moved away: at (-2, "
         "0) is now nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto r = game.run(c.script, "t.play");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, std::string("t.play:1: ") + c.message);
    }
    EXPECT_EQ(clicked, 0);
}

// Every bad line of a script is reported, the first few of them, each with its place; nothing of it is played.
TEST_F(PlayerScriptTest, EveryBadLineIsReported) {
    const PlayerScript some = PlayerScript::parse("fly\nwait soon\ntap prop\nswim 3\n", "t.play");
    EXPECT_EQ(some.error(),
              "t.play:1: unknown step \"fly\"\nt.play:2: wait: \"soon\" is not a number of seconds\n"
              "t.play:4: unknown step \"swim\"");
    EXPECT_TRUE(some.steps().empty());
    std::string text;
    for (int i = 0; i < 9; ++i) text += "fly\n";
    const PlayerScript many = PlayerScript::parse(text, "t.play");
    EXPECT_EQ(many.error(),
              "t.play:1: unknown step \"fly\"\nt.play:2: unknown step \"fly\"\nt.play:3: unknown step \"fly\"\n"
              "t.play:4: unknown step \"fly\"\nt.play:5: unknown step \"fly\"\nt.play: more bad lines follow, not "
              "listed");
}

// A script that would play nothing says so, for a runner to refuse it; its first line's header words are kept, so a
// runner reads the script once (a pipe cannot be read twice).
TEST(PlayerScriptText, EmptyScriptsAreRefusedAndTheHeaderIsKept) {
    struct Case {
        const char* name;
        const char* text;
        bool empty;
        std::vector<std::string> header;
    };
    const Case cases[] = {
        {"no text", "", true, {}},
        {"comments and blank lines", "# nothing\n\n   \n", true, {}},
        {"a header alone", "#! --scene ZEF_L1_scene4 --store :memory:\n", true, {"--scene", "ZEF_L1_scene4", "--store", ":memory:"}},
        {"a header and a step", "#!  --seed 7\t--offline\r\nwait 1\n", false, {"--seed", "7", "--offline"}},
        {"a header without a line end", "#! --seed 7", true, {"--seed", "7"}},
        {"a header line below the first is a comment", "wait 1\n#! --seed 7\n", false, {}},
        {"bad lines are not empty", "fly\n", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerScript s = PlayerScript::parse(c.text, "t.play");
        EXPECT_EQ(s.empty(), c.empty);
        EXPECT_EQ(s.header(), c.header);
        if (c.empty) {
            EXPECT_TRUE(s.ok()) << s.error();
            EXPECT_EQ(s.why_empty(),
                      "t.play: the script has no steps (only blank lines, comments or empty includes): it would play "
                      "nothing");
        }
    }
}

TEST_F(PlayerScriptTest, HostCanStopTheRun) {
    int n = 0;
    auto o = PlayerScript::parse("wait 10\nframes 1").run([&] {
        world().step();
        return ++n < 5;
    });
    EXPECT_TRUE(o.ok);
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.line, 1);
    EXPECT_EQ(n, 5);
}

// "include" splices a script in place, found beside the script that names it; errors name the file they are in.
TEST_F(PlayerScriptTest, IncludedScriptsPlayInPlace) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("player_include_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    auto write = [&](const fs::path& p, const char* text) { std::ofstream(dir / p) << text; };
    write("top.play", "tap prop\ninclude sub/mid.play\ntap prop\n");
    write("sub/mid.play", "# header\ninclude ../leaf.play\nframes 1\n");
    write("leaf.play", "tap \"hand (1)\"\n");
    write("bad.play", "frames 1\ninclude sub/broken.play\n");
    write("sub/broken.play", "frames 1\n\nfly away\n");
    write("loop.play", "include sub/back.play\n");
    write("sub/back.play", "include ../loop.play\n");
    write("missing.play", "frames 1\ninclude nowhere.play\n");
    write("folder.play", "include sub\n");
    write("sub/blank.play", "# nothing here yet\n");
    write("hollow.play", "#! --seed 3\ninclude sub/blank.play\ninclude sub/blank.play\n");

    PlayerScript top = PlayerScript::load((dir / "top.play").string());
    ASSERT_TRUE(top.ok()) << top.error();
    ASSERT_EQ(top.steps().size(), 4u);
    EXPECT_EQ(top.steps()[1].file, (dir / "leaf.play").string());
    EXPECT_EQ(top.steps()[2].file, (dir / "sub/mid.play").string());
    EXPECT_EQ(top.steps()[2].line, 3);
    EXPECT_EQ(top.steps()[3].file, (dir / "top.play").string());
    PlayOutcome o = top.run();
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(prop->downs, 2);
    EXPECT_EQ(hand->downs, 1);

    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"bad.play", (dir / "sub/broken.play").string() + ":3: unknown step \"fly\""},
        {"loop.play", (dir / "sub/back.play").string() + ":1: include: \"" + (dir / "loop.play").string() +
                          "\" is already being included"},
        {"missing.play",
         (dir / "missing.play").string() + ":2: include: cannot read \"" + (dir / "nowhere.play").string() + "\""},
        {"folder.play", (dir / "folder.play").string() + ":1: include: \"" + (dir / "sub").string() +
                            "\" is a folder, not a player script"},
        {"sub", (dir / "sub").string() + ": is a folder, not a player script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PlayerScript s = PlayerScript::load((dir / c.file).string());
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.steps().empty());
        EXPECT_EQ(s.error(), c.message);
    }

    // Includes of scripts without steps leave a script that plays nothing.
    const PlayerScript hollow = PlayerScript::load((dir / "hollow.play").string());
    EXPECT_TRUE(hollow.ok()) << hollow.error();
    EXPECT_TRUE(hollow.empty());
    EXPECT_EQ(hollow.header(), (std::vector<std::string>{"--seed", "3"}));

    // A failing step inside an included script names that script and its line.
    write("fails.play", "include sub/ghost.play\n");
    write("sub/ghost.play", "frames 1\ntap ghost\n");
    o = PlayerScript::load((dir / "fails.play").string()).run();
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.file, (dir / "sub/ghost.play").string());
    EXPECT_EQ(o.message.rfind((dir / "sub/ghost.play").string() + ":2: unknown object \"ghost\"", 0), 0u) << o.message;
    fs::remove_all(dir);
}

}  // namespace
