// Stirring past the end: every scene that a player script stirs is played twice, once as its script stirs and once
// with three times the strokes of each stir. The strokes after the last checkpoint must change nothing the game
// reports: the same road, analytics, sounds and particles, no other error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/scene_list.h"
#include "tests/support/drop_edges.h"

namespace {

// The scripts of the app's scenes and the fixtures that stir, their includes read too.
std::vector<std::string> stirring_scripts() {
    const std::string dir = play::scene_dir() + "/play/";
    auto stirs = [&](const std::string& name) {
        std::vector<std::string> files{dir + name + ".play"};
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::ifstream in(files[i]);
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("stir ", 0) == 0) return true;
                if (line.rfind("include ", 0) == 0) files.push_back(dir + line.substr(8));
            }
        }
        return false;
    };
    std::vector<std::string> out;
    for (const auto& s : app_scene_list())
        if (std::filesystem::exists(dir + s + ".play") && stirs(s)) out.push_back(s);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (const std::string n = e.path().stem().string(); n.rfind("Fixture_", 0) == 0 && stirs(n)) out.push_back(n);
    return out;
}

struct Played {
    std::vector<std::string> scenes, events, errors;
    std::vector<std::string> sounds;  // clips and particle systems started, in order
    std::string failure;
};

Played play_with_strokes(const std::string& path, int factor) {
    play::Game game;
    Played out;
    edges::boot_as_script_starts(game, path, out.failure);
    const eng::PlayerScript script = eng::PlayerScript::load(path);
    for (eng::PlayStep s : script.steps()) {
        if (s.verb == "stir") s.words[1].text = std::to_string(std::stoi(s.words[1].text) * factor);
        play::Result r = game.run(edges::step_text(s), s.file + ":" + std::to_string(s.line));
        if (!r.ok) {
            out.failure = r.message;
            break;
        }
    }
    out.scenes = game.scenes();
    out.events = game.events();
    out.errors = game.errors();
    for (const auto& e : eng::trace().events())
        if (e.kind == "sound" || e.kind == "particles")
            out.sounds.push_back(e.kind + " " + e.data.value("object", "") + " " + e.data.value("clip", ""));
    return out;
}

class StirPastTheEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(StirPastTheEnd, ExtraStrokesChangeNothingTheGameReports) {
    const std::string path = play::scene_dir() + "/play/" + GetParam() + ".play";
    const Played as_written = play_with_strokes(path, 1);
    ASSERT_EQ(as_written.failure, "");
    const Played longer = play_with_strokes(path, 3);
    EXPECT_EQ(longer.failure, "");
    EXPECT_EQ(longer.scenes, as_written.scenes);
    EXPECT_EQ(longer.events, as_written.events);
    EXPECT_EQ(longer.errors, as_written.errors);
    EXPECT_EQ(longer.sounds, as_written.sounds);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StirPastTheEnd, ::testing::ValuesIn(stirring_scripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
