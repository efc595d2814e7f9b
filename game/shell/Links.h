#pragma once

// Outbound addresses of the shell screens, opened in the system browser or store app.
namespace links {

// Followed directly by the running app's identifier.
inline constexpr const char* kStoreListingPrefix = "https://play.google.com/store/apps/details?id=";
inline constexpr const char* kPrivacyPolicy = "https://sweetkit-games.example.com/privacy-policy.html";
inline constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/dev?id=5700313618786177705";
// The makeup-salon listing: behind the level selection's store icon, and the helper's rate link.
inline constexpr const char* kStoreIconListing =
    "https://play.google.com/store/apps/details?id=com.sweetkit.makeupsalon";

}  // namespace links
