#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/steps.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace eng {

namespace detail {
struct StepEntry {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    double resume_at = 0;
    std::int64_t min_frame = 0;
    StepEntry* parent = nullptr;    // the list awaiting this one
    StepEntry* awaiting = nullptr;  // the child this list awaits
    bool waiting = false, done = false, cancelled = false, running = false, failed = false;
};
}  // namespace detail

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

// Device facts and actions that tests and the runner can set.
struct Platform {
    Reachability reachability = Reachability::ViaLocalNetwork;
    bool keyboard_visible = false;
    std::string app_id = "com.sweetkit.cosmetickit";
    std::string app_version = "1.0";
    bool quit_requested = false;
    bool multi_touch = true;
    bool cursor_visible = true;
    // The screen in pixels as the device reports it; 0 leaves it to the scene's camera.
    int screen_width = 0, screen_height = 0;
    WallClock clock;
    void open_url(const std::string& url);  // recorded; never run through a shell
    void quit();
    bool reachable() const { return reachability != Reachability::NotReachable; }
};

class Input {
public:
    // Queue pointer events; they are delivered at the start of the next frame, in order.
    void press(Vec2 screen);
    void move(Vec2 screen);
    void release();
    void press_world(Vec2 world);
    void move_world(Vec2 world);
    // Polling of the primary button for scripts, valid during the frame.
    bool button(int i = 0) const { return polled(i == 0 && held_); }
    bool button_down(int i = 0) const { return polled(i == 0 && down_this_frame_); }
    bool button_up(int i = 0) const { return polled(i == 0 && up_this_frame_); }
    Vec2 mouse_position() const { return polled(pos_); }  // screen pixels
    // Whether game code polled the pointer since the last call: a press that reaches no collider and no UI image
    // still reaches a scene that reads the pointer itself (a painter, a swipe).
    bool take_polled() { return std::exchange(read_, false); }
    // The pointer's world point at depth 0 (exact when the pointer was driven by world points).
    Vec3 world_point(const CameraView& cam) const;

private:
    friend class World;
    struct Ev {
        enum K { Press, Move, Release } k;
        Vec2 p;
        bool world;
    };
    std::vector<Ev> queue_;
    Vec2 pos_{};
    bool has_world_ = false;
    Vec2 world_{};
    bool held_ = false, down_this_frame_ = false, up_this_frame_ = false;
    mutable bool read_ = false;
    template <class T>
    T polled(T v) const {
        read_ = true;
        return v;
    }
};

class World {
public:
    World();
    ~World();

    // ---- scenes ----
    void set_scene_list(std::vector<std::string> names);
    const std::vector<std::string>& scene_list() const { return scene_list_; }
    void set_scene_dir(std::string dir) { scene_dir_ = std::move(dir); }
    const std::string& scene_dir() const { return scene_dir_; }
    // Requests take effect at the end of the frame (or at once when no frame runs).
    void load_scene(std::string_view name);
    void load_scene(int index);
    void reload_scene();
    const std::string& scene_name() const { return scene_name_; }
    int scene_index() const;
    // Loads a scene built in code (tests): `build` fills the fresh scene root list.
    void load_scene_built(std::string name, const std::function<void(World&)>& build);
    // Loads a scene file outside the scene list now (fixtures, the runner's --scene-file), named after the file;
    // pieces resolve under scene_dir(). False, with the errors logged, when it is missing or broken.
    bool load_scene_file(const std::string& path);
    // The same for a file of services that keep themselves across loads, loaded before the first scene (`file`
    // under scene_dir()): it is no scene a player sees, so the trace gets a log line naming the file instead of a
    // scene record.
    bool load_services_file(const std::string& file);
    bool load_pending() const { return pending_load_.has_value(); }
    // The file a scene of the list loads from.
    std::string scene_file(std::string_view name) const;
    // The scenes whose file was refused when they loaded (nothing of them was loaded), in order: a run that meets
    // one did not do what it was asked, although the current scene goes on.
    const std::vector<std::string>& refused_loads() const { return refused_loads_; }

