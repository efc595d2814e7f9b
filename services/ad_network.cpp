/*
 * Simulates an ad network: each load becomes a Job that passes through a worker thread and comes
 * back to the main thread, where deliver() updates the ad or view and calls the caller's callback.
 * Settings decide beforehand whether a load succeeds, fails or comes back empty. The mutex guards
 * only the queue, the busy count, the stop flag and the worker's fields in a Job; the ad and view
 * maps have no lock and belong to the main thread. A generation number ties posted work to the
 * state it was made for, so reset() can outdate it.
 */
#include "services/ad_network.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/main_thread.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "services/clock.h"

namespace svc {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// Codes outside 0 to 3 still get a text, so a configured code of 7 reads "Unknown error (code 7)".
const char* error_message(int code) {
    switch (code) {
        case 0: return "Internal error";
        case 1: return "Invalid request";
        case 2: return "Network error";
        case 3: return "No fill";
        default: return "Unknown error";
    }
}

constexpr std::string_view kMasked = "***";

// The error every failing load or show reports, from "adnet.error_code".
AdNetworkSdk::Error configured_error() {
    // Without the setting, failures report code 3, "No fill".
    const int code = setting_int("adnet.error_code", 3);
    return {code, error_message(code)};
}

// Both Standard and AnchoredAdaptive count as banners, so the "banner" name in a settings list
// covers the two of them.
AdNetworkSdk::Format view_format(AdNetworkSdk::Size size) {
    return size == AdNetworkSdk::Size::MediumRectangle ? AdNetworkSdk::Format::Mrec : AdNetworkSdk::Format::Banner;
}

}  // namespace

// The setting is lowercased but `name` is not, so callers must pass lowercase names. " Banner,
// MREC" becomes "banner, mrec" and matches "mrec" on the second pass. The default applies only to
// a blank setting: a list that lacks the name gives false even when `def` is true.
bool setting_names(std::string_view key, std::string_view name, bool def) {
    std::string v = lower(trim(eng::settings().get(key)));
    if (v.empty()) return def;
    if (v == "1" || v == "true" || v == "yes" || v == "all") return true;
    if (v == "0" || v == "false" || v == "no" || v == "none") return false;
    std::string_view rest = v;
    while (!rest.empty()) {
        auto comma = rest.find(',');
        if (trim(rest.substr(0, comma)) == name) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

// The whole text must be a number: "1.5" is accepted, while "1.5s", "-1" and a blank setting all
// give the default.
double setting_seconds(std::string_view key, double def) {
    std::string v = trim(eng::settings().get(key));
    double out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || out < 0) return def;
    return out;
}

// Unlike setting_seconds, this accepts negative values. "3.5" gives the default because parsing
// stops at the dot.
int setting_int(std::string_view key, int def) {
    std::string v = trim(eng::settings().get(key));
    int out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (v.empty() || ec != std::errc() || p != v.data() + v.size()) return def;
    return out;
}

std::string AdNetworkSdk::Error::text() const { return message + " (code " + std::to_string(code) + ")"; }

std::string_view AdNetworkSdk::name(Format f) {
    switch (f) {
        case Format::Banner: return "banner";
        case Format::Interstitial: return "interstitial";
        case Format::Rewarded: return "rewarded";
        case Format::AppOpen: return "app_open";
        case Format::Mrec: return "mrec";
    }
    return "banner";
}

// One load handed to the worker. The outcome is drawn from the settings on the main thread when the
// load is asked for, so a run does not depend on the worker's timing.
struct AdNetworkSdk::Job {
    enum class Kind { Init, Ad, View } kind = Kind::Ad;
    unsigned generation = 0;
    Format format = Format::Interstitial;
    std::string unit_id;
    int id = 0;  // the ad or the view
    bool fails = false, empty = false;
    Error error;
    LoadDone done;
    std::function<void()> init_done;
    // Written by the worker.
    std::string response;
    bool finished = false;
};

// The thread starts running here, which works because worker_ is declared last and so the mutex,
// condition variable and queue already exist.
AdNetworkSdk::AdNetworkSdk() : worker_([this] { worker_loop(); }) {}

AdNetworkSdk::~AdNetworkSdk() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mu_);
        stop_ = true;
    }
    cv_.notify_all();
    // The worker uses this object's members, so it must have ended before they are destroyed.
    worker_.join();
}

