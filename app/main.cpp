// The headless runner: boots the app (or a scene) on a fixed step, optionally plays a player script, and writes
// a trace of JSON lines or prints a short journey of the run.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dump.h"
#include "engine/log.h"
#include "engine/object_tree.h"
#include "engine/player_script.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/snapshot.h"
#include "engine/store.h"
#include "engine/text_file.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/scene_list.h"
#include "game/setting_keys.h"
#include "services/clock.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSettleSeconds = 1.0;
constexpr double kDefaultSeconds = 60.0;

const char* const kUsage = R"(usage: sweetkit [options]
  --scene NAME          start at this scene of the app's list (default: the first, index 0)
  --scene-file PATH     start from a scene file outside the list (a fixture)
  --play FILE           play a player script; a failing step ends the run with status 1
  --seconds S           run S game seconds (with --play: at most S; the script must end by then)
  --fps N               fixed step of 1/N s (default 60)
  --seed N              seed of the random generator (default 1)
  --store PATH          the key-value store file (default: the per-user store); ":memory:" keeps nothing
  --trace FILE|-        write every happening as a JSON line to FILE or stdout instead of the journey
  --dump-at T           write the state of the frame of game time T into the trace (repeatable)
  --dump-scenes         write each scene's final state into the trace: just before it unloads and at the end
  --trace-random        write every draw of the random generator into the trace
  --dump-steps          after each input step of the player script (tap, click, drag...), write into the trace
                        the step and the fields of the objects and of the shared state that changed since the
                        previous step or the scene's load
  --set KEY=VALUE       a setting (repeatable)
  --store-value KEY=V   write V under KEY in the store before the first scene (repeatable): a whole number
                        as an int, another number as a float, anything else as a string
  --settings FILE       a settings file of "key = value" lines
  --offline             no network reachability
  --config-server URL   base address of the ad configuration service (the setting ads.config_url;
                        empty: no fetch, the scene's ad configuration stands)
  --keyboard            the on-screen keyboard is shown
  --now "Y-M-D H:M:S"   the wall clock starts at this local time ("YYYY-MM-DD HH:MM:SS", or with a T between
                        date and time; default: the machine's clock) and runs on with game time
  --screen W H          the screen's size in pixels (default: each scene camera's)
  --focus-lost-at T[,D] the app loses focus at T s and gets it back D s later (default 1)
  --pause-at T[,D]      the app is paused at T s and resumed D s later (default 1)
  --scenes DIR          the scene folder (default: the source tree's scenes/)
  --snapshot FILE.png   write a picture of a frame: sprites and UI images as their bounds, armed props outlined
  --snapshot-at T       the frame of game time T for --snapshot (default: the end of the run)
  --snapshot-labels X   on (default): each object's name beside its box, a legend of scene and time below;
                        off: the plain picture
  --list-objects        at the end of the run, print the scene's objects as a tree with their components and
                        whether each is inactive or armed (the journey goes to stderr); without --play and
                        --seconds the run is one frame: the scene loaded and started
  --help                this text
Without --play and --seconds it plays <scenes>/play/default.play when that exists, else runs 60 s; with --scene
or --scene-file and no --play it runs that scene alone for --seconds (default 60).
A player script whose first line is "#! OPTIONS" brings its own --scene, --scene-file, --seed, --set, --fps,
--offline, --keyboard, --now, --screen, --config-server, --store-value or --store :memory:; options on the
command line win; a "#" word and what follows it is a comment.
The ad stand-ins behave by settings (--set adnet.load_fails=interstitial and so on): see the README, "Ad stand-in settings".
)";

struct UsageError {
    std::string what;
};

struct Options {
    std::optional<std::string> scene, scene_file, play, store, trace, scenes, settings_file;
    std::optional<std::string> snapshot;
    std::optional<double> seconds, fps, snapshot_at;
    std::vector<double> dump_at;
    bool dump_scenes = false, trace_random = false, dump_steps = false;
    std::optional<std::uint64_t> seed;
    std::vector<std::pair<std::string, std::string>> sets, store_values;
    bool offline = false, keyboard = false;
    eng::SnapshotLabels snapshot_labels = eng::SnapshotLabels::On;
    bool list_objects = false;
    std::optional<eng::CivilSeconds> now;
    std::optional<std::pair<int, int>> screen;
    struct Change {
        double at;
        bool focus;  // else pause
        bool on;
    };
    std::vector<Change> changes;
};

// Game seconds an option may name (about eleven days): beyond it a run would not end in any useful time.
constexpr double kMaxSeconds = 1e6;
constexpr double kMaxFps = 1000;

double parse_number(const std::string& opt, const std::string& s, double lo, double hi = kMaxSeconds) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v < lo || v > hi) {
        std::ostringstream range;
        range << lo << " to " << hi;
        throw UsageError{opt + ": \"" + s + "\" is not a number from " + range.str()};
    }
    return v;
}

