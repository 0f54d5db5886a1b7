/*
 * Carries screen points into world space and on into a rectangle's own space, where a hit test is
 * a plain comparison with GetRect(). The containment test builds on the local conversion, which in
 * turn builds on ScreenToWorldPoint. No state is kept between calls.
 */
#include "platform/ui/layout/RectTransformUtility.h"

#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"

namespace orvel::platform::ui::RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    return camera != nullptr ? camera->WorldToScreenPoint(worldPoint).XY() : worldPoint.XY();
}

Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screenPoint) {
    return camera != nullptr ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f})
                             : Vector3{screenPoint.x, screenPoint.y, 0.0f};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
    const Vector3 world = ScreenToWorldPoint(camera, screenPoint);
    worldPoint = {world.x, world.y, rect.GetWorldZ()};
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
    const Matrix2D toWorld = rect.GetLocalToWorldMatrix();
    // Inverse() gives the identity for a singular matrix, so without this check a collapsed
    // rectangle would report the world point as its local point.
    if (toWorld.Determinant() == 0.0f) {
        localPoint = {};
        return false;
    }
    const Vector3 world = ScreenToWorldPoint(camera, screenPoint);
    localPoint = toWorld.Inverse().MultiplyPoint(world.XY());
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    // A failed conversion leaves local at (0, 0), which is the pivot and may lie inside the
    // rectangle, so the result has to be tested first.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

} // namespace orvel::platform::ui::RectTransformUtility
