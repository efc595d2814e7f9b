/*
 * Tests how settings are looked up, loaded from a file, checked and kept out of text. A lookup
 * goes through explicit values, the environment and the loaded file before it takes the caller's
 * fallback. A file is loaded whole or not at all, with an optional check run on each key and
 * value. Separate functions check a value against a table of known keys, suggest near names for a
 * misspelt one and mask secrets. The fixture gives each test its own Settings, a temporary file
 * and a clean environment variable.
 */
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
        // The process id keeps test processes that run at the same time from sharing a file.
        path_ = (std::filesystem::temp_directory_path() / ("sweetkit-settings-" + std::to_string(::getpid()) + ".conf"))
                    .string();
        ::unsetenv("SWEETKIT_ADS_CONFIG_URL");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a variable left set would reach later
        // tests.
        std::filesystem::remove(path_);
        ::unsetenv("SWEETKIT_ADS_CONFIG_URL");
    }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a test loads it. Opening it truncates what an earlier call wrote.
    void write(const std::string& text) { std::ofstream(path_) << text; }

    eng::Settings s_;
    std::string path_;
};

TEST_F(SettingsTest, LaterSourcesWin) {
    const std::string key = "ads.config_url";
    // The name is the key in upper case, its dot turned into an underscore, behind a SWEETKIT_
    // prefix. The literal used with setenv below has to match it.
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
    // clear() drops both the explicit and the file value; were the file's kept, the environment
    // would still hide it here.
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
    // Space around keys and values is trimmed but kept between words. A # inside a value belongs
    // to it, a repeated key takes its last value, and "empty" is set to an empty string, so the
    // fallback is not used. Lines without an equals sign set nothing.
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
    // A directory exists but cannot be read as a settings file, so it fails like a missing one.
    EXPECT_FALSE(s_.load_file(std::filesystem::temp_directory_path().string()));
}

TEST_F(SettingsTest, FileWithARefusedLineIsNotLoaded) {
    struct Case {
        const char* name;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"refused key", "good = 1\nbad.key = 2\n", ":2: refused key bad.key"},
        {"refused value, as trimmed", "good = 1\n\nnumber =   x  \n", ":3: refused value \"x\""},
    };
    // An empty string accepts the pair; other text is the reason for refusing it. Each return is a
    // std::string because a lambda's deduced return type has to be the same throughout.
    const auto check = [](std::string_view k, std::string_view v) {
        if (k == "bad.key") return std::string("refused key ") + std::string(k);
        return v == "x" ? std::string("refused value \"x\"") : std::string();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        std::string why;
        EXPECT_FALSE(s_.load_file(path_, check, &why));
        EXPECT_EQ(why, path_ + c.why);
        EXPECT_EQ(s_.get("good", "unset"), "unset") << "nothing of a refused file is taken";
    }
}

