/*
 * Runs the reward track page: a strip of level widgets, a token bar, the daily gift and the shop
 * lock. OnOpen builds the widgets on the first opening and then starts ShowLevels, which moves the
 * strip from the level last shown to the level now reached. That last shown level and the bar's
 * fill live in preferences, so progress made elsewhere is played on the next opening. While
 * m_animating is set, token changes do not touch the bar and the report waits. StopAnimations must
 * come before a new level run, so that two runs never move the strip together.
 */
#include "shop/battlepass/panels/UIBattlePassRewardStage.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlePassRewardWidget.h"
#include "shop/battlepass/panels/UIBattlepass.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/win/UIWelldonePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

namespace {

// Null while there is no pass; callers then go on with the values they hold and store nothing.
platform::prefs::Preferences* Prefs() {
    Battlepass* pass = BattlepassPanels::Pass();
    return pass != nullptr ? &pass->Prefs() : nullptr;
}

} // namespace

void UIBattlePassRewardStage::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("DetailButton", [this] { PushRule(); });
    BindButton("activateBtn", [this] { OnActivateClick(); });
    BindButton("ShopButton", [this] { OnShopButtonClick(); });
    BindButton("DailyButton", [this] { OnDailyButtonClick(); });
    BindButton("PurchaseLevelButton", [this] { OnPlayClick(); });
}

float UIBattlePassRewardStage::StripPosition(int32_t level) {
    // Levels 0 and 1 both sit at the strip's start. From there each level moves it one pitch to
    // the left: level 2 gives -1 pitch, level 5 gives -4.
    return level < 2 ? 0.0f : -(static_cast<float>(level) - 1.0f) * kLevelPitch;
}

void UIBattlePassRewardStage::OnOpen() {
    InitUIRefs();
    ui::SetActive(GetGameObject(), true);
    if (platform::prefs::Preferences* prefs = Prefs()) {
        // What the player last saw, not what the pass holds now; the animations start from here.
        m_currentCoinProgress = prefs->GetFloat(P::kCoinProgressPref, 0.0f);
        m_currentLevel = prefs->GetInt(P::kLevelPref, 0);
    }
    bool firstOpen = false;
    if (!m_HadInit) {
        m_HadInit = true;
        RefreshUI();
        Battlepass* pass = P::Pass();
        if (pass != nullptr && pass->LocalData() != nullptr && pass->LocalData()->isfirstopenbp()) {
            if (player::PlayerData* player = ui::UIServices::Player()) {
                // The flag is cleared and saved before the slide starts, so a slide that is cut
                // short is not played again on the next opening.
                player->Data()->mutable_battlepassdata()->set_isfirstopenbp(false);
                player->Save(false);
                firstOpen = true;
            }
        }
    }
    StopAnimations();
    // With the page hidden by a parent no level run starts. RefreshLevelProgress can start one
    // once it is visible.
    if (GetGameObject()->IsActiveInHierarchy()) {
        m_levelRoutine = StartRoutine(ShowLevels(firstOpen));
    }
    m_reportFrames = kReportAfterFrames;
    // Subscribed once per opening; OnClose resets the listener, and the Active test keeps a second
    // OnOpen from counting each token change twice.
    if (player::PlayerData* player = ui::UIServices::Player(); player != nullptr && !m_propListener.Active()) {
        m_propListener = player->OnPropChanged.Subscribe([this](int32_t id, int32_t num) { OnPropChanged(id, num); });
    }
}

void UIBattlePassRewardStage::LateUpdate() {
    // Reported once the levels stand still (their buttons are where a tap finds them).
    if (m_reportFrames > 0 && !m_animating && --m_reportFrames == 0) {
        ReportShown();
    }
}

