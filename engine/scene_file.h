#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace eng {

// A looping animation a scene defines under an id (hint hands), played and paused by that id.
struct SceneTweenDef {
    std::string id;
    Ref<GameObject> target;
    std::string kind;
    Vec3 to{};
    float duration = 1, delay = 0;
    Ease ease = kDefaultEase;
    int loops = -1;
    LoopType loop_type = LoopType::Yoyo;
    bool autoplay = true;
};

struct SceneFileResult {
    bool ok = true;
    std::vector<std::string> errors;  // "file: object path: field: message"
    std::vector<std::shared_ptr<GameObject>> roots;
    std::vector<SceneTweenDef> tweens;
    std::optional<CameraView> camera;
};

// Reads a scene file (pieces resolve under piece_dir/pieces). Nothing is added to the world; on any error
// ok is false and roots is empty.
SceneFileResult read_scene_file(const std::string& path, const std::string& piece_dir);
SceneFileResult read_scene_json(const nlohmann::json& doc, const std::string& file_label, const std::string& piece_dir);

// The component types a scene or piece file names itself (the "components" of its objects at any depth, pieces not
// expanded), each once, in the order they first appear; empty when the file is no JSON object.
std::vector<std::string> component_types_named(const std::string& path);

}  // namespace eng
