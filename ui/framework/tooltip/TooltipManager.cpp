/*
 * Turns each display call into a Request and runs it as a routine that loads a tooltip prefab,
 * fills it and fades it in. Both public overloads end in the same routine and differ in the prefab
 * address and in whether a trigger is told of the instance. Before loading, the routine moves the
 * manager to where its children can draw. Since the load and the fade span frames, objects that
 * may vanish meanwhile are held by reference and looked up again after each wait.
 */
#include "ui/framework/tooltip/TooltipManager.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipTrigger.h"

namespace orvel::ui {

using platform::GameObject;

// A snapshot of what to show, owned by the routine, so changes to a trigger during the load do not
// reach a display already under way. `width` and `height` are read in text mode only.
struct TooltipManager::Request {
    bool fromTrigger = false;
    platform::ObjectRef<TooltipTrigger> trigger;
    std::vector<int> ids;
    std::vector<int> nums;
    platform::ObjectRef<GameObject> root;
    int limitW = 1;
    int offsetW = 0;
    int offsetH = 0;
    int constraintCount = 0;
    float scale = 1.0f;
    std::string title;
    int width = 0;
    int height = 0;
};

void TooltipManager::DisplayTooltip(std::vector<int> ids, std::vector<int> nums, GameObject* root, int limitW,
                                    int offsetW, int offsetH, int constraintCount, float scale, std::string title) {
    Request request;
    request.ids = std::move(ids);
    request.nums = std::move(nums);
    request.root = root;
    request.limitW = limitW;
    request.offsetW = offsetW;
    request.offsetH = offsetH;
    request.constraintCount = constraintCount;
    request.scale = scale;
    request.title = std::move(title);
    StartRoutine(Display(defaultTooltip, std::move(request)));
}

void TooltipManager::DisplayTooltip(TooltipTrigger& trigger) {
    Request request;
    request.fromTrigger = true;
    request.trigger = &trigger;
    request.ids = trigger.Rewards;
    request.nums = trigger.Nums;
    request.root = trigger.Root;
    request.limitW = trigger.LimitW;
    request.offsetW = trigger.OffsetW;
    request.offsetH = trigger.OffsetH;
    request.constraintCount = trigger.ConstraintCount;
    request.scale = trigger.Scale;
    request.title = trigger.Title;
    request.width = trigger.Width;
    request.height = trigger.Height;
    StartRoutine(Display(trigger.tooltip, std::move(request)));
}

void TooltipManager::CloseTooltip(Tooltip& tooltip) {
    platform::Destroy(tooltip.GetGameObject());
}

void TooltipManager::RaiseOverPanels() {
    GameObject* self = GetGameObject();
    // While the flag is false this test runs on every display, so a manager placed in a scene
    // keeps its sibling order. Once hosted, the manager also has a parent canvas; without the
    // flag, later displays would return here and no longer move to the front.
    if (!m_hostedByUICanvas && self->GetComponentInParent<platform::ui::Canvas>() != nullptr) {
        return; // placed by a scene under a canvas of its own
    }
    if (!m_hostedByUICanvas) {
        UICanvasData* data = UICanvasData::Instance();
        platform::ui::Canvas* canvas = data != nullptr ? data->Canvas.Get() : nullptr;
        if (canvas == nullptr) {
            platform::log::Warning("[Tooltip] no UI canvas: tooltips cannot draw");
            return;
        }
        platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(self);
        // A rectangle is added only when the object has no transform at all. On either failure the
        // flag stays false, so the next display tries again.
        if (rect == nullptr && platform::ui::Transform::Of(self) == nullptr) {
            rect = self->AddComponent<platform::ui::RectTransform>();
        }
        if (rect == nullptr) {
            platform::log::Warning("[Tooltip] the manager has a plain transform: tooltips cannot draw");
            return;
        }
        self->SetParent(canvas->GetGameObject());
        // Anchors at the two corners with a zero size delta make the manager fill the canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        m_hostedByUICanvas = true;
    }
    self->SetAsLastSibling(); // over the panel that asked
}

// Both parameters are taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
platform::Routine TooltipManager::Display(std::string address, Request request) {
    RaiseOverPanels();
    platform::assets::AssetCatalog* catalog = UIServices::Catalog();
    if (catalog == nullptr) {
        platform::log::Error("[Tooltip] no asset catalog: tooltip {} not shown", address);
        co_return;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, GetGameObject());
    co_await handle;
    GameObject* instance =
        handle.Status() == platform::assets::AsyncStatus::Succeeded ? handle.Result().Get() : nullptr;
    Tooltip* tooltip = instance ? instance->GetComponent<Tooltip>() : nullptr;
    if (tooltip == nullptr) {
        platform::log::Error("[Tooltip] {} did not load as a tooltip", address);
        // The prefab loaded but carries no Tooltip, so its instance is removed rather than left
        // under the manager.
        if (instance != nullptr) {
            platform::Destroy(instance);
        }
        co_return;
    }
    if (request.fromTrigger) {
        if (TooltipTrigger* trigger = request.trigger.Get()) {
            trigger->toolTip = tooltip;
        }
    }
    auto* group = instance->AddComponent<platform::ui::CanvasGroup>();
    // Transparent before it is activated, so the tooltip does not show at full strength ahead of
    // the fade.
    group->SetAlpha(0.0f);
    instance->SetActive(true);
    GameObject* root = request.root.Get();
    // A direct call uses reward mode even with no ids. A trigger with ids {11} also gets reward
    // mode, while one with an empty list gets its title as text in a `width` x `height` box.
    if (!request.fromTrigger || !request.ids.empty()) {
        tooltip->OnShowRewards(request.ids, request.nums, root, request.limitW, request.offsetW, request.offsetH,
                               request.constraintCount, request.scale, request.title);
    } else {
        tooltip->DisplayText(root, request.width, request.height, request.title);
    }
    // Held by reference across the frames: a tap may close (destroy) the tooltip meanwhile.
    const platform::ObjectRef<platform::ui::CanvasGroup> groupRef(group);
    const platform::ObjectRef<GameObject> instanceRef(instance);
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    if (platform::ui::CanvasGroup* shown = groupRef.Get(); shown != nullptr && instanceRef.Get() != nullptr) {
        // The fade is linked to the instance because a close can also come while it is running.
        platform::ui::Tweens::DOFade(shown, 1.0f, kFadeSeconds).SetLink(instanceRef.Get());
    }
}

} // namespace orvel::ui
