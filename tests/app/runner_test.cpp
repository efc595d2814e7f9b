// The runner `sweetkit` as a user meets it: bad options and settings are refused with status 2 and a message,
// output that cannot be written ends the run with status 1, what settings and the store report on the way in
// reaches the trace and stderr, and ids and keys from settings never show in anything it writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/services/loopback_server.h"

namespace {

namespace fs = std::filesystem;

// Where the runner's standard output goes: a file read back, a full disk, or a pipe its reader has closed.
enum class Stdout { File, Full, ClosedPipe };

struct Outcome {
    int status = -1;  // exit status; -1 when a signal ended it
    int signal = 0;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RunnerTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("sweetkit-runner-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    // Runs the runner with args; file_limit > 0 sets RLIMIT_FSIZE (bytes) for it.
    // With `merged` stderr goes where stdout goes (into `out`), as both do on a terminal.
    Outcome run(const std::vector<std::string>& args, long file_limit = 0, bool merged = false,
                Stdout to = Stdout::File) const {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        int pipe_ends[2] = {-1, -1};
        if (to == Stdout::ClosedPipe) {
            if (::pipe(pipe_ends) != 0) return {};
            // The reader is gone before the runner starts: every write to the pipe fails.
            ::close(pipe_ends[0]);
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int o = to == Stdout::ClosedPipe ? pipe_ends[1]
                          : to == Stdout::Full     ? ::open("/dev/full", O_WRONLY)
                                                   : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(merged ? o : e, 2);
            // The test process may ignore SIGPIPE, and an ignored signal stays ignored across exec.
            ::signal(SIGPIPE, SIG_DFL);
            if (file_limit > 0) {
                rlimit lim{rlim_t(file_limit), rlim_t(file_limit)};
                ::setrlimit(RLIMIT_FSIZE, &lim);
                // A signal ignored by the test process would stay ignored across exec: start from the default.
                ::signal(SIGXFSZ, SIG_DFL);
            }
            std::vector<std::string> all{SWEETKIT_RUNNER};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (to == Stdout::ClosedPipe) ::close(pipe_ends[1]);
        int wstatus = 0;
        ::waitpid(pid, &wstatus, 0);
        Outcome r;
        if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
        if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
        if (to == Stdout::File) r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
};

TEST_F(RunnerTest, BadOptionsAndSettingsAreRefused) {
    const std::string typo =
        write("typo.conf", "# stand-in settings\nadnet.load_delay = 0.5\nadnet.load_fail = interstitial\n").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> said;  // each in stderr
    };
    const Case cases[] = {
        {"misspelt --set key",
         {"--set", "adnet.load_fail=interstitial"},
         {"--set: unknown setting \"adnet.load_fail\"", "adnet.load_fails"}},
        {"unknown --set key far from any", {"--set", "zzz=1"}, {"unknown setting \"zzz\""}},
        {"misspelt key in a settings file",
         {"--settings", typo},
         {typo + ":3: unknown setting \"adnet.load_fail\"", "adnet.load_fails"}},
        {"settings file missing", {"--settings", (dir / "none.conf").string()}, {"none.conf: cannot be read"}},
        {"settings file is a folder", {"--settings", dir.string()}, {"is a folder"}},
        {"huge --fps", {"--fps", "1e308"}, {"--fps: \"1e308\" is not a number from 1 to 1000"}},
        {"--fps zero", {"--fps", "0"}, {"--fps"}},
        {"huge --seconds", {"--seconds", "1e300"}, {"--seconds: \"1e300\" is not a number from 0 to"}},
        {"negative --seconds", {"--seconds", "-1"}, {"--seconds"}},
        {"huge --snapshot-at", {"--snapshot-at", "1e12"}, {"--snapshot-at"}},
        {"huge --pause-at", {"--pause-at", "1,1e300"}, {"--pause-at"}},
        {"--seed not a number", {"--seed", "x"}, {"--seed: \"x\" is not a whole number"}},
        {"--store-value without a key", {"--store-value", "=3"}, {"--store-value: expected KEY=VALUE"}},
        {"--store-value beyond the int range",
         {"--store-value", "gems=3000000000"},
         {"--store-value: \"3000000000\" is a whole number beyond the int range (-2147483648 to 2147483647)"}},
        {"--store-value below the int range", {"--store-value", "gems=-2147483649"}, {"beyond the int range"}},
        {"--now past the dates it can save",
         {"--now", "10000-01-01 00:00:00"},
         {"--now: \"10000-01-01 00:00:00\" is not a date \"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 00:00:00 to "
          "9999-12-31 23:59:59"}},
        {"--now before 1970", {"--now", "1969-12-31T23:59:59"}, {"--now: \"1969-12-31 23:59:59\" is not a date"}},
        {"--screen of no pixels",
         {"--screen", "0", "100"},
         {"--screen: \"0\" is not a whole number of pixels from 1 to 16384"}},
        {"--screen too wide",
         {"--screen", "100", "16385"},
         {"--screen: \"16385\" is not a whole number of pixels from 1 to 16384"}},
        {"endless settings file",
         {"--settings", "/dev/zero"},
         {"/dev/zero: is larger than 4 MiB, too large for a settings file"}},
        {"--dump-at not a time", {"--dump-at", "soon", "--trace", "-"}, {"--dump-at: \"soon\" is not a number"}},
        {"--dump-scenes without a trace", {"--dump-scenes"}, {"--dump-scenes writes into the trace: give --trace"}},
        {"--trace-random without a trace", {"--trace-random"}, {"--trace-random writes into the trace"}},
        {"a script header naming a store file",
         {"--play", write("file.play", "#! --store " + (dir / "kept.sqlite3").string() + "\nwait 0.1\n").string()},
         {"--store: a script header may give only \":memory:\""}},
        {"misspelt --scene",
         {"--scene", "ZEF_L1_scen4"},
         {"--scene: unknown scene \"ZEF_L1_scen4\" (nearest known: ZEF_L1_scene4"}},
        {"a script header naming an unknown scene",
         {"--play", write("nowhere.play", "#! --scene Nowhere --store :memory:\nwait 0.1\n").string()},
         {"nowhere.play:1: --scene: unknown scene \"Nowhere\""}},
        // An option where a value should be is a missing value, not the value.
        {"--store without its value", {"--store"}, {"--store needs a value"}},
        {"--seconds without its value", {"--seconds", "--store", "x"}, {"--seconds needs a value"}},
        {"--snapshot of another format",
         {"--snapshot", (dir / "x.jpg").string()},
         {"--snapshot: \"" + (dir / "x.jpg").string() + "\" does not end in .png"}},
    };
    // A folder given as the player script is no script: refused before a frame, as a failing script is.
    const Outcome folder = run({"--play", dir.string(), "--store", ":memory:"});
    EXPECT_EQ(folder.status, 1) << folder.err;
    EXPECT_NE(folder.err.find(dir.string() + ": is a folder, not a player script"), std::string::npos) << folder.err;
    // An endless file given as the script is refused after a few MiB, not read whole.
    const Outcome endless = run({"--play", "/dev/zero", "--store", ":memory:"});
    EXPECT_EQ(endless.status, 1) << endless.err;
    EXPECT_NE(endless.err.find("/dev/zero: is larger than 4 MiB, too large for a player script"), std::string::npos)
        << endless.err;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--store", ":memory:", "--seconds", "0.1"});
        if (std::string(c.name).find("--seconds") != std::string::npos) args.resize(args.size() - 2);
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        for (const auto& s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << r.err;
    }
    // Every known key is taken, the app's version and id among them.
    const Outcome r = run({"--set", "app.version=7.3", "--set", "app.id=org.example.kit", "--set",
                           "adnet.load_fails=all", "--store", ":memory:", "--seconds", "0.1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("app org.example.kit 7.3"), std::string::npos) << r.out;
}

// A value a setting's reader would take as its default without a word, and a script that would play nothing, are
// refused with status 2 before a frame, wherever they come from.
TEST_F(RunnerTest, ValuesThatWouldActAsDefaultsAndEmptyScriptsAreRefused) {
    write("blank.play", "# nothing yet\n");
    const std::string seconds = "setting \"adnet.load_delay\" takes a number of seconds from 0 to 1000000, not ";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string env;  // "NAME=VALUE" set for the run, or empty
        std::string said;
    };
    const Case cases[] = {
        {"--set of a word for seconds", {"--set", "adnet.load_delay=abc"}, "", "--set: " + seconds + "\"abc\""},
        {"--set of negative seconds", {"--set", "adnet.load_delay=-1"}, "", "--set: " + seconds + "\"-1\""},
        {"--set of seconds with a unit", {"--set", "adnet.load_delay=5s"}, "", "--set: " + seconds + "\"5s\""},
        {"--set of a misspelt format",
         {"--set", "adnet.load_fails=interstitiel"},
         "",
         "--set: setting \"adnet.load_fails\" takes all (1, true, yes), none (0, false, no) or a comma-separated list "
         "of banner, interstitial, rewarded, app_open, mrec, not \"interstitiel\""},
        {"a settings file line",
         {"--settings", write("bad.conf", "adnet.load_delay = 0.5\nmediation.error_code = nofill\n").string()},
         "",
         "bad.conf:2: setting \"mediation.error_code\" takes one of Unspecified, NoFill,"},
        {"a script header's --set",
         {"--play", write("header.play", "#! --set adnet.close_after=soon\nwait 0.1\n").string()},
         "",
         "header.play:1: --set: setting \"adnet.close_after\" takes a number of seconds"},
        {"an environment value",
         {},
         "SWEETKIT_ADNET_LOAD_DELAY=abc",
         "the environment: SWEETKIT_ADNET_LOAD_DELAY: " + seconds + "\"abc\""},
        {"an empty script", {"--play", "/dev/null"}, "", "/dev/null: the script has no steps"},
        {"a script of empty includes",
         {"--play", write("hollow.play", "include blank.play\ninclude blank.play\n").string()},
         "",
         "hollow.play: the script has no steps (only blank lines, comments or empty includes): it would play nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--store", ":memory:", "--seconds", "0.1"});
        const auto eq = c.env.find('=');
        if (!c.env.empty()) ::setenv(c.env.substr(0, eq).c_str(), c.env.substr(eq + 1).c_str(), 1);
        const Outcome r = run(args);
        if (!c.env.empty()) ::unsetenv(c.env.substr(0, eq).c_str());
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

// A script read through a pipe keeps its first line: the runner reads it once. A pipe gives its text to the first
// reading only; here every later opening reads nothing, as a pipe would give.
TEST_F(RunnerTest, AScriptFromAPipeKeepsItsFirstLine) {
    const fs::path fifo = dir / "piped.play";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        std::ofstream(fifo) << "#! --scene ZEF_L1_scene4 --store :memory:\nwait 0.1\n";
        for (;;) std::ofstream{fifo};
    }
    const Outcome r = run({"--play", fifo.string()});
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("sweetkit: start ZEF_L1_scene4, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", store :memory:, "), std::string::npos) << r.out;
}

TEST_F(RunnerTest, OutputThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string said;
    };
    const std::string png = (dir / "s.png").string(), nowhere = (dir / "no-folder" / "t.jsonl").string();
    const std::string trace = (dir / "t.jsonl").string();
    const Case cases[] = {
        {"trace to a full disk", {"--trace", "/dev/full"}, "the trace could not be written to /dev/full: No space left"},
        {"trace into a missing folder",
         {"--trace", nowhere},
         "the trace could not be written to " + nowhere + ": No such file or directory"},
        {"trace past a file-size limit",
         {"--trace", trace, "--seconds", "8"},
         "the trace could not be written to " + trace + ": File too large"},
        {"snapshot past a file-size limit", {"--snapshot", png}, "the snapshot could not be written to " + png + ": File too large"},
        {"snapshot into a missing folder",
         {"--snapshot", (dir / "no-folder" / "s.png").string()},
         "no-folder/s.png: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier picture and trace of those names stay as they were: a cut-off file never takes their place.
        write("s.png", "earlier");
        write("t.jsonl", "earlier");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--store", ":memory:"});
        if (std::find(args.begin(), args.end(), "--seconds") == args.end()) args.insert(args.end(), {"--seconds", "0.5"});
        const Outcome r = run(args, 4096);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(slurp(png), "earlier");
        EXPECT_EQ(slurp(trace), "earlier");
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_NE(e.path().filename().string().front(), '.') << "a temporary file left: " << e.path();
    }
}

// A trace and a picture, written beside their place first, end up where they were asked for with the permissions of
// any new file, not those of a private temporary one.
TEST_F(RunnerTest, WrittenFilesTakeTheirPlaceAsNewFiles) {
    const fs::path trace = dir / "t.jsonl", png = dir / "s.png";
    const mode_t old_mask = ::umask(022);
    const Outcome r = run({"--scene", "ZEF_L1_scene9", "--seconds", "0.5", "--store", ":memory:", "--trace",
                           trace.string(), "--snapshot", png.string()});
    ::umask(old_mask);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const fs::path& p : {trace, png}) {
        SCOPED_TRACE(p.string());
        ASSERT_TRUE(fs::is_regular_file(p));
        EXPECT_GT(fs::file_size(p), 0u);
        EXPECT_EQ(fs::status(p).permissions(), fs::perms(0644));
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"s.png", "stderr.txt", "stdout.txt", "t.jsonl"}));
}

// Standard output that fails (a full disk, a reader that closed the pipe) fails the run with the reason, whatever
// went there: never a silent status 0, nor a death by SIGPIPE.
TEST_F(RunnerTest, StandardOutputThatCannotBeWrittenFailsTheRun) {
    const std::vector<std::string> journey = {"--scene", "ZEF_L1_scene4", "--seconds", "1", "--store", ":memory:"};
    std::vector<std::string> objects = journey, traced = journey;
    objects.push_back("--list-objects");
    traced.insert(traced.end(), {"--trace", "-"});
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Stdout to;
        std::string said;
    };
    const Case cases[] = {
        {"journey to a full disk", journey, Stdout::Full, "standard output could not be written: No space left on device"},
        {"journey into a closed pipe", journey, Stdout::ClosedPipe, "standard output could not be written: Broken pipe"},
        {"object list to a full disk", objects, Stdout::Full, "No space left on device"},
        {"trace on stdout into a closed pipe", traced, Stdout::ClosedPipe, "the trace could not be written to stdout: Broken pipe"},
        {"--help to a full disk", {"--help"}, Stdout::Full, "No space left on device"},
        {"--help into a closed pipe", {"--help"}, Stdout::ClosedPipe, "Broken pipe"},
        {"--list-scenes to a full disk", {"--list-scenes"}, Stdout::Full, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.args, 0, false, c.to);
        EXPECT_EQ(r.signal, 0) << "ended by a signal";
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

// A run that did not do what it was asked ends as a failure, saying why: status 1 when the run went wrong, 2 when it
// was asked for something it cannot do (before a frame).
TEST_F(RunnerTest, RunsThatFailEndAsFailures) {
    // A copy of the scenes where the contest's result scene has an object without a name, the versus scene a name
    // that is no text, and the shell's main menu a misspelt key.
    const fs::path scenes = dir / "scenes";
    fs::copy(SWEETKIT_SOURCE_DIR "/scenes", scenes, fs::copy_options::recursive);
    {
        auto result = nlohmann::json::parse(slurp(scenes / "FinalScene.json"));
        result["objects"][0].erase("name");
        std::ofstream(scenes / "FinalScene.json") << result.dump();
    }
    std::ofstream(scenes / "VS_Scene.json") << R"({"name": 7})";
    std::ofstream(scenes / "ZEF_MainMenu.json") << R"({"objects": [{"name": "menu", "colour": 1}]})";
    const std::string copy = scenes.string();
    const std::string named_seven = write("Seven.json", R"({"name": 7})").string();
    const std::string quits_early =
        write("quits.play",
              "#! --scene ZEF_Splash --offline --store :memory:\nwait 1\nclick Quit\nwait 2\n"
              "expect scene ThisSceneDoesNotExist\n")
            .string();
    const std::string quits_last =
        write("quits_last.play", "#! --scene ZEF_Splash --offline --store :memory:\nwait 1\nclick Quit\n").string();
    const std::string plays_result = write("result.play", "#! --scene FinalScene --store :memory:\nwait 1\n").string();
    const std::string dumps = write("dumps.play", "wait 1\ndump\n").string();
    const std::string png = (dir / "late.png").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> said;  // each in what it printed (the journey's errors are on stdout)
    };
    const Case cases[] = {
        {"a start scene with an object without a name",
         {"--scenes", copy, "--scene", "FinalScene", "--seconds", "1"},
         1,
         {"FinalScene.json: [0]: name: every object needs a name", "the start scene \"FinalScene\" was not loaded"}},
        {"the same start from a script's first line",
         {"--scenes", copy, "--play", plays_result},
         1,
         {"the start scene \"FinalScene\" was not loaded"}},
        {"a start scene whose name is no text",
         {"--scenes", copy, "--scene", "VS_Scene", "--seconds", "1"},
         1,
         {"VS_Scene.json: (top): name: expected a string"}},
        {"a scene file whose name is no text",
         {"--scene-file", named_seven, "--seconds", "1"},
         1,
         {"(top): name: expected a string", "did not load"}},
        {"a missing start scene file",
         {"--scenes", "/nonexistent", "--seconds", "1"},
         1,
         {"the start scene \"ZEF_Splash\" has no scene file: /nonexistent/ZEF_Splash.json is missing"}},
        {"a refused scene the game changes to",
         {"--scenes", copy, "--seconds", "10"},
         1,
         {"ZEF_MainMenu.json: menu: colour: unknown key", "the game changed to the scene \"ZEF_MainMenu\""}},
        {"the app quits while the script has steps",
         {"--play", quits_early},
         1,
         {"quits.play:3: the app quit before the script ended"}},
        {"the app quits at the script's last step", {"--play", quits_last}, 0, {}},
        {"a dump step without a trace", {"--play", dumps}, 2, {"dumps.play:2: dump writes into the trace"}},
        {"--snapshot-at without --snapshot",
         {"--seconds", "1", "--snapshot-at", "0.5"},
         2,
         {"--snapshot-at shapes the picture of --snapshot"}},
        {"--snapshot-labels without --snapshot",
         {"--seconds", "1", "--snapshot-labels", "off"},
         2,
         {"--snapshot-labels shapes the picture"}},
        {"--list-objects beside a trace on stdout",
         {"--seconds", "1", "--list-objects", "--trace", "-"},
         2,
         {"--list-objects prints on stdout, where --trace - writes the trace"}},
        {"a --snapshot-at after the run's end",
         {"--scene", "ZEF_L1_scene9", "--seconds", "2", "--snapshot", png, "--snapshot-at", "50"},
         1,
         {"--snapshot-at 50: the run ended at 2.00 s, before that time"}},
        {"a --dump-at after the run's end",
         {"--scene", "ZEF_L1_scene9", "--seconds", "2", "--trace", (dir / "t.jsonl").string(), "--dump-at", "50"},
         1,
         {"--dump-at 50: the run ended at 2.00 s"}},
        {"a piece of a script played alone",
         {"--play", SWEETKIT_SOURCE_DIR "/scenes/play/pieces/cake_decorate.play"},
         2,
         {"cake_decorate.play: a piece that continues another player script", "included by CookingScene.play"}},
        {"a scene asked for by its code's name",
         {"--scene", "L2_scene8"},
         2,
         {"unknown scene \"L2_scene8\" (nearest known: ZEF_L2_scene8", "(sweetkit --list-scenes lists the scenes)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--store", ":memory:"});
        const Outcome r = run(args);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        for (const std::string& said : c.said)
            EXPECT_NE((r.out + r.err).find(said), std::string::npos) << said << "\n" << r.out << r.err;
    }
    EXPECT_FALSE(fs::exists(png)) << "a picture of another frame than the one asked for";
}

// Every scene, with what it is and the file of its scene script, which exists: the code is one step away.
TEST_F(RunnerTest, ListScenesLeadsToEachScenesCode) {
    const Outcome r = run({"--list-scenes"});
    ASSERT_EQ(r.status, 0) << r.err;
    struct Case {
        const char* scene;
        std::string kind, script;
    };
    const Case cases[] = {
        {"ZEF_Splash", "shell", "game/shell/SplashManager.cpp"},
        {"ZEF_L2_scene8", "crafting level 2 scene 8", "game/crafting/level2/L2_scene8.cpp"},
        {"FinalScene", "dress-up contest", "game/contest/dressup/ResultFinal_Scene.cpp"},
        {"CookingScene", "cake contest", ""},
        {"PainterDemo_Erase", "painter demo", ""},
        {"Fixture_L2_spare", "fixture", "game/crafting/level2/L2_spare_batter.cpp"},
        {"AdsDemo", "fixture", ""},
    };
    std::map<std::string, std::pair<std::string, std::string>> listed;  // scene: kind, script
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, word, kind, script;
        words >> name;
        std::vector<std::string> rest;
        while (words >> word) rest.push_back(word);
        ASSERT_FALSE(rest.empty()) << line;
        script = rest.back();
        rest.pop_back();
        for (const std::string& w : rest) kind += (kind.empty() ? "" : " ") + w;
        EXPECT_TRUE(listed.emplace(name, std::pair{kind, script}).second) << name << " listed twice";
        EXPECT_TRUE(fs::is_regular_file(fs::path(SWEETKIT_SOURCE_DIR) / script)) << line;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(listed.count(c.scene)) << r.out;
        EXPECT_EQ(listed[c.scene].first, c.kind);
        if (!c.script.empty()) {
            EXPECT_EQ(listed[c.scene].second, c.script);
        }
    }
    for (const auto& e : fs::directory_iterator(SWEETKIT_SOURCE_DIR "/scenes")) {
        if (e.path().extension() != ".json") continue;
        EXPECT_TRUE(listed.count(e.path().stem().string())) << e.path();
    }
}

// A name holding a control character stays on its line of the tree, escaped inside quotes.
TEST_F(RunnerTest, ListObjectsEscapesControlCharacters) {
    const fs::path scene = write("Odd.json", R"({"objects": [{"name": "two\nlines"}, {"name": "tab\tbed"},
        {"name": "bell\u0007"}, {"name": "quote \" and \\ with\ra return"}, {"name": "plain \" quote"}]})");
    const Outcome r = run({"--scene-file", scene.string(), "--list-objects", "--store", ":memory:"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1),
              "\"two\\nlines\"  []\n"
              "\"tab\\tbed\"  []\n"
              "\"bell\\x07\"  []\n"
              "\"quote \\\" and \\\\ with\\x0Da return\"  []\n"
              "\"plain \" quote\"  []\n");
}

