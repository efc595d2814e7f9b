/*
 * Checks how apply_config_reply merges a JSON reply into an AdConfig in place, and which status
 * and message it returns. Most tests are tables: a row holds a reply and the expected result, a
 * fresh config is built for it, the reply is applied once, and status and fields are compared.
 * scene_config supplies the start values, so a value left alone can be told from one that was read
 * or fell back. Together the tables pin which faults stop the work partway, keeping what was
 * already written, and which are absorbed. The last test covers the enum name lookups by
 * themselves.
 */
#include "game/ads/ServerCommunicator.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace VelmoraStudio;
using Status = ConfigApplyStatus;

// A configuration as the scene data could give it, distinct from every fallback.
AdConfig scene_config() {
    AdConfig c;
    c.bundleIdentifier = "com.velmora.kit";
    // Unknown names fall back to Priority and Admob, so RoundRobin and None here show that a key
    // was left alone.
    c.adShowMechanism = AdShowMechanism::RoundRobin;
    c.appOpenAd = AppOpenAdNetwork::None;
    c.settings.showAppOpenAdAfterEveryInterstitial = true;
    Placement p;
    p.name = PlacementName::Loading;
    p.bannerAd = BannerAdNetwork::Facebook;
    p.allowBannerCollabsible = true;
    p.interstitialAdSequence = {InterstitialAdNetwork::Unity};
    // Two placements, because the replies that fail inside the array have one or three elements:
    // the size alone then tells old from new.
    c.placements = {p, p};
    c.adIds.admobAppId = "scene-app";
    c.adIds.admobBannerId = "scene-banner";
    c.adIds.unityAdsGameId = "scene-unity";
    // No reply in these tests has a key for this id, so it must come through each of them
    // unchanged.
    c.adIds.facebookMrecId = "scene-fb-mrec";
    return c;
}

// The flag becomes "hide_ads is not 0" when the version is 0, negative or the app's own text, and
// the opposite for another version. So 1 with "1.4" stops ads in 1.4 and allows them in 1.5, while
// 0 with "1.4" does the reverse.
TEST(ConfigApply, HideRule) {
    struct Case {
        const char* name;
        const char* reply;
        const char* app_version;
        // Mostly the opposite of stop where the rule must write the flag, so a reply that was
        // ignored fails its row. In the BadValue rows both are false, although a hide_ads of 1 for
        // that version would have given true.
        bool start;
        bool stop;
        Status status;
    };
    // A version given as the JSON number 1.4 is valid but counts as another version, so hide_ads 1
    // leaves ads showing even in app 1.4. The text "1.4.2" is refused although the app's version
    // is the same text. For hide_ads, 1.0 passes and 1.5 does not; 4294967296 is 2^32, which would
    // become 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"1 with version 0 hides everywhere", R"({"hide_ads":1,"serving_affected_version":0})", "2.0", false, true,
         Status::Applied},
        {"1 with a negative version hides everywhere", R"({"hide_ads":1,"serving_affected_version":-3})", "2.0", false,
         true, Status::Applied},
        {"1 hides the named version", R"({"hide_ads":1,"serving_affected_version":"1.4"})", "1.4", false, true,
         Status::Applied},
        {"1 shows other versions", R"({"hide_ads":1,"serving_affected_version":"1.4"})", "1.5", true, false,
         Status::Applied},
        {"0 shows the named version", R"({"hide_ads":0,"serving_affected_version":"1.4"})", "1.4", true, false,
         Status::Applied},
        {"0 hides other versions", R"({"hide_ads":0,"serving_affected_version":"1.4"})", "1.5", false, true,
         Status::Applied},
        {"0 with version 0 shows everywhere", R"({"hide_ads":0,"serving_affected_version":0})", "1.4", true, false,
         Status::Applied},
        {"a JSON number never equals the version", R"({"hide_ads":1,"serving_affected_version":1.4})", "1.4", false,
         false, Status::Applied},
        {"numbers given as strings", R"({"hide_ads":"1","serving_affected_version":"0"})", "1.4", false, true,
         Status::Applied},
        {"an integral float is an integer", R"({"hide_ads":1.0,"serving_affected_version":0})", "1.4", false, true,
         Status::Applied},
        {"not 0 counts as 1", R"({"hide_ads":7,"serving_affected_version":"1.4"})", "1.4", false, true,
         Status::Applied},
        {"absent keeps the flag", R"({"serving_affected_version":0})", "1.4", true, true, Status::Applied},
        {"without a version", R"({"hide_ads":1})", "1.4", false, false, Status::BadValue},
        {"two-point version", R"({"hide_ads":1,"serving_affected_version":"1.4.2"})", "1.4.2", false, false,
         Status::BadValue},
        {"version null", R"({"hide_ads":1,"serving_affected_version":null})", "1.4", false, false, Status::BadValue},
        {"version empty text", R"({"hide_ads":1,"serving_affected_version":""})", "", false, false, Status::BadValue},
        {"hide not an integer", R"({"hide_ads":1.5,"serving_affected_version":0})", "1.4", false, false,
         Status::BadValue},
        {"hide as a word", R"({"hide_ads":"yes","serving_affected_version":0})", "1.4", false, false, Status::BadValue},
        {"hide as a bool", R"({"hide_ads":true,"serving_affected_version":0})", "1.4", false, false, Status::BadValue},
        {"hide past 32 bits", R"({"hide_ads":4294967296,"serving_affected_version":0})", "1.4", false, false,
         Status::BadValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config;
        config.stopShowingAds = c.start;
        const auto r = apply_config_reply(config, c.reply, c.app_version);
        EXPECT_EQ(r.status, c.status) << r.message;
        EXPECT_EQ(config.stopShowingAds, c.stop);
        // BadValue ends the start-up, Applied does not; the table of replies that change nothing
        // covers the other statuses.
        EXPECT_EQ(r.ends_startup(), c.status == Status::BadValue);
    }
}

