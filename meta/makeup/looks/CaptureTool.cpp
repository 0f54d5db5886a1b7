/*
 * Draws make-up figures off screen with a rig that has its own camera and returns the pictures as
 * textures. A caller gets the rig from Instance, shows a figure through GetMakeUpTool or
 * GetHeadTool, then captures. A finished capture hides the figures and the rig, so the tool must
 * be asked for again before the next one. A view is drawn either in one call by TakeView, or in
 * parts: StartView records the steps and DrawViewPart works through them within a pixel budget.
 * ToSize then brings the view to the wanted size.
 */
#include "meta/makeup/looks/CaptureTool.h"

#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenDrawer.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "shell/common/TextureScaler.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <algorithm>
#include <cmath>

namespace orvel::meta::makeup::looks {

namespace {

// The one shared rig, held by reference so that Instance can notice when it is gone and make
// another.
platform::ObjectRef<CaptureTool> g_instance;

// The head shot: the figure enlarged about the root's centre and lowered (root units) so that the head and
// shoulders fill a 480 x 400 picture, the face in its upper middle where the 190 x 148 thumbnail is cut.
constexpr float kHeadScale = 2.6f;
// The position is applied after the scale: a point 271 units above the figure's pivot lands at 271
// * 2.6 - 705, about 0, which is the anchor.
constexpr float kHeadDrop = 705.0f;

// The template instantiated now, under `parent`; null (logged) when it cannot be.
platform::GameObject* InstantiateNow(std::string_view address, platform::GameObject* parent) {
    platform::assets::AssetCatalog* catalog = ui::LoaderServices::Catalog();
    if (catalog == nullptr) {
        return nullptr;
    }
    platform::assets::AssetHandle handle = catalog->LoadAssetAsync(address);
    // Blocks until the template is loaded, so the object is ready for use in the same call.
    const std::shared_ptr<const platform::assets::Asset> asset = handle.WaitForCompletion();
    platform::GameObject* object = nullptr;
    if (asset != nullptr) {
        platform::ui::UIPrefabInstantiator instantiator(*catalog);
        object = instantiator.Instantiate(*asset, parent);
    }
    // Released only after instantiating, and also when the load gave nothing, so the handle is
    // given back either way.
    catalog->Release(handle);
    if (object == nullptr) {
        platform::log::Error("[CaptureTool] {} cannot be made", address);
    }
    return object;
}

} // namespace

void CaptureTool::RegisterType() {
    platform::ui::ComponentRegistry::Register<CaptureTool>("CaptureTool")
        .Field("makeUpRoot", &CaptureTool::makeUpRoot)
        .Field("shareContent", &CaptureTool::shareContent)
        .Field("codeContent", &CaptureTool::codeContent);
}

CaptureTool* CaptureTool::Instance() {
    // A rig waiting to be destroyed can still be reached through the reference, so it is tested
    // for and replaced.
    if (CaptureTool* rig = g_instance.Get(); rig != nullptr && !rig->GetGameObject()->IsDestroyPending()) {
        return rig;
    }
    platform::GameObject* object = InstantiateNow(kRigAddress, nullptr);
    if (object == nullptr) {
        return nullptr;
    }
    CaptureTool* rig = object->GetComponent<CaptureTool>();
    if (rig == nullptr) {
        platform::log::Error("[CaptureTool] {} has no CaptureTool", kRigAddress);
        platform::Destroy(object);
        return nullptr;
    }
    // Called directly so that the camera is set up before the rig is handed out. Awake can run
    // more than once: it looks for the camera only while it has none.
    rig->Awake();
    // The rig rests inactive between captures; each capture switches it on itself.
    object->SetActive(false);
    g_instance = rig;
    return rig;
}

void CaptureTool::Awake() {
    if (_mCamera.Get() == nullptr) {
        _mCamera = GetGameObject()->GetComponentInChildren<platform::ui::Camera>(true);
    }
    if (platform::ui::Camera* camera = _mCamera.Get()) {
        camera->SetTargetTexture(std::string(kPictureName));
    }
}

MakeUpTool* CaptureTool::CreateTool(bool fullFigure) {
    platform::GameObject* object = InstantiateNow(MakeUpTool::kTemplateAddress, makeUpRoot.Get());
    if (object == nullptr) {
        return nullptr;
    }
    object->SetLayer(kCaptureLayer);
    if (auto* rect = platform::ui::RectTransform::Of(object)) {
        // The full figure stands on the bottom centre of the root at its own size. The head keeps
        // the template's anchors and pivot and changes only scale and position.
        if (fullFigure) {
            rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            rect->SetPivot({0.5f, 0.0f});
            rect->SetLocalPosition({0, 0, 0});
            rect->SetLocalScale({1, 1, 1});
            rect->SetAnchoredPosition({0, 0});
        } else {
            rect->SetLocalScale({kHeadScale, kHeadScale, 1});
            rect->SetAnchoredPosition({0, -kHeadDrop});
        }
    }
    return object->GetComponent<MakeUpTool>();
}

MakeUpTool* CaptureTool::GetMakeUpTool() {
    // Made on first use and kept. If making it fails the reference stays empty, so the next call
    // tries again.
    if (makeUpTool.Get() == nullptr) {
        makeUpTool = CreateTool(true);
    }
    MakeUpTool* tool = makeUpTool.Get();
    if (tool != nullptr) {
        // Needed for a kept tool too, because CloseCapture hid it after the last picture.
        tool->GetGameObject()->SetActive(true);
    }
    return tool;
}

MakeUpTool* CaptureTool::GetHeadTool() {
    if (headTool.Get() == nullptr) {
        headTool = CreateTool(false);
    }
    MakeUpTool* tool = headTool.Get();
    if (tool != nullptr) {
        tool->GetGameObject()->SetActive(true);
    }
    return tool;
}

void CaptureTool::ClearMakeUp() {
    if (MakeUpTool* tool = makeUpTool.Get()) {
        // Hidden at once: a capture before the end of the frame does not draw it.
        tool->GetGameObject()->SetActive(false);
        platform::Destroy(tool->GetGameObject());
    }
    // Emptied at once so that the next GetMakeUpTool makes a new figure instead of returning the
    // one being destroyed. The head tool is left as it is.
    makeUpTool = nullptr;
}

std::shared_ptr<platform::render::Texture2D> CaptureTool::Render(platform::ui::Rect viewport) {
    platform::ui::Camera* camera = _mCamera.Get();
    platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (camera == nullptr || ui == nullptr) {
        return nullptr;
    }
    const platform::ui::Rect previous = camera->GetViewport();
    // Set on every render, since the texture of that name is released at the end of the previous
    // one.
    camera->SetTargetTexture(std::string(kPictureName));
    camera->SetViewport(viewport);
    std::shared_ptr<platform::render::Texture2D> result;
    // The callback writes to a local by reference, so the drawing has to happen below, before this
    // method returns. The pixels are copied because the camera's own texture is released
    // afterwards. If the callback does not run, the result stays null.
    camera->RequestRender([&result](platform::ui::Camera&, platform::render::Texture2D& picture) {
        result = std::make_shared<platform::render::Texture2D>(picture.Width(), picture.Height(), false);
        result->SetPixels(picture.GetPixels());
    });
    // Prepares the frame first, so that figures and text changed just before the capture are in
    // the picture.
    ui->PrepareFrame();
    ui->DrawCameraPictures();
    // Restored only after drawing, so the next capture starts from the camera's usual viewport.
    camera->SetViewport(previous);
    platform::render::RenderTextures::Release(kPictureName);
    return result;
}

std::shared_ptr<platform::render::Texture2D> CaptureTool::TakeScreenshot(int32_t width, int32_t height) {
    return ToSize(TakeView(width, height), width, height);
}

platform::ui::Rect CaptureTool::ViewViewport(int32_t width, int32_t height) {
    // The largest part of the screen with the picture's aspect, centred: the view is not stretched.
    const platform::ui::Vector2 screen = platform::ui::UISystem::Current()
                                             ? platform::ui::UISystem::Current()->GetScreenSize()
                                             : platform::ui::Vector2{1, 1};
    // Both callers make sure width and height are at least 1, so this does not divide by zero. The
    // casts keep the fraction: 480 x 400 gives 1.2, and on a 1080 x 1920 screen that is a part of
    // 1080 x 900.
    return platform::ui::Camera::AspectViewport(screen, static_cast<float>(width) / static_cast<float>(height));
}

std::shared_ptr<platform::render::Texture2D> CaptureTool::TakeView(int32_t width, int32_t height) {
    GetGameObject()->SetActive(true);
    if (_mCamera.Get() == nullptr || width < 1 || height < 1) {
        return nullptr;
    }
    std::shared_ptr<platform::render::Texture2D> view = Render(ViewViewport(width, height));
    CloseCapture();
    // The view still has the size the camera drew; TakeScreenshot passes it to ToSize for the
    // requested one.
    return view;
}

bool CaptureTool::StartView(int32_t width, int32_t height, platform::render::OffscreenSteps& steps) {
    GetGameObject()->SetActive(true);
    platform::ui::Camera* camera = _mCamera.Get();
    platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    bool started = false;
    if (camera != nullptr && ui != nullptr && width >= 1 && height >= 1) {
        const platform::ui::Rect previous = camera->GetViewport();
        camera->SetViewport(ViewViewport(width, height));
        // The viewport is set before the frame is prepared and the steps are built, and put back
        // straight after, since the steps are all that DrawViewPart needs.
        ui->PrepareFrame();
        started = ui->BuildCameraPicture(*camera, steps);
        camera->SetViewport(previous);
    }
    // Runs whether or not the steps were built. The rig can be hidden before any pixel is drawn,
    // because drawing goes on from the steps alone.
    CloseCapture();
    return started;
}

// Call it with the same steps and view until it returns true. True means there is nothing left to
// draw, not that it worked: after a failure view is null, so test it.
bool CaptureTool::DrawViewPart(platform::render::OffscreenSteps& steps, size_t pixelBudget,
                               std::shared_ptr<platform::render::Texture2D>& view) {
    const platform::render::FrameArea& area = steps.area;
    // A new texture is made only when the size differs, so the pixels of earlier parts survive
    // between calls.
    if (view == nullptr || view->Width() != area.width || view->Height() != area.height) {
        view = std::make_shared<platform::render::Texture2D>(area.width, area.height, false);
    }
    const std::span<uint32_t> out = view->EditPixels();
    platform::render::OffscreenDrawer* drawer = platform::render::OffscreenDrawer::Current();
    if (drawer == nullptr) {
        // As a camera's picture without a renderer: its clear colour.
        const platform::render::Color clear = steps.clear;
        // Packed with alpha in the top byte, then red, green and blue: alpha 255, red 16, green
        // 32, blue 48 becomes 0xFF102030.
        std::ranges::fill(out, (uint32_t{clear.a} << 24) | (uint32_t{clear.r} << 16) | (uint32_t{clear.g} << 8) |
                                   uint32_t{clear.b});
        return true;
    }
    switch (drawer->DrawOffscreenStep(steps, pixelBudget, out)) {
    case platform::render::OffscreenStep::More:
        return false;
    case platform::render::OffscreenStep::Done:
        return true;
    case platform::render::OffscreenStep::Failed:
        break;
    }
    // A failed drawing drops the partly painted texture, so the caller cannot take it for a
    // finished view.
    view = nullptr;
    return true;
}

std::shared_ptr<platform::render::Texture2D> CaptureTool::ToSize(std::shared_ptr<platform::render::Texture2D> view,
                                                                 int32_t width, int32_t height) {
    // A null view passes through as null, and one that already has the right size is not
    // resampled.
    if (view != nullptr && (view->Width() != width || view->Height() != height)) {
        std::unique_ptr<platform::render::Texture2D> scaled =
            shell::GPUTextureScaler::Scaled(*view, width, height, platform::render::FilterMode::Bilinear);
        auto sized = std::make_shared<platform::render::Texture2D>(width, height, false);
        if (scaled != nullptr) {
            sized->SetPixels(scaled->GetPixels());
        }
        view = std::move(sized);
    }
    if (view != nullptr) {
        view->Apply(false);
    }
    return view;
}

std::shared_ptr<platform::render::Texture2D> CaptureTool::CaptureScreen(platform::ui::Rect rectangle,
                                                                        std::string_view code) {
    GetGameObject()->SetActive(true);
    if (platform::ui::Text* text = codeContent.Get()) {
        // Set before rendering so that the code appears in the picture.
        text->SetText(std::string(code));
    }
    if (_mCamera.Get() == nullptr) {
        return nullptr;
    }
    // Draws the whole screen; the rectangle is cut out of it afterwards.
    const std::shared_ptr<platform::render::Texture2D> screen = Render({0, 0, 1, 1});
    // Fractions are cut off, and an empty rectangle still gives a picture of 1 x 1.
    const int width = std::max(1, static_cast<int>(rectangle.width));
    const int height = std::max(1, static_cast<int>(rectangle.height));
    auto picture = std::make_shared<platform::render::Texture2D>(width, height, false);
    if (screen != nullptr) {
        const int left = static_cast<int>(rectangle.x);
        const int bottom = static_cast<int>(rectangle.y);
        for (int row = 0; row < height; ++row) {
            // Picture rows run from the top; the rectangle's y from the bottom of the screen.
            const int sourceRow = screen->Height() - 1 - (bottom + height - 1 - row);
            for (int x = 0; x < width; ++x) {
                const int sourceX = left + x;
                // The rectangle may reach past the screen; the pixels outside it are not written.
                if (sourceRow >= 0 && sourceRow < screen->Height() && sourceX >= 0 && sourceX < screen->Width()) {
                    picture->SetPixel(x, row, screen->GetPixel(sourceX, sourceRow));
                }
            }
        }
    }
    picture->Apply(false);
    CloseCapture();
    return picture;
}

// Hides but does not destroy, so the same rig and tools serve the next capture.
void CaptureTool::CloseCapture() {
    // Each capture draws the tools taken for it: a head left shown would stand over the next portrait.
    for (MakeUpTool* tool : {makeUpTool.Get(), headTool.Get()}) {
        if (tool != nullptr) {
            tool->GetGameObject()->SetActive(false);
        }
    }
    GetGameObject()->SetActive(false);
}

} // namespace orvel::meta::makeup::looks