// A picture names what it draws unless asked for the plain one: the legend strip below the view makes it taller.
TEST_F(RunnerTest, SnapshotLabelsCanBeTurnedOff) {
    auto height = [](const fs::path& png) {
        std::ifstream in(png, std::ios::binary);
        unsigned char h[24] = {};
        in.read(reinterpret_cast<char*>(h), sizeof h);
        return int(h[20]) << 24 | int(h[21]) << 16 | int(h[22]) << 8 | int(h[23]);  // IHDR
    };
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        bool legend;
    };
    const Case cases[] = {
        {"default", {}, true}, {"on", {"--snapshot-labels", "on"}, true}, {"off", {"--snapshot-labels", "off"}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path png = dir / (std::string(c.name) + ".png");
        std::vector<std::string> args = {"--scene", "ZEF_L1_scene9", "--seconds",  "0.1",
                                         "--store", ":memory:",      "--snapshot", png.string()};
        args.insert(args.end(), c.labels.begin(), c.labels.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The scene's camera is portrait 9:16: 960 rows at the picture's 540 columns.
        if (c.legend) EXPECT_GT(height(png), 960);
        else EXPECT_EQ(height(png), 960);
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--snapshot-labels", "maybe"}, std::vector<std::string>{"--snapshot-labels"}}) {
        std::vector<std::string> args = {"--store", ":memory:", "--seconds", "0.1"};
        args.insert(args.begin(), bad.begin(), bad.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("--snapshot-labels"), std::string::npos) << r.err;
    }
}

// The object list: the tree after the first frame (or at the end of a longer run), indented by depth, with each
// object's components (a renderer with its sprite) and whether it is inactive or armed, names quoted as a script writes
// them; alone on stdout.
TEST_F(RunnerTest, ListObjectsPrintsTheSceneTree) {
    const fs::path scene = write("Tray.json", R"json({"sprites": {"box": [1, 1]}, "objects": [
        {"name": "tray", "sprite": {"sprite": "box"}, "children": [
            {"name": "hand (1)", "pos": [1, 0], "sprite": {"sprite": "box"}, "collider": true, "tap_button": {}},
            {"name": "lid", "active": false, "sprite": {"sprite": "box", "enabled": false}}]},
        {"name": "empty"}]})json");
    const std::string tree =
        "tray  [SpriteRenderer \"box\"]\n"
        "  \"hand (1)\"  [BoxCollider, SpriteRenderer \"box\", TapButton]  armed\n"
        "  lid  [SpriteRenderer \"box\" (off)]  inactive\n"
        "empty  []\n";
    const Outcome first = run({"--scene-file", scene.string(), "--list-objects", "--store", ":memory:"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "objects of Tray at 0.02 s (frame 1):\n" + tree);
    EXPECT_NE(first.err.find("ended at 0.02 s (frame 1)"), std::string::npos) << "the journey on stderr: " << first.err;

    const Outcome later =
        run({"--scene-file", scene.string(), "--list-objects", "--seconds", "0.5", "--store", ":memory:"});
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(later.out, "objects of Tray at 0.50 s (frame 30):\n" + tree);

    // A scene of the app's list: its objects, then those its entry services keep.
    const Outcome game = run({"--scene", "ZEF_L1_scene9", "--list-objects", "--store", ":memory:"});
    ASSERT_EQ(game.status, 0) << game.err;
    for (const char* line : {"\ntry  [SpriteRenderer \"tray\"]\n", "\n  stick-blue  [SpriteRenderer \"stick\"]\n",
                             "\nkept from earlier scenes:\n"})
        EXPECT_NE(game.out.find(line), std::string::npos) << line << "\n" << game.out;
}

