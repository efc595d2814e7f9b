/*
 * Plays the shared exit pop-up in a small scene written to a temporary folder for each test.
 * Clicks go through the pointer input, and the panel's scale, the button colliders, the sound
 * records and the scene name show the result. Yes leaves the scene within the frame, so a probe
 * component inside the scene reads what would be gone by the time the test looks.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/components.h"
#include "engine/registry.h"
#include "game/shell/pop_up_script.h"
#include "tests/shell/shell_fixture.h"

using eng::world;

namespace {

// Presses Yes from inside a frame and reads the Yes collider right after, as a scene script would.
struct YesProbe : eng::Component {
    // One shot: the test sets it, and the next update clears it before pressing Yes.
    bool armed = false;
    // Static, so the test can still read them after the scene holding the probe has been left.
    static inline eng::Vec3 size{}, center{};
    void update() override {
        if (!armed) return;
        armed = false;
        world().find_object_of_type<pop_up_script>()->Yes_btn();
        auto& box = world().find("pop-up-button").require<eng::BoxCollider>();
        size = box.size;
        center = box.center;
    }
};
// Runs at program start; the name must equal the "type" in the fixture's JSON, or the scene cannot
// create the probe.
const auto probe_reg = eng::register_type<YesProbe>("ExitPopupTest_YesProbe");

class ExitPopupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A crafting screen that carries the shared pop-up and nothing else.
        // A folder of this process's own: builds run side by side on one machine, and the scene takes its
        // name from the file's.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("sweetkit-exit-popup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string path = (dir_ / "ExitPopupFixture.json").string();
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the world reads it.
        std::ofstream(path)
            << R"({"objects": [{"piece": "exit_popup"}, {"name": "Probe", "components": [{"type": "ExitPopupTest_YesProbe"}]}]})";
        ASSERT_TRUE(world().load_scene_file(path));
    }
    void TearDown() override {
        ShellTest::TearDown();
        // With an error code, a folder that cannot be removed does not throw and so does not fail
        // the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path dir_;
    static eng::Vec3 panel_scale() { return world().find("Exit_popup").local_scale(); }
    static eng::BoxCollider& box(const char* n) { return world().find(n).require<eng::BoxCollider>(); }
    // Each button press plays one sound on this object, so the count tells how many presses
    // arrived.
    static std::size_t clicks_heard() { return of("sound", "object", "pop_upsound").size(); }
};

void expect_vec(eng::Vec3 got, eng::Vec3 want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

}  // namespace

TEST_F(ExitPopupTest, ExitGrowsThePanelAndNoShrinksIt) {
    expect_vec(panel_scale(), {0, 0, 0});
    click("Exit_Button");
    EXPECT_EQ(clicks_heard(), 1u);
    run_until(world().time() + 1.0);
    expect_vec(panel_scale(), {1, 1, 0});
    // Moved off zero first, so that the reset by No can be seen.
    box("no-button-pop-up").center = {0.3f, -0.2f, 0.5f};
    click("no-button-pop-up");
    EXPECT_EQ(clicks_heard(), 2u);
    expect_vec(box("no-button-pop-up").size, {0.98f, 0.79f, 0});
    expect_vec(box("no-button-pop-up").center, {0, 0, 0});
    run_until(world().time() + 1.0);
    expect_vec(panel_scale(), {0, 0, 0});
    EXPECT_TRUE(errors().empty());
}

TEST_F(ExitPopupTest, ClosedPanelTakesNoClicksButNoStillResetsWhenCalled) {
    // Where Yes and No sit once the panel is open.
    for (eng::Vec2 p : {eng::Vec2{-1.1f, -0.8f}, eng::Vec2{1.1f, -0.8f}}) {
        // A closed panel has scale zero, so these presses must reach neither button.
        world().input().press_world(p);
        frames(1);
        world().input().release();
        frames(1);
    }
    EXPECT_EQ(world().scene_name(), "ExitPopupFixture");
    EXPECT_EQ(clicks_heard(), 0u);
    // Called directly, past the pointer: the sound and the collider reset do not depend on an open
    // panel.
    world().find_object_of_type<pop_up_script>()->No_btn();
    EXPECT_EQ(clicks_heard(), 1u);
    expect_vec(box("no-button-pop-up").size, {0.98f, 0.79f, 0});
}

TEST_F(ExitPopupTest, YesLeavesForTheLoaderWhileThePanelStillGrows) {
    click("Exit_Button");
    run_until(world().time() + 0.3);
    // Guards the premise: at full size the test would no longer cover a click during the growth.
    ASSERT_LT(panel_scale().x, 1.f);
    click("pop-up-button");
    EXPECT_EQ(world().scene_name(), "ZEF_Loading");
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    EXPECT_EQ(clicks_heard(), 2u);
}

TEST_F(ExitPopupTest, YesResetsItsColliderInTheFrameOfTheLoad) {
    box("pop-up-button").center = {0.4f, 0.1f, 2.f};
    // The probe presses Yes during the coming frame; after it the loader has replaced the scene
    // and its colliders.
    world().find_object_of_type<YesProbe>()->armed = true;
    frames(1);
    EXPECT_EQ(world().scene_name(), "ZEF_Loading");
    expect_vec(YesProbe::size, {0.99f, 0.79f, 0});
    expect_vec(YesProbe::center, {0, 0, 0});
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
}
