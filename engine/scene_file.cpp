#include "engine/scene_file.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <unordered_map>
#include <sstream>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/sprites.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

namespace {

using json = nlohmann::json;

// A component's field values, set once the whole tree is built (references may point forward). The values
// stay in the document; `first` and `count` index the builder's field list.
struct PendingFields {
    Component* comp;
    std::size_t first, count;
    std::string where;  // object path
    std::string label;  // key in the file
    bool fit_collider = false;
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
    std::deque<json> owned;  // pieces read and overridden entries; entries point into them while building

    void error(const std::string& where, const std::string& what) { errors.push_back(file + ": " + where + ": " + what); }

    static bool safe_piece_name(const std::string& n) {
        if (n.empty() || n.front() == '/' || n.find("..") != std::string::npos || n.find('\\') != std::string::npos) return false;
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
        return true;
    }

    // An lvalue, so that "desc.is_object() ? desc : no_fields()" refers to the entry itself instead of copying it: field
    // values are read from the document after the build.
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
            if (!e.is_object()) {
                error(where, "an object entry must be a JSON object");
                continue;
            }
            if (!e.contains("piece")) {
                out.push_back({&e, depth});
                continue;
            }
            if (!e["piece"].is_string() || !safe_piece_name(e["piece"].get<std::string>())) {
                error(where, "piece: bad piece name");
                continue;
            }
            if (depth > 8) {
                error(where, "pieces nested too deep");
                continue;
            }
            std::string pname = e["piece"].get<std::string>();
            json read;
            if (!load_json(piece_dir + "/pieces/" + pname + ".json", read, where + ": piece \"" + pname + "\"")) continue;
            const json& doc = owned.emplace_back(std::move(read));
            if (doc.contains("sprites")) sprite_specs.push_back({doc["sprites"], "piece " + pname});
            if (doc.contains("tweens")) tween_specs.push_back({doc["tweens"], "piece " + pname});
            std::vector<Entry> sub;
            expand(objects_of(doc), sub, where + ": piece \"" + pname + "\"", depth + 1);
            if (e.size() > 1) {
                if (sub.size() != 1) {
                    error(where, "piece \"" + pname + "\" has " + std::to_string(sub.size()) + " roots; overrides need one");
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

    static bool vec3(const json& j, Vec3& v) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
        for (auto& x : j)
            if (!x.is_number()) return false;
        v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.f};
        return true;
    }

