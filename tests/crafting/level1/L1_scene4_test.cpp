#include <gtest/gtest.h>

#include <string>

#include "engine/ui.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

// Level 1 scene 4: the one effect button whose press message the step lists re-point.
class Level1Scene4 : public l1test::ScenePlay {
protected:
    int sounds(const std::string& name) const {
        int n = 0;
        for (auto& e : g().trace("sound")) n += e.data.value("object", "") == name;
        return n;
    }
    static const std::string& message() { return obj("particals").require<eng::TapButton>().press_message; }
    static float bar() { return obj("LOADING-BAR").local_scale().x; }
};

// A tap before the message is re-pointed repeats the same step; after the third the message stays, so a second
// quick tap runs the ending again.
TEST_F(Level1Scene4, EffectTapsRepeatUntilTheMessageIsRepointed) {
    play_until("ZEF_L1_scene4", "tap particals");
    ASSERT_EQ(message(), "Effect_btn");
    play("tap particals\nwait 0.5\ntap particals\nwait 2");
    EXPECT_EQ(sounds("Audio Source"), 2);
    EXPECT_NEAR(bar(), 0.3f, 1e-4f);
    EXPECT_NEAR(alpha("dimond-pink 1 (3)"), 0.3f, 1e-4f);
    EXPECT_EQ(message(), "Effect_btn1");

    play("tap particals\nwait 2");
    EXPECT_NEAR(bar(), 0.6f, 1e-4f);
    EXPECT_EQ(message(), "Effect_btn2");

    play("tap particals\nwait 0.3\ntap particals\nuntil shown Next_button 4\nwait 2");
    EXPECT_EQ(message(), "Effect_btn2");
    EXPECT_NEAR(bar(), 1.f, 1e-4f);
    EXPECT_EQ(sounds("end_sound"), 2);
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
