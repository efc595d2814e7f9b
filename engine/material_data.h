#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/raster.h"

namespace eng {

// Scene-data field: a material written out, {"shader": "paint"|"scribble", "floats": {NAME: V},
// "colors": {NAME: [r, g, b, a]}, "textures": {NAME: TEXTURE}}, where TEXTURE is a texture name or
// {"canvas": [W, H]}, a fresh transparent canvas of its own. null is none.
void json_to(const nlohmann::json& j, std::shared_ptr<Material>& v, FieldContext&);

}  // namespace eng
