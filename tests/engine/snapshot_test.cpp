#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/snapshot.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace eng;

namespace {

// The default camera shows 5.625 x 10 units at 96 px a unit on a 540 x 960 picture, (0, 0) at (270, 480).
constexpr int kViewHeight = 960;

struct Prop {
    std::string name;
    Vec2 at;
    bool armed = false;
    std::string sprite = "unit";  // 1 x 1 unit, a dull blue
};

// A fixture scene built by `build`, its picture taken after `frames` steps.
Image8 snap_built(const std::function<void(World&)>& build, SnapshotLabels labels, int frames = 0,
                  const std::string& scene = "fixture", int width = 540) {
    world().reset();
    sprites().add({"unit", {1, 1}, {0.5f, 0.5f}, {0.2f, 0.3f, 0.6f, 1}});
    sprites().add({"speck", {0.02f, 0.02f}, {0.5f, 0.5f}, {0.2f, 0.3f, 0.6f, 1}});
    sprites().add({"red", {1, 1}, {0.5f, 0.5f}, {1, 0, 0, 1}});
    sprites().add({"sheet", {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 1}});
    world().load_scene_built(scene, build);
    for (int i = 0; i < frames; ++i) world().step();
    return render_snapshot(world(), width, labels);
}

GameObject& add_prop(World& w, const Prop& p) {
    auto& o = w.create(p.name);
    o.set_local_position({p.at.x, p.at.y, 0});
    o.add<SpriteRenderer>().sprite = p.sprite;
    if (p.armed) o.add<TapButton>();
    return o;
}

Image8 snap(const std::vector<Prop>& props, SnapshotLabels labels, int frames = 0) {
    return snap_built(
        [&](World& w) {
            for (const Prop& p : props) add_prop(w, p);
        },
        labels, frames);
}

// A UI image of `size` units at `at`, in the grey of the sprite "sheet" (or unnamed: light grey), drawn at `order`.
Image& add_image(World& w, const std::string& name, Vec2 at, Vec2 size, const std::string& sprite = "sheet",
                 int order = 100) {
    auto& o = w.create(name);
    o.set_local_position({at.x, at.y, 0});
    auto& i = o.add<Image>();
    i.sprite = sprite;
    i.size = size;
    i.sorting_order = order;
    return i;
}

bool is_white(std::uint32_t p) { return p == 0xFFFFFFFFu; }
// A text's dark ink.
bool is_ink(std::uint32_t p) { return p == 0x14141AFFu; }
// A grey of a dimmed name: neither white nor dark.
bool is_dim_grey(std::uint32_t p) {
    const unsigned r = p >> 24, g = p >> 16 & 0xFF, b = p >> 8 & 0xFF;
    return r == g && g == b && r > 130 && r < 190;
}
bool is_yellow(std::uint32_t p) { return (p >> 24) > 200 && (p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) < 80; }

// Pixels in [x0, x1) x [y0, y1) (clipped to the picture) that pass `test`.
int count(const Image8& img, int x0, int y0, int x1, int y1, const std::function<bool(std::uint32_t)>& test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Text pixels of the view, its white frame left out.
int view_text(const Image8& img, const std::function<bool(std::uint32_t)>& test = is_white) {
    return count(img, 1, 1, img.width - 1, kViewHeight - 1, test);
}

}  // namespace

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
    // Without labels: the plain picture, nothing but the boxes and the frame.
    Image8 img = render_snapshot(world(), 540, SnapshotLabels::Off);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    EXPECT_EQ(img.pixel(270, 480), 0x0000FFFFu);       // blue on top at the centre
    EXPECT_EQ(img.pixel(270 - 80, 480), 0xFF0000FFu);  // red around it (1 unit = 96 px)
    EXPECT_EQ(img.pixel(0, 0), 0xFFFFFFFFu);           // the view's frame
    EXPECT_EQ(img.pixel(20, 20), 0x282828FFu);         // background
    EXPECT_EQ(view_text(img), 0) << "no name drawn";
    for (int x = 174; x < 366; ++x)
        for (int y = 384; y < 576; ++y)
            ASSERT_TRUE(img.pixel(x, y) == 0x0000FFFFu || img.pixel(x, y) == 0xFF0000FFu) << x << "," << y;

