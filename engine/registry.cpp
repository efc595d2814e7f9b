/*
 * Keeps the table that lets scene data and messages reach component types, methods and fields by
 * text name. Registrations, including the engine's own near the end, fill it while statics are
 * initialised; later lookups walk from a type to its bases. A call by name goes from the
 * component's type to its method entry, then through an argument check, and only then into the
 * stored wrapper. The JSON conversions turn scene values into field values and report bad input by
 * throwing.
 */
#include "engine/registry.h"

#include <stdexcept>

#include "engine/components.h"
#include "engine/scene_data.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

// Built on first use, because static initialisers in other source files may register types before
// this file's own statics are set up.
Registry& Registry::instance() {
    static Registry r;
    return r;
}

// The returned reference and the pointer in by_type_ stay valid as more types are added, since
// each TypeInfo is its own heap object owned by by_name_. A type added again under a second name
// keeps both names, and by_type then gives the later entry.
TypeInfo& Registry::add(std::string name, std::type_index type, std::string_view source_file) {
    auto& slot = by_name_[name];
    // Two types under one name would merge their methods and fields: a wrong name must stop the start.
    if (slot) throw std::logic_error("the component type name \"" + name + "\" is registered twice");
    slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
    slot->type = type;
    // The slash belongs to the prefix: with a root of "/w", "/w/game/A.cpp" becomes "game/A.cpp",
    // while "/w2/A.cpp" is left alone. A path outside the root is stored whole.
    const std::string_view root = SWEETKIT_SOURCE_DIR "/";
    if (source_file.starts_with(root)) source_file.remove_prefix(root.size());
    slot->source_file = std::string(source_file);
    by_type_[type] = slot.get();
    return *slot;
}

const TypeInfo* Registry::by_name(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::by_type(std::type_index t) const {
    auto it = by_type_.find(t);
    return it == by_type_.end() ? nullptr : it->second;
}

// typeid(void) marks a type without a declared base. A declared base that was not registered also
// gives nullptr, so the walks below end there.
const TypeInfo* TypeInfo::base() const {
    if (base_type == typeid(void)) return nullptr;
    return Registry::instance().by_type(base_type);
}

// Searches the type itself first and then its bases, so a method registered on the derived type
// hides one of the same name further up.
const MethodInfo* TypeInfo::find_method(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        auto it = t->methods.find(n);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::find_field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        auto it = t->fields.find(n);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

// Compares registered names, not C++ classes, and counts the type itself as a match.
bool TypeInfo::is_a(std::string_view type_name) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name == type_name) return true;
    return false;
}

// An empty argument passes for every kind; the wrappers made in TypeBuilder turn it into 0, false,
// an empty string or nullptr. An int passes for a float method and is converted, but a float is
// refused for an int method.
bool accepts(const MethodInfo& m, const Arg& arg) {
    using K = MethodInfo::Kind;
    bool ok = true;
    switch (m.kind) {
        case K::None: break;  // an argument sent to a method without one is dropped
        case K::Int: ok = std::holds_alternative<int>(arg) || std::holds_alternative<std::monostate>(arg); break;
        case K::Float:
            ok = std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg) ||
                 std::holds_alternative<std::monostate>(arg);
            break;
        case K::String:
            ok = std::holds_alternative<std::string>(arg) || std::holds_alternative<std::monostate>(arg);
            break;
        case K::Object:
            ok = !std::holds_alternative<int>(arg) && !std::holds_alternative<float>(arg) &&
                 !std::holds_alternative<std::string>(arg);
            break;
        // An object passes because the wrapper looks up the wanted component on it. The
        // component's class is not checked here: one of another class reaches the method as
        // nullptr.
        case K::Component:
            ok = std::holds_alternative<Component*>(arg) || std::holds_alternative<GameObject*>(arg) ||
                 std::holds_alternative<std::monostate>(arg);
            break;
    }
    return ok;
}

