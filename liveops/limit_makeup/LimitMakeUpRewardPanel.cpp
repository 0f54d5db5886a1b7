/*
 * Shows the edition's reward stages as a row under a progress bar and lets the player claim the
 * finished ones. Opening the panel fills the header, makes one widget per stage, sizes the row and
 * the bar from those widgets, and scrolls to the first unclaimed stage; each step needs the one
 * before it. Progress comes from the last finished task in the player's record, while a stage's
 * status comes from the controller. The bar then moves frame by frame to its target, and the
 * stages it passes take on their real look.
 */
#include "liveops/limit_makeup/LimitMakeUpRewardPanel.h"

#include "liveops/limit_makeup/LimitMakeUpController.h"
#include "liveops/limit_makeup/LimitMakeUpPreShowPanel.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ItemTables.h"
#include "schema/config/LimitMakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"

#include "PBKxLive.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::limit_makeup {

namespace {

using platform::GameObject;
using ui::SetActive;
using ui::SetText;
namespace table = schema::config;

constexpr std::string_view kPictureFolder = "LimitMakeUp/";
constexpr std::string_view kGiftBoxFolder = "GiftBoxIcon/";

// An empty name leaves the loader as it is, so the picture already set in the prefab stays.
void LoadPicture(const platform::ObjectRef<ui::SpriteLoader>& loader, std::string_view folder,
                 const std::string& name) {
    if (ui::SpriteLoader* picture = loader.Get(); picture != nullptr && !name.empty()) {
        picture->Load(std::string(folder) + name);
    }
}

// The key is its own fallback, so a name without a translation appears as written in the config.
std::string Localized(std::string_view key) {
    return LimitMakeUpText(key, key);
}

} // namespace

// Turns the last finished task into a bar value between 0 and 1 in which every stage takes an
// equal share, however many tasks it has. With five stages, two behind the player and the third at
// 0.5, the result is (2 + 0.5) / 5 = 0.5. An empty result means no task is finished yet, which the
// caller treats differently from a target of 0.
std::optional<float> LimitMakeUpProgressTarget(const cfg::PBMakeupEventOverallItem& edition,
                                               const std::vector<const cfg::PBMakeupEventRewardItem*>& stages,
                                               int32_t lastedFinishTask) {
    // Tested first, so a finished chain gives a full bar even when no stages are configured.
    if (table::IsMakeupChainFinished(edition, lastedFinishTask)) {
        return 1.0f;
    }
    if (lastedFinishTask == 0) {
        return std::nullopt;
    }
    if (stages.empty()) {
        return 0.0f;
    }
    const cfg::PBMakeupEventRewardItem* current = table::MakeupStepInProgress(stages, lastedFinishTask);
    if (current == nullptr) {
        return 0.0f;
    }
    // The position is found by comparing pointers, so the stage in progress has to be an element
    // of this same list and not a copy.
    const auto index = std::find(stages.begin(), stages.end(), current) - stages.begin();
    return (static_cast<float>(index) + table::MakeupStepProgress(*current, lastedFinishTask)) /
           static_cast<float>(stages.size());
}

// ===== a stage =====

void LimitMakeUpRewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<LimitMakeUpRewardItem>(std::string(kClassName), "UIWidget");
}

// SetData calls this itself, so a fresh copy of the template has its widgets before they are
// filled; the flag keeps later calls from binding again.
void LimitMakeUpRewardItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    numText = GetUIRef<platform::ui::Text>("numText");
    title = GetUIRef<platform::ui::Text>("title");
    iconLoader = GetUIRef<ui::SpriteLoader>("iconLoader");
    detail = GetUIRef<makeup_battle::PveRewardDetail>("detail");
    for (auto [name, ref] : {std::pair{"getedObj", &getedObj},
                             {"claimBtn", &claimBtn},
                             {"lockBtn", &lockBtn},
                             {"detailRoot", &detailRoot},
                             {"fx", &fx}}) {
        *ref = ui::RefObject(*this, name);
    }
    BindButton("claimBtn", [this] { OnClaim(); });
    BindButton("lockBtn", [this] { OnLock(); });
    BindButton("iconBtn", [this] { OnIcon(); });
}

