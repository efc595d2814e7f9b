#pragma once
#include "engine/object.h"

// The contests' music switcher: the first woken copy persists and serves; a later copy removes its own object.
// Children of BGSound: 0 loading music, 1 gameplay music, 2 versus music; a child plays while it is active.
class BgSoundScript : public eng::Component {
public:
    static eng::Ref<BgSoundScript> instance;

    eng::Ref<eng::GameObject> BGSound;
    bool isPlayingLoading = false;
    bool isPlayingGameplay = false;
    bool isPlayingVsScene = false;

    void awake() override;
    void LoadingSound();
    void GamePlaySound();
    void VSSceneSound();
    void PlayMusic();
    void StopMusic();

private:
    void choose(int child);
    void set_music(int child, bool on);
};