CallResult call_method(Component& c, std::string_view method, const Arg& arg) {
    const MethodInfo* m = c.type().find_method(method);
    if (!m) return CallResult::NoSuchMethod;
    if (!accepts(*m, arg)) return CallResult::BadArgument;
    m->call(c, arg);
    return CallResult::Ok;
}

// Works on a snapshot, since a called method may add or remove components and so disturb the list
// being walked. Components added meanwhile get no call. If three have the method and the first
// destroys the second, the result is 2.
int send_message(GameObject& target, std::string_view method, const Arg& arg) {
    std::vector<std::weak_ptr<Component>> comps;
    for (auto& c : target.components())
        if (!c->destroyed()) comps.push_back(c);
    int n = 0;
    for (auto& w : comps) {
        // The locked pointer keeps the component alive until its call returns, even if the method
        // removes it from the object.
        auto c = w.lock();
        if (!c || c->destroyed()) continue;
        if (call_method(*c, method, arg) == CallResult::Ok) ++n;
    }
    return n;
}

// ---------------- field conversions ----------------

namespace {
[[noreturn]] void bad(const char* want) { throw SceneDataError(std::string("expected ") + want); }
float num(const nlohmann::json& j) { return read_float(j); }
}  // namespace

// Numbers are range-checked: a value beyond float or int range would convert with undefined behaviour.
void json_to(const nlohmann::json& j, int& v, FieldContext&) { v = read_int(j); }
void json_to(const nlohmann::json& j, float& v, FieldContext&) { v = num(j); }
void json_to(const nlohmann::json& j, double& v, FieldContext&) { v = read_number(j); }
void json_to(const nlohmann::json& j, bool& v, FieldContext&) { v = read_bool(j); }
void json_to(const nlohmann::json& j, std::string& v, FieldContext&) { v = read_string(j); }
// Both numbers are read before the assignment, so a bad element throws with v unchanged.
void json_to(const nlohmann::json& j, Vec2& v, FieldContext&) {
    if (!j.is_array() || j.size() != 2) bad("[x, y]");
    v = {num(j[0]), num(j[1])};
}
// Two numbers are enough: [1, 2] gives (1, 2, 0).
void json_to(const nlohmann::json& j, Vec3& v, FieldContext&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 2)) bad("[x, y, z]");
    v = {num(j[0]), num(j[1]), j.size() == 3 ? num(j[2]) : 0.f};
}
// Without a fourth number alpha is 1, so [1, 0, 0] is opaque red.
void json_to(const nlohmann::json& j, Color& v, FieldContext&) {
    if (!j.is_array() || (j.size() != 4 && j.size() != 3)) bad("[r, g, b, a]");
    v = {num(j[0]), num(j[1]), num(j[2]), j.size() == 4 ? num(j[3]) : 1.f};
}
// JSON null clears the reference and needs no resolver; anything else does.
void json_to(const nlohmann::json& j, Ref<GameObject>& v, FieldContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!ctx.resolve_object) bad("no object reference here");
    GameObject* o = ctx.resolve_object(j);
    v = o ? o->ref() : Ref<GameObject>();
}
// Only "method" is required. A missing "target" or "component" leaves what b already held, whereas
// the argument is reset first.
void json_to(const nlohmann::json& j, Binding& b, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("method")) bad("{\"target\", \"method\"}");
    json_to(j.at("method"), b.method, ctx);
    if (j.contains("target")) json_to(j.at("target"), b.target, ctx);
    if (j.contains("component")) json_to(j.at("component"), b.component, ctx);
    b.arg = std::monostate{};
    if (j.contains("arg")) {
        auto& a = j.at("arg");
        // Integers are tested first because is_number() is true for them too: 3 becomes an int and
        // 3.0 a float, which an int method would refuse.
        if (a.is_number_integer()) b.arg = read_int(a);
        else if (a.is_number()) b.arg = read_float(a);
        else if (a.is_string()) b.arg = a.get<std::string>();
        else if (a.is_object() && a.contains("ref")) {
            GameObject* o = ctx.resolve_object(a);
            // With "component" the argument is that component, otherwise the object itself. A
            // reference that resolves to null is stored as a null object without looking for the
            // component.
            if (a.contains("component") && o) {
                std::string type = read_string(a.at("component"));
                Component* found = nullptr;
                for (auto& c : o->components())
                    if (c->type().is_a(type)) {
                        found = c.get();  // the first of that type, as a lookup by type finds it
                        break;
                    }
                if (!found) throw std::runtime_error("no component " + type + " on \"" + o->name() + "\"");
                b.arg = found;
            } else {
                b.arg = o;
            }
        } else bad("an int, number, string or {\"ref\"}");
    }
}