void UIBattlePassRewardStage::ReportShown() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    // For the window tests: the token text and the first waiting claim of each row.
    std::string line = fmt::format("[Battlepass] track shown: level {}, paid {}, tokens {}", pass->CurrentLevel(),
                                   pass->OwnsPaidTrack() ? "open" : "locked",
                                   GetUIRef<platform::ui::Text>("MoneyNum") != nullptr
                                       ? GetUIRef<platform::ui::Text>("MoneyNum")->GetText()
                                       : std::string("?"));
    for (const char* claim : {"FreeClaimBtn", "PurClaimBtn"}) {
        // Widgets are in level order and the loop stops at the first visible button, so the lowest
        // waiting level of each row is reported.
        for (UIBattlePassRewardWidget* widget : m_itemRewards) {
            platform::GameObject* button = P::Object(*widget, claim);
            if (button != nullptr && button->IsActiveInHierarchy()) {
                line += fmt::format(", {} {} {}", claim, widget->Level(), platform::ui::WindowPosition(*button));
                break;
            }
        }
    }
    if (platform::GameObject* activate = P::Object(*this, "activateBtn");
        activate != nullptr && activate->IsActiveInHierarchy()) {
        line += fmt::format(", activate {}", platform::ui::WindowPosition(*activate));
    }
    platform::log::Info("{}", line);
}

void UIBattlePassRewardStage::OnClose() {
    // The widgets and m_HadInit stay, so the next OnOpen reuses the strip and goes straight to the
    // animation.
    StopAnimations();
    ui::SetActive(GetGameObject(), false);
    m_propListener.Reset();
}

void UIBattlePassRewardStage::RefreshUI() {
    Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    m_seasonShopMoney = pass->GetTokenID();
    m_isDefaultPass = !pass->OwnsPaidTrack();
    P::SetShown(*this, "unLockImg", m_isDefaultPass);
    P::SetShown(*this, "activateBtn", m_isDefaultPass);
    P::LoadItemIcon(*this, "MoneyType", m_seasonShopMoney);
    auto* templ = GetUIRef<UIBattlePassRewardWidget>("FreeItemProp");
    if (templ != nullptr) {
        ui::SetActive(templ->GetGameObject(), false);
        for (int32_t level = 0; level < pass->LevelCount(); ++level) {
            // The index in m_itemRewards is the level, counted from 0. Copies are made just for
            // levels that have none yet, so a second call refreshes the same widgets. The template
            // is hidden, hence each copy is switched on after it is made.
            if (static_cast<size_t>(level) >= m_itemRewards.size()) {
                platform::GameObject* copy = ui::UIHelper::ElemGenerator(*templ->GetGameObject());
                ui::SetActive(copy, true);
                m_itemRewards.push_back(copy->GetComponent<UIBattlePassRewardWidget>());
            }
            m_itemRewards[static_cast<size_t>(level)]->RefreshUI(level, m_isDefaultPass);
        }
    }
    RefreshDaily();
    RefreshShopLock();
}

void UIBattlePassRewardStage::StopAnimations() {
    m_levelRoutine.Stop();
    m_coinRoutine.Stop();
    if (m_stripTween.IsValid()) {
        m_stripTween.Kill();
    }
    m_stripTween = {};
    // A stopped ShowLevels never reaches the line that clears this. Left set, it would keep the
    // report and the token bar waiting.
    m_animating = false;
}

void UIBattlePassRewardStage::RefreshLevelProgress() {
    // Plays on from the stored level without the first-opening slide. The running animation goes
    // first, or both would set the strip's position.
    StopAnimations();
    if (GetGameObject()->IsActiveInHierarchy()) {
        m_levelRoutine = StartRoutine(ShowLevels(false));
    }
}

float UIBattlePassRewardStage::StripX() {
    auto* strip = platform::ui::RectTransform::Of(P::Object(*this, "StageRectTransform"));
    return strip != nullptr ? strip->GetAnchoredPosition().x : 0.0f;
}

void UIBattlePassRewardStage::SetStripX(float x) {
    platform::GameObject* object = P::Object(*this, "StageRectTransform");
    if (auto* strip = platform::ui::RectTransform::Of(object)) {
        auto position = strip->GetAnchoredPosition();
        position.x = x;
        strip->SetAnchoredPosition(position);
    }
    // The strip's scroll view would carry the moves on as a flick.
    if (platform::GameObject* viewport = object != nullptr ? object->GetParent() : nullptr) {
        if (auto* scroll = viewport->GetComponent<platform::ui::ScrollRect>()) {
            scroll->StopMovement();
        }
    }
}

