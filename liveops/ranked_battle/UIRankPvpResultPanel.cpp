/*
 * Shows how a ranked battle ended, flies the money to the main screen's counter and leads back to
 * the home panel. OnOpen copies the battle's parameters, dresses both figures and sets a time for
 * the flight; Update acts on that time and on a second one that gives the tap back. The tap button
 * is blocked during the flight and returns on landing or at the deadline, whichever comes first.
 * TapToClose then launches the star if one is due and opens the home panel. The figures are
 * borrowed in OnOpen and must be returned in OnClose.
 */
#include "liveops/ranked_battle/UIRankPvpResultPanel.h"

#include "liveops/activity/RankPVPCtrl.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/ranked_battle/RankPvpPanelSupport.h"
#include "liveops/ranked_battle/RankPvpRules.h"
#include "liveops/ranked_battle/UIRankPvpPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/RankPvpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/fly/FlyBehaviour.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::liveops::ranked_battle {

namespace {

using platform::GameObject;
using ui::SetActive;

// The money flies once the result has shown for a moment.
constexpr double kFlyDelaySeconds = 0.6;
// Longer than a flight (lookups, 0.8 s on the way and the landing).
constexpr double kTapBackSeconds = 2.0;

// Null both when there is no config manager and when the table is absent, so one check by the
// caller covers the two.
template <class T> const T* ResultTable() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

} // namespace

void UIRankPvpResultPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIRankPvpResultPanel>(std::string(kClassName), "UIBase");
}

void UIRankPvpResultPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("TapButton", [this] { TapToClose(); });
}

void UIRankPvpResultPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast gives null for an empty or differently typed parameter, where
    // the reference form would throw.
    const auto* param = std::any_cast<ui::level::PvpResultOpenParam>(&Param());
    if (param == nullptr) {
        // Opened by name, with no battle behind it: the player's look on both sides, nothing paid.
        platform::log::Warning("[RankPvp] {} opened without a battle's result: nothing is paid", kUIName);
        ui::level::PvpResultOpenParam shown;
        // Without player data both look texts stay empty, and the figures are dressed from
        // whatever ParseLookText makes of that.
        if (const player::PlayerData* player = ui::UIServices::Player(); player != nullptr && player->Data()) {
            const auto& items = player->Data()->playermakeupitems();
            shown.MakeUpData = makeup_battle::LookText(std::vector<int32_t>(items.begin(), items.end()));
            shown.OpponentMakeUpData = shown.MakeUpData;
        }
        _openParam = std::move(shown);
    } else {
        _openParam = *param;
    }
    // From here on param is never null and points at the panel's own copy, which Update and
    // TapToClose read later.
    param = &*_openParam;

    _opponentMakeUpDataList = makeup_battle::ParseLookText(param->OpponentMakeUpData);
    _playerMakeUpDataList = makeup_battle::ParseLookText(param->MakeUpData);
    // The figures must be borrowed before Tool() is used to dress them.
    m_opponentFigure.Borrow(ui::RefObject(*this, "OpponentMakeUp"), UIName());
    m_playerFigure.Borrow(ui::RefObject(*this, "PlayerMakeUp"), UIName());
    makeup_battle::DressFigure(m_opponentFigure.Tool(), _opponentMakeUpDataList);
    makeup_battle::DressFigure(m_playerFigure.Tool(), _playerMakeUpDataList);

    const bool won = param->IsSuccess;
    if (auto* tips = GetUIRef<platform::ui::Text>("Tips")) {
        tips->SetLocalizedString(platform::l10n::LocalizedString("Match3", won ? "PVP_Victory" : "PVP_Defeated"));
    }
    // The battle's end paid it with the battle's record (RankPVPCtrl::SettleBattle); shown here only.
    m_money = param->MakeUpMoney;
    if (auto* count = GetUIRef<platform::ui::Text>("MakeUpMoneyCount")) {
        count->SetText(std::to_string(m_money));
    }
    platform::ui::Animator* animator = GetUIRef<platform::ui::Animator>("animator");
    if (animator != nullptr) {
        animator->SetEnabled(true);
    }
    // The star is switched on again for each victory, because PlayAddStarEffect hides it when the
    // panel is left.
    SetActive(ui::RefObject(*this, "RewardStar"), won);
    SetActive(ui::RefObject(*this, "MockEgg"), won);
    SetActive(ui::RefObject(*this, "MockHaha"), !won);
    if (animator != nullptr) {
        animator->SetTrigger(won ? "victory" : "defeated");
    }
    // Only a time is stored here. With an opening at 100.0 the flight starts in the first Update
    // at or after 100.6.
    m_flyAt = GetTime().RealtimeSinceStartup() + kFlyDelaySeconds;
    m_reportFrames = 2;
}

