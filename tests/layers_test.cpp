// The layers point one way: every project include line of the tree is checked against the allowed directions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The subsystem a path belongs to: "engine", "services", "shell", "crafting/common", "crafting/level1",
// "contest/cake", "contest/common", "painter_demo"... (empty outside the layered folders).
std::string layer_of(const std::string& path) {
    // The match is anchored at the start and needs a slash after the layer name, so
    // "game/crafting/level2/L2_scene1.cpp" gives "crafting/level2", while a file lying directly in
    // game/ or game/crafting/ has no layer.
    static const std::regex game(R"(^game/(shell|ads|painter_demo|crafting/[^/]+|contest/[^/]+)/)");
    std::smatch m;
    if (std::regex_search(path, m, game)) return m[1];
    // The added slash makes the whole folder name count: a path starting with "engine_x/" is not
    // in "engine".
    for (const char* top : {"engine", "services"})
        if (path.rfind(std::string(top) + "/", 0) == 0) return top;
    return {};
}

// Why a file may not include another; empty when it may.
std::string forbidden(const std::string& from, const std::string& to) {
    const std::string a = layer_of(from), b = layer_of(to);
    // Tested on the path itself, not on its layer, so a header in a game folder that has no layer
    // is still refused to the engine and services.
    const bool to_game = to.rfind("game/", 0) == 0;
    if (a == "engine" && (b == "services" || to_game)) return "the engine knows nothing of services or the game";
    if (a == "services" && to_game) return "services know nothing of the game";
    const bool b_crafting = b.rfind("crafting/", 0) == 0, b_contest = b.rfind("contest/", 0) == 0;
    if (a == "shell" && (b_crafting || b_contest)) return "the shell never includes crafting or a contest";
    // Both sides must be levels, so "crafting/common" stays open to every level, and a != b lets a
    // level include its own headers.
    if (a.rfind("crafting/level", 0) == 0 && b.rfind("crafting/level", 0) == 0 && a != b)
        return "one level never includes another";
    if (a.rfind("contest/", 0) == 0 && b_crafting) return "a contest never includes crafting";
    // The next check would also refuse this pair; coming first, this one gives the more exact
    // reason.
    if (a == "contest/common" && b_contest && b != a) return "the contests' shared code includes neither contest";
    if (a.rfind("contest/", 0) == 0 && b_contest && b != a && b != "contest/common")
        return "one contest never includes the other";
    // An empty layer is let through, which is how the tests can include the painter demos.
    if (b == "painter_demo" && !a.empty() && a != b) return "only the painter demos include their own code";
    return {};
}

TEST(Layers, DirectionsOfIncludes) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Only the text of the paths is examined, so the files named here need not exist. The last row
    // passes because a path under tests/ has no layer.
    const Case cases[] = {
        {"engine/world.cpp", "engine/log.h", true},
        {"engine/world.cpp", "services/http.h", false},
        {"engine/world.cpp", "game/shell/GameManager.h", false},
        {"services/mediation.cpp", "engine/trace.h", true},
        {"services/mediation.cpp", "game/ads/VelmoraAds.h", false},
        {"game/shell/MainMenu.cpp", "game/ads/VelmoraAds.h", true},
        {"game/shell/MainMenu.cpp", "game/crafting/common/CraftScene.h", false},
        {"game/shell/MainMenu.cpp", "game/contest/dressup/Loading.h", false},
        {"game/crafting/level2/L2_scene1.cpp", "game/crafting/common/CraftScene.h", true},
        {"game/crafting/level2/L2_scene1.cpp", "game/crafting/level2/L2_scene1.h", true},
        {"game/crafting/level2/L2_scene1.cpp", "game/crafting/level1/L1_scene5.h", false},
        {"game/crafting/common/CraftScene.cpp", "game/shell/GameManager.h", true},
        {"game/contest/dressup/Loading.cpp", "game/shell/GameManager.h", true},
        {"game/contest/dressup/MakeupTasks.cpp", "game/crafting/common/CraftScene.h", false},
        {"game/contest/cake/VS_Script.cpp", "game/contest/common/Settings.h", true},
        {"game/contest/cake/VS_Script.cpp", "game/contest/dressup/DressUp.h", false},
        {"game/contest/dressup/Loading.cpp", "game/contest/cake/CakeCommon.h", false},
        {"game/contest/common/ContestMenu.cpp", "game/contest/cake/CakeCommon.h", false},
        {"game/painter_demo/PainterDemos.cpp", "game/contest/dressup/RenderTexturePainter.h", true},
        {"game/contest/dressup/Wardrobe.cpp", "game/painter_demo/Painter.h", false},
        {"game/shell/MainMenu.cpp", "game/painter_demo/Painter.h", false},
        {"tests/crafting/level1/L1_scene1_test.cpp", "game/crafting/level2/L2_scene1.h", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(forbidden(c.from, c.to).empty(), c.allowed);
    }
}

TEST(Layers, TheTreeKeepsThem) {
    const fs::path root = SWEETKIT_SOURCE_DIR;
    // Only quoted includes count, and only at the start of a line after optional blanks, so system
    // headers and includes behind // are skipped. The captured text is read as a path from the
    // source root.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> wrong;
    std::size_t files = 0;
    for (const char* top : {"engine", "services", "game"}) {
        // A missing top folder makes the iterator throw, which fails the test.
        for (auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            // Forward slashes on every platform, since layer_of matches on "/".
            const std::string from = fs::relative(e.path(), root).generic_string();
            std::ifstream in(e.path());
            std::string line;
            // The count advances in the loop header, so lines skipped by continue still number
            // correctly.
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                // Violations are collected rather than asserted here, so one run lists them all.
                if (std::string why = forbidden(from, m[1]); !why.empty())
                    wrong.push_back(from + ":" + std::to_string(n) + ": includes " + m[1].str() + " (" + why + ")");
            }
        }
    }
    // Without this, a wrong root with few or no sources would pass with nothing checked.
    EXPECT_GT(files, 100u);
    std::string all;
    for (auto& w : wrong) all += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << all;
}

}  // namespace