    Component* add_component(GameObject& o, const std::string& type, const json& desc, const std::string& where, const std::string& label) {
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
                    if (!v.is_boolean()) error(where, label + ".enabled: expected true or false");
                    else c.set_enabled(v.get<bool>());
                    continue;
                }
                if (k == "fields") {
                    if (!v.is_object()) error(where, label + ".fields: expected an object");
                    else for (auto& [fk, fv] : v.items()) set(fk, fv);
                    continue;
                }
                set(k, v);
            }
        }
        std::sort(fields.begin() + std::ptrdiff_t(first), fields.end(),
                  [](auto& a, auto& b) { return a.first < b.first; });
        bool fit = type == "BoxCollider" &&
                   std::none_of(fields.begin() + std::ptrdiff_t(first), fields.end(), [](auto& f) { return f.first == "size"; });
        pending.push_back({&c, first, fields.size() - first, where, label, fit});
        return &c;
    }

    std::shared_ptr<GameObject> build(const json& e, const std::string& parent_path, GameObject* parent, int depth) {
        std::string name = e.value("name", std::string{});
        std::string where = parent_path.empty() ? name : parent_path + "/" + name;
        if (!e.contains("name") || !e["name"].is_string()) {
            error(where.empty() ? parent_path + "/?" : where, "name: every object needs a name");
            name = "?";
        }
        auto o = std::make_shared<GameObject>(name);
        o->parent_for_build(parent);
        order.push_back(o.get());
        names.emplace(name, o.get());  // a later object of the same name does not replace the first
        for (auto& [key, v] : e.items()) {
            // Compared as views: their lengths differ first, and an object has several keys to try.
            const std::string_view k = key;
            if (k == "name" || k == "children") continue;
            if (k == "tag") {
                if (v.is_string()) o->set_tag(v.get<std::string>());
                else error(where, "tag: expected a string");
            } else if (k == "active") {
                if (v.is_boolean()) o->set_active(v.get<bool>());
                else error(where, "active: expected true or false");
            } else if (k == "pos") {
                Vec3 p;
                if (vec3(v, p)) o->set_local_position(p);
                else error(where, "pos: expected [x, y] or [x, y, z]");
            } else if (k == "rot") {
                Vec3 r;
                if (v.is_number()) o->set_local_euler({0, 0, v.get<float>()});
                else if (vec3(v, r)) o->set_local_euler(r);
                else error(where, "rot: expected z or [x, y, z]");
            } else if (k == "scale") {
                Vec3 s;
                if (v.is_number()) o->set_local_scale({v.get<float>(), v.get<float>(), 1});
                else if (vec3(v, s)) o->set_local_scale(v.size() == 2 ? Vec3{s.x, s.y, 1} : s);
                else error(where, "scale: expected s, [x, y] or [x, y, z]");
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
                    add_component(*o, c["type"].get<std::string>(), c, where, label + " (" + c["type"].get<std::string>() + ")");
                }
            } else {
                error(where, std::string(k) + ": unknown key");
            }
        }
        if (e.contains("children")) {
            // Pieces inside the children count toward the same nesting limit, so a piece holding itself ends.
            std::vector<Entry> kids;
            expand(e["children"], kids, where, depth);
            for (auto& k : kids) o->adopt_for_build(build(*k.desc, where, o.get(), k.depth));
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
                    continue;
                }
                try {
                    f->set(*p.comp, *v, ctx);
                } catch (const std::exception& ex) {
                    error(p.where, p.label + "." + std::string(k) + ": " + ex.what());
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

void read_sprites(Builder& b, const json& j, const std::string& where) {
    if (!j.is_object()) {
        b.error(where, "sprites: expected an object of name -> {size, pivot}");
        return;
    }
    for (auto& [name, desc] : j.items()) {
        SpriteDef d{name};
        Vec3 v;
        if (desc.is_array() && Builder::vec3(desc, v)) d.size = {v.x, v.y};
        else if (desc.is_object()) {
            if (desc.contains("size") && Builder::vec3(desc["size"], v)) d.size = {v.x, v.y};
            if (desc.contains("pivot") && Builder::vec3(desc["pivot"], v)) d.pivot = {v.x, v.y};
            if (desc.contains("tint")) {
                FieldContext none;
                try {
                    json_to(desc["tint"], d.tint, none);
                } catch (const std::exception& e) {
                    b.error(where, "sprites." + name + ".tint: " + e.what());
                }
            }
        } else {
            b.error(where, "sprites." + name + ": expected [w, h] or {size, pivot}");
            continue;
        }
        bool seen = false;
        for (auto& r : b.replaced_sprites) seen = seen || r.first == name;
        if (!seen) {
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
        SceneTweenDef d;
        try {
            d.id = t.value("id", std::string{});
            d.kind = t.value("kind", std::string{"move_local"});
            static const char* kinds[] = {"move_local", "move_local_x", "move_local_y", "move", "move_x", "move_y",
                                          "rotate", "rotate_local", "scale", "scale_x", "scale_y", "fade", "fade_image", "fill"};
            if (std::find(std::begin(kinds), std::end(kinds), d.kind) == std::end(kinds))
                throw std::runtime_error("kind \"" + d.kind + "\" is not a tween kind");
            GameObject* target = b.resolve(t.at("target"));
            d.target = target->ref();
            const json& to = t.at("to");
            if (to.is_number()) d.to = {to.get<float>(), to.get<float>(), 0};
            else if (!Builder::vec3(to, d.to)) throw std::runtime_error("to: expected a number or [x, y, z]");
            d.duration = t.value("duration", 1.f);
            d.delay = t.value("delay", 0.f);
            if (t.contains("ease") && !parse_ease(t["ease"].get<std::string>(), d.ease))
                throw std::runtime_error("ease \"" + t["ease"].get<std::string>() + "\" is unknown");
            d.loops = t.value("loops", -1);
            std::string lt = t.value("loop_type", std::string{"yoyo"});
            if (lt != "yoyo" && lt != "restart") throw std::runtime_error("loop_type: yoyo or restart");
            d.loop_type = lt == "yoyo" ? LoopType::Yoyo : LoopType::Restart;
            d.autoplay = t.value("autoplay", true);
        } catch (const std::exception& e) {
            b.error(where, at + ": " + e.what());
            continue;
        }
        out.push_back(std::move(d));
    }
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
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "sprites" && k != "tweens" && k != "camera" && k != "name" && k != "comment")
            b.error("(top)", k + ": unknown key");
    if (doc.contains("sprites")) read_sprites(b, doc["sprites"], "(top)");
    std::vector<Entry> roots;
    b.expand(Builder::objects_of(doc), roots, "(top)", 0);
    for (auto& [desc, where] : b.sprite_specs) read_sprites(b, desc, where);
    for (auto& e : roots) r.roots.push_back(b.build(*e.desc, "", nullptr, e.depth));
    b.set_fields();
    if (doc.contains("tweens")) read_tweens(b, doc["tweens"], "(top)", r.tweens);
    for (auto& [desc, where] : b.tween_specs) read_tweens(b, desc, where, r.tweens);
    if (doc.contains("camera")) {
        CameraView cam;
        const json& c = doc["camera"];
        Vec3 p;
        if (c.contains("size") && c["size"].is_number()) cam.orthographic_size = c["size"].get<float>();
        if (c.contains("pos") && Builder::vec3(c["pos"], p)) cam.position = p;
        if (c.contains("screen") && c["screen"].is_array() && c["screen"].size() == 2) {
            cam.screen_width = c["screen"][0].get<int>();
            cam.screen_height = c["screen"][1].get<int>();
        }
        r.camera = cam;
    }
    if (!b.errors.empty()) {
        for (auto it = b.replaced_sprites.rbegin(); it != b.replaced_sprites.rend(); ++it) {
            if (it->second) sprites().add(*it->second);
            else sprites().remove(it->first);
        }
        r.ok = false;
        r.errors = std::move(b.errors);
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

}  // namespace eng
