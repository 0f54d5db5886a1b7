/*
 * Decides whether the tutorial mask takes a touch or lets it through to what lies below, and
 * forwards the touches it takes to the registered handlers. Click rects are the holes in the mask,
 * keyed by interface type, and the first one registered is also the target reported to
 * NewbieClick. Reset drops the rects, handlers and camera together.
 */
#include "match3/view/tutorial/ViewTutorialMaskRaycastFilter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/input/EventData.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"

namespace orvel::match3::view {

namespace rtu = platform::ui::RectTransformUtility;

void ViewTutorialMaskRaycastFilter::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewTutorialMaskRaycastFilter>("ViewTutorialMaskRaycastFilter",
                                                                             "Graphic");
}

// True means the mask takes the touch. The camera argument is ignored: the rects are tested with
// ClickCamera, which may differ from the mask's own camera.
bool ViewTutorialMaskRaycastFilter::IsRaycastLocationValid(platform::ui::Vector2 sp,
                                                           const platform::ui::Camera*) const {
    // These modes take touches everywhere, even over a click rect.
    if (AnyPress != nullptr || AnyClick != nullptr || IsChessboardTutorial) {
        return true;
    }
    // With no holes registered the mask blocks nothing.
    if (ClickRectTransforms.empty()) {
        return false;
    }
    for (const auto& [type, rect] : ClickRectTransforms) {
        if (rect != nullptr && rtu::RectangleContainsScreenPoint(*rect, sp, ClickCamera)) {
            return false;
        }
    }
    return true;
}

bool ViewTutorialMaskRaycastFilter::IsRaycastLocationValid(platform::ui::Vector2 localPoint) const {
    const platform::ui::RectTransform* rt = GetRectTransform();
    const platform::ui::Canvas* canvas = platform::ui::Canvas::Of(GetGameObject());
    const platform::ui::Camera* camera = canvas != nullptr ? canvas->GetEventCamera() : nullptr;
    if (rt == nullptr) {
        return false;
    }
    // Local to world to screen, because the other overload compares in screen space.
    const platform::ui::Vector3 world = rt->TransformPoint({localPoint.x, localPoint.y, 0.0f});
    return IsRaycastLocationValid(rtu::WorldToScreenPoint(camera, world), camera);
}

void ViewTutorialMaskRaycastFilter::OnPointerDown(platform::ui::PointerEventData&) {
    if (AnyPress != nullptr) {
        AnyPress->OnPress();
    }
}

void ViewTutorialMaskRaycastFilter::OnPointerClick(platform::ui::PointerEventData& eventData) {
    // Each handler member is read just before its call, so a handler that calls Reset also stops
    // the ones after it.
    if (AnyClick != nullptr) {
        AnyClick->OnClick();
    }
    if (MaskClick != nullptr) {
        MaskClick->OnClick();
    }
    if (NewbieClick == nullptr || FirstClickRectType < 0) {
        return;
    }
    auto first = ClickRectTransforms.find(FirstClickRectType);
    if (first == ClickRectTransforms.end() || first->second == nullptr) {
        return;
    }
    const auto corners = first->second->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    // Corners 0 and 2 are opposite, so they give the target's extent in screen space, like the
    // pointer position.
    NewbieClick->OnClick(eventData.position, rtu::WorldToScreenPoint(ClickCamera, corners[0]),
                         rtu::WorldToScreenPoint(ClickCamera, corners[2]));
}

void ViewTutorialMaskRaycastFilter::AddClickRect(int uiType, platform::ui::RectTransform* rect) {
    // The first rect for a type wins; a repeat is ignored until RemoveClickRect frees the type.
    if (rect == nullptr || ClickRectTransforms.count(uiType) != 0) {
        return;
    }
    ClickRectTransforms.emplace(uiType, rect);
    if (FirstClickRectType < 0) {
        FirstClickRectType = uiType;
    }
}

void ViewTutorialMaskRaycastFilter::RemoveClickRect(int uiType) {
    ClickRectTransforms.erase(uiType);
    if (FirstClickRectType == uiType) {
        // When the first target goes, the map's first remaining entry takes over, which need not
        // be the next one registered; -1 means none.
        FirstClickRectType = ClickRectTransforms.empty() ? -1 : ClickRectTransforms.begin()->first;
    }
}

void ViewTutorialMaskRaycastFilter::Reset() {
    ClickRectTransforms.clear();
    FirstClickRectType = -1;
    ClickCamera = nullptr;
    AnyClick = nullptr;
    AnyPress = nullptr;
    MaskClick = nullptr;
    NewbieClick = nullptr;
    IsChessboardTutorial = false;
}

} // namespace orvel::match3::view
