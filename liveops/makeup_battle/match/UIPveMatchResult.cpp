/*
 * Shows a finished make-up battle: it dresses both figures from the result's look texts, picks the
 * victory or defeat visuals, posts the battle-end event and, after a short delay, runs the battle
 * count's bar. PveCollectProgress holds the bar's arithmetic, UIPveResultCollectWidget draws it
 * and steps it in Update, and UIPveMatchResult decides when it starts. OnOpen keeps the result,
 * because the tap that closes the page builds the next match screen's argument from it. The battle
 * count itself is read from the player's data. The battle's opening pop-up and preview page are
 * here too.
 */
#include "liveops/makeup_battle/match/UIPveMatchResult.h"

#include "analytics/records/SocialEvents.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/newpve/NewPveRules.h"
#include "liveops/makeup_battle/newpve/UINewPVEMatchPanel.h"
#include "liveops/makeup_battle/newpve/UINewPVEPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvel::liveops::makeup_battle {

namespace {

using ui::SetActive;

// Null when no config manager is installed or it has no such table, so callers check before use.
const cfg::PvePhaseRewards* Phases() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<cfg::PvePhaseRewards>() : nullptr;
}

// Falls back to 0 without a player or player data, which leaves the bar no target to climb to.
int32_t BattleNum() {
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr && player->Data() != nullptr ? player->Data()->pvebattlenum() : 0;
}

} // namespace

int32_t ResultCrowns(int32_t score) {
    return std::clamp(score - 1, 0, 3);
}

// ===== the battle count's bar =====

void PveCollectProgress::Init(const cfg::PvePhaseRewards& phases, int32_t battleNum, int32_t addScore) {
    // The player's count already includes this battle, so the score is taken off again: a count of
    // 12 with a score of 3 starts the bar at 9.
    m_current = static_cast<float>(battleNum - addScore);
    m_phase = nullptr;
    m_index.reset();
    for (int i = 0; i < phases.rewards_size(); ++i) {
        // Strictly above: a count equal to a goal has reached it and belongs to the next phase.
        // With goals 5, 10 and 20, a count of 10 picks 20. The first match wins, so the table has
        // to list its goals in ascending order.
        if (static_cast<float>(phases.rewards(i).winnum()) > m_current) {
            // Points into the config table, not to a copy, so the table must outlive this object's
            // use of the phase.
            m_phase = &phases.rewards(i);
            m_index = static_cast<size_t>(i);
            break;
        }
    }
    if (m_phase == nullptr && phases.rewards_size() > 0) {
        // Every phase reached: the last one shows, full.
        m_index = static_cast<size_t>(phases.rewards_size() - 1);
        m_phase = &phases.rewards(phases.rewards_size() - 1);
    }
    // True both while the last phase is being filled and once it is passed. A table without phases
    // leaves the index empty, the flag false and the goal 0.
    m_last = m_index && *m_index + 1 == static_cast<size_t>(phases.rewards_size());
    m_goal = m_phase != nullptr ? m_phase->winnum() : 0;
}

bool PveCollectProgress::Step(int32_t target) {
    const float to = static_cast<float>(target);
    // Without a positive goal the step below would be zero or negative and the target never
    // reached, so the run ends at once.
    if (m_current >= to || m_goal <= 0) {
        return false;
    }
    // The step depends on the goal and not on elapsed time, so a full goal takes about 50 frames.
    // With a goal of 100, going from 9 to 12 passes 11 and then stops at 12, where the call
    // returns false.
    m_current = std::min(to, m_current + static_cast<float>(m_goal) * 0.02f);
    return m_current < to;
}

std::string PveCollectProgress::Text() const {
    // Rounds down so that a count is shown only once the bar has fully reached it: 9.6 toward 20
    // reads "9/20".
    return fmt::format("{}/{}", static_cast<int64_t>(std::floor(m_current)), m_goal);
}

void UIPveResultCollectWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPveResultCollectWidget>("UIPveResultCollectWidget", "UIWidget");
}

void UIPveResultCollectWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    goalReward = GetUIRef<ui::SpriteLoader>("goalReward");
    ProgressText = GetUIRef<platform::ui::Text>("ProgressText");
    ProgressImage = GetUIRef<platform::ui::Image>("ProgressImage");
}

// Called by the page with the battle's score, and again by Update with 0 to move on to the next
// phase. If the table is missing on the first call, Phase() stays null and StartAnimation has
// nothing to play.
void UIPveResultCollectWidget::Init(int32_t addScore) {
    InitUIRefs();
    const cfg::PvePhaseRewards* phases = Phases();
    if (phases == nullptr) {
        platform::log::Warning("[PVE] no PvePhaseRewards: the battle count's bar stays empty");
        return;
    }
    m_progress.Init(*phases, BattleNum(), addScore);
    if (const cfg::PvePhaseReward* phase = m_progress.Phase(); phase != nullptr && goalReward.Get() != nullptr) {
        goalReward.Get()->Load("Item/" + phase->icon());
    }
    Show();
}

