#pragma once
// Stand-in for the one ad network SDK that the advertising layer's adapter drives. Loads run on the
// SDK's own worker thread; every result and ad event is raised on the main thread through the
// engine's main-thread queue. Every call and event is recorded in the trace as kind "ad" with
// service "AdNetworkSdk"; unit ids are masked there. Behaviour comes from settings "adnet.*".

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace svc {

class AdNetworkSdk {
public:
    enum class Format { Banner, Interstitial, Rewarded, AppOpen, Mrec };
    enum class Size { Standard, AnchoredAdaptive, MediumRectangle };
    enum class Position { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };
    struct Error {
        int code = 0;
        std::string message;
        std::string text() const;  // "<message> (code <n>)"
    };
    struct Request {
        std::vector<std::pair<std::string, std::string>> extras;
    };
    using AdId = int;    // 0: no ad
    using ViewId = int;  // 0: no view
    // ad 0 without an error is the SDK's "null ad and null error" answer.
    using LoadDone = std::function<void(AdId ad, std::optional<Error> error)>;
    struct FullScreenHandlers {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const Error&)> failed_to_show;
    };
    struct ViewHandlers {
        std::function<void()> loaded;
        std::function<void(const Error&)> failed;
    };

    // The network's published test unit ids (the stand-in's own).
    static constexpr std::string_view kTestBannerId = "adnet-test/banner";
    static constexpr std::string_view kTestInterstitialId = "adnet-test/interstitial";
    static constexpr std::string_view kTestRewardedId = "adnet-test/rewarded";
    static constexpr std::string_view kTestAppOpenId = "adnet-test/app-open";

    AdNetworkSdk();
    ~AdNetworkSdk();
    AdNetworkSdk(const AdNetworkSdk&) = delete;
    AdNetworkSdk& operator=(const AdNetworkSdk&) = delete;

    void set_pause_app_while_fullscreen(bool on);
    // The stand-in raises its events on the main thread either way; the option is recorded.
    void set_raise_events_on_main_thread(bool on);
    void initialize(std::function<void()> done);

    // Full-screen ads (interstitial, rewarded, app-open).
    void load(Format format, const std::string& unit_id, const Request& request, LoadDone done);
    bool can_show(AdId ad) const;
    void set_handlers(AdId ad, FullScreenHandlers handlers);
    void show(AdId ad);                                   // interstitial, app-open
    void show(AdId ad, std::function<void()> on_reward);  // rewarded
    void destroy(AdId ad);                                // the ad goes with its handlers
    std::string response_info(AdId ad) const;

    // Banner views (banners and medium rectangles); a loaded view is shown unless it was hidden.
    ViewId create_view(const std::string& unit_id, Size size, Position position);
    void set_view_handlers(ViewId view, ViewHandlers handlers);
    void load_view(ViewId view, const Request& request);
    void show_view(ViewId view);
    void hide_view(ViewId view);
    void destroy_view(ViewId view);  // the view goes with its handlers

    // ---- for tests and the runner ----
    // Blocks until the worker has finished every load handed to it (results still wait for their frame).
    void wait_idle();
    // Forgets every ad, view and pending result (the worker stays).
    void reset();
    struct ViewState {
        std::string unit_id;
        Size size = Size::Standard;
        Position position = Position::Top;
        bool loaded = false, visible = false;
        Request request;
    };
    std::optional<ViewState> view(ViewId id) const;
    // Unit id an ad was loaded with ("" for an unknown ad).
    std::string unit_id_of(AdId ad) const;
    bool initialized() const { return initialized_; }

    static std::string_view name(Format f);  // "banner", "interstitial", "rewarded", "app_open", "mrec"

private:
    struct Job;
    struct Ad {
        Format format = Format::Interstitial;
        std::string unit_id;
        bool loaded = false, shown = false;
        FullScreenHandlers handlers;
        std::function<void()> on_reward;
    };
    void record(std::string_view call, std::vector<std::string> args) const;
    void start_load(std::shared_ptr<Job> job);
    void worker_loop();
    void deliver(const std::shared_ptr<Job>& job);
    void show_impl(AdId ad, std::function<void()> on_reward, bool rewarded);
    double now() const;

    std::map<AdId, Ad> ads_;
    std::map<ViewId, ViewState> views_;
    std::map<ViewId, ViewHandlers> view_handlers_;
    int next_ad_ = 0, next_view_ = 0;
    unsigned generation_ = 0;  // bumped by reset(): results of older loads are dropped
    bool initialized_ = false;

    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<Job>> queue_;
    int busy_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

AdNetworkSdk& ad_network();

// Settings helpers shared by the ad stand-ins: a switch that is "1"/"true"/"yes"/"all", or a
// comma-separated list of names holding `name`.
bool setting_names(std::string_view key, std::string_view name, bool def = false);
double setting_seconds(std::string_view key, double def);
int setting_int(std::string_view key, int def);

}  // namespace svc
