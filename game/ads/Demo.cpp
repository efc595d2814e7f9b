/*
 * Drives the advertising layer by hand from a test scene. Each button method reads the placement
 * index from the text field, where one is needed, and passes it straight to the VelmoraAds
 * singleton. The drop-down keeps its own value and tells its listeners about changes; Demo::start
 * adds the listener that writes the choice into the layer.
 */
#include "game/ads/Demo.h"

#include <charconv>
#include <stdexcept>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "game/ads/VelmoraAds.h"

void DemoDropdown::Select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= options.size())
        throw eng::LookupError("drop-down entry " + std::to_string(index) + " does not exist");
    // Choosing the current entry again notifies nobody.
    if (index == value) return;
    // Stored before the callbacks run, so a listener that reads value sees the new entry.
    value = index;
    // Loops over a copy, so a callback may add or remove listeners without invalidating the
    // iteration.
    for (auto& f : std::vector(on_value_changed)) f(index);
}

void Demo::start() {
    adShowMechanismDropdown->on_value_changed.push_back([](int k) {
        VelmoraAds& ads = VelmoraAds::Instance();
        // The entry's index becomes the enumeration value unchanged, so the order of the options
        // has to follow the order of AdShowMechanism.
        ads.adShowMechanism = static_cast<VelmoraStudio::AdShowMechanism>(k);
        eng::log_info(VelmoraStudio::enum_name(ads.adShowMechanism));
    });
}

int Demo::Index() const {
    const std::string& text = sceneIndexInput->text;
    int out = 0;
    // from_chars skips no blanks and takes no plus sign: "12" gives 12 and "-3" gives -3, while "
    // 5", "+5" and "12a" throw, as does a number too large for int. Whether such a placement
    // exists is not checked here.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        throw std::invalid_argument("\"" + text + "\" is not a placement index");
    return out;
}

// Index() is evaluated before the layer is called, so bad text throws and no ad call is made; the
// same holds for the other methods that use it.
void Demo::ShowBanner() { VelmoraAds::Instance().ShowBanner(Index()); }
void Demo::HideBanner() { VelmoraAds::Instance().HideBanner(Index()); }
void Demo::DestroyBanner() { VelmoraAds::Instance().DestroyBanner(Index()); }
void Demo::ShowInterstitial() { VelmoraAds::Instance().ShowInterstitial(Index()); }
void Demo::ShowMREC() { VelmoraAds::Instance().ShowMREC(Index()); }
void Demo::HideMREC() { VelmoraAds::Instance().HideMREC(Index()); }
void Demo::DestroyMREC() { VelmoraAds::Instance().DestroyMREC(Index()); }
// Takes no placement, so it works whatever the text field holds.
void Demo::LoadRewarded() { VelmoraAds::Instance().LoadRewardedVideo(); }
void Demo::ShowRewarded() {
    VelmoraAds::Instance().ShowRewardedVideo(
        Index(), {this, [] { eng::log_info("Rewarded Video Completed! Here is the Reward!"); }});
}
void Demo::ShowAppOpen() { VelmoraAds::Instance().ShowAppOpenAd(); }
// Only scenes of the app's scene list load; any other text logs the engine's error.
void Demo::LoadScene() { eng::world().load_scene(sceneIndexInput->text); }

namespace {
// on_value_changed is not registered, so listeners are added in code, as Demo::start does.
const auto reg_dropdown = eng::register_type<DemoDropdown>("DemoDropdown")
                              .method("Select", &DemoDropdown::Select)
                              .field("options", &DemoDropdown::options)
                              .field("value", &DemoDropdown::value);
const auto reg_demo = eng::register_type<Demo>("Demo")
                          .method("ShowBanner", &Demo::ShowBanner)
                          .method("HideBanner", &Demo::HideBanner)
                          .method("DestroyBanner", &Demo::DestroyBanner)
                          .method("ShowInterstitial", &Demo::ShowInterstitial)
                          .method("ShowMREC", &Demo::ShowMREC)
                          .method("HideMREC", &Demo::HideMREC)
                          .method("DestroyMREC", &Demo::DestroyMREC)
                          .method("LoadRewarded", &Demo::LoadRewarded)
                          .method("ShowRewarded", &Demo::ShowRewarded)
                          .method("ShowAppOpen", &Demo::ShowAppOpen)
                          .method("LoadScene", &Demo::LoadScene)
                          .field("sceneIndexInput", &Demo::sceneIndexInput)
                          .field("adShowMechanismDropdown", &Demo::adShowMechanismDropdown);
const auto reg_testing = eng::register_type<Testing>("Testing")
                             .method("banner", &Testing::banner)
                             .method("inter", &Testing::inter)
                             .method("reward", &Testing::reward)
                             .method("CompleteMethod", &Testing::CompleteMethod);
}  // namespace
