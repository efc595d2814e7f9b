#include "engine/scene_file.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/animator.h"
#include "engine/components.h"
#include "engine/registry.h"
#include "engine/scene_data.h"
#include "engine/scratch_card.h"
#include "engine/sprites.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/world.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Limits that keep a hostile or broken file from exhausting the machine: a piece that includes itself several
// times grows exponentially, and a deep tree of children would exhaust the stack (objects are built
// recursively) and, through the object paths kept for error lines, memory growing with the square of its depth.
constexpr std::size_t kMaxObjects = 100000;      // objects in one scene, pieces expanded
constexpr std::size_t kMaxPieceIncludes = 2000;  // piece entries expanded in one scene
constexpr int kMaxChildDepth = 100;              // levels of "children"
// Arrays and objects nested in one file: a few per level of children, and the rest of the document.
constexpr int kMaxNesting = 3 * kMaxChildDepth + 16;
// Error lines of one file: the first few show every kind of mistake a hand-written file holds at once; beyond them
// a count says how many more there are.
constexpr std::size_t kShownErrors = 5;

// A component's field values, set once the whole tree is built (references may point forward). The values
// stay in the document; `first` and `count` index the builder's field list.
struct PendingFields {
    Component* comp;
    std::size_t first, count;
    std::string where;  // object path
    std::string label;  // key in the file
    bool fit_collider = false;
    bool set = true;  // every field took its value: only then are its calls checked
};

// An object entry to build: a node of the file's document or of a piece, and how deep in pieces it lies.
struct Entry {
    const json* desc;
    int depth;
};

struct Builder {
    std::string file;
    std::string piece_dir;
    std::vector<std::string> errors;
    std::unordered_map<std::string, GameObject*> names;  // the first object built under each name
    std::vector<GameObject*> order;
    std::vector<PendingFields> pending;
    std::vector<std::pair<std::string_view, const json*>> fields;  // of every pending component, by key
    std::vector<std::pair<json, std::string>> tween_specs;
    std::vector<std::pair<json, std::string>> sprite_specs;
    // Sprites this file defined, with what the registry held under each name before: a file that fails to
    // load puts them back, so it leaves nothing behind.
    std::vector<std::pair<std::string, std::optional<SpriteDef>>> replaced_sprites;
    std::unordered_set<std::string> replaced_names;  // of replaced_sprites: a scene defines hundreds
    std::deque<json> owned;  // pieces read and overridden entries; entries point into them while building
    std::unordered_map<std::string, const json*> pieces;  // each piece file is read once
    std::size_t entries = 0, includes = 0;
    bool over_limit = false;  // a limit was passed: expanding and building stop, with one error

