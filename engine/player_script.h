#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

class GameObject;

// One line of a player script, as written: its verb and its words (quoted names keep their spaces).
struct PlayWord {
    std::string text;
    bool quoted = false;
};
struct PlayStep {
    int line = 0;
    std::string verb;
    std::vector<PlayWord> words;  // after the verb
    std::string file;             // the script the step was written in (an included one, or the script's label)
};

struct PlayOutcome {
    bool ok = true;
    bool stopped = false;  // the host's frame function asked to stop before the last step ended
    int line = 0;          // the line being played when the run ended early (0 when it ran to the end)
    std::string file;      // the script that line is in (see "include")
    std::string message;   // "<file>:<line>: <what>" on failure
};

// A player script: line-based steps that drive the pointer and wait on the world (see README, "Player scripts").
// Each step steps frames itself, through `frame`, before the next one starts. "include FILE" puts another
// script's steps in its place when the script is parsed; a relative FILE is found beside the including script
// (the folder of its label), and a script may not include itself, directly or not.
class PlayerScript {
public:
    static PlayerScript parse(std::string_view text, std::string label = "script");
    static PlayerScript load(const std::string& path);  // the label is the path

    bool ok() const { return error_.empty(); }
    // "<file>:<line>: <what>" for each bad line (the first few), one a line; "<file>: <what>" for a script that
    // cannot be read.
    const std::string& error() const { return error_; }
    const std::string& label() const { return label_; }
    const std::vector<PlayStep>& steps() const { return steps_; }
    // A script read well that has no steps (blank lines, comments, empty includes) plays nothing: a runner refuses
    // it, saying why_empty(); a test may play it as a prefix of a script that has none yet.
    bool empty() const { return empty_; }
    std::string why_empty() const;
    // The words of a first line "#! OPTIONS" (plain words, no quoting): the options the script brings to a runner.
    const std::vector<std::string>& header() const { return header_; }

    // Advances one frame and returns false to end the run early; the default is world().step().
    using FrameFn = std::function<bool()>;
    PlayOutcome run(const FrameFn& frame = {}) const;
    // Called after each step that succeeded (the runner records what the player's acts changed) with part 0, and
    // within a counted tap or a stir after each tap or stroke but the last, with its number from 1.
    std::function<void(const PlayStep&, int part)> after_step;

private:
    std::string label_;
    std::string error_;
    std::vector<PlayStep> steps_;
    std::vector<std::string> header_;
    bool empty_ = false;
};

// One form of a step and what it does, as --help and the README's table show it.
struct PlayStepHelp {
    std::string form;
    std::string what;
};
std::vector<PlayStepHelp> player_step_help();

PlayOutcome run_player_script(std::string_view text, const std::string& label = "script",
                              const PlayerScript::FrameFn& frame = {});

// What the steps aim at, shared with tests: an object the pointer can press in the world (active, with an enabled
// box collider), the centre a tap or drag presses, and whether an object is "armed" (ready for the player).
bool player_pickable(const GameObject& o);
Vec2 player_press_point(const GameObject& o);   // collider centre
Vec2 player_target_point(const GameObject& o);  // renderer bounds centre (image, collider or position otherwise)
bool player_clickable(const GameObject& o);
bool player_armed(const GameObject& o);
bool player_shown(const GameObject& o);

}  // namespace eng