void LimitMakeUpRewardItem::SetData(const cfg::PBMakeupEventRewardItem& stage) {
    InitUIRefs();
    data = stage;
    // Without a gift box icon the stage shows its first item and that item's count, "x3" for a
    // count of 3 and "x1" when none is given. With a box icon the count is hidden, and the
    // contents are listed through iconBtn.
    if (stage.rewardicon().empty()) {
        if (ui::SpriteLoader* icon = iconLoader.Get(); icon != nullptr && !stage.content().empty()) {
            icon->Load(stage.content(0), table::EIconSize::Size190);
        }
        SetActive(numText, true);
        SetText(numText, fmt::format("x{}", stage.num().empty() ? 1 : stage.num(0)));
    } else {
        SetActive(numText, false);
        LoadPicture(iconLoader, kGiftBoxFolder, stage.rewardicon());
    }
    SetText(title, ui::Match3TextOf(kStepKey, stage.step()));
    // Only the status is worked out here. The look stays as the prefab has it until the panel's
    // bar reaches this stage.
    UpdateItemStatus();
}

// Completion is tested before the claim, so a stage that is not complete reads as locked whatever
// its claim mark says. A missing event or missing data also reads as locked. No object is switched
// here; RefreshRewardStatus does that.
void LimitMakeUpRewardItem::UpdateItemStatus() {
    const LimitMakeUpController* event = CurrentLimitMakeUp();
    if (!data || event == nullptr || !event->IsStageComplete(*data)) {
        status = ShareFriendRewardStatus::cantRecv;
    } else if (event->IsStageClaimed(*data)) {
        status = ShareFriendRewardStatus::recved;
    } else {
        status = ShareFriendRewardStatus::canRecv;
    }
}

// Shows exactly one of the claimed, locked and claimable states, with the effect tied to the
// claimable one. It uses the stored status, so UpdateItemStatus has to run first when the event
// has changed.
void LimitMakeUpRewardItem::RefreshRewardStatus() {
    SetActive(getedObj, status == ShareFriendRewardStatus::recved);
    SetActive(lockBtn, status == ShareFriendRewardStatus::cantRecv);
    SetActive(claimBtn, status == ShareFriendRewardStatus::canRecv);
    SetActive(fx, status == ShareFriendRewardStatus::canRecv);
}

// The status is read again at the tap, because the look on screen may be older than the event's
// state. A second tap after a claim stops at this check.
void LimitMakeUpRewardItem::OnClaim() {
    UpdateItemStatus();
    LimitMakeUpController* event = CurrentLimitMakeUp();
    if (status != ShareFriendRewardStatus::canRecv || event == nullptr || !data || !event->CanClaimStage(*data)) {
        return;
    }
    // The controller claims the stage (its mark and its rewards in one save); the pop-up only shows them.
    const cfg::PBMakeupEventRewardItem stage = *data;
    // The pop-up flow gets the claim as a callback; where no such flow is registered, the stage is
    // claimed directly and without a pop-up. The callback carries its own copy of the stage, so it
    // does not reach back into this widget.
    if (ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        ui::ClaimReward::OpenParam shown{.Rewards = event->StageRewards(stage), .TitleKey = "UI_YouGot"};
        m_claim = ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(std::move(shown),
                                                                        [event, stage] { event->ClaimStage(stage); });
    } else {
        event->ClaimStage(stage);
    }
    // Set directly instead of waiting for the bar, so the claim button goes away with this tap.
    status = ShareFriendRewardStatus::recved;
    RefreshRewardStatus();
    // The count is refreshed before the event is raised, so listeners on the main screen's entry
    // find it up to date.
    event->RefreshRewardCount();
    event->UpdateLimitMakeUpEntry.Invoke();
    event->Post(analytics::ELimitMakeUpReason::LimitMakeUpClaimReward, data->id(), 0);
}

void LimitMakeUpRewardItem::OnLock() {
    if (LimitMakeUpController* event = CurrentLimitMakeUp()) {
        event->Screens().ShowTip(kLockTip);
    }
}