    // Runs a check that reads a field; its SceneDataError becomes an error line naming the field.
    template <class F>
    bool checked(const std::string& where, const std::string& field, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            error(where, field + ": " + e.what());
            return false;
        }
    }

    void error(const std::string& where, const std::string& what) {
        errors.push_back(file + ": " + where + ": " + what);
    }

    static bool safe_piece_name(const std::string& n) {
        if (n.empty() || n.front() == '/' || n.find("..") != std::string::npos || n.find('\\') != std::string::npos)
            return false;
        return true;
    }

    bool load_json(const std::string& path, json& out, const std::string& where) {
        std::ifstream in(path);
        if (!in) {
            error(where, "cannot read \"" + path + "\"");
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        out = json::parse(ss.str(), nullptr, false);
        if (out.is_discarded() || !out.is_object()) {
            error(where, "\"" + path + "\" is not a JSON object");
            return false;
        }
        if (nesting_depth(out, kMaxNesting) > kMaxNesting) {
            error(where,
                  "\"" + path + "\" nests more than " + std::to_string(kMaxNesting) + " levels of lists and objects");
            return false;
        }
        return true;
    }

    // An lvalue, so that "desc.is_object() ? desc : no_fields()" refers to the entry itself instead of copying it:
    // field values are read from the document after the build.
    static const json& no_fields() {
        static const json none = json::object();
        return none;
    }

    static const json& objects_of(const json& doc) {
        static const json none = json::array();
        auto it = doc.find("objects");
        return it == doc.end() ? none : *it;
    }

    // Replaces {"piece": ...} entries by the piece's objects; keys beside "piece" override its single root.
    // Entries are not copied: a scene of thousands of objects would be copied once per level of its tree.
    void expand(const json& list, std::vector<Entry>& out, const std::string& where, int depth) {
        if (!list.is_array()) {
            error(where, "\"objects\"/\"children\" must be a list");
            return;
        }
        for (auto& e : list) {
            if (over_limit) return;
            if (!e.is_object()) {
                error(where, "an object entry must be a JSON object");
                continue;
            }
            if (!e.contains("piece")) {
                if (++entries > kMaxObjects) {
                    over_limit = true;
                    error(where, "more than " + std::to_string(kMaxObjects) + " objects (pieces included)");
                    return;
                }
                out.push_back({&e, depth});
                continue;
            }
            if (!e["piece"].is_string() || !safe_piece_name(e["piece"].get<std::string>())) {
                error(where, "piece: bad piece name");
                continue;
            }
            std::string pname = e["piece"].get<std::string>();
            if (++includes > kMaxPieceIncludes) {
                over_limit = true;
                error(where, "piece \"" + pname + "\": more than " + std::to_string(kMaxPieceIncludes) +
                                 " pieces included (does a piece include itself?)");
                return;
            }
            // Once, for the whole file: a piece that includes itself reaches this limit on every branch.
            if (depth > 8) {
                over_limit = true;
                error(where, "piece \"" + pname + "\": pieces nested too deep (does a piece include itself?)");
                return;
            }
            const json* cached = pieces[pname];
            if (!cached) {
                json read;
                if (!load_json(piece_dir + "/pieces/" + pname + ".json", read, where + ": piece \"" + pname + "\""))
                    continue;
                cached = pieces[pname] = &owned.emplace_back(std::move(read));
            }
            const json& doc = *cached;
            if (doc.contains("sprites")) sprite_specs.push_back({doc["sprites"], "piece " + pname});
            if (doc.contains("tweens")) tween_specs.push_back({doc["tweens"], "piece " + pname});
            std::vector<Entry> sub;
            expand(objects_of(doc), sub, where + ": piece \"" + pname + "\"", depth + 1);
            if (e.size() > 1) {
                if (sub.size() != 1) {
                    error(where,
                          "piece \"" + pname + "\" has " + std::to_string(sub.size()) + " roots; overrides need one");
                    continue;
                }
                json& root = owned.emplace_back(*sub[0].desc);
                for (auto& [k, v] : e.items())
                    if (k != "piece") root[k] = v;
                sub[0].desc = &root;
            }
            for (auto& s : sub) out.push_back(s);
        }
    }

    Component* add_component(GameObject& o, const std::string& type, const json& desc, const std::string& where,
                             const std::string& label) {
        const TypeInfo* t = Registry::instance().by_name(type);
        if (!t || !t->make) {
            error(where, label + ": unknown component type \"" + type + "\"");
            return nullptr;
        }
        Component& c = o.add_by_name(type);
        const std::size_t first = fields.size();
        // A key given twice (beside "fields" and in it) takes the value read last, as keys come in order.
        auto set = [&](std::string_view k, const json& v) {
            for (std::size_t i = first; i < fields.size(); ++i)
                if (fields[i].first == k) {
                    fields[i].second = &v;
                    return;
                }
            fields.push_back({k, &v});
        };
        if (desc.is_object()) {
            for (auto& [key, v] : desc.items()) {
                const std::string_view k = key;
                if (k == "type") continue;
                if (k == "enabled") {
                    checked(where, label + ".enabled", [&] { c.set_enabled(read_bool(v)); });
                    continue;
                }
                if (k == "fields") {
                    if (!v.is_object()) error(where, label + ".fields: expected an object");
                    else
                        for (auto& [fk, fv] : v.items()) set(fk, fv);
                    continue;
                }
                set(k, v);
            }
        }
        std::sort(fields.begin() + std::ptrdiff_t(first), fields.end(),
                  [](auto& a, auto& b) { return a.first < b.first; });
        bool fit = type == "BoxCollider" && std::none_of(fields.begin() + std::ptrdiff_t(first), fields.end(),
                                                         [](auto& f) { return f.first == "size"; });
        pending.push_back({&c, first, fields.size() - first, where, label, fit});
        return &c;
    }

    // `level` counts levels of children: building recurses once per level.
    // `index` is the object's place among its parent's children (or the roots), pieces expanded.
    std::shared_ptr<GameObject> build(const json& e, const std::string& parent_path, GameObject* parent, int depth,
                                      std::size_t index, int level = 0) {
        const auto name_it = e.find("name");
        const bool named = name_it != e.end() && name_it->is_string();
        std::string name = named ? name_it->get<std::string>() : "";
        // An object without a name is found by its place, as "Canvas/[2]".
        const std::string shown = named ? name : "[" + std::to_string(index) + "]";
        std::string where = parent_path.empty() ? shown : parent_path + "/" + shown;
        if (!named) error(where, name_it == e.end() ? "name: every object needs a name" : "name: expected a string");
        auto o = std::make_shared<GameObject>(name);
        o->parent_for_build(parent);
        order.push_back(o.get());
        names.emplace(name, o.get());  // a later object of the same name does not replace the first
        for (auto& [key, v] : e.items()) {
            // Compared as views: their lengths differ first, and an object has several keys to try.
            const std::string_view k = key;
            if (k == "name" || k == "children") continue;
            if (k == "tag") {
                checked(where, "tag", [&] { o->set_tag(read_string(v)); });
            } else if (k == "active") {
                checked(where, "active", [&] { o->set_active(read_bool(v)); });
            } else if (k == "pos") {
                checked(where, "pos", [&] { o->set_local_position(read_vec3(v)); });
            } else if (k == "rot") {
                checked(where, "rot", [&] {
                    if (v.is_number()) o->set_local_euler({0, 0, read_float(v)});
                    else if (v.is_array()) o->set_local_euler(read_vec3(v));
                    else throw SceneDataError("expected z or [x, y, z]");
                });
            } else if (k == "scale") {
                checked(where, "scale", [&] {
                    if (v.is_number()) o->set_local_scale({read_float(v), read_float(v), 1});
                    else if (v.is_array()) {
                        Vec3 sc = read_vec3(v);
                        if (v.size() == 2) sc.z = 1;
                        o->set_local_scale(sc);
                    } else throw SceneDataError("expected s, [x, y] or [x, y, z]");
                });
            } else if (k == "sprite") {
                // Field values are read after the build: a desc made here is kept with the document.
                const json& desc = v.is_string() ? owned.emplace_back(json{{"sprite", v}}) : v;
                add_component(*o, "SpriteRenderer", desc, where, "sprite");
            } else if (k == "collider") {
                if (v.is_boolean() && !v.get<bool>()) continue;
                add_component(*o, "BoxCollider", v.is_object() ? v : no_fields(), where, "collider");
            } else if (k == "audio") {
                const json& desc = v.is_string() ? owned.emplace_back(json{{"clip", v}}) : v;
                add_component(*o, "AudioSource", desc.is_object() ? desc : no_fields(), where, "audio");
            } else if (k == "particles") {
                add_component(*o, "ParticleSystem", v.is_object() ? v : no_fields(), where, "particles");
            } else if (k == "mask") {
                add_component(*o, "SpriteMask", v.is_object() ? v : no_fields(), where, "mask");
            } else if (k == "rigidbody") {
                add_component(*o, "Rigidbody", v.is_object() ? v : no_fields(), where, "rigidbody");
            } else if (k == "image") {
                add_component(*o, "Image", v.is_object() ? v : no_fields(), where, "image");
            } else if (k == "text") {
                const json& desc = v.is_string() ? owned.emplace_back(json{{"text", v}}) : v;
                add_component(*o, "Text", desc, where, "text");
            } else if (k == "button") {
                // "button": "Method" binds to the first scene script-like target given by "target" or to itself.
                const json* desc = &v;
                if (v.is_object() && v.contains("method")) {
                    json b = v;
                    json& made = owned.emplace_back(json::object());
                    if (v.contains("interactable")) made["interactable"] = v["interactable"], b.erase("interactable");
                    made["on_click"] = json::array({std::move(b)});
                    desc = &made;
                }
                add_component(*o, "Button", desc->is_object() ? *desc : no_fields(), where, "button");
            } else if (k == "toggle") {
                add_component(*o, "Toggle", v.is_object() ? v : no_fields(), where, "toggle");
            } else if (k == "tap_button") {
                add_component(*o, "TapButton", v.is_object() ? v : no_fields(), where, "tap_button");
            } else if (k == "components") {
                if (!v.is_array()) {
                    error(where, "components: expected a list");
                    continue;
                }
                for (std::size_t i = 0; i < v.size(); ++i) {
                    auto& c = v[i];
                    std::string label = "components[" + std::to_string(i) + "]";
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                        error(where, label + ": needs a \"type\"");
                        continue;
                    }
                    add_component(*o, c["type"].get<std::string>(), c, where,
                                  label + " (" + c["type"].get<std::string>() + ")");
                }
            } else {
                error(where, std::string(k) + ": unknown key");
            }
        }
        if (e.contains("children") && !over_limit) {
            if (level >= kMaxChildDepth) {
                over_limit = true;
                error(where, "children: more than " + std::to_string(kMaxChildDepth) + " levels of children");
                return o;
            }
            // Pieces inside the children count toward the same nesting limit, so a piece holding itself ends.
            std::vector<Entry> kids;
            expand(e["children"], kids, where, depth);
            for (std::size_t i = 0; i < kids.size() && !over_limit; ++i)
                o->adopt_for_build(build(*kids[i].desc, where, o.get(), kids[i].depth, i, level + 1));
        }
        return o;
    }

    GameObject* resolve(const json& j) {
        if (j.is_string()) return by_name(j.get<std::string>());
        if (j.is_object() && j.contains("ref") && j["ref"].is_string()) return by_name(j["ref"].get<std::string>());
        if (j.is_object() && j.contains("path") && j["path"].is_string()) return by_path(j["path"].get<std::string>());
        throw std::runtime_error("expected an object reference {\"ref\": name} or {\"path\": a/b}");
    }
    GameObject* by_name(const std::string& n) {
        auto it = names.find(n);
        if (it == names.end()) throw std::runtime_error("no object named \"" + n + "\" in this scene");
        return it->second;  // built first, so first in hierarchy order
    }
    GameObject* by_path(const std::string& p) {
        std::vector<std::string> parts;
        std::string cur;
        for (char c : p) {
            if (c == '/') parts.push_back(cur), cur.clear();
            else cur += c;
        }
        parts.push_back(cur);
        GameObject* node = nullptr;
        for (GameObject* o : order)
            if (!o->parent() && o->name() == parts[0]) {
                node = o;
                break;
            }
        for (std::size_t i = 1; node && i < parts.size(); ++i) node = node->find_child(parts[i]);
        if (!node) throw std::runtime_error("no object at path \"" + p + "\"");
        return node;
    }

    void set_fields() {
        FieldContext ctx{[this](const json& j) { return resolve(j); }};
        for (auto& p : pending) {
            const TypeInfo& t = p.comp->type();
            for (std::size_t i = p.first; i < p.first + p.count; ++i) {
                auto [k, v] = fields[i];
                const FieldInfo* f = t.find_field(k);
                if (!f) {
                    error(p.where, p.label + "." + std::string(k) + ": unknown field of " + t.name);
                    p.set = false;
                    continue;
                }
                try {
                    f->set(*p.comp, *v, ctx);
                } catch (const std::exception& ex) {
                    error(p.where, p.label + "." + std::string(k) + ": " + ex.what());
                    p.set = false;
                }
            }
        }
        // Fitted once every field is set: an object's keys come in any order, and its sprite may be set after its
        // collider was added.
        for (auto& p : pending)
            if (p.fit_collider)
                if (auto* box = dynamic_cast<BoxCollider*>(p.comp)) box->fit_to_sprite();
    }
};