    auto path = std::filesystem::temp_directory_path() / "sweetkit_snapshot_test.png";
    ASSERT_TRUE(write_png(img, path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::filesystem::remove(path);
}

// Each name stands just beside its own box, an armed prop's in the outline's yellow (its box still outlined); a
// speck too small to name and the plain picture get none.
TEST(Snapshot, NamesEachBoxBesideIt) {
    const std::vector<Prop> props = {
        {"cup", {0, 0}}, {"spoon", {-1.5f, 3}, true}, {"crumb", {1.5f, -3}, false, "speck"}};
    const Image8 img = snap(props, SnapshotLabels::On);
    // cup's box is x 222..318, y 432..528; spoon's x 78..174, y 144..240 (give or take a pixel). The bands just
    // above them leave out the row of the box's top.
    const int cup_band = count(img, 222, 432 - 12, 318, 432 - 1, is_white);
    EXPECT_GT(cup_band, 15) << "cup's name just above its box";
    EXPECT_EQ(count(img, 222, 432 - 12, 318, 432 - 1, is_yellow), 0);
    const int spoon_band = count(img, 78, 144 - 12, 174, 144 - 1, is_yellow);
    EXPECT_GT(spoon_band, 15) << "spoon's name in yellow above its box";
    EXPECT_EQ(count(img, 78, 144 - 12, 174, 144 - 1, is_white), 0);
    EXPECT_TRUE(is_yellow(img.pixel(78, 190))) << "the armed outline";
    EXPECT_TRUE(is_yellow(img.pixel(173, 190)));
    EXPECT_EQ(count(img, 414 - 30, 768 - 30, 414 + 60, 768 + 30, is_white), 0) << "no name for the speck";
    EXPECT_EQ(view_text(img), cup_band) << "no other white text in the view";

    const Image8 plain = snap(props, SnapshotLabels::Off);
    EXPECT_EQ(plain.height, kViewHeight);
    EXPECT_EQ(view_text(plain), 0);
    EXPECT_EQ(view_text(plain, is_yellow), view_text(img, is_yellow) - spoon_band)
        << "labels off: the outline alone is yellow";
    EXPECT_TRUE(is_yellow(plain.pixel(78, 190)));

    // A longer name reaches further right, drawn whole.
    const Image8 longer = snap({{"cupboard_door", {0, 0}}}, SnapshotLabels::On);
    EXPECT_EQ(count(img, 222 + 24, 432 - 12, 539, 432 - 1, is_white), 0);
    EXPECT_GT(count(longer, 222 + 24, 432 - 12, 539, 432 - 1, is_white), 15);
}

// One glyph a character: any character beyond ASCII draws the same placeholder, as wide as one letter.
TEST(Snapshot, NamesBeyondAsciiDrawAPlaceholderPerCharacter) {
    auto label = [](const std::string& name) {
        const Image8 img = snap({{name, {0, 0}}}, SnapshotLabels::On);
        std::vector<std::uint32_t> band;
        int right = -1;
        for (int y = 432 - 12; y < 432; ++y)
            for (int x = 200; x < 340; ++x) {
                band.push_back(img.pixel(x, y));
                if (is_white(img.pixel(x, y))) right = std::max(right, x);
            }
        return std::pair{band, right};
    };
    const auto e_acute = label("\xC3\xA9"), euro = label("\xE2\x82\xAC"), e = label("e"),
               pair = label("\xC3\xA9\xC3\xA9");
    EXPECT_EQ(e_acute.first, euro.first);
    EXPECT_NE(e_acute.first, e.first);
    EXPECT_GE(e_acute.second, 222);
    EXPECT_LE(e_acute.second, e.second + 1) << "one glyph wide, not one per byte";
    EXPECT_GT(pair.second, e_acute.second + 3);
}

// Names stay whole inside the view at its edges, and apart where boxes crowd: a box's name moves inside it or
// below it when its place above is taken, and a name with no free place is left out, which the legend says.
TEST(Snapshot, NamesStayInTheViewAndApartWhereBoxesCrowd) {
    const int alone = view_text(snap({{"a_rather_long_name", {0, 0}}}, SnapshotLabels::On));
    ASSERT_GT(alone, 30);
    for (Vec2 at : {Vec2{2.7f, 0}, Vec2{-2.9f, 4.9f}, Vec2{0, -4.95f}, Vec2{0, 5.3f}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        EXPECT_EQ(view_text(snap({{"a_rather_long_name", at}}, SnapshotLabels::On)), alone);
    }

    const int one = view_text(snap({{"one", {0, 0}}}, SnapshotLabels::On));
    const int two = view_text(snap({{"two", {0, 0}}}, SnapshotLabels::On));
    const int three = view_text(snap({{"three", {0, 0}}}, SnapshotLabels::On));
    const Image8 crowd = snap({{"one", {0, 0}}, {"two", {0, 0}}, {"three", {0, 0}}}, SnapshotLabels::On);
    EXPECT_EQ(view_text(crowd), one + two + three) << "each name whole";
    EXPECT_GT(count(crowd, 222, 432 - 12, 318, 432 - 1, is_white), 0) << "above the box";
    EXPECT_GT(count(crowd, 222, 432, 318, 432 + 14, is_white), 0) << "inside its top";
    EXPECT_GT(count(crowd, 222, 528, 318, 528 + 12, is_white), 0) << "below it";

    const Image8 more =
        snap({{"one", {0, 0}}, {"two", {0, 0}}, {"three", {0, 0}}, {"four", {0, 0}}}, SnapshotLabels::On);
    EXPECT_EQ(view_text(more), one + two + three);
    EXPECT_GT(count(more, 0, kViewHeight, 540, more.height, is_yellow),
              count(crowd, 0, kViewHeight, 540, crowd.height, is_yellow))
        << "the legend says a name was left out";
}

// Below the view a legend strip names the scene and the game time; without labels there is none.
TEST(Snapshot, LegendNamesTheSceneAndTheTime) {
    const Image8 start = snap({{"cup", {0, 0}}}, SnapshotLabels::On);
    ASSERT_GT(start.height, kViewHeight + 8);
    EXPECT_EQ(start.width, 540);
    const int text = count(start, 0, kViewHeight, 540, start.height, is_white);
    EXPECT_GT(text, 40) << "the scene name and time";
    EXPECT_GT(count(start, 0, kViewHeight, 540, start.height, is_yellow), 40) << "the armed key";
    auto legend = [](const Image8& img) {
        std::vector<std::uint32_t> rows(img.rgba.size() / 4 - std::size_t(kViewHeight) * 540);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = img.pixel(int(i % 540), kViewHeight + int(i / 540));
        return rows;
    };
    const Image8 later = snap({{"cup", {0, 0}}}, SnapshotLabels::On, 90);
    EXPECT_NE(legend(start), legend(later)) << "the time moved on";
    for (int x = 0; x < 540; ++x)
        for (int y = 1; y < kViewHeight - 1; ++y)
            ASSERT_EQ(start.pixel(x, y), later.pixel(x, y)) << "the view is the same: " << x << "," << y;
    EXPECT_EQ(snap({{"cup", {0, 0}}}, SnapshotLabels::Off).height, kViewHeight);
    // A picture too small for any name is still drawn.
    const Image8 tiny = render_snapshot(world(), 4, SnapshotLabels::On);
    EXPECT_EQ(tiny.width, 4);
    EXPECT_GT(tiny.height, 7);
}

// A text is drawn in the built-in font: inside its object's image (over it, centred), or centred on its object
// without one, with names or without; a text scaled away or empty draws nothing.
TEST(Snapshot, TextsDrawTheirTextInTheirBox) {
    struct Case {
        const char* name;
        bool in_image;
        std::string text;
        float scale;
        SnapshotLabels labels;
        int ink_min;  // ink pixels inside the box; 0: none anywhere
    };
    // The image is 3 x 1 units at (0, 0): x 126..414, y 432..528. Without one, the text centres on (0, 0).
    const Case cases[] = {
        {"in its image", true, "Wedding", 1, SnapshotLabels::On, 40},
        {"in its image, no names", true, "Wedding", 1, SnapshotLabels::Off, 40},
        {"on its object", false, "Wedding", 1, SnapshotLabels::On, 40},
        {"scaled away", true, "Wedding", 0, SnapshotLabels::On, 0},
        {"empty", true, "", 1, SnapshotLabels::On, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image8 img = snap_built(
            [&](World& w) {
                if (c.in_image) add_image(w, "Tile", {0, 0}, {3, 1}, "");
                GameObject& o = c.in_image ? *w.find_or_null("Tile") : w.create("Tile");
                o.set_local_scale({c.scale, c.scale, 1});
                o.add<Text>().text = c.text;
            },
            c.labels);
        const int inside = count(img, 126, 432, 414, 528, is_ink);
        if (c.ink_min == 0) {
            EXPECT_EQ(view_text(img, is_ink), 0);
            continue;
        }
        EXPECT_GT(inside, c.ink_min);
        EXPECT_EQ(view_text(img, is_ink), inside) << "no ink outside the box";
        EXPECT_GT(count(img, 126, 432, 270, 528, is_ink), inside / 3) << "centred: the left half holds some";
        EXPECT_GT(count(img, 270, 432, 414, 528, is_ink), inside / 3) << "and the right half";
    }

    // A text longer than its image wraps within it, in lines, a smaller font where its lines do not fit its height.
    const Image8 narrow = snap_built(
        [](World& w) {
            add_image(w, "Note", {0, 0}, {1.5f, 1}, "");
            w.find("Note").add<Text>().text = "Task 1 of day 1, in four words";
        },
        SnapshotLabels::Off);
    // The image spans x 198..342, y 432..528.
    const int inside = count(narrow, 198, 432, 342, 528, is_ink);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(view_text(narrow, is_ink), inside) << "every line within the image";
    int rows = 0;
    for (int y = 432; y < 528; ++y) rows += count(narrow, 198, y, 342, y + 1, is_ink) > 0 ? 1 : 0;
    EXPECT_GT(rows, 2 * 8) << "more than one line";
}

// A box as wide as the view and most of its height, over others, is an overlay: washed in, so what lies under
// it shows. A smaller cover, a low strip and a full-screen background with nothing under it are drawn opaque.
TEST(Snapshot, AnOverlayLetsWhatLiesUnderItShow) {
    struct Case {
        const char* name;
        Vec2 sheet;
        bool prop_under;
        bool see_through;
    };
    const Case cases[] = {
        {"a dim screen over the prop", {6, 11}, true, true},
        {"a cover over most of the view", {6, 6}, true, true},
        {"a small cover", {2, 2}, true, false},
        {"a low strip", {6, 2}, true, false},
        {"a background, nothing under it", {6, 11}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image8 img = snap_built(
            [&](World& w) {
                if (c.prop_under) add_prop(w, {"cup", {0, 0}, false, "red"});
                add_image(w, "Sheet", {0, 0}, c.sheet);
            },
            SnapshotLabels::Off);
        const std::uint32_t p = img.pixel(270, 480);
        if (!c.see_through) {
            EXPECT_EQ(p, 0x808080FFu) << std::hex << p;
            continue;
        }
        EXPECT_GT(p >> 24, 180u) << "the red prop shows: " << std::hex << p;
        EXPECT_LT(p >> 16 & 0xFF, 80u);
        EXPECT_NE(img.pixel(20, 300), 0x808080FFu) << "the backdrop shows through too";
    }
}

// Names of what lies under an overlay are drawn dimmer (grey on a lighter backing); a name above it, or under a
// sheet faded out, stays white.
TEST(Snapshot, NamesUnderAnOverlayAreDimmer) {
    struct Case {
        const char* name;
        float sheet_alpha;  // < 0: no sheet
        int cup_order;
        bool dim;
    };
    const Case cases[] = {
        {"no overlay", -1, 0, false},
        {"under a dim screen", 1, 0, true},
        {"under a half-transparent dim screen", 0.5f, 0, true},
        {"under a dim screen faded out", 0, 0, false},
        {"above the dim screen", 1, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image8 img = snap_built(
            [&](World& w) {
                add_prop(w, {"back", {0, 3}}).get<SpriteRenderer>()->sorting_order = -1;
                add_prop(w, {"cup", {0, 0}}).get<SpriteRenderer>()->sorting_order = c.cup_order;
                if (c.sheet_alpha >= 0) add_image(w, "Dim", {0, 0}, {6, 11}).color.a = c.sheet_alpha;
            },
            SnapshotLabels::On);
        // The band just above cup's box (x 222..318, y 432..528).
        const int white = count(img, 222, 432 - 12, 318, 432 - 1, is_white);
        const int grey = count(img, 222, 432 - 12, 318, 432 - 1, is_dim_grey);
        if (c.dim) {
            EXPECT_EQ(white, 0);
            EXPECT_GT(grey, 15) << "the name still reads";
        } else {
            EXPECT_GT(white, 15);
        }
    }
}

// The legend wraps onto more lines within the picture's width instead of running off its edge.
TEST(Snapshot, ALongLegendWrapsWithinThePicture) {
    const std::string long_name(120, 'S');
    struct Case {
        const char* name;
        std::string scene;
        int width;
        int min_lines;
    };
    const Case cases[] = {
        {"a short legend", "fixture", 540, 1},
        {"a long scene name", long_name, 540, 2},
        {"a narrow picture", "fixture", 120, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image8 img = snap_built(
            [](World& w) {
                add_prop(w, {"cup", {0, 0}});
            },
            SnapshotLabels::On, 0, c.scene, c.width);
        const int view = int(std::lround(c.width * 16.0 / 9));
        int lines = 0;
        for (int y0 = view + 4; y0 + 8 <= img.height; y0 += 9)
            lines +=
                count(img, 0, y0, img.width, y0 + 8, [](std::uint32_t p) { return is_white(p) || is_yellow(p); }) > 0
                    ? 1
                    : 0;
        EXPECT_GE(lines, c.min_lines);
        if (c.min_lines == 1) {
            EXPECT_EQ(img.height, view + 16) << "one line as before";
        }
        EXPECT_EQ(count(img, img.width - 4, view, img.width, img.height,
                        [](std::uint32_t p) { return is_white(p) || is_yellow(p); }),
                  0)
            << "nothing in the right margin: no glyph cut at the edge";
        EXPECT_GT(count(img, 0, img.height - 12, img.width, img.height, is_yellow), 0) << "the key on its last line";
    }
}

// A placeholder box names its sprite inside it, in a shade of its fill, where that tells more than its object's
// name and nothing drawn later covers it.
TEST(Snapshot, ABoxNamesItsSpriteInside) {
    struct Case {
        const char* name;
        std::vector<Prop> props;
        bool caption;
    };
    const Case cases[] = {
        {"another name than the object's", {{"cup", {0, 0}, false, "red"}}, true},
        {"the object's own name", {{"red", {0, 0}, false, "red"}}, false},
        {"the object's name in other case and separators", {{"R_e-d", {0, 0}, false, "red"}}, false},
        {"covered by a later box", {{"cup", {0, 0}, false, "red"}, {"lid", {0, 0}}}, false},
    };
    // Red is dark enough for a lighter shade: (1, 0.5, 0.5).
    auto is_caption = [](std::uint32_t p) { return p == 0xFF8080FFu; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image8 img = snap(c.props, SnapshotLabels::On);
        if (c.caption) EXPECT_GT(count(img, 222, 470, 318, 490, is_caption), 10);
        else EXPECT_EQ(view_text(img, is_caption), 0);
        EXPECT_EQ(view_text(snap(c.props, SnapshotLabels::Off), is_caption), 0) << "the plain picture has none";
    }
}

// A raw image shows its texture (a painter's render texture, or a named one) upright in its box, tinted by its
// colour; one whose texture is unknown is a placeholder box.
TEST(Snapshot, RawImagesShowTheirTexture) {
    auto halves = std::make_shared<Texture>(2, 1);
    halves->set(0, 0, {1, 0, 0, 1});
    halves->set(1, 0, {0, 0, 1, 1});
    struct Case {
        const char* name;
        TexturePtr data;
        std::string texture;
        Color color;
        std::uint32_t left, right;  // at the box's left and right quarter; 0: a placeholder's one colour
    };
    const Case cases[] = {
        {"a render texture", halves, "", {1, 1, 1, 1}, 0xFF0000FFu, 0x0000FFFFu},
        {"a named texture", nullptr, "solid/00FF00", {1, 1, 1, 1}, 0x00FF00FFu, 0x00FF00FFu},
        {"tinted", halves, "", {1, 1, 1, 0.5f}, 0x941414FFu, 0x141494FFu},
        {"an unknown texture", nullptr, "no-such-texture", {1, 1, 1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 2 x 1 units at (0, 0): x 174..366, y 432..528.
        const Image8 img = snap_built(
            [&](World& w) {
                auto& r = w.create("Canvas").add<RawImage>();
                r.texture_data = c.data;
                r.texture = c.texture;
                r.color = c.color;
                r.size = {2, 1};
            },
            SnapshotLabels::Off);
        const std::uint32_t left = img.pixel(174 + 48, 480), right = img.pixel(366 - 48, 480);
        if (c.left == 0) {
            EXPECT_EQ(left, right);
            EXPECT_NE(left, 0x282828FFu) << "a box, not the backdrop";
        } else {
            EXPECT_EQ(left, c.left) << std::hex << left;
            EXPECT_EQ(right, c.right) << std::hex << right;
        }
        EXPECT_EQ(img.pixel(174 - 4, 480), 0x282828FFu) << "nothing beside the box";
    }
}