void LimitMakeUpRewardItem::OnIcon() {
    makeup_battle::PveRewardDetail* box = detail.Get();
    if (box == nullptr || !data) {
        return;
    }
    // The box takes plain int vectors, so the config's repeated fields are copied into them first.
    const std::vector<int> ids(data->content().begin(), data->content().end());
    const std::vector<int> nums(data->num().begin(), data->num().end());
    box->OnShowRewards(ids, nums, detailRoot.Get(), 3, 60, 80, 1.0f, 3);
}

// ===== the panel =====

void LimitMakeUpRewardPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<LimitMakeUpRewardPanel>(std::string(kClassName), "UIBase");
    LimitMakeUpRewardItem::RegisterType();
}

void LimitMakeUpRewardPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    bgLoader = GetUIRef<ui::SpriteLoader>("bgLoader");
    roleLoader = GetUIRef<ui::SpriteLoader>("roleLoader");
    makeupReward = GetUIRef<ui::SpriteLoader>("makeupReward");
    rewardNum1 = GetUIRef<platform::ui::Text>("rewardNum1");
    rewardNum2 = GetUIRef<platform::ui::Text>("rewardNum2");
    rewardNum3 = GetUIRef<platform::ui::Text>("rewardNum3");
    title = GetUIRef<platform::ui::Text>("title");
    item = GetUIRef<LimitMakeUpRewardItem>("item");
    slider = GetUIRef<platform::ui::Slider>("slider");
    sliderRoot = GetUIRef<platform::ui::RectTransform>("sliderRoot");
    contentRoot = GetUIRef<platform::ui::RectTransform>("contentRoot");
    scrollView = GetUIRef<platform::ui::RectTransform>("scrollView");
    itemroot = ui::RefObject(*this, "itemroot");
    themeLoader = GetUIRef<ui::ThemeIconWidget>("themeLoader");
    BindButton("closeBtn", [this] { Close(); });
    BindButton("infoBtn", [this] {
        if (ui::UIManager* panels = Manager()) {
            panels->Push(LimitMakeUpDesPanel::kUIName);
        }
    });
}

// The template is hidden before it is copied, and the copies are switched on one by one. The
// stages come before the progress because the row's width and the bar's thresholds depend on how
// many widgets there are. Scrolling comes last, since it needs the content width and the statuses
// set by the progress step.
void LimitMakeUpRewardPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    if (LimitMakeUpRewardItem* templ = item.Get()) {
        templ->GetGameObject()->SetActive(false);
    }
    FillInformation();
    FillStages();
    FillProgress();
    ScrollToOpenStage();
}

void LimitMakeUpRewardPanel::FillInformation() {
    const LimitMakeUpController* event = CurrentLimitMakeUp();
    const cfg::PBMakeupEventOverallItem* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
    if (edition == nullptr) {
        return;
    }
    LoadPicture(bgLoader, kPictureFolder, edition->backgroundpic());
    LoadPicture(roleLoader, kPictureFolder, edition->characterpic());
    LoadPicture(makeupReward, kPictureFolder, edition->smallrolepic());
    const platform::ObjectRef<platform::ui::Text>* texts[] = {&rewardNum1, &rewardNum2, &rewardNum3};
    // A number the edition does not give clears its text, so with two configured numbers the third
    // label is empty and not left at the prefab's wording.
    for (int i = 0; i < 3; ++i) {
        SetText(*texts[i], i < edition->rewardshownum_size() ? edition->rewardshownum(i) : std::string());
    }
    SetText(title, Localized(edition->task1name()));
    // The theme icons read the suit-theme table; without it they stay hidden.
    shell::ConfigManager* configs = ui::UIServices::Configs();
    ui::ThemeIconWidget* themes = themeLoader.Get();
    if (themes != nullptr && configs != nullptr && configs->Get<cfg::SuitTheme>() != nullptr) {
        themes->Load({edition->theme().data(), static_cast<size_t>(edition->theme().size())});
    }
}

