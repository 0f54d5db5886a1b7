/*
 * Passes one atlas at a time to one listener, repeating the answer for the key it already holds.
 */
#include "ui/framework/loaders/SpriteAtlasLoader.h"

#include "platform/core/Log.h"

#include <exception>

namespace orvel::ui {

// For a component, the object reference decides whether the raw pointer may still be used. Any
// other listener cannot be watched, so it must outlive this loader or be taken off with
// SetOnEvent(nullptr).
SpriteAtlasLoader::IEvent* SpriteAtlasLoader::OnEvent() const {
    if (m_OnEventIsComponent && m_OnEventComponent.Get() == nullptr) {
        return nullptr;
    }
    return m_OnEvent;
}

void SpriteAtlasLoader::SetOnEvent(IEvent* listener) {
    m_OnEvent = listener;
    auto* component = dynamic_cast<platform::Component*>(listener);
    m_OnEventIsComponent = component != nullptr;
    m_OnEventComponent = component;
}

void SpriteAtlasLoader::Load(std::string_view key) {
    // The same key never starts a second load, not even after a failed one; Unload has to come
    // first.
    if (!key.empty() && key == Key()) {
        // Still on its way: that completion reports.
        if (m_Handle.IsDone()) {
            OnLoadCompleted(m_Handle);
        }
        return;
    }
    ResLoaderBase::Load(key);
}

void SpriteAtlasLoader::OnLoadCompleted(const Handle& handle) {
    if (m_OnEvent == nullptr) {
        platform::log::Error("Load Error: {}", Key());
        return;
    }
    IEvent* listener = OnEvent();
    if (listener == nullptr || listener->IsDestroyed()) {
        return;
    }
    try {
        listener->OnCompleted(handle.Result());
    } catch (const std::exception& e) {
        platform::log::Error("[SpriteAtlasLoader] {}: the listener failed: {}", Key(), e.what());
    }
}

} // namespace orvel::ui
