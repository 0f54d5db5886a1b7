/*
 * Maintains a tree in which parents own their children and components and the scene owns the
 * roots, so moves and reordering work on vectors of unique_ptr. Each object stores its own active
 * flag and a cached result for its whole ancestor chain. Activation changes and moves share one
 * refresh, which updates that cache and then notifies components. Changes to structure or activity
 * also tell the scene that its order has changed. The last function fills the hash table that
 * remembers the outcome of component casts.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Check.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <deque>

namespace orvel::platform {

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {
    ++m_scene->m_objectCount;
}

GameObject::~GameObject() {
    // Components in reverse order of addition, then the children.
    while (!m_components.empty()) {
        // std::vector promises no order when it destroys its elements, so they are popped one at a
        // time.
        m_components.pop_back();
    }
    // Each child runs this same destructor, so the whole subtree leaves the scene's count before
    // this object does. The scene must still be alive here.
    m_children.clear();
    --m_scene->m_objectCount;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    // Under an inactive parent only the flag changes: the refresh finds no difference and runs no
    // callbacks.
    RefreshActivation();
}

// Lists parents before their children, since a child reads the cached state its parent has just
// taken. When a root is switched off, a child with its own flag on is listed, while one already
// switched off is skipped with everything below it.
void GameObject::CollectActivationChanges(std::vector<GameObject*>& changed) {
    const bool now = m_activeSelf && (m_parent == nullptr || m_parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) {
        return; // nothing below changes either
    }
    m_activeInHierarchy = now;
    changed.push_back(this);
    for (const auto& child : m_children) {
        child->CollectActivationChanges(changed);
    }
}

void GameObject::RefreshActivation() {
    // The whole subtree takes its new state first, so callbacks see a consistent hierarchy; then the
    // callbacks run top down. Each component re-reads the state, so a callback that changes activation
    // again is handled by its own nested refresh.
    // One scratch list per nesting level, kept between calls (a deque keeps outer levels' lists in place).
    thread_local std::deque<std::vector<GameObject*>> scratch;
    thread_local size_t depth = 0;
    if (depth == scratch.size()) {
        scratch.emplace_back();
    }
    std::vector<GameObject*>& changed = scratch[depth];
    changed.clear();
    CollectActivationChanges(changed);
    if (changed.empty()) {
        return;
    }
    // Raised only now that callbacks can follow, so a nested refresh takes the next list and
    // leaves this one intact. The guard lowers it again even when a callback throws.
    ++depth;
    struct Leave {
        size_t& level;
        ~Leave() { --level; }
    } leave{depth};
    m_scene->MarkOrderChanged();
    RoutineScheduler& routines = m_scene->GetEngine().GetRoutines();
    // Routines stop on every object that went inactive before the first component is notified.
    for (GameObject* object : changed) {
        if (!object->m_activeInHierarchy) {
            routines.StopAllOn(*object);
        }
    }
    for (GameObject* object : changed) {
        // Goes by index and reads the size again each time, because a callback may add a component
        // and reallocate the vector.
        for (size_t i = 0; i < object->m_components.size(); ++i) {
            object->m_components[i]->RefreshLifecycle();
        }
    }
}

// The list that owns this object. It follows m_parent, so the answer changes as soon as that field
// does.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
}

void GameObject::SetParent(GameObject* parent) {
    // Setting the same parent again keeps the current position and does not move the object to the
    // end.
    if (parent == m_parent) {
        return;
    }
    if (parent != nullptr) {
        ORVEL_CHECK(&parent->GetScene() == m_scene, "'{}' belongs to another scene", parent->GetName());
        ORVEL_CHECK(!parent->IsChildOf(*this), "'{}' cannot move under itself or its descendant '{}'", m_name,
                    parent->GetName());
    }
    // The old list must be fetched before m_parent changes, or the search would run in the new
    // one.
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; otherwise erasing the entry would destroy this very
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    m_parent = parent;
    Siblings().push_back(std::move(owned));
    m_scene->MarkOrderChanged();
    // The new parent may differ in activity: an object with its own flag on goes inactive when
    // moved under an inactive parent.
    RefreshActivation();
}

GameObject* GameObject::GetChild(size_t index) const {
    ORVEL_CHECK_RET(index < m_children.size(), nullptr, "child {} of '{}' out of range ({} children)", index, m_name,
                    m_children.size());
    return m_children[index].get();
}

GameObject* GameObject::CreateChild(std::string name) {
    return m_scene->CreateObject(std::move(name), this);
}

size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& siblings = Siblings();
    const size_t from = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap around.
    const size_t to = std::min(index, siblings.size() - 1);
    if (from == to) {
        return;
    }
    // Rotating only the span between both positions keeps the others in order. In A B C D, moving
    // B to 3 gives A C D B, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
    m_scene->MarkOrderChanged();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size() - 1);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = this; object != nullptr; object = object->m_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Takes one name per step: "a/b" looks up "a" here, then "b" under it. An empty name, as in "/a",
// "a//b" or "a/", gives null. Each step takes the first match and does not go back, so with two
// children named "a", only the first is searched for "b".
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const GameObject* current = this;
    for (size_t start = 0; current != nullptr;) {
        const size_t slash = path.find('/', start);
        const std::string_view name = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        current = name.empty() ? nullptr : current->FindChild(name);
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::GetPath() const {
    std::string path = m_name;
    for (const GameObject* object = m_parent; object != nullptr; object = object->m_parent) {
        path = object->m_name + "/" + path;
    }
    return path;
}

Component* GameObject::GetComponentAt(size_t index) const {
    ORVEL_CHECK_RET(index < m_components.size(), nullptr, "component {} of '{}' out of range ({} components)", index,
                    m_name, m_components.size());
    return m_components[index].get();
}

// The back pointer and the list entry come before the refresh, because it may run callbacks that
// already use the object and look up its components.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    m_scene->MarkOrderChanged();
    raw->RefreshLifecycle();
    return raw;
}

RoutineHandle GameObject::StartRoutine(Routine routine) {
    return m_scene->GetEngine().GetRoutines().Start(std::move(routine), *this, nullptr);
}

void GameObject::StopRoutine(const RoutineHandle& handle) {
    m_scene->GetEngine().GetRoutines().Stop(handle);
}

void GameObject::StopAllRoutines() {
    m_scene->GetEngine().GetRoutines().StopAllOnObjectOnly(*this);
}

namespace detail {

// Open addressing with linear probing. The table starts at 16 slots and doubles: with 8 entries,
// the ninth insert finds 18 > 16 and grows it to 32. The old entries then go back in through this
// same function, which does not grow again because the new table has room.
void ComponentTypeTable::Insert(const std::type_info* type, bool match, ptrdiff_t offset) {
    // At most half full, so a probe soon meets an empty slot.
    if ((m_count + 1) * 2 > m_slots.size()) {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        m_count = 0;
        for (const Slot& slot : old) {
            if (slot.type != nullptr) {
                Insert(slot.type, slot.match == Match::Yes, slot.offset);
            }
        }
    }
    // The size is a power of two, so the mask replaces a modulo: with 16 slots, a hash of 35
    // starts at slot 3, and a probe past slot 15 wraps to 0.
    const size_t mask = m_slots.size() - 1;
    size_t index = Hash(type) & mask;
    while (m_slots[index].type != nullptr && m_slots[index].type != type) {
        index = (index + 1) & mask;
    }
    // A type already present is overwritten in place and not counted twice.
    if (m_slots[index].type == nullptr) {
        ++m_count;
    }
    m_slots[index] = {type, match ? Match::Yes : Match::No, offset};
}

} // namespace detail

} // namespace orvel::platform
