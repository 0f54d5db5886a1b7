#pragma once
// Instantiates one prefab by address under its own object, and destroys and gives it back when it loads
// another one or is destroyed.
//
//   auto* slot = object->AddComponent<PrefabLoader>();
//   slot->OnCompleted().AddListener([](platform::GameObject* card) { ... });
//   slot->Load("UI/UI_EventCard");     // a later frame: the card at the slot's origin, scale 1, unrotated
//   slot->Load("UI/UI_OtherCard");     // the first card goes first (or never appears, if still loading)
//
// An empty key only unloads. A load that fails raises nothing (the catalog logs it). Addresses are looked up
// in the asset catalog (LoaderServices), never joined to a path. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Component.h"
#include "platform/ui/input/UIEvent.h"

#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::ui {

class PrefabLoader : public platform::Component {
public:
    using Handle = platform::assets::InstantiateHandle;

    // The address last loaded; empty after Unload.
    const std::string& Key() const { return m_Key; }

    virtual void Unload();
    virtual void Load(std::string_view key);

    // The instance while the handle holds one.
    platform::GameObject* Result() const;
    bool IsLoadCompleted() const;
    // Raised with the instance once it is placed.
    platform::ui::UIEvent<platform::GameObject*>& OnCompleted() { return m_OnCompleted; }
    void ResetCallback() { m_OnCompleted.RemoveAllListeners(); }

    // Local position (0, 0, 0), scale (1, 1, 1), no rotation.
    static void PlaceAtOrigin(platform::GameObject& instance);
    // Registers "PrefabLoader" with its prefab fields.
    static void RegisterType();

    // Set with the asset: instantiate within the Load call.
    bool m_WaitForCompletion = false;

protected:
    virtual void OnLoadCompleted(const Handle& handle);
    void OnDestroy() override { Unload(); }

private:
    std::string m_Key;
    Handle m_Handle;
    platform::ui::UIEvent<platform::GameObject*> m_OnCompleted;
};

} // namespace orvel::ui