platform::Routine UIBattlePassRewardStage::ShowLevels(bool firstOpen) {
    // Set for the whole sequence, including the waits inside it, and cleared after the last step.
    m_animating = true;
    if (firstOpen) {
        co_await FirstOpenBp();
    }
    co_await LevelProgressAni();
    m_animating = false;
}

platform::Routine UIBattlePassRewardStage::FirstOpenBp() {
    if (m_itemRewards.empty()) {
        co_return;
    }
    // The slide goes from the end of the track back to the player's level, to show all the rewards
    // once. With 30 widgets and level 3 the strip moves from -28 pitches to -2.
    const int32_t last = static_cast<int32_t>(m_itemRewards.size()) - 1;
    const float to = StripPosition(std::clamp(m_currentLevel, 0, last));
    auto* back = GetUIRef<platform::ui::Button>("BackButton");
    if (back != nullptr) {
        back->SetInteractable(false);
    }
    SetStripX(StripPosition(last));
    m_stripTween =
        platform::ui::Tweens::Float(StripPosition(last), to, kFirstOpenSeconds, [this](float x) { SetStripX(x); });
    m_stripTween.SetLink(GetGameObject());
    // The wait lasts as long as the tween but is not tied to it, so the exact end position is set
    // afterwards.
    co_await platform::Seconds{kFirstOpenSeconds};
    SetStripX(to);
    if (back != nullptr) {
        back->SetInteractable(true);
    }
}

