#pragma once
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/scene_data.h"

namespace eng {

// An argument of a method called by name (buttons, animation events, tap-button messages, invokes).
using Arg = std::variant<std::monostate, int, float, std::string, GameObject*, Component*>;

// What a scene-data field value needs beyond the JSON: resolving object references of the file being loaded.
struct FieldContext {
    std::function<GameObject*(const nlohmann::json&)> resolve_object;  // throws std::runtime_error with a message
};

struct MethodInfo {
    enum class Kind { None, Int, Float, String, Object, Component } kind = Kind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct FieldInfo {
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> set;
    std::function<void(Component&, const Component&)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base_type = typeid(void);  // resolved lazily: registration order across files is unknown
    std::function<std::shared_ptr<Component>()> make;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, FieldInfo, std::less<>> fields;
    // Where the type registered, relative to the source tree ("game/shell/SplashManager.cpp"): a reader of a scene
    // finds its code by the types the scene names, whatever the files are called.
    std::string source_file;

    const MethodInfo* find_method(std::string_view n) const;
    const FieldInfo* find_field(std::string_view n) const;
    bool is_a(std::string_view type_name) const;
    const TypeInfo* base() const;
};

class Registry {
public:
    // Throws std::logic_error for a name already taken.
    TypeInfo& add(std::string name, std::type_index type, std::string_view source_file = {});
    const TypeInfo* by_name(std::string_view name) const;
    const TypeInfo* by_type(std::type_index t) const;
    static Registry& instance();

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
    std::map<std::type_index, TypeInfo*> by_type_;
};

// Result of a call by name; the engine logs the failures.
enum class CallResult { Ok, NoSuchMethod, BadArgument };
// The method takes this argument (a method without one takes any, and drops it).
bool accepts(const MethodInfo& m, const Arg& arg);
CallResult call_method(Component& c, std::string_view method, const Arg& arg = {});
// Every component of the object that has the method receives the call. Returns how many did.
int send_message(GameObject& target, std::string_view method, const Arg& arg = {});

// ---- field conversion from scene data ----
void json_to(const nlohmann::json& j, int& v, FieldContext&);
void json_to(const nlohmann::json& j, float& v, FieldContext&);
void json_to(const nlohmann::json& j, double& v, FieldContext&);
void json_to(const nlohmann::json& j, bool& v, FieldContext&);
void json_to(const nlohmann::json& j, std::string& v, FieldContext&);
void json_to(const nlohmann::json& j, Vec2& v, FieldContext&);
void json_to(const nlohmann::json& j, Vec3& v, FieldContext&);
void json_to(const nlohmann::json& j, Color& v, FieldContext&);
void json_to(const nlohmann::json& j, Ref<GameObject>& v, FieldContext&);
struct Binding;
void json_to(const nlohmann::json& j, Binding& v, FieldContext&);
// Keeps the engine's own type registrations linked in.
void link_engine_types();
template <class T>
requires std::is_base_of_v<Component, T>
void json_to(const nlohmann::json& j, Ref<T>& v, FieldContext& ctx) {
    Ref<GameObject> o;
    json_to(j, o, ctx);
    T* t = o->template get<T>();
    if (!t) throw std::runtime_error("object \"" + o->name() + "\" has no component of the field's type");
    v = t->template ref<T>();
}
template <class T>
void json_to(const nlohmann::json& j, std::vector<T>& v, FieldContext& ctx) {
    if (!j.is_array()) throw std::runtime_error("expected a list");
    v.clear();
    for (auto& e : j) {
        T item{};
        json_to(e, item, ctx);
        v.push_back(std::move(item));
    }
}

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& t) : t_(t) {}

