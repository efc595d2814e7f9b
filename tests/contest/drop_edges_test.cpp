// The baking scene's drop targets at their edges, played through the scene's own script: each ingredient, the
// bowl, the pans and the icing bowl are dropped just outside each side of their destination's renderer bounds
// (refused: the prop comes back, still armed) and just inside (accepted: the prop is disarmed at the drop).
#include <gtest/gtest.h>

#include "tests/support/drop_edges.h"

namespace {

TEST(ContestDropEdges, BakingPropsAreRefusedJustOutsideAndAcceptedJustInside) {
    play::Game game;
    edges::Player p{game};
    p.play_script(play::scene_dir() + "/play/CookingScene.play");
    for (const auto& f : p.failures) ADD_FAILURE() << f;
    EXPECT_FALSE(p.probed.empty()) << "no armed prop with a destination was dragged";
}

}  // namespace
