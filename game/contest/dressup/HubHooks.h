// Four small hooks of the hub and the result screen: the animation events Event_Script and AvatarSound, the
// contest entry DressUpEntry and the headless pop-in PopIn.
// Used by the scenes "FinalScene", "MainScene_DressUp" and "SelectionScreen".
#pragma once
#include <string>

#include <vector>

#include "engine/math.h"
#include "engine/object.h"

// Animation-event hooks of the hub's and the result screen's animations; each finds its scene's script by type.
class Event_Script : public eng::Component {
public:
    void Arrow_fun();
    void CurtainSound();
    void Sound2();
    void PlayParticle();
    void BtnTrue();
    void treasueSound();
    void RewardSound();
};

class AvatarSound : public eng::Component {
public:
    void Sound_fun();
};

// The hub's way into a contest, bound in its scene data: a theme tile chooses the theme and rolls the opponent,
// the versus animation's end opens the dress-up scene through the contest loader.
class DressUpEntry : public eng::Component {
public:
    void ChooseTheme(const std::string& theme);
    void OpenDressUp();
};

// What an animation does to the screen, headless: its event "PopIn" grows the first `count` targets (all of them
// for 0) to `scale` over `duration`.
class PopIn : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> targets;
    eng::Vec3 scale{1, 1, 1};
    float duration = 0.3f;
    void Grow(int count);
};

// The eyelid's blink, headless: the blink clip's event "Lid" shows (1: the eye shut) or hides (0) its object's
// sprite, the one thing of the blink that the dress-up and stage scripts read.
class EyelidBlink : public eng::Component {
public:
    void Lid(int shut);
};