// Sizes of sprites, and the longest time a scene's tween or its delay may take.
constexpr double kMaxSpriteSize = 1e6;
constexpr double kMaxTweenSeconds = 1e6;
constexpr int kMaxTweenLoops = 1000000;

// What a named call would reach, checked when the file loads rather than when the player first clicks: a
// misspelt method in a binding, a tap-button message or an animation event is then an error naming the file.
bool has_method(const GameObject& o, std::string_view method) {
    for (auto& c : o.components())
        if (c->type().find_method(method)) return true;
    return false;
}
bool takes(const GameObject& o, std::string_view method, const Arg& arg) {
    for (auto& c : o.components())
        if (const MethodInfo* m = c->type().find_method(method); m && accepts(*m, arg)) return true;
    return false;
}

std::string check_binding(const Binding& b) {
    if (b.method.empty()) return "no method named";
    const GameObject* t = b.target.get();
    if (!t && b.component.empty()) return "\"" + b.method + "\" has neither a target nor a component";
    if (!t) {
        // The first such component of the scene is found when the binding fires; its type must have the method.
        const TypeInfo* type = Registry::instance().by_name(b.component);
        if (!type) return "no component type \"" + b.component + "\"";
        if (!type->find_method(b.method)) return b.component + " has no method \"" + b.method + "\"";
        return {};
    }
    if (b.component.empty()) {
        if (!has_method(*t, b.method)) return "no component of \"" + t->name() + "\" has a method \"" + b.method + "\"";
        return {};
    }
    for (auto& c : t->components())
        if (c->type().is_a(b.component))
            return c->type().find_method(b.method) ? std::string{}
                                                   : b.component + " has no method \"" + b.method + "\"";
    return "\"" + t->name() + "\" has no component " + b.component;
}

