/*
 * Tests a scratch-off card: a grid of cells over a sprite, which strokes erase or restore and
 * whose erased share is its progress. Apart from the scene-data test, each test calls build() to
 * load a one-object scene, then drives the card directly or through the world's pointer input and
 * steps. Progress comes back along two paths, method bindings on a probe component and a plain
 * callback into the fixture. The world, log, trace and sprites are global, so SetUp() has to run
 * before build().
 */
#include "engine/scratch_card.h"

#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/sprites.h"
#include "engine/trace.h"
#include "engine/world.h"

using namespace eng;

namespace {

struct ProgressProbe : Component {
    std::vector<float> seen;
    int completions = 0;
    void Progress(float p) { seen.push_back(p); }
    void Done() { ++completions; }
};
// The card's bindings name their methods as strings, so the probe is registered under those names
// at start-up, before a scene uses it.
const auto probe_reg = register_type<ProgressProbe>("ScratchProgressProbe")
                           .method("Progress", &ProgressProbe::Progress)
                           .method("Done", &ProgressProbe::Done);

// A 2 x 2 card at the origin on a 4 x 4 grid: cells of 0.5, centres at +-0.25 and +-0.75.
class ScratchCardTest : public ::testing::Test {
protected:
    ScratchCard* card = nullptr;
    ProgressProbe* probe = nullptr;
    std::vector<float> heard;

    void SetUp() override {
        world().reset();
        clear_log();
        trace().clear();
        sprites().add({"card", {2, 2}});
    }
    // The world owns the object, so card and probe are plain pointers that dangle once it is
    // reset; build again before using them.
    void build(bool filled = true, ScratchMode mode = ScratchMode::Erase) {
        world().load_scene_built("spa", [&](World& w) {
            auto& o = w.create("mask");
            o.add<SpriteRenderer>().sprite = "card";
            probe = &o.add<ProgressProbe>();
            card = &o.add<ScratchCard>();
            card->cols = card->rows = 4;
            // Less than half a cell (0.25), so a dab on a cell's centre stays inside that cell.
            card->brush_radius = 0.1f;
            card->start_filled = filled;
            card->mode = mode;
            card->on_progress.push_back({o.ref(), "", "Progress", {}});
            card->on_completed.push_back({o.ref(), "", "Done", {}});
        });
        card->add_progress_listener(probe->weak_from_this(), [this](float p) { heard.push_back(p); });
    }
};

TEST_F(ScratchCardTest, FillAndClearReachExactlyZeroAndOne) {
    build();
    EXPECT_EQ(card->progress(), 0.f);
    card->clear();
    EXPECT_EQ(card->progress(), 1.f);
    card->fill();
    EXPECT_EQ(card->progress(), 0.f);
    card->fill();  // no change, no report
    // The untouched start is not reported: clear() gives 1, the first fill() gives 0, and the
    // second adds nothing.
    EXPECT_EQ(heard, (std::vector<float>{1.f, 0.f}));
    EXPECT_EQ(probe->seen, heard) << "bindings without an argument receive the progress";
    EXPECT_EQ(probe->completions, 1);
}

TEST_F(ScratchCardTest, StrokesScratchTheCellsUnderTheBrush) {
    struct Case {
        const char* name;
        bool filled;
        ScratchMode mode;
        Vec2 from, to;
        float radius;
        // The wide brush of 0.5 takes its own cell and the four whose centres are exactly 0.5
        // away, 5 in all; diagonal centres are about 0.71 away. An unfilled card starts with all
        // 16 erased, so restoring one leaves 15.
        int erased;
    } cases[] = {
        {"a dab erases one cell", true, ScratchMode::Erase, {-0.75f, -0.75f}, {-0.75f, -0.75f}, 0.1f, 1},
        {"a stroke erases the cells along it", true, ScratchMode::Erase, {-0.75f, -0.75f}, {0.75f, -0.75f}, 0.1f, 4},
        {"a wide brush takes neighbours", true, ScratchMode::Erase, {-0.25f, -0.25f}, {-0.25f, -0.25f}, 0.5f, 5},
        {"off the card nothing happens", true, ScratchMode::Erase, {3, 3}, {4, 4}, 0.5f, 0},
        {"a brush over the whole card erases it all", true, ScratchMode::Erase, {0, 0}, {0, 0}, 5.f, 16},
        {"restoring paints a cell back", false, ScratchMode::Restore, {0.25f, 0.25f}, {0.25f, 0.25f}, 0.1f, 15},
        {"restoring the whole card covers it", false, ScratchMode::Restore, {0, 0}, {0, 0}, 5.f, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp() once a test, so each row resets the shared world itself.
        SetUp();
        build(c.filled, c.mode);
        card->brush_radius = c.radius;
        card->stroke(c.from, c.to);
        EXPECT_EQ(card->erased_cells(), c.erased);
        EXPECT_EQ(card->progress(), c.erased == 16 ? 1.f : float(c.erased) / 16.f);
    }
}

TEST_F(ScratchCardTest, ThePointerScratchesWhileHeldAndOnlyWithInputOn) {
    build();
    world().input().press_world({-0.75f, 0.75f});
    world().step();
    // x -0.75 falls in column 0 and y 0.75 in row 3, so rows count upwards.
    EXPECT_TRUE(card->cell_erased(0, 3));
    world().input().move_world({0.75f, 0.75f});
    world().step();
    EXPECT_EQ(card->erased_cells(), 4) << "the stroke between frames leaves no gap";
    world().step();
    EXPECT_EQ(heard.size(), 2u) << "holding still reports nothing new";
    card->input_enabled = false;
    world().input().move_world({0.75f, -0.75f});
    world().step();
    EXPECT_EQ(card->erased_cells(), 4);
    // The release is stepped with input off, so the pointer is already up when input comes back.
    world().input().release();
    world().step();
    card->input_enabled = true;
    world().input().move_world({-0.75f, -0.75f});  // moved while up: no stroke
    world().step();
    EXPECT_EQ(card->erased_cells(), 4);
}

TEST_F(ScratchCardTest, GoneListenersAreSkippedAndCompletionRearms) {
    build();
    card->complete_at = 0.5f;
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    card->add_progress_listener(owner, [&](float) { ++calls; });
    card->clear();
    // The card does not keep the owner alive: once it is gone its callback is skipped, so just the
    // first clear() counts.
    owner.reset();
    card->fill();
    card->clear();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(probe->completions, 2) << "completed again after dropping below";
}

TEST_F(ScratchCardTest, SceneDataSetsTheCard) {
    nlohmann::json doc =
        nlohmann::json::parse(R"({"sprites": {"dirt": [2, 2]}, "objects": [{"name": "face", "sprite": "dirt",
        "components": [{"type": "ScratchCard", "fields": {"cols": 8, "rows": 8, "brush": 0.4, "mode": "restore",
            "input": false, "filled": false, "on_progress": [{"target": {"ref": "face"}, "method": "Anything"}]}}]}]})");
    auto r = read_scene_json(doc, "face.json", "");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    auto* c = r.roots[0]->get<ScratchCard>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cols, 8);
    EXPECT_EQ(c->mode, ScratchMode::Restore);
    EXPECT_FALSE(c->input_enabled);
    EXPECT_FALSE(c->start_filled);
    EXPECT_EQ(c->on_progress.size(), 1u);

    // A mode name that is not known fails the read instead of falling back to a default.
    doc["objects"][0]["components"][0]["fields"]["mode"] = "rub";
    EXPECT_FALSE(read_scene_json(doc, "face.json", "").ok);
}

}  // namespace
