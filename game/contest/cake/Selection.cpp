// The contest hub's selection screens, five classes: the theme roulette SelectTheme_Script, the opponent roll
// SelectionAnim_Script, the popping title SelectionText, the versus screen's events ParticlesScript and the
// theme logo's LogoAniamtion_Script.
// Used by the scene "MainMenu_Scene".
#include "game/contest/cake/Selection.h"

#include "engine/effects.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/contest/cake/MainMenu_Script.h"
#include "game/shell/BlinkAnimation.h"
#include "game/shell/GameManager.h"

using eng::Ease;
using namespace cake;

namespace {
// Picks the theme and the opponent and plays the versus events, using timed coroutines that their
// callers start without awaiting. Boarder_fun starts the roulette: StartBtn_Wait hops a border
// over the tiles, RandomLevel_fun resets its loop to end on the drawn tile, and Buttons_fun turns
// the border's resting place into GameManager's ThemeName. RandomChar_fun blinks an icon and
// stores the name of the sprite it stopped on. LogoAnimation_Steps builds the logo's path from
// ThemeName, so the roulette has to finish before it. The drawn indices go into the key-value
// store so that the next draw can avoid them.
struct ThemeSpot {
    eng::Vec2 pos;
    const char* theme;
};
// The order is that of the tiles under Themeobject, because Buttons_fun uses an index of this
// table as a child index: entry 4, "Birthday", is tile 4.
constexpr ThemeSpot kThemeSpots[] = {
    {{-3.7f, 1.77f}, "Wedding"},   {{0.1f, 1.77f}, "Party"},     {{3.8f, 1.77f}, "GrandOpening"},
    {{-3.7f, -3.65f}, "Festival"}, {{0.1f, -3.65f}, "Birthday"}, {{3.8f, -3.65f}, "BabyShower"},
};
}  // namespace

// Compares squared distances, so 1e-10 means within 0.00001 of a spot, with z near 0 as well.
// Border_Pos comes from scene data and has to agree with kThemeSpots that closely, or the stop
// yields no theme.
const char* SelectTheme_Script::ThemeAt(eng::Vec3 p) {
    for (const ThemeSpot& s : kThemeSpots) {
        const float dx = p.x - s.pos.x, dy = p.y - s.pos.y, dz = p.z;
        if (dx * dx + dy * dy + dz * dz < 1e-10f) return s.theme;
    }
    return "";
}

void SelectTheme_Script::Boarder_fun() {
    renderer(Themeobject->child(6)).set_enabled(true);
    StartBtn_Wait();
}

eng::Steps SelectTheme_Script::StartBtn_Wait() {
    eng::GameObject& border = Themeobject->child(6);
    sfx(&SoundManager::themeSelection);
    co_await eng::wait(0.1);
    i = 0;
    j = 6;
    // i and j are members because RandomLevel_fun rewrites them while this loop runs. For a drawn
    // stop of 2 the border makes 18 hops in three laps, one more on tile 0, after which val is
    // found to be 3, and then visits tiles 0, 1 and 2: 22 hops of 0.17 s, about 3.7 s.
    while (i < j) {
        const eng::Vec2 p = Border_Pos.at(std::size_t(i));
        tw().move_local(border, {p.x, p.y, 0}, 0.f);
        co_await eng::wait(0.17);
        ++i;
        if (check) {
            // The lap target is drawn from [3, 4): always 3.
            if (eng::random().range(3, 4) == val) {
                check = false;
                RandomLevel_fun();
            } else if (i == 6) {
                ++val;
                // Without this reset i < j would fail at 6 and the run would end after a single
                // lap.
                i = 0;
            }
        }
    }
    co_await eng::wait(0.15);
    sfx(&SoundManager::themeSelected);
    eng::GameObject& flash = Themeobject->child(7);
    flash.set_position(border.position());
    renderer(flash).set_enabled(true);
    co_await eng::wait(0.1);
    tw().scale(flash, {1.7f, 1.7f, 0}, 0.6f).ease(Ease::Linear);
    co_await eng::wait(0.3);
    tw().fade(flash, 0.f, 0.4f);
    Buttons_fun();
}

// Sets j one past the drawn tile because the loop ends when i reaches j: a draw of 5 gives j = 6,
// one more full lap that rests on tile 5.
void SelectTheme_Script::RandomLevel_fun() {
    const int p = eng::random().range_not(0, 6, kv().get_int("LevelNo"));
    kv().set_int("LevelNo", p);
    i = 0;
    j = p + 1;
}

eng::Steps SelectTheme_Script::Buttons_fun() {
    // Outlasts the flash's fade of 0.4 s, which StartBtn_Wait starts just before it calls this
    // method.
    co_await eng::wait(0.47);
    const eng::Vec3 at = Themeobject->child(6).local_position();
    for (std::size_t t = 0; t < 6; ++t) {
        // The string_view makes this a comparison of text, not of addresses. An empty result of
        // ThemeAt matches no entry: ThemeName keeps its former value and no tile changes, yet the
        // next button still appears.
        if (kThemeSpots[t].theme != std::string_view(ThemeAt(at))) continue;
        GameManager::Instance().ThemeName = kThemeSpots[t].theme;
        for (std::size_t other = 0; other < 6; ++other)
            if (other != t) Themeobject->child(other).child(1).set_active(true);
        break;
    }
    co_await eng::wait(0.16);
    eng::GameObject& next = SelectionObject->child(4);
    next.set_active(true);
    tw().scale(next, {1.281215f, 1.197658f, 0}, 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.5);
    // Switched on last, once the button's 0.5 s scaling has run its time.
    next.require<eng::TapButton>().set_enabled(true);
}

void SelectionAnim_Script::RandomChar_fun() { roll(); }