void LimitMakeUpRewardPanel::FillStages() {
    activityRewardItems.clear();
    const LimitMakeUpController* event = CurrentLimitMakeUp();
    LimitMakeUpRewardItem* templ = item.Get();
    if (event == nullptr || templ == nullptr || itemroot.Get() == nullptr) {
        return;
    }
    // The widgets are kept in config order; the bar's thresholds and the scroll position both use
    // a widget's index as its stage's place in the row.
    for (const cfg::PBMakeupEventRewardItem* stage : event->LimitMakeUpRewardsConfig()) {
        GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), itemroot.Get());
        auto* widget = copy != nullptr ? copy->GetComponent<LimitMakeUpRewardItem>() : nullptr;
        // The copies come from one template, so a missing component would repeat for each stage;
        // the loop stops at the first.
        if (widget == nullptr) {
            platform::log::Error("[LimitMakeUp] the stage template has no LimitMakeUpRewardItem");
            return;
        }
        copy->SetName(fmt::format("item_{}", stage->id()));
        if (auto* rect = copy->GetComponent<platform::ui::RectTransform>()) {
            rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        copy->SetActive(true);
        widget->SetData(*stage);
        activityRewardItems.push_back(widget);
    }
}

// The distance from one stage's left edge to the next, cell width plus spacing: 200 and 20 give
// 220. Without a grid it is 0, and the row gets no width.
float LimitMakeUpRewardPanel::CellStride() const {
    const GameObject* root = itemroot.Get();
    const auto* grid = root != nullptr ? root->GetComponent<platform::ui::GridLayoutGroup>() : nullptr;
    return grid != nullptr ? grid->GetCellSize().x + grid->GetSpacing().x : 0.0f;
}

// Lays out the row and bar, then decides whether the bar moves. With a stride of 220 and a view of
// 1000, three stages are 660 wide and get a margin of 170 on each side; five are 1100 wide and get
// none.
void LimitMakeUpRewardPanel::FillProgress() {
    const float width = CellStride() * static_cast<float>(activityRewardItems.size());
    // A row shorter than the view stands in its middle: the content spans the view and the bar and the
    // stages are placed at its centre.
    const float view = scrollView.Get() != nullptr ? scrollView.Get()->GetRect().width : width;
    const float margin = std::max((view - width) / 2.0f, 0.0f);
    if (platform::ui::RectTransform* content = contentRoot.Get()) {
        // Row plus both margins is the larger of row and view, so the content is never narrower
        // than the view.
        content->SetSizeDelta({width + 2.0f * margin, content->GetSizeDelta().y});
    }
    if (platform::ui::RectTransform* bar = sliderRoot.Get()) {
        bar->SetSizeDelta({width, bar->GetSizeDelta().y});
        bar->SetAnchoredPosition({margin, bar->GetAnchoredPosition().y});
    }
    if (auto* row = itemroot.Get() != nullptr ? itemroot.Get()->GetComponent<platform::ui::RectTransform>() : nullptr) {
        row->SetSizeDelta({width, row->GetSizeDelta().y});
        row->SetAnchoredPosition({margin, row->GetAnchoredPosition().y});
    }
    platform::ui::Slider* bar = slider.Get();
    if (bar != nullptr) {
        // The range is set before the value, because a slider keeps its value within its limits
        // and the targets are fractions of 1.
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(1.0f);
        bar->SetValue(0.0f);
    }
    // Stopped before the early return below, so a movement left from an earlier fill does not go
    // on.
    startSliderAnima = false;
    const LimitMakeUpController* event = CurrentLimitMakeUp();
    const cfg::PBMakeupEventOverallItem* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
    const cfg::PBKxPlayer* record = event != nullptr ? event->Player().Data() : nullptr;
    const std::optional<float> target = edition != nullptr && record != nullptr
                                            ? LimitMakeUpProgressTarget(*edition, event->LimitMakeUpRewardsConfig(),
                                                                        record->limitmakeupdata().lastedfinishtask())
                                            : std::nullopt;
    // With nothing to move towards, the bar stays at 0 and every stage takes its look at once.
    // preValue is left alone.
    if (!target) {
        sliderTargetValue = 0.0f;
        UpdateItemsStatus(0.0f, true);
        return;
    }
    sliderTargetValue = *target;
    // The bar starts where the last fill was heading, and a negative preValue counts as 0. If it
    // was 0.4 and the target is now 0.6, the bar starts at 0.4 and has an offset of 0.2 to cover.
    const float start = preValue < 0.0f ? 0.0f : preValue;
    offset = sliderTargetValue - start;
    if (bar != nullptr) {
        bar->SetValue(start);
    }
    startSliderAnima = offset != 0.0f;
    // Stages the starting value already covers get their look right away. If the bar does not
    // move, all of them do, since Update would not come back to them.
    UpdateItemsStatus(start, !startSliderAnima);
    // Stored now and not when the movement ends, so a panel closed halfway does not repeat the
    // same stretch at the next fill.
    preValue = sliderTargetValue;
}

