/*
 * Draws one page of the current issue as slots cloned from a template along a bar, and picks the
 * stage clips to match the level count. OnOpen binds the references, builds the slots and then
 * chooses the animation, in that order because the choice reads allValue from the build. A claim
 * starts in the slot and returns through OnClickReward, which opens the reward pop-up; closing
 * that pop-up may swap the page. GetTotalPassProcess computes the fill and also sorts the slots
 * into the two lists PlayTotalPassUpAnima reads. The last shown count lives in the controller, so
 * it outlasts the panel.
 */
#include "shop/totalpass/TotalPassPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/TotalPassTables.h"
#include "shop/totalpass/TotalPassControler.h"
#include "shop/totalpass/TotalPassRewardItem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::shop::totalpass {

namespace {

using ui::SetActive;
constexpr std::string_view kClaimTitle = "UI_totalPassReward";
constexpr int kStageClips = 6;

// The clip number wraps at kStageClips: stage 7 gives "UI_TotalPassPanel_01" and stage 6 gives
// "UI_TotalPassPanel_00". The format's fixed 0 relies on the remainder being a single digit.
std::string StageClip(int32_t stage, bool idle) {
    return fmt::format("UI_TotalPassPanel_0{}{}", stage % kStageClips, idle ? "_idle" : "");
}

} // namespace

void TotalPassPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<TotalPassPanel>("TotalPassPanel", "UIBase");
    TotalPassRewardItem::RegisterType();
}

// Looked up at each call and null without a player state or with an empty slot, so callers check
// the result.
TotalPassControler* TotalPassPanel::Ctrl() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? TotalPassControler::Of(*player) : nullptr;
}

// The controller owns the issue and may choose another when the player's level changes, so fetch
// it again rather than keep the pointer.
TotalPassActivityData* TotalPassPanel::Issue() {
    TotalPassControler* ctrl = Ctrl();
    return ctrl != nullptr ? ctrl->validConfig() : nullptr;
}

void TotalPassPanel::InitUIRefs() {
    // A second pass would bind the button handlers again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    process = GetUIRef<platform::ui::Image>("process");
    rewardItem = GetUIRef<platform::GameObject>("rewardItem");
    processRect = GetUIRef<platform::ui::RectTransform>("processRect");
    BgTitle = GetUIRef<platform::ui::Text>("BgTitle");
    BgDesc = GetUIRef<platform::ui::Text>("BgDesc");
    InfoPanel = GetUIRef<platform::GameObject>("InfoPanel");
    nowValue = GetUIRef<platform::ui::Text>("nowValue");
    animation = GetUIRef<platform::ui::Animation>("animation");
    NextStage = GetUIRef<platform::GameObject>("NextStage");
    BindButton("closeBtn", [this] { Close(); });
    BindButton("InfoBtn", [this] { SetActive(InfoPanel, true); });
    BindButton("InfoClosePanel", [this] { SetActive(InfoPanel, false); });
    BindButton("NextStageBtn", [this] { OnClickNextStageTip(); });
    BindButton("playBtn", [this] {
        // Closing comes first, so whatever Enter brings up is not among the closed panels. Nothing
        // of this panel is used after CloseAll, which closes it too.
        if (ui::UIManager* panels = Manager()) {
            panels->CloseAll();
        }
        ui::level::UIMatch3StartPanel::Enter();
    });
}

void TotalPassPanel::OnOpen() {
    InitUIRefs();
    TotalPassActivityData* issue = Issue();
    // The page shown at opening; UIManagerOnOnCloseUI compares against it to see whether a claim
    // moved the issue on.
    _currentStep = issue != nullptr ? issue->GetCurrentStage() : 0;
    UIBase::OnOpen();
    // Drops the callback of an earlier opening. Two parameter types are accepted below; with
    // neither, openParam stays empty and a claim calls nothing back.
    openParam.reset();
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        openParam = *param;
    } else if (const auto* levelParam = std::any_cast<ui::level::TotalPassOpenParam>(&Param())) {
        openParam = OpenParam{levelParam->GetRewardCallBack};
    }
    SetActive(InfoPanel, false);
    RefreshRewardItems();
    ShowLabels();
    ChooseAnimation();
    // The Active check keeps a repeated OnOpen from subscribing twice. The handler holds this, so
    // OnClose must end the subscription.
    if (ui::UIManager* panels = Manager(); panels != nullptr && !m_closeListener.Active()) {
        m_closeListener =
            panels->OnCloseUI().Subscribe([this](const std::string& name) { UIManagerOnOnCloseUI(name); });
    }
}

void TotalPassPanel::OnClose() {
    UIBase::OnClose();
    m_closeListener.Reset();
}

