// The list of known settings holds every setting the app's data names (a scene-data or start-value placeholder
// "${key:...}" for a key missing from it would make that id impossible to set), and each setting's form is the one
// its reader takes.
#include "game/setting_keys.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings.h"
#include "services/ad_network.h"
#include "services/analytics.h"
#include "services/mediation.h"
#include "tests/support/driver.h"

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

const eng::SettingKey& known(std::string_view key) {
    for (const auto& k : known_settings())
        if (k.key == key) return k;
    throw std::runtime_error("no setting " + std::string(key));
}

std::vector<std::string> names_of(std::string_view key) {
    const auto& n = known(key).form.names;
    return {n.begin(), n.end()};
}

// The names a setting's form takes are the ones its reader knows: a name the reader lacks would pass the check and
// do nothing, a name the form lacks could not be given at all.
TEST(SettingKeys, FormsTakeTheNamesTheirReadersKnow) {
    using Format = svc::AdNetworkSdk::Format;
    using Kind = svc::MediationSdk::Kind;
    using Status = svc::Analytics::DependencyStatus;
    std::vector<std::string> formats, kinds, statuses;
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen, Format::Mrec})
        formats.emplace_back(svc::AdNetworkSdk::name(f));
    for (Kind k : {Kind::Banner, Kind::Interstitial, Kind::Rewarded, Kind::AppOpen, Kind::Mrec})
        kinds.emplace_back(svc::MediationSdk::name(k));
    for (int s = 0; s <= int(Status::UnavailableOther); ++s) statuses.emplace_back(svc::to_string(Status(s)));
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(names_of("adnet.load_fails")), sorted(formats));
    EXPECT_EQ(sorted(names_of("mediation.load_fails")), sorted(kinds));
    EXPECT_EQ(names_of("analytics.dependencies"), statuses);

    // Each error-code name comes back from a failed load as the code the ad reports.
    for (const std::string& name : names_of("mediation.error_code")) {
        SCOPED_TRACE(name);
        play::Game game;
        game.boot_fixture("fixture", [](eng::World&) {});
        eng::settings().set("mediation.load_fails", "all");
        eng::settings().set("mediation.error_code", name);
        std::string reported;
        svc::mediation().events(Kind::Interstitial).load_failed = [&](const std::string&,
                                                                      const svc::MediationSdk::ErrorInfo& e) {
            reported = e.code_name;
        };
        svc::mediation().load(Kind::Interstitial, "unit-1");
        game.frames(2);
        EXPECT_EQ(reported, name);
    }
    eng::settings().clear();
}

// What each form of the app's settings refuses, told by the key and the form: a value its reader would replace by
// its default without a word.
TEST(SettingKeys, ValuesOfAnotherFormAreRefused) {
    struct Case {
        const char* key;
        const char* value;
        const char* form;  // nullptr when taken
    };
    const Case cases[] = {
        {"adnet.load_delay", "0.25", nullptr},
        {"adnet.load_delay", "abc", "a number of seconds from 0 to 1000000"},
        {"mediation.close_after", "-1", "a number of seconds from 0 to 1000000"},
        {"mediation.revenue", "0.0015", nullptr},
        {"mediation.revenue", "1e400", "a number from 0 to 1000000"},
        {"adnet.error_code", "-3", nullptr},
        {"adnet.error_code", "3.5", "a whole number from -2147483648 to 2147483647"},
        {"mediation.load_fails_first", "-1", "a whole number from 0 to 2147483647"},
        {"adnet.show_fails", "banner", "all (1, true, yes), none (0, false, no) or a comma-separated list of "
                                       "interstitial, rewarded, app_open"},
        {"mediation.clicks", "rewarded,app_open", nullptr},
        {"adnet.reward_granted", "false", nullptr},
        {"mediation.reward_granted", "off", "all (1, true, yes), none (0, false, no) or rewarded"},
        {"analytics.dependencies", "available", "one of Available, UnavailableDisabled,"},
        {"ads.config_url", "", nullptr},
        {"store.path", "/tmp/x y.sqlite3", nullptr},
        {"mediation.sdk_key", "anything", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const std::string said = eng::check_setting(c.key, c.value, known_settings());
        if (!c.form) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said.rfind("setting \"" + std::string(c.key) + "\" takes " + c.form, 0), 0u) << said;
            EXPECT_NE(said.find(std::string(", not \"") + c.value + "\""), std::string::npos) << said;
        }
    }
}

}  // namespace
