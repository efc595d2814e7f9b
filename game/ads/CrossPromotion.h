#pragma once
// Cross-promotion: a banner that alternates two promotion images, and the framework's handler that
// shows one entry of a list of promoted apps.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"
#include "engine/ui.h"

class CrossPromoScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> CrossPromo;
    std::vector<std::string> crossPromoImages;  // sprite names, entries 0 and 1
    std::vector<std::string> urls;              // entry k belongs to image k

    void start() override;
    void PromoClick();
    // Starts another switching list beside the running one.
    void ImageChange();

private:
    eng::Steps Switching();
    bool promoCheck = false;
};

struct CrossPromotionAd {
    std::string appName;
    std::string icon;  // sprite name
    std::string url;
};

class CrossPrromotionAdHandler : public eng::Component {
public:
    std::vector<CrossPromotionAd> ads;
    int adIndexToShow = 0;
    bool randomShow = true;
    bool shuffleAds = true;
    float shuffleIntervalInSec = 3.0f;
    eng::Ref<eng::Text> appNameText;
    eng::Ref<eng::Image> iconHolder;
    eng::Ref<eng::Button> urlOpenerBtn;

    void start() override;
    void DisplayAd();
};