void UIRankPvpResultPanel::Update() {
    // OnOpen sets the counter to 2: the first Update lowers it to 1, and the second reaches 0 and
    // writes the line. After that the first test fails, so the line appears once per opening.
    if (m_reportFrames > 0 && --m_reportFrames == 0 && _openParam) {
        // For the scripts that tap by the log.
        GameObject* tap = ui::RefObject(*this, "TapButton");
        platform::log::Info("[UI] ranked result shown: {} {}, TapButton {}",
                            _openParam->IsSuccess ? "victory" : "defeat", m_money,
                            tap != nullptr ? platform::ui::WindowPosition(*tap) : "off screen");
    }
    // Read once for both timers. PlayCrownFly sets m_tapBackAt two seconds after a time no earlier
    // than this one, so the check below cannot fire in the same frame.
    const double now = GetTime().RealtimeSinceStartup();
    if (m_flyAt && now >= *m_flyAt) {
        // Cleared before the call, so the flight starts once per opening.
        m_flyAt.reset();
        PlayCrownFly();
    }
    // The fallback for a flight that never reports its landing. With a flight begun at 100.6 the
    // button returns at about 102.6; a landing before that has already cleared the time.
    if (m_tapBackAt && now >= *m_tapBackAt) {
        m_tapBackAt.reset();
        SetButtonInput(ui::RefObject(*this, "TapButton"), true);
    }
}

// The figures go back before the base class closes the panel; the next OnOpen borrows them again.
void UIRankPvpResultPanel::OnClose() {
    m_playerFigure.Return();
    m_opponentFigure.Return();
    UIBase::OnClose();
}

// Both ends of the flight are looked up before the button is blocked, so the early return leaves
// the tap usable.
void UIRankPvpResultPanel::PlayCrownFly() {
    GameObject* money = ui::RefObject(*this, "MakeupMoney");
    GameObject* icon = ui::UIServices::MainScreen().GetIconTransfrom(ui::EUIMainIcon::MakeUpMoney);
    if (money == nullptr || icon == nullptr) {
        return; // no main screen counter to fly to
    }
    SetButtonInput(ui::RefObject(*this, "TapButton"), false);
    m_tapBackAt = GetTime().RealtimeSinceStartup() + kTapBackSeconds;
    ui::UIServices::MainScreen().EnableIcon(ui::EUIMainIcon::MakeUpMoney, true);
    ui::FlyManager* flies = ui::FlyManager::Instance();
    // The target and the flyer are matched by id: the same kMakeUpMoneyFlyId goes to the flyer's
    // tagetMountID below, and both must be set before StartFly.
    ui::FlyTarget* target = ui::FlyTarget::AddFlyTarget(*icon, kMakeUpMoneyFlyId, nullptr);
    platform::ObjectRef<UIRankPvpResultPanel> self = this;
    // The landing may come after the panel has gone, hence the ObjectRef. Clearing the deadline
    // keeps Update from enabling the button a second time.
    target->onFlyComplete = [self](int) {
        if (UIRankPvpResultPanel* panel = self.Get()) {
            panel->m_tapBackAt.reset();
            SetButtonInput(ui::RefObject(*panel, "TapButton"), true);
        }
    };
    ui::FlyBehaviour* flyer = flies->SpawnFlyer(*money);
    flies->SetPosition(*flyer->GetGameObject(), *money, nullptr);
    flyer->tagetMountID = kMakeUpMoneyFlyId;
    flyer->StartFly();
}

// Registers no landing target and no callback, unlike PlayCrownFly; the flyer only carries
// kStarFlyId. The tap button is not blocked here either.
void UIRankPvpResultPanel::PlayAddStarEffect() {
    GameObject* star = ui::RefObject(*this, "RewardStar");
    if (star == nullptr) {
        return;
    }
    ui::FlyManager* flies = ui::FlyManager::Instance();
    ui::FlyBehaviour* flyer = flies->SpawnFlyer(*star);
    flies->SetPosition(*flyer->GetGameObject(), *star, nullptr);
    // Hidden only once the flyer has been spawned from the star and placed over it, so the star
    // seems to leave its spot instead of being doubled.
    star->SetActive(false);
    flyer->tagetMountID = kStarFlyId;
    flyer->StartFly();
}

// Returns the level screen to the meta game first, then decides about the star and opens the home
// panel. The offline prompt does not end the method, so the home panel is opened in that case too.
void UIRankPvpResultPanel::TapToClose() {
    ui::UIManager* manager = Manager();
    const bool won = _openParam && _openParam->IsSuccess;
    ui::level::LevelPanelServices::LevelScreen().BackMeta();
    if (makeup_battle::PveMatchServices::IsOffline() && manager != nullptr) {
        manager->PromptOffline(true, true);
    }
    const player::PlayerData* player = ui::UIServices::Player();
    // Missing player data counts as 0 wins, and the star rule is still asked with that number.
    const int32_t winNums =
        player != nullptr && player->Data() != nullptr ? player->Data()->rankpvpdata().winnums() : 0;
    if (const auto* ranks = ResultTable<cfg::PBRankPVPRank>();
        ranks != nullptr && RankPvpResultLaunchesStar(*ranks, winNums, won)) {
        PlayAddStarEffect();
    }
    if (manager == nullptr) {
        return;
    }
    // Arranged before Open, so that the opening it waits for still lies ahead.
    CloseWhenNextOpens(*manager, *this, UIRankPvpPanel::kUIName);
    // The home panel is told the outcome; without stored parameters won is false, so it is opened
    // as after a defeat.
    manager->Open(UIRankPvpPanel::kUIName, UIRankPvpPanel::OpenParam{.IsSuccess = won});
    platform::log::Info("[UI] ranked result left: {} opened", UIRankPvpPanel::kUIName);
}

} // namespace orvel::liveops::ranked_battle
