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
    path_ = (std::filesystem::temp_directory_path() /
             ("sweetkit-settings-" + std::to_string(::getpid()) + ".conf"))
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
      {"plain", "value"},   {"spaced", "two words"}, {"url", "https://example.invalid/a#frag"},
      {"empty", ""},        {"dup", "second"},       {"# a comment", "unset"},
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

}  // namespace