// A whole number that an int cannot hold: stored as a float it would lose its digits silently.
bool whole_beyond_int(const std::string& s) {
    int i = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
    return ec == std::errc::result_out_of_range && p == s.data() + s.size();
}

std::uint64_t parse_seed(const std::string& s) {
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) throw UsageError{"--seed: \"" + s + "\" is not a whole number"};
    return v;
}

void add_change(Options& o, const std::string& opt, const std::string& v, bool focus) {
    std::string at = v, dur = "1";
    if (auto comma = v.find(','); comma != std::string::npos) at = v.substr(0, comma), dur = v.substr(comma + 1);
    double t = parse_number(opt, at, 0), d = parse_number(opt, dur, 0);
    // Focus lost / paused first, then back.
    o.changes.push_back({t, focus, !focus});
    o.changes.push_back({t + d, focus, focus});
}

// A scene of the app's list; else the nearest names, as an unknown setting is refused.
void check_scene_name(const std::string& name) {
    const auto& list = app_scene_list();
    if (std::find(list.begin(), list.end(), name) != list.end()) return;
    const std::vector<std::string_view> names(list.begin(), list.end());
    std::string near;
    for (std::string_view n : eng::nearest_names(name, names)) {
        if (!near.empty()) near += ", ";
        near += n;
    }
    throw UsageError{"--scene: unknown scene \"" + name + "\"" +
                     (near.empty() ? "" : " (nearest known: " + near + ")")};
}

