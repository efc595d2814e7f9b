// The wardrobe handlers, the gem purchases, the preview revert and the makeup application of the dress-up scene.
// Used by the scene "MainScene_DressUp".
#include <algorithm>
#include <initializer_list>

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/ads/MaxMediationManager.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/ItemButtons.h"
#include "game/contest/dressup/MainSceneDU_Script.h"
#include "game/contest/dressup/PanelsScript.h"
#include "game/contest/dressup/ScribbleImageController.h"
#include "game/shell/GameManager.h"

using du::bought;
using du::category_of;
using du::kid;
using du::number_of;
using du::set_icon;
using du::tweens;
using eng::Ease;
using eng::store;
using M = MainSceneDU_Script;

// One wardrobe category: what its handler does on a pick and a clear, which numbers cost gems, the daily task it
// counts, and how the done step reverts an unbought preview.
struct WardrobeCategory {
    // Matched in full against the text before the first "_" of an item's name, in buy_item and
    // Check_Wait, and against the string each handler passes to row. A category spelled
    // differently from its buttons is skipped by both of those loops.
    const char* category;    // the item buttons' name before the "_"
    const char* clear_name;  // its clear button
    // Index of the child of CharObj that wears the item. The lists below hold such indexes too,
    // and their order does not matter because each one only switches a renderer on or off.
    int slot;                // of the model
    // Put straight in front of the icon's sprite name to form the resource path, so it has to end
    // in "/" and the folder's sprites must be named like the icons.
    const char* folder;
    std::initializer_list<int> pick_show, pick_hide;
    const char* clear_sprite;  // loaded into the slot by the clear; none: the clear hides the slot
    std::initializer_list<int> clear_show, clear_hide;
    // An initializer_list does not own its elements. The lists here live as long as the program
    // because the rows are initialised in place in a namespace-scope array; a row built as a
    // temporary elsewhere would leave them dangling.
    std::initializer_list<const char*> paid;  // compared as text
    bool outfit;                              // the contest's outfit: sets GameManager.DressWear
    const char* counter = nullptr;            // daily task: counter, day, target and the visit's two flags
    int day = 0, target = 0;
    // Pointers to members, so one pair of functions can serve every task while each category keeps
    // its own flags in the scene script. Both must be set wherever counter is set, since
    // count_pick and uncount dereference them after testing only counter.
    int M::*picked = nullptr;
    int M::*counted = nullptr;
    bool hippie_only = false;
    // Played on a pick after the common tap handling; a negative value means none.
    int extra_sound = -1;
    const char* revert_sprite = nullptr;  // the done step's revert: this sprite into the slot, else it hides the slot
    // Needed only where the done step itself has to drop the outfit; a pick of an unbought outfit
    // item has already reset DressWear in wardrobe.
    bool revert_clears_outfit = false;
};