// A key that is present but names no enumerator, null and numbers included, overwrites the scene's
// value with the fallback. Only an absent key keeps it. Names are not trimmed here: "RoundRobin "
// gives Priority, while "ROUNDrobin" still gives RoundRobin.
TEST(ConfigApply, TopLevelEnumsIgnoreCaseAndFallBack) {
    struct Case {
        const char* name;
        const char* reply;
        AdShowMechanism mechanism;
        AppOpenAdNetwork app_open;
    };
    // The scene gives RoundRobin and None.
    const Case cases[] = {
        {"absent keys leave values", R"({})", AdShowMechanism::RoundRobin, AppOpenAdNetwork::None},
        {"other case", R"({"ad_show_mechanism":"ROUNDrobin","app_open_ad":"admob"})", AdShowMechanism::RoundRobin,
         AppOpenAdNetwork::Admob},
        {"exact names", R"({"ad_show_mechanism":"Priority","app_open_ad":"None"})", AdShowMechanism::Priority,
         AppOpenAdNetwork::None},
        {"unknown names", R"({"ad_show_mechanism":"Round Robin","app_open_ad":"Unity"})", AdShowMechanism::Priority,
         AppOpenAdNetwork::Admob},
        {"trailing space", R"({"ad_show_mechanism":"RoundRobin ","app_open_ad":"None "})", AdShowMechanism::Priority,
         AppOpenAdNetwork::Admob},
        {"null and numbers", R"({"ad_show_mechanism":null,"app_open_ad":0})", AdShowMechanism::Priority,
         AppOpenAdNetwork::Admob},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        // An unknown enum name is not an error: the reply still counts as applied.
        EXPECT_EQ(apply_config_reply(config, c.reply, "1.0").status, Status::Applied);
        EXPECT_EQ(config.adShowMechanism, c.mechanism);
        EXPECT_EQ(config.appOpenAd, c.app_open);
    }
}