// A value the setting's reader would not take (and would replace by its default without a word) is refused, and the
// refusal names the key and the form its value takes.
TEST_F(SettingsTest, ValuesOfAnotherFormAreRefused) {
    constexpr std::string_view formats[] = {"banner", "interstitial", "app_open"};
    constexpr std::string_view codes[] = {"NoFill", "NetworkError"};
    using F = eng::SettingForm;
    // A key listed without a form, such as "url", takes any value, even an empty one.
    const eng::SettingKey known[] = {
        {"delay", false, {.kind = F::Number, .lo = 0, .hi = 1e6, .what = "a number of seconds"}},
        {"code", false, {.kind = F::Whole, .lo = 0, .hi = 3}},
        {"fails", false, {.kind = F::Names, .names = formats}},
        {"error", false, {.kind = F::OneOf, .names = codes}},
        {"url"},
    };
    const std::string delay = "setting \"delay\" takes a number of seconds from 0 to 1000000, not ";
    const std::string fails =
        "setting \"fails\" takes all (1, true, yes), none (0, false, no) or a comma-separated list of banner, "
        "interstitial, app_open, not ";
    struct Case {
        const char* key;
        const char* value;
        std::string said;  // empty when taken
    };
    // Numbers have to be finite, use up the whole text and lie within bounds that are themselves
    // allowed: 1000000 passes and 1000001 does not, while 1e400 is too big for a double. "NONE" is
    // taken in capitals, but the names of a one-of setting match by exact case. A trailing comma
    // in a list is refused. An unknown key is reported as such, whatever its value.
    const Case cases[] = {
        {"delay", "0.5", ""},
        {"delay", " 2 ", ""},
        {"delay", "1000000", ""},
        {"delay", "abc", delay + "\"abc\""},
        {"delay", "-1", delay + "\"-1\""},
        {"delay", "5s", delay + "\"5s\""},
        {"delay", "", delay + "\"\""},
        {"delay", "1e400", delay + "\"1e400\""},
        {"delay", "nan", delay + "\"nan\""},
        {"delay", "inf", delay + "\"inf\""},
        {"delay", "1000001", delay + "\"1000001\""},
        {"code", "3", ""},
        {"code", "2.5", "setting \"code\" takes a whole number from 0 to 3, not \"2.5\""},
        {"code", "4", "setting \"code\" takes a whole number from 0 to 3, not \"4\""},
        {"fails", "all", ""},
        {"fails", "NONE", ""},
        {"fails", "0", ""},
        {"fails", "Banner, app_open", ""},
        {"fails", "interstitiel", fails + "\"interstitiel\""},
        {"fails", "banner,", fails + "\"banner,\""},
        {"fails", "rewarded", fails + "\"rewarded\""},
        {"error", "NetworkError", ""},
        {"error", "networkerror", "setting \"error\" takes one of NoFill, NetworkError, not \"networkerror\""},
        {"error", "", "setting \"error\" takes one of NoFill, NetworkError, not \"\""},
        {"url", "", ""},
        {"url", "anything at all", ""},
        {"delai", "1", "unknown setting \"delai\" (nearest known: delay)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_EQ(eng::check_setting(c.key, c.value, known), c.said);
    }
}

TEST_F(SettingsTest, UnknownKeysNameTheNearestKnownOnes) {
    const eng::SettingKey known[] = {
        {"adnet.load_fails"}, {"adnet.load_empty"}, {"adnet.load_delay"}, {"mediation.load_fails"}, {"store.path"}};
    struct Case {
        const char* key;
        const char* said;  // "" when known
    };
    // These are beginnings of the message, since more suggestions may follow the first. The key
    // ending in a run of z is far from every known name, yet still gets one that shares its
    // "adnet." part.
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
        // An empty string is a prefix of anything, so the known key needs an exact comparison.
        if (*c.said == 0) EXPECT_EQ(said, "");
        else EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    }
}

// The search for near names bounds its work: a name far longer than any candidate, or one no misspelling is that
// long, is compared with nothing (its speed is measured in the benchmarks).
TEST(NearestNames, NearNamesWithinTheCutOffAndNoneForHugeWords) {
    // The list below holds views, so this string has to outlive it.
    const std::string long_known(300, 'k');
    const std::vector<std::string_view> names = {"Next_btn", "Next_button", "Exit", "prop", long_known};
    struct Case {
        const char* name;
        std::string word;
        std::size_t within;
        std::vector<std::string_view> nearest;
    };
    // A cut-off of 0 stands for the default, not for exact matches: "Nxet_btn" finds "Next_btn"
    // with 0 but not with 1, as a swap counts as two edits. "Next_buton" is one edit from
    // "Next_button" and two from "Next_btn", hence their order.
    const Case cases[] = {
        {"one letter off", "Next_btm", 0, {"Next_btn"}},
        {"two near, nearest first", "Next_buton", 0, {"Next_button", "Next_btn"}},
        {"two letters swapped", "Nxet_btn", 0, {"Next_btn"}},
        {"a tighter cut-off", "Nxet_btn", 1, {}},
        {"a short word stays within two", "Ext", 0, {"Exit"}},
        {"nothing near", "zzzzzz", 0, {}},
        {"a candidate far longer", "kkk", 0, {}},
        {"a huge word", std::string(100000, 'N'), 0, {}},
        {"a word past the compared length, one letter from a known one", std::string(299, 'k'), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::nearest_names(c.word, names, 3, c.within), c.nearest);
    }
}

TEST_F(SettingsTest, SecretsAreMaskedInText) {
    eng::add_secret("abc");  // too short to mask safely
    eng::add_secret("KEY-1234");
    // The shorter secret begins this one and was added first. Masking it first would leave
    // "***-LONGER" in the text, so the longer match has to win.
    eng::add_secret("KEY-1234-LONGER");
    EXPECT_EQ(eng::mask_secrets("a KEY-1234-LONGER b KEY-1234 abc"), "a *** b *** abc");
    // Secrets are kept outside the fixture, so they are cleared here or they would mask text in
    // later tests.
    eng::clear_secrets();
    EXPECT_EQ(eng::mask_secrets("KEY-1234"), "KEY-1234");
}

}  // namespace
