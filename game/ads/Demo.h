#pragma once
// The advertising layer's demo scene: buttons that call the layer with the placement index typed into
// a text field, and a drop-down that switches the show mechanism.

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

// A drop-down list: its entries are chosen by index (from buttons of the scene data or code).
class DemoDropdown : public eng::Component {
public:
    std::vector<std::string> options;
    int value = 0;
    std::vector<std::function<void(int)>> on_value_changed;

    void Select(int index);  // notifies when the value changes
};

class Demo : public eng::Component {
public:
    eng::Ref<eng::InputField> sceneIndexInput;
    eng::Ref<DemoDropdown> adShowMechanismDropdown;

    void start() override;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowInterstitial();
    void ShowMREC();
    void HideMREC();
    void DestroyMREC();
    void LoadRewarded();
    void ShowRewarded();
    void ShowAppOpen();
    void LoadScene();

private:
    int Index() const;  // the input's text as a decimal integer; throws on any other text
};

// Kept for the framework's sample scenes; does nothing.
class Testing : public eng::Component {
public:
    void start() override {}
    void update() override {}
    void banner() {}
    void inter() {}
    void reward() {}
    void CompleteMethod() {}
};