void UIPveResultCollectWidget::Show() {
    if (platform::ui::Image* bar = ProgressImage.Get()) {
        bar->SetFillAmount(m_progress.Fill());
    }
    if (platform::ui::Text* text = ProgressText.Get()) {
        text->SetText(m_progress.Text());
    }
}

// Only arms the run; Update does the moving. Init has to come first, since it sets the phase
// tested here.
void UIPveResultCollectWidget::StartAnimation() {
    m_playing = m_progress.Phase() != nullptr;
}

void UIPveResultCollectWidget::Update() {
    if (!m_playing) {
        return;
    }
    // The target is read again on each step, so a count that changes during the run is followed.
    const bool going = m_progress.Step(BattleNum());
    // Drawn before the end is handled, so the reached count is set on the bar even when the next
    // phase replaces it.
    Show();
    if (!going) {
        m_playing = false;
        // With 0 to subtract, Init picks the phase the current count falls in. With goals 10 and
        // 20, a run from 9 to 12 ends at "12/10" and then becomes "12/20". The last phase has no
        // successor, so it stays as it is.
        if (!m_progress.IsLastPhase()) {
            Init(0);
        }
    }
}

// ===== the result page =====

void UIPveMatchResult::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIPveMatchResult>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIPVPOpeningPanel>(std::string(UIPVPOpeningPanel::kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<PVPPreviewPage>(std::string(PVPPreviewPage::kClassName), "UIBase");
    UIPveResultCollectWidget::RegisterType();
}

void UIPveMatchResult::InitUIRefs() {
    // OnOpen calls this on each opening; the flag keeps the button from being bound again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("TapButton", [this] { TapToClose(); });
}

void UIPveMatchResult::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The cast matches the exact type only. On a mismatch the page stays undressed, but TapButton
    // is already bound, so it can still be closed.
    const auto* param = std::any_cast<ui::level::PvpResultOpenParam>(&Param());
    if (param == nullptr) {
        platform::log::Error("[PVE] {} opened without the battle's result", kUIName);
        return;
    }
    _openParam = *param;
    if (auto* collect = GetUIRef<UIPveResultCollectWidget>("CollectProgress")) {
        collect->Init(param->PveScore);
    }
    _opponentMakeUpDataList = ParseLookText(param->OpponentMakeUpData);
    _playerMakeUpDataList = ParseLookText(param->MakeUpData);
    // Each figure is borrowed before it is dressed, because Tool() is what the borrowing provides.
    // OnClose gives both back.
    m_opponentFigure.Borrow(ui::RefObject(*this, "OpponentMakeUp"), UIName());
    m_playerFigure.Borrow(ui::RefObject(*this, "PlayerMakeUp"), UIName());
    DressFigure(m_opponentFigure.Tool(), _opponentMakeUpDataList);
    DressFigure(m_playerFigure.Tool(), _playerMakeUpDataList);

    platform::ui::Animator* animator = GetUIRef<platform::ui::Animator>("animator");
    if (animator != nullptr) {
        animator->SetEnabled(true);
    }
    const bool won = param->IsSuccess;
    if (auto* tips = GetUIRef<platform::ui::Text>("Tips")) {
        tips->SetLocalizedString(platform::l10n::LocalizedString("Match3", won ? "PVP_Victory" : "PVP_Defeated"));
    }
    // On a defeat the whole crown group is hidden, so its single crowns need no update.
    SetActive(ui::RefObject(*this, "ScroeRoot"), won);
    if (won) {
        const int32_t crowns = ResultCrowns(param->PveScore);
        for (int32_t i = 0; i < 3; ++i) {
            // A score of 3 gives 2 crowns: Score1 and Score2 are shown and Score3 is hidden.
            SetActive(ui::RefObject(*this, fmt::format("Score{}", i + 1)), i < crowns);
        }
    }
    analytics::SocialEvents::SendBattleEnd(won, param->PveScore, param->Level, static_cast<int32_t>(param->MovesOrigin),
                                           static_cast<int32_t>(param->MovesBuff));
    SetActive(ui::RefObject(*this, "MockEgg"), won);
    SetActive(ui::RefObject(*this, "MockHaha"), !won);
    if (animator != nullptr) {
        animator->SetTrigger(won ? "victory" : "defeated");
    }
    // Set on a defeat as well, so the bar also runs then. Update compares it with the same
    // realtime clock.
    m_crownsAt = GetTime().RealtimeSinceStartup() + kCrownDelaySeconds;
    m_reportFrames = 2;
}

void UIPveMatchResult::Update() {
    // Counts 2, 1, 0 and logs on the second Update after opening; at 0 the first test stops
    // further counting, so there is one line per opening.
    if (m_reportFrames > 0 && --m_reportFrames == 0 && _openParam) {
        // For the scripts that tap by the log.
        platform::GameObject* tap = ui::RefObject(*this, "TapButton");
        platform::log::Info("[UI] pve result shown: {} {}, TapButton {}", _openParam->IsSuccess ? "victory" : "defeat",
                            _openParam->PveScore, tap != nullptr ? platform::ui::WindowPosition(*tap) : "off screen");
    }
    if (m_crownsAt && GetTime().RealtimeSinceStartup() >= *m_crownsAt) {
        // Cleared before playing, so later frames don't start the bar again.
        m_crownsAt.reset();
        PlayCrownFly();
    }
}