namespace {

// Slots 0, 3 and 4 exclude each other: the dress rows show 0 and hide 3 and 4, while Shirt and
// Bottom show 3 and 4 and hide 0. A new outfit row has to keep this up, or a dress and a separate
// top would be drawn together. The designated initialisers must follow the declaration order of
// the fields.
const WardrobeCategory kWardrobe[] = {
    {.category = "PartyDress",
     .clear_name = "ClearBtn_Party",
     .slot = 0,
     .folder = "PartyDresses/",
     .pick_show = {0},
     .pick_hide = {3, 4},
     .clear_sprite = "DefaultDress",
     .clear_show = {0},
     .clear_hide = {3, 4},
     .paid = {"4", "5", "6", "10", "11", "12", "13", "16", "17"},
     .outfit = true,
     .revert_sprite = "DefaultDress"},
    {.category = "WeddingDress",
     .clear_name = "ClearBtn_Wedding",
     .slot = 0,
     .folder = "WeddingDresses/",
     .pick_show = {0},
     .pick_hide = {3, 4},
     .clear_sprite = "DefaultDress",
     .clear_show = {0},
     .clear_hide = {3, 4},
     .paid = {"2", "3", "5", "7", "9", "12", "13"},
     .outfit = true,
     .revert_sprite = "DefaultDress"},
    {.category = "CoffeeDress",
     .clear_name = "ClearBtn_Coffee",
     .slot = 0,
     .folder = "CoffeDresses/",
     .pick_show = {0},
     .pick_hide = {3, 4},
     .clear_sprite = "DefaultDress",
     .clear_show = {0},
     .clear_hide = {3, 4},
     .paid = {"2", "4", "5", "6", "7", "13", "14"},
     .outfit = true,
     .revert_sprite = "DefaultDress"},
    {.category = "GymDress",
     .clear_name = "ClearBtn_Gym",
     .slot = 0,
     .folder = "GymDresses/",
     .pick_show = {0},
     .pick_hide = {3, 4},
     .clear_sprite = "DefaultDress",
     .clear_show = {0},
     .clear_hide = {3, 4},
     .paid = {"6", "7", "9", "11"},
     .outfit = true,
     .revert_sprite = "DefaultDress"},
    {.category = "BeachDress",
     .clear_name = "ClearBtn_Beach",
     .slot = 0,
     .folder = "BeachDresses/",
     .pick_show = {0},
     .pick_hide = {3, 4},
     .clear_sprite = "DefaultDress",
     .clear_show = {0},
     .clear_hide = {3, 4},
     .paid = {"2", "4", "5", "9"},
     .outfit = true,
     .revert_sprite = "DefaultDress"},
    {.category = "CasualDress",
     .clear_name = "ClearBtn_Casual",
     .slot = 0,
     .folder = "CasualDresses/",
     .pick_show = {0},
     .pick_hide = {3, 4},
     .clear_sprite = "DefaultDress",
     .clear_show = {0},
     .clear_hide = {3, 4},
     .paid = {"2", "3", "6", "7", "8", "13"},
     .outfit = true,
     .revert_sprite = "DefaultDress"},
    {.category = "Shirt",
     .clear_name = "ClearBtn_Top",
     .slot = 3,
     .folder = "Shirts/",
     .pick_show = {3, 4},
     .pick_hide = {0},
     .clear_sprite = "Shirt_Default",
     .clear_show = {3, 4},
     .clear_hide = {0},
     .paid = {"3", "5", "8", "9"},
     .outfit = true,
     .counter = "UseTop",
     .day = 6,
     .target = 1,
     .picked = &M::t1,
     .counted = &M::t_task,
     .hippie_only = true,
     .revert_sprite = "Shirt_Default",
     .revert_clears_outfit = true},
    {.category = "Bottom",
     .clear_name = "ClearBtn_Bottom",
     .slot = 4,
     .folder = "Bottoms/",
     .pick_show = {4, 3},
     .pick_hide = {0},
     .clear_sprite = "Bottom_Default",
     .clear_show = {3, 4},
     .clear_hide = {0},
     .paid = {"3", "5", "8", "9"},
     .outfit = true,
     .revert_sprite = "Bottom_Default"},
    {.category = "Hair",
     .clear_name = "ClearBtn_Hair",
     .slot = 1,
     .folder = "HairFolder/",
     .clear_sprite = "HairDefault",
     .paid = {"2", "4", "5", "8", "11", "14", "16", "20", "22", "23", "26", "27"},
     .extra_sound = 20,
     .revert_sprite = "HairDefault"},
    {.category = "Shoes",
     .clear_name = "ClearBtn_Shoes",
     .slot = 2,
     .folder = "Shoes/",
     .pick_show = {2},
     .clear_hide = {2},
     .paid = {"2", "4", "5", "10", "11", "15"}},
    {.category = "Necklace",
     .clear_name = "ClearBtn_Necklace",
     .slot = 6,
     .folder = "Necklace/",
     .pick_show = {6},
     .clear_hide = {6},
     .paid = {"3", "6", "8", "9", "11", "15"},
     .counter = "UseNecklace",
     .day = 5,
     .target = 3,
     .picked = &M::N1,
     .counted = &M::N_T},
    {.category = "Earring",
     .clear_name = "ClearBtn_Earring",
     .slot = 7,
     .folder = "Earrings/",
     .pick_show = {7},
     .clear_hide = {7},
     .paid = {"3", "5", "9", "10", "13", "16", "18"},
     .counter = "UseEarrings",
     .day = 1,
     .target = 2,
     .picked = &M::a,
     .counted = &M::c_t},
    {.category = "Bracelet",
     .clear_name = "ClearBtn_Bracelet",
     .slot = 8,
     .folder = "Bracelet/",
     .pick_show = {8},
     .clear_hide = {8},
     .paid = {"2", "3", "7", "8", "10"},
     .counter = "Use2Bracelet",
     .day = 3,
     .target = 2,
     .picked = &M::Brace1,
     .counted = &M::Brace_t},
    {.category = "BrideVeil",
     .clear_name = "ClearBtn_BrideVeil",
     .slot = 9,
     .folder = "BrideVeil/",
     .pick_show = {9},
     .clear_hide = {9},
     .paid = {"3", "5"},
     .counter = "BrideVeilT",
     .day = 4,
     .target = 1,
     .picked = &M::BV1,
     .counted = &M::BV_t},
    {.category = "Bag",
     .clear_name = "ClearBtn_Bag",
     .slot = 5,
     .folder = "BagsFolder/",
     .pick_show = {5},
     .clear_hide = {5},
     .paid = {"2", "5", "8", "9", "12", "13", "20", "21", "26", "29", "30"},
     .counter = "Use4Bag",
     .day = 2,
     .target = 4,
     .picked = &M::b1,
     .counted = &M::b_t},
    {.category = "Glasses",
     .clear_name = "ClearBtn_Glasses",
     .slot = 18,
     .folder = "Glasses/",
     .pick_show = {18},
     .clear_hide = {18},
     .paid = {"3", "5", "6", "10", "12"},
     .counter = "UseGlasses5",
     .day = 6,
     .target = 5,
     .picked = &M::g1,
     .counted = &M::g1_t},
    {.category = "Belt",
     .clear_name = "ClearBtn_Belt",
     .slot = 19,
     .folder = "Belts/",
     .pick_show = {19},
     .clear_hide = {19}},
};
// Index of the Belt row, which must stay last: the loops in buy_item and Check_Wait stop before
// it, so belts are neither sold nor reverted. The rows before it are 0 (PartyDress) to 15
// (Glasses); one added among them means raising this to 17.
constexpr std::size_t kBelt = 16;

// Returns a reference into kWardrobe and not a copy, because wardrobe recognises the belt by the
// row's address.
const WardrobeCategory& row(const char* category) {
    for (const auto& c : kWardrobe)
        if (std::string_view(c.category) == category) return c;
    // Reached only by a handler whose string differs from the table, so a misspelling shows up on
    // the first press and not as a silent no-op.
    throw eng::LookupError(std::string("wardrobe category ") + category);
}

// Whole-text comparison: "2" does not match "02" or "12". An empty number, from a name without
// "_", matches nothing and so counts as free, as does every belt, whose list is empty.
bool paid(const WardrobeCategory& c, const std::string& n) {
    return std::any_of(c.paid.begin(), c.paid.end(), [&](const char* p) { return n == p; });
}
// Walks up the parent chain and starts at the object itself, so an object is within itself. The
// walk ends at a root, whose parent is null.
bool within(const eng::GameObject& o, const eng::GameObject& ancestor) {
    for (const eng::GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}
constexpr const char* kSquare = "UpdatedAssets/MakeUpData/SquareIcon";
constexpr const char* kSquareSelected = "UpdatedAssets/MakeUpData/SquareIcon_Selected";
// The categories buy_item passes on to the makeup steps. A name added here also needs a branch in
// the chain at that function's end, or the purchase closes the panel and applies nothing.
constexpr const char* kMakeupCategories[] = {"EyeShade", "BlushOn", "Lipstick", "EyeLash", "Lense"};

}  // namespace

namespace du {
// "Hair_12" gives "Hair". Without a "_" find returns npos and substr then yields the whole name.
std::string category_of(const std::string& name) { return name.substr(0, name.find('_')); }
// Takes the text between the first and second "_", or up to the end if there is no second. For
// "Bag_12_x" the marks are at 3 and 6, so it copies 6 - 3 - 1 = 2 characters from position 4:
// "12".
std::string number_of(const std::string& name) {
    auto first = name.find('_');
    if (first == std::string::npos) return {};
    auto second = name.find('_', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}
// The key is the item's full object name plus "_buy", the one buy_item writes. Renaming an item in
// the scene therefore loses its saved purchase.
bool bought(const eng::GameObject& item) { return store().get_int(item.name() + "_buy") == 1; }
void set_icon(eng::GameObject& button, const char* sprite, eng::Vec3 scale) {
    face(button) = resource(sprite);
    tweens().scale(button, scale, 0).ease(Ease::Linear);
}
}  // namespace du

// Only slides the panel out; it stays active. Forgetting the item matters as much as the movement,
// since buy_item then finds nothing to sell if it is pressed while the panel is still leaving.
void M::hide_price_panel() {
    tweens().move_y(*PricePanel, du::wy(*PP_OutDummy), 0.3f).ease(Ease::Linear);
    price_item_ = {};
}

// Adds one to the daily task at most once until uncount clears the flag, so trying several items
// of a category in a row counts as one use. For Necklace (day 5, target 3) a stored 0, 1 or 2 goes
// up, while 3 is greater than 3 - 1 and stays.
void M::count_pick(const WardrobeCategory& c) {
    if (!c.counter || (c.hippie_only && GameManager::Instance().ThemeName != "Hippie")) return;
    if (store().get_int("Day") != c.day || store().get_int(c.counter) > c.target - 1 || this->*c.picked != 0) return;
    store().set_int(c.counter, store().get_int(c.counter) + 1);
    this->*c.picked = 1;
    this->*c.counted = 1;
}

// Takes back only what count_pick added, which is what the counted flag records. The limit is the
// target itself and not one less, so a task that has just been completed can still go down: with
// target 3 a stored 3 becomes 2. Clearing both flags lets the next pick count again.
void M::uncount(const WardrobeCategory& c) {
    if (!c.counter || (c.hippie_only && GameManager::Instance().ThemeName != "Hippie")) return;
    if (store().get_int("Day") != c.day || store().get_int(c.counter) > c.target || this->*c.counted != 1) return;
    store().set_int(c.counter, store().get_int(c.counter) - 1);
    this->*c.picked = 0;
    this->*c.counted = 0;
}

// Shared body of all the category handlers; the pressed button's name decides between clearing and
// picking. A pick is put on the model before its price is looked at, so an unbought item shows as
// a preview until it is bought or Check_Wait reverts it.
void M::wardrobe(const WardrobeCategory& c) {
    eng::GameObject& button = du::pressed();
    const bool belt = &c == &kWardrobe[kBelt];
    // The done step judges the item remembered here. A belt leaves the earlier item in place, so
    // an unbought preview is still reverted after a belt pick. A clear button is remembered as
    // well, but its category is "ClearBtn", which has no row, so nothing is reverted after a
    // clear.
    if (!belt) Selected_Save = button.ref();
    auto slot = [&](int i) -> eng::GameObject& { return kid(*CharObj, std::size_t(i)); };
    if (button.name() == c.clear_name) {
        sound(6);
        if (c.clear_sprite) du::face(slot(c.slot)) = du::resource(c.clear_sprite);
        for (int i : c.clear_show) du::set_renderer_enabled(slot(i), true);
        for (int i : c.clear_hide) du::set_renderer_enabled(slot(i), false);
        hide_price_panel();
        // With the default clothes back on there is no chosen outfit; accessories and hair leave
        // the value alone.
        if (c.outfit) GameManager::Instance().DressWear.reset();
        eng::GameObject* panel = button.parent();
        if (!panel) throw eng::LookupError("panel of \"" + button.name() + "\"");
        // The clear button sits beside the item list and not in it, so the items are reached from
        // the panel: its first child, then that one's first child, whose children are the buttons.
        for (auto& item : kid(kid(*panel, 0), 0).children()) set_icon(*item, kSquare, {1, 1, 1});
        uncount(c);
        return;
    }
    count_pick(c);
    Tap_Items();
    if (c.extra_sound >= 0) sound(c.extra_sound);
    // The picture on the button names the sprite to wear; the button's own name supplies only the
    // category and number.
    const std::string icon = du::sprite_name(du::face(kid(button, 0)));
    if (eng::GameObject* container = button.parent())
        for (auto& item : container->children()) set_icon(*item, kSquare, {1, 1, 1});
    // A reference to the slot's sprite and not a copy, so the assignment below dresses the model,
    // and the later read through it gives the new outfit's name.
    std::string& worn = du::face(slot(c.slot));
    worn = du::resource(c.folder + icon);
    for (int i : c.pick_show) du::set_renderer_enabled(slot(i), true);
    for (int i : c.pick_hide) du::set_renderer_enabled(slot(i), false);
    // Has to follow the loop that resets the whole list, which includes this button; the other way
    // round the highlight would be wiped at once.
    set_icon(button, kSquareSelected, {1.14f, 1.1f, 1});
    // The sparkle takes its shape from the slot that has just changed and is drawn one sorting
    // order above it, so it covers the garment. This comes after the new sprite is set and before
    // the particles start.
    eng::GameObject& sparkle = kid(*ParticlesObject, 1);
    auto& ps = sparkle.require<eng::ParticleSystem>();
    ps.shape_sprite = slot(c.slot).require<eng::SpriteRenderer>().ref<eng::SpriteRenderer>();
    ps.sorting_order = slot(c.slot).require<eng::SpriteRenderer>().sorting_order + 1;
    ps.play();
    // Belts have no price and are no outfit, so a belt pick leaves the price panel as it is, even
    // when it is open for another item.
    if (belt) return;
    // An unbought outfit item must not stay recorded as worn, so the name is dropped while the
    // price panel is up. buy_item records it once the purchase goes through.
    if (paid(c, number_of(button.name())) && !bought(button)) {
        if (c.outfit) GameManager::Instance().DressWear.reset();
        PurchaseItems_fun(&button);
        return;
    }
    if (c.outfit) GameManager::Instance().DressWear = du::sprite_name(worn);
    hide_price_panel();
}

// The handlers differ only in the row they name. The strings must equal the table's category and
// not the function's name: CoffeDress_fun asks for "CoffeeDress" and Shirts_fun for "Shirt".
void M::PartyDress_fun() { wardrobe(row("PartyDress")); }
void M::WeddingDress_fun() { wardrobe(row("WeddingDress")); }
void M::CoffeDress_fun() { wardrobe(row("CoffeeDress")); }
void M::GymDress_fun() { wardrobe(row("GymDress")); }
void M::BeachDress_fun() { wardrobe(row("BeachDress")); }
void M::CasualDress_fun() { wardrobe(row("CasualDress")); }
void M::Shirts_fun() { wardrobe(row("Shirt")); }
void M::Bottoms_fun() { wardrobe(row("Bottom")); }
void M::Hair_fun() { wardrobe(row("Hair")); }
void M::Shoes_fun() { wardrobe(row("Shoes")); }
void M::Necklace_fun() { wardrobe(row("Necklace")); }
void M::Earrings_fun() { wardrobe(row("Earring")); }
void M::Bracelet_fun() { wardrobe(row("Bracelet")); }
void M::BrideVeil_fun() { wardrobe(row("BrideVeil")); }
void M::Bag_fun() { wardrobe(row("Bag")); }
void M::Glasses_fun() { wardrobe(row("Glasses")); }
void M::Belt_fun() { wardrobe(row("Belt")); }

// Opens the price panel for an item and remembers the item for buy_item. The panel is activated
// before it slides in, since hide_price_panel merely moves it away. A null item does nothing.
void M::PurchaseItems_fun(eng::GameObject* click) {
    if (!click) return;
    PricePanel->set_active(true);
    tweens().move_y(*PricePanel, du::wy(*PP_InDummy), 0.3f).ease(Ease::Linear);
    // The price exists only as text on the item's own price tag. It is copied to the panel
    // unparsed, and buy_item later turns the pressed button's label into a number.
    const std::string price = du::text_of(kid(kid(*click, 1), 2));
    eng::GameObject& card = kid(*PricePanel, 0);
    du::set_text(kid(card, 1), "This item costs " + price + " gems.");
    du::set_text(kid(kid(card, 0), 1), price);
    price_item_ = click->ref();
}

// Sells the remembered item and then applies it. The price comes from the pressed button's label
// and the balance from the gem bar's text, so both labels must be up to date when it is pressed.
// With no remembered item, or one that no longer exists, nothing happens.
void M::buy_item() {
    eng::GameObject& b = du::pressed();
    // The buy button buys the item its price panel was opened for, whatever was picked since.
    Obj item = MUPricePanel && within(b, *MUPricePanel) ? mu_price_item_ : price_item_;
    eng::GameObject* s = item.get();
    if (!s) return;
    // Read up front because it is needed at the end, as the outfit's name or as the lipstick or
    // lens sprite.
    const std::string n = du::sprite_name(du::face(kid(*s, 0)));
    sound(18);
    const int price = du::parse_int_or0(du::text_of(kid(b, 1)));
    eng::GameObject& bar = kid(*GemsBar, 1);
    const int balance = du::parse_int_or0(du::text_of(bar));
    // Exactly enough is enough: 500 gems buy an item for 500 and leave 0. With too few nothing is
    // stored and the panel stays open; only the sound has played.
    if (balance < price) return;
    const int left = balance - price;
    du::set_text(bar, std::to_string(left));
    // Must be stored before CloseMU_Panel runs below, because that resets the icon of an item
    // whose flag is still 0.
    store().set_int(s->name() + "_buy", 1);
    du::hide_price_tag(*s);
    store().set_int("GemsTotal", left);
    const std::string c = category_of(s->name());
    // A wardrobe item is already on the model from its pick, so closing the panel and recording an
    // outfit is all that is left to do.
    for (std::size_t i = 0; i < kBelt; ++i)
        if (c == kWardrobe[i].category) {
            hide_price_panel();
            if (kWardrobe[i].outfit) GameManager::Instance().DressWear = n;
            return;
        }
    if (std::find(std::begin(kMakeupCategories), std::end(kMakeupCategories), c) == std::end(kMakeupCategories)) return;
    // CloseMU_Panel reads mu_price_item_ to tell a lens from painted makeup, so the item may be
    // forgotten only after it.
    CloseMU_Panel();
    mu_price_item_ = {};
    if (c == "BlushOn") BlushOnApply();
    else if (c == "Lipstick") LipstickApply(n);
    else if (c == "Lense") LenseApply(n);
    else if (c == "EyeLash") EyelashApply();
    else if (c == "EyeShade") EyeShadeApply();
}

void M::DoneBtn_fun() {
    sound(3);
    for (auto& panel : MainPanel_Array) tweens().move_x(*panel, du::wx(*SidePanelOut_Dummy), 0.4f).ease(Ease::InQuint);
    Check_Wait();
}

// Undoes the preview if the last remembered pick costs gems and was not bought. An unbought
// "Hair_4" goes back to HairDefault, while "Hair_3" is not in the paid list and stays on. Clear
// buttons and makeup items match no row and fall out of the loop.
void M::Check_Wait() {
    eng::GameObject* s = Selected_Save.get();
    if (!s) return;
    hide_price_panel();
    const std::string c = category_of(s->name());
    for (std::size_t i = 0; i < kBelt; ++i) {
        const WardrobeCategory& w = kWardrobe[i];
        if (c != w.category) continue;
        if (!paid(w, number_of(s->name())) || store().get_int(s->name() + "_buy") != 0) return;
        eng::GameObject& slot = kid(*CharObj, std::size_t(w.slot));
        // Clothes and hair have a default sprite to return to; shoes and accessories have none, so
        // their renderer is switched off.
        if (w.revert_sprite) du::face(slot) = du::resource(w.revert_sprite);
        else du::set_renderer_enabled(slot, false);
        if (w.revert_clears_outfit) GameManager::Instance().DressWear.reset();
        Check_Timefun(Selected_Save);
        return;
    }
}

// Takes the reference by value and resolves it only after the wait, because the button may be gone
// by then. The 0.4 seconds equal the slide-out in DoneBtn_fun, so the highlight disappears once
// the panel has left.
eng::Steps M::Check_Timefun(Obj item) {
    co_await eng::wait(0.4);
    if (eng::GameObject* s = item.get()) {
        du::face(*s) = du::resource(kSquare);
        s->set_local_scale({1, 1, 1});
    }
}

// Ends a makeup preview, whether it was bought or not. buy_item calls it after storing the
// purchase, and it is also registered as a handler of its own.
void M::CloseMU_Panel() {
    spotlight(false);
    MUPricePanel->set_active(false);
    du::set_animator_enabled(kid(*CharObj, 11), true);
    // Prefers the item the makeup price panel was opened for, and falls back to the last selection
    // when there is none. Either may be null, hence the checks on s below.
    eng::GameObject* s = mu_price_item_ ? mu_price_item_.get() : Selected_Save.get();
    // The category comes from the icon's sprite name here, not from the button's name as
    // elsewhere, so lens icons must be named "Lense_...".
    if (s && category_of(du::sprite_name(du::face(kid(*s, 0)))) == "Lense") {
        du::set_renderer_enabled(kid(*CharObj, 14), true);
        du::set_renderer_enabled(kid(*CharObj, 22), false);
    } else {
        // Painted makeup lives in the groups under child 17, which are switched back on while the
        // renderers at 12, 13, 15 and 16 are hidden. A lens is a plain sprite in slot 14 and needs
        // only the swap with 22.
        for (auto& group : kid(*CharObj, 17).children()) group->set_active(true);
        for (int i : {12, 13, 15, 16}) du::set_renderer_enabled(kid(*CharObj, std::size_t(i)), false);
    }
    // Not bought: the button loses its highlight and goes back to its normal size. Makeup buttons
    // use the round icon where wardrobe buttons use the square one.
    if (s && store().get_int(s->name() + "_buy") == 0) {
        du::face(*s) = du::resource("CicleIcon");
        s->set_local_scale({1, 1, 1});
    }
}

// Switches the makeup focus on or off. Off writes the fixed sorting orders 100 and 7, not
// remembered ones, so a change to the resting order of either canvas has to be made here too.
void M::spotlight(bool on) {
    // While it is on, the bars go behind the dimming.
    BPCanvas->require<eng::Canvas>().sorting_order = on ? -3 : 100;
    BarsCanvas->require<eng::Canvas>().sorting_order = on ? -3 : 7;
    for (Obj* o : {&DimSM, &WhiteScreen}) (*o)->set_active(on);
    kid(*ObjectMasking, 0).set_active(on);
    kid(*ObjectMasking, 1).set_active(on);
    // The model's own renderer and slots 0 to 16, 18 and 19; not the painters, not the lens preview.
    const auto m = on ? eng::MaskInteraction::VisibleInsideMask : eng::MaskInteraction::None;
    CharObj->require<eng::SpriteRenderer>().mask_interaction = m;
    for (int i = 0; i <= 19; ++i)
        if (i != 17) kid(*CharObj, std::size_t(i)).require<eng::SpriteRenderer>().mask_interaction = m;
}

// Prepares painting with one makeup type: sets the global kind, enables the painter in that
// group's first child and slides the brushes in. The callers pass kind = group + 1, from 1 and 0
// for lipstick to 4 and 3 for eyelashes. Nothing here disables the painter of another group.
void M::apply_makeup(int kind, std::size_t group) {
    GameManager::Instance().val = kind;
    kid(kid(kid(*CharObj, 17), group), 0).require<ScribbleImageController>().set_enabled(true);
    tweens().move_x(*BrushesPanel, du::wx(*BrushPanel_InDummy), 0.3f).ease(Ease::Linear);
}

// Unlike the other painted kinds, the brush panel's first child shows the chosen product, so the
// sprite name has to be passed in.
void M::LipstickApply(const std::string& select) {
    du::face(kid(*BrushesPanel, 0)) = du::resource("LipticksFolder/" + select);
    apply_makeup(1, 0);
}
void M::BlushOnApply() { apply_makeup(2, 1); }
void M::EyeShadeApply() { apply_makeup(3, 2); }
void M::EyelashApply() { apply_makeup(4, 3); }
// A lens is not painted, so there is no brush or painter: the sprite goes straight into slot 14,
// whose renderer CloseMU_Panel has just switched on in buy_item.
void M::LenseApply(const std::string& select) { du::face(kid(*CharObj, 14)) = du::resource("LenseFolder/" + select); }

// Remembers the item that holds the pressed button, for CompleteMethod to unlock later. It has to
// run during the press itself, since the reward arrives after the ad. Without a parent an empty
// reference is kept and no item is unlocked.
void M::ShowRewardedVideo() {
    eng::GameObject* item = du::pressed().parent();
    obj = item ? item->ref() : Obj();
}

// Pays the reward: 3000 gems, added with saturation so that a huge total cannot wrap round, then
// the unlock flag. That flag is stored under the item's plain name, without the "_buy" that gem
// purchases use.
void M::CompleteMethod() {
    store().set_int("GemsTotal", eng::add_saturated(store().get_int("GemsTotal"), 3000));
    du::set_text(kid(*GemsBar, 1), std::to_string(store().get_int("GemsTotal")));
    if (eng::GameObject* item = obj.get()) store().set_int(item->name(), 1);
}

void M::RewardedUnlock() {
    ShowRewardedVideo();
    // A granted unlock shows at once: the item loses its price tag and takes clicks, as the next visit's refresh
    // shows it.
    MaxMediationManager::Instance().ShowRewardedAd({this, [this] {
                                                        // The flag must be stored before the panels are
                                                        // refreshed, or the refresh would still find the
                                                        // item locked.
                                                        CompleteMethod();
                                                        du::scene<PanelsScript>().AdsBuys_fun();
                                                    }});
}

namespace {

// The strings are written out by hand and do not follow a renamed member, so odd spellings such as
// "CoffeDress_fun" are part of the registered interface. LipstickApply and LenseApply are left
// out: they need a sprite name and are called from buy_item.
const auto reg = eng::register_type<M>("MainSceneDU_Script")
                     .field("MainPanel_Array", &M::MainPanel_Array)
                     .field("MakeupPanel_ArrayMain", &M::MakeupPanel_ArrayMain)
                     .field("Main_Panelscroll", &M::Main_Panelscroll)
                     .field("MakeupScroll", &M::MakeupScroll)
                     .field("MainBottomScroll", &M::MainBottomScroll)
                     .field("BG_Object", &M::BG_Object)
                     .field("DimScreen", &M::DimScreen)
                     .field("StartPU_Object", &M::StartPU_Object)
                     .field("CharObj", &M::CharObj)
                     .field("DressUp_Panel", &M::DressUp_Panel)
                     .field("ParticlesObject", &M::ParticlesObject)
                     .field("PricePanel", &M::PricePanel)
                     .field("GemsBar", &M::GemsBar)
                     .field("MUPricePanel", &M::MUPricePanel)
                     .field("ObjectMasking", &M::ObjectMasking)
                     .field("WhiteScreen", &M::WhiteScreen)
                     .field("DimSM", &M::DimSM)
                     .field("ExitBtn", &M::ExitBtn)
                     .field("SettingBar", &M::SettingBar)
                     .field("SoundsObject", &M::SoundsObject)
                     .field("MakeupBtn", &M::MakeupBtn)
                     .field("DressupBtn", &M::DressupBtn)
                     .field("BGBtn", &M::BGBtn)
                     .field("Comp_Btn", &M::Comp_Btn)
                     .field("SidePanels", &M::SidePanels)
                     .field("MakeupPanels", &M::MakeupPanels)
                     .field("BrushesPanel", &M::BrushesPanel)
                     .field("BG_Panels", &M::BG_Panels)
                     .field("MainPanelIcon", &M::MainPanelIcon)
                     .field("ExitPU", &M::ExitPU)
                     .field("MakeupBtnIn_Dummy", &M::MakeupBtnIn_Dummy)
                     .field("DressupBtnIn_Dummy", &M::DressupBtnIn_Dummy)
                     .field("BGBtnIn_Dummy", &M::BGBtnIn_Dummy)
                     .field("SidePanelIn_Dummy", &M::SidePanelIn_Dummy)
                     .field("SidePanelOut_Dummy", &M::SidePanelOut_Dummy)
                     .field("MakeupBtnOut_Dummy", &M::MakeupBtnOut_Dummy)
                     .field("DressupBtnOut_Dummy", &M::DressupBtnOut_Dummy)
                     .field("BGBtnOut_Dummy", &M::BGBtnOut_Dummy)
                     .field("MainSP_INDummy", &M::MainSP_INDummy)
                     .field("MainSP_OutDummy", &M::MainSP_OutDummy)
                     .field("BPMain_InDummy", &M::BPMain_InDummy)
                     .field("BPMain_OutDummy", &M::BPMain_OutDummy)
                     .field("Bottom_InDummy", &M::Bottom_InDummy)
                     .field("Bottom_OutDummy", &M::Bottom_OutDummy)
                     .field("BrushPanel_InDummy", &M::BrushPanel_InDummy)
                     .field("BrushPanel_OutDummy", &M::BrushPanel_OutDummy)
                     .field("CompIn_Dummy", &M::CompIn_Dummy)
                     .field("CompOut_Dummy", &M::CompOut_Dummy)
                     .field("PP_InDummy", &M::PP_InDummy)
                     .field("PP_OutDummy", &M::PP_OutDummy)
                     .field("BlinkHelper", &M::BlinkHelper)
                     .field("BPCanvas", &M::BPCanvas)
                     .field("BarsCanvas", &M::BarsCanvas)
                     .method("Tap_Items", &M::Tap_Items)
                     .method("ThemeLoad_fun", &M::ThemeLoad_fun)
                     .method("DressupBtn_fun", &M::DressupBtn_fun)
                     .method("MakeupBtn_fun", &M::MakeupBtn_fun)
                     .method("BGBtn_fun", &M::BGBtn_fun)
                     .method("DU_DoneBtn", &M::DU_DoneBtn)
                     .method("BottomPanel_Done", &M::BottomPanel_Done)
                     .method("BG_DoneBtn", &M::BG_DoneBtn)
                     .method("MainPanel_Btn", &M::MainPanel_Btn)
                     .method("MakeupMainPanel_Btn", &M::MakeupMainPanel_Btn)
                     .method("ExitPU_fun", &M::ExitPU_fun)
                     .method("Cross_Exitfun", &M::Cross_Exitfun)
                     .method("ExitOk", &M::ExitOk)
                     .method("Rateus", &M::Rateus)
                     .method("PartyDress_fun", &M::PartyDress_fun)
                     .method("WeddingDress_fun", &M::WeddingDress_fun)
                     .method("CoffeDress_fun", &M::CoffeDress_fun)
                     .method("GymDress_fun", &M::GymDress_fun)
                     .method("BeachDress_fun", &M::BeachDress_fun)
                     .method("CasualDress_fun", &M::CasualDress_fun)
                     .method("Shirts_fun", &M::Shirts_fun)
                     .method("Bottoms_fun", &M::Bottoms_fun)
                     .method("Hair_fun", &M::Hair_fun)
                     .method("Shoes_fun", &M::Shoes_fun)
                     .method("Necklace_fun", &M::Necklace_fun)
                     .method("Earrings_fun", &M::Earrings_fun)
                     .method("Bracelet_fun", &M::Bracelet_fun)
                     .method("BrideVeil_fun", &M::BrideVeil_fun)
                     .method("Bag_fun", &M::Bag_fun)
                     .method("Glasses_fun", &M::Glasses_fun)
                     .method("Belt_fun", &M::Belt_fun)
                     .method("PurchaseItems_fun", &M::PurchaseItems_fun)
                     .method("buy_item", &M::buy_item)
                     .method("DoneBtn_fun", &M::DoneBtn_fun)
                     .method("CloseMU_Panel", &M::CloseMU_Panel)
                     .method("Lense_fun", &M::Lense_fun)
                     .method("MUPurchaseItems_fun", &M::MUPurchaseItems_fun)
                     .method("BlushOnApply", &M::BlushOnApply)
                     .method("EyeShadeApply", &M::EyeShadeApply)
                     .method("EyelashApply", &M::EyelashApply)
                     .method("ShowRewardedVideo", &M::ShowRewardedVideo)
                     .method("CompleteMethod", &M::CompleteMethod)
                     .method("RewardedUnlock", &M::RewardedUnlock);
}  // namespace
