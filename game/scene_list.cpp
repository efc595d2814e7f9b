#include "game/scene_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "engine/registry.h"
#include "engine/scene_file.h"

namespace {

struct Entry {
    std::string name, kind;
};

// The list in its order (a scene's index is its place here), each scene with what it is.
const std::vector<Entry>& app_scenes() {
    static const std::vector<Entry> list = [] {
        std::vector<Entry> v;
        for (const char* s : {"ZEF_Splash", "ZEF_MainMenu", "ZEF_Loading", "ZEF_Level_selection"}) v.push_back({s, "shell"});
        const int scenes_of_level[] = {15, 24, 9};
        for (int level = 1; level <= 3; ++level)
            for (int i = 1; i <= scenes_of_level[level - 1]; ++i) {
                const std::string l = std::to_string(level), n = std::to_string(i);
                v.push_back({"ZEF_L" + l + "_scene" + n, "crafting level " + l + " scene " + n});
            }
        const std::string cake = "cake contest", dressup = "dress-up contest", both = "the way into both contests";
        for (const auto& [s, kind] :
             {std::pair{"MainMenu", both}, {"MainMenu_Scene", cake}, {"SelectionScreen", dressup},
              {"MainScene_DressUp", dressup}, {"Loading", dressup}, {"Loading1", cake}, {"CookingScene", cake},
              {"VS_Scene", cake}, {"FinalScene", dressup}, {"Contest_Splash", both}, {"Contest_FirstLoading", cake}})
            v.push_back({s, kind});
        // The painter's demo screens: started alone with --scene, on no road of the game.
        for (const char* s : {"PainterDemo_Erase", "PainterDemo_Draw", "PainterDemo_Mesh", "Painter2Demo_Erase",
                              "Painter2Demo_Draw", "Painter2Demo_UGUI", "Painter2Demo_Layer", "Painter2Demo_Scribble"})
            v.push_back({s, "painter demo"});
        return v;
    }();
    return list;
}

// The longest run of letters two names share, case aside: "CookingScene" and "Cooking_Script" share "cooking".
std::size_t shared_run(const std::string& a, const std::string& b) {
    auto low = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    std::size_t best = 0;
    for (char ca : a) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            cur[j + 1] = low(ca) == low(b[j]) ? prev[j] + 1 : 0;
            best = std::max(best, cur[j + 1]);
        }
        std::swap(prev, cur);
    }
    return best;
}

// The game's own type among those a scene file names that is most likely its script: named like the scene (by its
// type or its file), then named by this scene alone, then outside the ad services' layer that every scene meets,
// then with the most bound methods and fields; the first such in the file.
std::string script_of(const std::string& scene, const std::vector<std::string>& types,
                      const std::map<std::string, int>& files_naming) {
    using Rank = std::tuple<std::size_t, bool, bool, std::size_t>;
    const eng::TypeInfo* best = nullptr;
    Rank best_rank{};
    for (const std::string& name : types) {
        const eng::TypeInfo* t = eng::Registry::instance().by_name(name);
        if (!t || !t->source_file.starts_with("game/")) continue;
        const auto uses = files_naming.find(name);
        const std::string stem = std::filesystem::path(t->source_file).stem().string();
        const Rank rank{std::max(shared_run(scene, name), shared_run(scene, stem)),
                        uses != files_naming.end() && uses->second == 1, !t->source_file.starts_with("game/ads/"),
                        t->methods.size() + t->fields.size()};
        if (!best || rank > best_rank) best = t, best_rank = rank;
    }
    return best ? best->source_file : std::string{};
}

}  // namespace

const std::vector<std::string>& app_scene_list() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const Entry& e : app_scenes()) v.push_back(e.name);
        return v;
    }();
    return list;
}

std::string entry_services_for(const std::string& start_scene) {
    const auto& list = app_scene_list();
    if (start_scene.empty() || (!list.empty() && list.front() == start_scene)) return {};
    return "pieces/entry_services.json";
}

std::vector<SceneListing> list_scenes(const std::string& scene_dir) {
    namespace fs = std::filesystem;
    std::vector<SceneListing> out;
    for (const Entry& e : app_scenes()) out.push_back({e.name, e.kind, {}});
    std::vector<std::string> fixtures;
    std::map<std::string, std::vector<std::string>> types_of;  // by scene
    std::map<std::string, int> files_naming;                   // by type: scene and piece files naming it
    for (const bool pieces : {false, true}) {
        const fs::path dir = pieces ? fs::path(scene_dir) / "pieces" : fs::path(scene_dir);
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(dir, ec)) {
            if (f.path().extension() != ".json" || !f.is_regular_file(ec)) continue;
            const std::vector<std::string> types = eng::component_types_named(f.path().string());
            for (const std::string& t : types) ++files_naming[t];
            if (pieces) continue;
            const std::string name = f.path().stem().string();
            types_of[name] = types;
            const auto& list = app_scene_list();
            if (std::find(list.begin(), list.end(), name) == list.end()) fixtures.push_back(name);
        }
    }
    std::sort(fixtures.begin(), fixtures.end());
    for (const std::string& f : fixtures) out.push_back({f, "fixture", {}});
    for (SceneListing& s : out)
        if (auto t = types_of.find(s.name); t != types_of.end()) s.script = script_of(s.name, t->second, files_naming);
    return out;
}