void TotalPassPanel::ShowLabels() {
    ui::SetKey(BgTitle, "UI_Activity_TotalPass_title");
    ui::SetKey(BgDesc, "UI_Activity_TotalPass_des");
    const TotalPassActivityData* issue = Issue();
    ui::SetText(nowValue, fmt::format("{}", issue != nullptr ? issue->TotalPassLevel : 0));
}

void TotalPassPanel::ChooseAnimation() {
    TotalPassControler* ctrl = Ctrl();
    const TotalPassActivityData* issue = Issue();
    if (ctrl == nullptr || issue == nullptr) {
        return;
    }
    const int32_t shown = ctrl->curTotalPassValue;
    // No rise is played at the first showing (-1), without new wins, or when the page's last count
    // had already been shown. With counts 5, 10, 20 and a shown value of 20, a level of 22 goes
    // straight to the idle clip.
    if (shown == -1 || shown == issue->TotalPassLevel || shown >= allValue) {
        // Stored before the clip is chosen, because GetTotalPassLastRewardStage reads this value
        // and not the issue's level.
        ctrl->curTotalPassValue = issue->TotalPassLevel;
        PlayAnimaByRewardStage(false);
        return;
    }
    StartRoutine(PlayTotalPassUpAnima());
}

// The rows of the current page, as pointers into configuration data for use within the call. Slots
// keep their own copy of a row.
std::vector<const cfg::PBKxRewardItem*> TotalPassPanel::PageRows() const {
    const TotalPassActivityData* issue = Issue();
    if (issue == nullptr) {
        return {};
    }
    return schema::config::TotalPassStepRewards(issue->rewardDatas, issue->GetCurrentStage());
}

void TotalPassPanel::RefreshRewardItems() {
    TotalPassActivityData* issue = Issue();
    platform::GameObject* templ = rewardItem.Get();
    if (issue == nullptr || templ == nullptr || process.Get() == nullptr) {
        return;
    }
    const int32_t step = issue->GetCurrentStage();
    const std::vector<const cfg::PBKxRewardItem*> rows = PageRows();
    const float height = processRect.Get() != nullptr ? processRect.Get()->GetRect().height : 0.0f;
    // Taken from the last row, so the rows are expected in rising order of levelnum. An empty page
    // gives 0.
    allValue = rows.empty() ? 0 : rows.back()->levelnum();
    templ->SetActive(false);
    const int32_t startValue = issue->TotalPassLevel;
    const bool first = step == 1;
    SetActive(NextStage, first);
    // The first page keeps one extra segment above its last slot. With three rows and a height of
    // 800, the slots sit at 200, 400 and 600; on a later page they sit at a third, two thirds and
    // the full height.
    const float parts = static_cast<float>(rows.size() + (first ? 1 : 0));
    for (size_t i = 0; i < rows.size(); ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ, process.Get()->GetGameObject());
        auto* slot = copy != nullptr ? copy->GetComponent<TotalPassRewardItem>() : nullptr;
        if (slot == nullptr) {
            platform::log::Error("[TotalPassPanel] the slot template has no TotalPassRewardItem");
            return;
        }
        // Keyed by stage, which is how a click and GetTotalPassProcess find the slot again.
        totalPassRewardItems[rows[i]->stage()] = slot;
        // Named by stage, apart from the hidden template.
        copy->SetName(fmt::format("rewardItem_{}", rows[i]->stage()));
        copy->SetActive(true);
        slot->SetData(
            *rows[i], [this](int32_t stage) { OnClickReward(stage); }, startValue);
        if (auto* rect = copy->GetComponent<platform::ui::RectTransform>()) {
            const platform::ui::Vector2 at = rect->GetAnchoredPosition();
            rect->SetAnchoredPosition({at.x, height * static_cast<float>(i + 1) / parts});
        }
    }
    // Runs after the loop because GetTotalPassProcess leaves out rows that have no slot in the
    // map.
    if (platform::ui::Image* bar = process.Get()) {
        bar->SetFillAmount(GetTotalPassProcess(startValue));
    }
}

