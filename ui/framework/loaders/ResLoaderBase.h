#pragma once
// Base of the components that show one asset of type T loaded by address, and give it back when they load
// another one or are destroyed.
//
//   class IconLoader : public ResLoaderBase<platform::ui::Sprite> {
//   protected:
//       void OnLoadCompleted(const Handle& handle) override { image->SetSprite(handle.Result()); }
//   };
//   loader->Load("Item/diamond");     // on a later frame (or at once with m_WaitForCompletion)
//   loader->Load("Item/star");        // the diamond is given back; a diamond still on its way never shows
//
// Load unloads first; an empty key only unloads. OnLoadCompleted runs once per load, also for a load that
// failed (the handle then holds no asset and IsLoadCompleted is false), and never for a load that was
// unloaded or replaced before it completed. Loads go through the installed LoaderServices: the address is
// looked up in the asset catalog, never joined to a path. Main thread only.

#include "platform/assets/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <string>
#include <string_view>

namespace orvel::ui {

template <class T> class ResLoaderBase : public platform::Component {
public:
    using Handle = platform::ui::LoadHandle<T>;

    // The address last asked for; empty after Unload.
    const std::string& Key() const { return m_Key; }

    virtual void Unload() {
        m_Key.clear();
        ReleaseHandle();
    }

    virtual void Load(std::string_view key) {
        Unload();
        LoadKey(key);
    }

    virtual bool IsLoadCompleted() const {
        return m_Handle.IsValid() && m_Handle.Status() == platform::assets::AsyncStatus::Succeeded;
    }

    // Set with the asset: load within the Load call.
    bool m_WaitForCompletion = false;

protected:
    virtual void OnLoadCompleted(const Handle& handle) = 0;
    void OnDestroy() override { Unload(); }

    // Load without the unload before it: for a loader that has already let go of what it held.
    void LoadKey(std::string_view key) {
        ReleaseHandle();
        m_Key = key;
        if (m_Key.empty()) {
            return;
        }
        platform::ui::AssetLoader* loader = LoaderServices::Loader();
        if (loader == nullptr) {
            return;
        }
        m_Handle = loader->Load<T>(m_Key);
        if (m_WaitForCompletion) {
            m_Handle.WaitForCompletion();
            OnLoadCompleted(m_Handle);
            return;
        }
        m_Handle.OnCompleted([self = platform::ObjectRef<ResLoaderBase>(this), op = m_Handle.Operation()] {
            // Unloaded or replaced meanwhile: the handle it holds now is another one.
            if (ResLoaderBase* loader = self.Get(); loader != nullptr && loader->m_Handle.Operation() == op) {
                loader->OnLoadCompleted(loader->m_Handle);
            }
        });
    }

    // Gives the held load back (the asset's use count drops) and forgets it; Key stays.
    void ReleaseHandle() {
        if (!m_Handle.IsValid()) {
            return;
        }
        platform::ui::AssetLoader* loader = LoaderServices::Current().loader;
        if (loader != nullptr && !m_Handle.IsReleased() && m_Handle.Operation()->owner == loader) {
            loader->Release(m_Handle);
        }
        m_Handle = {};
    }

    std::string m_Key;
    Handle m_Handle;
};

} // namespace orvel::ui
