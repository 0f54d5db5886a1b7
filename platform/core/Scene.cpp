/*
 * Owns the object tree and drives it through a frame: the update phases walk a flat list of
 * components, and destruction requests queue up until ProcessDestroys carries them out. The list
 * is a cache of raw pointers, rebuilt at the start of a phase when the order version has moved on,
 * so code that changes the tree must mark the order changed. ScheduleDestroy only records a
 * request; DestroyNow runs the callbacks, nulls the references and frees the memory, in that
 * order.
 */
#include "platform/core/Scene.h"

#include "platform/core/Check.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace orvel::platform {
namespace {

// Seconds of slack for delayed destroys: frame times added up in floating point may land just
// below the due time, which would otherwise cost one more frame.
constexpr double DestroyTolerance = 1e-6;

// Appends the object before its descendants, so walking the list forward visits parents first.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        CollectSubtree(*object.GetChild(i), out);
    }
}

} // namespace

Scene::Scene(Engine& engine) : m_engine(engine) {
    // Room for a busy scene's active components and a busy frame's destroys, so that objects switching on
    // and off, and destroys, allocate nothing once the scene has run.
    m_order.reserve(4096);
    m_pendingDestroys.reserve(256);
    m_destroyBatch.reserve(256);
}

// Runs the destroy callbacks while the members still exist. DestroyNow uses the engine's routine
// scheduler, which must therefore still be alive here.
Scene::~Scene() {
    Clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    ORVEL_CHECK_RET(parent == nullptr || &parent->GetScene() == this, nullptr, "'{}' belongs to another scene",
                    parent->GetName());
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->m_parent = parent;
    // Under an inactive parent the new object starts inactive in the hierarchy, and CollectOrder
    // passes it over.
    raw->m_activeInHierarchy = parent == nullptr || parent->m_activeInHierarchy;
    (parent != nullptr ? parent->m_children : m_roots).push_back(std::move(object));
    MarkOrderChanged();
    return raw;
}

GameObject* Scene::GetRoot(size_t index) const {
    ORVEL_CHECK_RET(index < m_roots.size(), nullptr, "root {} out of range ({} roots)", index, m_roots.size());
    return m_roots[index].get();
}

// "Canvas/UI_Login/BtnStart" looks for the root "Canvas" and hands it "UI_Login/BtnStart". The
// first root of that name decides: when it lacks the rest, later roots with the same name are not
// tried. An empty path or a leading slash gives null.
GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    if (rootName.empty()) {
        return nullptr;
    }
    for (const auto& root : m_roots) {
        if (root->GetName() == rootName) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::Clear() {
    // Makes ScheduleDestroy ignore requests from the callbacks below.
    m_clearing = true;
    // The front is read afresh each time, because DestroyNow removes the root from this list and
    // callbacks may change it; roots they create are destroyed here too.
    while (!m_roots.empty()) {
        DestroyNow(*m_roots.front());
    }
    m_pendingDestroys.clear();
    m_delayedDestroys.clear();
    m_order.clear();
    MarkOrderChanged();
    m_clearing = false;
}

void Scene::RebuildOrder() {
    m_order.clear();
    for (const auto& root : m_roots) {
        CollectOrder(*root);
    }
    m_builtVersion = m_orderVersion;
}

// Depth first: an object's own components, then its children in order. An inactive object ends the
// descent, so nothing below it is listed.
void Scene::CollectOrder(GameObject& object) {
    if (!object.m_activeInHierarchy) {
        return;
    }
    for (const auto& component : object.m_components) {
        m_order.push_back(component.get());
    }
    for (const auto& child : object.m_children) {
        CollectOrder(*child);
    }
}

void Scene::RunUpdate() {
    if (m_builtVersion != m_orderVersion) {
        RebuildOrder();
    }
    // The list is fixed for the phase: components added now wait for the next frame, and nothing is freed
    // before the end of the frame, so every pointer stays valid.
    const size_t count = m_order.size();
    // A separate pass, so that the components due to start have all had Start before the first
    // Update runs.
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_order[i];
        if (!component->m_started && component->IsActiveAndEnabled()) {
            // Set before the call, so Start is not tried again however the call ends.
            component->m_started = true;
            component->Invoke(&Component::Start, "Start");
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_order[i];
        // Asked again for each component, since an earlier callback may have switched it off; one
        // switched on too late for the first pass waits for its Start next frame.
        if (component->m_started && component->IsActiveAndEnabled()) {
            component->Invoke(&Component::Update, "Update");
        }
    }
}

void Scene::RunLateUpdate() {
    // Update may have changed the tree. Components added there enter the list now but get no
    // LateUpdate until they have started.
    if (m_builtVersion != m_orderVersion) {
        RebuildOrder();
    }
    const size_t count = m_order.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_order[i];
        if (component->m_started && component->IsActiveAndEnabled()) {
            component->Invoke(&Component::LateUpdate, "LateUpdate");
        }
    }
}