bool is_png_name(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Parses options into `o`; `header` limits them to what a script may bring and keeps what is already set.
void parse_options(const std::vector<std::string>& args, Options& o, bool header, const fs::path& base) {
    auto allowed_in_header = [](const std::string& a) {
        return a == "--scene" || a == "--scene-file" || a == "--seed" || a == "--set" || a == "--fps" ||
               a == "--offline" || a == "--keyboard" || a == "--config-server" || a == "--now" || a == "--screen" ||
               a == "--store-value" || a == "--store";
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (header && !allowed_in_header(a)) throw UsageError{a + ": not an option a script header may give"};
        auto value = [&]() -> std::string {
            // The next option is no value: "--store --seconds 5" lacks the store, it names no store "--seconds".
            if (i + 1 >= args.size() || (args[i + 1].size() > 2 && args[i + 1].rfind("--", 0) == 0))
                throw UsageError{a + " needs a value"};
            return args[++i];
        };
        auto set_once = [&](auto& slot, auto v) {
            if (!header || !slot) slot = v;
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << "\nThe steps of a player script (see the README, \"Player scripts\"):\n";
            for (const eng::PlayStepHelp& h : eng::player_step_help())
                std::cout << "  " << h.form << "\n      " << h.what << '\n';
            std::exit(0);
        } else if (a == "--scene") {
            std::string v = value();
            check_scene_name(v);
            if (!header || (!o.scene && !o.scene_file)) o.scene = v;
        } else if (a == "--scene-file") {
            std::string v = value();
            fs::path p(v);
            if (header && p.is_relative()) p = base / p;
            if (!header || (!o.scene && !o.scene_file)) o.scene_file = p.lexically_normal().string();
        } else if (a == "--play") {
            o.play = value();
        } else if (a == "--seconds") {
            o.seconds = parse_number(a, value(), 0);
        } else if (a == "--fps") {
            double f = parse_number(a, value(), 1, kMaxFps);
            set_once(o.fps, f);
        } else if (a == "--seed") {
            std::uint64_t s = parse_seed(value());
            set_once(o.seed, s);
        } else if (a == "--store") {
            std::string v = value();
            // A script may ask for a store that keeps nothing (a journey that needs a new player's state), never
            // name a file: where the run writes is the caller's choice.
            if (header && v != ":memory:") throw UsageError{"--store: a script header may give only \":memory:\""};
            set_once(o.store, v);
        } else if (a == "--trace") {
            o.trace = value();
        } else if (a == "--dump-at") {
            o.dump_at.push_back(parse_number(a, value(), 0));
        } else if (a == "--dump-scenes") {
            o.dump_scenes = true;
        } else if (a == "--trace-random") {
            o.trace_random = true;
        } else if (a == "--dump-steps") {
            o.dump_steps = true;
        } else if (a == "--scenes") {
            o.scenes = value();
        } else if (a == "--snapshot") {
            o.snapshot = value();
            if (!is_png_name(*o.snapshot))
                throw UsageError{"--snapshot: \"" + *o.snapshot + "\" does not end in .png (the picture is a PNG)"};
        } else if (a == "--snapshot-at") {
            o.snapshot_at = parse_number(a, value(), 0);
        } else if (a == "--snapshot-labels") {
            std::string v = value();
            if (v != "on" && v != "off") throw UsageError{"--snapshot-labels: \"" + v + "\" is not on or off"};
            o.snapshot_labels = v == "on" ? eng::SnapshotLabels::On : eng::SnapshotLabels::Off;
        } else if (a == "--list-objects") {
            o.list_objects = true;
        } else if (a == "--settings") {
            o.settings_file = value();
        } else if (a == "--set") {
            std::string kv = value();
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) throw UsageError{"--set: expected KEY=VALUE, got \"" + kv + "\""};
            std::string key = kv.substr(0, eq);
            if (std::string why = eng::check_setting(key, kv.substr(eq + 1), known_settings()); !why.empty())
                throw UsageError{"--set: " + why};
            bool known = false;
            for (auto& [k, v] : o.sets) known = known || k == key;
            if (!header || !known) o.sets.push_back({key, kv.substr(eq + 1)});
        } else if (a == "--store-value") {
            std::string kv = value();
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0)
                throw UsageError{"--store-value: expected KEY=VALUE, got \"" + kv + "\""};
            std::string key = kv.substr(0, eq);
            if (whole_beyond_int(kv.substr(eq + 1)))
                throw UsageError{"--store-value: \"" + kv.substr(eq + 1) +
                                 "\" is a whole number beyond the int range (-2147483648 to 2147483647)"};
            bool known = false;
            for (auto& [k, v] : o.store_values) known = known || k == key;
            if (!header || !known) o.store_values.push_back({key, kv.substr(eq + 1)});
        } else if (a == "--config-server") {
            std::string url = value();
            bool known = false;
            for (auto& [k, v] : o.sets) known = known || k == "ads.config_url";
            if (!header || !known) o.sets.push_back({"ads.config_url", url});
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--keyboard") {
            o.keyboard = true;
        } else if (a == "--now") {
            std::string v = value();
            if (v.size() == 19 && v[10] == 'T') v[10] = ' ';
            auto t = eng::parse_civil(v);
            if (!t) throw UsageError{"--now: \"" + v + "\" is not " + eng::kCivilDateText};
            set_once(o.now, *t);
        } else if (a == "--screen") {
            int wh[2];
            for (int& n : wh) {
                std::string v = value();
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > eng::kMaxScreenPixels)
                    throw UsageError{"--screen: \"" + v + "\" is not a whole number of pixels from 1 to " +
                                     std::to_string(eng::kMaxScreenPixels)};
            }
            set_once(o.screen, std::pair{wh[0], wh[1]});
        } else if (a == "--focus-lost-at") {
            add_change(o, a, value(), true);
        } else if (a == "--pause-at") {
            add_change(o, a, value(), false);
        } else {
            throw UsageError{"unknown option \"" + a + "\""};
        }
    }
}

// A value given on the command line, stored with the type it reads as.
void write_store_value(const std::string& key, const std::string& v) {
    const char* b = v.data();
    const char* e = b + v.size();
    int i = 0;
    if (auto [p, ec] = std::from_chars(b, e, i); ec == std::errc() && p == e && !v.empty())
        return eng::store().set_int(key, i);
    float f = 0;
    if (auto [p, ec] = std::from_chars(b, e, f); ec == std::errc() && p == e && !v.empty() && std::isfinite(f))
        return eng::store().set_float(key, f);
    eng::store().set_string(key, v);
}

// What the journey prints, gathered from the trace as the run goes.
struct Journey {
    struct Scene {
        std::string name;
        double t;
        int events = 0, ads = 0;
    };
    std::vector<Scene> scenes;
    std::vector<std::pair<double, std::string>> errors;
    int events = 0, ads = 0, sounds = 0, warnings = 0;

    // The kinds take() reads; without --trace the trace keeps no others (a store write then builds no record).
    static std::vector<std::string> kinds() { return {"scene", "event", "ad", "sound", "log"}; }

