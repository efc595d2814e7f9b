// Every drop target of every crafting scene, at its edges: each scene's own player script is played, and before
// each drag of an armed prop the prop is dropped just outside each side of its target's box (refused: it comes
// back) and just inside (accepted: the companion's success), on a path that stays outside the box until the last
// move. The targets probed and their boxes are kept in drop_targets/SCENE.txt (renewed with
// SWEETKIT_RENEW_DROP_TARGETS=1), so a target swapped for a larger or smaller object, or a fixed box moved, fails
// here even where the drops at its new edges behave.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/scene_list.h"
#include "tests/support/drop_edges.h"

namespace {

// The crafting scenes of the app's list and the fixture scenes of the spare scripts, each with its own script.
std::vector<std::string> crafting_scripts() {
    std::vector<std::string> out;
    for (const auto& s : app_scene_list())
        for (const char* level : {"ZEF_L1_", "ZEF_L2_", "ZEF_L3_"})
            if (s.rfind(level, 0) == 0) out.push_back(s);
    for (const auto& e : std::filesystem::directory_iterator(play::scene_dir() + "/play"))
        if (e.path().stem().string().rfind("Fixture_", 0) == 0) out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class DropEdges : public ::testing::TestWithParam<std::string> {};

TEST_P(DropEdges, RefusedJustOutsideAcceptedJustInside) {
    const std::string path = play::scene_dir() + "/play/" + GetParam() + ".play";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    play::Game game;
    edges::Player p{game};
    p.play_script(path);
    for (const auto& f : p.failures) ADD_FAILURE() << f;
    const std::string list = SWEETKIT_SOURCE_DIR "/tests/crafting/common/drop_targets/" + GetParam() + ".txt";
    for (const auto& d : edges::compare_with_list(p.probed, list)) ADD_FAILURE() << d;
}

INSTANTIATE_TEST_SUITE_P(Crafting, DropEdges, ::testing::ValuesIn(crafting_scripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
