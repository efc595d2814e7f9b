// A crafting scene's code is found by the scene's name, whatever its classes are called: the script types that
// scenes/ZEF_LN_sceneM.json binds are registered in game/crafting/levelN/LN_sceneM.cpp, declared in LN_sceneM.h,
// and the spare scripts that no scene runs live in LN_spare_WHAT.{h,cpp}, each played from a fixture scene that
// its first comment names.
#include <gtest/gtest.h>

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

}  // namespace
