#include "ui/framework/canvas/UICanvasData.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderTextures.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/blur/BlurImageRenderFeature.h"
#include "ui/framework/blur/BlurSource.h"

namespace orvel::ui {

using platform::ui::Camera;

namespace {

platform::ObjectRef<UICanvasData> g_instance;

BlurSource* SourceOn(const platform::ObjectRef<Camera>& camera) {
    Camera* object = camera.Get();
    return object != nullptr ? object->GetComponent<BlurSource>() : nullptr;
}

} // namespace

void UICanvasData::RegisterType() {
    platform::ui::ComponentRegistry::Register<UICanvasData>("UICanvasData")
        .Field("Root", &UICanvasData::Root)
        .Field("Canvas", &UICanvasData::Canvas)
        .Field("UICamera", &UICanvasData::UICamera)
        .Field("UIBlurSourceCamera", &UICanvasData::UIBlurSourceCamera)
        .Field("blurBackground", &UICanvasData::blurBackground);
}

UICanvasData* UICanvasData::Instance() {
    if (UICanvasData* instance = g_instance.Get()) {
        return instance;
    }
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    platform::Scene& scene = engine->GetScene();
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        const platform::GameObject* root = scene.GetRoot(i);
        UICanvasData* found = root->GetComponent<UICanvasData>();
        if (found == nullptr) {
            found = root->GetComponentInChildren<UICanvasData>(true);
        }
        if (found != nullptr) {
            g_instance = found;
            return found;
        }
    }
    return nullptr;
}

void UICanvasData::Awake() {
    if (Camera* camera = UICamera.Get()) {
        camera->SetClearFlags(Camera::ClearFlags::SolidColor);
    }
    if (g_instance.Get() == nullptr) {
        g_instance = this;
    }
    // The scene blur stays on while the main screen is on top; it is drawn only while the backdrop shows it.
    if (BlurSource* scene = SourceOn(UIBlurSourceCamera)) {
        scene->onlyWhileShown = true;
    }
    OnMeta();
}

void UICanvasData::OnDestroy() {
    if (g_instance.Get() == this) {
        g_instance.Reset();
    }
}

void UICanvasData::OnMeta() {
    Camera* camera = UICamera.Get();
    if (platform::ui::Canvas* canvas = Canvas.Get()) {
        canvas->SetRenderMode(platform::ui::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
    }
    if (camera != nullptr) {
        camera->GetGameObject()->SetActive(true);
    }
}

void UICanvasData::OnMatch3() {
    if (platform::ui::Canvas* canvas = Canvas.Get()) {
        canvas->SetRenderMode(platform::ui::Canvas::RenderMode::ScreenSpaceOverlay);
    }
    if (Camera* camera = UICamera.Get()) {
        camera->GetGameObject()->SetActive(false);
    }
    ToggleUIBlurBackground(false);
}

void UICanvasData::ToggleUIBlurBackground(bool active) {
    BlurImage* background = blurBackground.Get();
    if (background == nullptr) {
        return;
    }
    if (active) {
        background->source = SourceOn(UIBlurSourceCamera);
    }
    background->GetGameObject()->SetActive(active);
}

BlurSource* UICanvasData::EnableUIBlur() {
    BlurSource* source = SourceOn(UICamera);
    if (source != nullptr) {
        source->SetEnabled(true);
        source->SetIsComplete(false);
    }
    EnableSceneBlur(false);
    if (BlurImage* background = blurBackground.Get()) {
        background->source = source;
        background->GetGameObject()->SetActive(true);
        platform::ui::Tweens::Kill(background);
        platform::ui::Color color = background->GetColor();
        color.a = 1.0f;
        background->SetColor(color);
        platform::ui::Tweens::DOFade(background, kBlurShownAlpha, kBlurFadeSeconds);
    }
    return source;
}

void UICanvasData::EnableSceneBlur(bool isOn) {
    Camera* camera = UIBlurSourceCamera.Get();
    if (camera == nullptr) {
        return;
    }
    BlurSource* source = camera->GetComponent<BlurSource>();
    // A backdrop shown over the scene as its blur goes off keeps the scene's last picture: taken now, while
    // the scene still stands, when the source passed over frames that nothing showed.
    if (!isOn && source != nullptr && source->IsActiveAndEnabled() && source->HasMissedPicture() &&
        source->IsShown()) {
        if (BlurImageRenderFeature* feature = BlurImageRenderFeature::Ensure()) {
            feature->BlurNow(*source);
        }
    }
    camera->GetGameObject()->SetActive(isOn);
    if (!isOn) {
        // The scene's picture only feeds the blur (the backdrop shows the blurred screen): its pixels and
        // their upload go with the blur, and the next blur draws the scene anew.
        platform::render::RenderTextures::Release(camera->GetPictureName());
    }
    if (source != nullptr) {
        // Enabling is what makes a source the last one: an enabled source is switched off and on again.
        if (isOn && source->IsEnabled()) {
            source->SetEnabled(false);
        }
        source->SetEnabled(isOn);
    }
}

Camera* UICanvasData::GetCanvasCamera() const {
    const platform::ui::Canvas* canvas = Canvas.Get();
    if (canvas == nullptr || canvas->GetRenderMode() == platform::ui::Canvas::RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    return canvas->GetWorldCamera();
}

} // namespace orvel::ui
