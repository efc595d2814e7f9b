// The baking scene's drop targets at their edges, played through the scene's own script: each ingredient, the
// bowl, the pans and the icing bowl are dropped just outside each side of their destination's renderer bounds
// (refused: the prop comes back, still armed) and just inside (accepted: the prop is disarmed at the drop). The
// destinations and their boxes are kept in drop_targets.txt (renewed with SWEETKIT_RENEW_DROP_TARGETS=1).
#include <gtest/gtest.h>

#include "tests/support/drop_edges.h"

namespace {

TEST(ContestDropEdges, BakingPropsAreRefusedJustOutsideAndAcceptedJustInside) {
    play::Game game;
    edges::Player p{game};
    p.play_script(play::scene_dir() + "/play/CookingScene.play");
    for (const auto& f : p.failures) ADD_FAILURE() << f;
    const std::string list = SWEETKIT_SOURCE_DIR "/tests/contest/drop_targets.txt";
    for (const auto& d : edges::compare_with_list(p.probed, list)) ADD_FAILURE() << d;
}

}  // namespace
