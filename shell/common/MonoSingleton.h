#pragma once
// Single scene components: one instance per type, found in the scene or created on first use.
//
//   class NotificationCenter : public MonoSingleton<NotificationCenter> { ... };
//   NotificationCenter* center = NotificationCenter::Instance();
//
// Instance() returns the cached component while it lives (a destroyed one until the end of its frame). Otherwise it
// takes the first active component of type T in the scene (roots in order, each depth first), or, when there is none,
// creates a root object named after T and adds a T to it. The engine keeps one scene for the whole process, so the
// created object survives every screen change without further marking. Null only when no engine runs (logged).
//
// Two kinds, as the program uses them:
// - MonoSingleton<T>: the object it creates is named with T's qualified name ("orvel::shell::NotificationCenter");
//   the cache simply reads as missing once its component is destroyed.
// - GlobalMonoSingleton<T>: the object is named with T's bare name ("InputEffectController"), and destroying
//   any T component also destroys the cached one and empties the cache, so the next Instance() searches
//   again. Subclasses that override OnDestroy call the base.
//
// A second component of the same type is not removed: Instance() returns whichever was found first.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace orvel::shell {

namespace detail {
// "orvel::shell::Foo" for the type; the bare name is what follows the last "::" outside template arguments.
std::string QualifiedTypeName(const std::type_info& type);
std::string BareTypeName(const std::type_info& type);

template <class T> T* FindOrCreateComponent(std::string name) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        platform::log::Error("MonoSingleton: no engine runs; {} cannot be found or created", name);
        return nullptr;
    }
    platform::Scene& scene = engine->GetScene();
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        for (T* found : scene.GetRoot(i)->template GetComponentsInChildren<T>(false)) {
            // One on its way out would leave the cache empty again at the end of the frame.
            if (!found->IsDestroyPending() && !found->GetGameObject()->IsDestroyPending()) {
                return found;
            }
        }
    }
    return scene.CreateObject(std::move(name))->template AddComponent<T>();
}
} // namespace detail

template <class T> class MonoSingleton : public platform::Component {
public:
    static T* Instance() {
        T* cached = s_instance.Get();
        if (cached == nullptr) {
            cached = detail::FindOrCreateComponent<T>(detail::QualifiedTypeName(typeid(T)));
            s_instance = cached;
        }
        return cached;
    }

private:
    inline static platform::ObjectRef<T> s_instance;
};

template <class T> class GlobalMonoSingleton : public platform::Component {
public:
    static T* Instance() {
        T* cached = s_instance.Get();
        if (cached == nullptr) {
            cached = detail::FindOrCreateComponent<T>(detail::BareTypeName(typeid(T)));
            s_instance = cached;
        }
        return cached;
    }

protected:
    void OnDestroy() override {
        // The cached component goes too (its object stays), whichever T was destroyed.
        if (T* cached = s_instance.Get(); cached != nullptr) {
            platform::Destroy(cached);
        }
        s_instance.Reset();
    }

private:
    inline static platform::ObjectRef<T> s_instance;
};

} // namespace orvel::shell
