/*
 * Runs the game: holds the object trees, loads and unloads scenes, and drives the component hooks
 * from step(). Each step moves the clock, then handles pointer events, trigger contacts, updates,
 * step lists, invokes and tweens in a fixed order, frees what was destroyed and last runs a load
 * that was asked for. Freeing and loading wait while a frame or a load is running, so the raw
 * pointers held by the passes stay valid. lists_dirty_ records that the tree has changed and the
 * cached component lists must be rebuilt before use.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/trace.h"
#include "engine/ui.h"

namespace eng {

namespace {
// Ten steps of 0.1 add up to 0.9999999999999999 in a double; without this slack a wait of 1 second
// would end a frame late.
constexpr double kTimeEps = 1e-6;
// A longer step is cut to this: after a stall of 2 seconds the game moves on by a third of a
// second, not in one leap.
constexpr double kMaxDelta = 1.0 / 3.0;
}  // namespace

// The one instance is built on the first call, so static initialisers may use it in whatever order
// they run.
World& world() {
    static World w;
    return w;
}
World& World::current() { return world(); }

// ---------------- step list glue ----------------

namespace detail {
StepEntry* register_steps(Component* owner, std::coroutine_handle<> h) {
    return World::current().register_steps(owner, h);
}
// Returns the handle to run next: the parent that awaited this list, or a no-op that hands control
// back to whoever resumed it. The coroutine frame is left for steps_pass() to free, so the parent
// can still read child_result().
std::coroutine_handle<> finish(StepEntry* e) noexcept {
    e->done = true;
    e->running = false;
    StepEntry* p = std::exchange(e->parent, nullptr);
    // A cancelled list's parent was cancelled with it and may be freed already.
    if (e->cancelled || !p || p->done || p->cancelled) return std::noop_coroutine();
    p->awaiting = nullptr;
    p->running = true;
    return p->handle;
}
// The frame bound makes even a wait of 0 seconds last until the next frame. A wait of 0.5 begun at
// time 2.0 in frame 100 is due at 2.5, and not before frame 101.
void schedule_wait(StepEntry* e, double seconds) {
    World& w = World::current();
    e->waiting = true;
    e->running = false;
    e->resume_at = w.time() + seconds;
    e->min_frame = w.frame() + 1;
}
void schedule_next_frame(StepEntry* e) {
    World& w = World::current();
    e->waiting = true;
    e->running = false;
    e->resume_at = w.time();
    e->min_frame = w.frame() + 1;
}
// Rethrows the exception in flight, so it must be called while one is being handled. The failed
// flag reaches an awaiting parent through child_result(), which throws ChildFailed there; that one
// is swallowed here, so a chain of lists logs a single error.
void report_exception(StepEntry* e) {
    if (e) e->failed = true;
    std::string who = e && e->owner ? e->owner->type().name + " on \"" + e->owner->object().name() + "\"" : "step list";
    try {
        throw;
    } catch (const ChildFailed&) {
        // The child wrote the error line.
    } catch (const std::exception& ex) {
        World::current().report_failure("step list of " + who, ex);
    }
}
bool has_ended(const StepEntry* e) { return e->done; }
// While it awaits, the parent is neither waiting nor running, so steps_pass() passes over it; the
// child's finish() is what wakes it.
void await_child(StepEntry* parent, StepEntry* child) {
    parent->awaiting = child;
    parent->waiting = false;
    parent->running = false;
    child->parent = parent;
}
void child_result(const StepEntry* child) {
    if (child->failed) throw ChildFailed{};
}
}  // namespace detail

WaitSeconds wait_random(float lo, float hi) { return {double(random().range(lo, hi))}; }

// The entry begins as running, not waiting, so steps_pass() leaves it alone until the list
// schedules itself. steps_ holds unique_ptrs, so the returned pointer survives growth of the
// vector.
detail::StepEntry* World::register_steps(Component* owner, std::coroutine_handle<> h) {
    auto e = std::make_unique<detail::StepEntry>();
    e->handle = h;
    e->owner = owner;
    e->running = true;
    steps_.push_back(std::move(e));
    return steps_.back().get();
}

// A list and the lists it awaits or is awaited by end together.
void World::cancel_chain(detail::StepEntry* e) {
    if (!e || e->done || e->cancelled) return;
    // Set before the recursion below, which would otherwise go back and forth between parent and
    // child without end.
    e->cancelled = true;
    // A coroutine cannot be destroyed while it runs. It is only marked, and steps_pass() frees it
    // once it has suspended.
    if (!e->running) {
        e->handle.destroy();
        e->done = true;
        e->handle = {};
    }
    cancel_chain(e->awaiting);
    cancel_chain(e->parent);
}

void World::cancel_steps(Component* owner) {
    for (auto& e : steps_)
        if (e->owner == owner) cancel_chain(e.get());
}

// A parent that awaits a child counts as well as the child.
std::size_t World::running_steps() const {
    return std::count_if(steps_.begin(), steps_.end(), [](auto& e) { return !e->done && !e->cancelled; });
}

void World::steps_pass() {
    // The count is fixed up front, so lists started during this pass are not resumed in it.
    // Indexing also survives a reallocation when one is appended.
    const std::size_t n = steps_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::StepEntry* e = steps_[i].get();
        if (e->done || e->cancelled || !e->waiting) continue;
        if (frame_ < e->min_frame || time_ + kTimeEps < e->resume_at) continue;
        e->waiting = false;
        e->running = true;
        e->handle.resume();
        e->running = false;
    }
    // Free finished frames and those cancelled while they ran.
    for (auto& e : steps_) {
        if (e->handle && (e->done || e->cancelled) && !e->running) {
            e->handle.destroy();
            e->handle = {};
            e->done = true;
        }
    }
    std::erase_if(steps_, [](auto& e) { return e->done && !e->handle; });
}

// ---------------- invokes ----------------

void World::add_invoke(Component* owner, std::string method, double delay, double rate) {
    invokes_.push_back({owner, std::move(method), time_ + delay, rate});
}

// Entries are only marked, because the call may come from a method that invokes_pass() is running;
// that pass erases them. A marked entry can outlive its owner, so the flag has to be tested before
// the owner is touched.
void World::cancel_invokes(Component* owner, std::string_view method) {
    for (auto& iv : invokes_)
        if (iv.owner == owner && (method.empty() || iv.method == method)) iv.cancelled = true;
}

bool World::has_invoke(const Component* owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& iv) {
        return !iv.cancelled && iv.owner == owner && (method.empty() || iv.method == method);
    });
}

void World::invokes_pass() {
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || time_ + kTimeEps < invokes_[i].at) continue;
        Component* c = invokes_[i].owner;
        // Copied out before the call, since the method may add an invoke and make the vector
        // reallocate.
        std::string method = invokes_[i].method;
        // The next due time counts from the last one, not from now, so a repeat does not drift.
        // Due at 1.0 with a rate of 0.1 and first seen at 1.35, it runs once, moves to 1.1 and
        // catches up by one run per pass. A single invoke is closed before its call, so
        // has_invoke() is already false inside the method.
        if (invokes_[i].rate > 0) invokes_[i].at += invokes_[i].rate;
        else invokes_[i].cancelled = true;
        if (c->destroyed()) {
            invokes_[i].cancelled = true;
            continue;
        }
        guarded("invoke \"" + method + "\"", [&] {
            CallResult r = call_method(*c, method);
            if (r != CallResult::Ok)
                log_error("Trying to Invoke method: " + c->type().name + "." + method + " couldn't be called.");
        });
    }
    std::erase_if(invokes_, [](const Invoke& iv) { return iv.cancelled; });
}

// ---------------- failures ----------------

void World::report_failure(std::string_view what, const std::exception& e) {
    // Code that throws a LookupError names just the thing it sought, and the ending is added here.
    const bool lookup = dynamic_cast<const LookupError*>(&e) != nullptr;
    log_error(std::string(what) + ": " + e.what() + (lookup ? " not found" : ""));
}

void World::report_hook_failure(const Component& c, const char* hook, const std::exception& e) {
    report_failure(c.type().name + "." + hook, e);
}

// ---------------- platform ----------------

void Platform::open_url(const std::string& url) { trace().record("url", {{"url", url}}); }
// Raises the flag and leaves a trace entry; the frame that asked for it still runs to its end.
void Platform::quit() {
    quit_requested = true;
    trace().record("quit", nlohmann::json::object());
}

// Maps pixels to -1..1 across the screen and then to half extents. With a screen height of 600 and
// an orthographic size of 5, y = 450 gives 450 / 600 * 2 - 1 = 0.5, which lies 2.5 above the
// camera. world_to_screen() is the inverse.
Vec3 CameraView::screen_to_world(Vec2 s) const {
    float hh = orthographic_size, hw = half_width();
    return {position.x + (s.x / float(screen_width) * 2.f - 1.f) * hw,
            position.y + (s.y / float(screen_height) * 2.f - 1.f) * hh, position.z};
}
Vec2 CameraView::world_to_screen(Vec3 w) const {
    float hh = orthographic_size, hw = half_width();
    return {((w.x - position.x) / hw + 1.f) * 0.5f * float(screen_width),
            ((w.y - position.y) / hh + 1.f) * 0.5f * float(screen_height)};
}

// ---------------- input ----------------

Vec3 Input::world_point(const CameraView& cam) const {
    // A point given in world units is used as it is; a trip through pixels and back would round
    // it.
    if (has_world_) return {world_.x, world_.y, cam.position.z};
    return cam.screen_to_world(pos_);
}

void Input::press(Vec2 s) { queue_.push_back({Ev::Press, s, false}); }
void Input::move(Vec2 s) { queue_.push_back({Ev::Move, s, false}); }
// The position stored here is not read: deliver_pointer() releases wherever the last press or move
// put the pointer.
void Input::release() { queue_.push_back({Ev::Release, pos_, false}); }
void Input::press_world(Vec2 w) { queue_.push_back({Ev::Press, w, true}); }
void Input::move_world(Vec2 w) { queue_.push_back({Ev::Move, w, true}); }

// ---------------- world ----------------

World::World() = default;
World::~World() { reset(); }

// Goes back to an empty world without running on_disable or on_destroy. The scene list and the
// scene directory stay as they were set.
void World::reset() {
    in_load_ = true;
    for (auto* roots : {&scene_roots_, &kept_roots_})
        for (auto& r : *roots) mark_destroyed(*r);
    // Coroutine frames go before the objects, as locals in them may still refer to components.
    for (auto& e : steps_)
        if (e->handle) e->handle.destroy();
    steps_.clear();
    invokes_.clear();
    update_list_.clear();
    colliders_.clear();
    triggers_.clear();
    lists_dirty_ = true;
    scene_roots_.clear();
    kept_roots_.clear();
    by_name_.clear();
    dead_objects_.clear();
    dead_components_.clear();
    tweens_.clear();
    contacts_.clear();
    bodies_.clear();
    input_ = Input{};
    camera_ = CameraView{};
    platform_ = Platform{};
    selected_ = {};
    pressed_ = {};
    pressed_receivers_.clear();
    pressed_ui_ref_ = {};
    ui_drag_.reset();
    pending_load_.reset();
    refused_loads_.clear();
    scene_name_.clear();
    time_ = delta_ = 0;
    frame_ = 0;
    trace().set_time(0, 0);  // what is recorded before the next frame belongs to the fresh world's time 0
    listener_paused_ = false;
    in_frame_ = false;
    in_load_ = false;
}

std::size_t World::object_count() const {
    std::size_t n = 0;
    for_each([&](GameObject&) { ++n; });
    return n;
}

void World::set_scene_list(std::vector<std::string> names) { scene_list_ = std::move(names); }

int World::scene_index() const {
    for (std::size_t i = 0; i < scene_list_.size(); ++i)
        if (scene_list_[i] == scene_name_) return int(i);
    return -1;
}

// Accepts only names in the scene list. There is one pending slot, so of several requests in a
// frame the last one wins; when nothing defers it, the load is done before this returns.
void World::load_scene(std::string_view name) {
    if (std::find(scene_list_.begin(), scene_list_.end(), name) == scene_list_.end()) {
        log_error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the scene list");
        return;
    }
    pending_load_ = std::string(name);
    if (!deferring()) do_pending_load();
}

void World::load_scene(int index) {
    if (index < 0 || std::size_t(index) >= scene_list_.size()) {
        log_error("Scene index " + std::to_string(index) + " is out of range");
        return;
    }
    load_scene(scene_list_[std::size_t(index)]);
}

// Goes through the scene list too, so a scene from load_scene_file() or load_scene_built() reloads
// only if its name is listed, and is then read from the scene directory.
void World::reload_scene() {
    if (!scene_name_.empty()) load_scene(std::string(scene_name_));
}

void World::do_pending_load() {
    while (pending_load_ && !deferring()) {
        std::string name = *pending_load_;
        // Emptied before the load, since hooks of the new scene may ask for another one and fill
        // it again.
        pending_load_.reset();
        in_load_phase([&] { load_from_file(name); });
    }
}

void World::in_load_phase(const std::function<void()>& f) {
    // Hooks of a loading scene may destroy objects or ask for another load: both wait until the load is done,
    // so nothing is freed while the load walks its objects.
    bool was = loading_;
    loading_ = true;
    f();
    loading_ = was;
    // While an outer phase or a frame is still running, the cleanup is left to that one.
    if (!deferring()) {
        flush_destroys();
        do_pending_load();
    }
}

// A missing file is an error here and leaves the current scene in place. The scene is named after
// the file: "levels/intro.json" becomes "intro".
bool World::load_scene_file(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) {
        log_error("Scene file \"" + path + "\" cannot be read");
        return false;
    }
    bool ok = false;
    in_load_phase([&] { ok = load_from_file(std::filesystem::path(path).stem().string(), path); });
    return ok;
}

bool World::load_services_file(const std::string& file) {
    // after_load() takes the flag during the load; clearing it below covers a load that failed
    // before getting there.
    services_load_ = true;
    const bool ok = load_scene_file(scene_dir_ + "/" + file);
    services_load_ = false;
    if (ok) log_info("Services loaded from \"" + file + "\"");
    return ok;
}

std::string World::scene_file(std::string_view name) const { return scene_dir_ + "/" + std::string(name) + ".json"; }

// A missing file still replaces the scene, with an empty one, while a file with errors changes
// nothing, because it is read in full before unload_scene(). The scene's tweens are made last,
// after its wakes and starts.
bool World::load_from_file(const std::string& name, std::string path) {
    if (path.empty()) path = scene_file(name);
    SceneFileResult r;
    if (!std::filesystem::exists(path)) {
        log_warning("Scene file \"" + path + "\" is missing; loading an empty scene \"" + name + "\"");
    } else {
        // While in_load_ is set, new components get no hooks; after_load() wakes the scene once
        // all of it stands.
        in_load_ = true;
        r = read_scene_file(path, scene_dir_);
        in_load_ = false;
        if (!r.ok) {
            for (auto& err : r.errors) log_error(err);
            log_error("Scene \"" + name + "\" was not loaded");
            refused_loads_.push_back(name);
            return false;
        }
    }
    unload_scene();
    for (auto& root : r.roots) {
        scene_roots_.push_back(root);
        for_each_in(*root, [&](GameObject& o) { index_add(o); });
        register_bodies(*root);
    }
    if (r.camera) camera_ = *r.camera;
    after_load(name);
    for (auto& t : r.tweens) instantiate_scene_tween(t);
    return true;
}

void World::load_scene_built(std::string name, const std::function<void(World&)>& build) {
    in_load_phase([&] {
        unload_scene();
        // What build() makes stays asleep until the scene is complete, so a wake can find objects
        // that were created after its own.
        in_load_ = true;
        build(*this);
        in_load_ = false;
        for (auto& r : scene_roots_) register_bodies(*r);
        after_load(name);
    });
}

// Ends the scene in a fixed order: for each root all on_disable calls, then the on_destroy calls
// with step lists and invokes cancelled, and the memory of all roots last. Kept roots are left
// alone.
void World::unload_scene() {
    if (before_unload && !scene_roots_.empty()) before_unload();
    std::vector<std::shared_ptr<GameObject>> old;
    // Swapped out first, so a hook that creates or removes roots does not change the list being
    // walked.
    old.swap(scene_roots_);
    std::vector<Component*> unloaded;
    std::vector<GameObject*> unloaded_objects;
    for (auto& r : old) {
        std::vector<GameObject*> objs;
        for_each_in(*r, [&](GameObject& o) { objs.push_back(&o); });
        for (GameObject* o : objs)
            for (auto& c : o->components_) {
                if (c->enable_called_) {
                    c->enable_called_ = false;
                    guarded("on_disable", [&] { c->on_disable(); });
                }
            }
        for (GameObject* o : objs) {
            for (auto& c : o->components_) {
                if (c->awoken_ && !c->destroyed_) guarded("on_destroy", [&] { c->on_destroy(); });
                unloaded.push_back(c.get());
                c->destroyed_ = true;
                cancel_steps(c.get());
                cancel_invokes(c.get(), {});
            }
            o->destroyed_ = true;
            index_remove(*o);
        }
        unloaded_objects.insert(unloaded_objects.end(), objs.begin(), objs.end());
    }
    contacts_.clear();
    bodies_.clear();
    // bodies_ pointed into the old scene; only the bodies under kept roots are listed again.
    for (auto& r : kept_roots_) register_bodies(*r);
    pressed_ = {};
    pressed_receivers_.clear();
    pressed_ui_ref_ = {};
    ui_drag_.reset();
    // Frames of cancelled step lists are freed here, before their components go.
    std::erase_if(steps_, [](auto& e) { return e->done && !e->handle; });
    // A destroy asked by an on_destroy above (of a sibling component, of another object of the scene) must not
    // outlive the memory freed here; the unload has already given every component of the scene its on_destroy.
    std::sort(unloaded.begin(), unloaded.end());
    std::erase_if(dead_components_,
                  [&](Component* c) { return std::binary_search(unloaded.begin(), unloaded.end(), c); });
    std::sort(unloaded_objects.begin(), unloaded_objects.end());
    std::erase_if(dead_objects_, [&](const std::shared_ptr<GameObject>& o) {
        return std::binary_search(unloaded_objects.begin(), unloaded_objects.end(), o.get());
    });
    // Step lists, live invokes and the dead lists no longer refer to these objects, so their
    // memory may go now.
    old.clear();
}

void World::after_load(const std::string& name) {
    lists_dirty_ = true;
    scene_name_ = name;
    // Only the services file's own load: a load its objects ask for is a scene. The services are no scene, so they
    // hear of none until the first real one loads, as they would from the entry scene itself.
    const bool services = std::exchange(services_load_, false);
    if (!services) trace().record("scene", {{"name", name}});
    std::vector<GameObject*> objs;
    for (auto& r : scene_roots_)
        for_each_in(*r, [&](GameObject& o) {
            if (o.active_in_hierarchy()) objs.push_back(&o);
        });
    start_scene_objects(objs, !services);
}

// Passes over the scene one after another: all wakes, then all enables, then the loaded message,
// then all starts. A start can therefore count on the other active objects having had their wake.
// A component that is off at the last pass gets its start later, from update_pass().
void World::start_scene_objects(const std::vector<GameObject*>& objs, bool notify_loaded) {
    // A wake may destroy objects of this list (a later copy of a persistent service removes itself) while no
    // frame runs, which frees them at once: hold them until every pass is done.
    std::vector<std::shared_ptr<GameObject>> hold;
    hold.reserve(objs.size());
    for (GameObject* o : objs) hold.push_back(o->shared_from_this());
    auto live = [](GameObject* o) { return !o->destroyed_ && o->active_in_hierarchy(); };
    for (GameObject* o : objs) {
        // Indexed, as a wake may add components; component_added() wakes those itself and the
        // awoken_ test skips them here.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ || c->destroyed_ || !live(o)) continue;
            c->awoken_ = true;
            guarded_hook(*c, "awake", [&] { c->awake(); });
        }
    }
    for (GameObject* o : objs)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabled_ && !c->enable_called_ && c->awoken_ && !c->destroyed_ && live(o)) deliver_enable(*c, true);
        }
    if (notify_loaded) broadcast("on_scene_loaded", [&](Component& c) { c.on_scene_loaded(scene_name_); });
    for (GameObject* o : objs)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->started_ || !c->awoken_ || !c->active_and_enabled()) continue;
            c->started_ = true;
            guarded_hook(*c, "start", [&] { c->start(); });
        }
}

void World::deliver_enable(Component& c, bool on) {
    // enable_called_ remembers the last hook delivered and is set before the call, so on_enable
    // and on_disable alternate even when a hook switches its own component.
    if (on == c.enable_called_) return;
    c.enable_called_ = on;
    if (on) guarded_hook(c, "on_enable", [&] { c.on_enable(); });
    else guarded_hook(c, "on_disable", [&] { c.on_disable(); });
}

// Bodies already listed are skipped: listed twice, a body would report each new contact twice in
// trigger_pass().
void World::register_bodies(GameObject& root) {
    for_each_in(root, [&](GameObject& o) {
        for (auto& c : o.components_)
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get());
                rb && std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end())
                bodies_.push_back(rb);
    });
}

// Gives a component added at run time its wake and enable at once, while its start waits for
// update_pass(). During a load no hook runs here, and on an inactive object the wake waits for the
// activation.
void World::component_added(Component& c) {
    lists_dirty_ = true;
    if (in_load_) return;
    if (auto* rb = dynamic_cast<Rigidbody*>(&c)) bodies_.push_back(rb);
    GameObject& o = c.object();
    if (!o.active_in_hierarchy() || o.destroyed_) return;
    c.awoken_ = true;
    guarded_hook(c, "awake", [&] { c.awake(); });
    // A wake that deactivated the object leaves the enable to the activation, as on a scene load.
    if (c.enabled_ && !c.destroyed_ && !o.destroyed_ && o.active_in_hierarchy()) deliver_enable(c, true);
}

void World::on_enabled_changed(Component& c, bool now_enabled) {
    lists_dirty_ = true;
    // A component not yet awake gets its enable from the code that wakes it, which reads enabled_
    // at that time.
    if (in_load_ || !c.awoken_ || c.destroyed_) return;
    if (!c.object().active_in_hierarchy()) return;
    deliver_enable(c, now_enabled);
}

// On activation, a child that is itself switched off stays out with all below it, and wakes when
// it is switched on. The whole tree is woken before the first enable, and starts are left to
// update_pass().
void World::on_active_changed(GameObject& o, bool now_active) {
    lists_dirty_ = true;
    if (in_load_) return;
    std::vector<GameObject*> objs;
    for_each_in(o, [&](GameObject& x) {
        if (x.active_in_hierarchy() == now_active || !now_active) objs.push_back(&x);
    });
    if (now_active) {
        std::vector<GameObject*> act;
        for (GameObject* x : objs)
            if (x->active_in_hierarchy()) act.push_back(x);
        for (GameObject* x : act)
            for (std::size_t i = 0; i < x->components_.size(); ++i) {
                Component* c = x->components_[i].get();
                if (c->awoken_ || c->destroyed_) continue;
                c->awoken_ = true;
                guarded_hook(*c, "awake", [&] { c->awake(); });
            }
        for (GameObject* x : act)
            for (std::size_t i = 0; i < x->components_.size(); ++i) {
                Component* c = x->components_[i].get();
                if (c->enabled_ && c->awoken_ && !c->destroyed_ && x->active_in_hierarchy()) deliver_enable(*c, true);
            }
    } else {
        for (GameObject* x : objs)
            for (auto& c : x->components_) {
                if (c->enable_called_) deliver_enable(*c, false);
                // Deactivation ends step lists (disabling a component does not).
                cancel_steps(c.get());
            }
    }
}

// The object joins the name index at once, but no hook runs until components are added to it.
GameObject& World::create(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(std::move(name));
    GameObject& ref = *o;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        scene_roots_.push_back(std::move(o));
    }
    index_add(ref);
    return ref;
}

// Copies a tree, then wakes and enables it in the same order as a scene load; starts are left to
// update_pass(). Inside a load the copy stays asleep and is woken with the scene.
GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    bool old = in_load_;
    // Keeps component_added() quiet while the copy is half built. The old value is put back, not
    // false, because a load may be the caller.
    in_load_ = true;
    std::shared_ptr<GameObject> copy = clone_tree(original);
    in_load_ = old;
    // Written directly, since the copy enters the name index only below, and then under this name.
    copy->name_ = original.name() + "(Clone)";
    GameObject& ref = *copy;
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        // A root has no parent to move, turn or scale it, so the original's world transform
        // becomes the copy's own. Under a parent the copy keeps the original's local transform
        // instead.
        ref.pos_ = original.position();
        ref.euler_ = original.rotation().to_euler();
        ref.scale_ = original.lossy_scale();
        scene_roots_.push_back(std::move(copy));
    }
    for_each_in(ref, [&](GameObject& o) { index_add(o); });
    register_bodies(ref);
    if (!in_load_) {
        std::vector<GameObject*> objs;
        std::vector<std::shared_ptr<GameObject>> hold;  // a wake between frames may destroy, and so free, at once
        for_each_in(ref, [&](GameObject& o) {
            if (o.active_in_hierarchy()) objs.push_back(&o);
            hold.push_back(o.shared_from_this());
        });
        for (GameObject* o : objs)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->awoken_ || c->destroyed_ || o->destroyed_ || !o->active_in_hierarchy()) continue;
                c->awoken_ = true;
                guarded_hook(*c, "awake", [&] { c->awake(); });
            }
        for (GameObject* o : objs)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->enabled_ && c->awoken_ && !c->destroyed_ && !o->destroyed_ && o->active_in_hierarchy())
                    deliver_enable(*c, true);
            }
    }
    return ref;
}

GameObject& World::instantiate_at(const GameObject& original, Vec3 world_pos) {
    GameObject& o = instantiate(original, nullptr);
    // The copy is a root, so pos_ is a world position. The rotation is cleared, while the scale
    // stays the original's world scale.
    o.pos_ = world_pos;
    o.euler_ = {};
    return o;
}

// Builds the copy through the type registry, leaving out components whose type has no make.
// Registered fields are copied for the type and then for its bases, and copy_from() comes after
// them, so it can override what they set. The result is in no tree and no index; the caller places
// it.
std::shared_ptr<GameObject> World::clone_tree(const GameObject& src) {
    auto o = std::make_shared<GameObject>(src.name());
    o->set_tag(src.tag());
    o->active_ = src.active_self();
    o->set_local_position(src.local_position());
    o->set_local_euler(src.local_euler());
    o->set_local_scale(src.local_scale());
    for (auto& c : src.components()) {
        if (c->destroyed()) continue;
        const TypeInfo& t = c->type();
        if (!t.make) continue;
        auto copy = t.make();
        for (const TypeInfo* ti = &t; ti; ti = ti->base())
            for (auto& [name, f] : ti->fields)
                if (f.copy) f.copy(*copy, *c);
        copy->copy_from(*c);
        // Set directly and before attach(), so the change itself runs no enable hook.
        copy->enabled_ = c->enabled();
        o->attach(std::move(copy));
    }
    for (auto& ch : src.children()) {
        if (ch->destroyed()) continue;
        auto cc = clone_tree(*ch);
        cc->parent_ = o.get();
        o->children_.push_back(cc);
    }
    return o;
}

// Sets flags only, without hooks and without cancelling step lists; reset() clears the rest
// itself.
void World::mark_destroyed(GameObject& o) {
    o.destroyed_ = true;
    for (auto& c : o.components_) c->destroyed_ = true;
    for (auto& ch : o.children_) mark_destroyed(*ch);
}

// Flags the whole tree now and leaves hooks and memory to flush_destroys(). Components already
// destroyed are not listed again, which would give them a second on_destroy. One reference to the
// top object keeps everything below it alive.
void World::destroy(GameObject& o) {
    if (o.destroyed_) return;
    lists_dirty_ = true;
    // Hooks run at the end of the frame; until then the object is skipped by lookups and updates.
    std::vector<GameObject*> objs;
    for_each_in(o, [&](GameObject& x) { objs.push_back(&x); });
    for (GameObject* x : objs) {
        x->destroyed_ = true;
        for (auto& c : x->components_)
            if (!c->destroyed_) {
                dead_components_.push_back(c.get());
                // Its step lists end now, not at the end of the frame: a list due later in this frame stays put.
                cancel_steps(c.get());
            }
    }
    dead_objects_.push_back(o.shared_from_this());
    if (!deferring()) flush_destroys();
}

void World::destroy(Component& c) {
    if (c.destroyed_) return;
    lists_dirty_ = true;
    // A raw pointer is enough, as the object still owns the component until flush_destroys()
    // removes it.
    dead_components_.push_back(&c);
    c.destroyed_ = true;
    cancel_steps(&c);
    if (!deferring()) flush_destroys();
}

// Runs the hooks before it returns, while the tree is still whole; only then are the objects
// flagged, taken out of the index and cut off. A component destroyed earlier in the frame is still
// waiting in dead_components_ and gets its on_destroy from flush_destroys(), not here.
void World::destroy_immediate(GameObject& o) {
    std::vector<GameObject*> objs;
    for_each_in(o, [&](GameObject& x) { objs.push_back(&x); });
    for (GameObject* x : objs)
        for (auto& c : x->components_) {
            if (c->enable_called_) deliver_enable(*c, false);
            if (c->awoken_ && !c->destroyed_) guarded("on_destroy", [&] { c->on_destroy(); });
            c->destroyed_ = true;
            cancel_steps(c.get());
            cancel_invokes(c.get(), {});
        }
    for (GameObject* x : objs) {
        x->destroyed_ = true;
        index_remove(*x);
    }
    auto keep = o.shared_from_this();
    detach_from_tree(o);
    // Memory goes at the end of the frame: raw pointers of this frame's passes stay valid.
    dead_objects_.push_back(std::move(keep));
    if (!deferring()) flush_destroys();
}

void World::flush_destroys() {
    if (dead_components_.empty() && dead_objects_.empty()) return;
    lists_dirty_ = true;
    // Components first: on_disable then on_destroy, as the engine would at end of frame.
    while (!dead_components_.empty()) {
        std::vector<Component*> batch;
        // Hooks may destroy more components; those gather in the emptied list and make the next
        // round.
        batch.swap(dead_components_);
        for (Component* c : batch)
            if (c->enable_called_) deliver_enable(*c, false);
        for (Component* c : batch) {
            if (c->awoken_) guarded_hook(*c, "on_destroy", [&] { c->on_destroy(); });
            cancel_steps(c);
            cancel_invokes(c, {});
            // The cast gives null for a component that is no body, and bodies_ holds no null, so
            // nothing is erased then.
            std::erase(bodies_, static_cast<Rigidbody*>(dynamic_cast<Rigidbody*>(c)));
        }
        for (Component* c : batch) {
            GameObject& o = c->object();
            if (o.destroyed_) continue;  // goes with its object below
            std::erase_if(o.components_, [c](auto& p) { return p.get() == c; });
        }
    }
    std::vector<std::shared_ptr<GameObject>> objs;
    objs.swap(dead_objects_);
    for (auto& o : objs) {
        for_each_in(*o, [&](GameObject& x) {
            index_remove(x);
            for (auto& c : x.components_)
                std::erase(bodies_, static_cast<Rigidbody*>(dynamic_cast<Rigidbody*>(c.get())));
        });
        // An object that came through destroy_immediate() has left the tree already.
        if (o->parent_ || std::find(scene_roots_.begin(), scene_roots_.end(), o) != scene_roots_.end() ||
            std::find(kept_roots_.begin(), kept_roots_.end(), o) != kept_roots_.end())
            detach_from_tree(*o);
    }
    std::erase_if(steps_, [](auto& e) { return e->done && !e->handle; });
    // Released last, when the tree, the index and the step lists no longer refer to these objects.
    objs.clear();
}

// The caller must hold a shared_ptr to the object, since the one dropped here may be the last.
void World::detach_from_tree(GameObject& o) {
    lists_dirty_ = true;
    auto drop = [&](std::vector<std::shared_ptr<GameObject>>& v) {
        std::erase_if(v, [&](auto& p) { return p.get() == &o; });
    };
    if (o.parent_) {
        drop(o.parent_->children_);
        o.parent_ = nullptr;
    } else {
        drop(scene_roots_);
        drop(kept_roots_);
    }
}

// Keeps the whole tree the object belongs to, by moving its root to the list that unload_scene()
// does not end. The local reference holds the root while it is in neither list.
void World::dont_destroy_on_load(GameObject& o) {
    lists_dirty_ = true;
    GameObject& r = o.root();
    if (r.persistent_root_) return;
    auto keep = r.shared_from_this();
    std::erase_if(scene_roots_, [&](auto& p) { return p.get() == &r; });
    r.persistent_root_ = true;
    kept_roots_.push_back(std::move(keep));
}

// Each kind names a property and a mask of the axes it drives; a kind that is not in the table
// makes no tween.
void World::instantiate_scene_tween(const SceneTweenDef& d) {
    GameObject* o = d.target.get();
    if (!o) return;
    static const std::pair<const char*, std::pair<TweenProp, unsigned>> kinds[] = {
        {"move_local", {TweenProp::LocalMove, 7}},
        {"move_local_x", {TweenProp::LocalMove, 1}},
        {"move_local_y", {TweenProp::LocalMove, 2}},
        {"move", {TweenProp::Move, 7}},
        {"move_x", {TweenProp::Move, 1}},
        {"move_y", {TweenProp::Move, 2}},
        {"rotate", {TweenProp::Rotate, 7}},
        {"rotate_local", {TweenProp::LocalRotate, 7}},
        {"scale", {TweenProp::Scale, 7}},
        {"scale_x", {TweenProp::Scale, 1}},
        {"scale_y", {TweenProp::Scale, 2}},
        {"fade", {TweenProp::SpriteAlpha, 1}},
        {"fade_image", {TweenProp::ImageAlpha, 1}},
        {"fill", {TweenProp::ImageFill, 1}}};
    for (auto& [name, pm] : kinds)
        if (d.kind == name) {
            Vec3 to = d.to;
            // A single-axis kind carries its value in to.x, so move_y with to.x = 3 becomes (0, 3,
            // 0).
            if (pm.second == 2) to = {0, d.to.x, 0};
            tweens_.make(*o, pm.first, pm.second, to, d.duration)
                .ease(d.ease)
                .delay(d.delay)
                .loops(d.loops, d.loop_type)
                .id(d.id)
                .paused(!d.autoplay);
        }
}

// ---------------- lookup ----------------

void World::for_each_in(GameObject& o, const std::function<void(GameObject&)>& f) {
    f(o);
    // Parents come before their children, inactive and destroyed objects included. Indexing lets f
    // append children, which are then visited too.
    for (std::size_t i = 0; i < o.children_.size(); ++i) for_each_in(*o.children_[i], f);
}

void World::for_each(const std::function<void(GameObject&)>& f) const {
    for (auto* roots : {&scene_roots_, &kept_roots_})
        for (std::size_t i = 0; i < roots->size(); ++i) for_each_in(*(*roots)[i], f);
}

namespace {
// The result says whether to go on: an inactive or destroyed object hides its subtree but lets the
// walk continue, while a false from f ends it for all roots.
bool visit_active(GameObject& o, const std::function<bool(GameObject&)>& f) {
    if (!o.active_self() || o.destroyed()) return true;
    if (!f(o)) return false;
    for (std::size_t i = 0; i < o.children().size(); ++i)
        if (!visit_active(*o.children()[i], f)) return false;
    return true;
}
}  // namespace

void World::for_each_active(const std::function<bool(GameObject&)>& f) const {
    for (auto* roots : {&scene_roots_, &kept_roots_})
        for (std::size_t i = 0; i < roots->size(); ++i)
            if (!visit_active(*(*roots)[i], f)) return;
}

// first is null only in an empty slot, so a name held once needs no memory from the vector. Slots
// that become empty are erased from the index, which is why find_or_null() uses first untested.
void World::NameSlot::add(GameObject* o) {
    if (!first) first = o;
    else rest.push_back(o);
}

bool World::NameSlot::remove(GameObject* o) {
    if (first == o) {
        first = nullptr;
        if (!rest.empty()) {
            first = rest.front();
            rest.erase(rest.begin());
        }
        return true;
    }
    auto it = std::find(rest.begin(), rest.end(), o);
    if (it == rest.end()) return false;
    rest.erase(it);
    return true;
}

void World::index_add(GameObject& o) {
    lists_dirty_ = true;
    by_name_[o.name_].add(&o);
}

void World::index_remove(GameObject& o) {
    lists_dirty_ = true;
    auto it = by_name_.find(o.name_);
    if (it == by_name_.end()) return;
    it->second.remove(&o);
    if (!it->second.first) by_name_.erase(it);
}

// Called with the new name already in place. An object still being built is in no slot, even when
// another object holds its old name, and is then not added here either.
void World::on_renamed(GameObject& o, const std::string& old_name) {
    auto it = by_name_.find(old_name);
    if (it == by_name_.end()) return;  // not in the world (being built)
    if (!it->second.remove(&o)) return;
    if (!it->second.first) by_name_.erase(it);
    by_name_[o.name_].add(&o);
}

// Builds a key that puts objects in tree order when compared as vectors: kept flag, root index,
// then sibling indices from the top down. The child at index 1 of the first scene root has {0, 0,
// 1}, which comes after its parent's {0, 0} and before the first kept root's {1, 0}.
std::vector<std::size_t> World::order_key(const GameObject& o) const {
    std::vector<std::size_t> key;
    const GameObject* x = &o;
    while (x->parent_) {
        key.push_back(x->sibling_index());
        x = x->parent_;
    }
    std::size_t root_index = 0;
    bool kept = x->persistent_root_;
    auto& roots = kept ? kept_roots_ : scene_roots_;
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == x) root_index = i;
    key.push_back(root_index);
    key.push_back(kept ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

// Of several live objects with one name the first in tree order wins, not the first created.
// Inactive objects are not found.
GameObject* World::find_or_null(std::string_view name) const {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    const NameSlot& slot = it->second;
    auto live = [](const GameObject* o) { return !o->destroyed_ && o->active_in_hierarchy(); };
    if (slot.rest.empty()) return live(slot.first) ? slot.first : nullptr;  // a name held once: most of them
    GameObject* best = nullptr;
    std::vector<std::size_t> best_key;
    auto consider = [&](GameObject* o) {
        if (!live(o)) return;
        if (!best) {
            best = o;
            return;
        }
        // A key walks up the tree and searches the roots, so the first one is built only when a
        // second live object turns up.
        if (best_key.empty()) best_key = order_key(*best);
        auto k = order_key(*o);
        if (k < best_key) {
            best = o;
            best_key = std::move(k);
        }
    };
    consider(slot.first);
    for (GameObject* o : slot.rest) consider(o);
    return best;
}

GameObject& World::find(std::string_view name) const {
    if (GameObject* o = find_or_null(name)) return *o;
    throw LookupError("object \"" + std::string(name) + "\"");
}

// ---------------- picking ----------------

namespace {
int sorting_of(const GameObject& o) {
    if (auto* s = o.get<SpriteRenderer>()) return s->sorting_order;
    if (auto* i = o.get<Image>()) return i->sorting_order;
    return 0;
}
}  // namespace

// Returns the objects under the point with the highest sorting order first and, at equal order,
// the later one in the walk first. An object with several colliders appears once.
std::vector<GameObject*> World::pick(Vec2 p) const {
    std::vector<std::pair<int, GameObject*>> hits;
    if (!lists_dirty_) {
        // The kept list holds what the walk below would find, in the same order.
        const GameObject* last = nullptr;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            GameObject* o = &colliders_[i]->object();
            // Colliders of one object stand next to each other in the list, so comparing with the
            // last hit is enough to drop repeats. Bounds are taken fresh, so movement does not
            // make the list stale.
            if (o != last && colliders_[i]->bounds().takes_point_xy(p)) {
                hits.push_back({int(i), o});
                last = o;
            }
        }
    } else {
        int seq = 0;
        for_each_active([&](GameObject& o) {
            ++seq;
            for (auto* box : o.get_all<BoxCollider>())
                if (box->enabled() && box->bounds().takes_point_xy(p)) {
                    hits.push_back({seq, &o});
                    break;
                }
            return true;
        });
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) {
        int sa = sorting_of(*a.second), sb = sorting_of(*b.second);
        if (sa != sb) return sa > sb;
        return a.first > b.first;
    });
    std::vector<GameObject*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

GameObject* World::raycast(Vec2 p, float length) const {
    // The camera looks along +z; a collider counts when its depth lies within the ray's length.
    for (GameObject* o : pick(p)) {
        float dz = o->position().z - camera_.position.z;
        // Sorting order decides before depth, as pick() has sorted the hits. With the camera at z
        // = -10 and a length of 10, an object at z = 0 still counts and one at z = 1 does not.
        if (dz >= 0 && dz <= length) return o;
    }
    return nullptr;
}

namespace {
// At equal sorting order the image visited last wins, hence the >=, which agrees with the order
// pick() uses.
Image* ui_hit(const World& w, Vec2 p) {
    Image* best = nullptr;
    int best_order = 0;
    w.for_each_active([&](GameObject& o) {
        if (auto* img = o.get<Image>())
            if (img->enabled() && img->raycast_target && img->bounds().takes_point_xy(p))
                if (!best || img->sorting_order >= best_order) {
                    best = img;
                    best_order = img->sorting_order;
                }
        return true;
    });
    return best;
}
// The nearest object up the hierarchy that handles clicks.
GameObject* click_handler(GameObject* o) {
    // A disabled button or toggle still ends the search, so a click on it does not reach a handler
    // further up.
    for (; o; o = o->parent())
        if (o->get<Button>() || o->get<Toggle>()) return o;
    return nullptr;
}
}  // namespace

// Works through the queued events in order. A press goes to the topmost UI image if there is one,
// and only otherwise to a collider in the world, so pressed_ui_ref_ and pressed_ are not both set.
// Whatever took the press also gets the drags and the release, wherever the pointer has gone by
// then.
void World::deliver_pointer() {
    input_.down_this_frame_ = input_.up_this_frame_ = false;
    bool pressed_now = false;
    for (std::size_t qi = 0; qi < input_.queue_.size(); ++qi) {
        // Copied, and the queue indexed, because a hook may queue further events; those are
        // handled in this same loop.
        Input::Ev ev = input_.queue_[qi];
        if (ev.k != Input::Ev::Release) {
            input_.pos_ = ev.world ? camera_.world_to_screen({ev.p.x, ev.p.y, 0}) : ev.p;
            input_.has_world_ = ev.world;
            input_.world_ = ev.p;
        }
        Vec2 wp = input_.world_point(camera_).xy();
        if (ev.k == Input::Ev::Press) {
            if (input_.held_) continue;  // one pointer: a second press without release is ignored
            input_.held_ = true;
            input_.down_this_frame_ = true;
            pressed_now = true;
            pressed_receivers_.clear();
            pressed_ = {};
            pressed_ui_ref_ = {};
            ui_drag_.reset();
            if (Image* img = ui_hit(*this, wp)) {
                pressed_ui_ref_ = img->object().ref();
                ui_drag_.press(&img->object(), input_.pos_);
                continue;
            }
            auto hits = pick(wp);
            if (hits.empty()) continue;
            GameObject* o = hits.front();
            pressed_ = o->ref();
            // Gathered before the first call, as a hook may add components to the object.
            std::vector<Component*> receivers;
            for (auto& c : o->components_)
                if (c->active_and_enabled()) receivers.push_back(c.get());
            for (Component* c : receivers) {
                // Held weakly, since the component may be freed in a frame before the release.
                pressed_receivers_.push_back(c->weak_from_this());
                guarded_hook(*c, "on_pointer_down", [&] { c->on_pointer_down(); });
            }
        } else if (ev.k == Input::Ev::Release) {
            if (!input_.held_) continue;
            input_.held_ = false;
            input_.up_this_frame_ = true;
            if (GameObject* ui = pressed_ui_ref_.get()) {
                pressed_ui_ref_ = {};
                if (ui_drag_.release(input_.pos_)) continue;  // a drag is no click
                Image* img = ui_hit(*this, wp);
                GameObject* h = click_handler(ui);
                // Press and release must lead to the same handler, though not to the same image:
                // pressed on a button's icon and released on its background, it still clicks.
                if (h && img && click_handler(&img->object()) == h && h->active_in_hierarchy()) {
                    // interactable is tested here for a button, while Toggle::click() tests its
                    // own.
                    if (auto* b = h->get<Button>(); b && b->active_and_enabled() && b->interactable)
                        guarded("button \"" + h->name() + "\"", [&] { b->click(); });
                    else if (auto* t = h->get<Toggle>(); t && t->active_and_enabled())
                        guarded("toggle \"" + h->name() + "\"", [&] { t->click(); });
                }
                continue;
            }
            auto receivers = std::move(pressed_receivers_);
            pressed_receivers_.clear();
            pressed_ = {};
            // Like the drag update, the release skips an object deactivated while the pointer held it.
            for (auto& w : receivers)
                if (auto c = w.lock(); c && !c->destroyed_ && c->enabled_ && c->object().active_in_hierarchy())
                    guarded_hook(*c, "on_pointer_up", [&] { c->on_pointer_up(); });
        }
    }
    input_.queue_.clear();
    // Runs once after the queue, so several moves in one frame reach the handlers as a single
    // drag.
    if (input_.held_ && pressed_ui_ref_) ui_drag_.held(input_.pos_);
    // A drag update every held frame after the press frame, moved or not.
    if (input_.held_ && !pressed_now && pressed_) {
        for (auto& w : pressed_receivers_)
            if (auto c = w.lock(); c && !c->destroyed_ && c->enabled_ && c->object().active_in_hierarchy())
                guarded_hook(*c, "on_pointer_drag", [&] { c->on_pointer_drag(); });
    }
}

// ---------------- triggers ----------------

void World::trigger_pass() {
    if (bodies_.empty()) {
        // With the contacts forgotten, a body that appears later enters the triggers it stands in
        // anew.
        contacts_.clear();
        return;
    }
    if (lists_dirty_) rebuild_lists();
    // No game code runs until every contact is known, so neither the lists nor any bounds change under this
    // walk: each trigger's bounds are taken once, not once per body.
    trigger_bounds_.clear();
    for (BoxCollider* t : triggers_)
        if (t->is_trigger) trigger_bounds_.emplace_back(t, t->bounds());
    contacts_now_.clear();
    std::vector<std::pair<BoxCollider*, BoxCollider*>> entered;
    for (Rigidbody* rb : bodies_) {
        if (!rb->active_and_enabled()) continue;
        for (auto* mine : rb->object().get_all<BoxCollider>()) {
            if (!mine->enabled()) continue;
            Bounds mb = mine->bounds();
            for (auto& [t, tb] : trigger_bounds_) {
                // A body makes no contact with a trigger on its own object.
                if (&t->object() == &mine->object() || !mb.overlaps_xy(tb)) continue;
                std::pair<const BoxCollider*, const BoxCollider*> key{mine, t};
                contacts_now_.push_back(key);
                // Only pairs absent in the previous frame are entered: a body that stays in a
                // trigger for three frames is reported once, and one that leaves and comes back is
                // reported again.
                if (std::find(contacts_.begin(), contacts_.end(), key) == contacts_.end()) entered.push_back({mine, t});
            }
        }
    }
    contacts_.swap(contacts_now_);
    for (auto& [mine, t] : entered) {
        // A hook run for an earlier pair may have destroyed either side.
        if (mine->destroyed() || t->destroyed()) continue;
        // Both lists of receivers are taken before the first hook of this pair, so what one side
        // does in its hook does not change who hears of the contact.
        std::vector<Component*> a, b;
        for (auto& c : mine->object().components_)
            if (c->active_and_enabled()) a.push_back(c.get());
        for (auto& c : t->object().components_)
            if (c->active_and_enabled()) b.push_back(c.get());
        for (Component* c : a) guarded_hook(*c, "on_trigger_enter", [&] { c->on_trigger_enter(*t); });
        for (Component* c : b) guarded_hook(*c, "on_trigger_enter", [&] { c->on_trigger_enter(*mine); });
    }
}

// ---------------- update ----------------

void World::update_pass() {
    if (lists_dirty_) rebuild_lists();
    // Game code below may change the tree: that marks the lists for the next pass, never this walk.
    for (Component* c : update_list_) {
        // Tested at each visit, as a component earlier in the walk may have switched this one off.
        if (!c->active_and_enabled() || !c->awoken_) continue;
        // The first visit runs start and then, if the component is still on, update in the same
        // frame.
        if (!c->started_) {
            c->started_ = true;
            guarded_hook(*c, "start", [&] { c->start(); });
            if (!c->own_update_) {
                lists_dirty_ = true;  // listed for its start alone
                continue;
            }
            if (!c->active_and_enabled()) continue;
        }
        if (c->own_update_) guarded_hook(*c, "update", [&] { c->update(); });
    }
}

void World::rebuild_lists() {
    update_list_.clear();
    colliders_.clear();
    triggers_.clear();
    for (auto* roots : {&scene_roots_, &kept_roots_})
        for (auto& r : *roots) collect_lists(*r);
    lists_dirty_ = false;
}

void World::collect_lists(GameObject& o) {
    // The object's own flag is enough, as the walk does not go below an inactive parent.
    if (!o.active_ || o.destroyed_) return;
    for (auto& c : o.components_) {
        if (c->destroyed_ || !c->enabled_) continue;
        if (c->own_update_ || !c->started_) update_list_.push_back(c.get());
        if (BoxCollider* b = c->as_box_collider()) {
            colliders_.push_back(b);
            if (b->is_trigger) triggers_.push_back(b);
        }
    }
    for (auto& ch : o.children_) collect_lists(*ch);
}

void World::broadcast(const char* hook, const std::function<void(Component&)>& call) {
    // Held, not pointed at: a listener may destroy another one while the broadcast walks them.
    std::vector<std::shared_ptr<Component>> all;
    for_each_active([&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->enabled_ && !c->destroyed_ && c->awoken_) all.push_back(c);
        return true;
    });
    for (auto& c : all)
        if (!c->destroyed_ && !c->object().destroyed_) guarded_hook(*c, hook, [&] { call(*c); });
}

void World::set_app_focus(bool focused) {
    // Between frames as inside one: loads and destroys asked for by a listener wait until every listener ran.
    in_load_phase([&] { broadcast("on_app_focus", [&](Component& c) { c.on_app_focus(focused); }); });
}

void World::set_app_pause(bool paused) {
    in_load_phase([&] { broadcast("on_app_pause", [&](Component& c) { c.on_app_pause(paused); }); });
}

void World::boot(std::string_view first_scene) {
    if (first_scene.empty()) load_scene(0);
    else load_scene(first_scene);
    // The platform reports focus once at launch, after the first scene's starts.
    set_app_focus(true);
}

// ---------------- frame ----------------

void World::step() { step(fixed_step_); }

// The order matters: updates see this frame's input and contacts, step lists and invokes run after
// the updates, and tweens then have the last word on the properties they drive.
void World::step(double dt) {
    dt = std::clamp(dt, 0.0, kMaxDelta);
    ++frame_;
    time_ += dt;
    delta_ = dt;
    in_frame_ = true;
    trace().set_time(time_, frame_);
    deliver_pointer();
    run_main_thread_tasks(time_);
    trigger_pass();
    update_pass();
    steps_pass();
    invokes_pass();
    tweens_.update(float(dt));
    flush_destroys();
    // Cleared before the pending load, which does not start while a frame is running.
    in_frame_ = false;
    do_pending_load();
    // Runs after the load, so it already sees the new scene.
    if (end_of_frame) end_of_frame();
}

void World::run_for(double seconds) {
    // Rounded, not cut: 0.3 / 0.1 is 2.9999999999999996 in a double, and cutting it would lose the
    // third frame.
    const std::int64_t frames = std::int64_t(std::llround(seconds / fixed_step_));
    for (std::int64_t i = 0; i < frames; ++i) step();
}

}  // namespace eng