// Any integer but 0 means true, and an integer may come as text. Null or a word is a BadValue
// here, unlike for the enum keys, and leaves the flag as the scene set it.
TEST(ConfigApply, AppOpenAfterInterstitialStatus) {
    struct Case {
        const char* reply;
        bool value;
        Status status;
    };
    const Case cases[] = {
        {R"({"app_open_after_inter_status":0})", false, Status::Applied},
        {R"({"app_open_after_inter_status":2})", true, Status::Applied},
        {R"({"app_open_after_inter_status":"0"})", false, Status::Applied},
        {R"({"app_open_after_inter_status":"on"})", true, Status::BadValue},
        {R"({"app_open_after_inter_status":null})", true, Status::BadValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        AdConfig config = scene_config();  // the scene sets the flag
        EXPECT_EQ(apply_config_reply(config, c.reply, "1.0").status, c.status);
        EXPECT_EQ(config.settings.showAppOpenAdAfterEveryInterstitial, c.value);
    }
}

// Each element of "scenes" builds one placement from scratch, in order. Nothing is merged from the
// placement that stood at the same index.
TEST(ConfigApply, ScenesReplaceThePlacements) {
    AdConfig config = scene_config();
    const char* reply = R"({"scenes":[
        {"name":"gameplay","banner_ad":"FACEBOOK","banner_ad_size":"largeBanner","banner_ad_position":"bottomright",
         "interstitial_sequence":["unity","Admob ","nonsense",3,"chartboost"],"failover_interstitial":"none",
         "rewarded_sequence":["applovin"],"failover_rewarded":"Facebook","mrec_ad":"admob","mrec_ad_position":"TopLeft"},
        {}
    ]})";
    ASSERT_EQ(apply_config_reply(config, reply, "1.0").status, Status::Applied);
    // An ASSERT, because the checks below index the vector and must not run on a shorter one.
    ASSERT_EQ(config.placements.size(), 2u);

    Placement full;
    full.name = PlacementName::Gameplay;
    full.bannerAd = BannerAdNetwork::Facebook;
    full.bannerAdSize = BannerAdSize::LargeBanner;
    full.bannerAdPosition = AdPosition::BottomRight;
    // Elements that name no network become Admob instead of being dropped: "Admob ", "nonsense"
    // and 3 fill places two to four, so "chartboost" stays fifth. A sequence keeps its length and
    // the position of each entry.
    full.interstitialAdSequence = {InterstitialAdNetwork::Unity, InterstitialAdNetwork::Admob,
                                   InterstitialAdNetwork::Admob, InterstitialAdNetwork::Admob,
                                   InterstitialAdNetwork::Chartboost};
    // "none" is a valid name and is kept; only an absent or unknown name would give Admob.
    full.failOverInterstitialAd = InterstitialAdNetwork::None;
    full.rewardedVideoAdSequence = {RewardedVideoAdNetwork::Applovin};
    full.failOverRewardedAd = RewardedVideoAdNetwork::Facebook;
    full.mrecAd = MRECAdNetwork::Admob;
    full.mrecAdPosition = AdPosition::TopLeft;
    EXPECT_EQ(config.placements[0], full);

    // Every key absent: the fallbacks, empty sequences, and no collapsible banner left from the scene.
    Placement fallback;
    fallback.name = PlacementName::MainMenu;
    fallback.bannerAd = BannerAdNetwork::Admob;
    fallback.bannerAdSize = BannerAdSize::StandardBanner;
    fallback.bannerAdPosition = AdPosition::Top;
    fallback.failOverInterstitialAd = InterstitialAdNetwork::Admob;
    fallback.failOverRewardedAd = RewardedVideoAdNetwork::Admob;
    fallback.mrecAd = MRECAdNetwork::None;
    fallback.mrecAdPosition = AdPosition::Bottom;
    EXPECT_EQ(config.placements[1], fallback);

    // One element leaves one placement.
    ASSERT_EQ(apply_config_reply(config, R"({"scenes":[{"name":"Splash"}]})", "1.0").status, Status::Applied);
    // This reply went onto the config left by the first one, so the vector had to shrink from two
    // placements to one.
    ASSERT_EQ(config.placements.size(), 1u);
    EXPECT_EQ(config.placements[0].name, PlacementName::Splash);
}

