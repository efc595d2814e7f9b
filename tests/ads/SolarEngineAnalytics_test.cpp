/*
 * Checks the reporter that sends ad events to the attribution SDK: its format codes, its
 * initialisation, the instance it leaves for others to find and the reports it passes on. A test
 * builds a scene in code, moves time on with frames() or run_until(), then reads the outcome from
 * the trace of SDK calls, the engine's log and the lists kept by svc::attribution(). Loops that
 * count calls or log lines run fresh() at the top of each round, because they count from none.
 * Settings go in after fresh() and before the scene is built.
 */
#include <string>
#include <vector>

#include "tests/ads/ads_fixture.h"

namespace {

class AttributionTest : public AdsTest {
protected:
    // The flag is set inside the scene builder and is off by default, so that a test chooses the
    // moment of InitializeSolarEngine(). This scene has no MaxMediationManager that could start
    // the reporter instead. The reference points into the loaded scene, so don't use it after
    // another scene load.
    static SolarEngineAnalytics& reporter_alone(bool autoInitializeOnStart = false) {
        SolarEngineAnalytics* r = nullptr;
        eng::world().load_scene_built("reporter", [&](eng::World& w) {
            r = &w.create("Reporter").add<SolarEngineAnalytics>();
            r->autoInitializeOnStart = autoInitializeOnStart;
        });
        return *r;
    }
};

TEST_F(AttributionTest, FormatCodes) {
    struct Case {
        const char* format;
        int code;
    };
    // The match is exact and case-sensitive: "INTER" gives 3 while "Inter" gives 0, the same code
    // that an unknown or empty format gets.
    const Case cases[] = {
        {"BANNER", 5}, {"INTER", 3}, {"REWARDED", 1}, {"APPOPEN", 2}, {"MREC", 10},
        {"banner", 0}, {"Inter", 0}, {"NATIVE", 0},   {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(SolarEngineAnalytics::AdTypeCode(c.format), c.code);
    }
}

TEST_F(AttributionTest, InitialisationResultIsLogged) {
    struct Case {
        const char* code;
        const char* text;  // nullptr: nothing is logged
    };
    // The tab that opens the text for 104 belongs to the expected line. 7 is a code without a
    // text, for which the log must stay empty.
    const Case cases[] = {
        {"0", "Initialization success"},
        {"101", "Initialization failed, as pre-initialization is not called"},
        {"102", "Initialization failed, due to illegal appkey"},
        {"103", "Initialization failed, due to null context"},
        {"104", "\tInitialization failed, due to missing distinct_id"},
        {"7", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fresh();
        set("attribution.init_code", c.code);
        SolarEngineAnalytics& r = reporter_alone();
        r.InitializeSolarEngine();
        EXPECT_TRUE(eng::log_lines().empty()) << "the result comes on a later frame";
        frames(1);
        if (c.text) {
            EXPECT_EQ(log_texts(), std::vector<std::string>{c.text});
        } else {
            EXPECT_TRUE(log_texts().empty());
        }
    }
}

TEST_F(AttributionTest, InitialisesWithTheKeyFromItsSetting) {
    struct Case {
        const char* name;
        bool debug;
        const char* mode;
    };
    const Case cases[] = {{"debug", true, "debug"}, {"release", false, "release"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        set("attribution.app_key", "solar-key-from-settings");
        SolarEngineAnalytics& r = reporter_alone();
        // Set after the scene is loaded, so the mode has to be read when InitializeSolarEngine()
        // runs: true gives "debug", false gives "release".
        r.isDebugMode = c.debug;
        r.InitializeSolarEngine();
        auto pre = calls("AttributionSdk", "pre_init");
        auto init = calls("AttributionSdk", "init");
        ASSERT_EQ(pre.size(), 1u);
        ASSERT_EQ(init.size(), 1u);
        // The trace holds "***" in place of the key, so the real value can only be compared
        // through last_app_key().
        EXPECT_EQ(init[0].data["args"], nlohmann::json::array({"***", c.mode, "logging"}));
        EXPECT_EQ(svc::attribution().last_app_key(), "solar-key-from-settings");
        EXPECT_EQ(svc::attribution().init_calls(), 1);
    }
    // pre_init comes before init.
    auto all = eng::trace().of_kind("ad");
    // These are the calls of the last case, release, alone: the count of one in each round shows
    // that earlier calls are gone.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].data["call"], "pre_init");
    EXPECT_EQ(all[1].data["call"], "init");
}

TEST_F(AttributionTest, StartedOnceEitherByItselfOrByTheMediationManager) {
    struct Case {
        const char* name;
        bool autoInitializeOnStart;
        double by;  // game time of the one initialisation, at the latest
    };
    // The second case allows two frames after the 3-second mark: 3.0 + 2/60 is about 3.033.
    const Case cases[] = {
        {"on its own start", true, 0.0},
        {"after the mediation SDK is initialised", false, 3.0 + 2.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        load_services({.autoInitializeOnStart = c.autoInitializeOnStart});
        // Six seconds is well past both start times, so a second initialisation would show up in
        // the count.
        run_until(6);
        auto init = calls("AttributionSdk", "init");
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(svc::attribution().init_calls(), 1);
        EXPECT_LE(init[0].t, c.by + 1e-9);
        // With the flag off the reporter must wait for the mediation SDK, so the call may not come
        // before 3.0. The 1e-9 only absorbs rounding.
        if (!c.autoInitializeOnStart) {
            EXPECT_GT(init[0].t, 3.0 - 1e-9);
        }
        EXPECT_EQ(logged("Initialization success"), 1);
    }
}

TEST_F(AttributionTest, FirstToWakeIsTheInstanceAndALaterOneStays) {
    SolarEngineAnalytics *first = nullptr, *second = nullptr;
    eng::world().load_scene_built("two", [&](eng::World& w) {
        first = &w.create("A").add<SolarEngineAnalytics>();
        second = &w.create("B").add<SolarEngineAnalytics>();
        first->autoInitializeOnStart = second->autoInitializeOnStart = false;
    });
    frames(1);
    // A is added before B and keeps Instance. B is not removed as a duplicate; it stays in the
    // scene without being the one others find.
    EXPECT_EQ(SolarEngineAnalytics::Instance.get(), first);
    EXPECT_FALSE(second->destroyed());
    EXPECT_NE(eng::world().find_or_null("B"), nullptr);
}

TEST_F(AttributionTest, ReportsCarryTheirFieldsAndLogTheirCode) {
    SolarEngineAnalytics& r = reporter_alone();
    r.TrackAdImpression("max", "SomeNet", "BANNER", "unit-1", "placement-1", 2.5, "USD", true);
    r.TrackAdClick("max", "OtherNet", "MREC", "unit-2");
    // "Banner" differs from "BANNER" only in case, so its type is 0, yet the report is still sent
    // and the log repeats the caller's spelling.
    r.TrackAdImpression("max", "SomeNet", "Banner", "unit-3", "", 1.0, "EUR", false);

    auto& imps = svc::attribution().impressions();
    ASSERT_EQ(imps.size(), 2u);
    EXPECT_EQ(imps[0].ad_network_platform, "SomeNet");
    EXPECT_EQ(imps[0].mediation_platform, "max");
    EXPECT_EQ(imps[0].ad_network_app_id, "");
    EXPECT_EQ(imps[0].ad_network_ad_id, "unit-1");
    EXPECT_EQ(imps[0].ad_type, 5);
    EXPECT_DOUBLE_EQ(imps[0].ecpm, 2.5);
    EXPECT_EQ(imps[0].currency_type, "USD");
    EXPECT_TRUE(imps[0].is_rendered);
    EXPECT_EQ(imps[1].ad_type, 0);
    EXPECT_FALSE(imps[1].is_rendered);

    auto& clicks = svc::attribution().clicks();
    ASSERT_EQ(clicks.size(), 1u);
    // The network's name lands in ad_platform for a click but in ad_network_platform for an
    // impression.
    EXPECT_EQ(clicks[0].ad_platform, "OtherNet");
    EXPECT_EQ(clicks[0].ad_type, 10);
    EXPECT_EQ(clicks[0].ad_network_ad_id, "unit-2");
    EXPECT_EQ(clicks[0].mediation_platform, "max");

    // Both kinds of report write to one log in call order, so the click stands between the two
    // impressions.
    EXPECT_EQ(log_texts(),
              (std::vector<std::string>{"BANNER Ad Impression event submitted 5", "MREC Ad Click event submitted 10",
                                        "Banner Ad Impression event submitted 0"}));
    for (auto& e : eng::trace().of_kind("ad"))
        EXPECT_EQ(e.data.dump().find("unit-"), std::string::npos) << "ad ids are masked in the trace";
}

TEST_F(AttributionTest, ReporterOnThePersistentServicesObjectOutlivesSceneLoads) {
    set("mediation.close_after", "0.5");
    Services s = load_services({});
    // 3.0 + 4/60 is about 3.067, past the 3.033 by which the mediation SDK has started the
    // reporter.
    run_until(3.0 + 4.0 / 60);
    eng::world().load_scene_built("next", [](eng::World&) {});
    eng::world().load_scene_built("after", [](eng::World&) {});
    ASSERT_EQ(SolarEngineAnalytics::Instance.get(), s.solar);
    MaxMediationManager::Instance().ShowInterstitial();
    // The ad closes after 0.5 seconds, so one more second covers both the show and the close.
    run_until(eng::world().time() + 1);
    EXPECT_EQ(svc::attribution().impressions().size(), 1u);
    EXPECT_EQ(svc::revenue_bridge().reports().size(), 1u);
    EXPECT_TRUE(errors().empty());
}

TEST_F(AttributionTest, WithoutAReporterAReportEndsItsHandlerWithAnError) {
    // A reporter that went with its scene leaves Instance empty: the report is a failed lookup,
    // logged by the engine, and the revenue bridge is not reached.
    MaxMediationManager* max = nullptr;
    set("mediation.close_after", "0.5");
    eng::world().load_scene_built("max only", [&](eng::World& w) {
        max = &w.create("Mediation").add<MaxMediationManager>();
        w.create("Reporter").add<SolarEngineAnalytics>();
    });
    // Half a second is before the SDK's start at 3 seconds, so the reporter's scene goes while
    // that start is still pending. The manager survives the load, as it is used through max below.
    run_until(0.5);
    eng::world().load_scene_built("next", [](eng::World&) {});
    EXPECT_EQ(SolarEngineAnalytics::Instance.get(), nullptr);
    run_until(3.0 + 4.0 / 60);
    EXPECT_EQ(logged("MAX SDK Initialized"), 1);
    EXPECT_TRUE(errors().empty()) << "starting the SDK needs no reporter";

    max->ShowInterstitial();
    run_until(eng::world().time() + 1);
    EXPECT_TRUE(svc::attribution().impressions().empty());
    EXPECT_TRUE(svc::revenue_bridge().reports().empty());
    // The failed lookup stops just the handler that reports: there is one error and nothing in
    // either list, and the dismissal is still logged.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("SolarEngineAnalytics.Instance"), std::string::npos);
    EXPECT_EQ(logged("Interstitial dismissed"), 1) << "the other handlers go on";
}

}  // namespace
