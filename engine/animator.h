#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/registry.h"

namespace eng {

// A named method call at a time on a clip's timeline; it goes to every component of the animator's object
// that has the method.
struct AnimEvent {
    float t = 0;
    std::string method;
    Arg arg;  // none, int, float or string
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimEvent> events;
};

// Plays clips of animation events (the only part of an animation that reaches code headless). Time runs while
// the component is enabled and its object active; events fire in timeline order, each on the frame whose time
// step reaches it; a looping clip fires its events again on every pass.
class Animator : public Component {
public:
    std::vector<AnimClip> clips;
    std::string play_on_start;   // clip started when the component wakes; empty = none
    std::string play_on_enable;  // clip started from 0 each time the component becomes enabled; empty = none
    float speed = 1;

    // Integer parameters, as scene data or scripts set them; a missing one reads 0.
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }

    void Play(const std::string& clip);  // restarts the clip from 0; an unknown name logs an error
    void Stop();
    bool is_playing() const { return playing_; }
    const std::string& current_clip() const { return current_; }

    void awake() override;
    void on_enable() override;
    void update() override;

private:
    const AnimClip* find_clip(std::string_view name) const;
    void fire_between(const AnimClip& c, double from, double to, bool include_from);
    void fire(const AnimEvent& e);

    std::map<std::string, int, std::less<>> ints_;
    std::string current_;
    double time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;  // nothing advanced since Play: events at the clip's start are still due
};

void json_to(const nlohmann::json& j, AnimEvent& e, FieldContext& ctx);
void json_to(const nlohmann::json& j, AnimClip& c, FieldContext& ctx);

}  // namespace eng
