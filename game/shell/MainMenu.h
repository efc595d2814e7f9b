#pragma once
#include "engine/object.h"
#include "engine/steps.h"

// The crafting game's title screen: an animated intro, Play through the loader, and three link buttons.
class MainMenu : public eng::Component {
public:
    eng::Ref<eng::GameObject> Cake, Doll, Glass, Bag, Polish, SmallKit, Title;

    void start() override;
    void Play();
    void rate();
    void Privacy();
    void More_Game();

    eng::Steps intro();
    eng::Steps entry();
};

// The more-games link for a button of any scene.
class More_game_Script : public eng::Component {
public:
    void More_Game();
};
