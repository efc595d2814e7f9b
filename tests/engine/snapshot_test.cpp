#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/snapshot.h"
#include "engine/world.h"

using namespace eng;

TEST(Snapshot, DrawsShownSpritesInSortingOrderAndFramesTheView) {
    world().reset();
    sprites().add({"red-square", {2, 2}, {0.5f, 0.5f}, {1, 0, 0, 1}});
    sprites().add({"blue-square", {1, 1}, {0.5f, 0.5f}, {0, 0, 1, 1}});
    world().load_scene_built("fixture", [](World& w) {
        auto& back = w.create("back").add<SpriteRenderer>();
        back.sprite = "red-square";
        back.sorting_order = 1;
        // Drawn first in hierarchy but above by sorting order.
        auto& front = w.create("front");
        front.set_local_position({0, 0, 0});
        auto& fs = front.add<SpriteRenderer>();
        fs.sprite = "blue-square";
        fs.sorting_order = 2;
        auto& hidden = w.create("hidden").add<SpriteRenderer>();
        hidden.sprite = "red-square";
        hidden.sorting_order = 9;
        hidden.set_enabled(false);
    });
    Image8 img = render_snapshot(world(), 540);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    EXPECT_EQ(img.pixel(270, 480), 0x0000FFFFu);       // blue on top at the centre
    EXPECT_EQ(img.pixel(270 - 80, 480), 0xFF0000FFu);  // red around it (1 unit = 96 px)
    EXPECT_EQ(img.pixel(0, 0), 0xFFFFFFFFu);           // the view's frame
    EXPECT_EQ(img.pixel(20, 20), 0x282828FFu);         // background

    auto path = std::filesystem::temp_directory_path() / "sweetkit_snapshot_test.png";
    ASSERT_TRUE(write_png(img, path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::filesystem::remove(path);
}
