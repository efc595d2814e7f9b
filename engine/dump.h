#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;
struct PlayStep;
struct Texture;

// The state of the frame as trace lines (see the README, "Trace"): a "state" line per object of the loaded scene,
// then of the kept objects, each tree in hierarchy order, and one "shared" line with the game's shared state.
// `active_only` leaves out objects that are not active in the hierarchy (a scene's final state, kept small).
void dump_state(bool active_only = false);

// One object's "state" line, without the trace's stamps.
nlohmann::json object_state(const GameObject& o, bool kept = false);

// What a painter's canvas shows, small enough for every dump: its size, how many pixels are not fully transparent
// and a hash of every byte.
nlohmann::json canvas_digest(const Texture& t);

// The game's shared state as one JSON object, given by the game: the engine knows no game. Without a provider the
// dump writes no "shared" line.
void set_shared_state(std::function<nlohmann::json()> provider);

// Whether a player script's step acts as the player's finger or keys do (a tap, a drag, a typed text), as against
// waiting or looking.
bool is_input_step(const PlayStep& s);

// Records what a player sees change while acting: after each input step (and each tap of a counted tap, each
// stroke of a stir) a "step" line naming it, then a "changed"
// line per object whose state (the dump's form) differs from the previous record, with only the fields that
// differ (a field gone back to its default as null, a new object with all its fields and "new", a destroyed one
// as "gone"), and a "shared_changed" line with the shared fields that differ. Objects under an inactive parent are
// not looked at until it is active again. A freshly loaded scene is the start of its own record, so a record
// holds what the player's acts and the scene's own time changed, never a whole new scene.
class StepRecorder {
public:
    StepRecorder();  // the world as it is now is the first record's start
    // After every frame: a scene loaded during it becomes the start, silently.
    void after_frame();
    // After every step, and within a counted tap or a stir after each part (numbered from 1) but the last; only an
    // input step writes.
    void after_step(const PlayStep& s, int part = 0);

private:
    struct Seen {
        std::weak_ptr<const GameObject> object;
        std::string path;
        nlohmann::json state;   // without its path
        std::size_t order = 0;  // in the record that last saw it
    };
    void record(bool write, bool with_kept);
    void visit(const GameObject& o, const std::string& parent_path, bool kept, bool write);

    std::unordered_map<const GameObject*, Seen> seen_;
    std::weak_ptr<const GameObject> scene_start_;
    nlohmann::json shared_;
    std::size_t order_ = 0;
};

}  // namespace eng
