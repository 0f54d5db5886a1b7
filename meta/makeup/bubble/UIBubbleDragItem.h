#pragma once
// The drag handle of a task bubble: dragged onto the bubble's target it confirms the task; released
// elsewhere it goes back to where it rests. It confirms within `minConfirmDistance` - `activeRange` of the
// target's centre (half the target's width plus half the handle's, in the canvas's layout units), and with
// the task's `makeupdragauto` set and the price held it confirms as soon as it comes that close.
//
//   { "type": "UIBubbleDragItem", "bubble": {"ref": ".", "component": "UIBubble"},
//     "target": {"ref": "Confirm", "component": "RectTransform"}, "confirmFx": {"ref": "Confirm/Glow"} }
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/layout/UIMath.h"

#include <string>

namespace orvel::platform::ui {
class Camera;
class RectTransform;
} // namespace orvel::platform::ui

namespace orvel::meta::makeup::bubble {

class UIBubble;

class UIBubbleDragItem : public platform::Component,
                         public platform::ui::IBeginDragHandler,
                         public platform::ui::IDragHandler,
                         public platform::ui::IEndDragHandler {
public:
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;

    void OnConfirm();
    void OnBackPosition();
    // The resting place is where the handle is now (after the bubble placed it).
    void ResetStart();
    // The distance of a screen point from the target's centre, in layout units.
    float ConfirmDistance(platform::ui::Vector2 screenPoint) const;
    // Below it a release confirms.
    float ConfirmLimit() const { return minConfirmDistance - activeRange; }
    bool IsComplete() const { return _isComplete; }
    bool IsDragging() const { return _isDrag; }

    // Registers "UIBubbleDragItem" with its prefab fields.
    static void RegisterType();

    platform::ObjectRef<UIBubble> bubble;
    platform::ObjectRef<platform::ui::RectTransform> target;
    platform::ObjectRef<platform::GameObject> confirmFx, dragFx, arrowObj, inProcessingObj;
    float activeRange = 1.0f;
    float minConfirmDistance = 0.0f;
    platform::ui::Vector2 startPosition{};
    std::string _onDragStartSfx, _onDragEndSfx, _onCompleteSfx;

protected:
    void Awake() override;

private:
    platform::ui::RectTransform* Rect() const;
    const platform::ui::Camera* UICamera() const;
    void EndDrag(platform::ui::Vector2 screenPoint);

    bool _isComplete = false;
    bool _isDrag = false;
};

} // namespace orvel::meta::makeup::bubble