// Widget i takes its look once the bar reaches (i + 1) / count (before that it keeps the prefab's locked
// look); `all` gives every widget its look.
void LimitMakeUpRewardPanel::UpdateItemsStatus(float value, bool all) {
    const auto count = static_cast<float>(activityRewardItems.size());
    for (size_t i = 0; i < activityRewardItems.size(); ++i) {
        LimitMakeUpRewardItem* widget = activityRewardItems[i];
        // The status is refreshed even for stages whose look still waits, which lets
        // ScrollToOpenStage rely on it while the bar is moving.
        widget->UpdateItemStatus();
        // With four stages the marks are 0.25, 0.5, 0.75 and 1, so a value of 0.6 shows the first
        // two.
        if (all || value >= static_cast<float>(i + 1) / count) {
            widget->RefreshRewardStatus();
        }
    }
}

// Each frame adds the same share of the offset, so the movement is measured in frames and not in
// seconds. It does nothing once the target is reached.
void LimitMakeUpRewardPanel::Update() {
    UIBase::Update();
    platform::ui::Slider* bar = slider.Get();
    if (!startSliderAnima || bar == nullptr) {
        return;
    }
    float value = bar->GetValue() + offset / static_cast<float>(kBarFrames);
    // The offset is negative when progress is lower than at the last fill, and the bar then runs
    // down, so the end test depends on the direction.
    const bool done = offset > 0.0f ? value >= sliderTargetValue : value <= sliderTargetValue;
    if (done) {
        // Landing on the exact target removes the overshoot and rounding of the added steps.
        value = sliderTargetValue;
        startSliderAnima = false;
    }
    bar->SetValue(value);
    // The last step refreshes every stage, including those beyond the target, so none is left with
    // the prefab's look.
    UpdateItemsStatus(value, done);
}

float LimitMakeUpRewardPanel::BarValue() const {
    const platform::ui::Slider* bar = slider.Get();
    return bar != nullptr ? bar->GetValue() : 0.0f;
}

// Looks for the first stage that is not claimed, whether it is claimable or still locked. When all
// are claimed, or there are none, the index stays 0 and the row does not move.
void LimitMakeUpRewardPanel::ScrollToOpenStage() {
    size_t first = 0;
    for (size_t i = 0; i < activityRewardItems.size(); ++i) {
        if (activityRewardItems[i]->Status() != ShareFriendRewardStatus::recved) {
            first = i;
            break;
        }
    }
    platform::ui::RectTransform* view = scrollView.Get();
    platform::ui::RectTransform* content = contentRoot.Get();
    if (view == nullptr || content == nullptr) {
        return;
    }
    const float x = CellStride() * static_cast<float>(first);
    const float half = view->GetRect().width / 2.0f;
    // A stage that starts in the left half of the view needs no scrolling. Otherwise the row moves
    // left until the stage starts at the middle: with a stride of 220, index 5 and a view of 1000,
    // that is 1100 - 500 = 600.
    if (x > half) {
        // The shift is capped at the width that lies outside the view, so the row's end is not
        // pulled past the view's edge. A row that fits has content as wide as the view, which
        // makes the cap 0.
        const float shift = std::min(x - half, content->GetSizeDelta().x - view->GetRect().width);
        const platform::ui::Vector2 at = content->GetAnchoredPosition();
        content->SetAnchoredPosition({at.x - std::max(shift, 0.0f), at.y});
    }
}

} // namespace orvel::liveops::limit_makeup