// ---------------- engine component types ----------------

namespace {
// Runs during static initialisation, where an exception ends the program, so a duplicate name
// stops the start. The quoted field names are the keys scene data uses and may differ from the
// members; renaming one breaks scenes that set it.
const bool registered = [] {
    register_type<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("order", &SpriteRenderer::sorting_order)
        .field("flip_x", &SpriteRenderer::flip_x)
        .field("flip_y", &SpriteRenderer::flip_y);
    register_type<SpriteMask>("SpriteMask").field("sprite", &SpriteMask::sprite);
    register_type<BoxCollider>("BoxCollider")
        .field("size", &BoxCollider::size)
        .field("center", &BoxCollider::center)
        .field("trigger", &BoxCollider::is_trigger);
    register_type<Rigidbody>("Rigidbody").field("kinematic", &Rigidbody::is_kinematic);
    register_type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("ignore_listener_pause", &AudioSource::ignore_listener_pause)
        .field("length", &AudioSource::length);
    // The key here is "sorting_order", while the sprite, image and canvas types use "order".
    register_type<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("play_on_awake", &ParticleSystem::play_on_awake)
        .field("start_color", &ParticleSystem::start_color)
        .field("shape_sprite", &ParticleSystem::shape_sprite)
        .field("sorting_order", &ParticleSystem::sorting_order);
    register_type<Camera>("Camera").field("size", &Camera::orthographic_size);
    register_type<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("size", &Image::size)
        .field("fill", &Image::fill_amount)
        .field("raycast_target", &Image::raycast_target)
        .field("order", &Image::sorting_order);
    register_type<RawImage>("RawImage")
        .field("texture", &RawImage::texture)
        .field("color", &RawImage::color)
        .field("size", &RawImage::size);
    register_type<Text>("Text").field("text", &Text::text);
    register_type<Button>("Button").field("interactable", &Button::interactable).field("on_click", &Button::on_click);
    register_type<Toggle>("Toggle")
        .field("is_on", &Toggle::is_on)
        .field("interactable", &Toggle::interactable)
        .field("on_value_changed", &Toggle::on_value_changed);
    register_type<Scrollbar>("Scrollbar").field("value", &Scrollbar::value);
    // These keys set the normalized scroll positions; they are not switches for the scroll
    // directions.
    register_type<ScrollRect>("ScrollRect")
        .field("vertical", &ScrollRect::vertical_normalized_position)
        .field("horizontal", &ScrollRect::horizontal_normalized_position);
    register_type<InputField>("InputField")
        .field("text", &InputField::text)
        .field("character_limit", &InputField::character_limit)
        .field("interactable", &InputField::interactable)
        .field("end_edit", &InputField::end_edit);
    register_type<Canvas>("Canvas").field("order", &Canvas::sorting_order);
    register_type<TapButton>("TapButton")
        .field("target", &TapButton::target)
        .field("press", &TapButton::press_message)
        .field("release", &TapButton::release_message)
        .field("item", &TapButton::item_number);
    return true;
}();
}  // namespace

// Calling this from elsewhere makes a linker that takes the engine from a static library include
// this object file, and with it the initialiser above. The body has no work of its own.
void link_engine_types() { (void)registered; }

}  // namespace eng
