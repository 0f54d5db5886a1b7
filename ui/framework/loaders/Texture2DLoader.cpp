/*
 * Brings a catalog texture, loaded through ResLoaderBase, into a RawImage. A completed load ends
 * in OnLoadCompleted, which fills the image and then tells the listener, while SetImage goes to
 * the image directly and tells nobody. Each path asks Image() for the widget first, so without a
 * RawImage nothing is drawn, yet completed loads are still reported.
 */
#include "ui/framework/loaders/Texture2DLoader.h"

#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::ui {

using platform::ui::Color;

void Texture2DLoader::RegisterType() {
    platform::ui::ComponentRegistry::Register<Texture2DLoader>("Texture2DLoader")
        .Field<bool>("m_WaitForCompletion", &Texture2DLoader::m_WaitForCompletion)
        .Field("_image", &Texture2DLoader::_image)
        .Field("resetColor", &Texture2DLoader::resetColor)
        .Field("setNativeSize", &Texture2DLoader::setNativeSize);
}

void Texture2DLoader::Awake() {
    Image();
}

platform::ui::RawImage* Texture2DLoader::Image() {
    // The lookup repeats while the reference is empty, so a RawImage added after Awake is still
    // found.
    if (_image.Get() == nullptr) {
        _image = GetComponent<platform::ui::RawImage>();
    }
    return _image.Get();
}

void Texture2DLoader::OnLoadCompleted(const Handle& handle) {
    // The result is read only after success; a failed load becomes null, which also takes the
    // previous texture off the image.
    const TexturePtr texture = handle.Status() == platform::assets::AsyncStatus::Succeeded ? handle.Result() : nullptr;
    if (platform::ui::RawImage* image = Image()) {
        image->SetTexture(texture);
        if (setNativeSize && texture != nullptr) {
            image->SetNativeSize();
        }
        if (resetColor) {
            image->SetColor(Color{1, 1, 1, 1});
        }
    }
    // Told last, so the listener finds the image already updated.
    if (OnEvent != nullptr) {
        OnEvent->OnCompleted(texture);
    }
}

void Texture2DLoader::Unload() {
    if (platform::ui::RawImage* image = Image()) {
        image->SetTexture(TexturePtr{});
        if (resetColor) {
            image->SetColor(Color{0, 0, 0, 0});
        }
    }
    ResLoaderBase::Unload();
}

void Texture2DLoader::SetImage(TexturePtr texture) {
    if (platform::ui::RawImage* image = Image()) {
        image->SetTexture(std::move(texture));
        if (setNativeSize) {
            image->SetNativeSize();
        }
    }
}

} // namespace orvel::ui
