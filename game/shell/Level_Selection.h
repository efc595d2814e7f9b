#pragma once
#include <string>

#include "engine/object.h"
#include "engine/steps.h"

// The crafting game's level hub: three levels, the cake contest, Home, a music switch and a store icon.
class Level_Selection : public eng::Component {
public:
    void Level_1();
    void Level_2();
    void Level_3();
    void Level_4();
    void Home();
    void sound_btn();
    void icons_ad();

    eng::Steps wait1();
    eng::Steps wait2();
    eng::Steps wait();
    eng::Steps wait4();

private:
    // Writes the key at once; the loader follows 0.8 s later and reads whatever key was written last.
    eng::Steps open_after_burst(std::string key);
};