void check_calls(Builder& b) {
    for (auto& p : b.pending) {
        // A reference that did not resolve is already an error; its empty target would only add a false one.
        if (!p.set) continue;
        auto bindings = [&](const std::vector<Binding>& list, const std::string& field) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (std::string why = check_binding(list[i]); !why.empty())
                    b.error(p.where, p.label + "." + field + "[" + std::to_string(i) + "]: " + why);
        };
        if (auto* button = dynamic_cast<Button*>(p.comp)) bindings(button->on_click, "on_click");
        if (auto* toggle = dynamic_cast<Toggle*>(p.comp)) bindings(toggle->on_value_changed, "on_value_changed");
        if (auto* tap = dynamic_cast<TapButton*>(p.comp)) {
            const GameObject* t = tap->target.get();
            for (auto [field, message] :
                 {std::pair{"press", &tap->press_message}, {"release", &tap->release_message}}) {
                if (message->empty()) continue;
                if (!t) b.error(p.where, p.label + "." + field + ": \"" + *message + "\" has no target");
                else if (!has_method(*t, *message))
                    b.error(p.where, p.label + "." + field + ": no component of \"" + t->name() + "\" has a method \"" +
                                         *message + "\"");
            }
        }
        if (auto* animator = dynamic_cast<Animator*>(p.comp)) {
            const GameObject& o = animator->object();
            for (auto& clip : animator->clips)
                for (auto& e : clip.events) {
                    const std::string at = p.label + ".clips \"" + clip.name + "\": event \"" + e.method + "\": ";
                    if (!has_method(o, e.method))
                        b.error(p.where, at + "no component of \"" + o.name() + "\" has that method");
                    else if (!takes(o, e.method, e.arg))
                        b.error(p.where,
                                at + "no component of \"" + o.name() + "\" has that method taking its argument");
                }
        }
        if (auto* slider = dynamic_cast<Slider*>(p.comp); slider && slider->min_value > slider->max_value)
            b.error(p.where, p.label + ".min: " + json(slider->min_value).dump() + " is above max " +
                                 json(slider->max_value).dump());
    }
}

