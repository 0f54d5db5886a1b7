/*
 * Chooses the total-pass issue that applies now and owns its progress object. Init and each level
 * change run RefreshValidActivity, which drops the old object and loads a new one from the save,
 * so progress has to be saved to survive. Queries answer from that object and give 0, false or an
 * empty time span when there is none. A won level enters through AddTotalPassLevelNum, is saved by
 * the issue and then announced through OnUpdate.
 */
#include "shop/totalpass/TotalPassControler.h"

#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "schema/config/TotalPassTables.h"
#include "schema/player/PackedValues.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/reddot/NotificationManager.h"

namespace orvel::shop::totalpass {

namespace {

namespace rules = schema::config;

// The red-dot module lives for the process (its registration is never taken back), while the controller is
// made anew at each entry into the game.
ui::RedDotSystem::NotificationModule& Reminders() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{TotalPassControler::kActivityId});
    return module;
}

} // namespace

// Creates the red-dot module now instead of at the first reward count.
TotalPassControler::TotalPassControler(TotalPassContext context) : m_context(std::move(context)) {
    (void)Reminders();
}

TotalPassControler::~TotalPassControler() = default;

void TotalPassControler::Install(player::FeatureFactories& factories, shell::ConfigManager& configs,
                                 platform::prefs::Preferences* prefs) {
    // The factory keeps `configs` by reference and `prefs` as a pointer, and the badge callback
    // keeps the player by reference, so the controller must not outlive any of them. The managers
    // are looked up when the callback runs, because they may be null.
    factories.Set(player::FeatureSlot::TotalPassCtrl, [&configs, prefs](player::PlayerData& player) {
        return std::make_unique<TotalPassControler>(
            TotalPassContext{.player = player, .configs = configs, .prefs = prefs, .removeActivityBadge = [&player] {
                                 if (player::IPlayerManagers* managers = player.Services().managers) {
                                     managers->RemoveActivityBadge(kActivityId);
                                 }
                             }});
    });
}

int32_t TotalPassControler::ActivityVersion() const {
    return m_validConfig != nullptr ? m_validConfig->itemConfig.activityid() : 0;
}

TotalPassControler* TotalPassControler::Of(player::PlayerData& player) {
    return player.Controllers().Get<TotalPassControler>(player::FeatureSlot::TotalPassCtrl);
}

void TotalPassControler::Init() {
    // A repeated Init keeps the existing subscription, so one level change does not refresh twice.
    if (!m_levelListener.Active()) {
        m_levelListener = m_context.player.OnLevelChanged.Subscribe([this] { RefreshValidActivity(); });
    }

    // Set before the refresh, which overwrites it with the loaded level; in the other order that
    // level would be lost. It stays at -1 when no progress is loaded.
    curTotalPassValue = -1;
    RefreshValidActivity();
}

void TotalPassControler::RefreshValidActivity() {
    // Destroys the current issue, so a pointer taken from validConfig() must not be kept across a
    // refresh.
    m_validConfig.reset();
    const auto* issues = m_context.configs.Get<cfg::PBKxIssue>();
    const cfg::PBKxIssueItem* chosen =
        issues != nullptr ? rules::ChooseTotalPassIssue(*issues, SaveLevel(), NowUnix()) : nullptr;
    if (chosen != nullptr) {
        auto issue = std::make_unique<TotalPassActivityData>(*this);
        // m_validConfig is still null while SetData runs, so code called from there must use the
        // issue itself, not the controller's queries.
        issue->SetData(*chosen);
        m_validConfig = std::move(issue);
        if (m_context.removeActivityBadge) {
            m_context.removeActivityBadge();
        }
        return;
    }
    if (m_context.player.Data() == nullptr) {
        return;
    }
    // No issue applies, but the save may hold an ended one. The save is left as it is, so this
    // point is reached again on later refreshes; SendTotalPassEndOnce keeps the report single.
    const int32_t saved = schema::player::TotalPassActivityId(m_context.player.TotalpassSaveData());
    if (saved != 0) {
        TotalPassActivityData::ReportActivityEnd(*this, saved);
    }
}

bool TotalPassControler::IsOpen() {
    return m_validConfig != nullptr && m_validConfig->IsShowActivity();
}

// IsOpen comes first, as it also establishes that m_validConfig is not null.
bool TotalPassControler::IsOpenInMatch() {
    return IsOpen() && m_validConfig->IsActivityOpenLevel();
}

bool TotalPassControler::IsValid() const {
    return m_validConfig != nullptr && m_validConfig->IsInActivity() && m_validConfig->IsActivityOpenLevel();
}

// Not clamped: after the end the span is negative, for example -60 seconds one minute later.
platform::TimeSpan TotalPassControler::GetSurplusTime() const {
    if (m_validConfig == nullptr) {
        return platform::TimeSpan();
    }
    return platform::TimeSpan::FromSeconds(static_cast<double>(m_validConfig->itemConfig.end_time() - NowUnix()));
}

void TotalPassControler::AddTotalPassLevelNum() {
    if (IsValid()) {
        // At kMaxLevelNum further wins are logged but not counted. Below it the win is saved at
        // once, because a refresh reloads the level from the save.
        if (m_validConfig->TotalPassLevel < kMaxLevelNum) {
            ++m_validConfig->TotalPassLevel;
            m_validConfig->SaveData();
        } else {
            platform::log::Info("[TotalPass] issue {} holds {} wins, the most the save keeps",
                                m_validConfig->itemConfig.activityid(), kMaxLevelNum);
        }
    }
    // Shown once the win is saved: never for one its hold puts back.
    m_context.player.AfterSave([this] { OnUpdate.Invoke(); });
}

// Called for its side effect: GetRewardNum passes the count to SetRewardReminder. Without an issue
// the dot is cleared here, or it would keep the last issue's count.
void TotalPassControler::UpdateReward() {
    if (m_validConfig == nullptr) {
        SetRewardReminder(0);
        return;
    }
    (void)m_validConfig->GetRewardNum();
}

void TotalPassControler::SetRewardReminder(int32_t count) {
    Reminders().SetRewardReminder(count);
}

int32_t TotalPassControler::RewardReminder() const {
    return Reminders().RewardReminder();
}

int32_t TotalPassControler::GetCurrentStep() const {
    return m_validConfig != nullptr ? m_validConfig->GetCurrentStage() : 0;
}

// A clock supplied in the context takes precedence over the player's clock. Window checks and the
// remaining time both read it here, so they share one time source.
int64_t TotalPassControler::NowUnix() const {
    if (m_context.utcNow) {
        return m_context.utcNow();
    }
    return m_context.player.LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
}

// Without player data the level is 0, which keeps the strict level gate closed for a row whose
// level is 0 or more.
int32_t TotalPassControler::SaveLevel() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    return data != nullptr ? data->level() : 0;
}

} // namespace orvel::shop::totalpass
