#pragma once
// A fresh world with the ad stand-ins reset, and a services object built in code like the splash's:
// the advertising layer, the mediation manager and the attribution reporter on one object.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/SolarEngineAnalytics.h"
#include "game/ads/VelmoraAds.h"
#include "services/ad_network.h"
#include "services/attribution.h"
#include "services/mediation.h"
#include "services/revenue_bridge.h"
#include "tests/ads/static_events.h"

class AdsTest : public ::testing::Test {
protected:
    using Kind = svc::MediationSdk::Kind;

    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }

    // Runs on both sides of a test because these are process-wide objects that outlive the
    // fixture.
    static void fresh() {
        eng::world().reset();
        eng::clear_main_thread_tasks();
        eng::clear_log();
        eng::trace().clear();
        eng::settings().clear();
        // Has to follow the clear above, which would otherwise drop this key again.
        eng::settings().set("ads.config_url", "");
        svc::mediation().reset();
        svc::attribution().reset();
        svc::revenue_bridge().reset();
        svc::ad_network().reset();
        SolarEngineAnalytics::Instance = {};
        adstest::clear_static_ad_events();
    }

    // Borrowed pointers to components of the scene's object; they stay null until the scene
    // builder has run.
    struct Services {
        VelmoraStudio::VelmoraAds* ads = nullptr;
        MaxMediationManager* max = nullptr;
        SolarEngineAnalytics* solar = nullptr;
    };
    struct Options {
        bool stopShowingAds = false;
        bool autoInitializeOnStart = true;
    };

    // Loads a scene "services" holding the services object (and whatever `more` adds).
    static Services load_services(Options opt, const std::function<void(eng::World&)>& more = {}) {
        // Filled in by the builder through a reference capture, so the load must call the builder
        // before this function returns.
        Services s;
        eng::world().load_scene_built("services", [&](eng::World& w) {
            auto& o = w.create("AdServices");
            s.ads = &o.add<VelmoraStudio::VelmoraAds>();
            s.ads->stopShowingAds = opt.stopShowingAds;
            s.ads->appOpenAd = VelmoraStudio::AppOpenAdNetwork::None;
            VelmoraStudio::Placement p;
            p.interstitialAdSequence = {VelmoraStudio::InterstitialAdNetwork::Admob};
            p.failOverInterstitialAd = VelmoraStudio::InterstitialAdNetwork::None;
            // Two equal copies, so placement indexes 0 and 1 behave alike.
            s.ads->placements = {p, p};
            s.max = &o.add<MaxMediationManager>();
            s.solar = &o.add<SolarEngineAnalytics>();
            s.solar->autoInitializeOnStart = opt.autoInitializeOnStart;
            // Runs last, when the three components already exist and have their fields set.
            if (more) more(w);
        });
        return s;
    }

    static void set(const std::string& key, const std::string& value) { eng::settings().set(key, value); }
    // Steps whole frames, so the world may end slightly past t; a t already reached takes no step.
    // The 1e-9 margin absorbs rounding: at 1.9999999999 with t = 2 the loop stops instead of
    // running one extra frame.
    static void run_until(double t) {
        while (eng::world().time() < t - 1e-9) eng::world().step();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::world().step();
    }

    // Trace events of kind "ad" of one service and call; with `arg0`, only those whose first argument is it.
    static std::vector<eng::TraceEvent> calls(const std::string& service, const std::string& call,
                                              const std::string& arg0 = {}) {
        std::vector<eng::TraceEvent> out;
        for (auto& e : eng::trace().of_kind("ad")) {
            if (e.data.value("service", "") != service || e.data.value("call", "") != call) continue;
            // An empty arg0 turns this filter off; otherwise events whose first argument is absent
            // or not a string are dropped.
            if (!arg0.empty()) {
                const auto& a = e.data["args"];
                if (!a.is_array() || a.empty() || !a[0].is_string() || a[0].get<std::string>() != arg0) continue;
            }
            out.push_back(e);
        }
        return out;
    }
    static std::vector<eng::TraceEvent> sdk(const std::string& call, const std::string& arg0 = {}) {
        return calls("MediationSdk", call, arg0);
    }
    // The SDK's events of one name for one kind ("loaded", "interstitial").
    static std::vector<eng::TraceEvent> sdk_event(const std::string& event, const std::string& kind) {
        std::vector<eng::TraceEvent> out;
        // The event name is argument 0 and the kind argument 1, so "loaded" with "interstitial"
        // matches args that begin with those two; the size check skips events carrying no kind.
        for (auto& e : sdk("event", event))
            if (e.data["args"].size() > 1 && e.data["args"][1] == kind) out.push_back(e);
        return out;
    }

    static std::vector<std::string> log_texts() {
        std::vector<std::string> out;
        for (auto& l : eng::log_lines()) out.push_back(l.text);
        return out;
    }
    static int logged(const std::string& text) {
        int n = 0;
        // The whole text must match, and each match adds 1.
        for (auto& l : eng::log_lines()) n += l.text == text;
        return n;
    }
    static bool logged_containing(const std::string& part) {
        for (auto& l : eng::log_lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& l : eng::log_lines())
            if (l.level == eng::LogLevel::Error) out.push_back(l.text);
        return out;
    }
};
