#include "engine/settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (std::filesystem::temp_directory_path() / ("sweetkit-settings-" + std::to_string(::getpid()) + ".conf"))
                    .string();
        ::unsetenv("SWEETKIT_ADS_CONFIG_URL");
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        ::unsetenv("SWEETKIT_ADS_CONFIG_URL");
    }
    void write(const std::string& text) { std::ofstream(path_) << text; }

    eng::Settings s_;
    std::string path_;
};

TEST_F(SettingsTest, LaterSourcesWin) {
    const std::string key = "ads.config_url";
    EXPECT_EQ(eng::Settings::env_name(key), "SWEETKIT_ADS_CONFIG_URL");
    EXPECT_EQ(s_.get(key, "built-in"), "built-in");
    write("ads.config_url = from-file\n");
    ASSERT_TRUE(s_.load_file(path_));
    EXPECT_EQ(s_.get(key, "built-in"), "from-file");
    ::setenv("SWEETKIT_ADS_CONFIG_URL", "from-env", 1);
    EXPECT_EQ(s_.get(key), "from-env");
    s_.set(key, "explicit");
    EXPECT_EQ(s_.get(key), "explicit");
    s_.clear();
    EXPECT_EQ(s_.get(key), "from-env") << "clear leaves the environment alone";
}

TEST_F(SettingsTest, FileFormat) {
    write(
        "# a comment\n"
        "\n"
        "  plain=value\n"
        "spaced   =   two words  \n"
        "url = https://example.invalid/a#frag\n"
        "empty =\n"
        "no equals sign\n"
        "= no key\n"
        "dup = first\n"
        "dup = second\n");
    ASSERT_TRUE(s_.load_file(path_));
    struct Case {
        const char* key;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"plain", "value"},
        {"spaced", "two words"},
        {"url", "https://example.invalid/a#frag"},
        {"empty", ""},
        {"dup", "second"},
        {"# a comment", "unset"},
        {"no equals sign", "unset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s_.get(c.key, "unset"), c.expected);
    }
}

TEST_F(SettingsTest, MissingOrUnreadableFile) {
    EXPECT_FALSE(s_.load_file(path_ + ".missing"));
    EXPECT_FALSE(s_.load_file(std::filesystem::temp_directory_path().string()));
}

TEST_F(SettingsTest, FileWithARefusedKeyIsNotLoaded) {
    write("good = 1\nbad.key = 2\n");
    std::string why;
    const auto check = [](std::string_view k) { return k == "bad.key" ? std::string("refused") : std::string(); };
    EXPECT_FALSE(s_.load_file(path_, check, &why));
    EXPECT_EQ(why, path_ + ":2: refused");
    EXPECT_EQ(s_.get("good", "unset"), "unset") << "nothing of a refused file is taken";
}

TEST_F(SettingsTest, UnknownKeysNameTheNearestKnownOnes) {
    const eng::SettingKey known[] = {
        {"adnet.load_fails"}, {"adnet.load_empty"}, {"adnet.load_delay"}, {"mediation.load_fails"}, {"store.path"}};
    struct Case {
        const char* key;
        const char* said;  // "" when known
    };
    const Case cases[] = {
        {"adnet.load_fails", ""},
        {"adnet.load_fail", "unknown setting \"adnet.load_fail\" (nearest known: adnet.load_fails"},
        {"store.pth", "unknown setting \"store.pth\" (nearest known: store.path)"},
        {"adnet.zzzzzzzzzzzzzzzzzz", "unknown setting \"adnet.zzzzzzzzzzzzzzzzzz\" (nearest known: adnet.load_fails, "},
        {"qqq", "unknown setting \"qqq\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string said = eng::unknown_setting(c.key, known);
        if (*c.said == 0) EXPECT_EQ(said, "");
        else EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    }
}

TEST_F(SettingsTest, SecretsAreMaskedInText) {
    eng::add_secret("abc");  // too short to mask safely
    eng::add_secret("KEY-1234");
    eng::add_secret("KEY-1234-LONGER");
    EXPECT_EQ(eng::mask_secrets("a KEY-1234-LONGER b KEY-1234 abc"), "a *** b *** abc");
    eng::clear_secrets();
    EXPECT_EQ(eng::mask_secrets("KEY-1234"), "KEY-1234");
}

}  // namespace
