/*
 * Draws one level of the reward track from the season table and the claim record, and turns taps
 * into claims or hint toasts. RefreshUI fills the parts fixed for a level (icons, counts, number)
 * and ends in RefreshState, which sets everything that changes with progress, ownership and
 * claims. Claim returns to RefreshState whether or not the reward was granted, so the buttons
 * follow the pass's record. The claimed flags are copies taken from the pass; the tap hints read
 * these copies, so they are only as fresh as the last refresh or level animation.
 */
#include "shop/battlepass/panels/UIBattlePassRewardWidget.h"

#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlepass.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIBattlePassRewardWidget::InitUIRefs() {
    // RefreshUI calls this on every refresh; without the guard each call would bind the four
    // buttons again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("FreeClaimBtn", [this] { OnFreeClaimBtnClick(); });
    BindButton("PurClaimBtn", [this] { OnPurClaimBtnClick(); });
    BindButton("FreeItemBtn", [this] { ShowDetail(OnFreeItemBtnClick()); });
    BindButton("PurchaseItemBtn", [this] { ShowDetail(OnPurchaseItemBtnClick()); });
}

void UIBattlePassRewardWidget::ShowDetail(const std::string& key) {
    // The toast goes through the manager of the enclosing pass panel. An empty key, or a widget
    // with no such panel above it, shows nothing.
    auto* host = key.empty() ? nullptr : GetGameObject()->GetComponentInParent<UIBattlepass>();
    if (ui::UIManager* manager = host != nullptr ? host->PanelManager() : nullptr) {
        manager->ShowTip(manager->Localize(key));
    }
}

void UIBattlePassRewardWidget::RefreshUI(int32_t level, bool isDefaultPass) {
    InitUIRefs();
    m_level = level;
    m_isDefaultPass = isDefaultPass;
    const Battlepass* pass = P::Pass();
    const BattlePassSeason* season = pass != nullptr ? pass->Season() : nullptr;
    // Valid levels run from 0 to LevelCount() - 1; outside that range, or with no season, the
    // visuals stay as they were.
    if (season == nullptr || level < 0 || level >= pass->LevelCount()) {
        return;
    }
    const schema::config::BattlePassLevel& entry = season->levels[static_cast<size_t>(level)];
    // Fills one side. A named icon wins and hides the count; the first item's own icon and count
    // are used only when the name is empty. With neither a name nor items, no icon is loaded and
    // the count is hidden.
    const auto side = [this](const std::vector<ItemCount>& items, const std::string& icon, const char* img,
                             const char* num) {
        if (icon.empty() && !items.empty()) {
            P::LoadItemIcon(*this, img, items.front().itemId);
            P::SetShown(*this, num, true);
            P::SetText(*this, num, fmt::format("x{}", items.front().count));
        } else {
            if (auto* loader = GetUIRef<ui::SpriteLoader>(img); loader != nullptr && !icon.empty()) {
                loader->Load("Reward/" + icon);
            }
            P::SetShown(*this, num, false);
        }
    };
    // A free reward of exactly one item ignores the table's icon: one item with count 5 shows its
    // own icon and "x5". The paid side follows the table, so the same single item with an icon
    // name set shows that icon and no count.
    side(entry.freeReward, entry.freeReward.size() == 1 ? std::string() : entry.row->freeicon(), "FreeImg", "FreeNum");
    side(entry.paidReward, entry.row->puricon(), "PurImg", "PurNum");
    P::SetText(*this, "Level", std::to_string(level));
    P::SetShown(*this, "leftProgressBg", level > 0); // nothing comes before the first level
    RefreshState();
}