void UIPveMatchResult::PlayCrownFly() {
    if (auto* collect = GetUIRef<UIPveResultCollectWidget>("CollectProgress")) {
        collect->StartAnimation();
    }
}

void UIPveMatchResult::OnClose() {
    m_playerFigure.Return();
    m_opponentFigure.Return();
    UIBase::OnClose();
}

void UIPveMatchResult::TapToClose() {
    // Taken before Close(), since the prompt and the pushes below still need it. _openParam is
    // also read after Close(), so the page object has to outlive that call.
    ui::UIManager* manager = Manager();
    PveMatchOpenParam next;
    if (_openParam) {
        next.selfTex = _openParam->Match3Param.selfTex;
        next.opponentTex = _openParam->Match3Param.opponentTex;
        next.opponentName = _openParam->Match3Param.opponentName;
        next.simpleUser = _openParam->SimpleUser;
    }
    next.makeUpDatas = _opponentMakeUpDataList;
    next.selfmakeUpDatas = _playerMakeUpDataList;
    Close();
    // Runs on each path, offline included, and before any push, so the level screen is told to go
    // back before the battle screens are requested.
    ui::level::LevelPanelServices::LevelScreen().BackMeta();
    // Offline, only the prompt is shown and no battle screen is pushed.
    if (PveMatchServices::IsOffline()) {
        if (manager != nullptr) {
            manager->PromptOffline(true, true);
        }
        return;
    }
    // The rank id carried through the level tells which battle was played and so which pair of
    // screens to return to.
    if (manager != nullptr && _openParam && _openParam->Match3Param.rankId == kNewPveRankId) {
        // The new battle's result leads back to its own screens.
        const bool main = manager->Push(UINewPVEPanel::kUIName, {}).IsValid();
        // Takes textures, name and looks, but not the SimpleUser that the weekly match screen
        // receives below.
        const bool match = manager->Push(UINewPVEMatchPanel::kUIName,
                                         NewPveMatchOpenParam{.selfTex = next.selfTex,
                                                              .opponentTex = next.opponentTex,
                                                              .makeUpDatas = next.makeUpDatas,
                                                              .selfmakeUpDatas = next.selfmakeUpDatas,
                                                              .opponentName = next.opponentName})
                               .IsValid();
        platform::log::Info("[UI] pve result left: {} {}, {} {}", UINewPVEPanel::kUIName, main ? "pushed" : "missing",
                            UINewPVEMatchPanel::kUIName, match ? "pushed" : "missing");
    } else if (manager != nullptr) {
        // The main panel goes first so that the match screen comes on top of it. A failed push
        // doesn't stop the second one; the log line tells which of them is missing.
        const bool main = manager->Push(kMainPanelAsset, {}).IsValid();
        const bool match = manager->Push(kMatchPanelAsset, std::move(next)).IsValid();
        platform::log::Info("[UI] pve result left: {} {}, {} {}", kMainPanelAsset, main ? "pushed" : "missing",
                            kMatchPanelAsset, match ? "pushed" : "missing");
    }
}

// ===== the opening and preview pages =====

void UIPVPOpeningPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // OnClickOpen is virtual, so a derived pop-up's own open action runs from this same binding.
    BindButton("OpenButton", [this] { OnClickOpen(); });
    BindButton("CloseButton", [this] { Close(); });
}

void UIPVPOpeningPanel::OnOpen() {
    UIBase::OnOpen();
    // Reset on each opening, so a reused pop-up logs its button positions again.
    m_Reported = false;
}

void UIPVPOpeningPanel::LateUpdate() {
    UIBase::LateUpdate();
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    // For the scripts that tap by the log: the pop-up can come over the main screen at any entry.
    platform::GameObject* close = ui::RefObject(*this, "CloseButton");
    platform::GameObject* open = ui::RefObject(*this, "OpenButton");
    platform::log::Info("[UI] {} shown, close {}, open {}", LogName(),
                        close != nullptr ? platform::ui::WindowPosition(*close) : "off screen",
                        open != nullptr ? platform::ui::WindowPosition(*open) : "off screen");
}

void UIPVPOpeningPanel::OnClickOpen() {
    Close();
    // With a PVEManager, entering is left to it and no offline check is made here. Without one,
    // the tap shows the prompt when offline and otherwise just closes the pop-up.
    if (activity::PVEManager* pve = PveMatchServices::Pve()) {
        pve->StartEnterPvePanel();
    } else if (PveMatchServices::IsOffline() && Manager() != nullptr) {
        Manager()->PromptOffline(true, true);
    }
}

void PVPPreviewPage::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
}

} // namespace orvel::liveops::makeup_battle