// Memory a component needs at its size is taken while the file loads: when it cannot be had, the load fails
// instead of the scene going on with a broken component.
void allocate(Builder& b) {
    for (auto& p : b.pending)
        if (auto* card = dynamic_cast<ScratchCard*>(p.comp)) {
            try {
                card->ensure_grid();
            } catch (const std::bad_alloc&) {
                b.error(p.where, p.label + ": a grid of " + std::to_string(card->cols) + " x " +
                                     std::to_string(card->rows) + " cells cannot be allocated");
            }
        }
}

void read_sprites(Builder& b, const json& j, const std::string& where) {
    if (!j.is_object()) {
        b.error(where, "sprites: expected an object of name -> {size, pivot}");
        return;
    }
    for (auto& [name, desc] : j.items()) {
        SpriteDef d{name};
        const bool ok = b.checked(where, "sprites." + name, [&] {
            auto size = [](const json& v) {
                const Vec3 s = read_vec3(v, 0, kMaxSpriteSize);
                return Vec2{s.x, s.y};
            };
            if (desc.is_array()) {
                d.size = size(desc);
            } else if (desc.is_object()) {
                only_known_keys(desc, {"size", "pivot", "tint"});
                d.size = read_field(desc, "size", d.size, size);
                d.pivot = read_field(desc, "pivot", d.pivot, [](const json& v) {
                    const Vec3 p = read_vec3(v);
                    return Vec2{p.x, p.y};
                });
                d.tint = read_field(desc, "tint", d.tint, [](const json& v) {
                    FieldContext none;
                    Color c;
                    json_to(v, c, none);
                    return c;
                });
            } else {
                throw SceneDataError("expected [w, h] or {size, pivot}");
            }
        });
        if (!ok) continue;
        if (b.replaced_names.insert(name).second) {
            const SpriteDef* old = sprites().find(name);
            b.replaced_sprites.push_back({name, old ? std::optional<SpriteDef>(*old) : std::nullopt});
        }
        sprites().add(d);
    }
}

