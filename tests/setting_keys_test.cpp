// The list of known settings holds every setting the app's data names: a scene-data or start-value
// placeholder "${key:...}" for a key missing from it would make that id impossible to set.
#include "game/setting_keys.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

namespace {

TEST(SettingKeys, EveryPlaceholderInScenesAndSourcesIsAKnownSecret) {
    const std::regex placeholder(R"(\$\{([A-Za-z0-9_.]+))");
    int seen = 0;
    for (const char* folder : {"scenes", "game"}) {
        for (auto& f : std::filesystem::recursive_directory_iterator(std::string(SWEETKIT_SOURCE_DIR) + "/" + folder)) {
            const auto ext = f.path().extension();
            if (ext != ".json" && ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(f.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m) {
                const std::string key = (*m)[1];
                if (key == "setting" || key == "key" || key == "setting.key") continue;  // in comments
                ++seen;
                SCOPED_TRACE(f.path().string() + ": " + key);
                bool secret = false;
                for (auto& k : known_settings()) secret = secret || (k.key == key && k.secret);
                EXPECT_TRUE(secret) << "add it to game/setting_keys.cpp as a secret";
            }
        }
    }
    EXPECT_GT(seen, 10);
}

}  // namespace
