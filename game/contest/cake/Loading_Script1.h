// The cake contest's loader Loading_Script1, used by the scene "Loading1".
#pragma once
#include <string_view>

#include "engine/object.h"
#include "engine/steps.h"

// The cake contest's loader "Loading1": the medium rectangle for 5 s, an interstitial, then the scene that
// GameManager.scenename names.
class Loading_Script1 : public eng::Component {
public:
    static std::string_view SceneFor(std::string_view key);  // empty for a key outside the table
    void start() override { run(); }

private:
    eng::Steps run();
};
