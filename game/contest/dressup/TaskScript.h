// Used by the scene "SelectionScreen".
#pragma once
#include <cstdint>
#include <string>

#include "engine/clock.h"
#include "engine/object.h"
#include "engine/steps.h"

// Stores and reads the day timer's end time as text in the one fixed date form.
struct DateTimeExtension {
    static void SaveDate(eng::CivilSeconds date, const std::string& Key);
    // Reads "SavedDate" whatever key it is given; a missing or unreadable date is the current time.
    static eng::CivilSeconds GetSavedDate(const std::string& key);
};

// The hub's seven-day task board: three tasks a day, their progress and claims, and the 24-hour day timer.
class TaskScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> txt_timer, Obj_Tasks, Particle_Obj;

    void start() override { GetReward(); }
    void GetReward();
    void SavingFun();
    void ResetVal();
    void Claim_Btn();
    void hide_particles();

    // The countdown's text: whole hours, minutes and seconds left, nothing below zero ("25:0:0", "0:0:0").
    static std::string countdown(double seconds_left);

private:
    eng::Steps CheckTimer();
    eng::Steps AddGem_fun(eng::Ref<eng::GameObject> click);

    std::int64_t day_changed_frame_ = -1;
};
