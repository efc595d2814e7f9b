// Every scene file of the app, and every shared piece, loads without errors: a scene file is data that only
// fails at run time, so a broken reference or field name shows up here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/scene_list.h"
#include "tests/support/driver.h"

namespace fs = std::filesystem;

namespace {

// One test parameter. The piece flag picks the suite through only() and lifts the need for root
// objects in expect_reads.
struct SceneFile {
    std::string path;
    bool piece = false;
};
// gtest finds this by argument-dependent lookup, so a failing parameter prints as its path and not
// as raw bytes.
void PrintTo(const SceneFile& f, std::ostream* os) { *os << f.path; }

std::vector<SceneFile> scene_files() {
    std::vector<SceneFile> out;
    const fs::path dir = play::scene_dir();
    // The empty sub-path makes the first pass list the scene folder itself. The iterator does not
    // descend into subfolders, so files in "pieces" turn up only in the second pass, with the flag
    // set.
    for (auto [sub, piece] : {std::pair{fs::path{}, false}, std::pair{fs::path("pieces"), true}}) {
        std::vector<std::string> paths;
        for (auto& e : fs::directory_iterator(dir / sub))
            if (e.is_regular_file() && e.path().extension() == ".json") paths.push_back(e.path().string());
        // Directory order is unspecified; sorting keeps the test order the same from run to run.
        std::sort(paths.begin(), paths.end());
        for (auto& p : paths) out.push_back({p, piece});
    }
    return out;
}

// gtest takes only letters, digits and underscores here, and names must be unique within a suite.
// "a-b.json" becomes "a_b", so it would clash with a file named "a_b.json".
std::string test_name(const ::testing::TestParamInfo<SceneFile>& info) {
    std::string n = fs::path(info.param.path).stem().string();
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += "\n  " + l;
    return s;
}

std::vector<SceneFile> only(bool pieces) {
    std::vector<SceneFile> out;
    for (auto& f : scene_files())
        if (f.piece == pieces) out.push_back(f);
    return out;
}

void expect_reads(const SceneFile& f) {
    // Declared before the result, so it outlives the objects that the result holds.
    play::Game game;
    eng::SceneFileResult r = eng::read_scene_file(f.path, play::scene_dir());
    EXPECT_TRUE(r.ok) << joined(r.errors);
    // Checked apart from ok, so a file that reads but still lists errors fails too.
    EXPECT_TRUE(r.errors.empty());
    if (!f.piece) {
        EXPECT_FALSE(r.roots.empty()) << "no objects";  // a piece may hold only sprites
    }
}

// Names that scene data sends by name: tap-button messages, UI button and toggle bindings, animation events.
// Each must find its method on the components the file gives (a wrong name would only log once played).
std::vector<std::string> unreached_names(const std::vector<std::shared_ptr<eng::GameObject>>& roots) {
    std::vector<eng::GameObject*> all;
    // A lambda cannot name itself, so it is passed in as self to recurse. The pointers collected
    // are plain ones, good only while the roots live.
    auto walk = [&](auto& self, eng::GameObject& o) -> void {
        all.push_back(&o);
        for (auto& c : o.children()) self(self, *c);
    };
    for (auto& r : roots) walk(walk, *r);
    // An empty type lets any component match; otherwise the component must be of that type or
    // derive from it.
    auto has_method = [](const eng::Component& c, const std::string& m, const std::string& type) {
        return (type.empty() || c.type().is_a(type)) && c.type().find_method(m);
    };
    auto reaches = [&](const eng::GameObject& o, const std::string& m, const std::string& type = {}) {
        for (auto& c : o.components())
            if (has_method(*c, m, type)) return true;
        return false;
    };
    std::vector<std::string> out;
    // With a target, only that object is searched. Without one, any object in the file will do,
    // but the binding must name a component: method "M" with no target and no component is
    // reported even if some object has an "M".
    auto check_binding = [&](const eng::GameObject& o, const char* what, const eng::Binding& b) {
        bool found = false;
        if (eng::GameObject* t = b.target.get()) found = reaches(*t, b.method, b.component);
        else
            for (eng::GameObject* x : all)
                found = found || (!b.component.empty() && reaches(*x, b.method, b.component));
        if (!found)
            out.push_back("\"" + o.name() + "\": " + what + " \"" + b.method + "\" finds no method" +
                          (b.component.empty() ? "" : " of " + b.component));
    };
    for (eng::GameObject* o : all) {
        if (auto* tb = o->get<eng::TapButton>()) {
            // An empty message means nothing is sent, so it is skipped; a message that is set
            // needs a target in reach.
            for (const std::string* m : {&tb->press_message, &tb->release_message}) {
                if (m->empty()) continue;
                eng::GameObject* t = tb->target.get();
                if (!t || !reaches(*t, *m))
                    out.push_back("\"" + o->name() + "\": tap-button message \"" + *m + "\" finds no method on " +
                                  (t ? "\"" + t->name() + "\"" : std::string("its missing target")));
            }
        }
        if (auto* b = o->get<eng::Button>())
            for (auto& binding : b->on_click) check_binding(*o, "button binding", binding);
        if (auto* t = o->get<eng::Toggle>())
            for (auto& binding : t->on_value_changed) check_binding(*o, "toggle binding", binding);
        // Events are looked up on the animator's own object only, not on its parents or children.
        if (auto* a = o->get<eng::Animator>())
            for (auto& clip : a->clips)
                for (auto& e : clip.events)
                    if (!reaches(*o, e.method))
                        out.push_back("\"" + o->name() + "\": animation event \"" + e.method + "\" of clip \"" +
                                      clip.name + "\" finds no method");
    }
    return out;
}

class SceneFiles : public ::testing::TestWithParam<SceneFile> {};
class PieceFiles : public ::testing::TestWithParam<SceneFile> {};

TEST_P(PieceFiles, ReadWithoutErrors) { expect_reads(GetParam()); }

TEST_P(SceneFiles, ReadWithoutErrors) { expect_reads(GetParam()); }

TEST_P(SceneFiles, EveryNameSentByNameFindsItsMethod) {
    play::Game game;
    eng::SceneFileResult r = eng::read_scene_file(GetParam().path, play::scene_dir());
    // Stops here on a failed read, as names checked against a partial tree would only add noise.
    ASSERT_TRUE(r.ok) << joined(r.errors);
    std::vector<std::string> unreached = unreached_names(r.roots);
    EXPECT_TRUE(unreached.empty()) << joined(unreached);
}

// Started alone, as `sweetkit --scene NAME` does, a scene loads and runs a second without an error line.
TEST_P(SceneFiles, StartAloneAndRunASecond) {
    play::Game game;
    const std::string name = fs::path(GetParam().path).stem().string();
    const auto& list = app_scene_list();
    // Listed scenes boot by name, the rest from their path; either way the scene name must equal
    // the file's stem.
    if (std::find(list.begin(), list.end(), name) != list.end()) {
        game.boot(name);
    } else {
        ASSERT_TRUE(game.boot_file(GetParam().path)) << joined(game.errors());
    }
    EXPECT_EQ(eng::world().scene_name(), name);
    game.seconds(1.0);
    EXPECT_TRUE(game.errors().empty()) << joined(game.errors());
}

// The folder is read when the tests are registered, so a new Foo.json gets its own tests, such as
// All/SceneFiles.ReadWithoutErrors/Foo, with no edit here.
INSTANTIATE_TEST_SUITE_P(All, SceneFiles, ::testing::ValuesIn(only(false)), test_name);
// Pieces are played inside their scenes; alone they must still read.
INSTANTIATE_TEST_SUITE_P(All, PieceFiles, ::testing::ValuesIn(only(true)), test_name);

}  // namespace
