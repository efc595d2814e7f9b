/*
 * Keeps a scrollable row resting on one item and scales the items by whether they are centred. In
 * update(), a held pointer copies the scrollbar into scroll_pos; otherwise the bar eases toward
 * the item whose zone contains scroll_pos. WhichBtnClicked() moves scroll_pos to a tapped item and
 * raises runIt for a timed glide. The two row types differ in scale_items(), which runs last.
 */
#include "game/shell/SwipeMenus.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/world.h"

// Spreads the items evenly over 0 to 1: of five, item 2 sits at 0.5. Fewer than two items would
// mean dividing by zero, hence the early 0.
float SnapMenu::position_of(int i) const {
    const int n = int(object().child_count());
    return n < 2 ? 0.f : float(i) / float(n - 1);
}

bool SnapMenu::centred(int i) const {
    // A single item has no zone: it is never centred and nothing snaps.
    const int n = int(object().child_count());
    if (n < 2) return false;
    // Half the gap between items: with five it is 0.125, so item 1 owns the range from 0.125 to
    // 0.375, both ends excluded.
    const float half = 1.f / (2.f * float(n - 1));
    const float p = position_of(i);
    return scroll_pos < p + half && scroll_pos > p - half;
}

// Covers a tenth of the remaining difference per call: from 0.5 toward 1 the first step gives
// 0.55.
void SnapMenu::grow_toward(eng::GameObject& o, float size) {
    eng::Vec3 s = o.local_scale();
    o.set_local_scale({eng::lerp(s.x, size, 0.1f), eng::lerp(s.y, size, 0.1f), 0});
}

void SnapMenu::tap_glide() {
    auto& bar = scrollbar->require<eng::Scrollbar>();
    const float dt = std::min(eng::world().delta_time(), 1.f);
    const int n = int(object().child_count());
    // centred() tests scroll_pos, which the tap set to the target, so the matching item pulls the
    // bar there.
    for (int i = 0; i < n; ++i)
        if (centred(i)) bar.value = eng::lerp(bar.value, position_of(btnNumber), dt);
    // Removes the "clicked" name so that the next tap's search does not match this button too.
    if (auto* b = takeTheBtn.get()) b->object().set_name(".");
    time += eng::world().delta_time();
    if (time > 1.f) {
        time = 0;
        runIt = false;
    }
}

void SnapMenu::update() {
    const int n = int(object().child_count());
    // Rebuilt every frame, so items added or removed are taken into account.
    pos.assign(std::size_t(n), 0.f);
    for (int i = 0; i < n; ++i) pos[std::size_t(i)] = position_of(i);
    if (runIt) glide();
    auto& bar = scrollbar->require<eng::Scrollbar>();
    if (eng::world().input().button(0)) {
        scroll_pos = bar.value;
    } else {
        // scroll_pos stays put after release while the bar moves, so the same item keeps being
        // chosen until the bar settles.
        for (int i = 0; i < n; ++i)
            if (centred(i)) bar.value = eng::lerp(bar.value, pos[std::size_t(i)], 0.1f);
    }
    scale_items();
}

// Finds the button's index by renaming it and searching its siblings for that name. The index is
// counted within the button's parent.
void SnapMenu::WhichBtnClicked(eng::Button* btn) {
    if (!btn) throw eng::LookupError("button of WhichBtnClicked");
    eng::GameObject& o = btn->object();
    o.set_name("clicked");
    eng::GameObject* row = o.parent();
    if (!row) throw eng::LookupError("parent of \"clicked\"");
    for (std::size_t i = 0; i < row->child_count(); ++i) {
        if (row->child(i).name() != "clicked") continue;
        btnNumber = int(i);
        takeTheBtn = btn->ref<eng::Button>();
        time = 0;
        runIt = true;
        scroll_pos = position_of(btnNumber);
    }
}

void swipeScript::scale_items() {
    const int n = int(object().child_count());
    for (int i = 0; i < n; ++i) grow_toward(object().child(std::size_t(i)), centred(i) ? 0.6f : 0.5f);
}

// Item i is paired with child i of imageContent, so both need the same order. The first colour is
// for items off centre, the second for the centred one; a missing colour throws.
void swipe::scale_items() {
    const int n = int(object().child_count());
    for (int i = 0; i < n; ++i) {
        const bool mid = centred(i);
        grow_toward(object().child(std::size_t(i)), mid ? 1.f : 0.8f);
        auto& image = imageContent->child(std::size_t(i));
        grow_toward(image, mid ? 1.2f : 0.8f);
        const std::size_t tint = mid ? 1 : 0;
        if (tint >= colors.size()) throw eng::LookupError("colour " + std::to_string(tint) + " of swipe");
        image.require<eng::Image>().color = colors[tint];
    }
}

namespace {
const auto reg1 = eng::register_type<swipeScript>("swipeScript")
                      .field("scrollbar", &swipeScript::scrollbar)
                      .method("WhichBtnClicked", &swipeScript::WhichBtnClicked);
const auto reg2 = eng::register_type<swipe>("swipe")
                      .field("scrollbar", &swipe::scrollbar)
                      .field("imageContent", &swipe::imageContent)
                      .field("colors", &swipe::colors)
                      .method("WhichBtnClicked", &swipe::WhichBtnClicked);
}  // namespace