// With --trace, the store's open error and the settings file's warnings are log lines of the trace, and stderr
// shows them too.
TEST_F(RunnerTest, StartUpReportsReachTheTraceAndStderr) {
    const std::string conf = write("warn.conf", "this line has no equals sign\n").string();
    const std::string trace = (dir / "trace.jsonl").string();
    const Outcome r = run(
        {"--settings", conf, "--store", "/proc/no-such-folder/store.sqlite3", "--trace", trace, "--seconds", "0.2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string lines = slurp(trace);
    for (const std::string& said :
         {"Settings: ignored line 1 of " + conf, std::string("Store: cannot open /proc/no-such-folder")}) {
        EXPECT_NE(lines.find(said), std::string::npos) << said << "\n" << lines.substr(0, 2000);
        EXPECT_NE(r.err.find(said), std::string::npos) << said << "\n" << r.err;
    }
}

// Past a file-size limit the store's writes fail like any other failed write: reported, and the run goes on.
TEST_F(RunnerTest, AFileSizeLimitIsAFailedWriteNotADeath) {
    const Outcome r = run({"--store", (dir / "store.sqlite3").string(), "--seconds", "0.5"}, 2048);
    EXPECT_EQ(r.signal, 0) << "ended by a signal";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("error: Store: "), std::string::npos) << r.out;
}

// Recognisable ids and keys in every secret setting, a configuration service whose fetch reply carries ids (one
// also quoted in a plain text field) and whose push reply names them in text that is not JSON: none of them
// shows in the trace, stdout or stderr.
TEST_F(RunnerTest, IdsAndKeysNeverShowInAnythingTheRunnerWrites) {
    const std::vector<std::pair<std::string, std::string>> secrets = {
        {"ads.admob_app_id", "RECOG-ADMOB-APP-0001"},
        {"ads.admob_app_open_id", "RECOG-ADMOB-OPEN-0002"},
        {"ads.admob_banner_id", "RECOG-ADMOB-BANNER-0003"},
        {"ads.admob_interstitial_id", "RECOG-ADMOB-INTER-0004"},
        {"ads.admob_rewarded_id", "RECOG-ADMOB-REWARD-0005"},
        {"ads.admob_mrec_id", "RECOG-ADMOB-MREC-0006"},
        {"ads.apple_id", "RECOG-APPLE-0007"},
        {"mediation.sdk_key", "RECOG-MAX-SDK-KEY-0008"},
        {"mediation.banner_unit", "RECOG-MAX-BANNER-0009"},
        {"mediation.interstitial_unit", "RECOG-MAX-INTER-0010"},
        {"mediation.rewarded_unit", "RECOG-MAX-REWARD-0011"},
        {"mediation.app_open_unit", "RECOG-MAX-OPEN-0012"},
        {"mediation.mrec_unit", "RECOG-MAX-MREC-0013"},
        {"revenue_bridge.app_id", "RECOG-BRIDGE-APP-0014"},
        {"revenue_bridge.app_key", "RECOG-BRIDGE-KEY-0015"},
        {"revenue_bridge.user_id", "RECOG-BRIDGE-USER-0016"},
        {"attribution.app_key", "RECOG-SOLAR-KEY-0017"},
    };
    const std::string reply_id = "RECOG-REPLY-UNITY-0018";
    testing_support::LoopbackServer server;
    server.server().Get("/api/fetch-app-data.php", [&](const httplib::Request&, httplib::Response& res) {
        const std::string reply = R"({"ad_show_mechanism": "Priority", "note": "unity game )" + reply_id +
                                  R"(", "ids": {"Unity": {"app_id": ")" + reply_id + R"("}}})";
        res.set_content(reply, "application/json");
    });
    server.server().Post("/api/push-app-data.php", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content("stored " + req.get_param_value("data"), "text/plain");
    });
    server.start();
    const fs::path scene = write("Push.json", R"({"objects": [{"piece": "ad_services"},
        {"name": "Canvas", "children": [{"name": "Sync", "image": {"size": [2, 1]},
                                          "button": {"component": "VelmoraAds", "method": "SyncApp"}}]}]})");
    const fs::path script = write("push.play", "wait 4\nclick Sync\nwait 1\n");
    std::vector<std::string> args = {"--scene-file", scene.string(),    "--play",          script.string(), "--store",
                                     ":memory:",     "--config-server", server.base_url(), "--trace",       "-"};
    for (auto& [k, v] : secrets) args.insert(args.end(), {"--set", k + "=" + v});
    const Outcome r = run(args);
    server.release();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"call\":\"push\""), std::string::npos) << "the push was made";
    EXPECT_NE(r.out.find("that are not JSON)"), std::string::npos) << "the push reply is logged by its size";
    std::vector<std::string> all;
    for (auto& [k, v] : secrets) all.push_back(v);
    all.push_back(reply_id);
    for (const auto& id : all) {
        EXPECT_EQ(r.out.find(id), std::string::npos) << id << " in stdout";
        EXPECT_EQ(r.err.find(id), std::string::npos) << id << " in stderr";
    }
}

