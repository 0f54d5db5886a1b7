/*
 * Copies a tree of objects in two passes. The first creates the objects and their components and
 * records in the Cloner's map which copy stands for which original; the second, CopyProperties,
 * carries the property values over and uses that map to redirect references. The second pass has
 * to wait for the whole tree, since a reference may point to a node created later than the one
 * holding it. The root is held inactive through both passes and gets its original's flag last.
 */
#include "platform/ui/prefab/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <set>
#include <typeinfo>
#include <unordered_map>

namespace orvel::platform::ui {
namespace {

class NoAssets : public PropertyContext {
public:
    std::optional<std::string> LoadAsset(std::string_view) override { return std::nullopt; }
    void Error(std::string_view message) override { log::Error("[UI] instantiate: {}", message); }
};

// The map holds objects and components alike, since a property may refer to either; the component
// pairs are those whose values CopyProperties carries over.
struct Cloner {
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> components;

    GameObject* CloneTree(const GameObject& original, Scene& scene, GameObject* parent) {
        GameObject* copy = scene.CreateObject(original.GetName(), parent);
        copy->SetLayer(original.GetLayer());
        map[&original] = copy;
        if (parent != nullptr) {
            copy->SetActive(original.IsActiveSelf());
        }
        for (size_t i = 0; i < original.GetComponentCount(); ++i) {
            const Component* component = original.GetComponentAt(i);
            const ComponentTypeInfo* info = ComponentRegistry::FindFor(*component);
            // FindFor matches the exact class, so a component whose class merely derives from a
            // registered one is left out too.
            if (info == nullptr || !info->create) {
                static std::set<std::string> reported;
                const std::string type = typeid(*component).name();
                if (reported.insert(type).second) {
                    log::Warning("[UI] instantiate '{}': component type {} is not registered, not copied",
                                 original.GetPath(), type);
                }
                continue;
            }
            Component* clone = info->create(*copy);
            map[component] = clone;
            components.emplace_back(component, clone);
        }
        for (size_t i = 0; i < original.GetChildCount(); ++i) {
            CloneTree(*original.GetChild(i), scene, copy);
        }
        return copy;
    }

    Object* Remap(Object* object) const {
        // An object without an entry comes back unchanged, which is how references out of the tree
        // keep their target.
        const auto it = map.find(object);
        return it != map.end() ? it->second : object;
    }

    void CopyProperties() {
        NoAssets context;
        for (const auto& [original, clone] : components) {
            const ComponentTypeInfo* info = ComponentRegistry::FindFor(*original);
            // C++17 lambdas cannot capture structured bindings directly, hence the captures that
            // rename them.
            info->ForEachProperty([&, original = original, clone = clone](const PropertyInfo& p) {
                if (p.kind == PropertyKind::Custom) {
                    if (p.copy) {
                        p.copy(*original, *clone);
                    } else if (p.writeJson && p.readJson) {
                        // Null JSON from the writer means there is nothing to carry over; the
                        // clone keeps the value it was created with.
                        if (const Json json = p.writeJson(*original); !json.is_null()) {
                            p.readJson(*clone, json, context);
                        }
                    }
                    return;
                }
                if (!p.get || !p.set) {
                    return;
                }
                PropertyValue value = p.get(*original);
                // The value is a copy of what the getter gave, so pointers are swapped in place
                // without touching the original.
                if (auto* object = std::get_if<Object*>(&value)) {
                    *object = *object != nullptr ? Remap(*object) : nullptr;
                } else if (auto* refs = std::get_if<UIRefList>(&value)) {
                    for (UIRef& ref : *refs) {
                        if (Object* target = ref.Object.Get()) {
                            ref.Object = Remap(target);
                        }
                    }
                } else if (auto* list = std::get_if<ObjectRefList>(&value)) {
                    // Null entries are left in the list, so the positions of the others do not
                    // shift.
                    for (ObjectRef<Object>& ref : *list) {
                        if (Object* target = ref.Get()) {
                            ref = Remap(target);
                        }
                    }
                }
                p.set(*clone, value);
            });
            clone->SetEnabled(original->IsEnabled());
        }
    }
};

} // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        log::Error("[UI] instantiate '{}': no running engine", original.GetName());
        return nullptr;
    }
    Scene& scene = parent != nullptr ? parent->GetScene() : engine->GetScene();
    Cloner cloner;
    // Built asleep under an inactive root, woken as a whole.
    GameObject* root = scene.CreateObject(original.GetName(), parent);
    // Off before the first component is added; otherwise components could wake with default values
    // and references not yet set.
    root->SetActive(false);
    root->SetLayer(original.GetLayer());
    cloner.map[&original] = root;
    for (size_t i = 0; i < original.GetComponentCount(); ++i) {
        const Component* component = original.GetComponentAt(i);
        const ComponentTypeInfo* info = ComponentRegistry::FindFor(*component);
        if (info == nullptr || !info->create) {
            log::Warning("[UI] instantiate '{}': component type {} is not registered, not copied", original.GetPath(),
                         typeid(*component).name());
            continue;
        }
        Component* clone = info->create(*root);
        cloner.map[component] = clone;
        cloner.components.emplace_back(component, clone);
    }
    for (size_t i = 0; i < original.GetChildCount(); ++i) {
        cloner.CloneTree(*original.GetChild(i), scene, root);
    }
    cloner.CopyProperties();
    // Waking comes last. An inactive original gives a copy that stays asleep until it is
    // activated.
    root->SetActive(original.IsActiveSelf());
    return root;
}

} // namespace orvel::platform::ui
