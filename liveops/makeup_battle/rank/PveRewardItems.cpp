/*
 * Turns the reward tables and the player's saved progress into widget state. A rank row is filled
 * straight from its table row, while a milestone keeps a copy of its row and works out a status
 * from the crown count and the claimed marks at each refresh. A click then acts on that stored
 * status, either claiming through the battle's controller or showing a tip. FillMilestoneTrack
 * builds the milestones from a template and binds them through SetData. The detail box reuses the
 * common tooltip's fields and adds its own show and close calls.
 */
#include "liveops/makeup_battle/rank/PveRewardItems.h"

#include "liveops/activity/PveActivityCtr.h"
#include "liveops/makeup_battle/main/PveMainRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <vector>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// Without the config tables, or for an item id they do not hold, no load is requested and the
// loader is left as it was.
void LoadItemIcon(const platform::ObjectRef<ui::SpriteLoader>& loader, int32_t itemId) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    if (ui::SpriteLoader* sprite = loader.Get(); sprite != nullptr && item != nullptr) {
        sprite->Load("Item/" + item->icon());
    }
}

} // namespace

// ===== a final-rank reward row =====

void PVERankRewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PVERankRewardItem>(std::string(kClassName), "UIWidget");
}

void PVERankRewardItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    rankTop = GetUIRef<platform::GameObject>("rankTop");
    playerSecond = GetUIRef<platform::GameObject>("playerSecond");
    rankThird = GetUIRef<platform::GameObject>("rankThird");
    rankText = GetUIRef<platform::ui::Text>("rankText");
    sp = GetUIRef<ui::SpriteLoader>("sp");
}

// At most one podium object is active, and the text shows just when none is and the range has
// numbers: {2} turns on playerSecond and hides the text, {4, 10} shows "4-10", and an empty range
// shows neither.
void PVERankRewardItem::SetData(const cfg::PveRankReward& row) {
    InitUIRefs();
    // The span looks into the row's own storage, so it must not outlive the row.
    const std::span<const int32_t> range(row.rankrange().data(), static_cast<size_t>(row.rankrange_size()));
    const RankMark mark = RankMarkOf(range);
    ui::SetActive(rankTop, mark == RankMark::First);
    ui::SetActive(playerSecond, mark == RankMark::Second);
    ui::SetActive(rankThird, mark == RankMark::Third);
    const std::string text = RankRangeText(range);
    ui::SetActive(rankText, !text.empty());
    ui::SetText(rankText, text);
    LoadItemIcon(sp, row.reward());
}

// ===== a crown milestone =====

void PVERewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PVERewardItem>(std::string(kClassName), "UIWidget");
}

void PVERewardItem::InitUIRefs() {
    // SetData and RefreshStatus also call this method, so the flag keeps the lookups and the click
    // binding to a single run.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    claimButton = GetUIRef<platform::GameObject>("claimButton");
    sp = GetUIRef<ui::SpriteLoader>("sp");
    canRecv = GetUIRef<platform::GameObject>("canRecv");
    recved = GetUIRef<platform::GameObject>("recved");
    valueText = GetUIRef<platform::ui::Text>("valueText");
    // The group is not a named reference: it is the parent of the value text, so hiding it hides
    // the number together with whatever else sits under that parent.
    if (platform::ui::Text* text = valueText.Get()) {
        valueGroup = text->GetGameObject()->GetParent();
    }
    BindButton("clickBtn", [this] { OnClick(); });
}

void PVERewardItem::SetData(const cfg::PvePhaseReward& row) {
    InitUIRefs();
    // The copy is what later refreshes, clicks and tips read, so the caller's table row need not
    // stay alive.
    reward = row;
    ui::SetText(valueText, std::to_string(row.winnum()));
    RefreshStatus();
}

