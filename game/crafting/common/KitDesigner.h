#pragma once
#include <optional>
#include <span>
#include <string>

#include "game/crafting/common/CraftScene.h"
#include "game/shell/GameManager.h"

// One category of a kit designer, in page order.
struct DesignCategory {
    enum class OrderAt { Press, Middle, Last };  // when the copy gets its sorting order

    const char* container;
    const char* folder;  // where the item sprites live; the pressed button's sprite name follows it
    std::string GameManager::*chosen;
    eng::Vec2 first;  // first move, local in the container
    float time;
    bool linear;
    std::optional<eng::Vec2> grow;  // scale tween (0.3 s) beside the first move
    int order;
    OrderAt order_at;
    std::optional<eng::Vec2> second;  // second move (0.3 s) of the follow-up list
    bool press_effects = false;       // the follow-up's particles and win sound also play at the press
    double first_wait = 0.3;
    double second_wait = 0.3;  // below 0: the older copy goes in the middle step already
};

// What sets one level's designer apart from the others.
struct DesignerTable {
    std::span<const DesignCategory> categories;
    std::span<const char* const> join_order;  // the containers, in the order they join "FinalKit"
    const char* press_sound;                  // played at every item press, or null
    const char* particles;                    // the follow-up's particle system
    int hide_back_from;                       // `Next()` from this page on also hides `back`
    bool next_hides_panel;                    // the last page's `Next()` closes the panel; else the completion does
    bool hide_next_at_end;                    // the ending hides the pager's `next`
    std::optional<float> kit_z;               // local z given to the kit's children once joined
    bool start_event_at_completion;           // else logged `start_event_delay` after the scene starts
    double start_event_delay;
};

// The kit designer of every level: item buttons drop a copy of their category's template onto the kit, a pager
// walks the category panels, and the finished kit "FinalKit" is kept alive into the final showcase.
class KitDesigner : public CraftScene {
public:
    virtual const DesignerTable& table() const = 0;
    void awake() override;
    void start() override;
    void update() override;
    void Next_btn() override;
    void Next();
    void Back();

    eng::Ref<eng::GameObject> panel;  // the frame of the category panels
    eng::Ref<eng::GameObject> next;   // the pager's Next button
    eng::Ref<eng::GameObject> back;   // the pager's Back button
    int count = 0;                    // page shown; the number of categories once the design is done
    bool main_helper = false;
    eng::Ref<eng::GameObject> Obj_1;  // the copy made by the last item press

protected:
    virtual eng::Ref<eng::GameObject>& prefab(int category) = 0;
    virtual eng::Ref<eng::GameObject>& category_panel(int page) = 0;
    // One item press in a category (the family of `KitFront_fun`, `Lipstick_fun` ...).
    void place(int category);

private:
    int pages() const { return int(table().categories.size()); }
    void swap_panels(int from, int to);
    eng::Steps log_start_after(double s);
    eng::Steps box_wait(int category, eng::Ref<eng::GameObject> copy);
    eng::Steps Finsih_wait();
};
