/*
 * Opens a panel when the platform reports no network, once at start and, if checkOnUpdate is on,
 * on a repeating timer. awake decides first which copy survives a scene change, and start then
 * runs the checks. The timer names its method by the string registered at the bottom, so the two
 * must match.
 */
#include "game/ads/CheckInternetConnection.h"

#include "engine/registry.h"
#include "engine/world.h"

eng::Ref<CheckInternetConnection> CheckInternetConnection::Instance;

void CheckInternetConnection::awake() {
    if (!isPersistant) return;
    // A reference left over from a destroyed copy does not count, so this copy then takes the
    // slot.
    if (CheckInternetConnection* kept = Instance.get(); kept && !kept->destroyed() && kept != this) {
        // At once, so this copy never starts or checks.
        eng::world().destroy_immediate(object());
        return;
    }
    Instance = ref<CheckInternetConnection>();
    eng::world().dont_destroy_on_load(object());
}

void CheckInternetConnection::start() {
    CheckForInternet();
    // The first repeat comes a full interval after the direct check: with 10, at 0, 10 and 20
    // seconds.
    if (checkOnUpdate) invoke_repeating("CheckForInternet", updateCheckIntervalInSec, updateCheckIntervalInSec);
}

void CheckInternetConnection::CheckForInternet() {
    // Only ever shows the panel; a network that comes back does not hide it.
    if (!eng::world().platform().reachable()) networkNotAvailablePanel->set_active(true);
}

void CheckInternetConnection::Retry() {
    // Still offline, this does nothing and the panel stays as it is.
    if (eng::world().platform().reachable()) eng::world().load_scene(0);
}

void CheckInternetConnection::QuitGame() { eng::world().platform().quit(); }

namespace {
using C = CheckInternetConnection;
const auto reg = eng::register_type<CheckInternetConnection>("CheckInternetConnection")
                     .method("CheckForInternet", &C::CheckForInternet)
                     .method("Retry", &C::Retry)
                     .method("QuitGame", &C::QuitGame)
                     .field("networkNotAvailablePanel", &C::networkNotAvailablePanel)
                     .field("isPersistant", &C::isPersistant)
                     .field("checkOnUpdate", &C::checkOnUpdate)
                     .field("updateCheckIntervalInSec", &C::updateCheckIntervalInSec);
}  // namespace
