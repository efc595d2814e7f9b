/*
 * Reads a material from scene data: the shader is checked first, then the floats, colors and
 * textures are set one by one on a new Material. A failure in a group's value is thrown again with
 * the group and name in front, so the message leads to the faulty entry.
 */
#include "engine/material_data.h"

#include <nlohmann/json.hpp>

#include "engine/registry.h"
#include "engine/scene_data.h"

namespace eng {

void json_to(const nlohmann::json& j, std::shared_ptr<Material>& v, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object()) throw std::runtime_error("expected a material as an object");
    // A material without a "shader" key is a paint material.
    const std::string shader = j.value("shader", std::string("paint"));
    if (shader != "paint" && shader != "scribble")
        throw std::runtime_error("material: unknown shader \"" + shader + "\"");
    auto m = std::make_shared<Material>(shader == "paint" ? Shader::Paint : Shader::Scribble);
    // Stands in for a missing group and must outlive the three references below, which may point
    // to it.
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& floats = j.contains("floats") ? j.at("floats") : none;
    const nlohmann::json& colors = j.contains("colors") ? j.at("colors") : none;
    const nlohmann::json& texs = j.contains("textures") ? j.at("textures") : none;
    // Each value by the checked readers, named "floats._BlendSrc" and so on in the error: a blend factor is cast to
    // an integer when drawn, and a canvas is allocated at its size.
    auto each = [](const nlohmann::json& group, const char* label, auto&& read) {
        // A group that is present must be an object, even when it is empty; a list or a null is
        // refused.
        if (!group.is_object()) throw SceneDataError(std::string(label) + ": expected an object");
        for (auto& [name, value] : group.items()) {
            try {
                read(name, value);
            } catch (const std::runtime_error& e) {
                // For a bad width in texture NAME the text builds up from the inside: "canvas: "
                // is added first, then "textures.NAME: ".
                throw SceneDataError(std::string(label) + "." + name + ": " + e.what());
            }
        }
    };
    each(floats, "floats",
         [&](const std::string& name, const nlohmann::json& f) { m->set_float(name, read_float(f)); });
    each(colors, "colors", [&](const std::string& name, const nlohmann::json& c) {
        Color col;
        json_to(c, col, ctx);
        m->set_color(name, col);
    });
    each(texs, "textures", [&](const std::string& name, const nlohmann::json& t) {
        if (t.is_object() && t.contains("canvas")) {
            const auto& size = t.at("canvas");
            if (!size.is_array() || size.size() != 2) throw SceneDataError("canvas: expected [width, height]");
            int wh[2];
            for (std::size_t i = 0; i < 2; ++i) {
                try {
                    // Both sides are read with the bounds 1 and kMaxTextureSide before anything is
                    // allocated.
                    wh[i] = read_int(size[i], 1, kMaxTextureSide);
                } catch (const SceneDataError& e) {
                    throw SceneDataError(std::string("canvas: ") + e.what());
                }
            }
            // Made anew on each read, so two materials read from the same data never paint on one
            // canvas.
            m->set_texture(name, std::make_shared<Texture>(wh[0], wh[1]));
            return;
        }
        TexturePtr tex;
        json_to(t, tex, ctx);
        m->set_texture(name, tex);
    });
    // Assigned last, so when anything above throws, the caller's material stays as it was.
    v = m;
}

}  // namespace eng