// Values written into the store before the first scene, each as the type it reads as, from the command line or a
// script's first line (the command line wins); a scene played alone then finds what an earlier scene stores.
TEST_F(RunnerTest, StoreValuesAreWrittenBeforeTheFirstScene) {
    const std::string script =
        write("mixture.play", "#! --scene ZEF_L3_scene7 --store-value color=2\nwait 1\n").string();
    const Outcome r = run({"--play", script, "--store-value", "color=3", "--store-value", "note=pink", "--store-value",
                           "ratio=0.5", "--store", ":memory:", "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("kind":"store","key":"color","value":3)"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find(R"("key":"color","value":2)"), std::string::npos);
    EXPECT_NE(r.out.find(R"("key":"note","value":"pink")"), std::string::npos);
    EXPECT_NE(r.out.find(R"("key":"ratio","value":0.5)"), std::string::npos);
    // The mixture scene shows the bowl liquid of the stored colour at once: no missing-key idling.
    EXPECT_EQ(r.out.find(R"("level":"error")"), std::string::npos);
}

// A scene played alone meets the entry scene's services, which are no scene: the trace has a log line for them and
// no scene record, and the banner chooser among them hears of the scene played alone only. The dress-up hub at the last
// day the saved date form holds runs to its end.
TEST_F(RunnerTest, AScenePlayedAloneRecordsOneSceneEvenOnTheLastSavableDay) {
    const Outcome r = run({"--scene", "SelectionScreen", "--now", "9999-12-31 00:00:00", "--store",
                           ":memory:", "--seconds", "2", "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(R"("name":"entry_services")"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find(R"(Services loaded from \"pieces/entry_services.json\")"), std::string::npos)
        << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find("scene loadentry_services"), std::string::npos);
    EXPECT_NE(r.out.find("scene loadSelectionScreen"), std::string::npos);
    std::size_t scenes = 0;
    for (std::size_t at = r.out.find(R"("kind":"scene")"); at != std::string::npos;
         at = r.out.find(R"("kind":"scene")", at + 1))
        ++scenes;
    EXPECT_EQ(scenes, 1u);
    EXPECT_NE(r.out.find(R"("key":"SavedDate","value":"9999-12-31 23:59:59")"), std::string::npos);
}

// A journey that needs a new player's state asks for a store that keeps nothing; a store given on the command line
// still wins.
TEST_F(RunnerTest, AScriptMayAskForAStoreThatKeepsNothing) {
    const std::string script = write("fresh.play", "#! --scene ZEF_L3_scene7 --store :memory:\nwait 0.1\n").string();
    const Outcome fresh = run({"--play", script});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("store :memory:,"), std::string::npos) << fresh.out;
    const std::string kept = (dir / "kept.sqlite3").string();
    const Outcome given = run({"--play", script, "--store", kept});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("store " + kept + ","), std::string::npos) << given.out;
    EXPECT_TRUE(fs::exists(kept));
}

