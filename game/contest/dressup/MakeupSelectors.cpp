// The makeup selectors and the lenses of the dress-up scene: a free or bought colour arms its brush, a paid one not
// yet bought shows as a static preview inside the spotlight while the makeup price panel asks for gems.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/animator.h"
#include "engine/ui.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/ItemButtons.h"
#include "game/contest/dressup/MainSceneDU_Script.h"

using du::kid;
using du::tweens;
using eng::Ease;
using M = MainSceneDU_Script;

// One makeup kind: its paid numbers (from the button's name), what a free or bought pick runs, and the preview of
// an unbought one: the painted layers hidden, the static slot and its sprite, the eyelid and the eye layers' orders.
struct MakeupSelector {
    std::initializer_list<const char*> paid;  // compared as text
    void (*apply)(M&, const std::string& select);
    std::initializer_list<std::size_t> hidden_groups;  // of slot 17
    int slot;
    const char* folder;
    bool first_two_parts;  // the preview names its sprite by the icon name's first two parts only
    bool eyelid_shown;
    std::initializer_list<std::pair<int, int>> orders;  // slot, sorting order
};

namespace {

const MakeupSelector kLipstick{{"3", "5", "7", "8"},
                               [](M& m, const std::string& s) { m.LipstickApply(s); },
                               {0},
                               16,
                               "LipticksFolder/",
                               true,
                               false,
                               {{12, 25}, {13, 18}}};
const MakeupSelector kBlush{
    {"2", "5", "6", "7"}, [](M& m, const std::string&) { m.BlushOnApply(); }, {1}, 15, "BlushOn/", false, false,
    {{12, 25}, {13, 18}}};
const MakeupSelector kEyeShade{
    {"2", "4"}, [](M& m, const std::string&) { m.EyeShadeApply(); }, {2, 3}, 13, "EyeShades/", false, true, {{13, 29}}};
const MakeupSelector kEyelash{
    {"2", "4", "6", "9"}, [](M& m, const std::string&) { m.EyelashApply(); }, {3}, 12, "EyeLashes/", false, false,
    {{12, 25}, {13, 18}}};

// Lenses take their paid number from the icon's sprite name, their bought state from the button's name.
constexpr const char* kLensPaid[] = {"3", "5", "8", "9"};

bool listed(std::initializer_list<const char*> numbers, const std::string& n) {
    return std::any_of(numbers.begin(), numbers.end(), [&](const char* p) { return n == p; });
}

// "<a>_<b>_<rest>" -> "<a>_<b>".
std::string first_two_parts(const std::string& name) {
    auto first = name.find('_');
    if (first == std::string::npos) return name;
    return name.substr(0, name.find('_', first + 1));
}

eng::SpriteRenderer& slot_renderer(eng::GameObject& model, int i) {
    return kid(model, std::size_t(i)).require<eng::SpriteRenderer>();
}

}  // namespace

void M::preview_eyes(bool eyelid_shown, std::initializer_list<std::pair<int, int>> orders) {
    du::set_animator_enabled(kid(*CharObj, 11), false);
    du::set_renderer_enabled(kid(*CharObj, 11), eyelid_shown);
    for (auto [slot, order] : orders) slot_renderer(*CharObj, slot).sorting_order = order;
}

void M::makeup_selector(const MakeupSelector& s, eng::GameObject* click, const std::string& select,
                        const std::string& c) {
    if (!click) return;
    if (!listed(s.paid, du::number_of(c)) || du::bought(*click)) {
        s.apply(*this, select);
        return;
    }
    for (std::size_t g : s.hidden_groups) kid(kid(*CharObj, 17), g).set_active(false);
    eng::GameObject& slot = kid(*CharObj, std::size_t(s.slot));
    du::set_renderer_enabled(slot, true);
    du::face(slot) = du::resource(s.folder + (s.first_two_parts ? first_two_parts(select) : select));
    preview_eyes(s.eyelid_shown, s.orders);
    MUPurchaseItems_fun(click);
}

void M::LipstickFun(eng::GameObject* click, const std::string& select, const std::string& c) {
    makeup_selector(kLipstick, click, select, c);
}
void M::blushFun(eng::GameObject* click, const std::string& select, const std::string& c) {
    makeup_selector(kBlush, click, select, c);
}
void M::EyeShadeFun(eng::GameObject* click, const std::string& select, const std::string& c) {
    makeup_selector(kEyeShade, click, select, c);
}
void M::EyelashFun(eng::GameObject* click, const std::string& select, const std::string& c) {
    makeup_selector(kEyelash, click, select, c);
}

void M::Lense_fun() {
    eng::GameObject& button = du::pressed();
    Selected_Save = button.ref();
    const std::string select = du::sprite_name(du::face(kid(button, 0)));
    if (eng::GameObject* row = button.parent())
        for (auto& b : row->children()) du::set_icon(*b, "CicleIcon", {1, 1, 1});
    if (button.name() == "Reset_Lense") {
        sound(6);
        du::face(kid(*CharObj, 14)) = du::resource("DefaultLense");
        return;
    }
    Tap_Items();
    const std::string n = du::number_of(select);
    if (std::find(std::begin(kLensPaid), std::end(kLensPaid), n) == std::end(kLensPaid) || du::bought(button)) {
        LenseApply(select);
    } else {
        du::face(kid(*CharObj, 22)) = du::resource("LenseFolder/" + select);
        preview_eyes(false, {{12, 25}, {13, 18}});
        du::set_renderer_enabled(kid(*CharObj, 14), false);
        du::set_renderer_enabled(kid(*CharObj, 22), true);
        MUPurchaseItems_fun(&button);
    }
    du::set_icon(button, "CicleIcon_Selected", {1.14f, 1.1f, 1});
}

void M::MUPurchaseItems_fun(eng::GameObject* click) {
    if (!click) return;
    tweens().move_x(*BrushesPanel, du::wx(*BrushPanel_OutDummy), 0.17f).ease(Ease::Linear);
    spotlight(true);
    MUPricePanel->set_active(true);
    du::set_text(kid(kid(*MUPricePanel, 0), 1), du::text_of(kid(kid(*click, 1), 2)));
    mu_price_item_ = click->ref();
}
