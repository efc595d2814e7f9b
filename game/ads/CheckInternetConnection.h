#pragma once
// The no-network panel: shows it when a check finds no network; Retry starts the app again from the
// first scene once the network is back, Quit quits.

#include "engine/object.h"

class CheckInternetConnection : public eng::Component {
public:
    eng::Ref<eng::GameObject> networkNotAvailablePanel;
    bool isPersistant = false;
    bool checkOnUpdate = false;
    float updateCheckIntervalInSec = 10.f;

    // The persistent copy, set only when isPersistant is on.
    static eng::Ref<CheckInternetConnection> Instance;

    void CheckForInternet();
    void Retry();
    void QuitGame();

    void awake() override;
    void start() override;
};
