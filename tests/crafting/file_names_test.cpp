// The tree's names lead from a scene to its code and from code to its tests. A crafting scene's code is found by the
// scene's name, whatever its classes are called: the script types that scenes/ZEF_LN_sceneM.json binds are
// registered in game/crafting/levelN/LN_sceneM.cpp, declared in LN_sceneM.h, and the spare scripts that no scene
// runs live in LN_spare_WHAT.{h,cpp}, each played from a fixture scene that its first comment names. A contest's or
// painter demo's file, whose name is not a scene's, names in its first comment the scenes that bind its types. A
// test file is named after the source file it tests, in the folder that mirrors the source's, unless it tests a
// behaviour across many sources (listed below, each saying so in its first comment).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> matches(const std::string& text, const std::regex& re) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) found.insert((*it)[1]);
    return found;
}

// The component types a scene file binds.
std::set<std::string> bound_types(const fs::path& scene) {
    static const std::regex type(R"re("type"\s*:\s*"([^"]+)")re");
    return matches(read(scene), type);
}

// The first comment of a source file: its first run of `//` lines.
std::string first_comment(const fs::path& file) {
    std::istringstream in(read(file));
    std::string line, comment;
    while (std::getline(in, line)) {
        if (line.rfind("//", 0) == 0) comment += line + "\n";
        else if (!comment.empty()) break;
    }
    return comment;
}

struct LevelFiles {
    std::map<std::string, std::string> file_of;  // registered type -> the stem of the file registering it
    std::vector<std::string> wrong;              // files named by no rule
};

// The files of game/crafting/levelN: a scene's LN_sceneM.{h,cpp}, a spare script's LN_spare_WHAT.{h,cpp}, or a
// header of declarations some of them share, with a plain name and no .cpp of its own (KitBox.h).
LevelFiles level_files(const fs::path& folder, int level) {
    const std::string prefix = "L" + std::to_string(level) + "_";
    const std::regex script(prefix + R"((scene[1-9][0-9]*|spare_[a-z]+)\.(h|cpp))");
    const std::regex shared(R"([A-Z][A-Za-z]*\.h)");
    static const std::regex registration(R"re(register_type<[^>]+>\(\s*"([^"]+)")re");
    LevelFiles files;
    for (auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (std::regex_match(name, shared)) continue;
        if (!std::regex_match(name, script)) {
            files.wrong.push_back(name + ": named by no rule");
            continue;
        }
        if (e.path().extension() != ".cpp") continue;
        const std::string stem = e.path().stem().string();
        if (!fs::exists(e.path().parent_path() / (stem + ".h"))) files.wrong.push_back(name + ": no " + stem + ".h");
        for (const std::string& type : matches(read(e.path()), registration)) files.file_of[type] = stem;
    }
    return files;
}

TEST(CraftingFiles, EachSceneCodeIsFoundByTheSceneName) {
    const fs::path root = SWEETKIT_SOURCE_DIR;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const fs::path folder = root / ("game/crafting/level" + std::to_string(level));
        const LevelFiles files = level_files(folder, level);
        for (const std::string& w : files.wrong) ADD_FAILURE() << w;
        ASSERT_FALSE(files.file_of.empty());

        // Each scene binds (by its data) the script of its own file; a drag companion is armed by the script.
        const std::string scene_prefix = "ZEF_L" + std::to_string(level) + "_scene";
        std::set<std::string> scene_stems, bound_by_scenes;
        for (auto& e : fs::directory_iterator(root / "scenes")) {
            const std::string stem = e.path().stem().string();
            if (e.path().extension() != ".json" || stem.rfind(scene_prefix, 0) != 0) continue;
            const std::string own = stem.substr(4);  // ZEF_L2_scene8 -> L2_scene8
            scene_stems.insert(own);
            bool found_own = false;
            for (const std::string& type : bound_types(e.path())) {
                auto it = files.file_of.find(type);
                if (it == files.file_of.end()) continue;  // a common or shell type
                bound_by_scenes.insert(type);
                EXPECT_EQ(it->second, own) << stem << " binds " << type;
                found_own = found_own || it->second == own;
            }
            EXPECT_TRUE(found_own) << stem << " binds no type of " << own << ".cpp";
        }
        EXPECT_FALSE(scene_stems.empty());

        std::map<std::string, std::set<std::string>> fixtures_of;  // spare file stem -> the fixtures binding it
        for (const auto& [type, stem] : files.file_of) {
            const bool spare = stem.find("_spare_") != std::string::npos;
            if (!spare) {
                EXPECT_TRUE(scene_stems.count(stem)) << stem << ".cpp: no scene of that name";
                continue;
            }
            EXPECT_FALSE(bound_by_scenes.count(type)) << type << " of " << stem << ".cpp: a scene runs it";
            fixtures_of[stem];
            for (auto& e : fs::directory_iterator(root / "scenes")) {
                const std::string fixture = e.path().stem().string();
                if (fixture.rfind("Fixture_", 0) == 0 && bound_types(e.path()).count(type))
                    fixtures_of[stem].insert(fixture);
            }
        }
        // A spare script is played from a fixture scene, which the first comment of both its files names.
        for (const auto& [stem, fixtures] : fixtures_of) {
            EXPECT_FALSE(fixtures.empty()) << stem << ".cpp: no fixture plays it";
            for (const std::string& fixture : fixtures)
                for (const char* ext : {".h", ".cpp"})
                    EXPECT_NE(first_comment(folder / (stem + ext)).find(fixture), std::string::npos)
                        << stem << ext << ": its first comment does not name " << fixture;
        }
    }
}

// The scenes binding each type, from every scene file.
std::map<std::string, std::set<std::string>> scenes_binding(const fs::path& root) {
    std::map<std::string, std::set<std::string>> by_type;
    for (auto& e : fs::directory_iterator(root / "scenes"))
        if (e.path().extension() == ".json")
            for (const std::string& type : bound_types(e.path())) by_type[type].insert(e.path().stem().string());
    return by_type;
}

// Whether `text` holds `name` as a whole name (so "Loading" is not found in "Loading1").
bool names(const std::string& text, const std::string& name) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !word(text[at - 1])) && (end == text.size() || !word(text[end]))) return true;
    }
    return false;
}

