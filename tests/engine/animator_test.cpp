/*
 * These tests step the world frame by frame and check on which frame an animator's clip events
 * reach their methods. The fixture puts a probe and an Animator on one object, and the probe notes
 * each call with the frame number, so the expected lists give both order and timing. An event at t
 * seconds is due t * 60 frames after its clip starts. The last test reads clips from scene JSON
 * instead and checks that malformed ones are refused.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/trace.h"
#include "engine/world.h"

using namespace eng;
using nlohmann::literals::operator""_json;

namespace {

// The handlers take nothing, an int or a string, one for each kind of argument that an event here
// carries. An entry reads like "Num3@30": the method, its argument, then the frame.
struct EventProbe : Component {
    std::vector<std::string> calls;
    void stamp(const std::string& what) { calls.push_back(what + "@" + std::to_string(world().frame())); }
    void Hit() { stamp("Hit"); }
    void Num(int n) { stamp("Num" + std::to_string(n)); }
    void Say(const std::string& s) { stamp("Say " + s); }
    // This starts another clip from inside an event, while the animator is still working through
    // the current one.
    void Switch() {
        stamp("Switch");
        object().get<Animator>()->Play("other");
    }
    // The lookup of an object that does not exist makes the handler itself fail, unlike an event
    // whose method is not registered.
    void Missing() { world().find("nowhere"); }
};
// Events find their methods by these strings, and scene data finds the component by the type name,
// so a handler left out here cannot be called by an event.
const auto probe_reg = register_type<EventProbe>("AnimEventProbe")
                           .method("Hit", &EventProbe::Hit)
                           .method("Num", &EventProbe::Num)
                           .method("Say", &EventProbe::Say)
                           .method("Switch", &EventProbe::Switch)
                           .method("Missing", &EventProbe::Missing);

class AnimatorTest : public ::testing::Test {
protected:
    Animator* anim = nullptr;
    EventProbe* probe = nullptr;
    void SetUp() override {
        world().reset();
        clear_log();
        trace().clear();
    }
    // Clips on a 60 fps clock: frame k ends at k / 60 s.
    void build(std::vector<AnimClip> clips, std::string play) {
        // The world owns both components. The two pointers hold only while this scene is loaded,
        // so each test builds its own.
        world().load_scene_built("anim", [&](World& w) {
            auto& o = w.create("door");
            probe = &o.add<EventProbe>();
            anim = &o.add<Animator>();
            anim->clips = std::move(clips);
            anim->play_on_start = std::move(play);
        });
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) world().step();
    }
};

TEST_F(AnimatorTest, EventsFireOnTheFrameThatReachesThem) {
    // At 60 fps the event at 0 s fires on frame 1, 0.5 s on frame 30 and 1 s on frame 60, the
    // clip's very end. The one at 1.5 s lies past the length and never fires, though 90 frames are
    // run.
    build({{"open",
            1.f,
            false,
            {{0.f, "Hit", {}}, {0.5f, "Num", 3}, {1.f, "Say", std::string("done")}, {1.5f, "Hit", {}}}}},
          "open");
    steps(90);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit@1", "Num3@30", "Say done@60"}));
    EXPECT_FALSE(anim->is_playing()) << "a clip without loop ends at its length";
    EXPECT_EQ(error_count(), 0u);
}

TEST_F(AnimatorTest, ALoopingClipFiresOnEveryPass) {
    // A pass lasts 30 frames. The end of one is the start of the next, so the event at 0 s fires
    // on frames 30 and 60, not 31 and 61; only the first pass has it on frame 1.
    build({{"blink", 0.5f, true, {{0.f, "Num", 0}, {0.25f, "Hit", {}}}}}, "blink");
    steps(75);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Num0@1", "Hit@15", "Num0@30", "Hit@45", "Num0@60", "Hit@75"}));
    EXPECT_TRUE(anim->is_playing());
}

TEST_F(AnimatorTest, PlayRestartsStopsAndSwitches) {
    build({{"open", 1.f, false, {{0.5f, "Switch", {}}}}, {"other", 1.f, false, {{0.f, "Hit", {}}, {0.1f, "Num", 7}}}},
          "");
    steps(10);
    EXPECT_FALSE(anim->is_playing());
    // The clip starts after frame 10, so its event at 0.5 s falls on frame 40. The clip it
    // switches to counts from there: 0 s fires on frame 41, and 0.1 s, six frames on, at 46.
    anim->Play("open");
    steps(40);
    EXPECT_EQ(anim->current_clip(), "other") << "an event may switch clips";
    steps(10);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Switch@40", "Hit@41", "Num7@46"}));
    anim->Stop();
    steps(60);
    EXPECT_EQ(probe->calls.size(), 3u);
    // An unknown clip name is logged as one error and does not throw.
    anim->Play("nope");
    EXPECT_EQ(error_count(), 1u);
}

TEST_F(AnimatorTest, FailuresInEventsAreLoggedAndTheClipGoesOn) {
    // The first event names an unregistered method and the second one fails inside its handler.
    // Each logs one error, and the third still fires on time, at 0.3 * 60 = 18.
    build({{"a", 1.f, false, {{0.1f, "Nobody", {}}, {0.2f, "Missing", {}}, {0.3f, "Hit", {}}}}}, "a");
    steps(30);
    EXPECT_EQ(error_count(), 2u);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit@18"}));
}

TEST_F(AnimatorTest, TimeStandsWhileDisabled) {
    build({{"a", 1.f, false, {{0.5f, "Hit", {}}}}}, "a");
    steps(10);
    // Ten frames of the clip have passed. The 60 disabled frames do not count, so the remaining 20
    // bring the event to frame 90 instead of 30.
    anim->set_enabled(false);
    steps(60);
    EXPECT_TRUE(probe->calls.empty());
    anim->set_enabled(true);
    steps(20);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit@90"}));
}

TEST_F(AnimatorTest, SceneDataGivesTheClips) {
    nlohmann::json doc =
        nlohmann::json::parse(R"({"objects": [{"name": "panel", "components": [{"type": "AnimEventProbe"},
        {"type": "Animator", "fields": {"play": "idle", "clips": [{"name": "idle", "length": 2, "loop": true,
            "events": [{"t": 0.5, "method": "Num", "arg": 1}, {"t": 1, "method": "Say", "arg": "s"}]}]}}]}]})");
    // The good document must be read first; otherwise the bad clips below could be refused for
    // some other reason.
    auto r = read_scene_json(doc, "panel.json", "");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    auto* a = r.roots[0]->get<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->clips.size(), 1u);
    EXPECT_TRUE(a->clips[0].loop);
    EXPECT_EQ(a->clips[0].events[0].arg, Arg(1));
    EXPECT_EQ(a->clips[0].events[1].arg, Arg(std::string("s")));

    struct Case {
        const char* name;
        nlohmann::json clip;
    } bad[] = {
        {"unknown clip key", R"({"name": "a", "speed": 2})"_json},
        {"event without method", R"({"name": "a", "events": [{"t": 0.1}]})"_json},
        {"event arg of a wrong kind", R"({"name": "a", "events": [{"t": 0.1, "method": "X", "arg": [1, 2]}]})"_json},
        {"clip without name", R"({"length": 1})"_json},
    };
    for (auto& c : bad) {
        SCOPED_TRACE(c.name);
        // Each bad clip goes into a fresh copy of the good document, so the clip is the only
        // difference between success and failure.
        nlohmann::json d = doc;
        d["objects"][0]["components"][0]["fields"]["clips"] = {c.clip};
        EXPECT_FALSE(read_scene_json(d, "panel.json", "").ok);
    }
}

}  // namespace