float TotalPassPanel::ProcessFill(std::span<const int32_t> pageLevels, bool firstPage, int32_t levelVal) {
    int reached = 0;
    int32_t prev = 0;
    std::optional<int32_t> next;
    for (const int32_t levelNum : pageLevels) {
        if (levelVal < levelNum) {
            // The first unreached count in row order is the goal of the segment being filled; prev
            // ends as the last reached count.
            if (!next) {
                next = levelNum;
            }
        } else {
            ++reached;
            prev = levelNum;
        }
    }
    const int unreached = static_cast<int>(pageLevels.size()) - reached;
    // Once every slot is reached the extra segment is dropped, so the first page then fills to 1.
    const int extra = firstPage && unreached > 0 ? 1 : 0;
    if (extra + reached + unreached == 0) {
        return 0.0f;
    }
    // With counts 5, 10, 20 on the first page and a level of 7, there are 1 reached, 2 unreached
    // and 1 extra, so unit is 0.25. The part is (7 - 5) / (10 - 5) = 0.4, and the fill is 0.25 +
    // 0.25 * 0.4 = 0.35.
    const float unit = 1.0f / static_cast<float>(extra + reached + unreached);
    if (unreached == 0) {
        return unit * static_cast<float>(reached);
    }
    // With slots reached in an order the counts do not follow (not expected), prev can pass next: no part.
    const float span = static_cast<float>(*next - prev);
    const float part = span > 0.0f ? std::clamp(static_cast<float>(levelVal - prev) / span, 0.0f, 1.0f) : 0.0f;
    return unit * static_cast<float>(reached) + unit * part;
}

float TotalPassPanel::GetTotalPassProcess(int32_t levelVal) {
    // Both lists are rebuilt on each call, so a caller that needs the earlier split must copy it
    // first.
    unFinishRewardItems.clear();
    FinishRewardItems.clear();
    std::vector<int32_t> levels;
    for (const cfg::PBKxRewardItem* row : PageRows()) {
        const auto slot = totalPassRewardItems.find(row->stage());
        if (slot == totalPassRewardItems.end()) {
            continue;
        }
        (levelVal < row->levelnum() ? unFinishRewardItems : FinishRewardItems).push_back(slot->second);
        levels.push_back(row->levelnum());
    }
    const TotalPassActivityData* issue = Issue();
    return ProcessFill(levels, issue != nullptr && issue->GetCurrentStage() == 1, levelVal);
}

float TotalPassPanel::Fill() const {
    const platform::ui::Image* bar = process.Get();
    return bar != nullptr ? bar->GetFillAmount() : 0.0f;
}

// ===== animations =====

void TotalPassPanel::PlayClip(const std::string& name) {
    // A clip the animation does not have is skipped, and whatever is playing goes on.
    if (platform::ui::Animation* clips = animation.Get(); clips != nullptr && clips->GetClip(name) != nullptr) {
        clips->Play(name);
    }
}

int32_t TotalPassPanel::GetTotalPassLastRewardStage() const {
    const TotalPassControler* ctrl = Ctrl();
    if (ctrl == nullptr) {
        return 0;
    }
    const std::vector<const cfg::PBKxRewardItem*> rows = PageRows();
    // Searched from the end, so the highest reached row wins: with counts 5, 10, 20 and a shown
    // value of 12, the row of 10 is returned. The search covers the current page and gives 0 when
    // none of its rows is reached.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if ((*row)->levelnum() <= ctrl->curTotalPassValue) {
            return (*row)->stage();
        }
    }
    return 0;
}

void TotalPassPanel::PlayAnimaByRewardStage(bool anima) {
    const int32_t stage = GetTotalPassLastRewardStage();
    // The idle path also records curStage, the point from which PlayStageAnima counts upward.
    if (!anima) {
        curStage = stage;
        PlayClip(StageClip(stage, true));
        return;
    }
    StartRoutine(PlayStageAnima(stage));
}

platform::Routine TotalPassPanel::PlayStageAnima(int32_t stage) {
    if (stage == curStage) {
        co_return;
    }
    // From curStage 1 to stage 3 this plays the clips of 2 and 3, one second apart. A stage below
    // curStage plays nothing.
    for (int32_t index = curStage + 1; index <= stage; ++index) {
        PlayClip(StageClip(index, false));
        co_await platform::Seconds{1.0};
    }
}

