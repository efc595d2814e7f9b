#pragma once
#include <string>

#include "engine/components.h"
#include "engine/steps.h"

// The fixture demo the runner plays by default: drag the spoon into the bowl, tap the cake that appears twice,
// press Next to quit. It shows the engine's pieces working together; no game scene uses it.
class FixtureDemo : public eng::Component {
public:
    eng::Ref<eng::GameObject> cake;  // both start inactive, so lookups by name would miss them
    eng::Ref<eng::GameObject> next;
    int taps = 0;

    void Spoon_Dropped();
    void Cake_Tap();
    void Show_next();
    void Next_btn();

private:
    eng::Steps mix();
};

// Follows the pointer while pressed; released over `target`'s sprite it sends `message` to `receiver` and goes,
// elsewhere it slides back to where it was pressed.
class DemoDrag : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::GameObject> receiver;
    std::string message;

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

private:
    eng::Vec3 start_{}, offset_{};
};
