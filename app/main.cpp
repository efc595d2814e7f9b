// The headless runner: boots the app (or a scene) on a fixed step, optionally plays a player script, and writes
// a trace of JSON lines or prints a short journey of the run.
#include <algorithm>
#include <cerrno>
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
#include <utility>
#include <vector>

#include "engine/dump.h"
#include "engine/file_output.h"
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
  --list-scenes         print every scene with what it is and the source file of its scene script
  --scene-file PATH     start from a scene file outside the list (a fixture)
  --play FILE           play a player script, then one game second more (what its last step set off shows);
                        a failing step ends the run with status 1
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
  --snapshot FILE.png   write a picture of a frame: sprites and UI images as their bounds, texts, armed props outlined
  --snapshot-at T       the frame of game time T for --snapshot (default: the end of the run)
  --snapshot-labels X   on (default): each object's name beside its box, a legend of scene and time below;
                        off: the plain picture
  --list-objects        at the end of the run, print the scene's objects as a tree with their components and
                        whether each is inactive or armed (the journey goes to stderr; not with --trace -);
                        without --play and --seconds the run is one frame: the scene loaded and started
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
    std::string hint = "(sweetkit --help lists the options)";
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
    bool list_objects = false, list_scenes = false, help = false;
    bool snapshot_labels_given = false;
    std::vector<std::string> scenes_named;  // by --scene, checked once the scene folder is known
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

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Scenes of the app's list; else the nearest names, as an unknown setting is refused, and first the scene whose
// script's file is so named: a reader often has the code's name in mind ("L2_scene8" for ZEF_L2_scene8).
void check_scene_names(Options& o, const std::string& scene_dir) {
    const auto& list = app_scene_list();
    for (const std::string& name : std::exchange(o.scenes_named, {})) {
        if (std::find(list.begin(), list.end(), name) != list.end()) continue;
        std::vector<std::string> near;
        for (const SceneListing& s : list_scenes(scene_dir))
            if (!s.script.empty() && lower(fs::path(s.script).stem().string()) == lower(name) &&
                std::find(list.begin(), list.end(), s.name) != list.end())
                near.push_back(s.name);
        const std::vector<std::string_view> names(list.begin(), list.end());
        for (std::string_view n : eng::nearest_names(name, names))
            if (std::find(near.begin(), near.end(), n) == near.end()) near.emplace_back(n);
        std::string shown;
        for (const std::string& n : near) shown += (shown.empty() ? "" : ", ") + n;
        throw UsageError{"--scene: unknown scene \"" + name + "\"" +
                             (shown.empty() ? "" : " (nearest known: " + shown + ")"),
                         "(sweetkit --list-scenes lists the scenes)"};
    }
}

// The scenes, one a line: name, what it is, its script's source file.
void write_scene_list(const std::string& scene_dir, std::ostream& os) {
    const std::vector<SceneListing> scenes = list_scenes(scene_dir);
    std::size_t name_w = 0, kind_w = 0;
    for (const SceneListing& s : scenes) name_w = std::max(name_w, s.name.size()), kind_w = std::max(kind_w, s.kind.size());
    os << "scenes of " << scene_dir << " (a fixture starts with --scene-file " << scene_dir << "/NAME.json):\n";
    for (const SceneListing& s : scenes)
        os << "  " << std::left << std::setw(int(name_w)) << s.name << "  " << std::setw(int(kind_w)) << s.kind << "  "
           << (s.script.empty() ? "(no script of its own)" : s.script) << '\n';
}

