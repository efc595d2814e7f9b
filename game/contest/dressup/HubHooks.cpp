// Four small hooks of the hub and the result screen: the animation events Event_Script and AvatarSound, the
// contest entry DressUpEntry and the headless pop-in PopIn.
// Used by the scenes "FinalScene", "MainScene_DressUp" and "SelectionScreen".
#include "game/contest/dressup/HubHooks.h"

#include "engine/random.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/ResultFinal_Scene.h"
#include "game/contest/dressup/Selection_Script.h"
#include "game/shell/GameManager.h"

namespace {
struct Opponent {
    const char* name;
    const char* icon;
};
// ChooseTheme finds the previous opponent by icon, so the icons must stay distinct. The draw range
// follows the table's size.
constexpr Opponent kOpponents[] = {
    {"Emma", "Avatar_2"},     {"Olivia", "Avatar_3"}, {"Sophia", "Avatar_4"},
    {"Isabella", "Avatar_5"}, {"Mia", "Avatar_6"},    {"Charlotte", "Avatar_7"},
};
}  // namespace

// This hook and the two after it need an active Selection_Script in the scene; du::scene throws
// without one, which ends just that handler.
void Event_Script::Arrow_fun() { du::scene<Selection_Script>().Arrow_fun(); }
void Event_Script::CurtainSound() { du::scene<Selection_Script>().sound(14); }
void Event_Script::Sound2() { du::scene<Selection_Script>().sound(15); }
// From here on the hooks need the result screen's ResultFinal_Scene instead, so a clip carrying
// them belongs in that scene.
void Event_Script::PlayParticle() { du::play_particles(*du::scene<ResultFinal_Scene>().ParticleTB); }
void Event_Script::BtnTrue() { du::scene<ResultFinal_Scene>().enable_reward_buttons(); }
void Event_Script::treasueSound() { du::scene<ResultFinal_Scene>().sound(10); }
void Event_Script::RewardSound() { du::scene<ResultFinal_Scene>().sound(12); }

void AvatarSound::Sound_fun() { du::scene<Selection_Script>().sound(18); }

// Recovers the last opponent from the stored icon and leaves it out of the draw. With "Avatar_4"
// stored, last is 2 and Sophia is not drawn again; with no match it stays -1, which lies outside
// the range, so all six can come up.
void DressUpEntry::ChooseTheme(const std::string& theme) {
    GameManager::Instance().ThemeName = theme;
    int last = -1;
    for (int i = 0; i < int(std::size(kOpponents)); ++i)
        if (eng::store().get_string("RandomCharIcon") == kOpponents[i].icon) last = i;
    const Opponent& o = kOpponents[eng::random().range_not(0, int(std::size(kOpponents)), last)];
    GameManager::Instance().RandomChar_Name = o.name;
    // The icon goes to the store, where the next call reads it, while the name lives in
    // GameManager.
    eng::store().set_string("RandomCharIcon", o.icon);
}

// Loading is the scene that really opens here. It looks Scene_Name up in its own table at the end
// of its run, so the text must be one of that table's keys.
void DressUpEntry::OpenDressUp() {
    GameManager::Instance().Scene_Name = "MainScene_DressUp";
    eng::world().load_scene("Loading");
}

// A count above the list's size is capped, so 9 with 4 targets grows 4. An empty reference is
// skipped but still uses up one of the count.
void PopIn::Grow(int count) {
    std::size_t n = count <= 0 ? targets.size() : std::min(targets.size(), std::size_t(count));
    for (std::size_t i = 0; i < n; ++i)
        if (eng::GameObject* o = targets[i].get()) du::tweens().scale(*o, scale, duration);
}

// MainSceneDU_Script::update reads the enabled state of the eyelid's renderer to order the eye
// layers, so the lid has to be switched through the renderer and not by deactivating the object.
void EyelidBlink::Lid(int shut) { du::set_renderer_enabled(object(), shut != 0); }

namespace {
const auto reg_blink = eng::register_type<EyelidBlink>("EyelidBlink").method("Lid", &EyelidBlink::Lid);
// The event name "PopIn" is bound to Grow, because a C++ member function cannot carry its class's
// name.
const auto reg_pop = eng::register_type<PopIn>("PopIn")
                         .field("targets", &PopIn::targets)
                         .field("scale", &PopIn::scale)
                         .field("duration", &PopIn::duration)
                         .method("PopIn", &PopIn::Grow);
const auto reg_event = eng::register_type<Event_Script>("Event_Script")
                           .method("Arrow_fun", &Event_Script::Arrow_fun)
                           .method("CurtainSound", &Event_Script::CurtainSound)
                           .method("Sound2", &Event_Script::Sound2)
                           .method("PlayParticle", &Event_Script::PlayParticle)
                           .method("BtnTrue", &Event_Script::BtnTrue)
                           .method("treasueSound", &Event_Script::treasueSound)
                           .method("RewardSound", &Event_Script::RewardSound);
const auto reg_avatar = eng::register_type<AvatarSound>("AvatarSound").method("Sound_fun", &AvatarSound::Sound_fun);
const auto reg_entry = eng::register_type<DressUpEntry>("DressUpEntry")
                           .method("ChooseTheme", &DressUpEntry::ChooseTheme)
                           .method("OpenDressUp", &DressUpEntry::OpenDressUp);
}  // namespace
