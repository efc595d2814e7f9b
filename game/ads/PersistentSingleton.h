#pragma once
// Base of the long-lived service components: the first instance to wake keeps itself across scene
// loads; a later copy removes its whole object.

#include <string>
#include <typeinfo>

#include "engine/object.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace VelmoraStudio {

template <class T>
class PersistentSingleton : public eng::Component {
public:
    // The registered instance, else the first live T in the loaded scenes, else a new object with a new T.
    static T& Instance() {
        if (!live()) {
            _instance = {};
            if (T* found = eng::world().find_object_of_type<T>()) _instance = found->template ref<T>();
        }
        if (!live()) {
            const eng::TypeInfo* info = eng::Registry::instance().by_type(typeid(T));
            auto& made = eng::world().create(info ? info->name : std::string("New Game Object")).template add<T>();
            // While the world builds a scene, adding runs no wake: register the new one here.
            if (!live()) _instance = made.template ref<T>();
        }
        return *_instance.get();
    }

    // Whether an instance is registered and alive (does not find or create one).
    static bool HasInstance() { return live(); }

    void awake() override {
        if (!live()) {
            _instance = ref<T>();
            eng::world().dont_destroy_on_load(object());
        } else if (_instance.get() != static_cast<T*>(this)) {
            eng::world().destroy(object());
        }
        // Else Instance found this one before it woke: it stays registered but ends with its scene.
    }

protected:
    PersistentSingleton() = default;
    // False for a later copy that is on its way out: its hooks must do nothing.
    bool IsInstance() const { return live() && _instance.get() == static_cast<const T*>(this); }

private:
    // A destroyed instance counts as empty, also before its memory goes at the end of the frame.
    static bool live() {
        T* t = _instance.get();
        return t && !t->destroyed() && !t->object().destroyed();
    }
    static inline eng::Ref<T> _instance;
};

}  // namespace VelmoraStudio
