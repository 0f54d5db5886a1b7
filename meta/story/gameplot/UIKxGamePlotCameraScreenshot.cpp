/*
 * Turns a prefab rig into a finished picture within one blocking call. The three public captures
 * differ only in the rig address and in the setup callback they pass to Capture, which makes the
 * rig, runs the callback, calls Render and destroys the rig. Render draws through the rig's
 * camera, copies the pixels out and brings them to the fixed size. The camera's target must be
 * named before Render, which releases it by the same name.
 */
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"

#include "meta/story/gameplot/ICaptureTarget.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "shell/common/TextureScaler.h"
#include "ui/framework/loaders/LoaderServices.h"

namespace orvel::meta::story::gameplot {

namespace log = platform::log;
using platform::render::Texture2D;

void UIKxGamePlotCameraScreenshot::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGamePlotCameraScreenshot>("UIKxGamePlotCameraScreenshot")
        .Field("m_Camera", &UIKxGamePlotCameraScreenshot::m_Camera)
        .Field("m_Bg", &UIKxGamePlotCameraScreenshot::m_Bg)
        .Field("mountRoot", &UIKxGamePlotCameraScreenshot::mountRoot);
}

std::unique_ptr<Texture2D> UIKxGamePlotCameraScreenshot::CapturePhoto(platform::ui::SpritePtr sprite) {
    // Capturing by reference works because Capture runs the callback before it returns, and runs
    // it at most once, so the sprite can be moved out.
    return Capture(kRigAddress, [&sprite](UIKxGamePlotCameraScreenshot& rig) {
        if (platform::ui::Image* bg = rig.m_Bg.Get()) {
            bg->SetSprite(std::move(sprite));
        }
    });
}

std::unique_ptr<Texture2D> UIKxGamePlotCameraScreenshot::GenerateScreenshot(ICaptureTarget& target) {
    return Capture(kRigAddress, [&target](UIKxGamePlotCameraScreenshot& rig) {
        if (platform::ui::Image* bg = rig.m_Bg.Get()) {
            // The background is switched off first, so that the picture shows what the target
            // mounts and not the template's own image.
            bg->SetEnabled(false);
        }
        target.SetupCapture(rig);
    });
}

// Same steps as GenerateScreenshot, on the other rig template.
std::unique_ptr<Texture2D> UIKxGamePlotCameraScreenshot::GenerateAchievementScreenshot(ICaptureTarget& target) {
    return Capture(kAchievementRigAddress, [&target](UIKxGamePlotCameraScreenshot& rig) {
        if (platform::ui::Image* bg = rig.m_Bg.Get()) {
            bg->SetEnabled(false);
        }
        target.SetupCapture(rig);
    });
}

std::unique_ptr<Texture2D>
UIKxGamePlotCameraScreenshot::Capture(std::string_view rigAddress,
                                      const std::function<void(UIKxGamePlotCameraScreenshot&)>& setup) {
    platform::assets::AssetCatalog* catalog = ui::LoaderServices::Catalog();
    if (catalog == nullptr) {
        log::Error("[PlotCamera] no asset catalog: {} cannot be made", rigAddress);
        return nullptr;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(rigAddress);
    // Blocks until the rig exists, since the picture has to be ready when the call returns.
    platform::GameObject* object = handle.WaitForCompletion().Get();
    // The handle is not needed once the object is out. From here the object is this method's to
    // destroy, on the failing path as well as at the end.
    catalog->Release(handle);
    UIKxGamePlotCameraScreenshot* rig =
        object != nullptr ? object->GetComponent<UIKxGamePlotCameraScreenshot>() : nullptr;
    if (rig == nullptr) {
        log::Error("[PlotCamera] {} cannot be made", rigAddress);
        // The prefab may load yet lack the component; the object must still go, or it would stay
        // in the scene.
        if (object != nullptr) {
            platform::Destroy(object);
        }
        return nullptr;
    }
    // A rig without a camera is not rejected here: Render logs it and returns null, and the rig is
    // destroyed as usual.
    if (platform::ui::Camera* camera = rig->m_Camera.Get()) {
        camera->SetTargetTexture(std::string(kPictureName));
    }
    setup(*rig);
    std::unique_ptr<Texture2D> picture = rig->Render();
    platform::Destroy(object);
    return picture;
}

std::unique_ptr<Texture2D> UIKxGamePlotCameraScreenshot::Render() {
    platform::ui::Camera* camera = m_Camera.Get();
    platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (camera == nullptr || ui == nullptr) {
        log::Error("[PlotCamera] {}: no camera or no UI system: nothing captured", GetGameObject()->GetName());
        return nullptr;
    }
    // The largest centred part of the screen with the picture's aspect: the view is not stretched.
    camera->SetViewport(platform::ui::Camera::AspectViewport(ui->GetScreenSize(),
                                                             static_cast<float>(kWidth) / static_cast<float>(kHeight)));
    std::unique_ptr<Texture2D> drawn;
    // The callback writes to a local, so it has to run before this method returns; the two UI
    // calls below draw the frame at once. The pixels are copied because the target texture is
    // released right after.
    camera->RequestRender([&drawn](platform::ui::Camera&, Texture2D& target) {
        drawn = std::make_unique<Texture2D>(target.Width(), target.Height(), false);
        drawn->SetPixels(target.GetPixels());
    });
    ui->PrepareFrame();
    ui->DrawCameraPictures();
    // Comes before the null check, so the texture is given back even when nothing was drawn.
    platform::render::RenderTextures::Release(kPictureName);
    if (drawn == nullptr) {
        log::Error("[PlotCamera] the rig's camera drew nothing");
        return nullptr;
    }
    std::unique_ptr<Texture2D> picture;
    // Scaling is skipped only on an exact size match. On a 1920 x 1080 screen the largest centred
    // part with this aspect is about 1920 x 860, so the scaling branch runs.
    if (drawn->Width() == kWidth && drawn->Height() == kHeight) {
        picture = std::move(drawn);
    } else {
        const std::unique_ptr<Texture2D> scaled =
            shell::GPUTextureScaler::Scaled(*drawn, kWidth, kHeight, platform::render::FilterMode::Bilinear);
        if (scaled == nullptr) {
            return nullptr;
        }
        picture = std::make_unique<Texture2D>(kWidth, kHeight, false); // no mip chain
        picture->SetPixels(scaled->GetPixels());
    }
    // Opaque: the picture is a photo, 8 bits of red, green and blue.
    for (uint32_t& pixel : picture->EditPixels()) {
        // Sets the top byte, the alpha, and leaves the colour bits alone: 0x80112233 becomes
        // 0xFF112233.
        pixel |= 0xFF000000u;
    }
    picture->Apply(false);
    return picture;
}

} // namespace orvel::meta::story::gameplot