void Scene::ScheduleDestroy(Object& object, double delaySeconds) {
    if (m_clearing || object.m_destroyPending) {
        return;
    }
    // A delayed request leaves m_destroyPending unset, so an immediate one can still overtake it.
    // At scaled time 10, a delay of 2.5 falls due at 12.5; zero or less means the end of this
    // frame.
    if (delaySeconds > 0) {
        m_delayedDestroys.push_back({ObjectRef<Object>(&object), m_engine.GetTime().ScaledTime() + delaySeconds});
        return;
    }
    object.m_destroyPending = true;
    m_pendingDestroys.emplace_back(&object);
}

void Scene::ProcessDestroys() {
    if (!m_delayedDestroys.empty()) {
        const double now = m_engine.GetTime().ScaledTime();
        std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& delayed) {
            Object* target = delayed.target.Get();
            if (target == nullptr) {
                return true;
            }
            if (now < delayed.dueTime - DestroyTolerance) {
                return false;
            }
            // Several requests may name one object; only the first to fall due queues it.
            if (!target->m_destroyPending) {
                target->m_destroyPending = true;
                m_pendingDestroys.push_back(delayed.target);
            }
            return true;
        });
    }
    // OnDestroy may destroy more objects: take those in further rounds; a chain longer than this waits for
    // the next frame rather than looping here.
    for (int round = 0; round < 16 && !m_pendingDestroys.empty(); ++round) {
        // The batch is empty here, so callbacks append to an empty pending list and not to the one
        // being walked. Swapping also keeps both buffers' capacity.
        m_destroyBatch.swap(m_pendingDestroys);
        for (const ObjectRef<Object>& ref : m_destroyBatch) {
            // Null when an ancestor destroyed earlier in the batch took it along.
            Object* target = ref.Get();
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
        m_destroyBatch.clear();
    }
}

// Marks, calls back, nulls references and only then frees, so a callback still finds the whole
// subtree in memory.
void Scene::DestroyNow(GameObject& root) {
    // One scratch list per nesting level (a destroy callback may clear the scene), kept between calls.
    if (m_destroyDepth == m_destroyScratch.size()) {
        m_destroyScratch.emplace_back();
    }
    std::vector<GameObject*>& subtree = m_destroyScratch[m_destroyDepth];
    ++m_destroyDepth;
    struct Leave {
        size_t& depth;
        std::vector<GameObject*>& list;
        ~Leave() {
            list.clear();
            --depth;
        }
    } leave{m_destroyDepth, subtree};
    subtree.clear();
    CollectSubtree(root, subtree);
    RoutineScheduler& routines = m_engine.GetRoutines();
    for (GameObject* object : subtree) {
        object->m_destroying = true;
        // Set on the whole subtree before any callback, so a Destroy call from one of them queues
        // nothing twice.
        object->m_destroyPending = true;
        routines.StopAllOn(*object);
    }
    // OnDisable for the whole subtree first, then OnDestroy, both top down.
    for (GameObject* object : subtree) {
        // By index with the size read each time: a callback that adds a component may reallocate
        // the vector.
        for (size_t i = 0; i < object->m_components.size(); ++i) {
            Component* component = object->m_components[i].get();
            component->m_destroyed = true;
            component->RefreshLifecycle();
        }
    }
    for (GameObject* object : subtree) {
        for (size_t i = 0; i < object->m_components.size(); ++i) {
            Component* component = object->m_components[i].get();
            if (component->m_awoken) {
                component->Invoke(&Component::OnDestroy, "OnDestroy");
            }
        }
    }
    // References read null before any destructor runs.
    subtree.clear();
    // Collected again because callbacks may have changed the subtree, and whatever hangs below the
    // root now is freed with it.
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        for (const auto& component : object->m_components) {
            component->ReleaseIdentity();
        }
        object->ReleaseIdentity();
    }
    auto& siblings = root.Siblings();
    // Searched for only after the callbacks, which may have shifted the siblings.
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &root; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // The cached order still holds pointers into this subtree; the new version forces a rebuild
    // before the next phase reads them.
    MarkOrderChanged();
    owned.reset();
}

void Scene::DestroyNow(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    GameObject& object = *component.m_gameObject;
    m_engine.GetRoutines().StopAllOn(component);
    // Set before the callbacks, so a nested call for the same component returns at the top.
    component.m_destroyed = true;
    component.RefreshLifecycle();
    if (component.m_awoken) {
        component.Invoke(&Component::OnDestroy, "OnDestroy");
    }
    component.ReleaseIdentity();
    auto& list = object.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    // Taken out of the list first, so the destructor runs when the object no longer lists the
    // component.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    MarkOrderChanged();
    owned.reset();
}

} // namespace orvel::platform
