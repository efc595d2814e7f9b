#include "engine/material_data.h"

#include <nlohmann/json.hpp>

#include "engine/registry.h"

namespace eng {

void json_to(const nlohmann::json& j, std::shared_ptr<Material>& v, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object()) throw std::runtime_error("expected a material as an object");
    const std::string shader = j.value("shader", std::string("paint"));
    if (shader != "paint" && shader != "scribble")
        throw std::runtime_error("material: unknown shader \"" + shader + "\"");
    auto m = std::make_shared<Material>(shader == "paint" ? Shader::Paint : Shader::Scribble);
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& floats = j.contains("floats") ? j.at("floats") : none;
    const nlohmann::json& colors = j.contains("colors") ? j.at("colors") : none;
    const nlohmann::json& texs = j.contains("textures") ? j.at("textures") : none;
    for (auto& [name, f] : floats.items()) m->set_float(name, f.get<float>());
    for (auto& [name, c] : colors.items()) {
        Color col;
        json_to(c, col, ctx);
        m->set_color(name, col);
    }
    for (auto& [name, t] : texs.items()) {
        if (t.is_object() && t.contains("canvas")) {
            const auto& size = t.at("canvas");
            const int w = size.at(0).get<int>(), h = size.at(1).get<int>();
            if (w < 1 || h < 1 || w > 4096 || h > 4096) throw std::runtime_error("material: canvas size out of range");
            m->set_texture(name, std::make_shared<Texture>(w, h));
            continue;
        }
        TexturePtr tex;
        json_to(t, tex, ctx);
        m->set_texture(name, tex);
    }
    v = m;
}

}  // namespace eng
