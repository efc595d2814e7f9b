#pragma once
#include "engine/object.h"

// The stand-alone exit pop-up of a crafting screen: the exit button grows "Exit_popup", No shrinks it, Yes
// leaves for the level selection through the loader.
class pop_up_script : public eng::Component {
public:
    void Exit_Button();
    void No_btn();
    void Yes_btn();
};