eng::Steps SelectionAnim_Script::roll() {
    co_await eng::wait(0.4);
    eng::GameObject& icon = IconObject->child(1);
    icon.require<BlinkAnimation>().set_enabled(true);
    sfx_loop(&SoundManager::randomChar);
    co_await eng::wait_random(1.5f, 2.2f);
    sfx_stop_loop();
    const std::string& shown = renderer(icon).sprite;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name is kept whole;
    // "a/b/icon" becomes "icon".
    kv().set_string("RandomCharIcon", shown.substr(shown.rfind('/') + 1));
    eng::GameObject& group = SelectionScene_Object->child(2);
    w().destroy(group.child(1).require<BlinkAnimation>());
    co_await eng::wait(0.4);
    tw().move_local(group, {0, 0, 0}, 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.55);
    RandomCharText_Fun();
}

// The draw is stored before the size check, so a rejected draw also counts as the last one.
// RandomChar_Name of the menu is only measured here; the name itself is the label's text. An early
// return also leaves StartSelection unscheduled.
void SelectionAnim_Script::RandomCharText_Fun() {
    const int a = eng::random().range_not(0, 17, kv().get_int("RandomIcon"));
    kv().set_int("RandomIcon", a);
    MainMenu_Script* menu = w().find_object_of_type<MainMenu_Script>();
    if (!menu) throw eng::LookupError("MainMenu_Script in the scene");
    if (std::size_t(a) > menu->RandomChar_Name.size()) return;
    eng::GameObject& label = IconObject->child(1).child(0);
    GameManager::Instance().RandomChar_Name = text(label).text;
    label.set_active(true);
    // The method is named by a string, so renaming StartSelection means changing this text and its
    // registration together.
    invoke("StartSelection", 0.15f);
}

void SelectionAnim_Script::StartSelection() { set_animator(SelectionScene_Object->child(3), true); }

eng::Steps SelectionText::pop() {
    tw().scale(*selectionTxt, {0.8f, 0.8f, 0.8f}, 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.5);
    // Starts after the 0.5 s scaling, so the two do not overlap.
    play_tweens("SelectionID");
}

void ParticlesScript::VS_fun() { play_particles(obj("StarParticles")); }
void ParticlesScript::Particle_VsLine() { play_particles(obj("ShineParticles")); }
void ParticlesScript::AudioVs() { sfx(&SoundManager::audioVs); }
void ParticlesScript::vsSound() { sfx(&SoundManager::vsSound); }

// Takes 3.75 s from the call to the scene load. ThemeName is read once at the start, so a later
// change does not reach the logo.
eng::Steps ParticlesScript::LogoAnimation_Steps() {
    renderer(*Theme_Name).sprite = resource("TavrinMakeupUI/SelectionScreen/" + GameManager::Instance().ThemeName);
    co_await eng::wait(0.2);
    set_animator(*Theme_Name, true);
    co_await eng::wait(3.0);
    for (std::size_t c : {5u, 6u}) VsScene_Object->child(c).require<eng::LightningEffect>().set_enabled(false);
    kv().set_int("KEY2", 1);
    co_await eng::wait(0.05);
    // Has to be set before "Loading1" is loaded, while this scene's steps still run.
    GameManager::Instance().scenename = "cooking";
    co_await eng::wait(0.5);
    w().load_scene("Loading1");
}

eng::Steps ParticlesScript::pause_one_second() { co_await eng::wait(1.0); }

eng::Steps LogoAniamtion_Script::restart() {
    set_animator(*Theme_Name, false);
    co_await eng::wait(1.0);
    set_animator(*Theme_Name, true);
}

namespace {
// Scene data reaches fields and methods by these strings. val, i, j and check are not registered
// and start from the header's initial values.
const auto reg_theme = eng::register_type<SelectTheme_Script>("SelectTheme_Script")
                           .field("Themeobject", &SelectTheme_Script::Themeobject)
                           .field("SelectionObject", &SelectTheme_Script::SelectionObject)
                           .field("Border_Pos", &SelectTheme_Script::Border_Pos)
                           .method("Boarder_fun", &SelectTheme_Script::Boarder_fun);
const auto reg_anim = eng::register_type<SelectionAnim_Script>("SelectionAnim_Script")
                          .field("IconObject", &SelectionAnim_Script::IconObject)
                          .field("SelectionScene_Object", &SelectionAnim_Script::SelectionScene_Object)
                          .method("RandomChar_fun", &SelectionAnim_Script::RandomChar_fun)
                          .method("StartSelection", &SelectionAnim_Script::StartSelection);
const auto reg_text =
    eng::register_type<SelectionText>("SelectionText").field("selectionTxt", &SelectionText::selectionTxt);
const auto reg_particles = eng::register_type<ParticlesScript>("ParticlesScript")
                               .field("Theme_Name", &ParticlesScript::Theme_Name)
                               .field("VsScene_Object", &ParticlesScript::VsScene_Object)
                               .method("VS_fun", &ParticlesScript::VS_fun)
                               .method("Particle_VsLine", &ParticlesScript::Particle_VsLine)
                               .method("AudioVs", &ParticlesScript::AudioVs)
                               .method("vsSound", &ParticlesScript::vsSound)
                               .method("LogoAnimation", &ParticlesScript::LogoAnimation)
                               .method("Wait_LogoAnimation", &ParticlesScript::Wait_LogoAnimation);
const auto reg_logo = eng::register_type<LogoAniamtion_Script>("LogoAniamtion_Script")
                          .field("Theme_Name", &LogoAniamtion_Script::Theme_Name)
                          .method("Wait_LogoAnimation", &LogoAniamtion_Script::Wait_LogoAnimation);
}  // namespace
