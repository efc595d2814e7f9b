#include "game/crafting/common/FinalShowcase.h"

#include "engine/registry.h"
#include "engine/sprites.h"

namespace {
constexpr int kBites = 30;
}

eng::Steps FinalShowcase::start_list() {
    const ShowcaseTable& t = table();
    GameManager::Instance().count = 0;
    scale("tap-to-eat", 1, 1, 1.f);
    if (t.start_event_first) log_start();
    co_await eng::wait(2);
    for (std::size_t i = 0; i < t.parts.size(); ++i) reskin(int(i));
    for (const char* p : t.greeting) play(p);
    if (!t.start_event_first) log_start();
}

void FinalShowcase::reskin(int part) {
    const ShowcasePart& p = table().parts[std::size_t(part)];
    const std::string& name = GameManager::Instance().*p.chosen;
    if (name.empty()) return;
    eng::GameObject* copy = eng::world().find_or_null(p.copy);
    if (!copy) return;  // a category the designer never dressed
    // A name the sprite folder does not hold is passed over like a missing part.
    const eng::SpriteDef* art = eng::sprites().find(p.folder + name);
    if (!art) return;
    auto& r = copy->require<eng::SpriteRenderer>();
    if (p.switch_on) r.set_enabled(true);
    r.sprite = art->name;
}

void FinalShowcase::update() {
    if (main_helper || GameManager::Instance().count != kBites) return;
    main_helper = true;
    confetti();
    show_next("Next_button");
    if (table().eat_again_slides) move_y("EatAgain", table().eat_again_y, 0.5f);
    else show_next("EatAgain");
}

void FinalShowcase::discard_kit() {
    // Reached without the designer (a direct start) there is no kit to discard, and the way out stays open.
    if (eng::GameObject* kit = eng::world().find_or_null("FinalKit")) eng::world().destroy(*kit);
}

void FinalShowcase::Next_btn() {
    log_end();
    discard_kit();
    take_road();
}

void FinalShowcase::eatagain() { eng::world().load_scene(eng::world().scene_index()); }

void FinalShowcase::Exit_btn() { popup->set_active(true); }

void FinalShowcase::No_btn() { popup->set_active(false); }

void FinalShowcase::Yes_btn() {
    // Leaving by the pop-up discards the kit as Next does; a kept kit would hang over every later scene.
    discard_kit();
    GameManager::Instance().Level_name = "selection";
    eng::world().load_scene("ZEF_Loading");
}

namespace {
const auto reg = eng::register_type<FinalShowcase>("FinalShowcase")
                     .base<CraftScene>()
                     .method("eatagain", &FinalShowcase::eatagain)
                     .method("Exit_btn", &FinalShowcase::Exit_btn)
                     .method("No_btn", &FinalShowcase::No_btn)
                     .method("Yes_btn", &FinalShowcase::Yes_btn)
                     .field("popup", &FinalShowcase::popup);
}  // namespace