// Reads the progress afresh, so call it after the crowns or the claimed marks change. Without
// player data the crowns count as 0 and nothing as taken, which leaves a milestone with a positive
// goal locked. With a goal of 300, 260 crowns give cantRecv, 300 give canRecv, and 300 with the
// mark set give recved and the opened icon.
void PVERewardItem::RefreshStatus() {
    InitUIRefs();
    const player::PlayerData* player = ui::UIServices::Player();
    const auto* data = player != nullptr ? player->Data() : nullptr;
    const int32_t battleNum = data != nullptr ? data->pvebattlenum() : 0;
    bool taken = false;
    if (data != nullptr) {
        const auto it = data->pverewardgeted().find(reward.id());
        // An entry that is present but false still counts as not taken.
        taken = it != data->pverewardgeted().end() && it->second;
    }
    status = PhaseStatusOf(reward.winnum(), battleNum, taken);
    if (ui::SpriteLoader* icon = sp.Get()) {
        icon->Load("Item/" + (status == PhaseStatus::recved ? reward.openicon() : reward.icon()));
    }
    ui::SetActive(valueGroup, status == PhaseStatus::cantRecv);
    ui::SetActive(recved, status == PhaseStatus::recved);
    ui::SetActive(canRecv, status == PhaseStatus::canRecv);
    ui::SetActive(claimButton, status == PhaseStatus::canRecv);
}

// Branches on the status of the last refresh, not on one worked out now, so the progress may have
// moved on since; the claim and the locked tip each allow for that below.
void PVERewardItem::OnClick() {
    player::PlayerData* player = ui::UIServices::Player();
    const auto* data = player != nullptr ? player->Data() : nullptr;
    switch (status) {
    case PhaseStatus::canRecv: {
        activity::PveActivityCtr* pve = player != nullptr ? activity::PveActivityCtr::Of(*player) : nullptr;
        if (pve == nullptr) {
            platform::log::Warning("[Pve] no weekly battle controller: phase reward {} is not claimed", reward.id());
            return;
        }
        // The controller has the final say, since the stored status may be out of date; a refusal
        // leaves the tile as it is.
        if (!pve->CanClaimPhaseReward(reward)) {
            return;
        }
        // The battle's controller claims the phase (its mark and its items in one save); the pop-up only shows it.
        const cfg::PvePhaseReward row = reward;
        // The callback holds its own copy of the row, so binding this item to another milestone
        // before it runs does not change which phase is claimed. With no pop-up flow registered,
        // the claim is made directly.
        if (ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
            (void)ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(
                {.Rewards = activity::PveActivityCtr::PhaseRewards(row), .TitleKey = "UI_PVPReward"},
                [pve, row] { pve->ClaimPhaseReward(row); });
        } else {
            pve->ClaimPhaseReward(row);
        }
        // The status is read back from the player's data rather than set to recved here, so a
        // claim that left no mark keeps the tile claimable.
        RefreshStatus();
        return;
    }
    case PhaseStatus::cantRecv: {
        const int32_t battleNum = data != nullptr ? data->pvebattlenum() : 0;
        // Tells how many crowns are still needed: a goal of 300 with 260 crowns gives 40. The
        // floor of 0 covers crowns that passed the goal after the last refresh.
        ShowTip(ui::Match3TextOf("PVP_rewardtips0", std::max(0, reward.winnum() - battleNum)));
        return;
    }
    case PhaseStatus::recved:
        ShowTip(ui::Match3Text("PVP_rewardtips1"));
        return;
    }
}

// Locked and claimed milestones share this tip; the contents come from the bound row and just the
// title differs.
void PVERewardItem::ShowTip(std::string title) {
    ui::TooltipManager::Instance()->DisplayTooltip({reward.reward().begin(), reward.reward().end()},
                                                   {reward.nums().begin(), reward.nums().end()}, GetGameObject(), 4,
                                                   400, -80, 4, 1.0f, std::move(title));
}

// ===== the reward detail box =====

// The common tooltip's fields, seen as members of the box.
template <class V> V PveRewardDetail::*AsDetail(V ui::Tooltip::*member) {
    // Even when written through the derived class, a pointer to an inherited member has the base
    // class's type, so the cast is what makes it a member of PveRewardDetail.
    return static_cast<V PveRewardDetail::*>(member);
}

