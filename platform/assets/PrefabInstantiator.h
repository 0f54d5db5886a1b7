#pragma once
// The hook through which AssetCatalog::InstantiateAsync turns prefab bytes into scene objects. The prefab
// format belongs to the UI layer, which registers its instantiator on the catalog:
//
//   catalog.SetInstantiator(std::make_unique<UiPrefabInstantiator>(...));
//
// Called on the main thread, from the catalog's pump (or WaitForCompletion).

#include "platform/assets/Asset.h"

namespace orvel::platform {
class GameObject;
}

namespace orvel::platform::assets {

class PrefabInstantiator {
public:
    virtual ~PrefabInstantiator() = default;

    // Builds the object tree of `prefab` as the last child of `parent` (null: a new root of the running
    // engine's scene) and returns its root; null when the bytes are not a prefab (log why). May throw: the
    // catalog logs it and fails the instantiation.
    virtual GameObject* Instantiate(const Asset& prefab, GameObject* parent) = 0;
};

} // namespace orvel::platform::assets
