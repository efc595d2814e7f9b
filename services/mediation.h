#pragma once
// Stand-in for the ad-mediation SDK behind the mediation manager. Results and ad events reach the
// game on the main thread through the engine's main-thread queue. Every call and event is recorded
// in the trace as kind "ad" with service "MediationSdk"; unit ids are masked there. Behaviour comes
// from settings "mediation.*". Called on the main thread only; reset() between runs in one process.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

class MediationSdk {
public:
    enum class Kind { Interstitial, Rewarded, AppOpen, Banner, Mrec };
    enum class Position {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };

    struct AdInfo {
        std::string ad_unit_id;
        std::string ad_format;  // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
        std::string network_name;
        std::string placement;
        double revenue = 0;  // USD for this impression
        // The SDK's text form, with the unit id masked.
        std::string text() const;
    };
    struct ErrorInfo {
        int code = 0;
        std::string code_name;  // "NoFill", "NetworkError", ...
        std::string message;
    };
    struct Reward {
        std::string label = "coins";
        int amount = 1;
    };
    // One subscriber per event and kind: the manager sets its handlers and clears them to unsubscribe.
    struct Events {
        std::function<void(const std::string& unit, const AdInfo&)> loaded;
        std::function<void(const std::string& unit, const ErrorInfo&)> load_failed;
        std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> display_failed;
        std::function<void(const std::string& unit, const AdInfo&)> displayed;
        std::function<void(const std::string& unit, const AdInfo&)> hidden;
        std::function<void(const std::string& unit, const AdInfo&)> clicked;
        std::function<void(const std::string& unit, const AdInfo&)> revenue_paid;
        std::function<void(const std::string& unit, const Reward&, const AdInfo&)> reward_received;
    };

    Events& events(Kind kind);
    void set_on_initialized(std::function<void()> handler);
    // The SDK takes its key from its own settings ("mediation.sdk_key"); nothing is passed.
    void initialize();
    bool initialized() const { return initialized_; }

    void load(Kind kind, const std::string& unit);  // interstitial, rewarded, app-open
    bool is_ready(Kind kind, const std::string& unit) const;
    void show(Kind kind, const std::string& unit);

    void create_banner(const std::string& unit, Position position);
    void set_banner_background_color(const std::string& unit, const std::string& color);
    void create_mrec(const std::string& unit, Position position);
    void show_view(Kind kind, const std::string& unit);  // banner or mrec
    void hide_view(Kind kind, const std::string& unit);
    void destroy_view(Kind kind, const std::string& unit);

    // ---- for tests and the runner ----
    // A click on the ad now on screen (or on the banner or medium rectangle) of that kind; its event
    // comes in the next frame like every other.
    void click(Kind kind, const std::string& unit);
    bool view_visible(Kind kind, const std::string& unit) const;
    bool view_exists(Kind kind, const std::string& unit) const;
    void reset();

    static std::string_view name(Kind kind);          // "interstitial", "rewarded", "app_open", "banner", "mrec"
    static std::string_view format_label(Kind kind);  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"

private:
    struct Slot {
        bool loading = false, ready = false, showing = false;
    };
    struct View {
        Position position = Position::BottomCenter;
        bool loaded = false, visible = false;
    };
    void record(std::string_view call, std::vector<std::string> args) const;
    AdInfo info(Kind kind, const std::string& unit) const;
    // The error of a failed load or show: "mediation.error_code", or InvalidAdUnitId for a placeholder unit.
    ErrorInfo error(const std::string& unit) const;
    // Runs `f` on the main thread `delay` seconds from now, unless reset() came first.
    void later(double delay, std::function<void()> f);
    void create_view(Kind kind, const std::string& unit, Position position);
    void load_view(Kind kind, const std::string& unit);
    // Counts the load of that kind; true when it is to fail by the settings.
    bool fails_now(Kind kind);

    std::map<Kind, Events> events_;
    std::map<std::pair<Kind, std::string>, Slot> slots_;
    std::map<std::pair<Kind, std::string>, View> views_;
    std::map<Kind, int> load_attempts_;
    std::function<void()> on_initialized_;
    bool initialized_ = false;
    unsigned generation_ = 0;
};

MediationSdk& mediation();

}  // namespace svc