TEST(ContestFiles, EachFileNamesTheScenesThatUseIt) {
    EXPECT_TRUE(names("the scene \"Loading\".", "Loading"));
    EXPECT_FALSE(names("the scenes \"Loading1\" and \"Contest_FirstLoading\"", "Loading"));

    const fs::path root = SWEETKIT_SOURCE_DIR;
    static const std::regex registration(R"re(register_type<[^>]+>\(\s*"([^"]+)")re");
    const auto binding = scenes_binding(root);
    std::size_t checked = 0;
    for (const char* folder :
         {"game/contest/cake", "game/contest/dressup", "game/contest/common", "game/painter_demo"}) {
        for (auto& e : fs::directory_iterator(root / folder)) {
            if (e.path().extension() != ".cpp") continue;
            std::set<std::string> users;
            for (const std::string& type : matches(read(e.path()), registration)) {
                auto it = binding.find(type);
                if (it != binding.end()) users.insert(it->second.begin(), it->second.end());
            }
            for (const fs::path& file : {e.path(), fs::path(e.path()).replace_extension(".h")}) {
                if (!fs::exists(file)) continue;
                const std::string comment = first_comment(file);
                for (const std::string& scene : users) {
                    ++checked;
                    EXPECT_TRUE(names(comment, scene))
                        << fs::relative(file, root).generic_string() << ": its first comment does not name " << scene;
                }
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

// Test files that keep a behaviour's name: each plays many sources together.
const char* const kBehaviourFiles[] = {
    "crafting/file_names_test.cpp",          // the names of the whole tree
    "crafting/level1/playthrough_test.cpp",  // every scene of the level, and the level played whole
    "crafting/level2/playthrough_test.cpp",
    "crafting/level3/playthrough_test.cpp",
    "crafting/level2/played_badly_test.cpp",  // every scene of the level played badly first
    "crafting/level3/colour_flow_test.cpp",   // a colour chosen in one scene and used in the next
    "contest/balance_limit_test.cpp",         // the rewards of both contests
    "contest/scene_scripts_test.cpp",         // every contest scene by its own player script
    "contest/cake/playthrough_test.cpp",      // the contest's player scripts
    "contest/dressup/playthrough_test.cpp",
    "shell/journey_test.cpp",  // the whole app from its splash
    "crafting/common/drop_edges_test.cpp",     // every crafting scene's drop targets at their edges
    "crafting/common/stir_past_end_test.cpp",  // every stirred scene stirred past its end
    "contest/drop_edges_test.cpp",             // the baking scene's drop targets at their edges
};

// A test file's name is its source file's, with "_test": tests/X/Y_test.cpp tests game/X/Y.{h,cpp}.
std::string named_after_no_source(const fs::path& root, const fs::path& test) {
    const fs::path rel = fs::relative(test, root / "tests");
    const std::string rel_name = rel.generic_string();
    for (const char* b : kBehaviourFiles)
        if (rel_name == b)
            return read(test).rfind("//", 0) == 0 ? "" : "a behaviour file that does not say so at its top";
    const std::string name = test.filename().string();
    const std::string stem = name.substr(0, name.size() - std::string("_test.cpp").size());
    const fs::path source = root / "game" / rel.parent_path() / stem;
    if (fs::exists(fs::path(source).concat(".cpp")) || fs::exists(fs::path(source).concat(".h"))) return "";
    return "no game/" + (rel.parent_path() / stem).generic_string() + ".{h,cpp}";
}

TEST(TestFiles, EachIsNamedAfterTheSourceItTests) {
    const fs::path root = SWEETKIT_SOURCE_DIR;
    struct Case {
        const char* test;
        bool named;
    };
    const Case cases[] = {
        {"tests/crafting/level1/L1_scene8_test.cpp", true},
        {"tests/crafting/level1/scene08_test.cpp", false},
        {"tests/crafting/level2/scene13_16_test.cpp", false},
        {"tests/crafting/level2/L2_scene8_test.cpp", true},
        {"tests/crafting/level2/L1_scene8_test.cpp", false},  // another level's source
        {"tests/contest/cake/VS_Script_test.cpp", true},
        {"tests/contest/dressup/VS_Script_test.cpp", false},  // another contest's source
        {"tests/crafting/level2/playthrough_test.cpp", true},
        {"tests/crafting/common/playthrough_test.cpp", false},  // not a listed behaviour file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        const fs::path test = root / c.test;
        EXPECT_EQ(named_after_no_source(root, test).empty(), c.named);
    }

    for (const char* b : kBehaviourFiles) EXPECT_TRUE(fs::exists(root / "tests" / b)) << b << " is listed but gone";
    std::size_t checked = 0;
    for (const char* folder : {"crafting", "contest", "painter_demo", "shell", "ads"}) {
        for (auto& e : fs::recursive_directory_iterator(root / "tests" / folder)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || !name.ends_with("_test.cpp")) continue;
            ++checked;
            if (std::string why = named_after_no_source(root, e.path()); !why.empty())
                ADD_FAILURE() << fs::relative(e.path(), root).generic_string() << ": " << why;
        }
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
