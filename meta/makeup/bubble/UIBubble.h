#pragma once
// A task bubble ("UI/UIBubble"): a marker in the room (or on the face) with the task's icon and price; a
// tap opens it into a bubble whose handle (UIBubbleDragItem) the player drags onto its target to confirm
// the task. The bubble tests that the player holds the price (stars, or an item when `_token` is 1 or
// more) but pays nothing: the task's end pays.
//
//   bubble->Init(layout, task.cost(), 0, "Fix the sofa", 0);   // placed, priced, closed
//   bubble->OnClickBubble();                                  // the marker opens (refused when short)
//   bubble->Confirm();                                        // from the handle: onConfirm(cost), hidden
//
// A price the player cannot pay shows in the short colour; the marker of a bubble task then does not
// open, and a make-up bubble refuses its drag, each with the lack-of-star hint. The bubble task of the
// story runner drives it through BubbleViews. Main thread only.

#include "meta/story/runner/BubbleTask.h"
#include "meta/story/tutorial/TutorialTargets.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/UIWidget.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Animator;
class Image;
class Sprite;
class RectTransform;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::makeup::bubble {

class UIBubbleDragItem;

class UIBubble : public ui::UIWidget, public story::tutorial::ITutorialConfirmSource {
public:
    static constexpr std::string_view kClassName = "UIBubble";
    static constexpr std::string_view kOpenAnimation = "UIBubble_anima";
    static constexpr std::string_view kCancelSound = "SE_UI_Cancel_Button";
    static constexpr int32_t kBuildTask = 1;
    static constexpr int32_t kMakeUpTask = 2;
    // The colour of a price the player cannot pay; payable prices are white.
    static constexpr platform::ui::Color kShortColour{242.0f / 255.0f, 87.0f / 255.0f, 149.0f / 255.0f, 1.0f};

    // ===== set-up =====
    void Init(const story::runner::BubbleTaskData& data, int32_t cost, int32_t itemId, std::string_view desc);
    // Shows the bubble unless complete and recolours its price.
    void UpdateDisplay(int32_t cost);
    void UpdateTokenNumStatus();

    // ===== the player =====
    // The tap on the marker (also how a make-up bubble opens at once).
    void OnClickBubble();
    // From the handle when a drag starts.
    void OnBeginDrag();
    // From the handle when it is released on the target.
    void Confirm();
    // An opened, incomplete bubble closes back to its marker.
    void OnBackPrevStep();
    // Run from the opening animation's end.
    void OnEnableBubbleAnimator();
    void OnDragComplete();
    void OnDragCancel();

    // ===== queries =====
    // What the player holds of the paying currency.
    int64_t HeldAmount() const;
    bool IsTokenEnough() const { return HeldAmount() >= taskCost; }
    bool IsOpened() const;
    bool IsMakeUpTask() const { return taskData != nullptr && taskData->tasktype() == kMakeUpTask; }
    // The hand hint of the screen's idle timer.
    void ShowHandHint(bool show);
    UIBubbleDragItem* DragItem() const;
    std::shared_ptr<const platform::ui::Sprite> PriceIconSprite() const;

    // ===== tutorials =====
    platform::ui::UIEvent<int32_t>& OnConfirmEvent() override { return onConfirm; }

    // Registers "UIBubble" (base "UIWidget") with its prefab fields.
    static void RegisterType();

    // ===== state =====
    int32_t TaskId = 0;
    const ::Orvel::Match3::Config::PBKxTask* taskData = nullptr;
    int32_t taskCost = 0;
    int32_t _token = 0;
    bool isComplete = false;
    // Offset of the price badges from the drag bubble (layout units).
    platform::ui::Vector2 StarOffset{380.89993f, -3.0f};
    std::string onClickSound;
    std::string confirmSfx;
    platform::ui::UIEvent<int32_t> onConfirm;
    platform::ui::UIEvent<UIBubble*> onStartPlay;

protected:
    void InitUIRefs() override;

private:
    void PostSound(std::string_view event);
    void Refuse();
    void ShowLackOfStar();

    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> indicator, bubble, arrowObj, starCost, makeUpRoot, dragFx, spineTutorial;
    // The description's backing, shown with it (optional).
    platform::ObjectRef<platform::GameObject> costDescRoot;
    platform::ui::Vector2 m_CostDescHome{};
    platform::ObjectRef<platform::ui::Image> icon, bubbleIcon, targetAreaIcon;
    std::shared_ptr<const platform::ui::Sprite> _targetIcon;
    platform::ObjectRef<platform::ui::Text> costText, costLabel, costOutLabel, costDesc;
    platform::ObjectRef<ui::SpriteLoader> iconLoader, dragiconloader;
    platform::ObjectRef<platform::ui::RectTransform> confirmTransform, arrowTransform, dragBubbleTransform;
    platform::ObjectRef<platform::ui::Animator> animator;
    platform::ObjectRef<UIBubbleDragItem> dragBehaviour;
};

} // namespace orvel::meta::makeup::bubble