platform::Routine TotalPassPanel::PlayTotalPassUpAnima() {
    // Must run while curTotalPassValue still holds the old count, so that the idle clip and
    // curStage belong to the state before the new wins.
    PlayAnimaByRewardStage(false);
    co_await platform::Seconds{0.6};
    // Fetched after the pause, since the issue or the bar may have changed during it.
    TotalPassControler* ctrl = Ctrl();
    TotalPassActivityData* issue = Issue();
    platform::ui::Image* bar = process.Get();
    if (ctrl == nullptr || issue == nullptr || bar == nullptr) {
        co_return;
    }
    // A copy, because GetTotalPassProcess below clears and refills the member list.
    const std::vector<TotalPassRewardItem*> remembered = unFinishRewardItems;
    const size_t before = FinishRewardItems.size() + unFinishRewardItems.size();
    // The share of slots already reached; the zero checks here and for stepWidth avoid a division
    // by zero on an empty page.
    const float base = before > 0 ? static_cast<float>(FinishRewardItems.size()) / static_cast<float>(before) : 0.0f;
    const int32_t level = issue->TotalPassLevel;
    const float target = GetTotalPassProcess(level);
    const size_t after = FinishRewardItems.size() + unFinishRewardItems.size();
    const float stepWidth = after > 0 ? 1.0f / static_cast<float>(after) : 0.0f;
    // Three seconds for a full bar, so a rise of 0.25 takes 0.75 seconds. A target below the
    // current fill gives 0 instead of a negative time.
    const float duration = std::max(0.0f, (target - bar->GetFillAmount()) * 3.0f);
    platform::ui::Tween tween = platform::ui::Tweens::DOFillAmount(bar, target, duration)
                                    .SetEase(platform::ui::Ease::OutQuad)
                                    .OnUpdate([bar, remembered, base, stepWidth, level] {
                                        for (size_t i = 0; i < remembered.size(); ++i) {
                                            const cfg::PBKxRewardItem* row = remembered[i]->ItemData();
                                            // With one of four slots reached, base and stepWidth
                                            // are 0.25, so the first remembered slot refreshes at
                                            // a fill of 0.499 and the second at 0.749. The 0.001
                                            // allows for float rounding.
                                            if (bar->GetFillAmount() >= base - 0.001f + stepWidth * (i + 1) &&
                                                row != nullptr && row->levelnum() <= level) {
                                                remembered[i]->RefreshStatus(static_cast<float>(level));
                                            }
                                        }
                                    });
    while (tween.IsActive() && !tween.IsComplete()) {
        co_await platform::NextFrame{};
    }
    // Stored before the stage clips, which take their target stage from it.
    ctrl->curTotalPassValue = level;
    PlayAnimaByRewardStage(true);
}

// ===== claims and pages =====

void TotalPassPanel::UIManagerOnOnCloseUI(const std::string& name) {
    TotalPassActivityData* issue = Issue();
    // Other panels closing are ignored, and so is a claim that leaves the issue on the same page.
    if (name != ui::CommonRewardPopPanel::kUIName || issue == nullptr || issue->GetCurrentStage() == _currentStep) {
        return;
    }
    _currentStep = issue->GetCurrentStage();
    // The old slots go first; otherwise they would stay under the bar beside the new ones.
    ClearSlots();
    RefreshRewardItems();
    ShowLabels();
    ChooseAnimation();
}

void TotalPassPanel::ClearSlots() {
    // The two lists point to the same slots as the map, so all three are emptied together once the
    // objects are destroyed.
    for (const auto& [stage, slot] : totalPassRewardItems) {
        platform::Destroy(slot->GetGameObject());
    }
    totalPassRewardItems.clear();
    unFinishRewardItems.clear();
    FinishRewardItems.clear();
}

void TotalPassPanel::OnClickReward(int32_t stage) {
    const TotalPassActivityData* issue = Issue();
    const auto slot = totalPassRewardItems.find(stage);
    if (slot != totalPassRewardItems.end() && issue != nullptr) {
        // The slot reads its claimed mark again here, which swaps the icon and hides the claim
        // button.
        slot->second->RefreshStatus(static_cast<float>(issue->TotalPassLevel));
        if (const cfg::PBKxRewardItem* row = slot->second->ItemData(); row != nullptr && Manager() != nullptr) {
            ui::CommonRewardPopPanel::OpenParam param;
            param.Rewards = TotalPassRewardItem::RewardsOf(*row);
            param.TitleKey = std::string(kClaimTitle);
            Manager()->Open(ui::CommonRewardPopPanel::kUIName, param);
        }
    }
    // Runs even when no pop-up could be opened, because the slot calls back after the claim has
    // been saved.
    if (openParam && openParam->GetRewardCallBack) {
        openParam->GetRewardCallBack();
    }
    // The main screen's reward tips follow the controller's update.
    if (TotalPassControler* ctrl = Ctrl()) {
        ctrl->UpdateReward();
    }
}

void TotalPassPanel::OnClickNextStageTip() {
    const TotalPassActivityData* issue = Issue();
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    if (issue == nullptr || issue->rewardDatas.empty() || tooltips == nullptr) {
        return;
    }
    // The last row of the whole issue, not of the page; the empty check above is what permits
    // back().
    const cfg::PBKxRewardItem& last = *issue->rewardDatas.back();
    tooltips->DisplayTooltip(std::vector<int>(last.itemtype().begin(), last.itemtype().end()),
                             std::vector<int>(last.itemnum().begin(), last.itemnum().end()), NextStage.Get(), 3, 247,
                             100, 0, 1.0f, ui::Match3Text("UI_NewStage_Tips"));
}

} // namespace orvel::shop::totalpass
