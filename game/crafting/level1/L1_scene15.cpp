#include "game/crafting/level1/L1_scene15.h"

#include <array>

#include "engine/registry.h"
#include "engine/sprites.h"
#include "game/shell/GameManager.h"

namespace {

// The kit's parts, in the order they are re-skinned: the designer's copy, its sprite folder, the chosen name.
struct Part {
    const char* copy;
    const char* folder;
    std::string GameManager::*chosen;
};
const std::array<Part, 7> kParts{{
    {"cake1(Clone)", "kit 2/", &GameManager::Frontkit_name},
    {"lipstick2(Clone)", "lipstick/", &GameManager::Lipstick_name},
    {"brush 1(Clone)", "brush/", &GameManager::Brush_name},
    {"try2(Clone)", "try/", &GameManager::Try_name},
    {"mascara(Clone)", "mscra/", &GameManager::mascara_name},
    {"kit2(Clone)", "kit/", &GameManager::Kit_name},
    {"stone(Clone)", "cake/", &GameManager::stone_name},
}};

constexpr int kBites = 30;

}  // namespace

const SceneInfo& L1_scene15::info() const {
    static const SceneInfo i{"l1scene15_start", "l1scene15_start", "l1scene15_end", "l1scene15_end", nullptr, "selection"};
    return i;
}

eng::Steps L1_scene15::start_list() {
    scale("tap-to-eat", 1, 1, 1.f);
    GameManager::Instance().count = 0;
    co_await eng::wait(2);
    KitFront_fun();
    Lipstick_fun();
    Brush_fun();
    Try_fun();
    Mascara_fun();
    Kit_fun();
    CakeDecor_fun();
    log_start();
}

void L1_scene15::reskin(int part) {
    const Part& p = kParts[std::size_t(part)];
    const std::string& name = GameManager::Instance().*p.chosen;
    if (name.empty()) return;
    eng::GameObject* copy = eng::world().find_or_null(p.copy);
    if (!copy) return;  // a category the designer never dressed
    // A name the sprite folder does not hold is passed over like a missing part.
    const eng::SpriteDef* art = eng::sprites().find(p.folder + name);
    if (!art) return;
    copy->require<eng::SpriteRenderer>().sprite = art->name;
}

void L1_scene15::update() {
    if (main_helper || GameManager::Instance().count != kBites) return;
    main_helper = true;
    confetti();
    show_next("Next_button");
    show_next("EatAgain");
}

void L1_scene15::discard_kit() {
    // Reached without the designer (a direct start) there is no kit to discard, and the way out stays open.
    if (eng::GameObject* kit = eng::world().find_or_null("FinalKit")) eng::world().destroy(*kit);
}

void L1_scene15::Next_btn() {
    log_end();
    discard_kit();
    take_road();
}

void L1_scene15::eatagain() { eng::world().load_scene(eng::world().scene_index()); }

void L1_scene15::Exit_btn() { popup->set_active(true); }

void L1_scene15::No_btn() { popup->set_active(false); }

void L1_scene15::Yes_btn() {
    // Leaving by the pop-up discards the kit as Next does; a kept kit would hang over every later scene.
    discard_kit();
    GameManager::Instance().Level_name = "selection";
    eng::world().load_scene("ZEF_Loading");
}

namespace {
const auto reg = eng::register_type<L1_scene15>("L1_scene15")
                     .base<CraftScene>()
                     .method("eatagain", &L1_scene15::eatagain)
                     .method("Exit_btn", &L1_scene15::Exit_btn)
                     .method("No_btn", &L1_scene15::No_btn)
                     .method("Yes_btn", &L1_scene15::Yes_btn)
                     .field("popup", &L1_scene15::popup);
}  // namespace