// A script in a "pieces" folder continues another in the middle of a scene: played alone it would fail at the
// first object it looks for, far from the cause. Says which scripts include it.
void refuse_piece(const std::string& play) {
    const fs::path piece = fs::absolute(play).lexically_normal();
    if (piece.parent_path().filename() != "pieces") return;
    std::vector<std::string> by;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(piece.parent_path().parent_path(), ec)) {
        if (e.path().extension() != ".play" || !e.is_regular_file(ec)) continue;
        std::vector<std::string> files;
        const eng::PlayerScript script = eng::PlayerScript::load(e.path().string());
        for (const eng::PlayStep& step : script.steps())
            if (std::find(files.begin(), files.end(), step.file) == files.end()) files.push_back(step.file);
        if (std::any_of(files.begin(), files.end(), [&](const std::string& f) { return fs::equivalent(f, piece, ec); }))
            by.push_back(e.path().filename().string());
    }
    std::sort(by.begin(), by.end());
    std::string includers;
    for (const std::string& b : by) includers += (includers.empty() ? "" : ", ") + b;
    throw UsageError{play + ": a piece that continues another player script in the middle of a scene (\"include " +
                         "pieces/" + piece.filename().string() + "\"), not a script to play alone; " +
                         (by.empty() ? std::string("no script beside its folder includes it")
                                     : "included by " + includers + (by.size() == 1 ? " (play that)" : " (play one of those)")),
                     ""};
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
            o.help = true;
        } else if (a == "--list-scenes") {
            o.list_scenes = true;
        } else if (a == "--scene") {
            std::string v = value();
            o.scenes_named.push_back(v);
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
            if (!eng::is_png_name(*o.snapshot))
                throw UsageError{"--snapshot: \"" + *o.snapshot + "\" does not end in .png (the picture is a PNG)"};
        } else if (a == "--snapshot-at") {
            o.snapshot_at = parse_number(a, value(), 0);
        } else if (a == "--snapshot-labels") {
            std::string v = value();
            if (v != "on" && v != "off") throw UsageError{"--snapshot-labels: \"" + v + "\" is not on or off"};
            o.snapshot_labels = v == "on" ? eng::SnapshotLabels::On : eng::SnapshotLabels::Off;
            o.snapshot_labels_given = true;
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
    // What the journey says between the scene lines: the errors, and what the runner itself did (a snapshot taken).
    std::vector<std::pair<double, std::string>> lines;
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
                if (level == "error") {
                    errors.push_back({e.t, e.data.value("text", std::string{})});
                    lines.push_back({e.t, "error: " + eng::mask_secrets(errors.back().second)});
                } else if (level == "warning") {
                    ++warnings;
                }
            }
        }
    }

    // A line of the runner's own at the present game time, in its place among the others.
    void note(double t, std::string text) { lines.push_back({t, std::move(text)}); }

    // Prints what is settled as the run goes: each scene once the next one began (its counts are then final), and
    // the lines before the current scene; with `all`, the current scene and every line too.
    void flush(std::ostream& os, bool all) {
        const std::size_t scenes_before = shown_scenes, lines_before = shown_lines;
        os << std::fixed << std::setprecision(2);
        auto lines_until = [&](double t) {
            for (; shown_lines < lines.size() && lines[shown_lines].first <= t; ++shown_lines)
                os << "  " << std::setw(8) << lines[shown_lines].first << " s  " << lines[shown_lines].second << '\n';
        };
        const std::size_t settled = all || scenes.empty() ? scenes.size() : scenes.size() - 1;
        for (; shown_scenes < settled; ++shown_scenes) {
            const Scene& s = scenes[shown_scenes];
            lines_until(s.t - 1e-9);
            os << "  " << std::setw(8) << s.t << " s  scene " << s.name << "  (events " << s.events << ", ad calls "
               << s.ads << ")\n";
        }
        lines_until(all ? 1e300 : scenes.empty() ? -1 : scenes.back().t - 1e-9);
        if (shown_scenes != scenes_before || shown_lines != lines_before) os.flush();
    }

    void totals(std::ostream& os, const std::string& ending) const {
        os << std::fixed << std::setprecision(2) << "events " << events << ", ad calls " << ads << ", sounds " << sounds
           << ", warnings " << warnings << ", errors " << errors.size() << '\n'
           << "ended at " << eng::world().time() << " s (frame " << eng::world().frame() << "): " << ending << '\n';
    }

private:
    std::size_t shown_scenes = 0, shown_lines = 0;
};

// Passes everything on to another stream buffer and keeps the errno of its first failure: by the time a stream's
// state is looked at, later calls may have changed errno.
class FailureNotingBuf : public std::streambuf {
public:
    explicit FailureNotingBuf(std::streambuf* to) : to_(to) {}
    int error() const { return error_; }
    std::streambuf* to() const { return to_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return note(traits_type::eq_int_type(to_->sputc(traits_type::to_char_type(c)), traits_type::eof()))
                   ? traits_type::eof()
                   : c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::streamsize written = to_->sputn(s, n);
        note(written != n);
        return written;
    }
    int sync() override { return note(to_->pubsync() != 0) ? -1 : 0; }

private:
    bool note(bool failed) {
        if (failed && !error_) error_ = errno ? errno : EIO;
        return failed;
    }
    std::streambuf* to_;
    int error_ = 0;
};