    void take() {
        for (eng::TraceEvent& e : eng::trace().take()) {
            if (e.kind == "scene") {
                scenes.push_back({e.data.value("name", std::string{}), e.t});
            } else if (e.kind == "event") {
                ++events;
                if (!scenes.empty()) ++scenes.back().events;
            } else if (e.kind == "ad") {
                ++ads;
                if (!scenes.empty()) ++scenes.back().ads;
            } else if (e.kind == "sound") {
                ++sounds;
            } else if (e.kind == "log") {
                std::string level = e.data.value("level", std::string{});
                if (level == "error") errors.push_back({e.t, e.data.value("text", std::string{})});
                else if (level == "warning") ++warnings;
            }
        }
    }

    // Prints what is settled as the run goes: each scene once the next one began (its counts are then final), and
    // the errors logged before the current scene; with `all`, the current scene and every error too.
    void flush(std::ostream& os, bool all) {
        const std::size_t scenes_before = shown_scenes, errors_before = shown_errors;
        os << std::fixed << std::setprecision(2);
        auto errors_until = [&](double t) {
            for (; shown_errors < errors.size() && errors[shown_errors].first <= t; ++shown_errors)
                os << "  " << std::setw(8) << errors[shown_errors].first
                   << " s  error: " << eng::mask_secrets(errors[shown_errors].second) << '\n';
        };
        const std::size_t settled = all || scenes.empty() ? scenes.size() : scenes.size() - 1;
        for (; shown_scenes < settled; ++shown_scenes) {
            const Scene& s = scenes[shown_scenes];
            errors_until(s.t - 1e-9);
            os << "  " << std::setw(8) << s.t << " s  scene " << s.name << "  (events " << s.events << ", ad calls "
               << s.ads << ")\n";
        }
        errors_until(all ? 1e300 : scenes.empty() ? -1 : scenes.back().t - 1e-9);
        if (shown_scenes != scenes_before || shown_errors != errors_before) os.flush();
    }

    void totals(std::ostream& os, const std::string& ending) const {
        os << std::fixed << std::setprecision(2) << "events " << events << ", ad calls " << ads << ", sounds " << sounds
           << ", warnings " << warnings << ", errors " << errors.size() << '\n'
           << "ended at " << eng::world().time() << " s (frame " << eng::world().frame() << "): " << ending << '\n';
    }

private:
    std::size_t shown_scenes = 0, shown_errors = 0;
};