// The check comes first, so nothing is built or written when the trace does not want "ad" entries.
void AdNetworkSdk::record(std::string_view call, std::vector<std::string> args) const {
    if (!eng::trace().wants("ad")) return;
    eng::trace().record("ad", {{"service", "AdNetworkSdk"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

double AdNetworkSdk::now() const { return svc::now(); }

void AdNetworkSdk::worker_loop() {
    std::unique_lock lock(mu_);
    for (;;) {
        cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Stopping takes precedence over queued jobs, which are then left unprocessed.
        if (stop_) return;
        auto job = queue_.front();
        queue_.pop_front();
        // Raised under the same lock as the pop, so wait_idle() cannot see an empty queue and a
        // zero count while a job is still in hand.
        ++busy_;
        lock.unlock();
        // The network request itself: the stand-in only writes what the SDK would answer with.
        std::string response = job->kind == Job::Kind::Ad && !job->fails && !job->empty
                                   ? "{ResponseId: standin-" + std::to_string(job->id) + ", Adapter: standin}"
                                   : std::string();
        lock.lock();
        // Written under the lock, because the main thread tests `finished` under it before it
        // delivers the job.
        job->response = std::move(response);
        job->finished = true;
        --busy_;
        // One condition variable serves the worker, waiting deliveries and wait_idle(), so all of
        // them have to be woken.
        cv_.notify_all();
    }
}

// Hands the job to the worker and at the same time posts its delivery for now plus
// "adnet.load_delay", which is 0 by default. The due time thus depends on the setting and not on
// when the worker finishes.
void AdNetworkSdk::start_load(std::shared_ptr<Job> job) {
    // Stamped here so that deliver() can tell whether reset() has run since.
    job->generation = generation_;
    const double due = now() + setting_seconds("adnet.load_delay", 0.0);
    {
        std::lock_guard lock(mu_);
        queue_.push_back(job);
    }
    cv_.notify_all();
    eng::post_to_main_at(due, [this, job] {
        {
            // The worker has had the whole delay; this wait is only ever a moment.
            std::unique_lock lock(mu_);
            // Including stop_ in the condition ends this wait at shutdown even if the job was
            // never picked up.
            cv_.wait(lock, [&] { return job->finished || stop_; });
        }
        deliver(job);
    });
}

// Applies a result on the main thread. State and trace are updated before the callback runs, so a
// callback can act on the new state at once, for example by showing the ad it was just given.
void AdNetworkSdk::deliver(const std::shared_ptr<Job>& job) {
    if (job->generation != generation_) return;
    switch (job->kind) {
        case Job::Kind::Init:
            initialized_ = true;
            record("event", {"initialized"});
            if (job->init_done) job->init_done();
            return;
        case Job::Kind::Ad: {
            auto it = ads_.find(job->id);
            if (job->fails) {
                // A failed load leaves no entry behind; the callback gets ad 0 with the error,
                // whereas an empty answer gives ad 0 without one.
                if (it != ads_.end()) ads_.erase(it);
                record("event", {"load_failed", std::string(name(job->format)), job->error.text()});
                if (job->done) job->done(0, job->error);
            } else if (job->empty) {
                if (it != ads_.end()) ads_.erase(it);
                record("event", {"load_empty", std::string(name(job->format))});
                if (job->done) job->done(0, std::nullopt);
            } else {
                if (it == ads_.end()) return;  // destroyed while loading
                it->second.loaded = true;
                record("event", {"loaded", std::string(name(job->format))});
                if (job->done) job->done(job->id, std::nullopt);
            }
            return;
        }
        case Job::Kind::View: {
            auto it = views_.find(job->id);
            if (it == views_.end()) return;
            // Copied, so a handler can replace the handlers or destroy its own view without
            // destroying the function that is running.
            auto handlers = view_handlers_[job->id];
            if (job->fails) {
                // `loaded` is left alone here, so a view that loaded earlier still counts as
                // loaded after a failed reload.
                record("event", {"view_load_failed", std::string(name(job->format)), job->error.text()});
                if (handlers.failed) handlers.failed(job->error);
            } else {
                it->second.loaded = true;
                record("event", {"view_loaded", std::string(name(job->format))});
                if (handlers.loaded) handlers.loaded();
            }
            return;
        }
    }
}

void AdNetworkSdk::set_pause_app_while_fullscreen(bool on) {
    record("set_pause_app_while_fullscreen", {on ? "true" : "false"});
}

void AdNetworkSdk::set_raise_events_on_main_thread(bool on) {
    record("set_raise_events_on_main_thread", {on ? "true" : "false"});
}

// Uses the same path as a load, so "adnet.load_delay" holds it back too, and initialized() turns
// true only on delivery.
void AdNetworkSdk::initialize(std::function<void()> done) {
    record("initialize", {});
    auto job = std::make_shared<Job>();
    job->kind = Job::Kind::Init;
    job->init_done = std::move(done);
    start_load(job);
}

void AdNetworkSdk::load(Format format, const std::string& unit_id, const Request&, LoadDone done) {
    record("load", {std::string(name(format)), std::string(kMasked)});
    auto job = std::make_shared<Job>();
    job->format = format;
    job->unit_id = unit_id;
    // Counting up before use makes the first id 1, which keeps 0 free to mean no ad.
    job->id = ++next_ad_;
    job->fails = setting_names("adnet.load_fails", name(format));
    // Failure wins: when both settings name the format, the load fails and is not reported as
    // empty.
    job->empty = !job->fails && setting_names("adnet.load_empty", name(format));
    job->error = configured_error();
    job->done = std::move(done);
    ads_[job->id] = Ad{format, unit_id};
    start_load(job);
}

// An ad can be shown once. Unknown ids, ads still loading and ads already shown all give false.
bool AdNetworkSdk::can_show(AdId ad) const {
    auto it = ads_.find(ad);
    return it != ads_.end() && it->second.loaded && !it->second.shown;
}

void AdNetworkSdk::set_handlers(AdId ad, FullScreenHandlers handlers) {
    if (auto it = ads_.find(ad); it != ads_.end()) it->second.handlers = std::move(handlers);
}

void AdNetworkSdk::show(AdId ad) { show_impl(ad, {}, false); }

void AdNetworkSdk::show(AdId ad, std::function<void()> on_reward) { show_impl(ad, std::move(on_reward), true); }

// Plays a show as posted events: "opened" now, then "reward" if granted, and "closed" after the
// configured delay. The call is traced before can_show() is tested, so a refused show still
// appears, with "unknown" as the format of a missing ad.
void AdNetworkSdk::show_impl(AdId ad, std::function<void()> on_reward, bool rewarded) {
    auto it = ads_.find(ad);
    const std::string format = it == ads_.end() ? "unknown" : std::string(name(it->second.format));
    record("show", {format});
    if (!can_show(ad)) return;
    Ad& a = it->second;
    // Marked before the failure setting is read, so a show that fails uses up the ad as well.
    a.shown = true;
    a.on_reward = std::move(on_reward);
    // Ids start again after reset(), so the id alone could match a newer ad; the generation tells
    // them apart.
    const unsigned gen = generation_;
    // Events look the ad up again when they fire: handlers may have been replaced or cleared meanwhile.
    auto fire = [this, ad, gen](std::string_view event) {
        return [this, ad, gen, event = std::string(event)] {
            if (gen != generation_) return;
            auto it = ads_.find(ad);
            if (it == ads_.end()) return;
            record("event", {event, std::string(name(it->second.format))});
            // A copy, because a handler may destroy the ad and with it the stored handlers.
            auto h = it->second.handlers;
            if (event == "opened" && h.opened) h.opened();
            if (event == "closed" && h.closed) h.closed();
            if (event == "reward" && it->second.on_reward) {
                auto reward = it->second.on_reward;
                reward();
            }
        };
    };
    // A failing show raises this one event and no "opened", "reward" or "closed". With the default
    // code its text is "Ad failed to show: No fill (code 3)".
    if (setting_names("adnet.show_fails", name(a.format))) {
        Error err = configured_error();
        err.message = "Ad failed to show: " + err.message;
        eng::post_to_main_at(now(), [this, ad, gen, err] {
            if (gen != generation_) return;
            auto it = ads_.find(ad);
            if (it == ads_.end()) return;
            record("event", {"failed_to_show", std::string(name(it->second.format)), err.text()});
            auto h = it->second.handlers;
            if (h.failed_to_show) h.failed_to_show(err);
        });
        return;
    }
    const double close_at = now() + setting_seconds("adnet.close_after", 1.0);
    eng::post_to_main_at(now(), fire("opened"));
    // Rewards are granted unless the setting says otherwise; a list without "rewarded" withholds
    // them, and "closed" is still posted.
    if (rewarded && setting_names("adnet.reward_granted", "rewarded", true))
        eng::post_to_main_at(close_at, fire("reward"));
    eng::post_to_main_at(close_at, fire("closed"));
}

// Events already posted for this ad find no entry when they fire and do nothing, so destroying an
// open ad also suppresses its "closed".
void AdNetworkSdk::destroy(AdId ad) {
    auto it = ads_.find(ad);
    if (it == ads_.end()) return;
    record("destroy", {std::string(name(it->second.format))});
    ads_.erase(it);
}

std::string AdNetworkSdk::response_info(AdId ad) const {
    auto it = ads_.find(ad);
    if (it == ads_.end() || !it->second.loaded) return "{}";
    return "{ResponseId: standin-" + std::to_string(ad) + ", Adapter: standin}";
}

// Views have their own counter, so view 1 and ad 1 can exist together. The trace holds the enum
// values as numbers: MediumRectangle at Bottom is recorded as 2 and 3.
AdNetworkSdk::ViewId AdNetworkSdk::create_view(const std::string& unit_id, Size size, Position position) {
    const ViewId id = ++next_view_;
    const Format format = view_format(size);
    record("create_view", {std::string(name(format)), std::string(kMasked), std::to_string(static_cast<int>(size)),
                           std::to_string(static_cast<int>(position))});
    ViewState v;
    v.unit_id = unit_id;
    v.size = size;
    v.position = position;
    // Visibility is kept apart from loading, so hiding a view before its load arrives still holds
    // afterwards.
    v.visible = true;
    views_[id] = v;
    return id;
}

void AdNetworkSdk::set_view_handlers(ViewId view, ViewHandlers handlers) {
    // Ignoring unknown ids avoids storing handlers for a view that does not exist.
    if (views_.count(view)) view_handlers_[view] = std::move(handlers);
}

// May be called again on the same view; each call replaces the stored request. Views have no empty
// outcome, only loaded or failed.
void AdNetworkSdk::load_view(ViewId view, const Request& request) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    const Format format = view_format(it->second.size);
    std::vector<std::string> args{std::string(name(format))};
    for (auto& [k, v] : request.extras) args.push_back(k + "=" + v);
    record("load_view", args);
    it->second.request = request;
    auto job = std::make_shared<Job>();
    job->kind = Job::Kind::View;
    job->format = format;
    job->id = view;
    job->fails = setting_names("adnet.load_fails", name(format));
    job->error = configured_error();
    start_load(job);
}

void AdNetworkSdk::show_view(ViewId view) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    record("show_view", {std::string(name(view_format(it->second.size)))});
    it->second.visible = true;
}

void AdNetworkSdk::hide_view(ViewId view) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    record("hide_view", {std::string(name(view_format(it->second.size)))});
    it->second.visible = false;
}

void AdNetworkSdk::destroy_view(ViewId view) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    record("destroy_view", {std::string(name(view_format(it->second.size)))});
    views_.erase(it);
    view_handlers_.erase(view);
}

void AdNetworkSdk::wait_idle() {
    std::unique_lock lock(mu_);
    // Both conditions are needed, since the queue is already empty while the worker handles its
    // last job.
    cv_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
}

// Waits for the worker before clearing. Deliveries already posted still run later, but the raised
// generation makes them return without effect, which is what allows the ids to start again from 1.
void AdNetworkSdk::reset() {
    wait_idle();
    ++generation_;
    ads_.clear();
    views_.clear();
    view_handlers_.clear();
    next_ad_ = next_view_ = 0;
    initialized_ = false;
}

std::optional<AdNetworkSdk::ViewState> AdNetworkSdk::view(ViewId id) const {
    auto it = views_.find(id);
    if (it == views_.end()) return std::nullopt;
    return it->second;
}

std::string AdNetworkSdk::unit_id_of(AdId ad) const {
    auto it = ads_.find(ad);
    return it == ads_.end() ? std::string() : it->second.unit_id;
}

// Built on the first call, which is also when the worker thread starts.
AdNetworkSdk& ad_network() {
    static AdNetworkSdk sdk;
    return sdk;
}

}  // namespace svc
