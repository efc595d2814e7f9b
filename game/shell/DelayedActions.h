#pragma once
#include <string>

#include "engine/object.h"
#include "engine/steps.h"
#include "game/shell/Links.h"

// A marker: adding it changes nothing else.
class ScaleBtnEffect : public eng::Component {};

// Small operations on scene objects found by name. The timed ones wait (game time), then look the object up
// and act once; each call runs on its own, several side by side. The others act at once.
class Helper : public eng::Component {
public:
    static eng::Ref<Helper> Instance;  // the first Helper that woke

    std::string RateLink = links::kStoreIconListing;
    std::string PolicyLink = links::kPrivacyPolicy;
    std::string MoreGameLink = links::kDeveloperPage;

    void awake() override;

    // Timed.
    void PlaySound(const std::string& s_name, float s_time);
    void StopSound(const std::string& s_name, float s_time);
    void PlayParticle(const std::string& p_name, float p_time);
    void StopParticle(const std::string& p_name, float p_time);
    void SetSortingOrder(const std::string& s_name, int SortingOrder, float s_time);
    void SetAlphaColor(const std::string& name, float time, float alpha);
    void enable_disable_collider(const std::string& name, bool flag, float time);
    void enable_disable_objects(eng::GameObject& go, bool flag, float time);
    void AddDrag(const std::string& name, float time);
    void AddScaleBtn(const std::string& name, float time);

    // Immediate.
    void SetMeshRenderer(const std::string& g_name, bool flag);
    void SetScale(const std::string& g_name, float scaleX, float scaleY, float time, float setDelay);
    void IndicationOn(const std::string& name);
    void IndicationOff(const std::string& name);
    void MoveObjectX(const std::string& name, float posX, float time, float delay);
    void MoveObjectY(const std::string& name, float posY, float time, float delay);
    void MoveObject(const std::string& name, float posX, float posY, float time, float delay);
    void SetParticlePosition(const std::string& ObjectName, const std::string& TargetObjectName);

    // Links.
    void CallBackRateLink();
    void CallBackPolicyLink();
    void CallBackMoreLink();

private:
    enum class Op { PlaySound, StopSound, PlayParticle, StopParticle, AddDrag, AddScaleBtn };
    // Parameters by value: the caller's strings are gone by the time the wait ends.
    eng::Steps after(Op op, std::string name, float seconds);
    eng::Steps sorting_after(std::string name, int order, float seconds);
    eng::Steps alpha_after(std::string name, float alpha, float seconds);
    eng::Steps collider_after(std::string name, bool flag, float seconds);
    eng::Steps active_after(eng::Ref<eng::GameObject> go, bool flag, float seconds);
};
