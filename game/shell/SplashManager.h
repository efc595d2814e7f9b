#pragma once
#include <string>

#include "engine/object.h"
#include "engine/steps.h"
#include "game/shell/ShellHelpers.h"

// The app's entry scene: the loading bar fills in steps, the ads are asked for, and the main menu follows 7.7 s
// after the start. Accept on the policy panel stores the answer and runs the sequence once more beside the first.
class SplashManager : public shell::LoadingBarScreen {
public:
    eng::Ref<eng::GameObject> policyPanel;
    std::string url;  // the privacy-policy document

    void start() override;
    void Accept();
    void Policy();
    eng::Steps routine();
};
