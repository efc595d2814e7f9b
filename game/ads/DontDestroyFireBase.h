#pragma once
// The banner chooser: on every scene load, placement 1's banner in the cake contest's scenes and
// placement 0's everywhere else, removing the other placement's banner.

#include <string_view>

#include "engine/object.h"

class DontDestroyFireBase : public eng::Component {
public:
    // The cake contest's menu, baking scene, loading scene and versus scene.
    static bool IsCakeContestScene(std::string_view scene);

    void awake() override;
    void on_enable() override;
    void on_scene_loaded(std::string_view name) override;

private:
    bool subscribed_ = false;
};