// A fault in "scenes" itself is found before the placements are touched. A fault inside an element
// comes after the vector has been resized for the whole array, so the elements before it are
// filled and the rest stay default.
TEST(ConfigApply, BadScenesEndTheStartUpWhereTheyFail) {
    struct Case {
        const char* name;
        const char* reply;
        bool replaced;       // the new array was in place before the fault
        std::size_t size;    // placements afterwards
        std::size_t filled;  // leading placements read from the reply
    };
    const Case cases[] = {
        {"not an array", R"({"scenes":{"name":"Splash"}})", false, 2, 0},
        {"null", R"({"scenes":null})", false, 2, 0},
        {"second element not an object", R"({"scenes":[{"name":"Splash"},"Gameplay",{"name":"Loading"}]})", true, 3, 1},
        {"sequence not an array",
         R"({"scenes":[{"name":"Splash"},{"name":"Loading"},{"interstitial_sequence":"Admob"}]})", true, 3, 2},
        {"rewarded sequence null", R"({"scenes":[{"rewarded_sequence":null}]})", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        const auto r = apply_config_reply(config, c.reply, "1.0");
        EXPECT_EQ(r.status, Status::BadValue);
        // The message has to name the key at fault, whichever element or sequence caused it.
        EXPECT_NE(r.message.find("scenes"), std::string::npos) << r.message;
        // With the old placements still in place, size and filled say nothing more, so the row
        // ends here.
        if (!c.replaced) {
            EXPECT_EQ(config.placements, scene_config().placements);
            continue;
        }
        // A wrong size leaves the whole test, not just this row, since the loop below would index
        // past the end.
        ASSERT_EQ(config.placements.size(), c.size);
        for (std::size_t i = 0; i < c.size; ++i) {
            SCOPED_TRACE(i);
            // With three elements and a fault in the second, size is 3 and filled is 1: index 0
            // holds Splash and differs from a default Placement, while 1 and 2 equal it. The
            // failing element leaves nothing of itself behind, and the valid one after it is not
            // read.
            EXPECT_EQ(config.placements[i] == Placement{}, i >= c.filled);
        }
    }
}

// Nothing is rolled back. The hide rule and both enums are applied before the bad status value,
// "scenes" and "ids" would come after it. Changing the order in which the keys are handled breaks
// this test.
TEST(ConfigApply, ErrorMidwayKeepsEarlierKeys) {
    AdConfig config = scene_config();
    const auto r = apply_config_reply(
        config,
        R"({"hide_ads":1,"serving_affected_version":0,"ad_show_mechanism":"priority","app_open_ad":"admob",
            "app_open_after_inter_status":"x","scenes":[],"ids":{"Admob":{"app_id":"new"}}})",
        "1.0");
    EXPECT_EQ(r.status, Status::BadValue);
    EXPECT_NE(r.message.find("app_open_after_inter_status"), std::string::npos) << r.message;
    EXPECT_TRUE(config.stopShowingAds);
    EXPECT_EQ(config.adShowMechanism, AdShowMechanism::Priority);
    EXPECT_EQ(config.appOpenAd, AppOpenAdNetwork::Admob);
    EXPECT_TRUE(config.settings.showAppOpenAdAfterEveryInterstitial);
    // The empty "scenes" array would have left no placements had it been reached.
    EXPECT_EQ(config.placements.size(), 2u);
    EXPECT_EQ(config.adIds.admobAppId, "scene-app");
}

// An "ids" or network value of the wrong shape is skipped and still counts as Applied, unlike a
// wrong "scenes". Network keys must match case, unlike enum names. A network that the reply does
// not mention keeps its ids, but an Admob object replaces the whole Admob set, clearing what it
// leaves out.
TEST(ConfigApply, Ids) {
    struct Case {
        const char* name;
        const char* reply;
        // Each row edits a copy of the scene's ids, so it lists only the differences, and the
        // comparison also catches an id that changed by mistake.
        std::function<void(AdIds&)> expect;  // applied to the scene's ids
    };
    // Within the reply size cap, nested far deeper than the stack could write out.
    const std::string deep = std::string(400000, '[') + std::string(400000, ']');
    // The app id is 800,000 brackets, 400,000 levels deep. The reply must still be applied: that
    // one id ends up empty, and the shallow banner id beside it is read as usual. The string must
    // outlive the table, which keeps only a pointer into it.
    const std::string deep_reply = R"({"ids":{"Admob":{"app_id":)" + deep + R"(,"ad_unit_banner":["b",{"c":1}]}}})";
    const Case cases[] = {
        {"ids nested too deep have no text", deep_reply.c_str(),
         [](AdIds& ids) {
             ids.admobAppId.clear();
             // An array or object given as an id is stored as its compact JSON text.
             ids.admobBannerId = R"(["b",{"c":1}])";
         }},
        {"one Admob key clears the other Admob ids", R"({"ids":{"Admob":{"app_id":"x"}}})",
         [](AdIds& ids) {
             ids.admobAppId = "x";
             // The scene's banner id must go, because the Admob object has no banner key.
             ids.admobBannerId.clear();
         }},
        {"all keys of a network", R"({"ids":{"Unity":{"app_id":"g","ad_unit_interstitial":"i","ad_unit_rewarded":"r"},
                                               "Applovin":{"sdk_key":"k"},"Chartboost":{"app_id":"c","app_signature":"s"},
                                               "Facebook":{"app_id":"f","ad_unit_banner":"b","ad_unit_interstitial":"fi","ad_unit_rewarded":"fr"}}})",
         [](AdIds& ids) {
             ids.unityAdsGameId = "g";
             ids.unityAdsInterstitialPlacementId = "i";
             ids.unityAdsRewardedPlacementId = "r";
             ids.applovinSdkKey = "k";
             ids.chartboostAppId = "c";
             ids.chartboostAppSignature = "s";
             ids.facebookAppId = "f";
             ids.facebookBannerId = "b";
             ids.facebookInterstitialId = "fi";
             ids.facebookRewardedVideoId = "fr";
         }},
        {"every Admob key", R"({"ids":{"Admob":{"app_id":"a","ad_unit_banner":"b","ad_unit_interstitial":"i",
                                        "ad_unit_rewarded":"r","ad_unit_mrec":"m","ad_unit_app_open":"o"}}})",
         [](AdIds& ids) {
             ids.admobAppId = "a";
             ids.admobBannerId = "b";
             ids.admobInterstitialId = "i";
             ids.admobRewardedVideoId = "r";
             ids.admobMrecId = "m";
             ids.admobAppOpenId = "o";
         }},
        {"null and numbers", R"({"ids":{"Admob":{"app_id":null,"ad_unit_banner":12345}}})",
         [](AdIds& ids) {
             // Null empties the id rather than keeping the scene's, and a number is stored as its
             // digits.
             ids.admobAppId.clear();
             ids.admobBannerId = "12345";
         }},
        {"network keys match case", R"({"ids":{"admob":{"app_id":"x"}}})", [](AdIds&) {}},
        {"ids not an object", R"({"ids":["Admob"]})", [](AdIds&) {}},
        {"network not an object", R"({"ids":{"Admob":"x","Unity":null}})", [](AdIds&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        // Copied before the reply is applied, so the expected ids start from the scene's and not
        // from the result.
        AdIds expected = config.adIds;
        c.expect(expected);
        EXPECT_EQ(apply_config_reply(config, c.reply, "1.0").status, Status::Applied);
        EXPECT_EQ(config.adIds, expected);
        EXPECT_EQ(config.adIds.facebookMrecId, "scene-fb-mrec");
    }
}