platform::Routine UIBattlePassRewardStage::LevelProgressAni() {
    Battlepass* pass = P::Pass();
    if (pass == nullptr || m_itemRewards.empty()) {
        co_return;
    }
    const int32_t count = static_cast<int32_t>(m_itemRewards.size());
    // Kept within the widgets that exist, since level and target are used as indexes below.
    const int32_t target = std::clamp(pass->CurrentLevel(), 0, count - 1);
    if (platform::prefs::Preferences* prefs = Prefs()) {
        m_currentLevel = prefs->GetInt(P::kLevelPref, 0);
    }
    // A level lower than the one last shown (a new season) is jumped to at once.
    const int32_t from = std::clamp(m_currentLevel, 0, target);
    // Gives null outside the track, which the neighbour lookups rely on: at the last level target
    // + 1 has no widget. Levels from + 1 to target always have one.
    const auto widget = [this, count](int32_t level) {
        return level >= 0 && level < count ? m_itemRewards[static_cast<size_t>(level)] : nullptr;
    };
    // Every level first gets its true state; the block below then covers up just the newly reached
    // ones. In the other order the refresh would undo the locks.
    for (UIBattlePassRewardWidget* level : m_itemRewards) {
        level->RefreshState();
    }
    if (from < target) {
        // The levels reached since look as they did until the strip gets there.
        P::SetShown(*this, "ShopOpen", false);
        for (int32_t level = from + 1; level <= target; ++level) {
            widget(level)->SetLock();
        }
        if (UIBattlePassRewardWidget* next = widget(target + 1)) {
            P::SetShown(*next, "ReachBg", false);
        }
        if (UIBattlePassRewardWidget* reach = widget(from + 1)) {
            P::SetShown(*reach, "ReachBg", true);
        }
    }
    SetStripX(StripPosition(from));
    // The token bar fills up before the strip moves, and its texts already show the new level.
    co_await RefreshCoinProgress();
    if (from < target) {
        if (UIBattlePassRewardWidget* reach = widget(from + 1)) {
            co_await reach->PlayForwardReachBgAni();
        }
        // The slide runs beside the fills awaited below. From 3 to 5 it takes 3 level times: two
        // levels plus one, which leaves it the longer of the two.
        m_stripTween = platform::ui::Tweens::Float(StripPosition(from), StripPosition(target),
                                                   static_cast<float>(target - from + 1) * kLevelSeconds,
                                                   [this](float x) { SetStripX(x); })
                           .SetEase(platform::ui::Ease::OutSine)
                           .SetLink(GetGameObject());
        for (int32_t level = from + 1; level <= target; ++level) {
            co_await widget(level)->PlayRightProgress();
        }
        if (UIBattlePassRewardWidget* next = widget(target + 1)) {
            co_await next->PlayBackwardsReachBgAni();
        }
    }
    // The slide is longer than the fills: the levels settle once it has ended.
    while (m_stripTween.IsActive() && m_stripTween.IsPlaying()) {
        co_await platform::NextFrame{};
    }
    SetStripX(StripPosition(target));
    // Read again, because the paid track may have been bought while the animation was waiting.
    m_isDefaultPass = !pass->OwnsPaidTrack();
    for (UIBattlePassRewardWidget* level : m_itemRewards) {
        level->RefreshState();
    }
    RefreshShopLock();
    // The effect belongs to the moment of unlocking: the last level must have been reached in this
    // very run. Opening a finished track again has from equal to target and shows none.
    if (from < target && target == count - 1 && pass->OwnsPaidTrack()) {
        P::SetShown(*this, "shopUnLockFx", true);
        // Started without being awaited, so the level run ends and m_animating clears while the
        // effect is still showing.
        StartRoutine(DelayHideFx());
    }
    m_currentLevel = target;
    if (platform::prefs::Preferences* prefs = Prefs()) {
        // Stored at the end on purpose: a run that is stopped earlier leaves the old level, and
        // the next one plays the same levels again.
        prefs->SetInt(P::kLevelPref, target);
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

platform::Routine UIBattlePassRewardStage::DelayHideFx() {
    co_await platform::Seconds{kUnlockFxSeconds};
    P::SetShown(*this, "shopUnLockFx", false);
}

platform::Routine UIBattlePassRewardStage::RefreshCoinProgress() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr || pass->Season() == nullptr) {
        co_return;
    }
    const int32_t tokens = pass->GetTokenNumber();
    const int32_t level = pass->CurrentLevel();
    // A full bar is the answer for the last level, which has no next goal; the texts then show
    // that level and the bare token count.
    float target = 1.0f;
    if (level + 1 < pass->LevelCount()) {
        const int32_t need = pass->Season()->levels[static_cast<size_t>(level + 1)].collectNum;
        P::SetText(*this, "MoneyNum", std::to_string(tokens) + "/" + std::to_string(need));
        P::SetText(*this, "ReachLevel", std::to_string(level + 1));
        // At level 4 with 30 tokens and 50 needed, the text is "30/50", the level shown is 5 and
        // the bar goes to 0.6. A need of 0 counts as full, which also avoids the division.
        target = need > 0 ? static_cast<float>(tokens) / static_cast<float>(need) : 1.0f;
    } else {
        P::SetText(*this, "ReachLevel", std::to_string(level));
        P::SetText(*this, "MoneyNum", std::to_string(tokens));
    }
    P::SetShown(*this, "CoinFull", false);
    if (std::abs(m_currentCoinProgress - target) > kCoinStep) {
        co_await CoinProgressAni(target);
    } else {
        // Close enough: set at once, and the stored value stays as it was.
        m_currentCoinProgress = target;
        SetBar(target);
    }
}

void UIBattlePassRewardStage::SetBar(float progress) {
    if (auto* bar = platform::ui::RectTransform::Of(P::Object(*this, "coinProgress"))) {
        // Progress may exceed 1 when more tokens are held than needed, so the width is capped: 60
        // of 50 draws a full bar, not 1.2 widths.
        bar->SetSizeDelta({std::min(progress, 1.0f) * kBarWidth, kBarHeight});
    }
}

platform::Routine UIBattlePassRewardStage::CoinProgressAni(float next) {
    const float goal = std::min(next, 1.0f);
    platform::ui::Tweens::Float(m_currentCoinProgress, goal, kCoinSeconds, [this](float value) {
        m_currentCoinProgress = value;
        SetBar(value);
    }).SetLink(GetGameObject());
    co_await platform::Seconds{kCoinSeconds};
    // The tween reports through its callback, so the exact goal is set once its time is over, then
    // stored for the next opening.
    m_currentCoinProgress = goal;
    SetBar(goal);
    if (platform::prefs::Preferences* prefs = Prefs()) {
        prefs->SetFloat(P::kCoinProgressPref, goal);
    }
}

