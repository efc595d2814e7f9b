// The dress-up contest's loader Loading, used by the scene "Loading".
#pragma once
#include <string_view>

#include "engine/object.h"
#include "engine/steps.h"

// The dress-up contest's loader "Loading": restores the music state, plays its title, then a 4 s bar, and loads
// the scene that GameManager.Scene_Name names. It shows no advertisement.
class Loading : public eng::Component {
public:
    eng::Ref<eng::GameObject> Bar;  // child 0 carries the fill image
    eng::Ref<eng::GameObject> tittleObj;
    eng::Ref<eng::GameObject> charObj;
    eng::Ref<eng::GameObject> loadingTxt;

    static std::string_view SceneFor(std::string_view key);  // empty for a key outside the table
    void start() override { run(); }

private:
    eng::Steps run();
};
