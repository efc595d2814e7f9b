#pragma once
// The attribution reporter: every paid impression and click of the mediation manager's ads.

#include <string>

#include "engine/object.h"

class SolarEngineAnalytics : public eng::Component {
public:
    // The first component that woke; empty while none lives.
    static eng::Ref<SolarEngineAnalytics> Instance;

    std::string solarAppKey = "${attribution.app_key:ENTER_SOLAR_APP_KEY_HERE}";
    std::string solarUserId;
    bool isDebugMode = true;
    bool autoInitializeOnStart = true;

    void InitializeSolarEngine();
    void TrackAdImpression(const std::string& mediation_platform, const std::string& ad_network,
                           const std::string& adFormat, const std::string& adUnitId, const std::string& placementId,
                           double ecpm, const std::string& curr_type, bool isAdShown);
    void TrackAdClick(const std::string& mediation_platform, const std::string& ad_network, const std::string& adFormat,
                      const std::string& adUnitId);

    // "BANNER" 5, "INTER" 3, "REWARDED" 1, "APPOPEN" 2, "MREC" 10, anything else 0 (letter case counts).
    static int AdTypeCode(const std::string& adFormat);
    // The log text of an initialisation result; empty for codes without one.
    static std::string InitResultText(int code);

    void awake() override;
    void start() override;
};