// Standard output, noted as it is written: it carries the journey, the object list, --help and a trace on "-".
FailureNotingBuf* stdout_buf = nullptr;

// A write to standard output that failed (a full disk, a closed pipe) left the reader without what it carried.
bool stdout_written() {
    std::cout.flush();
    if (!stdout_buf->error()) return true;
    std::cerr << "sweetkit: standard output could not be written: " << eng::error_text(stdout_buf->error()) << '\n';
    return false;
}

// The trace, to a file written whole or not at all (a trace cut off by a full disk is removed), or to stdout.
class TraceOutput {
public:
    ~TraceOutput() { eng::trace().set_sink(nullptr); }

    // False, with why(), when the file cannot be made.
    bool open(const std::string& path) {
        name_ = path == "-" ? "stdout" : path;
        if (path == "-") {
            sink_ = &std::cout;
            return true;
        }
        file_.emplace(path);
        if (!file_->open()) return false;
        file_stream_.open(file_->write_path(), std::ios::trunc);
        if (!file_stream_) {
            file_->fail(errno);
            return false;
        }
        noted_.emplace(file_stream_.rdbuf());
        stream_.rdbuf(&*noted_);
        sink_ = &stream_;
        return true;
    }
    std::ostream* sink() const { return sink_; }
    bool failed() {
        if (!error_ && sink_) error_ = sink_ == &std::cout ? stdout_buf->error() : noted_->error();
        return error_ != 0;
    }
    // Ends the trace: flushed and put in place, or removed; false when any of it could not be written.
    bool finish() {
        eng::trace().set_sink(nullptr);
        if (!sink_) return true;
        sink_->flush();
        failed();
        sink_ = nullptr;
        if (!file_) return error_ == 0;
        file_stream_.close();
        if (!error_ && file_stream_.fail()) error_ = errno ? errno : EIO;
        if (error_) file_->fail(error_);
        return !error_ && file_->commit();
    }
    const std::string& name() const { return name_; }
    std::string why() const { return file_ && !file_->why().empty() ? file_->why() : eng::error_text(error_); }

private:
    std::string name_;
    std::optional<eng::FileOutput> file_;
    std::ofstream file_stream_;
    std::optional<FailureNotingBuf> noted_;
    std::ostream stream_{nullptr};
    std::ostream* sink_ = nullptr;
    int error_ = 0;
};

std::string seconds_text(double t) {
    std::ostringstream os;
    os << t;
    return os.str();
}

