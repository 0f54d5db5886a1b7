#pragma once
// The asset catalog's prefab instantiator for the UI's JSON prefabs (see Prefab.h), so that
// AssetCatalog::InstantiateAsync("UI/UI_Login", parent) builds panels:
//
//   catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(catalog));
//
// Nested prefabs, animator controllers, clips and skeleton data named by a prefab are loaded from the same
// catalog while the prefab is built (at once: they are small local files), and released again.

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/PrefabInstantiator.h"

namespace orvel::platform::ui {

class UIPrefabInstantiator : public assets::PrefabInstantiator {
public:
    explicit UIPrefabInstantiator(assets::AssetCatalog& catalog) : m_catalog(catalog) {}

    GameObject* Instantiate(const assets::Asset& prefab, GameObject* parent) override;

private:
    assets::AssetCatalog& m_catalog;
};

} // namespace orvel::platform::ui
