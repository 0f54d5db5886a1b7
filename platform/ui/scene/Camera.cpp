/*
 * Converts between world, screen and viewport space for a 2D camera, and keeps its stack and its
 * pending picture requests. The geometry starts from GetPixelRect, which scales the normalised
 * viewport by the current screen size; the scale, the matrix and the point conversions build on
 * it. Nothing is cached, so a change of screen, viewport or transform shows in the next call.
 * Enabling and disabling a camera adds it to and takes it from the UI system's list, which Main
 * searches.
 */
#include "platform/ui/scene/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::platform::ui {

Camera* Camera::Main() {
    UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* camera : ui->GetCameras()) {
        if (camera->IsMain()) {
            return camera;
        }
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

void Camera::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterCamera(this);
    }
}

void Camera::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterCamera(this);
    }
}

void Camera::AddToStack(Camera* camera) {
    if (camera == nullptr || camera == this) {
        return;
    }
    for (const ObjectRef<Camera>& entry : m_stack) {
        if (entry.Get() == camera) {
            return;
        }
    }
    m_stack.emplace_back(camera);
}

void Camera::RemoveFromStack(const Camera* camera) {
    // A null argument erases the entries whose reference yields null.
    std::erase_if(m_stack, [camera](const ObjectRef<Camera>& entry) { return entry.Get() == camera; });
}

const Transform* Camera::GetTransform() const {
    return Transform::Of(GetGameObject());
}

Vector2 Camera::TargetSize() const {
    const UISystem* ui = UISystem::Current();
    // Without a UI system a fixed portrait size stands in, so conversions still give finite
    // results.
    return ui != nullptr ? ui->GetScreenSize() : Vector2{1080.0f, 1920.0f};
}

Rect Camera::AspectViewport(Vector2 screen, float aspect) {
    if (aspect <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return {0, 0, 1, 1};
    }
    float w = 1.0f;
    float h = 1.0f;
    // On a 1080 x 1920 screen (0.5625), aspect 1 is wider, so the width stays full and h = 1080 /
    // 1920 = 0.5625; aspect 0.5 is narrower and gives w = 960 / 1080, about 0.89.
    if (aspect > screen.x / screen.y) {
        h = (screen.x / aspect) / screen.y;
    } else {
        w = (screen.y * aspect) / screen.x;
    }
    return {(1.0f - w) / 2, (1.0f - h) / 2, w, h};
}

Rect Camera::GetPixelRect() const {
    const Vector2 size = TargetSize();
    return {m_viewport.x * size.x, m_viewport.y * size.y, m_viewport.width * size.x, m_viewport.height * size.y};
}

int Camera::GetPixelWidth() const {
    return static_cast<int>(std::lround(GetPixelRect().width));
}

int Camera::GetPixelHeight() const {
    return static_cast<int>(std::lround(GetPixelRect().height));
}

float Camera::GetAspect() const {
    const Rect r = GetPixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // The tiny floor avoids division by zero. With size 9.6 and 1920 pixels of height the result
    // is 1920 / 19.2 = 100 pixels per unit.
    const float halfHeight = m_orthographicSize > 0 ? m_orthographicSize : 1e-6f;
    return GetPixelRect().height / (2.0f * halfHeight);
}

Matrix2D Camera::WorldToScreenMatrix() const {
    // The camera's own world placement without its scale: cameras are not meant to be scaled.
    const Transform* t = GetTransform();
    const Vector3 position = t != nullptr ? t->GetPosition() : Vector3{};
    const float rotation = t != nullptr ? t->GetRotation() : 0.0f;
    const Matrix2D view = Matrix2D::TRS(position.XY(), rotation, Vector2::One()).Inverse();
    const float ppu = PixelsPerUnit();
    const Rect pixels = GetPixelRect();
    // The right-hand matrix applies first: world to camera space, then scaling and the shift to
    // the viewport's centre. At 100 pixels per unit on a full 1080 x 1920 viewport, an unrotated
    // camera at (2, 0) maps (3, 0) to (1, 0), then to (640, 960).
    return Matrix2D::TRS(pixels.Center(), 0.0f, {ppu, ppu}) * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 p = WorldToScreenMatrix().MultiplyPoint(world.XY());
    const Transform* t = GetTransform();
    const float cameraZ = t != nullptr ? t->GetWorldZ() : 0.0f;
    return {p.x, p.y, world.z - cameraZ};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 p = WorldToScreenMatrix().Inverse().MultiplyPoint(screen.XY());
    const Transform* t = GetTransform();
    const float cameraZ = t != nullptr ? t->GetWorldZ() : 0.0f;
    return {p.x, p.y, cameraZ + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    const Rect r = GetPixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect r = GetPixelRect();
    return ScreenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

Rect Camera::GetWorldRect() const {
    const Vector3 min = ViewportToWorldPoint({0, 0, 0});
    const Vector3 max = ViewportToWorldPoint({1, 1, 0});
    // Sorting the corners keeps the size positive when a half turn of the camera swaps them.
    return Rect::MinMax(std::min(min.x, max.x), std::min(min.y, max.y), std::max(min.x, max.x), std::max(min.y, max.y));
}

std::string Camera::GetPictureName() const {
    return !m_targetTexture.empty() ? m_targetTexture : GetGameObject()->GetName() + " Camera Picture";
}

void Camera::RequestRender(RenderCallback onRendered) {
    // The flag is separate from the callbacks, so a request without one still counts.
    m_renderRequested = true;
    if (onRendered) {
        m_renderCallbacks.push_back(std::move(onRendered));
    }
}

std::vector<Camera::RenderCallback> Camera::TakeRenderRequests() {
    m_renderRequested = false;
    std::vector<RenderCallback> callbacks;
    // Swapping empties the member before the caller runs anything, so a callback that requests
    // again queues for a later take and does not grow the list being run.
    callbacks.swap(m_renderCallbacks);
    return callbacks;
}

} // namespace orvel::platform::ui
