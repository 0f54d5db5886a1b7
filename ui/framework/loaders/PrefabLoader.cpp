/*
 * Load first unloads, then starts an instantiation under the loader's own object; its completion,
 * waited for or delivered later, goes through OnLoadCompleted, which places the instance before
 * the listeners see it. m_Handle is the single record of the current load, and Unload both
 * destroys its instance and releases it.
 */
#include "ui/framework/loaders/PrefabLoader.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/loaders/LoaderServices.h"

namespace orvel::ui {

void PrefabLoader::RegisterType() {
    platform::ui::ComponentRegistry::Register<PrefabLoader>("PrefabLoader")
        .Field("m_WaitForCompletion", &PrefabLoader::m_WaitForCompletion);
}

void PrefabLoader::PlaceAtOrigin(platform::GameObject& instance) {
    if (auto* transform = instance.GetComponent<platform::ui::Transform>()) {
        transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
        transform->SetLocalScale({1.0f, 1.0f, 1.0f});
        transform->SetLocalRotation(0.0f);
    }
}

void PrefabLoader::Load(std::string_view key) {
    Unload();
    m_Key = key;
    if (m_Key.empty()) {
        return;
    }
    platform::assets::AssetCatalog* catalog = LoaderServices::Catalog();
    if (catalog == nullptr) {
        return;
    }
    m_Handle = catalog->InstantiateAsync(m_Key, GetGameObject());
    // Here the listeners run before Load returns, so they must be added beforehand.
    if (m_WaitForCompletion) {
        m_Handle.WaitForCompletion();
        OnLoadCompleted(m_Handle);
        return;
    }
    m_Handle.OnCompleted([self = platform::ObjectRef<PrefabLoader>(this), op = m_Handle.Operation()] {
        // The operation is compared because the loader may have moved on: if A is replaced by B
        // before A completes, m_Handle holds B's operation and A's completion is ignored.
        if (PrefabLoader* loader = self.Get(); loader != nullptr && loader->m_Handle.Operation() == op) {
            loader->OnLoadCompleted(loader->m_Handle);
        }
    });
}

void PrefabLoader::OnLoadCompleted(const Handle& handle) {
    if (platform::GameObject* instance = handle.Result().Get()) {
        PlaceAtOrigin(*instance);
        m_OnCompleted.Invoke(instance);
    }
}

void PrefabLoader::Unload() {
    m_Key.clear();
    if (!m_Handle.IsValid()) {
        return;
    }
    // Emptied before the instance is destroyed, so that Result() is already null for code that
    // runs during the destruction.
    const Handle handle = std::move(m_Handle);
    m_Handle = {};
    if (platform::GameObject* instance = handle.Result().Get()) {
        platform::Destroy(instance);
    }
    // Read through Current(), not Catalog(): unloading after the services were reset is no error
    // and logs nothing.
    platform::assets::AssetCatalog* catalog = LoaderServices::Current().catalog;
    if (catalog != nullptr && !handle.IsReleased()) {
        catalog->Release(handle);
    }
}

platform::GameObject* PrefabLoader::Result() const {
    return m_Handle.IsValid() ? m_Handle.Result().Get() : nullptr;
}

bool PrefabLoader::IsLoadCompleted() const {
    return m_Handle.IsValid() && m_Handle.Status() == platform::assets::AsyncStatus::Succeeded;
}

} // namespace orvel::ui
