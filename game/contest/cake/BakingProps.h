// Six collaborating classes of the baking scene's props: the drag skeleton CakeDrag and its drags Milk_Drag and
// Knife_Drag, the pans' Pouring_Script and Icing_Script, and the strip wipe MiniLoading.
// Used by the scene "CookingScene".
#pragma once
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/scratch_card.h"
#include "engine/steps.h"

// What the baking scene's two drag components share: the fields, arming by enabling, and the press, follow and
// release skeleton (each step ignored while not armed).
class CakeDrag : public eng::Component {
public:
    eng::Vec3 screenPoint{};
    eng::Vec3 offset{};
    std::function<void()> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    eng::Vec3 pos{};
    bool flag = true;
    eng::Ref<eng::GameObject> destination;
    bool Done = false;
    eng::Ref<eng::ScratchCard> listener;
    bool CanDrag = false;

    void on_enable() override { CanDrag = true; }
    void on_disable() override { CanDrag = false; }

protected:
    // Component start: one finger drives one prop; the surface's reports go to `progress`.
    void start_drag(std::function<void(float)> progress);
    bool press();    // false while not armed
    bool follow();   // the prop at the pointer plus the offset
    bool release();  // the prop back where it was pressed
    bool finished_ = false;

private:
    eng::Vec3 pointer() const;
};

// The baking scene's drag prop: one component for every draggable prop, its behaviour chosen by the name of the
// object it sits on. A prop is armed by enabling the component; a drop on `destination` disarms it at once and
// calls the step. The cutting knife's component also shows the cutting surface's progress.
class Milk_Drag : public CakeDrag {
public:
    static eng::Ref<Milk_Drag> instance;  // the component whose start ran last

    void Complete(float progress);

    bool requires_collider() const override { return true; }
    bool armed() const override { return true; }  // armed by enabling it
    void start() override;
    void on_destroy() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

private:
    bool over_destination() const;
};

// The icing knife's cut-down twin of Milk_Drag: no drop, and it shows the iced part of the icing surface.
class Knife_Drag : public CakeDrag {
public:
    static eng::Ref<Knife_Drag> instance;

    void Complete(float progress);

    bool armed() const override { return true; }  // armed by enabling it
    void start() override;
    void on_destroy() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
};

// Pours the batter into the three pans, one pour per drop of the bowl.
class Pouring_Script : public eng::Component {
public:
    static eng::Ref<Pouring_Script> instance;

    eng::Ref<eng::GameObject> bowlObj;
    eng::Ref<eng::GameObject> pouringObj;
    int bowlCount = 0;
    float bowlScale = 0.7f;
    float pouringbowlScale = 1.f;

    void start() override;
    void on_destroy() override;
    void MixtureInBowl() { MixtureInBowl_Process(); }

private:
    eng::Steps MixtureInBowl_Process();
};

// Ices the three cake pieces, one per drop of the icing bowl.
class Icing_Script : public eng::Component {
public:
    static eng::Ref<Icing_Script> instance;

    eng::Ref<eng::GameObject> icingObj;
    eng::Ref<eng::GameObject> cakePiece;
    eng::Vec2 icingPos{};
    int cakeNo = 0;

    void start() override;
    void on_destroy() override;
    void Icing() { Icing_Work(); }

private:
    eng::Steps Icing_Work();
    eng::Steps land_next_piece(std::size_t piece);
};

// The baking scene's strip wipe: eleven strips close over the screen and open again, then an interstitial.
class MiniLoading : public eng::Component {
public:
    static eng::Ref<MiniLoading> instance;

    eng::Ref<eng::GameObject> miniLoading;

    void start() override;
    void on_destroy() override;
    eng::Steps MiniLoading_In();
    eng::Steps MiniLoading_Out();
};

// Clears a static handle when the component it holds goes with its scene.
template <class T>
void clear_instance(eng::Ref<T>& handle, const T* self) {
    if (handle.get() == self) handle = nullptr;
}
