#pragma once
// Loads one sprite atlas by address and hands it to its listener; asked again for the atlas it holds, it
// answers at once without loading it again. SpriteLoader adds one to its object for atlas sprites.
//
//   auto* atlasLoader = object->AddComponent<SpriteAtlasLoader>();
//   atlasLoader->SetOnEvent(this);                 // an IEvent; a component listener is watched for its end
//   atlasLoader->Load("Guild/Guild");              // later: OnCompleted(atlas), or the atlas null on failure
//   atlasLoader->Load("Guild/Guild");              // done already: OnCompleted again, now
//
// A completion for a listener that is gone (or answers IsDestroyed) is dropped; one without listener is the
// error "Load Error: <atlas>". An exception thrown by the listener is logged. Main thread only.

#include "platform/ui/widgets/Sprite.h"
#include "ui/framework/loaders/ResLoaderBase.h"

#include <memory>
#include <string_view>

namespace orvel::ui {

class SpriteAtlasLoader : public ResLoaderBase<platform::ui::SpriteAtlas> {
public:
    class IEvent {
    public:
        virtual ~IEvent() = default;
        virtual void OnCompleted(std::shared_ptr<const platform::ui::SpriteAtlas> spriteAtlas) = 0;
        virtual bool IsDestroyed() = 0;
    };

    IEvent* OnEvent() const;
    void SetOnEvent(IEvent* listener);

    void Load(std::string_view key) override;

protected:
    void OnLoadCompleted(const Handle& handle) override;

private:
    IEvent* m_OnEvent = nullptr;
    // Set when the listener is a component: its end is seen even after its memory is gone.
    platform::ObjectRef<platform::Component> m_OnEventComponent;
    bool m_OnEventIsComponent = false;
};

} // namespace orvel::ui
