/*
 * Turns scripted taps, drags, text and keys into events queued on the UI system; nothing is routed
 * here, so effects show only after a later input phase. A tap by path finds the object, checks
 * that it is active, asks ScreenCenterOf for a point and queues a down and an up there.
 */
#include "platform/ui/input/TestInput.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::platform::ui {

void TestInput::TapAt(Vector2 screenPoint, int pointerId) {
    m_ui.QueuePointerDown(pointerId, screenPoint);
    m_ui.QueuePointerUp(pointerId, screenPoint);
}

bool TestInput::Tap(std::string_view path) {
    const GameObject* object = m_ui.GetEngine().GetScene().Find(path);
    if (object == nullptr) {
        log::Error("[UI] tap: no object at '{}'", path);
        return false;
    }
    return Tap(*object);
}

bool TestInput::Tap(const GameObject& object) {
    if (!object.IsActiveInHierarchy()) {
        log::Error("[UI] tap: '{}' is not active", object.GetPath());
        return false;
    }
    const std::optional<Vector2> point = ScreenCenterOf(object);
    if (!point) {
        log::Error("[UI] tap: '{}' has no place on screen", object.GetPath());
        return false;
    }
    // True means only that the tap was queued, under the default pointer id 0.
    TapAt(*point);
    return true;
}

void TestInput::PointerDown(Vector2 screenPoint, int pointerId) {
    m_ui.QueuePointerDown(pointerId, screenPoint);
}

void TestInput::PointerMove(Vector2 screenPoint, int pointerId) {
    m_ui.QueuePointerMove(pointerId, screenPoint);
}

void TestInput::PointerUp(Vector2 screenPoint, int pointerId) {
    m_ui.QueuePointerUp(pointerId, screenPoint);
}

void TestInput::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    m_ui.QueuePointerDown(pointerId, from);
    // Zero or negative steps become one move, which also keeps the division below defined. Five
    // steps from x 0 to 100 move to 20, 40, 60, 80 and 100; the down event already covers the
    // start.
    const int n = std::max(1, steps);
    for (int i = 1; i <= n; ++i) {
        m_ui.QueuePointerMove(pointerId, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
    }
    m_ui.QueuePointerUp(pointerId, to);
}

void TestInput::TypeText(std::string text) {
    m_ui.QueueText(std::move(text));
}

void TestInput::PressKey(KeyCode key) {
    m_ui.QueueKey(static_cast<int>(key));
}

std::optional<Vector2> TestInput::ScreenCenterOf(const GameObject& object) {
    // An object lacking either a RectTransform or a canvas falls through to the world path below.
    if (const RectTransform* rt = RectTransform::Of(&object)) {
        if (Canvas* canvas = Canvas::Of(&object)) {
            // Must come before the matrix is read, so that the centre reflects the root canvas's
            // current placement.
            canvas->GetRootCanvas()->UpdateRootTransform();
            const Vector2 world = rt->GetLocalToWorldMatrix().MultiplyPoint(rt->GetRect().Center());
            const Camera* camera = canvas->GetEventCamera();
            // Without an event camera, the canvas's world coordinates are taken directly as screen
            // pixels.
            if (camera == nullptr) {
                return world;
            }
            return camera->WorldToScreenPoint(world).XY();
        }
    }
    const Transform* t = Transform::Of(&object);
    const UISystem* ui = UISystem::Current();
    if (t == nullptr || ui == nullptr) {
        return std::nullopt;
    }
    for (Camera* camera : const_cast<UISystem*>(ui)->GetCameras()) {
        const int layer = object.GetLayer();
        // The range check keeps the shift within 32 bits; layer 5 tests bit 0x20. The mask alone
        // decides, so the first matching camera is used wherever the object lies in its view.
        if (layer >= 0 && layer < 32 && (camera->GetCullingMask() & (1u << layer)) != 0) {
            return camera->WorldToScreenPoint(t->GetPosition()).XY();
        }
    }
    return std::nullopt;
}

} // namespace orvel::platform::ui
