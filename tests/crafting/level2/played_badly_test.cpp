// Scenes 1 to 12 played badly first: drops beside their targets, taps on buttons not yet armed, swipes the wrong
// way, under another random seed; each scene's own script must still reach its Next button.
// Named after that behaviour, not a source file, as it plays twelve scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/random.h"
#include "engine/world.h"
#include "tests/support/driver.h"

namespace {

struct BadStart {
    const char* scene;
    const char* script;  // played before the scene's own script; it leaves the scene where a player could go on
};
const BadStart kBadStarts[] = {
    {"ZEF_L2_scene1", "until armed Milk\nwait 0.3\ndrag Milk to 2.5 3.5\ndrag Milk to -0.5 0.5"},
    {"ZEF_L2_scene2", "until armed bowl-front\nwait 0.3\ndrag bowl-front to 1.5 2.2\ntap cone-front"},
    {"ZEF_L2_scene3", "until armed ovan-door\ntap bowl-back\ntap button-2\ntap ovan-button"},
    {"ZEF_L2_scene4", "until armed seasior\nwait 0.1\ndrag seasior to 0.5 1.2"},
    {"ZEF_L2_scene5", "until armed fridge-door\ntap try\ntap clock"},
    {"ZEF_L2_scene6", "until armed desing\nwait 0.1\ndrag desing to 1.8 -0.9\ntap \"mixture final\""},
    {"ZEF_L2_scene7",
     "until shown hand\nswipe left 0 -1.5\npress 0 -1.5\nrelease\npress 0 -3\nmove 0.5 -1\nmove 1 1\nrelease"},
    {"ZEF_L2_scene8", "until shown hand\ntap moetar"},
    {"ZEF_L2_scene9", "until armed blesh-on\nwait 0.1\ndrag blesh-on to -2 -3"},
    {"ZEF_L2_scene10", "until armed bowl-front\nwait 0.1\ndrag bowl-front to -1.2 2.15\ntap button-2"},
    {"ZEF_L2_scene11", "until armed supry-2\nwait 0.1\ndrag supry-2 to 0 0.5"},
    {"ZEF_L2_scene12", "until armed mirror\nwait 0.1\ndrag mirror to 1.5 -1"},
};

class Level2PlayedBadly : public ::testing::TestWithParam<BadStart> {};

TEST_P(Level2PlayedBadly, StillReachesItsNextButton) {
    const BadStart& c = GetParam();
    for (std::uint64_t seed : {7u, 12345u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        play::Game g;
        g.boot_with_services(c.scene);
        eng::random().seed(seed);
        play::Result bad = g.run(c.script, "bad start");
        ASSERT_TRUE(bad.ok) << bad.message;
        play::Result r = g.run_file(play::scene_dir() + "/play/" + c.scene + ".play");
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_NE(eng::world().scene_name(), c.scene);
        const auto errors = g.errors();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, Level2PlayedBadly, ::testing::ValuesIn(kBadStarts),
                         [](const auto& info) { return std::string(info.param.scene).substr(4); });

}  // namespace