void UIBattlePassRewardStage::RefreshDaily() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr || pass->Season() == nullptr) {
        return;
    }
    const bool taken = !pass->CanClaimDailyGift();
    P::SetShown(*this, "DailyOpen", taken);
    P::SetShown(*this, "DailyNotOpen", !taken);
    P::LoadItemIcon(*this, "DailyItemImg", pass->Season()->dailyGift.itemId);
    ORVEL_GCC12_STRING_COPY_BEGIN
    P::SetText(*this, "DailyItemNum", "x" + std::to_string(pass->Season()->dailyGift.count));
    ORVEL_WARNINGS_END
}

void UIBattlePassRewardStage::RefreshShopLock() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    // Levels count from 0, so with 10 levels the shop opens at level 9, and only with the paid
    // track.
    const bool open = pass->OwnsPaidTrack() && pass->CurrentLevel() >= pass->LevelCount() - 1;
    P::SetShown(*this, "ShopLock", !open);
    P::SetShown(*this, "ShopOpen", open);
}

void UIBattlePassRewardStage::OnPropChanged(int32_t id, int32_t num) {
    // While the levels animate the bar is theirs; otherwise the bar follows the tokens.
    if (id == m_seasonShopMoney && !m_animating && GetGameObject()->IsActiveInHierarchy()) {
        // Several token changes in a row each restart the refresh; the earlier routine is stopped
        // so that just the latest one goes on.
        m_coinRoutine.Stop();
        m_coinRoutine = StartRoutine(RefreshCoinProgress());
    }
}

void UIBattlePassRewardStage::PushRule() {
    // The page is a part of the main panel, so the manager is reached through the UIBattlepass
    // above it. Without that parent nothing opens.
    if (auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>()) {
        if (ui::UIManager* manager = host->PanelManager()) {
            manager->Push(P::kRulePanel);
        }
    }
}

void UIBattlePassRewardStage::OnActivateClick() {
    // Ownership is asked now rather than read from m_isDefaultPass, which dates from the last
    // refresh. With the paid track owned, the button leads to the rules.
    if (!P::OwnsPaidTrack()) {
        if (OnClickActivate) {
            OnClickActivate();
        }
    } else {
        PushRule();
    }
}

void UIBattlePassRewardStage::OnShopButtonClick() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    // Must stay the same test as in RefreshShopLock, or the lock picture and the tap would
    // disagree.
    if (pass->OwnsPaidTrack() && pass->CurrentLevel() >= pass->LevelCount() - 1) {
        if (OnClickShop) {
            OnClickShop();
        }
        return;
    }
    // Locked: the lock shakes and a toast tells how to open the shop.
    P::ShakeLock(*this, "ShopLock");
    if (auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>()) {
        if (ui::UIManager* manager = host->PanelManager()) {
            manager->ShowTip(manager->Localize("ui_Newbattlepass_shop_opentext"));
        }
    }
}

void UIBattlePassRewardStage::OnDailyButtonClick() {
    Battlepass* pass = P::Pass();
    // A refused claim leaves the daily marks as they are; they change only after the pass has
    // accepted it.
    if (pass == nullptr || !pass->ClaimDailyGift()) {
        return;
    }
    RefreshDaily();
}

void UIBattlePassRewardStage::OnPlayClick() {
    auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>();
    // Taken before the host closes, since it is still needed afterwards to ask about the won
    // panel.
    ui::UIManager* manager = host != nullptr ? host->PanelManager() : nullptr;
    if (manager == nullptr) {
        return;
    }
    host->Close();
    // Opened from the won panel, the player goes on from there.
    if (!manager->IsLoaded<ui::level::UIWelldonePanel>()) {
        ui::level::UIMatch3StartPanel::Enter();
    }
}

} // namespace orvel::shop::battlepass
