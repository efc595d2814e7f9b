#pragma once
#include <span>
#include <string>

#include "game/crafting/common/CraftScene.h"
#include "game/shell/GameManager.h"

// One kept part of the kit, in re-skin order.
struct ShowcasePart {
    const char* copy;  // the designer's copy inside "FinalKit"
    const char* folder;
    std::string GameManager::*chosen;
    bool switch_on;  // its sprite renderer is enabled as it is re-skinned
};

struct ShowcaseTable {
    std::span<const ShowcasePart> parts;
    bool start_event_first;                 // logged as the scene starts; else after the re-skin
    std::span<const char* const> greeting;  // particle systems played after the re-skin
    bool eat_again_slides;                  // "EatAgain" slides in to `eat_again_y`; else its image is enabled
    float eat_again_y;
};

// The final showcase of every level: the kit kept from the designer is re-skinned from the chosen names and
// eaten in 30 bites (the bite component on the kit's tap area counts them); Next and the pop-up's Yes discard it.
class FinalShowcase : public CraftScene {
public:
    virtual const ShowcaseTable& table() const = 0;
    void start() override { start_list(); }
    void update() override;
    void Next_btn() override;
    void eatagain();
    void Exit_btn();
    void No_btn();
    void Yes_btn();

    bool main_helper = false;
    eng::Ref<eng::GameObject> popup;  // the exit pop-up panel

protected:
    void reskin(int part);

private:
    eng::Steps start_list();
    void discard_kit();
};
