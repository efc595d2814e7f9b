// The cake contest's first-run loading screen Loading_Script and its bar Filling_Script, used by the scene
// "Contest_FirstLoading".
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"

// The first-run loading screen: writes the first-run defaults, plays its intro, counts a percentage up with digit
// sprites and opens the contest menu "MainMenu_Scene".
class Loading_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> tittleOBJ;
    eng::Ref<eng::GameObject> toolsOBJ;
    eng::Ref<eng::GameObject> movingIconOBJ;  // children 0..2 digits left to right, child 3 the percent sign
    eng::Ref<eng::GameObject> loadingBar;
    eng::Ref<eng::GameObject> loadingText;  // carries the disabled Filling_Script
    std::vector<std::string> FirstDigit;    // entry d shows the digit d
    int k = 0;

    void start() override { run(); }

private:
    eng::Steps run();
    eng::Steps counter();
    void digit(std::size_t child, std::size_t entry);
};

// The first-run loading screen's bar: ten raises of 0.1, 0.5 s apart, once the screen enables it.
class Filling_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> fillingBar;
    void start() override { FillingTheBar(); }
    eng::Steps FillingTheBar();
};
