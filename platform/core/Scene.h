#pragma once
// The scene: owner of every root GameObject (and through them, of all objects), the order in which the
// frame loop visits components, and the end-of-frame destruction. The Engine owns the one Scene.

#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {

class Component;
class Engine;
class GameObject;

class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& GetEngine() const { return m_engine; }

    // A new active object, the last child of `parent` (null: the last root).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    size_t GetRootCount() const { return m_roots.size(); }
    GameObject* GetRoot(size_t index) const;
    // A root by name, then the rest of the path below it ("Canvas/UI_Login/BtnStart").
    GameObject* Find(std::string_view path) const;
    // Every live object (for tests and diagnostics).
    size_t GetObjectCount() const { return m_objectCount; }

    // Destroys every object now, with OnDisable and OnDestroy. Not to be called during a frame.
    void Clear();

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    friend void Destroy(Object*, double);

    // Frame phases, called by the Engine.
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();

    void ScheduleDestroy(Object& object, double delaySeconds);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void MarkOrderChanged() { ++m_orderVersion; }
    void RebuildOrder();
    void CollectOrder(GameObject& object);

    struct DelayedDestroy {
        ObjectRef<Object> target;
        double dueTime;
    };

    Engine& m_engine;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    size_t m_objectCount = 0;
    uint64_t m_orderVersion = 1;
    uint64_t m_builtVersion = 0;
    std::vector<Component*> m_order; // components of active objects, scene order
    std::vector<ObjectRef<Object>> m_pendingDestroys;
    std::vector<ObjectRef<Object>> m_destroyBatch;
    // DestroyNow's subtree lists by nesting level (a deque keeps outer levels' lists in place).
    std::deque<std::vector<GameObject*>> m_destroyScratch;
    size_t m_destroyDepth = 0;
    std::vector<DelayedDestroy> m_delayedDestroys;
    bool m_clearing = false;
};

} // namespace orvel::platform
