/*
 * Shows one reward row and carries out its claim. SetData copies the row and binds the buttons,
 * then RefreshStatus derives every visible part from two flags: finish, from the level count
 * passed in, and recved, read from the issue. OnClick relies on those flags as last refreshed,
 * saves the claim and hands the stage to the callback, through which the owner refreshes the slot.
 */
#include "shop/totalpass/TotalPassRewardItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/TotalPassTables.h"
#include "shop/claims/ClaimInOneSave.h"
#include "shop/totalpass/TotalPassControler.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include <fmt/format.h>

#include <vector>

namespace orvel::shop::totalpass {

using ui::SetActive;

std::vector<ItemReward> TotalPassRewardItem::RewardsOf(const cfg::PBKxRewardItem& reward) {
    std::vector<ItemReward> rewards;
    // Stops at the shorter list: three item types with two counts give two rewards.
    for (int i = 0; i < reward.itemtype_size() && i < reward.itemnum_size(); ++i) {
        rewards.emplace_back(reward.itemtype(i), reward.itemnum(i));
    }
    return rewards;
}

void TotalPassRewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<TotalPassRewardItem>("TotalPassRewardItem")
        .Field("valueText", &TotalPassRewardItem::valueText)
        .Field("canRecvFx", &TotalPassRewardItem::canRecvFx)
        .Field("btn", &TotalPassRewardItem::btn)
        .Field("line", &TotalPassRewardItem::line)
        .Field("detailRoot", &TotalPassRewardItem::detailRoot)
        .Field("iconLoader", &TotalPassRewardItem::iconLoader)
        .Field("iconOpenLoader", &TotalPassRewardItem::iconOpenLoader)
        .Field("getedObj", &TotalPassRewardItem::getedObj)
        .Field("countRoot", &TotalPassRewardItem::countRoot)
        .Field("detailBtn", &TotalPassRewardItem::detailBtn);
}

TotalPassActivityData* TotalPassRewardItem::Issue() {
    player::PlayerData* player = ui::UIServices::Player();
    TotalPassControler* pass = player != nullptr ? TotalPassControler::Of(*player) : nullptr;
    return pass != nullptr ? pass->validConfig() : nullptr;
}

// Also called by SetData, so the buttons work whichever call comes first. Without m_bound a second
// call would add the listeners again and one tap would run OnClick twice.
void TotalPassRewardItem::Awake() {
    if (m_bound) {
        return;
    }
    m_bound = true;
    if (platform::ui::Button* claim = btn.Get()) {
        claim->OnClick().AddListener([this] { OnClick(); });
    }
    if (platform::ui::Button* details = detailBtn.Get()) {
        details->OnClick().AddListener([this] { OnShowDetail(); });
    }
}

void TotalPassRewardItem::SetData(const cfg::PBKxRewardItem& config, std::function<void(int32_t)> callback,
                                  int32_t start) {
    Awake();
    // A copy, so the slot does not depend on how long the caller's row lives.
    itemData = config;
    m_hasData = true;
    clickCallBack = std::move(callback);
    startValue = start;
    ui::SetText(valueText, std::to_string(config.levelnum()));
    const TotalPassActivityData* issue = Issue();
    const size_t groupSize = issue != nullptr ? issue->rewardDatas.size() : 0;
    // Hidden on the issue's last slot, which relies on stages counting from 1: with 12 rows it is
    // stage 12. The count covers the whole issue, so the last slot of an earlier page keeps its
    // line.
    SetActive(line, static_cast<size_t>(config.stage()) != groupSize);
    if (ui::SpriteLoader* closed = iconLoader.Get()) {
        closed->Load("Item/" + config.iconnormal());
    }
    if (ui::SpriteLoader* open = iconOpenLoader.Get()) {
        open->Load("Item/" + config.iconopen());
    }
    // Last, because it needs itemData and m_hasData.
    RefreshStatus(static_cast<float>(start));
}

// An unreached slot shows the closed icon and its count; a reached one the closed icon, the effect
// and the claim button; a claimed one the open icon and the claimed mark. The value is a level
// count, not a bar fill: a row of 10 is reached at exactly 10.
void TotalPassRewardItem::RefreshStatus(float value) {
    if (!m_hasData) {
        return;
    }
    const TotalPassActivityData* issue = Issue();
    recved = issue != nullptr && issue->GetRewardRecved(itemData.stage());
    finish = value >= static_cast<float>(itemData.levelnum());
    SetActive(iconOpenLoader, recved);
    SetActive(iconLoader, !recved);
    SetActive(canRecvFx, finish && !recved);
    SetActive(btn, finish && !recved);
    SetActive(getedObj, recved);
    SetActive(countRoot, !finish);
}

void TotalPassRewardItem::OnClick() {
    TotalPassActivityData* issue = Issue();
    player::PlayerData* player = ui::UIServices::Player();
    // The flags date from the last RefreshStatus, so this stops ordinary repeat taps before a save
    // is tried.
    if (!m_hasData || !finish || recved || issue == nullptr || player == nullptr) {
        return;
    }
    const int32_t stage = itemData.stage();
    const std::vector<ItemReward> rewards = RewardsOf(itemData);
    // The mark and the items in one save: the claim is checked again inside, against the record.
    if (!ClaimInOneSave(*player, rewards, player::EItemReason::TotalLevelPass,
                        [issue, stage] { return issue->MarkRewardRecved(stage); })) {
        // A failed claim ends here: no follow-up on the issue, no callback, and the slot stays as
        // it was.
        return;
    }
    issue->AfterRewardRecved(stage);
    // recved is not set here; it changes when the callback's owner calls RefreshStatus.
    if (clickCallBack) {
        clickCallBack(stage);
    }
}

void TotalPassRewardItem::OnShowDetail() {
    // A claimed slot has no tooltip.
    if (!m_hasData || recved) {
        return;
    }
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    const TotalPassActivityData* issue = Issue();
    if (tooltips == nullptr || issue == nullptr) {
        return;
    }
    std::vector<int> ids(itemData.itemtype().begin(), itemData.itemtype().end());
    std::vector<int> nums(itemData.itemnum().begin(), itemData.itemnum().end());
    std::string title;
    int offsetW = 300;
    // A reached slot gets a fixed title, with English text when there is no player state. An
    // unreached one names the wins still missing, counted from the issue's current level and not
    // from the value last passed to RefreshStatus.
    if (finish) {
        player::PlayerData* player = ui::UIServices::Player();
        title = player != nullptr ? player->GetLocalize("UI_Activity_TotalPass_rewardtips0", "Containing Rewards:")
                                  : std::string("Containing Rewards:");
        offsetW = 247;
    } else {
        title = ui::Match3TextOf("UI_Activity_TotalPass_rewardtips1",
                                 schema::config::TotalPassMissingWins(itemData, issue->TotalPassLevel));
    }
    tooltips->DisplayTooltip(std::move(ids), std::move(nums), detailRoot.Get(), 3, offsetW, 100, 0, 1.0f,
                             std::move(title));
}

} // namespace orvel::shop::totalpass