    // ---- objects ----
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A copy named "<name>(Clone)" at the root (or under parent, keeping the given world position).
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate_at(const GameObject& original, Vec3 world_pos);
    void destroy(GameObject& o);            // deferred to the end of the frame
    void destroy(Component& c);             // deferred
    void destroy_immediate(GameObject& o);  // now: no further hooks of its components run
    void dont_destroy_on_load(GameObject& o);
    // Active objects only; the loaded scene first in hierarchy order, then the kept objects. nullptr on a miss.
    GameObject* find_or_null(std::string_view name) const;
    GameObject& find(std::string_view name) const;  // throws LookupError
    template <class T>
    T* find_object_of_type() const {
        T* found = nullptr;
        for_each_active([&](GameObject& o) {
            if (!found) found = o.get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> find_objects_of_type() const {
        std::vector<T*> out;
        for_each_active([&](GameObject& o) {
            for (T* t : o.get_all<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Visits active objects in lookup order; the visitor returns false to stop.
    void for_each_active(const std::function<bool(GameObject&)>& f) const;
    void for_each(const std::function<void(GameObject&)>& f) const;  // every object, active or not
    const std::vector<std::shared_ptr<GameObject>>& scene_roots() const { return scene_roots_; }
    const std::vector<std::shared_ptr<GameObject>>& kept_roots() const { return kept_roots_; }
    std::size_t object_count() const;

    // ---- frame ----
    void set_fixed_step(double dt) { fixed_step_ = dt; }
    double fixed_step() const { return fixed_step_; }
    void step();  // one frame at the fixed step
    void step(double dt);
    void run_for(double seconds);
    double time() const { return time_; }
    float delta_time() const { return float(delta_); }
    std::int64_t frame() const { return frame_; }
    bool in_frame() const { return in_frame_; }

    // ---- services ----
    Input& input() { return input_; }
    Vec3 pointer_world() const { return input_.polled(input_.world_point(camera_)); }
    CameraView& camera() { return camera_; }
    const CameraView& camera() const { return camera_; }
    Tweens& tweens() { return tweens_; }
    Platform& platform() { return platform_; }
    bool ui_dragging() const { return ui_drag_.dragging(); }  // the held pointer drags a UI object
    GameObject* selected_object() const { return selected_.get(); }
    void set_selected_object(GameObject* o) { selected_ = o ? o->ref() : Ref<GameObject>(); }
    bool listener_paused() const { return listener_paused_; }
    void set_listener_paused(bool p) { listener_paused_ = p; }

    // Focus and pause from the platform; delivered to every active component.
    void set_app_focus(bool focused);
    void set_app_pause(bool paused);

    // Objects under a world point: topmost first (sorting order, then later in hierarchy).
    std::vector<GameObject*> pick(Vec2 world_point) const;
    // First collider hit by a ray from the camera through the point, within length.
    GameObject* raycast(Vec2 world_point, float length = 100.f) const;

    // Calls game code, catching lookup failures: one error line naming what failed, and the frame goes on.
    template <class F>
    bool guarded(std::string_view what, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            report_failure(what, e);
            return false;
        }
    }
    void report_failure(std::string_view what, const std::exception& e);
    // guarded() for a component's hook, named "<type>.<hook>"; the name is only made when the hook fails, as
    // hooks run for every component of a scene on each load and frame.
    template <class F>
    bool guarded_hook(const Component& c, const char* hook, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            report_hook_failure(c, hook, e);
            return false;
        }
    }
    void report_hook_failure(const Component& c, const char* hook, const std::exception& e);

    // ---- internals used by components ----
    detail::StepEntry* register_steps(Component* owner, std::coroutine_handle<> h);
    void cancel_steps(Component* owner);
    std::size_t running_steps() const;
    struct Invoke {
        Component* owner;
        std::string method;
        double at;
        double rate;  // <= 0: once
        bool cancelled = false;
    };
    void add_invoke(Component* owner, std::string method, double delay, double rate);
    void cancel_invokes(Component* owner, std::string_view method);
    bool has_invoke(const Component* owner, std::string_view method) const;
    void component_added(Component& c);
    void on_renamed(GameObject& o, const std::string& old_name);
    void on_active_changed(GameObject& o, bool now_active);
    void on_enabled_changed(Component& c, bool now_enabled);

    // Loads the first scene (or the one named) and reports the launch focus gain.
    void boot(std::string_view first_scene = {});
    // Runs after every frame (the runner commits the store here).
    std::function<void()> end_of_frame;
    // Runs just before a scene with objects unloads, while all of it is still there (the runner's scene dumps).
    std::function<void()> before_unload;
    static void for_each_in(GameObject& o, const std::function<void(GameObject&)>& f);

    // While set, adding components runs no hooks (objects being built outside the world).
    bool building() const { return in_load_; }
    void set_building(bool b) { in_load_ = b; }

    static World& current();
    // Drops every object, step list and tween; the scene list and settings stay.
    void reset();

private:
    friend class GameObject;
    void index_add(GameObject& o);
    void index_remove(GameObject& o);
    void flush_destroys();
    void do_pending_load();
    void unload_scene();
    void start_scene_objects(const std::vector<GameObject*>& objs, bool notify_loaded);
    // Calls a hook on every awoken, enabled component of the active objects, as they are before the first call.
    void broadcast(const char* hook, const std::function<void(Component&)>& call);
    void deliver_pointer();
    void trigger_pass();
    void update_pass();
    void steps_pass();
    void cancel_chain(detail::StepEntry* e);
    void invokes_pass();
    void mark_destroyed(GameObject& o);
    void detach_from_tree(GameObject& o);
    void deliver_enable(Component& c, bool on);
    bool load_from_file(const std::string& name, std::string path = {});
    void instantiate_scene_tween(const struct SceneTweenDef& t);
    std::vector<std::size_t> order_key(const GameObject& o) const;
    void collect_lists(GameObject& o);
    void rebuild_lists();
    void register_bodies(GameObject& root);
    bool deferring() const { return in_frame_ || loading_; }
    void in_load_phase(const std::function<void()>& f);
    std::shared_ptr<GameObject> clone_tree(const GameObject& src);
    void after_load(const std::string& name);
    bool services_load_ = false;  // the load in progress is load_services_file's

    std::vector<std::string> scene_list_;
    std::string scene_dir_;
    std::string scene_name_;
    std::optional<std::string> pending_load_;
    std::vector<std::string> refused_loads_;
    std::vector<std::shared_ptr<GameObject>> scene_roots_, kept_roots_;
    // Looked up by string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // Most names are held by one object: it sits in the slot itself, one indirection less per lookup.
    struct NameSlot {
        GameObject* first = nullptr;
        std::vector<GameObject*> rest;
        void add(GameObject* o);
        bool remove(GameObject* o);
    };
    std::unordered_map<std::string, NameSlot, NameHash, std::equal_to<>> by_name_;
    std::vector<std::shared_ptr<GameObject>> dead_objects_;
    std::vector<Component*> dead_components_;
    std::vector<std::unique_ptr<detail::StepEntry>> steps_;
    std::vector<Invoke> invokes_;
    // Kept across frames and rebuilt only after the tree, the components or their flags changed: components
    // with an update of their own or a start still to come, and enabled box colliders (the triggers apart),
    // of the active objects in hierarchy order.
    std::vector<Component*> update_list_;
    std::vector<BoxCollider*> colliders_, triggers_;
    bool lists_dirty_ = true;
    Tweens tweens_;
    Input input_;
    CameraView camera_;
    Platform platform_;
    Ref<GameObject> selected_;
    Ref<GameObject> pressed_;
    std::vector<std::weak_ptr<Component>> pressed_receivers_;
    Ref<GameObject> pressed_ui_ref_;
    UiDrag ui_drag_;
    std::vector<std::pair<const BoxCollider*, const BoxCollider*>> contacts_;
    // Scratch of the trigger pass, kept so a frame allocates nothing: each trigger's bounds, and this frame's contacts.
    std::vector<std::pair<BoxCollider*, Bounds>> trigger_bounds_;
    std::vector<std::pair<const BoxCollider*, const BoxCollider*>> contacts_now_;
    std::vector<Rigidbody*> bodies_;
    double fixed_step_ = 1.0 / 60.0;
    double time_ = 0, delta_ = 0;
    std::int64_t frame_ = 0;
    bool in_frame_ = false;
    bool listener_paused_ = false;
    bool in_load_ = false;
    bool loading_ = false;
};

// The process-wide world.
World& world();

}  // namespace eng
