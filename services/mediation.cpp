/*
 * Simulates an ad-mediation SDK: calls update state per kind and unit, and the handlers in events_
 * hear of the outcome later from the main-thread queue. Full-screen ads live in slots_ and go from
 * loading to ready to showing; banners and medium rectangles live in views_ and load when created.
 * Whether a load or show fails is decided from the settings when the call is made, but the handler
 * is looked up when the event fires. Queued work goes through later, which drops it if reset came
 * in between.
 */
#include "services/mediation.h"

#include <cstdio>

#include "engine/main_thread.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "services/ad_network.h"
#include "services/clock.h"

namespace svc {

namespace {

constexpr std::string_view kMasked = "***";

struct ErrorCode {
    const char* name;
    int code;
};
// The first entry is also what find_code returns for an unknown name, so it has to stay first.
constexpr ErrorCode kErrorCodes[] = {
    {"Unspecified", -1},           {"NoFill", 204},
    {"AdLoadFailed", -5001},       {"NetworkError", -1000},
    {"NetworkTimeout", -1001},     {"NoNetwork", -1009},
    {"InvalidAdUnitId", -5603},    {"FullscreenAdAlreadyShowing", -23},
    {"FullscreenAdNotReady", -24}, {"DisplayFailed", -4205},
};

ErrorCode find_code(const std::string& name) {
    for (auto& c : kErrorCodes)
        if (name == c.name) return c;
    return kErrorCodes[0];
}

// Six significant digits without trailing zeros: 0.0015 stays 0.0015, where %f would print
// 0.001500.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Placeholder unit ids are not configured at the SDK: they never fill.
bool configured(const std::string& unit) { return !unit.empty() && unit.rfind("ENTER_", 0) != 0; }

}  // namespace

std::string MediationSdk::AdInfo::text() const {
    return "[MediationAdInfo adUnitIdentifier: " + std::string(kMasked) + ", adFormat: " + ad_format +
           ", networkName: " + network_name + ", placement: " + placement + ", revenue: " + number(revenue) + "]";
}

// These names go into the trace and are also what setting_names looks for in the settings, so
// changing one changes both.
std::string_view MediationSdk::name(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return "interstitial";
        case Kind::Rewarded: return "rewarded";
        case Kind::AppOpen: return "app_open";
        case Kind::Banner: return "banner";
        case Kind::Mrec: return "mrec";
    }
    // Reached only by a value outside the enum.
    return "interstitial";
}

std::string_view MediationSdk::format_label(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return "INTER";
        case Kind::Rewarded: return "REWARDED";
        case Kind::AppOpen: return "APPOPEN";
        case Kind::Banner: return "BANNER";
        case Kind::Mrec: return "MREC";
    }
    return "INTER";
}

