#pragma once
#include <string>

#include "engine/components.h"

// The contests' effects, one clip name each, in declared order.
#define SOUND_MANAGER_CLIPS(X)                                                                                        \
    X(bottomSelection)                                                                                                \
    X(ExitSound) X(playBtn) X(cakeSelection) X(startBtn) X(randomChar) X(themeSelection) X(themeSelected)             \
        X(vsSceneStart) X(audioVs) X(vsSound) X(entrySound) X(coverCut) X(liquidpouring) X(powdersound) X(dropSound)  \
            X(crackingSound) X(eggCracked) X(whiskSound) X(ovenDoorOpen) X(placeTheCake) X(ovenBtn) X(ovenSound)      \
                X(cakeBackedSound) X(IcingSound) X(cakeCuttingSound) X(panelUpSound) X(panelBtns) X(characterUpSound) \
                    X(btnSound) X(miniTaskCompleted) X(characterReadySound) X(dressUpSound) X(miniLoadingSound)       \
                        X(CakeAppears) X(JudgeAppear) X(Counting) X(CountingStop) X(LevelUp) X(Claim) X(StageBooth)   \
                            X(rewardPanels) X(TimerSound)

// The persistent effects player of the contests. The newest woken copy serves; callers pass its clip fields.
class SoundManager : public eng::Component {
public:
    static eng::Ref<SoundManager> Instance;

    eng::Ref<eng::AudioSource> source;         // one-shot effects
    eng::Ref<eng::AudioSource> sourceForLoop;  // the channel a caller can cut short
#define SOUND_MANAGER_DECLARE(name) std::string name;
    SOUND_MANAGER_CLIPS(SOUND_MANAGER_DECLARE)
#undef SOUND_MANAGER_DECLARE
    bool CanPlaySound = true;

    void awake() override;
    void Play(const std::string& clip);
    void Play(const std::string& clip, float vol);
    void PlayLoop(const std::string& clip);
    void StopLoop();
};