int run(int argc, char** argv) {
    Options o;
    parse_options(std::vector<std::string>(argv + 1, argv + argc), o, false, {});
    if (o.scene && o.scene_file) throw UsageError{"--scene and --scene-file exclude each other"};
    for (const auto& [given, name] :
         {std::pair{!o.dump_at.empty(), "--dump-at"}, std::pair{o.dump_scenes, "--dump-scenes"},
          std::pair{o.trace_random, "--trace-random"}, std::pair{o.dump_steps, "--dump-steps"}})
        if (given && !o.trace) throw UsageError{std::string(name) + " writes into the trace: give --trace FILE|- too"};
    const std::string scene_dir = o.scenes.value_or(SWEETKIT_SOURCE_DIR "/scenes");
    // One frame: the start scene's objects are woken and started, and whatever its first frame shows is there.
    if (o.list_objects && !o.play && !o.seconds) o.seconds = 1.0 / o.fps.value_or(60);
    if (!o.play && !o.seconds) {
        // A scene asked for by name runs alone: the default journey starts elsewhere and would wait for its splash.
        std::string def = scene_dir + "/play/default.play";
        if (!o.scene && !o.scene_file && fs::exists(def)) o.play = def;
        else o.seconds = kDefaultSeconds;
    }
    if (o.dump_steps && !o.play) throw UsageError{"--dump-steps records a player script's steps: give --play FILE too"};
    std::optional<eng::PlayerScript> script;
    if (o.play) {
        script = eng::PlayerScript::load(*o.play);
        if (!script->ok()) {
            std::istringstream lines(script->error());
            for (std::string line; std::getline(lines, line);) std::cerr << "sweetkit: " << line << '\n';
            return 1;
        }
        // A script that plays nothing is no run at all: refused as a bad option is.
        if (script->empty()) {
            std::cerr << "sweetkit: " << script->why_empty() << '\n';
            return 2;
        }
        try {
            parse_options(script->header(), o, true, fs::path(*o.play).parent_path());
        } catch (const UsageError& e) {
            throw UsageError{*o.play + ":1: " + e.what};
        }
    }

    // The trace first, so that what settings and the store report on the way in is in it.
    eng::trace().keep_only(Journey::kinds());
    std::ofstream trace_file;
    const bool trace_out = o.trace.has_value();
    std::ostream* trace_sink = nullptr;
    if (trace_out) {
        if (*o.trace == "-") {
            trace_sink = &std::cout;
        } else {
            trace_file.open(*o.trace, std::ios::trunc);
            // Output that cannot be written, as a full disk later in the run: status 1, not a bad option.
            if (!trace_file) {
                std::cerr << "sweetkit: the trace could not be written to " << *o.trace << " (it cannot be opened)\n";
                return 1;
            }
            trace_sink = &trace_file;
        }
        eng::trace().set_sink(trace_sink);
        // Without the journey nothing else would show them: start-up warnings and errors go to stderr too.
        eng::set_log_echo(&std::cerr);
    }

    // Settings before the store: the store's default path is one.
    if (o.settings_file) {
        std::string why;
        const auto check = [](std::string_view key, std::string_view value) {
            return eng::check_setting(key, value, known_settings());
        };
        if (!eng::settings().load_file(*o.settings_file, check, &why)) throw UsageError{"--settings: " + why};
    }
    if (std::string why = bad_environment_setting(); !why.empty()) throw UsageError{"the environment: " + why};
    for (auto& [k, v] : o.sets) eng::settings().set(k, v);
    register_secret_settings();
    const std::string store_path = o.store.value_or(eng::Store::default_path());
    eng::open_store(store_path);
    for (auto& [k, v] : o.store_values) write_store_value(k, v);
    if (trace_out) eng::set_log_echo(nullptr);
    const std::uint64_t seed = o.seed.value_or(1);
    eng::random().seed(seed);
    eng::random().set_traced(o.trace_random);

    eng::World& w = eng::world();
    w.set_scene_dir(scene_dir);
    w.set_scene_list(app_scene_list());
    const double fps = o.fps.value_or(60);
    w.set_fixed_step(1.0 / fps);
    svc::set_clock([&w] { return w.time(); });
    if (o.offline) w.platform().reachability = eng::Reachability::NotReachable;
    // The configuration service's version rule matches the app's version: a setting, so any can be tried.
    w.platform().app_id = eng::settings().get("app.id", w.platform().app_id);
    w.platform().app_version = eng::settings().get("app.version", w.platform().app_version);
    if (o.keyboard) w.platform().keyboard_visible = true;
    if (o.now) w.platform().clock.set(*o.now);
    if (o.screen) w.platform().screen_width = o.screen->first, w.platform().screen_height = o.screen->second;

    // The object list alone on stdout, so that it can be piped.
    std::ostream& info = (trace_out && *o.trace == "-") || o.list_objects ? std::cerr : std::cout;
    // With a trace the start line, the totals and how the run ended go to stderr; the trace holds the rest.
    std::ostream& journal = trace_out ? std::cerr : info;
    Journey journey;
    w.end_of_frame = [&] {
        if (eng::store().dirty()) eng::store().commit();
        journey.take();
        // The journey is printed as it happens, so a failure's message on stderr stands at its place in it.
        if (!trace_out) journey.flush(journal, false);
    };
    // A scene's final state: what a player last saw of it, active objects only.
    if (o.dump_scenes) w.before_unload = [] { eng::dump_state(true); };

    std::string start;
    if (o.scene_file) {
        start = *o.scene_file;
        if (!w.load_scene_file(*o.scene_file)) {
            journey.take();
            for (auto& [t, text] : journey.errors) std::cerr << "sweetkit: " << eng::mask_secrets(text) << '\n';
            std::cerr << "sweetkit: the scene file \"" << *o.scene_file << "\" did not load\n";
            return 1;
        }
        w.set_app_focus(true);
    } else {
        start = o.scene.value_or(app_scene_list().empty() ? std::string{} : app_scene_list().front());
        if (std::string services = entry_services_for(o.scene.value_or(std::string{})); !services.empty())
            w.load_services_file(services);
        w.boot(o.scene.value_or(std::string{}));
    }
    journey.take();
    journal << "sweetkit: start " << start << ", seed " << seed << ", step 1/" << fps << " s, app "
            << w.platform().app_id << " " << w.platform().app_version << ", store " << store_path
            << (o.play ? ", script " + *o.play : std::string{}) << '\n';

    bool status_snapshot_failed = false;
    std::sort(o.changes.begin(), o.changes.end(), [](auto& a, auto& b) { return a.at < b.at; });
    std::size_t next_change = 0;
    enum class Why { None, Seconds, Quit, TraceFailed } why = Why::None;
    bool snapped = false;
    auto snap = [&] {
        snapped = true;
        if (!eng::write_png(eng::render_snapshot(w, 540, o.snapshot_labels), *o.snapshot)) {
            status_snapshot_failed = true;
            std::cerr << "sweetkit: the snapshot could not be written to " << *o.snapshot << '\n';
        } else info << "sweetkit: snapshot at " << w.time() << " s written to " << *o.snapshot << '\n';
    };
    std::sort(o.dump_at.begin(), o.dump_at.end());
    std::size_t next_dump = 0;
    std::optional<eng::StepRecorder> step_records;
    if (o.dump_steps) {
        step_records.emplace();
        script->after_step = [&](const eng::PlayStep& s, int part) { step_records->after_step(s, part); };
    }
    auto frame = [&] {
        w.step();
        if (step_records) step_records->after_frame();
        if (o.snapshot && o.snapshot_at && !snapped && w.time() + 1e-9 >= *o.snapshot_at) snap();
        // Two times within one frame give that frame's state twice, so every asked dump is there.
        for (; next_dump < o.dump_at.size() && w.time() + 1e-9 >= o.dump_at[next_dump]; ++next_dump) eng::dump_state();
        for (; next_change < o.changes.size() && o.changes[next_change].at <= w.time() + 1e-9; ++next_change) {
            auto& c = o.changes[next_change];
            if (c.focus) w.set_app_focus(c.on);
            else w.set_app_pause(c.on);
            journey.take();
        }
        // A trace that cannot be written (a full disk) ends the run: its record would be incomplete.
        if (trace_sink && !*trace_sink) why = Why::TraceFailed;
        else if (w.platform().quit_requested) why = Why::Quit;
        else if (o.seconds && w.time() + 1e-9 >= *o.seconds) why = Why::Seconds;
        return why == Why::None;
    };
    auto run_seconds = [&](double s) {
        const double end = w.time() + s;
        while (w.time() + 1e-9 < end && frame()) {}
    };

    // Before a message on stderr: the journey up to it, so that on a terminal the message stands at its time.
    auto journey_so_far = [&] {
        journey.take();
        if (!trace_out) journey.flush(journal, true);
    };
    int status = 0;
    std::string ending;
    if (script) {
        eng::PlayOutcome out = script->run(frame);
        if (!out.ok) {
            status = 1;
            ending = "the player script failed";
            journey_so_far();
            std::cerr << "sweetkit: " << out.message << '\n';
        } else if (out.stopped && why == Why::Seconds) {
            status = 1;
            ending = "--seconds ran out before the script ended";
            journey_so_far();
            std::cerr << "sweetkit: " << *o.play << ":" << out.line << ": --seconds " << *o.seconds
                      << " ran out before the script ended\n";
        } else if (out.stopped) {
            ending = out.line == script->steps().back().line && out.file == script->steps().back().file
                         ? "the player script ended; the app quit"
                         : "the app quit at script line " + std::to_string(out.line) + ", before the script ended";
        } else {
            run_seconds(kSettleSeconds);
            ending = why == Why::Quit ? "the app quit after the script ended" : "the player script ended";
        }
    } else {
        while (frame()) {}
        ending = why == Why::Quit ? "the app quit" : "--seconds reached";
    }
    if (why == Why::TraceFailed) ending = "the trace could not be written";

    if (o.snapshot && !snapped) snap();
    if (status_snapshot_failed) status = 1;
    if (o.dump_scenes) eng::dump_state(true);
    w.before_unload = nullptr;
    // Waits a little for a lock another program holds; what it still cannot write is logged.
    eng::store().commit_at_quit();
    journey.take();
    if (trace_sink && !trace_sink->flush()) {
        status = 1;
        std::cerr << "sweetkit: the trace could not be written to " << (*o.trace == "-" ? "stdout" : *o.trace) << '\n';
    }
    if (o.list_objects) eng::write_object_tree(w, std::cout);
    if (!trace_out) journey.flush(journal, true);
    journey.totals(journal, ending);
    w.end_of_frame = nullptr;
    w.reset();
    eng::trace().set_sink(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails (and the store reports it) instead of the signal ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "sweetkit: " << e.what << "\n(sweetkit --help lists the options)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "sweetkit: " << e.what() << '\n';
        return 1;
    }
}
