#pragma once
// Shows a texture of the asset catalog in the raw image on its object.
//
//   auto* loader = object->AddComponent<Texture2DLoader>();   // beside a RawImage
//   loader->Load("Banner/summer");                            // a later frame: shown, opaque white
//   loader->SetImage(avatarTexture);                          // a texture made at run time
//
// With resetColor (the default) the image is fully transparent while it has nothing to show and opaque
// white once a texture arrived; setNativeSize sizes it to the texture. A failed load shows no texture (still
// opaque white with resetColor) and still tells the listener, with null. Loading A and then B before A has
// arrived gives A back unseen. Main thread only; the listener outlives the loader or is cleared first.

#include "ui/framework/loaders/ResLoaderBase.h"

#include <memory>

namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class RawImage;
}

namespace orvel::ui {

class Texture2DLoader : public ResLoaderBase<platform::render::Texture2D> {
public:
    using TexturePtr = std::shared_ptr<const platform::render::Texture2D>;

    // Told of every load that completed, with its texture (null for a failed load).
    class IEvent {
    public:
        virtual ~IEvent() = default;
        virtual void OnCompleted(TexturePtr texture) = 0;
    };

    // The raw image shown into: the one set, else the one on the same object (taken on first use).
    platform::ui::RawImage* Image();
    void SetImage(TexturePtr texture);
    void Unload() override;

    static void RegisterType();

    bool resetColor = true;
    bool setNativeSize = false;
    IEvent* OnEvent = nullptr;
    platform::ObjectRef<platform::ui::RawImage> _image;

protected:
    void Awake() override;
    void OnLoadCompleted(const Handle& handle) override;
};

} // namespace orvel::ui
