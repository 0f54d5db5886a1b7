/*
 * Shows a goal's icon through one of two loaders, chosen by the prefix of the name. Load makes
 * sure both loaders exist, forgets the current collect animation, unloads the loader it does not
 * need and starts the other. When the prefab loader completes, the listener added in Bind looks
 * through the new instance for the animation that GoalAnimation returns.
 */
#include "ui/level/goals/UIMatch3GoalLoader.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <string>

namespace orvel::ui::level {

SpriteLoader* UIMatch3GoalLoader::Sprites() const {
    return m_SpriteLoader.Get();
}

PrefabLoader* UIMatch3GoalLoader::Prefabs() const {
    return m_PrefabLoader.Get();
}

void UIMatch3GoalLoader::Awake() {
    Bind();
}

void UIMatch3GoalLoader::Bind() {
    // Called from Awake and from each Load, so a Load before Awake works too. Once both references
    // are set the listener is attached, and going on would add a second one.
    if (m_SpriteLoader && m_PrefabLoader) {
        return;
    }
    platform::GameObject* object = GetGameObject();
    SpriteLoader* sprites = object->GetComponent<SpriteLoader>();
    m_SpriteLoader = sprites != nullptr ? sprites : object->AddComponent<SpriteLoader>();
    PrefabLoader* prefabs = object->GetComponent<PrefabLoader>();
    m_PrefabLoader = prefabs != nullptr ? prefabs : object->AddComponent<PrefabLoader>();
    m_PrefabLoader->OnCompleted().AddListener([this](platform::GameObject* instance) {
        if (instance == nullptr) {
            return;
        }
        // The interface is not itself a Component, hence the dynamic_cast over all components; the
        // first match is taken.
        for (platform::Component* component : instance->GetComponentsInChildren<platform::Component>(true)) {
            if (auto* animation = dynamic_cast<IMatch3GoalAnimation*>(component)) {
                m_GoalAnimation = animation;
                return;
            }
        }
    });
}

void UIMatch3GoalLoader::Load(std::string_view res) {
    Bind();
    // The raw pointer leads into the loaded instance, so it is dropped before that instance is
    // unloaded.
    m_GoalAnimation = nullptr;
    if (res.starts_with(kPrefabPrefix)) {
        m_SpriteLoader->Unload();
        m_PrefabLoader->Load(res.substr(kPrefabPrefix.size()));
    } else {
        m_PrefabLoader->Unload();
        m_SpriteLoader->Load(std::string(kFolder) + std::string(res));
    }
}

void UIMatch3GoalLoader::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3GoalLoader>("UIMatch3GoalLoader");
}

} // namespace orvel::ui::level