void read_tweens(Builder& b, const json& list, const std::string& where, std::vector<SceneTweenDef>& out) {
    if (!list.is_array()) {
        b.error(where, "tweens: expected a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& t = list[i];
        std::string at = "tweens[" + std::to_string(i) + "]";
        if (!t.is_object()) {
            b.error(where, at + ": expected an object");
            continue;
        }
        if (auto id = t.find("id"); id != t.end() && id->is_string()) at += " \"" + id->get<std::string>() + "\"";
        SceneTweenDef d;
        const bool ok = b.checked(where, at, [&] {
            only_known_keys(
                t, {"id", "kind", "target", "to", "duration", "delay", "ease", "loops", "loop_type", "autoplay"});
            d.id = read_field(t, "id", std::string{}, read_string);
            d.kind = read_field(t, "kind", std::string{"move_local"}, read_string);
            static const char* kinds[] = {"move_local", "move_local_x", "move_local_y", "move",  "move_x",
                                          "move_y",     "rotate",       "rotate_local", "scale", "scale_x",
                                          "scale_y",    "fade",         "fade_image",   "fill"};
            if (std::find(std::begin(kinds), std::end(kinds), d.kind) == std::end(kinds))
                throw SceneDataError("kind \"" + d.kind + "\" is not a tween kind");
            if (!t.contains("target")) throw SceneDataError("target: every tween needs one");
            if (!t.contains("to")) throw SceneDataError("to: every tween needs one");
            d.target = read_field(t, "target", Ref<GameObject>{}, [&](const json& v) { return b.resolve(v)->ref(); });
            d.to = read_field(t, "to", d.to, [](const json& v) {
                if (v.is_number()) return Vec3{read_float(v), read_float(v), 0};
                if (!v.is_array()) throw SceneDataError("expected a number or [x, y, z]");
                return read_vec3(v);
            });
            auto seconds = [](const json& v) { return read_float(v, 0, kMaxTweenSeconds); };
            d.duration = read_field(t, "duration", d.duration, seconds);
            d.delay = read_field(t, "delay", d.delay, seconds);
            d.ease = read_field(t, "ease", d.ease, [](const json& v) {
                Ease e{};
                if (!parse_ease(read_string(v), e)) throw SceneDataError("\"" + v.get<std::string>() + "\" is unknown");
                return e;
            });
            // -1 loops for ever.
            d.loops = read_field(t, "loops", d.loops, [](const json& v) { return read_int(v, -1, kMaxTweenLoops); });
            d.loop_type = read_field(t, "loop_type", d.loop_type, [](const json& v) {
                const std::string lt = read_string(v);
                if (lt != "yoyo" && lt != "restart") throw SceneDataError("expected \"yoyo\" or \"restart\"");
                return lt == "yoyo" ? LoopType::Yoyo : LoopType::Restart;
            });
            d.autoplay = read_field(t, "autoplay", d.autoplay, read_bool);
        });
        if (ok) out.push_back(std::move(d));
    }
}

void read_camera(Builder& b, const json& c, std::optional<CameraView>& out) {
    CameraView cam;
    const bool ok = b.checked("(top)", "camera", [&] {
        if (!c.is_object()) throw SceneDataError("expected {size, pos, screen}");
        only_known_keys(c, {"size", "pos", "screen"});
        cam.orthographic_size =
            read_field(c, "size", cam.orthographic_size, [](const json& v) { return read_float(v, 1e-3, 1e6); });
        cam.position = read_field(c, "pos", cam.position, [](const json& v) { return read_vec3(v); });
        if (c.contains("screen")) {
            const json& sc = c["screen"];
            if (!sc.is_array() || sc.size() != 2) throw SceneDataError("screen: expected [width, height] in pixels");
            try {
                cam.screen_width = read_int(sc[0], 1, kMaxScreenPixels);
                cam.screen_height = read_int(sc[1], 1, kMaxScreenPixels);
            } catch (const SceneDataError& e) {
                throw SceneDataError(std::string("screen: ") + e.what());
            }
        }
    });
    if (ok) out = cam;
}

}  // namespace

