/*
 * Moves the handle with the pointer and decides when a drag confirms the task. OnBeginDrag sets
 * _isDrag, OnDrag follows the pointer and lights the target when it is close, and EndDrag either
 * confirms through the owning bubble or sends the handle home. EndDrag is reached from a release
 * or, for tasks with makeupdragauto, straight from OnDrag. Distances are compared in the canvas's
 * layout units against a limit that ResetStart measures.
 */
#include "meta/makeup/bubble/UIBubbleDragItem.h"

#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/bubble/ShowObject.h"
#include "meta/makeup/bubble/UIBubble.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"

#include <cmath>

namespace orvel::meta::makeup::bubble {

namespace pui = platform::ui;

namespace {

pui::Canvas* RootCanvas(const platform::Component& component) {
    auto* canvas = component.GetGameObject()->GetComponentInParent<pui::Canvas>();
    return canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
}

} // namespace

void UIBubbleDragItem::RegisterType() {
    using Item = UIBubbleDragItem;
    pui::ComponentRegistry::Register<Item>("UIBubbleDragItem")
        .Field("bubble", &Item::bubble)
        .Field("target", &Item::target)
        .Field("confirmFx", &Item::confirmFx)
        .Field("dragFx", &Item::dragFx)
        .Field("arrowObj", &Item::arrowObj)
        .Field("inProcessingObj", &Item::inProcessingObj)
        .Field("activeRange", &Item::activeRange);
}

pui::RectTransform* UIBubbleDragItem::Rect() const {
    return GetGameObject()->GetComponent<pui::RectTransform>();
}

// Null when there is no canvas or the canvas has no event camera; ConfirmDistance then reads the
// target's world position as screen pixels.
const pui::Camera* UIBubbleDragItem::UICamera() const {
    const pui::Canvas* canvas = RootCanvas(*this);
    return canvas != nullptr ? canvas->GetEventCamera() : nullptr;
}

void UIBubbleDragItem::Awake() {
    ResetStart();
    SetActive(inProcessingObj, false);
    _isComplete = false;
}

void UIBubbleDragItem::ResetStart() {
    const pui::RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    startPosition = rect->GetAnchoredPosition();
    const pui::RectTransform* goal = target.Get();
    // A target 120 wide and a handle 80 wide give 60 + 40 = 100; with the default activeRange of 1
    // the limit is 99.
    minConfirmDistance = (goal != nullptr ? goal->GetRect().width * 0.5f : 0.0f) + rect->GetRect().width * 0.5f;
}

float UIBubbleDragItem::ConfirmDistance(pui::Vector2 screenPoint) const {
    const pui::RectTransform* goal = target.Get();
    if (goal == nullptr) {
        // Infinity is never below the limit, so a handle without a target cannot confirm.
        return INFINITY;
    }
    const pui::Camera* camera = UICamera();
    // The target's screen point and its depth in front of the camera (none on an overlay canvas).
    const pui::Vector3 world = goal->GetPosition();
    const pui::Vector3 centre =
        camera != nullptr ? camera->WorldToScreenPoint(world) : pui::Vector3{world.x, world.y, 0.0f};
    // Screen pixels into the canvas's layout units, so the limit means the same on every screen.
    const pui::Canvas* canvas = RootCanvas(*this);
    // At a scale factor of 2, a pointer 30 and 40 pixels off the centre is 15 and 20 units away,
    // which makes 25 when the depth is 0. A missing or non-positive factor counts as 1, which
    // avoids a division by zero.
    const float scale = canvas != nullptr && canvas->GetScaleFactor() > 0.0f ? canvas->GetScaleFactor() : 1.0f;
    const float dx = (screenPoint.x - centre.x) / scale;
    const float dy = (screenPoint.y - centre.y) / scale;
    return std::sqrt(dx * dx + dy * dy + centre.z * centre.z);
}

void UIBubbleDragItem::OnBeginDrag(pui::PointerEventData& data) {
    // Returning before _isDrag is set makes the later drag and release calls of this gesture do
    // nothing.
    if (_isComplete) {
        return;
    }
    _isDrag = true;
    SetActive(dragFx, false);
    BubbleServices::PostSound(_onDragStartSfx, GetGameObject());
    if (UIBubble* owner = bubble.Get()) {
        owner->OnBeginDrag();
    }
}

void UIBubbleDragItem::OnDrag(pui::PointerEventData& data) {
    if (_isComplete || !_isDrag) {
        return;
    }
    SetActive(inProcessingObj, true);
    pui::RectTransform* rect = Rect();
    const auto* parent = rect != nullptr ? dynamic_cast<const pui::RectTransform*>(rect->GetParent()) : nullptr;
    pui::Vector3 world;
    if (parent != nullptr &&
        pui::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parent, data.position, UICamera(), world)) {
        // The handle keeps its own depth; only its x and y follow the pointer.
        world.z = rect->GetPosition().z;
        rect->SetPosition(world);
    }
    SetActive(arrowObj, false);
    const float distance = ConfirmDistance(data.position);
    const bool close = distance < ConfirmLimit();
    SetActive(confirmFx, close);
    const UIBubble* owner = bubble.Get();
    // The price is tested before the automatic confirm; otherwise a player who is short would be
    // refused in the middle of the drag, on coming close.
    if (close && owner != nullptr && owner->taskData != nullptr && owner->taskData->makeupdragauto() > 0 &&
        owner->IsTokenEnough()) {
        EndDrag(data.position);
    }
}

void UIBubbleDragItem::OnEndDrag(pui::PointerEventData& data) {
    // Also catches the release that follows an automatic confirm: EndDrag has cleared _isDrag, so
    // the task is not confirmed twice.
    if (_isComplete || !_isDrag) {
        _isDrag = false;
        return;
    }
    EndDrag(data.position);
}

void UIBubbleDragItem::EndDrag(pui::Vector2 screenPoint) {
    BubbleServices::PostSound(_onDragEndSfx, GetGameObject());
    // The same strict test as in OnDrag, so a release confirms exactly where the glow shows.
    if (ConfirmDistance(screenPoint) < ConfirmLimit()) {
        OnConfirm();
    } else {
        OnBackPosition();
        if (UIBubble* owner = bubble.Get()) {
            owner->OnDragCancel();
        }
    }
    SetActive(inProcessingObj, false);
    SetActive(confirmFx, false);
    _isDrag = false;
}

void UIBubbleDragItem::OnConfirm() {
    // Set before the owner is called, because a refused Confirm clears it again through
    // OnBackPosition. Set afterwards, it would lock the handle after a refusal.
    _isComplete = true;
    if (UIBubble* owner = bubble.Get()) {
        owner->Confirm();
        owner->OnDragComplete();
    }
    BubbleServices::PostSound(_onCompleteSfx, GetGameObject());
}

void UIBubbleDragItem::OnBackPosition() {
    _isComplete = false;
    if (pui::RectTransform* rect = Rect()) {
        // Goes to the place stored by the last ResetStart, in anchored coordinates, so it holds
        // when the canvas is resized.
        rect->SetAnchoredPosition(startPosition);
    }
    SetActive(arrowObj, true);
    SetActive(dragFx, true);
}

} // namespace orvel::meta::makeup::bubble