int run(int argc, char** argv) {
    Options o;
    parse_options(std::vector<std::string>(argv + 1, argv + argc), o, false, {});
    const std::string scene_dir = o.scenes.value_or(SWEETKIT_SOURCE_DIR "/scenes");
    if (o.help) {
        std::cout << kUsage << "\nThe steps of a player script (see the README, \"Player scripts\"):\n";
        for (const eng::PlayStepHelp& h : eng::player_step_help())
            std::cout << "  " << h.form << "\n      " << h.what << '\n';
        return stdout_written() ? 0 : 1;
    }
    check_scene_names(o, scene_dir);
    if (o.list_scenes) {
        write_scene_list(scene_dir, std::cout);
        return stdout_written() ? 0 : 1;
    }
    if (o.scene && o.scene_file) throw UsageError{"--scene and --scene-file exclude each other"};
    // An option that shapes an output not asked for would write nothing.
    for (const auto& [given, name] :
         {std::pair{!o.dump_at.empty(), "--dump-at"}, std::pair{o.dump_scenes, "--dump-scenes"},
          std::pair{o.trace_random, "--trace-random"}, std::pair{o.dump_steps, "--dump-steps"}})
        if (given && !o.trace) throw UsageError{std::string(name) + " writes into the trace: give --trace FILE|- too"};
    for (const auto& [given, name] :
         {std::pair{o.snapshot_at.has_value(), "--snapshot-at"}, std::pair{o.snapshot_labels_given, "--snapshot-labels"}})
        if (given && !o.snapshot)
            throw UsageError{std::string(name) + " shapes the picture of --snapshot: give --snapshot FILE.png too"};
    if (o.list_objects && o.trace == "-")
        throw UsageError{"--list-objects prints on stdout, where --trace - writes the trace: give --trace FILE"};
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
        refuse_piece(*o.play);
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
            check_scene_names(o, scene_dir);
        } catch (const UsageError& e) {
            throw UsageError{*o.play + ":1: " + e.what, e.hint};
        }
        for (const eng::PlayStep& step : script->steps())
            if (step.verb == "dump" && !o.trace)
                throw UsageError{step.file + ":" + std::to_string(step.line) +
                                 ": dump writes into the trace: give --trace FILE|- too"};
    }

    // The trace first, so that what settings and the store report on the way in is in it.
    eng::trace().keep_only(Journey::kinds());
    const bool traced = o.trace.has_value();
    TraceOutput trace_output;
    if (traced) {
        // Output that cannot be written, as a full disk later in the run: status 1, not a bad option.
        if (!trace_output.open(*o.trace)) {
            std::cerr << "sweetkit: the trace could not be written to " << *o.trace << ": " << trace_output.why()
                      << '\n';
            return 1;
        }
        eng::trace().set_sink(trace_output.sink());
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
    if (traced) eng::set_log_echo(nullptr);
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
    std::ostream& info = (traced && *o.trace == "-") || o.list_objects ? std::cerr : std::cout;
    // With a trace the start line, the totals and how the run ended go to stderr; the trace holds the rest.
    std::ostream& journal = traced ? std::cerr : info;
    Journey journey;
    w.end_of_frame = [&] {
        if (eng::store().dirty()) eng::store().commit();
        journey.take();
        // The journey is printed as it happens, so a failure's message on stderr stands at its place in it.
        if (!traced) journey.flush(journal, false);
    };
    // A scene's final state: what a player last saw of it, active objects only.
    if (o.dump_scenes) w.before_unload = [] { eng::dump_state(true); };

    // A start that did not load ends the run at once: nothing of the scene ran, so no journey or totals follow.
    auto start_refused = [&](const std::string& what) {
        journey.take();
        for (auto& [t, text] : journey.errors) std::cerr << "sweetkit: " << eng::mask_secrets(text) << '\n';
        std::cerr << "sweetkit: " << what << '\n';
        w.end_of_frame = nullptr;
        if (!trace_output.finish())
            std::cerr << "sweetkit: the trace could not be written to " << trace_output.name() << ": "
                      << trace_output.why() << '\n';
        return 1;
    };
    std::string start;
    if (o.scene_file) {
        start = *o.scene_file;
        if (!w.load_scene_file(*o.scene_file)) return start_refused("the scene file \"" + *o.scene_file + "\" did not load");
        w.set_app_focus(true);
    } else {
        start = o.scene.value_or(app_scene_list().empty() ? std::string{} : app_scene_list().front());
        if (!fs::is_regular_file(w.scene_file(start)))
            return start_refused("the start scene \"" + start + "\" has no scene file: " + w.scene_file(start) +
                                 " is missing");
        if (std::string services = entry_services_for(o.scene.value_or(std::string{})); !services.empty())
            if (!w.load_services_file(services))
                return start_refused("the services \"" + services + "\" that \"" + start + "\" meets did not load");
        w.boot(o.scene.value_or(std::string{}));
        if (!w.refused_loads().empty() && w.refused_loads().front() == start)
            return start_refused("the start scene \"" + start + "\" was not loaded");
    }
    journey.take();
    journal << "sweetkit: start " << start << ", seed " << seed << ", step 1/" << fps << " s, app "
            << w.platform().app_id << " " << w.platform().app_version << ", store " << store_path
            << (o.play ? ", script " + *o.play : std::string{}) << '\n';

    bool status_snapshot_failed = false;
    std::sort(o.changes.begin(), o.changes.end(), [](auto& a, auto& b) { return a.at < b.at; });
    std::size_t next_change = 0;
    enum class Why { None, Seconds, Quit, TraceFailed, Refused } why = Why::None;
    bool snapped = false;
    auto snap = [&] {
        snapped = true;
        std::string why_not;
        if (!eng::write_png(eng::render_snapshot(w, 540, o.snapshot_labels), *o.snapshot, &why_not)) {
            status_snapshot_failed = true;
            std::cerr << "sweetkit: the snapshot could not be written to " << *o.snapshot << ": " << why_not << '\n';
        } else if (traced) {
            info << "sweetkit: snapshot at " << std::fixed << std::setprecision(2) << w.time() << " s written to "
                 << *o.snapshot << '\n';
        } else {
            // In the journey at its time: printed at once it would come before the scene it shows.
            journey.note(w.time(), "snapshot written to " + *o.snapshot);
        }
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
        // A trace that cannot be written (a full disk) ends the run: its record would be incomplete. So does a scene
        // the game changed to whose file was refused: what follows is no longer the run that was asked for.
        if (traced && trace_output.failed()) why = Why::TraceFailed;
        else if (!w.refused_loads().empty()) why = Why::Refused;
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
        if (!traced) journey.flush(journal, true);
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
        } else if (out.stopped && why == Why::Quit) {
            if (out.line == script->steps().back().line && out.file == script->steps().back().file) {
                ending = "the player script ended; the app quit";
            } else {
                // The steps after this one never ran: whatever they would have checked is unknown.
                status = 1;
                ending = "the app quit at script line " + std::to_string(out.line) + ", before the script ended";
                journey_so_far();
                std::cerr << "sweetkit: " << out.file << ":" << out.line
                          << ": the app quit before the script ended; the steps after this line did not run\n";
            }
        } else if (!out.stopped) {
            run_seconds(kSettleSeconds);
            ending = why == Why::Quit ? "the app quit after the script ended" : "the player script ended";
        }
    } else {
        while (frame()) {}
        ending = why == Why::Quit ? "the app quit" : "--seconds reached";
    }
    if (why == Why::TraceFailed) ending = "the trace could not be written";
    if (why == Why::Refused) {
        status = 1;
        ending = "the scene \"" + w.refused_loads().front() + "\" was not loaded";
    }

    if (o.snapshot && !snapped && !o.snapshot_at) snap();
    if (status_snapshot_failed) status = 1;
    // A time the run did not reach got nothing: taking the last frame instead would show what was not asked for.
    auto unreached = [&](const char* option, double t, const char* what) {
        status = 1;
        journey_so_far();
        std::cerr << "sweetkit: " << option << " " << seconds_text(t) << ": the run ended at " << std::fixed
                  << std::setprecision(2) << w.time() << " s, before that time; " << what << '\n';
    };
    if (o.snapshot_at && !snapped) unreached("--snapshot-at", *o.snapshot_at, "no snapshot was written");
    for (; next_dump < o.dump_at.size(); ++next_dump) unreached("--dump-at", o.dump_at[next_dump], "no dump was written");
    if (o.dump_scenes) eng::dump_state(true);
    w.before_unload = nullptr;
    // Waits a little for a lock another program holds; what it still cannot write is logged.
    eng::store().commit_at_quit();
    journey.take();
    if (o.list_objects) eng::write_object_tree(w, std::cout);
    if (!traced) journey.flush(journal, true);
    journey.totals(journal, ending);
    if (why == Why::Refused)
        std::cerr << "sweetkit: the game changed to the scene \"" << w.refused_loads().front()
                  << "\", whose file was refused when it loaded (the errors say why)\n";
    w.end_of_frame = nullptr;
    w.reset();
    const bool trace_written = trace_output.finish();
    if (!trace_written) {
        status = 1;
        std::cerr << "sweetkit: the trace could not be written to " << trace_output.name() << ": "
                  << trace_output.why() << '\n';
    }
    // A trace on stdout that failed has said so already.
    if (!(o.trace == "-" && !trace_written) && !stdout_written()) status = 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails (and the store reports it) instead of the signal ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that closed the pipe (`sweetkit | head`) makes a write fail, reported with status 1, instead of a
    // signal ending the run without a word.
    std::signal(SIGPIPE, SIG_IGN);
    FailureNotingBuf noted(std::cout.rdbuf());
    stdout_buf = &noted;
    std::cout.rdbuf(&noted);
    // Put back before `noted` goes: the library flushes std::cout once more at exit.
    struct Restore {
        std::streambuf* buf;
        ~Restore() { std::cout.rdbuf(buf); }
    } restore{noted.to()};
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "sweetkit: " << e.what << '\n' << e.hint << (e.hint.empty() ? "" : "\n");
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "sweetkit: " << e.what() << '\n';
        return 1;
    }
}
