#pragma once
// One highlighted interface target of a tutorial step: a ring or frame sprite over the target (following
// it when asked) and an arrow on one side pointing at it. The overlay keeps the first highlight of its
// asset and clones it for further targets.
//
//   highlight->SetArrow(EArrowDirection::Left, 2.0f, 1.0f);       // the left arrow, beside the target
//   highlight->SetMask(EHighlightMask::Circle, {2, 2}, 50, 0);    // grows from 50 x 50 to 2 x 2
//   highlight->SyncTransform = goalIcon;                          // followed every frame
//
// Prefab form: { "type": "ViewTutorialUIHighlight", "zoomDuration": 0.5, "mask": "Mask",
//   "circleMask": "Match3Tutorial/TutorialHighlightCircle", "rectMask": ..., "frontPropMask": ...,
//   "circle20Mask": ..., "m_LeftArrow": "Left", "m_RightArrow": "Right", "m_UpArrow": "Up", "m_DownArrow": "Down" }

#include "match3/view/tutorial/ViewTutorialEnums.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"

#include <string>

namespace orvel::platform::ui {
class SpriteRenderer;
class Transform;
} // namespace orvel::platform::ui

namespace orvel::match3::view {

class ViewTutorialUIHighlight : public platform::Component {
public:
    static void RegisterType();

    void SetArrow(EArrowDirection direction, float scale, float offset);
    void SetMask(EHighlightMask type, platform::ui::Vector2 size, float initialSize, float duration = 0.0f);
    // The highlight sprite takes the mask's alpha, keeping its colour.
    void OnAlphaChanged(float maskAlpha);
    // Moves onto the followed transform's x and y (the overlay calls it after every frame's updates).
    void Follow();

    float zoomDuration = 0.5f;
    platform::ui::SpritePtr circleMask, rectMask, frontPropMask, circle20Mask;
    platform::ui::SpriteRenderer* mask = nullptr;
    platform::GameObject* m_LeftArrow = nullptr;
    platform::GameObject* m_RightArrow = nullptr;
    platform::GameObject* m_UpArrow = nullptr;
    platform::GameObject* m_DownArrow = nullptr;
    platform::ObjectRef<platform::GameObject> SyncTransform;
    platform::ui::Vector3 m_OriginScale{1, 1, 1};

    // Authored paths.
    std::string m_MaskPath, m_LeftPath, m_RightPath, m_UpPath, m_DownPath;

protected:
    void Awake() override;
};

} // namespace orvel::match3::view
