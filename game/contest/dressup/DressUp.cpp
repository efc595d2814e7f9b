/*
 * Changes what scene objects show and play, and keeps the contest's switches, random picks and
 * task counters in the store. Nothing is cached here: state that outlives a call sits in the store
 * or in the scene objects themselves. Components are fetched with require, so an object without
 * the needed one throws instead of being skipped. A settings press runs switch_first_use before
 * switch_flip, and the flip returns the new state in the form that effects_follow and
 * music_follows take.
 */
#include "game/contest/dressup/DressUp.h"

#include <charconv>
#include <cmath>

#include "engine/animator.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "engine/store.h"

namespace du {

// Returns a reference, so callers assign through it to change the sprite. With both components
// present, the sprite renderer wins.
std::string& face(eng::GameObject& o) {
    if (auto* r = o.get<eng::SpriteRenderer>()) return r->sprite;
    return o.require<eng::Image>().sprite;
}

std::string sprite_name(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string resource(const std::string& path) { return eng::sprites().find(path) ? path : std::string(); }

void set_text(eng::GameObject& o, const std::string& text) { o.require<eng::Text>().text = text; }
const std::string& text_of(eng::GameObject& o) { return o.require<eng::Text>().text; }
void set_image_enabled(eng::GameObject& o, bool on) { o.require<eng::Image>().set_enabled(on); }
void set_renderer_enabled(eng::GameObject& o, bool on) { o.require<eng::SpriteRenderer>().set_enabled(on); }
bool renderer_enabled(eng::GameObject& o) { return o.require<eng::SpriteRenderer>().enabled(); }
void set_animator_enabled(eng::GameObject& o, bool on) { o.require<eng::Animator>().set_enabled(on); }
// The size check keeps an item without a third child from throwing in kid().
void hide_price_tag(eng::GameObject& item) {
    kid(item, 1).set_active(false);
    if (item.children().size() > 2) kid(item, 2).set_active(false);
}
void play_particles(eng::GameObject& o) { o.require<eng::ParticleSystem>().play(); }
void stop_particles(eng::GameObject& o) { o.require<eng::ParticleSystem>().stop(); }

void play_sound(eng::GameObject& list, int k) { list.child(std::size_t(k)).require<eng::AudioSource>().play(); }

eng::GameObject& pressed() {
    eng::GameObject* o = eng::world().selected_object();
    if (!o) throw eng::LookupError("the UI's selected object");
    return *o;
}

// The whole text must be the number: "12a" stops before the end and gives 0, as does a value too
// large for int.
int parse_int_or0(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : 0;
}

// The fixed format stops at an exponent, so "1e3" gives 0; "inf" and "nan" do parse and are turned
// away by isfinite.
double parse_double_or0(std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) ? v : 0;
}

std::string float_text(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Counts code points, not bytes, so a multi-byte character is never split. "Charlotte" has 9 and
// becomes "Charlott" plus the suffix.
std::string display_name(const std::string& name, const std::string& suffix) {
    std::size_t n = eng::count_code_points(name);
    if (n == 9 || n == 10) return eng::cut_code_points(name, 8) + suffix;
    return name;
}

// Slots at k and above are left as they are: k = 2 shows 0 and 1, hides 3 and 4, and does not
// touch 2 or 5.
void show_keys(eng::GameObject& bar, int k) {
    for (int i = 0; i < 3; ++i)
        if (k >= i + 1) {
            bar.child(std::size_t(i)).set_active(true);
            bar.child(std::size_t(i + 3)).set_active(false);
        }
}

bool narrow_screen() {
    auto [w, h] = eng::screen_size();
    if (w <= 640) return true;
    static constexpr int kNarrow[][2] = {{720, 1280}, {1080, 1920}, {1440, 2560}, {1200, 1920}};
    for (auto& s : kNarrow)
        if (s[0] == w && s[1] == h) return true;
    return false;
}

// The index also picks panel children and the row of kThemeRows in the main scene script, so the
// order of kThemes must change with them.
int theme_index(std::string_view theme) {
    for (int i = 0; i < 6; ++i)
        if (theme == kThemes[i]) return i;
    return -1;
}

int no_repeat(const std::string& key, int lo, int hi) {
    int v = eng::random().draw_not(key, lo, hi, eng::store().get_int(key));
    eng::store().set_int(key, v);
    return v;
}

void switch_first_use(const SwitchKeys& k) {
    if (eng::store().get_int(k.first_use) == 0) {
        eng::store().set_int(k.first_use, 1);
        eng::store().set_int(k.int_key, 0);
    }
}

// The integer holds the state the next press will set, not the current one. After the first-use
// reset it is 0, so that press gives off, stores "off" and leaves 1 for the next press to turn on.
std::optional<bool> switch_flip(const SwitchKeys& k) {
    int i = eng::store().get_int(k.int_key);
    if (i != 0 && i != 1) return std::nullopt;
    bool on = i == 1;
    eng::store().set_int(k.int_key, on ? 0 : 1);
    eng::store().set_string(k.state_key, on ? "on" : "off");
    return on;
}

void effects_follow(bool on, const char* music) {
    eng::world().set_listener_paused(!on);
    eng::world().find(music).require<eng::AudioSource>().ignore_listener_pause = true;
}

// Acts just when the playing state differs, so a track already running is not started again.
void music_follows(bool on, const char* music) {
    auto& m = eng::world().find(music).require<eng::AudioSource>();
    if (on && !m.is_playing()) m.play();
    if (!on && m.is_playing()) m.stop();
}

void open_settings(eng::GameObject& panel, eng::GameObject& dim) {
    dim.set_active(true);
    tweens().scale(panel, {1.075f, 1, 1}, 0.8f).ease(eng::Ease::OutBack);
}

void close_settings(eng::GameObject& panel) { tweens().scale(panel, {0, 0, 0}, 0.64f).ease(eng::Ease::InBack); }

void raise_task(const char* counter, int day, int target, int n) {
    auto& s = eng::store();
    if (s.get_int("Day") != day) return;
    int v = s.get_int(counter);
    // Without this return, the cap below would lower a counter that already stands above its
    // target.
    if (v >= target) return;
    s.set_int(counter, std::min(v + n, target));
}

}  // namespace du
