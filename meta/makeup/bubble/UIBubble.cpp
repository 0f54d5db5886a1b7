/*
 * Runs a task bubble from its marker to its confirmation. Init fills in the task, price, icons and
 * layout; OnClickBubble swaps the marker for the opened bubble and starts its animation; the drag
 * handle then calls OnBeginDrag and Confirm. What the player holds is compared with taskCost at
 * each of these gates, and a failed test leads to the lack-of-star hint. Confirm tells the
 * listeners, hides the object and sets isComplete, which blocks further taps, drags and
 * confirmations until Init clears it.
 */
#include "meta/makeup/bubble/UIBubble.h"

#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/bubble/ShowObject.h"
#include "meta/makeup/bubble/UIBubbleDragItem.h"
#include "meta/story/tasks/TaskManager.h"
#include "meta/story/tutorial/UITutorialButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <algorithm>
#include <string>

namespace orvel::meta::makeup::bubble {

namespace log = platform::log;
namespace pui = platform::ui;

namespace {

// Serves references to components. For a reference to a GameObject the plain overload in
// ShowObject.h is chosen, since a non-template wins over an equally good template.
template <class T> void SetActive(const platform::ObjectRef<T>& component, bool active) {
    if (T* c = component.Get()) {
        c->GetGameObject()->SetActive(active);
    }
}

// The sprite of a key through the game's sprite table, at its native size.
void ShowSprite(pui::Image* image, std::string_view key) {
    // An empty key leaves the image as it was, so a layout without an icon keeps the prefab's
    // sprite.
    if (image == nullptr || key.empty()) {
        return;
    }
    pui::UISystem* system = pui::UISystem::Current();
    // Without a running UI system there is no table to resolve the key, so a sprite is created
    // from the key itself.
    image->SetSprite(system != nullptr ? system->ResolveSprite(key) : pui::Sprite::Create(std::string(key)));
    image->SetNativeSize();
}

void SetText(const platform::ObjectRef<pui::Text>& text, const std::string& value) {
    if (pui::Text* t = text.Get()) {
        t->SetText(value);
    }
}

// Moves a shown plate sideways, at most back to its prefab place, until it lies inside its root canvas: a
// bubble near the screen's edge keeps its whole text on the screen.
void KeepInsideCanvas(platform::GameObject* plate, pui::Vector2 home) {
    pui::RectTransform* rect = plate != nullptr ? pui::RectTransform::Of(plate) : nullptr;
    if (rect == nullptr) {
        return;
    }
    // Each measurement starts from the prefab place; otherwise the shift of an earlier Init would
    // add to the new one.
    rect->SetAnchoredPosition(home);
    pui::Canvas* canvas = plate->GetComponentInParent<pui::Canvas>();
    pui::RectTransform* screen =
        canvas != nullptr ? pui::RectTransform::Of(canvas->GetRootCanvas()->GetGameObject()) : nullptr;
    if (screen == nullptr) {
        return;
    }
    const auto bounds = screen->GetWorldCorners(); // bottom left, top left, top right, bottom right
    const auto corners = rect->GetWorldCorners();
    float shift = 0.0f;
    // With a screen from 0 to 1000, a plate from 900 to 1100 gets a shift of -100 and ends at
    // 1000.
    if (corners[2].x > bounds[2].x) {
        shift = bounds[2].x - corners[2].x;
    }
    // The left edge is tested with the shift already applied. On the same screen a plate from 100
    // to 1300 first gets -300, which would put its start at -200, so the shift becomes -100 and
    // the plate runs from 0 to 1200.
    if (corners[0].x + shift < bounds[0].x) {
        shift = bounds[0].x - corners[0].x; // wider than the screen: its start stays visible
    }
    if (shift != 0.0f) {
        // The corners are world positions, so the shift is applied to the world position and not
        // to the anchored one.
        pui::Vector3 position = rect->GetPosition();
        position.x += shift;
        rect->SetPosition(position);
    }
}

void SetColour(const platform::ObjectRef<pui::Text>& text, pui::Color colour) {
    if (pui::Text* t = text.Get()) {
        t->SetColor(colour);
    }
}

// A part placed by the layout when it overrides the prefab's own transform.
void Place(pui::RectTransform* part, const story::runner::SerializeRectTransform& layout) {
    if (part == nullptr || !layout.overrideTransform) {
        return;
    }
    part->SetAnchoredPosition(layout.anchoredPosition);
    part->SetLocalEulerAngles(layout.rotation);
}

} // namespace

// Only StarOffset is a registered field; the bubble's parts are looked up by name in InitUIRefs.
void UIBubble::RegisterType() {
    pui::ComponentRegistry::Register<UIBubble>(std::string(kClassName), "UIWidget")
        .Field("StarOffset", &UIBubble::StarOffset);
}

void UIBubble::InitUIRefs() {
    // The guard matters beyond saving work: a second pass could record a plate that
    // KeepInsideCanvas has already moved as its home, and would bind the marker's button again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    indicator = GetUIRef<platform::GameObject>("indicator");
    bubble = GetUIRef<platform::GameObject>("bubble");
    arrowObj = GetUIRef<platform::GameObject>("arrowObj");
    starCost = GetUIRef<platform::GameObject>("starCost");
    makeUpRoot = GetUIRef<platform::GameObject>("makeUpRoot");
    dragFx = GetUIRef<platform::GameObject>("dragFx");
    spineTutorial = GetUIRef<platform::GameObject>("spineTutorial");
    icon = GetUIRef<pui::Image>("icon");
    bubbleIcon = GetUIRef<pui::Image>("bubbleIcon");
    targetAreaIcon = GetUIRef<pui::Image>("targetAreaIcon");
    costText = GetUIRef<pui::Text>("costText");
    costLabel = GetUIRef<pui::Text>("costLabel");
    costOutLabel = GetUIRef<pui::Text>("costOutLabel");
    costDesc = GetUIRef<pui::Text>("costDesc");
    costDescRoot = GetUIRef<platform::GameObject>("costDescRoot");
    if (pui::RectTransform* plate = costDescRoot.Get() != nullptr ? pui::RectTransform::Of(costDescRoot.Get()) : nullptr) {
        m_CostDescHome = plate->GetAnchoredPosition();
    }
    iconLoader = GetUIRef<ui::SpriteLoader>("iconLoader");
    dragiconloader = GetUIRef<ui::SpriteLoader>("dragiconloader");
    confirmTransform = GetUIRef<pui::RectTransform>("confirmTransform");
    arrowTransform = GetUIRef<pui::RectTransform>("arrowTransform");
    dragBubbleTransform = GetUIRef<pui::RectTransform>("dragBubbleTransform");
    animator = GetUIRef<pui::Animator>("animator");
    dragBehaviour = GetUIRef<UIBubbleDragItem>("dragBehaviour");
    BindButton("indicatorButton", [this] { OnClickBubble(); });
}

// Can be called again on the same bubble: it resets the marker's badges, the texts and the
// completion flag. The task and price are stored first because the make-up test and the price
// colour read them.
void UIBubble::Init(const story::runner::BubbleTaskData& data, int32_t cost, int32_t itemId, std::string_view desc) {
    InitUIRefs();
    _token = itemId;
    // An id of 0 or less means that the price is in stars, and the prefab's own price icon stays.
    if (_token > 0) {
        if (ui::SpriteLoader* loader = iconLoader.Get()) {
            loader->Load(_token);
        }
        if (ui::SpriteLoader* loader = dragiconloader.Get()) {
            loader->Load(_token);
        }
    }
    taskCost = cost;
    TaskId = data.taskID;
    const BubbleServices& services = BubbleServices::Current();
    // With no task manager this stays null, and the bubble then counts as neither a build task nor
    // a make-up task.
    taskData = services.tasks != nullptr ? services.tasks->GetTaskData(TaskId) : nullptr;
    ShowSprite(icon.Get(), data.icon);
    ShowSprite(bubbleIcon.Get(), data.customBubble);

    SetActive(arrowObj, true);
    SetActive(starCost, cost > 0);
    SetActive(makeUpRoot, false);
    // A make-up task with an icon shows that icon in the target area instead of the arrow and the
    // star price. If the icon or the target image is missing, the ordinary marker set above
    // remains.
    if (IsMakeUpTask() && !data.icon.empty() && targetAreaIcon.Get() != nullptr) {
        ShowSprite(targetAreaIcon.Get(), data.icon);
        _targetIcon = targetAreaIcon->GetSprite();
        SetActive(arrowObj, false);
        SetActive(starCost, false);
        SetActive(makeUpRoot, true);
    }

    if (auto* rect = GetGameObject()->GetComponent<pui::RectTransform>()) {
        rect->SetAnchoredPosition(data.position);
    }
    if (pui::RectTransform* confirm = confirmTransform.Get()) {
        confirm->SetAnchoredPosition(data.confirmPos);
    }
    Place(arrowTransform.Get(), data.arrowTransform);
    if (pui::RectTransform* drag = dragBubbleTransform.Get();
        drag != nullptr && data.dragBubbleTransform.overrideTransform) {
        Place(drag, data.dragBubbleTransform);
        // Both badges follow the moved drag bubble. With the default offset, a bubble at (10, 20)
        // puts them at about (390.9, 17).
        const pui::Vector2 badge = drag->GetAnchoredPosition() + StarOffset;
        for (platform::GameObject* part : {starCost.Get(), makeUpRoot.Get()}) {
            if (auto* rect = part != nullptr ? part->GetComponent<pui::RectTransform>() : nullptr) {
                rect->SetAnchoredPosition(badge);
            }
        }
    }
    if (UIBubbleDragItem* drag = dragBehaviour.Get()) {
        // Comes after the drag bubble is placed, so that a cancelled drag returns to the layout's
        // position and not to the prefab's.
        drag->ResetStart();
    }

    // Tutorials point at the bubble of a given task.
    for (auto* button : GetGameObject()->GetComponentsInChildren<story::tutorial::UITutorialButton>(true)) {
        button->SetParam("{index}", std::to_string(TaskId));
    }

    GetGameObject()->SetActive(true);
    const std::string price = std::to_string(cost);
    SetText(costLabel, price);
    SetText(costOutLabel, price);
    SetText(costText, price);
    UpdateTokenNumStatus();
    SetActive(costDesc, !desc.empty());
    SetActive(costDescRoot, !desc.empty());
    SetText(costDesc, std::string(desc));
    if (!desc.empty()) {
        // Runs once the plate is shown and its text is set, since the shift is measured from the
        // plate's corners.
        KeepInsideCanvas(costDescRoot.Get(), m_CostDescHome);
    }
    isComplete = false;
    if (const platform::GameObject* marker = indicator.Get()) {
        log::Info("[UI] bubble of task {} shown, marker {}", TaskId, pui::WindowPosition(*marker));
    }
}

// With no player installed the amount is 0, so only a price of 0 or less can be met.
int64_t UIBubble::HeldAmount() const {
    const player::PlayerData* player = BubbleServices::Current().player;
    if (player == nullptr) {
        return 0;
    }
    return _token >= 1 ? static_cast<int64_t>(player->GetProp(_token)) : static_cast<int64_t>(player->Star());
}

bool UIBubble::IsOpened() const {
    const platform::GameObject* opened = bubble.Get();
    return opened != nullptr && opened->IsActiveSelf();
}

// Must run after taskCost and _token are set, because IsTokenEnough compares against them. Holding
// exactly the price is enough: 3 held for a cost of 3 stays white.
void UIBubble::UpdateTokenNumStatus() {
    const pui::Color colour = IsTokenEnough() ? pui::Color::White() : kShortColour;
    SetColour(costOutLabel, colour);
    SetColour(costText, colour);
}

void UIBubble::UpdateDisplay(int32_t cost) {
    GetGameObject()->SetActive(!isComplete);
    UpdateTokenNumStatus();
}

// Takes the sprite from the Image on the same object as the price's loader; null if either is
// absent.
std::shared_ptr<const pui::Sprite> UIBubble::PriceIconSprite() const {
    const ui::SpriteLoader* loader = iconLoader.Get();
    const auto* image = loader != nullptr ? loader->GetGameObject()->GetComponent<pui::Image>() : nullptr;
    return image != nullptr ? image->GetSprite() : nullptr;
}

void UIBubble::ShowLackOfStar() {
    // A negative id is passed on as 0, matching HeldAmount, which counts stars for every id below
    // 1.
    BubbleServices::ShowLackOfStar(std::max(_token, 0), PriceIconSprite(), taskCost);
}

void UIBubble::PostSound(std::string_view event) {
    BubbleServices::PostSound(event, GetGameObject());
}

void UIBubble::OnClickBubble() {
    if (isComplete) {
        return;
    }
    PostSound(onClickSound);
    // Only a build task is stopped here: with 2 stars for a price of 3 it shows the hint and stays
    // a marker. Other tasks open even when short; a make-up task is tested when its drag starts,
    // and all of them again in Confirm.
    if (taskData != nullptr && taskData->tasktype() == kBuildTask && !IsTokenEnough()) {
        ShowLackOfStar();
        return;
    }
    SetActive(indicator, false);
    SetActive(bubble, true);
    SetActive(spineTutorial, false);
    // Where the parts rest once the opening has played (it scales them on its way).
    const platform::GameObject* handle =
        dragBubbleTransform.Get() != nullptr ? dragBubbleTransform->GetGameObject() : nullptr;
    const platform::GameObject* goal = confirmTransform.Get() != nullptr ? confirmTransform->GetGameObject() : nullptr;
    if (handle != nullptr && goal != nullptr) {
        log::Info("[UI] bubble of task {} opened, handle {}, target {}", TaskId, pui::WindowPosition(*handle),
                  pui::WindowPosition(*goal));
    }
    if (pui::Animator* anim = animator.Get()) {
        anim->SetEnabled(false);
        // OnBackPrevStep leaves the speed at -1, so it is put back before the opening is played.
        anim->SetSpeed(1.0f);
        anim->SetEnabled(true);
        anim->Update(0.0f);
        anim->Play(kOpenAnimation);
    }
    SetActive(dragFx, true);
    // Fires last, so listeners find the marker already hidden and the bubble shown.
    onStartPlay.Invoke(this);
}

void UIBubble::OnBackPrevStep() {
    if (isComplete) {
        return;
    }
    SetActive(indicator, true);
    SetActive(bubble, false);
    if (pui::Animator* anim = animator.Get()) {
        anim->SetSpeed(-1.0f);
        anim->SetEnabled(true);
    }
    SetActive(dragFx, true);
}

// Sending the handle back also clears the completion flag that UIBubbleDragItem::OnConfirm has set
// by then, so the player can drag again once the price is held.
void UIBubble::Refuse() {
    if (UIBubbleDragItem* drag = dragBehaviour.Get()) {
        drag->OnBackPosition();
    }
    ShowLackOfStar();
    PostSound(kCancelSound);
}

void UIBubble::OnBeginDrag() {
    if (isComplete) {
        return;
    }
    log::Debug("OnBeginDrag");
    // A make-up bubble opens without a price test, so this is its first one.
    if (IsMakeUpTask() && !IsTokenEnough()) {
        Refuse();
    }
}

void UIBubble::Confirm() {
    if (isComplete) {
        return;
    }
    log::Debug("Confirm");
    // The price is tested again here because some task types reach this point untested, and the
    // amount held may have changed since the bubble opened.
    if (!IsTokenEnough()) {
        Refuse();
        return;
    }
    log::Info("[UI] bubble of task {} confirmed", TaskId);
    onConfirm.Invoke(taskCost);
    PostSound(confirmSfx);
    GetGameObject()->SetActive(false);
    isComplete = true;
}

void UIBubble::OnEnableBubbleAnimator() {
    if (pui::Animator* anim = animator.Get()) {
        // Stops the animator from driving the parts once the opening is over; OnClickBubble and
        // OnBackPrevStep enable it again.
        anim->SetEnabled(false);
    }
}

// Only logs: the handle calls Confirm just before this, and the work is done there.
void UIBubble::OnDragComplete() {
    log::Debug("OnDragComplete");
}

// Only logs: the handle is already back at its resting place when this is called.
void UIBubble::OnDragCancel() {
    log::Debug("OnDragCancel");
}

UIBubbleDragItem* UIBubble::DragItem() const {
    return dragBehaviour.Get();
}

// Opening the bubble hides the hint as well, so it has to be asked for again afterwards.
void UIBubble::ShowHandHint(bool show) {
    SetActive(spineTutorial, show);
}

} // namespace orvel::meta::makeup::bubble
