// The shared state's line of a dump: every field of GameManager by its name, unset strings as null.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/dump.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

namespace {

// The field names GameManager.h declares ("int Raycast = 0;", "std::string candy_name;", ...).
std::set<std::string> declared_fields() {
    std::ifstream in(SWEETKIT_SOURCE_DIR "/game/shell/GameManager.h");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::regex field(R"(\n\s+(?:int|std::string|std::optional<std::string>)\s+(\w+)\s*(?:=[^;]*)?;)");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

TEST(SharedState, TheDumpNamesEveryFieldWithUnsetStringsAsNull) {
    play::Game game;
    game.boot_fixture("fixture", [](eng::World&) {});
    auto& gm = GameManager::Instance();
    gm.Level_name = "Level_2";
    gm.adsCounter = 3;
    gm.DressWear = "";  // chosen, and empty: a value, not unset
    eng::dump_state();
    const auto lines = game.trace("shared");
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json& j = lines[0].data;
    std::set<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.insert(k);
    const auto fields = declared_fields();
    ASSERT_TRUE(fields.count("Level_name") && fields.count("DressWear")) << "the header's fields were not found";
    EXPECT_EQ(keys, fields);
    EXPECT_EQ(j["Level_name"], "Level_2");
    EXPECT_EQ(j["adsCounter"], 3);
    EXPECT_EQ(j["DressWear"], "");
    EXPECT_TRUE(j["candy_name"].is_null());
    EXPECT_EQ(j["count"], 0);
}

}  // namespace
