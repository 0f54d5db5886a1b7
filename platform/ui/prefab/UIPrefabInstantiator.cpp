/*
 * Turns a catalog asset into a scene object by handing its address and bytes to PrefabBuilder,
 * with a loader that fetches each asset the prefab names from the same catalog and blocks until it
 * arrives.
 */
#include "platform/ui/prefab/UIPrefabInstantiator.h"

#include "platform/ui/prefab/Prefab.h"

namespace orvel::platform::ui {

GameObject* UIPrefabInstantiator::Instantiate(const assets::Asset& prefab, GameObject* parent) {
    const PrefabAssetLoader loader = [this](std::string_view address,
                                            std::string& error) -> std::optional<std::string> {
        assets::AssetHandle handle = m_catalog.LoadAssetAsync(address);
        const std::shared_ptr<const assets::Asset> asset = handle.WaitForCompletion();
        std::optional<std::string> bytes;
        if (handle.Status() == assets::AsyncStatus::Succeeded && asset != nullptr) {
            bytes = asset->bytes;
        } else {
            error = handle.Error().empty() ? std::string("not in the catalog") : handle.Error();
        }
        // Runs on success and failure alike, after the bytes are copied out, so the result never
        // depends on the handle.
        m_catalog.Release(handle);
        return bytes;
    };
    return PrefabBuilder::Instantiate(prefab.address, prefab.bytes, parent, loader).root;
}

} // namespace orvel::platform::ui
