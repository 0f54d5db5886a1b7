#pragma once
// The touch surface of a tutorial's dark mask: which touches the mask takes (and reports to the step's
// handlers) and which reach what lies beneath it. A step with a board gesture, or one that waits for any
// press or tap, takes every touch; a step without click rectangles lets every touch through; otherwise
// only touches inside one of the click rectangles (the highlighted buttons) get through.
//
//   filter->ClickRectTransforms[static_cast<int>(ETutorialUIType::Hammer)] = hammerButtonRect;
//   filter->ClickCamera = uiCamera;
//   bool masked = filter->IsRaycastLocationValid(touch.position, uiCamera);
//
// It is an invisible graphic over the whole screen, so the event system asks it like any other target.

#include "match3/view/tutorial/ViewTutorialEnums.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/widgets/Graphic.h"

#include <map>

namespace orvel::platform::ui {
class Camera;
class RectTransform;
} // namespace orvel::platform::ui

namespace orvel::match3::view {

class IUIAnyClickHandler {
public:
    virtual void OnClick() = 0;

protected:
    ~IUIAnyClickHandler() = default;
};
class IUIAnyPressHandler {
public:
    virtual void OnPress() = 0;

protected:
    ~IUIAnyPressHandler() = default;
};
class IUIMaskClickHandler {
public:
    virtual void OnClick() = 0;

protected:
    ~IUIMaskClickHandler() = default;
};
class IUINewbieClickHandler {
public:
    // A tap, with the screen rectangle of the first registered click target.
    virtual void OnClick(platform::ui::Vector2 clickPoint, platform::ui::Vector2 minPoint,
                         platform::ui::Vector2 maxPoint) = 0;

protected:
    ~IUINewbieClickHandler() = default;
};

class ViewTutorialMaskRaycastFilter : public platform::ui::Graphic,
                                      public platform::ui::IPointerClickHandler,
                                      public platform::ui::IPointerDownHandler {
public:
    static void RegisterType();

    // Whether the mask takes a touch at screen point `sp`.
    bool IsRaycastLocationValid(platform::ui::Vector2 sp, const platform::ui::Camera* eventCamera) const;
    bool IsRaycastLocationValid(platform::ui::Vector2 localPoint) const override;
    void OnPointerClick(platform::ui::PointerEventData& eventData) override;
    void OnPointerDown(platform::ui::PointerEventData& eventData) override;
    // No rectangles, no camera, no handlers, no board gesture.
    void Reset();

    IUIAnyClickHandler* AnyClick = nullptr;
    IUIAnyPressHandler* AnyPress = nullptr;
    IUIMaskClickHandler* MaskClick = nullptr;
    IUINewbieClickHandler* NewbieClick = nullptr;
    // By target type, in registration order of first use (std::map orders by type; the first registered
    // one is kept apart for the newbie handler).
    std::map<int, platform::ui::RectTransform*> ClickRectTransforms;
    int FirstClickRectType = -1;
    const platform::ui::Camera* ClickCamera = nullptr;
    bool IsChessboardTutorial = false;

    // Registers a rectangle for a type unless the type has one.
    void AddClickRect(int uiType, platform::ui::RectTransform* rect);
    void RemoveClickRect(int uiType);
};

} // namespace orvel::match3::view