void PveRewardDetail::RegisterType() {
    platform::ui::ComponentRegistry::Register<PveRewardDetail>(std::string(kClassName))
        .Field("titleText", AsDetail(&ui::Tooltip::titleText))
        .Field("scRect", AsDetail(&ui::Tooltip::scRect))
        .Field("detailRoot", AsDetail(&ui::Tooltip::detailRoot))
        .Field("showRoot", AsDetail(&ui::Tooltip::showRoot))
        .Field("rewardItem", AsDetail(&ui::Tooltip::rewardItem))
        .Field("rewardRoot", AsDetail(&ui::Tooltip::rewardRoot))
        .Field("closeBtn", AsDetail(&ui::Tooltip::closeBtn))
        .Field("layout", AsDetail(&ui::Tooltip::layout));
}

// The box belongs to its panel: the close button only hides it (the tooltip manager never owned it).
void PveRewardDetail::Awake() {
    if (platform::ui::Button* button = closeBtn.Get()) {
        button->OnClick().AddListener([this] { OnCloseDetail(); });
    }
}

void PveRewardDetail::OnShowRewards(std::span<const int> rewards, std::span<const int> nums,
                                    const platform::GameObject* root, int limitW, int offsetW, int offsetH,
                                    float scale, int constraintCount) {
    ShowReward(ExtractRewards(rewards, nums), root, limitW, offsetW, offsetH, scale, constraintCount);
}

// Hides detailRoot and not the component's own object; an unset reference makes this a no-op.
void PveRewardDetail::OnCloseDetail() {
    if (platform::GameObject* detail = detailRoot.Get()) {
        detail->SetActive(false);
    }
}

std::vector<PVERewardItem*> FillMilestoneTrack(PVERewardItem* templ, platform::GameObject* root,
                                               platform::ui::Slider* slider, int32_t crowns,
                                               std::span<PVERewardItem* const> made) {
    // The old copies go before the checks below, so a fill that fails leaves no stale milestones.
    // The caller must pass no null entries and must drop its old pointers afterwards in favour of
    // the returned list.
    for (PVERewardItem* old : made) {
        platform::Destroy(old->GetGameObject());
    }
    std::vector<PVERewardItem*> milestones;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* phases = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PvePhaseRewards>() : nullptr;
    if (phases == nullptr || templ == nullptr || root == nullptr) {
        return milestones;
    }
    templ->GetGameObject()->SetActive(false);
    std::vector<int32_t> winNums;
    // Goals are gathered in table order, which ties track.x[i] to rewards(i) in the loop below.
    for (const auto& row : phases->rewards()) {
        winNums.push_back(row.winnum());
    }
    const auto* rect = platform::ui::RectTransform::Of(root);
    // A root without a RectTransform is laid out with a width of 0.
    const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
    const MilestoneLayout track = MilestonesOf(winNums, crowns, width);
    for (int i = 0; i < phases->rewards_size(); ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        auto* item = copy != nullptr ? copy->GetComponent<PVERewardItem>() : nullptr;
        if (item == nullptr) {
            // A copy that fails is left out of the result, but positions go by table index, so the
            // milestones after it keep their places.
            continue;
        }
        ui::PrefabLoader::PlaceAtOrigin(*copy);
        // The template was switched off above, so its copies need switching on.
        copy->SetActive(true);
        if (auto* at = platform::ui::RectTransform::Of(copy)) {
            at->SetAnchoredPosition({track.x[static_cast<size_t>(i)], 0.0f});
        }
        item->SetData(phases->rewards(i));
        milestones.push_back(item);
    }
    if (slider != nullptr) {
        // The range is set before the value, so the value is applied against the new range and not
        // the earlier fill's. A maximum of 0 is replaced by 1 to keep the range from being empty.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(track.sliderMax > 0.0f ? track.sliderMax : 1.0f);
        slider->SetValue(track.sliderValue);
    }
    return milestones;
}

} // namespace orvel::liveops::makeup_battle
