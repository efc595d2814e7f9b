/*
 * Connects the batter scene's props to step methods of a script that is known only by its type
 * name. A table built once lists what pressing, dropping and releasing a prop does; the inherited
 * drag code picks the rows by prop name and calls the steps by method name. The script is searched
 * for when an action or step first needs it and then kept while it stays active. A second, simpler
 * component drags an object freely, without drops or rows.
 */
#include "game/crafting/common/Drag.h"

#include "engine/registry.h"

namespace {
using C = eng::Component;
using drag::Box;

// Sets a bool field of the scene script by name.
drag::Action<C> set_field(std::string field, bool v) {
    // The field is looked up when the action runs, not when the table is built, so a wrong name
    // shows up only on the press or release that uses it.
    return [field, v](eng::GameObject&, const drag::Script<C>& script) {
        C& s = script();
        const eng::FieldInfo* f = s.type().find_field(field);
        if (!f) throw eng::LookupError("field " + s.type().name + "." + field);
        eng::FieldContext ctx;
        f->set(s, v, ctx);
    };
}
drag::Action<C> call_named(std::string method) {
    return [method](eng::GameObject&, const drag::Script<C>& s) { drag::call_by_name(s(), method); };
}

// In the order xmin, xmax, ymin, ymax, with strict edges: a prop at (0, 0) passes, one at (0.73,
// 0) does not.
const Box kIngredients{-2.56f, 0.73f, -1.11f, 0.4f};
}  // namespace

const Drag::Rows& Drag::rows() const {
    using namespace drag;
    // Built on first use and shared by all instances, including subclasses that change only
    // script_type(). Rows must therefore hold no state of a single prop; actions receive the prop
    // as an argument.
    static const Rows r = [] {
        Rows v;
        auto ingredient = [&](std::string prop, std::vector<Action<C>> press, std::string step,
                              std::vector<Action<C>> release) {
            Row row;
            row.prop = std::move(prop);
            row.press = std::move(press);
            row.test = kIngredients;
            row.step_name = std::move(step);
            row.release = std::move(release);
            v.push_back(std::move(row));
        };
        // While held, the prop is drawn at order 14 with its child at 15, so the child stays in
        // front; the release puts the prop back to 2.
        ingredient("flour", {hide<C>("hand"), order<C>(14), child_order<C>(0, 15)}, "Flour_drag",
                   {show<C>("hand"), order<C>(2)});
        ingredient("jug", {order<C>(14), hide<C>("hand")}, "Milk_drag", {order<C>(2), show<C>("hand")});
        ingredient("egg", {order<C>(14), hide<C>("hand")}, "Egg_drag", {order<C>(2), show<C>("hand")});
        ingredient("egg1", {order<C>(14), hide<C>("hand")}, "Egg1_drag", {order<C>(2), show<C>("hand")});
        ingredient("plate", {order<C>(14), order_of<C>("better", 15), hide<C>("hand")}, "Butter_drag",
                   {order<C>(2), show<C>("hand")});
        ingredient("bowl-2-back",
                   {order<C>(14), child_order<C>(0, 17), child_order<C>(1, 15), child_order<C>(2, 16), hide<C>("hand")},
                   "bowl_drag",
                   {order<C>(2), child_order<C>(0, 3), child_order<C>(1, 3), child_order<C>(2, 3), show<C>("hand")});
        ingredient("sugar-pot", {order<C>(14), hide<C>("hand")}, "Sugar_drag", {order<C>(2), show<C>("hand")});
        Row tray;
        tray.prop = "try";
        tray.test = Inside{"oven"};
        tray.step_name = "try_move";
        v.push_back(tray);
        Row bowl;
        bowl.prop = "bowl-back";
        bowl.press = {hide<C>("hand1")};
        bowl.test = Inside{"try"};
        bowl.step_name = "Bowl_drag";
        bowl.release = {show<C>("hand1")};
        v.push_back(bowl);
        // A clamp never counts as a drop, so this row has no step and the tool stays draggable.
        // The press clears mix_helper, the default stop flag of the flip loop, before calling
        // mix_drag; the release sets it, so a loop watching it ends after its current cycle.
        Row whisk;
        whisk.prop = "bitter";
        whisk.press = {play<C>("beater_sound"), set_field("mix_helper", false), call_named("mix_drag")};
        whisk.test = Clamp{{0.05f, 1.632f, -0.477f, -0.139f}};
        whisk.release = {stop<C>("beater_sound"), set_field("mix_helper", true)};
        v.push_back(whisk);
        return v;
    }();
    return r;
}

eng::Component& Drag::script() const {
    if (eng::Component* s = kept_script()) return *s;
    const std::string_view wanted = script_type();
    eng::Component* found = nullptr;
    eng::world().for_each_active([&](eng::GameObject& o) {
        // Compares the exact type name, so a script derived from the wanted type under another
        // name is not found.
        for (auto& c : o.components())
            if (!c->destroyed() && c->type().name == wanted) {
                found = c.get();
                return false;
            }
        return true;
    });
    if (!found) throw eng::LookupError(std::string(wanted));
    return keep_script(*found);
}

void DragSelection::start() { eng::world().platform().multi_touch = false; }

void DragSelection::on_pointer_down() {
    auto& w = eng::world();
    eng::Vec3 p = w.pointer_world();
    // Keeping the distance from pointer to object stops the object from jumping to the pointer on
    // the first drag.
    offset = object().position() - p;
    w.platform().cursor_visible = true;
}

void DragSelection::on_pointer_drag() {
    auto& w = eng::world();
    eng::Vec3 p = w.pointer_world();
    object().set_position(p + offset);
    if (object().name() == "bg") {
        eng::Vec3 l = object().local_position();
        // The strip's height and depth are rewritten on each drag, leaving only x free. The limits
        // test the x read before this write: 3.0 ends at 2.49, and -3.0 at -2.49.
        object().set_local_position({l.x, 1.06f, 0});
        if (l.x < -2.49f) object().set_local_position({-2.49f, 1.06f, 0});
        else if (l.x > 2.49f) object().set_local_position({2.49f, 1.06f, 0});
    }
}

void DragSelection::on_pointer_up() { eng::world().platform().cursor_visible = true; }

namespace {
const auto reg = eng::register_type<Drag>("Drag").base<DragCompanion>();
const auto reg2 = eng::register_type<DragSelection>("DragSelection")
                      .field("screenPoint", &DragSelection::screenPoint)
                      .field("offset", &DragSelection::offset);
}  // namespace
