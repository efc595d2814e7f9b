#pragma once
#include <functional>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;

// The state of the frame as trace lines (see the README, "Trace"): a "state" line per object of the loaded scene,
// then of the kept objects, each tree in hierarchy order, and one "shared" line with the game's shared state.
// `active_only` leaves out objects that are not active in the hierarchy (a scene's final state, kept small).
void dump_state(bool active_only = false);

// One object's "state" line, without the trace's stamps.
nlohmann::json object_state(const GameObject& o, bool kept = false);

// The game's shared state as one JSON object, given by the game: the engine knows no game. Without a provider the
// dump writes no "shared" line.
void set_shared_state(std::function<nlohmann::json()> provider);

}  // namespace eng
