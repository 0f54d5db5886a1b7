#pragma once
// The total pass: a reward track over won main and infinity levels during one issue of the `PBKxIssue`
// table. The controller lives in the player state's TotalPassCtrl slot (made and initialised at every
// entry into the game), chooses the current issue at Init and whenever the player's level changes, and
// counts won levels while the issue runs.
//
//   TotalPassControler::Install(factories, configs, prefs);      // the slot's factory
//   auto* pass = TotalPassControler::Of(player);
//   if (pass->IsOpen()) panels.Push("UI_TotalPassPanel");
//   pass->AddTotalPassLevelNum();                                   // from the level screen, per won level
//
// The issue is the one TotalPassTables chooses (the last valid row); with overlapping rows only that one is
// loaded, so a still valid issue's progress is never reset by another row. The count stops at 255 (the 8 bits
// of the save). Times are UTC Unix seconds of the player state's game clock. Main thread only.

#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "shop/totalpass/TotalPassActivityData.h"

#include "platform/core/Subscription.h"
#include "platform/core/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::shop::totalpass {

struct TotalPassContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // Where the start and end reports are remembered; null: no report is sent.
    platform::prefs::Preferences* prefs = nullptr;
    // UTC Unix seconds; empty: the player state's game clock.
    std::function<int64_t()> utcNow = {};
    // Takes back the badge item of an issue two or more issues back; Install gives the player state's
    // managers' RemoveActivityBadge (the activity dispatcher's part).
    std::function<void()> removeActivityBadge = {};
};

class TotalPassControler final : public player::IFeatureController,
                                 public player::IActivitySurplusTime,
                                 public player::IActivityVersionSource {
public:
    // The total pass's activity id (red dot and version).
    static constexpr int32_t kActivityId = 26;
    static constexpr int32_t kMaxLevelNum = 255;

    explicit TotalPassControler(TotalPassContext context);
    ~TotalPassControler() override;
    TotalPassControler(const TotalPassControler&) = delete;
    TotalPassControler& operator=(const TotalPassControler&) = delete;

    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        platform::prefs::Preferences* prefs);
    // The controller of the player state's slot; null when the slot is empty.
    static TotalPassControler* Of(player::PlayerData& player);

    // Raised after a won level was counted (or ignored) and after a claim.
    inline static player::Event<> OnUpdate;

    // Subscribes to the level changes and chooses the issue.
    void Init() override;
    void RefreshValidActivity();

    // A current issue that shows (the main screen's entry).
    bool IsOpen();
    // Open and past its level gate (the level-won panel's card).
    bool IsOpenInMatch();
    // Won levels count now.
    bool IsValid() const;
    // To the end on the game clock; zero without an issue, negative after the end.
    platform::TimeSpan GetSurplusTime() const override;
    // The current issue's activity id, the version its badge follows; 0 without an issue.
    int32_t ActivityVersion() const override;
    void AddTotalPassLevelNum();
    void UpdateReward();
    void SetRewardReminder(int32_t count);
    int32_t GetCurrentStep() const;
    int32_t RewardReminder() const;

    // The level count the panel last showed; -1: none yet.
    int32_t curTotalPassValue = -1;
    // The current issue; null when none is valid.
    TotalPassActivityData* validConfig() const { return m_validConfig.get(); }

    // ===== what the issue reads =====
    int64_t NowUnix() const;
    player::PlayerData& Player() const { return m_context.player; }
    shell::ConfigManager& Configs() const { return m_context.configs; }
    platform::prefs::Preferences* Prefs() const { return m_context.prefs; }
    // `PBKxPlayer.level`, the next main level to play.
    int32_t SaveLevel() const;

private:
    TotalPassContext m_context;
    std::unique_ptr<TotalPassActivityData> m_validConfig;
    platform::Subscription m_levelListener;
};

} // namespace orvel::shop::totalpass