SceneFileResult read_scene_json(const json& doc, const std::string& file_label, const std::string& piece_dir) {
    link_engine_types();
    struct Guard {
        bool old = world().building();
        Guard() { world().set_building(true); }
        ~Guard() { world().set_building(old); }
    } guard;
    SceneFileResult r;
    Builder b;
    b.file = file_label;
    b.piece_dir = piece_dir;
    if (!doc.is_object()) {
        r.ok = false;
        r.errors.push_back(file_label + ": not a JSON object");
        return r;
    }
    if (nesting_depth(doc, kMaxNesting) > kMaxNesting) {
        r.ok = false;
        r.errors.push_back(file_label + ": (top): nests more than " + std::to_string(kMaxNesting) +
                           " levels of lists and objects");
        return r;
    }
    // Every value is checked where it is read; this only keeps a case missed there from ending the game.
    try {
        for (auto& [k, v] : doc.items())
            if (k != "objects" && k != "sprites" && k != "tweens" && k != "camera" && k != "name" && k != "comment")
                b.error("(top)", k + ": unknown key");
            else if (k == "name" && !v.is_string())
                b.error("(top)", "name: expected a string");
        if (doc.contains("sprites")) read_sprites(b, doc["sprites"], "(top)");
        std::vector<Entry> roots;
        b.expand(Builder::objects_of(doc), roots, "(top)", 0);
        for (auto& [desc, where] : b.sprite_specs) read_sprites(b, desc, where);
        for (std::size_t i = 0; i < roots.size(); ++i) r.roots.push_back(b.build(*roots[i].desc, "", nullptr, roots[i].depth, i));
        b.set_fields();
        // Checked beside the other errors, so that a file's problems show together; a file past a limit is not
        // built whole, and says only that.
        if (!b.over_limit) check_calls(b);
        if (b.errors.empty()) allocate(b);
        if (doc.contains("tweens")) read_tweens(b, doc["tweens"], "(top)", r.tweens);
        for (auto& [desc, where] : b.tween_specs) read_tweens(b, desc, where, r.tweens);
        if (doc.contains("camera")) read_camera(b, doc["camera"], r.camera);
    } catch (const std::exception& e) {
        b.error("(top)", std::string("cannot be read: ") + e.what());
    }
    if (!b.errors.empty()) {
        for (auto it = b.replaced_sprites.rbegin(); it != b.replaced_sprites.rend(); ++it) {
            if (it->second) sprites().add(*it->second);
            else sprites().remove(it->first);
        }
        r.ok = false;
        r.errors = std::move(b.errors);
        if (r.errors.size() > kShownErrors) {
            const std::size_t more = r.errors.size() - kShownErrors;
            r.errors.resize(kShownErrors);
            r.errors.push_back(file_label + ": and " + std::to_string(more) + " more");
        }
        r.roots.clear();
        r.tweens.clear();
    }
    return r;
}

SceneFileResult read_scene_file(const std::string& path, const std::string& piece_dir) {
    std::ifstream in(path);
    if (!in) {
        SceneFileResult r;
        r.ok = false;
        r.errors.push_back(path + ": cannot read the file");
        return r;
    }
    // Parsed from the stream: a copy of a large file in memory costs more than the parse itself.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        SceneFileResult r;
        r.ok = false;
        r.errors.push_back(path + ": not valid JSON");
        return r;
    }
    return read_scene_json(doc, path, piece_dir);
}

namespace {

void collect_types(const json& list, std::vector<std::string>& out, int level) {
    if (!list.is_array() || level > kMaxNesting) return;
    for (const json& e : list) {
        if (!e.is_object()) continue;
        if (auto cs = e.find("components"); cs != e.end() && cs->is_array())
            for (const json& c : *cs)
                if (auto t = c.is_object() ? c.find("type") : c.end(); t != c.end() && t->is_string()) {
                    const std::string& name = t->get_ref<const std::string&>();
                    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
                }
        if (auto kids = e.find("children"); kids != e.end()) collect_types(*kids, out, level + 1);
    }
}

}  // namespace

std::vector<std::string> component_types_named(const std::string& path) {
    std::ifstream in(path);
    const json doc = json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (doc.is_object()) collect_types(Builder::objects_of(doc), out, 0);
    return out;
}

}  // namespace eng
