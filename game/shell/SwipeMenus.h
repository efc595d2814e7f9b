#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

// A horizontal row of items (the children of this object) in a scroll view: on release the row eases until
// the nearest item is centred, the centred item grows, and a tapped item's button glides the row to it.
// Item i sits at i / (n - 1) on the scroll bar and is centred while the remembered position lies strictly
// inside its catch zone of half-width 1 / (2 (n - 1)).
class SnapMenu : public eng::Component {
public:
    eng::Ref<eng::GameObject> scrollbar;  // carries the horizontal Scrollbar
    float scroll_pos = 0;
    std::vector<float> pos;
    bool runIt = false;
    float time = 0;
    eng::Ref<eng::Button> takeTheBtn;
    int btnNumber = 0;

    void update() override;
    void WhichBtnClicked(eng::Button* btn);

protected:
    float position_of(int i) const;
    bool centred(int i) const;
    void tap_glide();
    // Eases a scale toward size by 10 % of the difference in x and y; z becomes 0.
    static void grow_toward(eng::GameObject& o, float size);
    virtual void glide() = 0;
    virtual void scale_items() = 0;
};

class swipeScript : public SnapMenu {
public:
    void Movement() { tap_glide(); }

protected:
    void glide() override { Movement(); }
    void scale_items() override;
};

// Also scales and tints a second row of images, one per item.
class swipe : public SnapMenu {
public:
    eng::Ref<eng::GameObject> imageContent;
    std::vector<eng::Color> colors;  // 0 the side items' images, 1 the centred item's
    void GecisiDuzenle() { tap_glide(); }

protected:
    void glide() override { GecisiDuzenle(); }
    void scale_items() override;
};