// A scene asked for by name, without a script, runs alone for --seconds (60 by default), not the default journey
// that would wait for the first scene's splash.
TEST_F(RunnerTest, ASceneAskedForWithoutAScriptRunsAlone) {
    const std::string fixture = SWEETKIT_SOURCE_DIR "/scenes/Fixture_L2_spare.json";
    struct Case {
        std::vector<std::string> args;
        std::string start, ended;
    };
    const Case cases[] = {
        {{"--scene", "ZEF_L1_scene4"}, "start ZEF_L1_scene4,", "ended at 60.00 s (frame 3600): --seconds reached"},
        {{"--scene", "ZEF_L1_scene4", "--seconds", "2"}, "start ZEF_L1_scene4,", "ended at 2.00 s"},
        {{"--scene-file", fixture}, "start " + fixture + ",", "ended at 60.00 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--store", ":memory:"});
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(c.start), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(", script "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.ended), std::string::npos) << r.out;
    }
}

// What the runner tells besides the trace: with --trace FILE its start line, totals and ending on stderr; a
// script's bad lines all at once; a failing step's message in the journey where it happened.
TEST_F(RunnerTest, MessagesNameTheirCauseAndStandWhereTheyHappen) {
    const std::string trace = (dir / "t.jsonl").string();
    const Outcome traced = run({"--scene", "ZEF_L1_scene4", "--seconds", "1", "--store", ":memory:", "--trace", trace});
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_EQ(traced.out, "");
    for (const char* said : {"sweetkit: start ZEF_L1_scene4,", "\nevents ", "\nended at 1.00 s (frame 60): --seconds"})
        EXPECT_NE(traced.err.find(said), std::string::npos) << said << "\n" << traced.err;

    const std::string bad = write("bad.play", "fly\nwait soon\nframes 1\nswim 3\n").string();
    const Outcome refused = run({"--play", bad, "--store", ":memory:"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("sweetkit: " + bad + ":1: unknown step \"fly\"\nsweetkit: " + bad +
                               ":2: wait: \"soon\" is not a number of seconds\nsweetkit: " + bad +
                               ":4: unknown step \"swim\"\n"),
              std::string::npos)
        << refused.err;

    // Both streams into one, as on a terminal: the message stands after the scene it failed in, before the totals.
    const std::string failing =
        write("fails.play", "#! --scene ZEF_L1_scene4 --store :memory:\nwait 1\ntap Glas\n").string();
    const Outcome failed = run({"--play", failing}, 0, true);
    EXPECT_EQ(failed.status, 1);
    const std::size_t scene = failed.out.find("s  scene ZEF_L1_scene4"),
                      message = failed.out.find("sweetkit: " + failing + ":3: unknown object \"Glas\""),
                      totals = failed.out.find("\nevents ");
    EXPECT_LT(scene, message) << failed.out;
    EXPECT_LT(message, totals) << failed.out;
    EXPECT_NE(totals, std::string::npos) << failed.out;

    // What the runner does itself stands at its time too: a snapshot after the scene it shows.
    const std::string png = (dir / "at.png").string();
    const Outcome snapped = run({"--scene", "ZEF_L1_scene9", "--seconds", "1", "--snapshot-at", "0.5", "--snapshot",
                                 png, "--store", ":memory:"},
                                0, true);
    EXPECT_EQ(snapped.status, 0) << snapped.out;
    const std::size_t entered = snapped.out.find("s  scene ZEF_L1_scene9"),
                      taken = snapped.out.find("    0.50 s  snapshot written to " + png),
                      ended = snapped.out.find("\nevents ");
    EXPECT_LT(entered, taken) << snapped.out;
    EXPECT_LT(taken, ended) << snapped.out;
    EXPECT_NE(ended, std::string::npos) << snapped.out;
}

// Every player script in scenes/play/ plays alone as a newcomer would try it, `sweetkit --play FILE` and nothing
// more: its first line brings its start (its scene, a store that keeps nothing, the state an earlier scene leaves).
// One test per script, so ctest plays them side by side.
std::vector<std::string> player_scripts() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(SWEETKIT_SOURCE_DIR "/scenes/play"))
        if (e.path().extension() == ".play") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class EveryScriptAlone : public RunnerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScriptAlone, PlaysToItsEnd) {
    const Outcome r = run({"--play", SWEETKIT_SOURCE_DIR "/scenes/play/" + GetParam() + ".play"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, EveryScriptAlone, ::testing::ValuesIn(player_scripts()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n = i.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// --help's options are the README's: the README quotes them.
TEST_F(RunnerTest, TheReadmeQuotesTheOptions) {
    const Outcome help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string options = help.out.substr(0, help.out.find("\nThe steps of a player script"));
    const std::string readme = slurp(SWEETKIT_SOURCE_DIR "/README.md");
    const auto a = readme.find("```\nusage: sweetkit");
    ASSERT_NE(a, std::string::npos);
    const auto b = readme.find("```", a + 3);
    EXPECT_EQ(readme.substr(a + 4, b - a - 4), options);
}

// --dump-at dumps the frame of each time given (the same time twice, twice); --dump-scenes dumps a scene just
// before it unloads, active objects only, and the last scene at the end of the run.
TEST_F(RunnerTest, DumpsComeWhereTheyAreAsked) {
    const std::string trace = (dir / "trace.jsonl").string();
    const Outcome r = run({"--scene", "ZEF_Splash", "--seconds", "8", "--store", ":memory:", "--trace", trace,
                           "--dump-scenes", "--dump-at", "2", "--dump-at", "0.5", "--dump-at", "0.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> lines;
    std::istringstream in(slurp(trace));
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    struct Dump {
        double t;
        std::string next;  // the kind of the line after the dump's shared line
        bool all_active;
    };
    std::vector<Dump> dumps;
    bool all_active = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string kind = lines[i]["kind"];
        if (kind == "state") all_active = all_active && lines[i]["active"].get<bool>();
        if (kind != "shared") continue;
        dumps.push_back({lines[i]["t"], i + 1 < lines.size() ? std::string(lines[i + 1]["kind"]) : "", all_active});
        all_active = true;
    }
    ASSERT_EQ(dumps.size(), 5u);
    for (std::size_t i : {0, 1}) EXPECT_NEAR(dumps[i].t, 0.5, 1e-9) << i;
    EXPECT_NEAR(dumps[2].t, 2, 1e-9);
    EXPECT_EQ(dumps[3].next, "scene") << "the splash's dump comes just before the next scene";
    EXPECT_NEAR(dumps[4].t, 8, 1e-9) << "the last scene's dump at the end of the run";
    EXPECT_TRUE(dumps[3].all_active && dumps[4].all_active) << "a scene's end lists active objects only";
}

}  // namespace