    template <class B>
    TypeBuilder& base() {
        t_.base_type = typeid(B);
        return *this;
    }
    template <class D>
    requires std::is_base_of_v<D, C> TypeBuilder& method(const std::string& n, void (D::*fn)()) {
        t_.methods[n] = {MethodInfo::Kind::None, [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); }};
        return *this;
    }
    template <class D>
    requires std::is_base_of_v<D, C> TypeBuilder& method(const std::string& n, void (D::*fn)(int)) {
        t_.methods[n] = {MethodInfo::Kind::Int, [fn](Component& c, const Arg& a) {
                             int v = std::holds_alternative<int>(a) ? std::get<int>(a) : 0;
                             (static_cast<C&>(c).*fn)(v);
                         }};
        return *this;
    }
    // A bool handler (toggles) takes an int argument: not 0 is true.
    template <class D>
    requires std::is_base_of_v<D, C> TypeBuilder& method(const std::string& n, void (D::*fn)(bool)) {
        t_.methods[n] = {MethodInfo::Kind::Int, [fn](Component& c, const Arg& a) {
                             bool v = std::holds_alternative<int>(a) && std::get<int>(a) != 0;
                             (static_cast<C&>(c).*fn)(v);
                         }};
        return *this;
    }
    template <class D>
    requires std::is_base_of_v<D, C> TypeBuilder& method(const std::string& n, void (D::*fn)(float)) {
        t_.methods[n] = {MethodInfo::Kind::Float, [fn](Component& c, const Arg& a) {
                             float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                                       : std::holds_alternative<int>(a) ? float(std::get<int>(a))
                                                                        : 0.f;
                             (static_cast<C&>(c).*fn)(v);
                         }};
        return *this;
    }
    template <class D>
    requires std::is_base_of_v<D, C> TypeBuilder& method(const std::string& n, void (D::*fn)(const std::string&)) {
        t_.methods[n] = {
            MethodInfo::Kind::String, [fn](Component& c, const Arg& a) {
                static const std::string empty;
                (static_cast<C&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
            }};
        return *this;
    }
    template <class D>
    requires std::is_base_of_v<D, C> TypeBuilder& method(const std::string& n, void (D::*fn)(GameObject*)) {
        t_.methods[n] = {
            MethodInfo::Kind::Object, [fn](Component& c, const Arg& a) {
                (static_cast<C&>(c).*fn)(std::holds_alternative<GameObject*>(a) ? std::get<GameObject*>(a) : nullptr);
            }};
        return *this;
    }
    template <class D, class P>
    requires std::is_base_of_v<D, C> && std::is_base_of_v<Component, P> TypeBuilder& method(const std::string& n,
                                                                                            void (D::*fn)(P*)) {
        t_.methods[n] = {MethodInfo::Kind::Component, [fn](Component& c, const Arg& a) {
                             P* p = nullptr;
                             if (std::holds_alternative<Component*>(a)) p = dynamic_cast<P*>(std::get<Component*>(a));
                             else if (std::holds_alternative<GameObject*>(a) && std::get<GameObject*>(a))
                                 p = std::get<GameObject*>(a)->template get<P>();
                             (static_cast<C&>(c).*fn)(p);
                         }};
        return *this;
    }
    template <class D, class F>
    requires std::is_base_of_v<D, C> TypeBuilder& field(const std::string& n, F D::*member) {
        t_.fields[n] = {[member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                            json_to(j, static_cast<C&>(c).*member, ctx);
                        },
                        [member](Component& dst, const Component& src) {
                            static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
                        }};
        return *this;
    }

    // A number field read within [lo, hi]: for a value the code steps by, casts or sizes memory with.
    template <class D, class N>
    requires std::is_base_of_v<D, C> &&
        (std::is_same_v<N, float> || std::is_same_v<N, int>)TypeBuilder& field(const std::string& n, N D::*member,
                                                                               double lo, double hi) {
        t_.fields[n] = {[member, lo, hi](Component& c, const nlohmann::json& j, FieldContext&) {
                            if constexpr (std::is_same_v<N, float>) static_cast<C&>(c).*member = read_float(j, lo, hi);
                            else static_cast<C&>(c).*member = read_int(j, int(lo), int(hi));
                        },
                        [member](Component& dst, const Component& src) {
                            static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
                        }};
        return *this;
    }

private:
    TypeInfo& t_;
};

// Registers component type C under a name; used as `static auto reg = eng::register_type<C>("C").method(...)`.
template <class C>
TypeBuilder<C> register_type(std::string name, std::source_location where = std::source_location::current()) {
    TypeInfo& t = Registry::instance().add(std::move(name), typeid(C), where.file_name());
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
        t.make = [] {
            auto c = std::make_shared<C>();
            detail::tag<C>(*c);
            return std::static_pointer_cast<Component>(std::move(c));
        };
    return TypeBuilder<C>(t);
}

}  // namespace eng
