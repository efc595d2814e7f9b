// What a dump writes: one "state" line per object, in hierarchy order with the kept objects last, each with the
// facts a player could see (place, look, text, components, armed), numbers in their shortest exact form; and the
// painter's canvas written pixel for pixel.
#include <png.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/dump.h"
#include "engine/registry.h"
#include "engine/sprites.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "tests/support/driver.h"

using namespace eng;

namespace {

struct DumpArmed : Component {
    bool armed() const override { return true; }
};
// A painter's stand-in: a 3x2 canvas of known pixels.
struct DumpCanvas : Component {
    Texture tex{3, 2};
    const Texture* canvas() const override { return tex.width ? &tex : nullptr; }
};
const auto reg_armed = register_type<DumpArmed>("DumpArmed");
const auto reg_canvas = register_type<DumpCanvas>("DumpCanvas");

struct DumpTest : ::testing::Test {
    play::Game game;

    void SetUp() override {
        sprites().add({"square", {1, 1}});
        game.boot_fixture("fixture", [](World& w) {
            auto& root = w.create("root");
            root.set_local_position({0.1f, -2, 0});
            auto& r = root.add<SpriteRenderer>();
            r.sprite = "square";
            r.color = {1, 0.5f, 0.25f, 0.3f};
            r.sorting_order = 4;
            auto& child = w.create("prop", &root);
            child.set_local_euler({0, 0, 45});
            child.set_local_scale({2, 2, 1});
            child.add<SpriteRenderer>().sprite = "square";
            child.add<BoxCollider>().fit_to_sprite();
            child.add<DumpArmed>();
            auto& asleep = w.create("asleep", &root);
            asleep.add<DumpArmed>().set_enabled(false);
            asleep.set_active(false);
            auto& label = w.create("label");
            label.add<Text>().text = "3 / 5";
            auto& name = w.create("name");
            name.add<Image>().size = {2, 1};
            name.add<InputField>().text = "Mia";
            auto& painter = w.create("painter");
            auto& c = painter.add<DumpCanvas>();
            c.tex.set(0, 0, {1, 0, 0, 1});
            c.tex.set(2, 1, {0, 0, 1, 0.5f});
            auto& kept = w.create("services");
            w.dont_destroy_on_load(kept);
        });
    }

    std::vector<std::string> state_lines() const {
        std::vector<std::string> out;
        for (TraceEvent e : game.trace("state")) {
            e.t = 0;
            e.frame = 0;
            out.push_back(Trace::to_json_line(e));
        }
        return out;
    }
};

TEST_F(DumpTest, EveryObjectInHierarchyOrderWithWhatAPlayerSees) {
    ASSERT_TRUE(game.run("dump").ok);
    const std::string stamp = R"({"t":0.0,"frame":0,"kind":"state",)";
    const std::vector<std::string> want = {
        stamp + R"("active":true,"color":[1.0,0.5,0.25,0.3],"enabled":["SpriteRenderer"],"order":4,"path":"root",)"
                R"("pos":[0.1,-2.0,0.0],"sprite":"square"})",
        stamp + R"("active":true,"armed":true,"color":[1.0,1.0,1.0,1.0],"enabled":["SpriteRenderer","BoxCollider",)"
                R"("DumpArmed"],"order":0,"path":"root/prop","pos":[0.0,0.0,0.0],"rot":[0.0,0.0,45.0],)"
                R"("scale":[2.0,2.0,1.0],"sprite":"square"})",
        stamp + R"("active":false,"disabled":["DumpArmed"],"path":"root/asleep","pos":[0.0,0.0,0.0]})",
        stamp + R"("active":true,"enabled":["Text"],"path":"label","pos":[0.0,0.0,0.0],"text":"3 / 5"})",
        stamp + R"("active":true,"color":[1.0,1.0,1.0,1.0],"enabled":["Image","InputField"],"order":100,)"
                R"("path":"name","pos":[0.0,0.0,0.0],"text":"Mia"})",
        stamp + R"("active":true,"enabled":["DumpCanvas"],"path":"painter","pos":[0.0,0.0,0.0]})",
        stamp + R"("active":true,"kept":true,"path":"services","pos":[0.0,0.0,0.0]})",
    };
    EXPECT_EQ(state_lines(), want);
    // The shared state follows its objects, once.
    ASSERT_EQ(game.trace("shared").size(), 1u);
}

TEST_F(DumpTest, AScenesEndListsActiveObjectsOnly) {
    dump_state(true);
    std::vector<std::string> paths;
    for (const TraceEvent& e : game.trace("state")) paths.push_back(e.data["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"root", "root/prop", "label", "name", "painter", "services"}));
}

// The same state dumps the same lines: a second dump differs only in its stamps.
TEST_F(DumpTest, TwoDumpsOfOneStateAreEqual) {
    ASSERT_TRUE(game.run("dump\nframes 3\ndump").ok);
    const auto lines = state_lines();
    ASSERT_EQ(lines.size() % 2, 0u);
    const std::size_t half = lines.size() / 2;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(half)),
              std::vector<std::string>(lines.begin() + long(half), lines.end()));
}

std::vector<std::uint8_t> read_png(const std::string& path, int& w, int& h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
    w = int(img.width);
    h = int(img.height);
    return px;
}

TEST_F(DumpTest, CanvasStepWritesThePaintersExactPixels) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "sweetkit_dump_canvas.png";
    auto r = game.run("canvas painter " + path.string());
    ASSERT_TRUE(r.ok) << r.message;
    int w = 0, h = 0;
    const auto px = read_png(path.string(), w, h);
    std::filesystem::remove(path);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(px, world().find("painter").get<DumpCanvas>()->tex.rgba);

    struct Case {
        const char* name;
        std::string script, said;
    };
    const Case cases[] = {
        {"no painter", "canvas label x.png", "t.play:1: canvas: \"label\" has no painter's canvas"},
        {"no such object", "canvas nobody x.png", "t.play:1: unknown object \"nobody\""},
        {"unwritable file", "canvas painter /proc/none/x.png", "t.play:1: canvas: cannot write \"/proc/none/x.png\""},
        {"one word", "canvas painter", "t.play:1: usage: canvas NAME FILE.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r = game.run(c.script, "t.play");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.substr(0, c.said.size()), c.said) << r.message;
    }
}

}  // namespace