void UIBattlePassRewardWidget::RefreshState() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    m_isFreeClaimed = pass->IsClaimed(m_level, true);
    m_isPurchaseClaimed = pass->IsClaimed(m_level, false);
    const bool owned = pass->OwnsPaidTrack();
    const bool reached = pass->IsLevelUnlocked(m_level);
    // The marker sits on the next level to reach: with current level 4 it shows on level 5.
    const bool isReach = m_level == pass->CurrentLevel() + 1;
    // Only PlayRightProgress turns this on, so a refresh ends its showing.
    P::SetShown(*this, "PurOpenLock", false);
    P::SetShown(*this, "PurLock", !owned);
    P::SetShown(*this, "FreeClaimed", reached && m_isFreeClaimed);
    P::SetShown(*this, "FreeClaimBtn", reached && !m_isFreeClaimed);
    P::SetShown(*this, "PurClaimed", reached && owned && m_isPurchaseClaimed);
    P::SetShown(*this, "PurClaimBtn", reached && owned && !m_isPurchaseClaimed);
    P::SetShown(*this, "leftProgress", reached && m_level > 0);
    // The last level has no neighbour to connect to: with 10 levels, level 9 fails 9 + 1 < 10.
    P::SetShown(*this, "rightProgress", reached && !isReach && m_level + 1 < pass->LevelCount());
    P::SetShown(*this, "ReachBg", isReach);
    // A refresh can arrive while PopIn is still scaling a button. The tween is killed before the
    // scale is reset, or it would go on overwriting the full size.
    for (const char* name : {"FreeClaimBtn", "PurClaimBtn"}) {
        if (auto* transform = platform::ui::Transform::Of(P::Object(*this, name))) {
            platform::ui::Tweens::Kill(transform);
            transform->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
}

// Changes visibility only; the claimed flags stay. PlayRightProgress later brings back the right
// connector and the waiting claim buttons, while the left connector returns with RefreshState.
void UIBattlePassRewardWidget::SetLock() {
    for (const char* name : {"leftProgress", "rightProgress", "PurClaimBtn", "FreeClaimBtn"}) {
        P::SetShown(*this, name, false);
    }
}

// Forwards grows the marker from 1 to 1.25, backwards shrinks it from 1.25 to 1. The marker is
// left shown at the end, so hiding it is up to RefreshState.
platform::Routine UIBattlePassRewardWidget::PulseReachBg(bool forwards) {
    platform::GameObject* marker = P::Object(*this, "ReachBg");
    auto* transform = platform::ui::Transform::Of(marker);
    if (transform == nullptr) {
        co_return;
    }
    constexpr float kBurstScale = 1.25f;
    ui::SetActive(marker, true);
    // Stops an earlier pulse, so that two tweens never drive the same scale.
    platform::ui::Tweens::Kill(transform);
    transform->SetLocalScale(forwards ? platform::ui::Vector3{1.0f, 1.0f, 1.0f}
                                      : platform::ui::Vector3{kBurstScale, kBurstScale, 1.0f});
    platform::ui::Tweens::DOScale(transform, forwards ? kBurstScale : 1.0f, kReachPulseSeconds)
        .SetEase(forwards ? platform::ui::Ease::OutQuad : platform::ui::Ease::OutBack)
        .SetLink(marker);
    co_await platform::Seconds{kReachPulseSeconds};
    // A forwards pulse ends at 1.25; without this the marker would stay enlarged the next time it
    // is shown.
    transform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

platform::Routine UIBattlePassRewardWidget::PlayForwardReachBgAni() {
    return PulseReachBg(true);
}

platform::Routine UIBattlePassRewardWidget::PlayBackwardsReachBgAni() {
    return PulseReachBg(false);
}

void UIBattlePassRewardWidget::PopIn(std::string_view name) {
    platform::GameObject* button = P::Object(*this, name);
    auto* transform = platform::ui::Transform::Of(button);
    if (transform == nullptr) {
        return;
    }
    constexpr float kPopFrom = 0.3f;
    constexpr float kPopSeconds = 0.25f;
    // Shrunk before it is activated, so the button never appears at full size ahead of the pop.
    transform->SetLocalScale({kPopFrom, kPopFrom, 1.0f});
    ui::SetActive(button, true);
    platform::ui::Tweens::DOScale(transform, 1.0f, kPopSeconds).SetEase(platform::ui::Ease::OutBack).SetLink(button);
}

// Meant for a level already reached: the claim buttons are popped in on the claim record alone,
// without asking whether the level is unlocked.
platform::Routine UIBattlePassRewardWidget::PlayRightProgress() {
    platform::GameObject* connector = P::Object(*this, "rightProgress");
    if (connector != nullptr && connector->GetComponent<platform::ui::Image>() != nullptr) {
        auto* fill = connector->GetComponent<platform::ui::Image>();
        // Emptied before it is shown, so a connector left full does not flash.
        fill->SetFillAmount(0.0f);
        ui::SetActive(connector, true);
        platform::ui::Tweens::DOFillAmount(fill, 1.0f, kProgressSeconds)
            .SetEase(platform::ui::Ease::Linear)
            .SetLink(connector);
    }
    // The wait sits outside the check above, so a level without a connector image takes the same
    // 0.4 s and the track's timing holds.
    co_await platform::Seconds{kProgressSeconds};
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        co_return;
    }
    // Read after the wait, because a claim may have been made while the connector filled; a button
    // for a claimed reward must not pop in.
    m_isFreeClaimed = pass->IsClaimed(m_level, true);
    m_isPurchaseClaimed = pass->IsClaimed(m_level, false);
    if (!m_isFreeClaimed) {
        PopIn("FreeClaimBtn");
    }
    if (pass->OwnsPaidTrack() && !m_isPurchaseClaimed) {
        PopIn("PurClaimBtn");
        P::SetShown(*this, "PurOpenLock", true);
    }
}

void UIBattlePassRewardWidget::Claim(bool isFree) {
    Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    // The pass decides whether the claim counts; this widget does no checks of its own on level or
    // ownership.
    const Battlepass::ClaimResult result = pass->ClaimReward(m_level, isFree);
    if (result != Battlepass::ClaimResult::Granted) {
        platform::log::Info("[Battlepass] level {} {} reward not claimed ({})", m_level, isFree ? "free" : "paid",
                            static_cast<int>(result));
        // Redraws from the pass, so a button that was out of date when tapped is corrected.
        RefreshState();
        return;
    }
    platform::log::Info("[Battlepass] level {} {} reward claimed", m_level, isFree ? "free" : "paid");
    // Granted is taken to mean that the season exists and holds m_level, so neither is checked
    // again here.
    const auto& level = pass->Season()->levels[static_cast<size_t>(m_level)];
    const std::vector<ItemCount>& items = isFree ? level.freeReward : level.paidReward;
    // Only a bundle opens the reward popup: two item kinds list both with their counts, a single
    // kind opens nothing from here.
    if (items.size() > 1) {
        std::vector<std::pair<int32_t, int32_t>> rewards;
        for (const ItemCount& item : items) {
            rewards.emplace_back(item.itemId, item.count);
        }
        if (player::PlayerData* player = ui::UIServices::Player()) {
            player->Services().presentation->OpenCommonReward(rewards);
        }
    }
    RefreshState();
}

void UIBattlePassRewardWidget::OnFreeClaimBtnClick() {
    Claim(true);
}

void UIBattlePassRewardWidget::OnPurClaimBtnClick() {
    Claim(false);
}

// An empty key makes ShowDetail do nothing, which is how a claimed reward stays silent when
// tapped.
std::string UIBattlePassRewardWidget::OnFreeItemBtnClick() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr || m_isFreeClaimed) {
        return {};
    }
    return pass->IsLevelUnlocked(m_level) ? "UI_claimreward" : "ui_Newbattlepass_main_needmorekeys";
}

std::string UIBattlePassRewardWidget::OnPurchaseItemBtnClick() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return {};
    }
    // Comes before the claimed check, so the lock shakes whenever the paid track is not owned,
    // whichever text follows.
    if (!pass->OwnsPaidTrack()) {
        P::ShakeLock(*this, "PurLock");
    }
    if (m_isPurchaseClaimed) {
        return {};
    }
    if (pass->IsLevelUnlocked(m_level)) {
        return "UI_claimreward";
    }
    // Below the required level the hint depends on ownership: owners get the keys text, others the
    // purchase text.
    return pass->OwnsPaidTrack() ? "ui_Newbattlepass_main_needmorekeys" : "ui_Newbattlepass_helppage_needpur";
}

} // namespace orvel::shop::battlepass