// Four ways to leave the config untouched: no text, text that does not parse, a top level that is
// no object, and an object without a known key.
TEST(ConfigApply, RepliesThatChangeNothing) {
    struct Case {
        const char* name;
        std::string reply;
        Status status;
    };
    // The cut-off reply holds a complete hide_ads pair, yet nothing may change: the whole text
    // must parse before any key is applied. The byte FF never occurs in UTF-8. "SCENES":3 would be
    // a BadValue if keys ignored case, since 3 is no array.
    const Case cases[] = {
        {"empty", "", Status::NoReply},
        {"not JSON", "<html>502</html>", Status::ParseError},
        {"cut off", R"({"hide_ads":1,"serving_affe)", Status::ParseError},
        {"invalid UTF-8", "{\"ad_show_mechanism\":\"\xFF\"}", Status::ParseError},
        {"array", R"([{"hide_ads":1}])", Status::NotAnObject},
        {"string", R"("hide_ads")", Status::NotAnObject},
        {"empty object", "{}", Status::Applied},
        {"keys match case", R"({"Hide_Ads":1,"SCENES":3})", Status::Applied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        const auto r = apply_config_reply(config, c.reply, "1.0");
        EXPECT_EQ(r.status, c.status);
        // Of these statuses only ParseError ends the start-up; an empty reply or a wrong top-level
        // type lets it go on.
        EXPECT_EQ(r.ends_startup(), c.status == Status::ParseError);
        // Compares the whole config, so a change to a field that the other tests do not look at
        // shows up too.
        EXPECT_EQ(config, scene_config());
    }
}

// Lookup by name ignores case and gives nullopt when nothing matches, leaving the choice of a
// fallback to the caller.
TEST(AdRecords, EnumNames) {
    EXPECT_EQ(enum_from_name<PlacementName>("extrascene3"), PlacementName::ExtraScene3);
    EXPECT_EQ(enum_from_name<BannerAdSize>("ADAPTIVEBANNER"), BannerAdSize::AdaptiveBanner);
    // The view is four characters long and includes the NUL. The whole length must match, so this
    // is not "Top", as it would be for a C string.
    EXPECT_EQ(enum_from_name<AdPosition>(std::string_view("Top\0", 4)), std::nullopt);
    EXPECT_EQ(enum_from_name<Platform>(""), std::nullopt);
    EXPECT_EQ(enum_name(MRECAdNetwork::Admob), "Admob");
    // A value without an enumerator is written as its number, so a stray value still has readable
    // text.
    EXPECT_EQ(enum_name(static_cast<AdPosition>(17)), "17");
}

}  // namespace
