#pragma once
// Conversions between screen points, world points and a rectangle's own space. `camera` is the camera the
// rectangle's canvas is seen through (Canvas::GetEventCamera): null for overlay canvases, where world
// space is screen pixels.
//
//   Vector2 local;
//   RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, touch.position, uiCamera, local);

#include "platform/ui/layout/UIMath.h"

namespace orvel::platform::ui {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// The screen point in `rect`'s own space (pivot at the origin). Always succeeds for 2D cameras (the result
// is false only for a collapsed rectangle whose space cannot be inverted).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
// The screen point on `rect`'s plane, in world space (z: the rectangle's depth).
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
// Whether the screen point lies inside the rectangle (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screenPoint);

} // namespace RectTransformUtility
} // namespace orvel::platform::ui