void MediationSdk::record(std::string_view call, std::vector<std::string> args) const {
    if (!eng::trace().wants("ad")) return;
    eng::trace().record("ad", {{"service", "MediationSdk"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

// Reads the settings afresh on each call, so a change between load and show changes the reported
// revenue. placement stays empty.
MediationSdk::AdInfo MediationSdk::info(Kind kind, const std::string& unit) const {
    AdInfo i;
    i.ad_unit_id = unit;
    i.ad_format = std::string(format_label(kind));
    i.network_name = eng::settings().get("mediation.network", "StandinNetwork");
    i.revenue = setting_seconds("mediation.revenue", 0.0015);
    return i;
}

MediationSdk::ErrorInfo MediationSdk::error(const std::string& unit) const {
    const ErrorCode c = configured(unit) ? find_code(eng::settings().get("mediation.error_code", "NoFill"))
                                         : find_code("InvalidAdUnitId");
    return {c.code, c.name, std::string("Stand-in failure: ") + c.name};
}

void MediationSdk::later(double delay, std::function<void()> f) {
    // The generation is taken now and compared when the work runs. If reset raised it from 0 to 1
    // in between, the work still comes off the queue but does nothing.
    const unsigned gen = generation_;
    eng::post_to_main_at(svc::now() + delay, [this, gen, f = std::move(f)] {
        if (gen == generation_) f();
    });
}

// Creates an empty set of handlers on first use. Don't keep the reference across reset, which
// clears the map behind it.
MediationSdk::Events& MediationSdk::events(Kind kind) { return events_[kind]; }

void MediationSdk::set_on_initialized(std::function<void()> handler) { on_initialized_ = std::move(handler); }

void MediationSdk::initialize() {
    // The key comes from the SDK's own setting; the trace only tells whether one is set.
    record("initialize", {eng::settings().get("mediation.sdk_key").empty() ? "no key" : std::string(kMasked)});
    later(setting_seconds("mediation.init_delay", 0.0), [this] {
        initialized_ = true;
        record("event", {"initialized"});
        // Runs a copy, so a handler that replaces or clears itself does not destroy the function
        // being run.
        if (auto f = on_initialized_) f();
    });
}

void MediationSdk::load(Kind kind, const std::string& unit) {
    record("load", {std::string(name(kind)), std::string(kMasked)});
    Slot& s = slots_[{kind, unit}];
    // A load while one is under way or an ad is waiting gives no event and counts no attempt. A
    // slot whose ad is showing may load again, since show has cleared ready.
    if (s.loading || s.ready) return;
    s.loading = true;
    // The order matters: for an unconfigured unit the || stops before fails_now, so that load is
    // not counted as an attempt.
    const bool fails = !configured(unit) || fails_now(kind);
    // Built even when the load will succeed; only the failing branch uses it. Taking it now fixes
    // the error code as of the call.
    const ErrorInfo err = error(unit);
    later(setting_seconds("mediation.load_delay", 0.0), [this, kind, unit, fails, err] {
        Slot& s = slots_[{kind, unit}];
        // The slot is brought up to date before the handlers run, so a handler may call load or
        // show for the same unit straight away.
        s.loading = false;
        s.ready = !fails;
        const Events ev = events_[kind];
        if (fails) {
            record("event", {"load_failed", std::string(name(kind)), err.code_name});
            if (ev.load_failed) ev.load_failed(unit, err);
        } else {
            record("event", {"loaded", std::string(name(kind))});
            if (ev.loaded) ev.loaded(unit, info(kind, unit));
        }
    });
}

bool MediationSdk::is_ready(Kind kind, const std::string& unit) const {
    auto it = slots_.find({kind, unit});
    return it != slots_.end() && it->second.ready;
}

void MediationSdk::show(Kind kind, const std::string& unit) {
    record("show", {std::string(name(kind)), std::string(kMasked)});
    Slot& s = slots_[{kind, unit}];
    // An ad that is not ready gives no event at all, not even display_failed.
    if (!s.ready) return;
    // The ad is used up here whether or not it then displays, so the next show needs a new load.
    s.ready = false;
    const AdInfo ad = info(kind, unit);
    if (setting_names("mediation.show_fails", name(kind))) {
        const ErrorInfo err = error(unit);
        later(0, [this, kind, unit, ad, err] {
            record("event", {"display_failed", std::string(name(kind)), err.code_name});
            if (auto f = events_[kind].display_failed) f(unit, err, ad);
        });
        return;
    }
    s.showing = true;
    // Makes the queued step for one event. The name is kept as a std::string so that the == tests
    // compare text, not pointers.
    auto fire = [this, kind, unit, ad](const char* event) {
        return [this, kind, unit, ad, event = std::string(event)] {
            record("event", {event, std::string(name(kind))});
            const Events ev = events_[kind];
            if (event == "displayed" && ev.displayed) ev.displayed(unit, ad);
            if (event == "revenue_paid" && ev.revenue_paid) ev.revenue_paid(unit, ad);
            if (event == "clicked" && ev.clicked) ev.clicked(unit, ad);
            if (event == "reward_received" && ev.reward_received) ev.reward_received(unit, Reward{}, ad);
            if (event == "hidden") {
                // Cleared before the handler, which may start the next ad.
                slots_[{kind, unit}].showing = false;
                if (ev.hidden) ev.hidden(unit, ad);
            }
        };
    };
    // The game sees displayed, revenue_paid and perhaps clicked first, then the reward and hidden
    // close_after seconds later. Those last two are due at the same time, so the reward coming
    // first rests on the queue keeping the posting order.
    const double close_after = setting_seconds("mediation.close_after", 1.0);
    later(0, fire("displayed"));
    later(0, fire("revenue_paid"));
    if (setting_names("mediation.clicks", name(kind))) later(0, fire("clicked"));
    if (kind == Kind::Rewarded && setting_names("mediation.reward_granted", "rewarded", true))
        later(close_after, fire("reward_received"));
    later(close_after, fire("hidden"));
}

void MediationSdk::create_view(Kind kind, const std::string& unit, Position position) {
    record("create_" + std::string(name(kind)), {std::string(kMasked), std::to_string(static_cast<int>(position))});
    // Creating a view again for the same kind and unit replaces it by a hidden, unloaded one.
    views_[{kind, unit}] = View{position, false, false};
    load_view(kind, unit);
}

void MediationSdk::create_banner(const std::string& unit, Position position) {
    create_view(Kind::Banner, unit, position);
}

void MediationSdk::set_banner_background_color(const std::string&, const std::string& color) {
    record("set_banner_background_color", {std::string(kMasked), color});
}

void MediationSdk::create_mrec(const std::string& unit, Position position) { create_view(Kind::Mrec, unit, position); }

bool MediationSdk::fails_now(Kind kind) {
    // Counts first, then compares: with mediation.load_fails_first at 2, attempts 1 and 2 fail and
    // the third depends on mediation.load_fails alone. The units of one kind share the count.
    const int attempt = ++load_attempts_[kind];
    return attempt <= setting_int("mediation.load_fails_first", 0) || setting_names("mediation.load_fails", name(kind));
}

void MediationSdk::load_view(Kind kind, const std::string& unit) {
    const bool fails = !configured(unit) || fails_now(kind);
    const ErrorInfo err = error(unit);
    later(setting_seconds("mediation.load_delay", 0.0), [this, kind, unit, fails, err] {
        auto it = views_.find({kind, unit});
        // The view was destroyed while its load was pending: no event.
        if (it == views_.end()) return;
        const Events ev = events_[kind];
        if (fails) {
            record("event", {"load_failed", std::string(name(kind)), err.code_name});
            if (ev.load_failed) ev.load_failed(unit, err);
            return;
        }
        it->second.loaded = true;
        record("event", {"loaded", std::string(name(kind))});
        if (ev.loaded) ev.loaded(unit, info(kind, unit));
        // Shown before it had loaded, so the impression is paid now. show_view pays in the other
        // order, when the view is already loaded.
        if (it->second.visible) {
            record("event", {"revenue_paid", std::string(name(kind))});
            if (ev.revenue_paid) ev.revenue_paid(unit, info(kind, unit));
        }
    });
}

void MediationSdk::show_view(Kind kind, const std::string& unit) {
    record("show_" + std::string(name(kind)), {std::string(kMasked)});
    auto it = views_.find({kind, unit});
    if (it == views_.end()) return;
    // Showing a visible view again pays nothing, but hiding and then showing it counts as a new
    // impression.
    const bool was_visible = it->second.visible;
    it->second.visible = true;
    // A banner pays for each impression: when it is shown loaded (or loads while shown).
    if (!was_visible && it->second.loaded)
        later(0, [this, kind, unit] {
            record("event", {"revenue_paid", std::string(name(kind))});
            if (auto f = events_[kind].revenue_paid) f(unit, info(kind, unit));
        });
}

void MediationSdk::hide_view(Kind kind, const std::string& unit) {
    record("hide_" + std::string(name(kind)), {std::string(kMasked)});
    if (auto it = views_.find({kind, unit}); it != views_.end()) it->second.visible = false;
}

void MediationSdk::destroy_view(Kind kind, const std::string& unit) {
    record("destroy_" + std::string(name(kind)), {std::string(kMasked)});
    views_.erase({kind, unit});
}

// Sends the event without looking whether such an ad is on screen; that is up to the caller.
void MediationSdk::click(Kind kind, const std::string& unit) {
    later(0, [this, kind, unit] {
        record("event", {"clicked", std::string(name(kind))});
        if (auto f = events_[kind].clicked) f(unit, info(kind, unit));
    });
}

bool MediationSdk::view_visible(Kind kind, const std::string& unit) const {
    auto it = views_.find({kind, unit});
    return it != views_.end() && it->second.visible;
}

bool MediationSdk::view_exists(Kind kind, const std::string& unit) const { return views_.count({kind, unit}) > 0; }

void MediationSdk::reset() {
    // Goes up instead of back to 0, so that work queued in earlier runs does not match again.
    ++generation_;
    events_.clear();
    slots_.clear();
    views_.clear();
    load_attempts_.clear();
    on_initialized_ = {};
    initialized_ = false;
}

MediationSdk& mediation() {
    static MediationSdk sdk;
    return sdk;
}

}  // namespace svc
