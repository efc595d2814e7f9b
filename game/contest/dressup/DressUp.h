#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"

// Small actions shared by the dress-up contest's screens. Objects come from the scripts' scene-data fields and
// are addressed by child index; a missing child or component throws, so the engine ends just that handler.
namespace du {

inline eng::Tweens& tweens() { return eng::world().tweens(); }
inline eng::GameObject& kid(eng::GameObject& o, std::size_t i) { return o.child(i); }

// The sprite shown by an object: its sprite renderer's, else its UI image's.
std::string& face(eng::GameObject& o);
// The name of a sprite as its file is called: the last part of its path.
std::string sprite_name(std::string_view path);
// A sprite from the built-in resources by path; a path that does not resolve gives no sprite.
std::string resource(const std::string& path);
void set_text(eng::GameObject& o, const std::string& text);
const std::string& text_of(eng::GameObject& o);
void set_image_enabled(eng::GameObject& o, bool on);
void set_renderer_enabled(eng::GameObject& o, bool on);
bool renderer_enabled(eng::GameObject& o);
void set_animator_enabled(eng::GameObject& o, bool on);
// An item unlocked or bought: its price tag (child 1) goes, and with it its rewarded-unlock button (child 2 of a
// paid item), so the item grants no further reward.
void hide_price_tag(eng::GameObject& item);
void play_particles(eng::GameObject& o);
void stop_particles(eng::GameObject& o);
// Plays child k of a sound list from its start.
void play_sound(eng::GameObject& list, int k);

// World x / y of a marker, as the moves to markers read them.
inline float wx(eng::GameObject& marker) { return marker.position().x; }
inline float wy(eng::GameObject& marker) { return marker.position().y; }
// The pressed UI object: handlers read it from the UI's current selection.
eng::GameObject& pressed();

// Whole numbers and decimals as the screens write and read them, "." as the decimal mark whatever the locale;
// a text that is not one reads 0.
int parse_int_or0(std::string_view s);
double parse_double_or0(std::string_view s);
// Shortest decimal text that reads back to the same float.
std::string float_text(float v);

// A name of exactly 9 or 10 code points shows as its first 8 and the suffix; any other shows whole.
std::string display_name(const std::string& name, const std::string& suffix);

// Key bar of six slots: filled 0..2, empty 3..5; k keys fill slots 0..k-1 and hide their empty slots.
void show_keys(eng::GameObject& bar, int k);

// The narrow screen group: width 640 or less, or one of four exact sizes.
bool narrow_screen();

// The dress-up themes with their panel index; -1 for any other text.
int theme_index(std::string_view theme);
inline constexpr const char* kThemes[] = {"Wedding", "Hippie", "BusyBee", "GymBunny", "CoffeeParty", "PartyMonster"};

// A no-repeat pick: a draw from [lo, hi) again while it equals the value stored under key, then stored.
int no_repeat(const std::string& key, int lo, int hi);

// The stored settings switches shared by the contest screens: first-use flag, integer and state text.
struct SwitchKeys {
    const char* first_use;
    const char* int_key;
    const char* state_key;
    int child;  // of the settings panel
};
inline constexpr SwitchKeys kVibrationSwitch{"CheckOnce1", "Vibartion", "VibrationState", 1};
inline constexpr SwitchKeys kSoundSwitch{"CheckOnce", "Sound", "SoundState", 2};
inline constexpr SwitchKeys kMusicSwitch{"CheckOnce3", "Music", "MusicState", 3};
// The first-use reset; the screens play their click between it and the flip.
void switch_first_use(const SwitchKeys& k);
// Flips the stored switch: the new state (true = on), or nothing when its integer is neither 0 nor 1.
std::optional<bool> switch_flip(const SwitchKeys& k);

// One press of a settings switch: the first-use reset, the screen's own click, then the flip.
template <class Click>
std::optional<bool> press_switch(const SwitchKeys& k, Click&& click) {
    switch_first_use(k);
    click();
    return switch_flip(k);
}
// What the sound and music switches do to the scene's music object: it plays on through the listener pause; the
// music switch starts or stops it.
void effects_follow(bool on, const char* music);
void music_follows(bool on, const char* music);
// The settings panel of the contest screens grows in over its dimming and shrinks away.
void open_settings(eng::GameObject& panel, eng::GameObject& dim);
void close_settings(eng::GameObject& panel);

// Whether a component a scene lookup found is still one it would find: not destroyed, on an active object.
inline bool still_found(const eng::Component* c) {
    return c && !c->destroyed() && !c->object().destroyed() && c->object().active_in_hierarchy();
}

// The scene's one component of type T. Held by a weak handle between calls, as the stage asks on every sound and
// a search of the whole scene costs more than its frame; searched again once the held one is gone (a scene change
// frees it) or no longer found.
template <class T>
T& scene() {
    static eng::Ref<T> held;
    T* t = held.get();
    if (!still_found(t)) {
        t = eng::world().find_object_of_type<T>();
        if (!t) throw eng::LookupError(std::string("the scene's ") + typeid(T).name());
        held = t->template ref<T>();
    }
    return *t;
}

// A daily task's counter raised by n while its day is the board's and it is below its target, capped there.
void raise_task(const char* counter, int day, int target, int n = 1);

}  // namespace du
