/*
 * Answers a canvas's questions about mode, camera, scale and sorting by climbing the object tree
 * to the canvas that decides them, and fits a root canvas to the screen. Parents are walked again
 * on each query, so disabling or reparenting a canvas shows at the next call. Mode, camera and
 * scale come from the root, sorting from the nearest overriding canvas. UpdateRootTransform stores
 * an enabled scaler's factor in m_scaleFactor, so GetScaleFactor is only as fresh as the last
 * update.
 */
#include "platform/ui/scene/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::platform::ui {
namespace {

Canvas* EnabledCanvasOn(const GameObject* object) {
    for (size_t i = 0; i < object->GetComponentCount(); ++i) {
        // A disabled canvas is passed over, so what lies below it belongs to the next enabled
        // canvas up.
        if (auto* canvas = ComponentAs<Canvas>(object->GetComponentAt(i)); canvas != nullptr && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace

Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->GetParent()) {
        if (Canvas* canvas = EnabledCanvasOn(o)) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::GetParentCanvas() const {
    const GameObject* parent = GetGameObject()->GetParent();
    return parent != nullptr ? Of(parent) : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return GetParentCanvas() == nullptr;
}

Canvas* Canvas::GetRootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->GetParentCanvas()) {
        canvas = parent;
    }
    return canvas;
}

// Climbs until a canvas overrides sorting or has no parent canvas, so the result is never null.
// With a root of order 0, an overriding child of order 5 and a plain canvas inside that child, the
// innermost one sorts with order 5.
Canvas* Canvas::GetSortingCanvas() {
    Canvas* canvas = this;
    while (!canvas->m_overrideSorting) {
        Canvas* parent = canvas->GetParentCanvas();
        if (parent == nullptr) {
            break;
        }
        canvas = parent;
    }
    return canvas;
}

Canvas::RenderMode Canvas::GetRenderMode() const {
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    return root->m_renderMode;
}

Camera* Canvas::GetEventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    switch (root->m_renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->m_worldCamera.Get();
    case RenderMode::WorldSpace:
    default:
        return root->m_worldCamera ? root->m_worldCamera.Get() : Camera::Main();
    }
}

int Canvas::GetSortingOrder() const {
    return const_cast<Canvas*>(this)->GetSortingCanvas()->m_sortingOrder;
}

const std::string& Canvas::GetSortingLayerName() const {
    return const_cast<Canvas*>(this)->GetSortingCanvas()->m_sortingLayer;
}

int Canvas::GetSortingLayerValue() const {
    return SortingLayers::ValueOf(GetSortingLayerName());
}

float Canvas::GetScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    // Zero or a negative factor reads as 1, the same rule UpdateRootTransform applies before it
    // divides by the scale.
    return root->m_scaleFactor > 0 ? root->m_scaleFactor : 1.0f;
}

void Canvas::OnEnable() {
    UpdateRootTransform();
}

void Canvas::OnDisable() {}

void Canvas::UpdateRootTransform() {
    if (!IsRootCanvas() || m_renderMode == RenderMode::WorldSpace) {
        return;
    }
    auto* rt = RectTransform::Of(GetGameObject());
    if (rt == nullptr) {
        rt = GetGameObject()->AddComponent<RectTransform>();
    }
    const UISystem* ui = UISystem::Current();
    const Vector2 screen = ui != nullptr ? ui->GetScreenSize() : Vector2{1080.0f, 1920.0f};
    Camera* camera = m_renderMode == RenderMode::ScreenSpaceCamera ? m_worldCamera.Get() : nullptr;
    const Rect pixels = camera != nullptr ? camera->GetPixelRect() : Rect{0, 0, screen.x, screen.y};

    if (const auto* scaler = GetGameObject()->GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsEnabled()) {
        m_scaleFactor = scaler->ComputeScaleFactor(pixels.Size());
    }
    const float scale = m_scaleFactor > 0 ? m_scaleFactor : 1.0f;

    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // 1080 x 1920 pixels at scale 1.5 give 720 x 1280 units; for an overlay the local scale of 1.5
    // turns them back into pixels.
    rt->SetSizeDelta(pixels.Size() / scale);
    if (camera == nullptr) {
        rt->SetLocalEulerAngles({});
        rt->SetLocalScale({scale, scale, 1.0f});
        rt->SetPosition({pixels.Center().x, pixels.Center().y, 0.0f});
        return;
    }
    // In front of the camera, sized so that one canvas unit covers `scale` pixels.
    const Vector3 cameraPosition = camera->ScreenToWorldPoint({pixels.Center().x, pixels.Center().y, m_planeDistance});
    const auto* cameraTransform = Transform::Of(camera->GetGameObject());
    // At scale 2 and 100 pixels per world unit this is 0.02, so 50 canvas units span one world
    // unit, which is 100 pixels.
    const float worldScale = scale / camera->PixelsPerUnit();
    rt->SetLocalEulerAngles({0, 0, cameraTransform != nullptr ? cameraTransform->GetRotation() : 0.0f});
    rt->SetLocalScale({worldScale, worldScale, 1.0f});
    rt->SetPosition(cameraPosition);
}

bool Canvas::KeepsTexCoord1(const GameObject* object) {
    Canvas* canvas = Of(object);
    if (canvas == nullptr) {
        return false;
    }
    // Setting the bit on either the nearest canvas or the root is enough; canvases between the two
    // are not asked.
    return ((canvas->m_shaderChannels | canvas->GetRootCanvas()->m_shaderChannels) & ShaderChannel::TexCoord1) != 0;
}

} // namespace orvel::platform::ui
