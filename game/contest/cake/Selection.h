// The contest hub's selection screens, five classes: the theme roulette SelectTheme_Script, the opponent roll
// SelectionAnim_Script, the popping title SelectionText, the versus screen's events ParticlesScript and the
// theme logo's LogoAniamtion_Script.
// Used by the scene "MainMenu_Scene".
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"

// The theme roulette: a border hops over the six theme tiles, three laps and then to a stop that differs from
// the last one ("LevelNo"), and the stop names the theme.
class SelectTheme_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> Themeobject;      // tiles 0..5, child 6 the border, child 7 the flash
    eng::Ref<eng::GameObject> SelectionObject;  // child 4 the next button
    std::vector<eng::Vec2> Border_Pos;
    int val = 0;
    int i = 0, j = 0;
    bool check = true;

    void Boarder_fun();
    // The theme whose tile sits at a border position; empty when none does.
    static const char* ThemeAt(eng::Vec3 local);

private:
    eng::Steps StartBtn_Wait();
    void RandomLevel_fun();
    eng::Steps Buttons_fun();
};

// The opponent roll: the icon blinks through candidates, stops on one, and a drawn index that differs from the
// last one ("RandomIcon") decides whether the name label shows.
class SelectionAnim_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> IconObject;             // child 1 the blinking icon, its child 0 the name label
    eng::Ref<eng::GameObject> SelectionScene_Object;  // child 2 the group moved in, child 3 an animator

    void RandomChar_fun();
    void StartSelection();

private:
    eng::Steps roll();
    void RandomCharText_Fun();
};

// A title that pops in when its object starts.
class SelectionText : public eng::Component {
public:
    eng::Ref<eng::GameObject> selectionTxt;
    void start() override { pop(); }

private:
    eng::Steps pop();
};

// The versus screen's animation events.
class ParticlesScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> Theme_Name;      // the theme logo
    eng::Ref<eng::GameObject> VsScene_Object;  // children 5 and 6 carry lightning effects

    void VS_fun();
    void Particle_VsLine();
    void AudioVs();
    void vsSound();
    void LogoAnimation() { LogoAnimation_Steps(); }
    void Wait_LogoAnimation() { pause_one_second(); }

private:
    eng::Steps LogoAnimation_Steps();
    eng::Steps pause_one_second();
};

// Restarts the theme logo's animation after a pause of 1 s.
class LogoAniamtion_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> Theme_Name;
    void Wait_LogoAnimation() { restart(); }

private:
    eng::Steps restart();
};
