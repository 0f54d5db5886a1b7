#pragma once
// A node of the scene tree: a name, an active flag, a layer, ordered children and components.
//
// Ownership: a GameObject owns its components and its children; the Scene owns the roots. Pointers handed
// out are non-owning and stay valid until the object is destroyed (always at the end of a frame, see
// Destroy); keep an ObjectRef to hold on across frames.
//
// Child order is draw order: later siblings draw over earlier ones.
//
//   GameObject* panel = scene.CreateObject("UI_Login", canvas);
//   auto* login = panel->AddComponent<UIKxLogin>();
//   GameObject* button = panel->Find("Root/Buttons/BtnStart");

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/detail/ComponentTypeTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace orvel::platform {

class Component;
class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // --- identity ---
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    Scene& GetScene() const { return *m_scene; }

    // --- activation ---
    bool IsActiveSelf() const { return m_activeSelf; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    // Components below that become active get Awake (first time) and OnEnable; those that stop being
    // active get OnDisable, and the routines hosted there stop.
    void SetActive(bool active);

    // --- tree ---
    GameObject* GetParent() const { return m_parent; }
    // Moves the object under `parent` as its last child (null: a root of the scene). Refused for the object
    // itself, one of its descendants, or an object of another scene.
    void SetParent(GameObject* parent);
    size_t GetChildCount() const { return m_children.size(); }
    GameObject* GetChild(size_t index) const;
    GameObject* CreateChild(std::string name);
    // The position among its siblings (roots: among the scene's roots).
    size_t GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when `ancestor` is this object or one of its ancestors.
    bool IsChildOf(const GameObject& ancestor) const;
    // A direct child by exact name (the first one), inactive ones included; null when none.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by a path of child names relative to this object ("a/b/c"); inactive ones included.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, joined by "/".
    std::string GetPath() const;

    // --- components ---
    // Constructs T with `args`, attaches it, and delivers Awake and OnEnable when this object is active.
    template <class T, class... Args> T* AddComponent(Args&&... args);
    // The first component of type T (or derived), or null.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object, then its descendants depth first; inactive objects only with `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls `visit(T&)` for each of them in the same order, building no list.
    template <class T, class Visit> void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent() const;
    size_t GetComponentCount() const { return m_components.size(); }
    Component* GetComponentAt(size_t index) const;

    // --- routines (hosted by the object itself) ---
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class Scene;
    friend class Component;
    friend class RoutineScheduler;

    GameObject(Scene& scene, std::string name);
    Scene& OwningScene() const override { return *m_scene; }
    Component* Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    // Recomputes activeInHierarchy below this object and delivers the callbacks that follow.
    void RefreshActivation();
    void CollectActivationChanges(std::vector<GameObject*>& changed);
    template <class T> T* FindInChildren(bool includeInactive) const;

    Scene* m_scene;
    std::string m_name;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    int m_routineCount = 0; // live routines hosted here or on the components
};

} // namespace orvel::platform

#include "platform/core/Component.h"

namespace orvel::platform {

// `component` as a T (or a type derived from it), or null: what dynamic_cast<T*> answers, null included.
template <class T> T* ComponentAs(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    using Table = detail::ComponentTypeTable;
    Table& table = detail::componentTypes<std::remove_cv_t<T>>;
    const std::type_info* type = &typeid(*component);
    Table::Found found = table.Find(type);
    if (found.match == Table::Match::Unknown) {
        T* cast = dynamic_cast<T*>(component);
        found.match = cast != nullptr ? Table::Match::Yes : Table::Match::No;
        if (cast != nullptr) {
            found.offset = reinterpret_cast<const volatile char*>(cast) -
                           reinterpret_cast<const volatile char*>(component);
        }
        table.Insert(type, cast != nullptr, found.offset);
    }
    if (found.match == Table::Match::No) {
        return nullptr;
    }
    if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
        return static_cast<T*>(component);
    } else {
        // An interface beside Component, or a virtual base: the offset is the one dynamic_cast found for this
        // most-derived type.
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + found.offset);
    }
}
template <class T> const T* ComponentAs(const Component* component) {
    return ComponentAs<const T>(const_cast<Component*>(component));
}

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* typed = ComponentAs<T>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& component : m_components) {
        if (auto* typed = ComponentAs<T>(component.get())) {
            out.push_back(typed);
        }
    }
    return out;
}

template <class T> T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    for (const auto& component : m_components) {
        if (auto* typed = ComponentAs<T>(component.get())) {
            return typed;
        }
    }
    for (const auto& child : m_children) {
        if (T* found = child->FindInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T, class Visit> void GameObject::ForEachComponentInChildren(Visit&& visit, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    for (const auto& component : m_components) {
        if (auto* typed = ComponentAs<T>(component.get())) {
            visit(*typed);
        }
    }
    for (const auto& child : m_children) {
        child->ForEachComponentInChildren<T>(visit, includeInactive);
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachComponentInChildren<T>([&found](T& component) { found.push_back(&component); }, includeInactive);
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->m_parent) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace orvel::platform
