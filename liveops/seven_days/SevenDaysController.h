#pragma once
// The seven-day login (activity 28): each new UTC date on which the main screen checks in counts a login day
// while the event's task gate is open; the first seven login days unlock the seven rewards of the season,
// each claimed by hand, the seventh a make-up suit. It runs on the device: the progress is the save's
// `sevenDaysData` (claimed-day bits and the login-day count) and `lastLoginTime`.
//
//   SevenDaysController::Install(factories, {.configs = configs, .taskComplete = ..., .screens = &screens});
//   auto* days = SevenDaysController::Of(player);
//   days->LoginPopSevenDays();               // the main screen's pop-up pass and level changes
//   days->ClaimDay(row);                     // a claim button: the day's bit and its items in one save
//
// The event has no end (GetSurplusTime is zero) and closes once every day of the season is claimed. The
// claim panel is queued at most once per process run. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/ActivityCommon.h"
#include "shell/config/IAccessFeature.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::liveops::seven_days {

namespace cfg = ::Orvel::Match3::Config;

struct SevenDaysContext {
    shell::ConfigManager& configs;
    schema::config::TaskCompleted taskComplete = {};
    activity::IActivityScreens* screens = nullptr;
};

class SevenDaysController final : public player::IFeatureController,
                                  public player::IActivitySurplusTime,
                                  public shell::IAccessFeature {
public:
    static constexpr int32_t kActivityId = 28;
    static constexpr std::string_view kPanelClass = "UINewSevenDayRewardPanel";

    SevenDaysController(player::PlayerData& player, SevenDaysContext context);

    static void Install(player::FeatureFactories& factories, SevenDaysContext context);
    static SevenDaysController* Of(player::PlayerData& player);

    // Each entry into the game: the pop-up may come again.
    void Init() override { popFlag = false; }

    bool IsConditionMet() const;
    bool IsActivityOpem() const;
    int GetUnTakenNum() const;
    bool CanTakenReward(const cfg::PBsevenDayConfig& config) const;
    // Marks the day claimed and updates the red dot; pays nothing and does not save.
    void TakeReward(const cfg::PBsevenDayConfig& config);
    // A claim button: when claimable, the day's bit and every item of the row in one save with upload, then
    // the reward pop-up. The items granted, or nothing when the day cannot be claimed.
    std::optional<std::vector<std::pair<int32_t, int32_t>>> ClaimDay(const cfg::PBsevenDayConfig& config);
    void LoginPopSevenDays();
    void PopView();
    // The season's rows in table order (the last is the suit day).
    const std::vector<const cfg::PBsevenDayConfig*>& Season() const;
    platform::TimeSpan GetSurplusTime() const override { return platform::TimeSpan::Zero(); }
    bool PopFlag() const { return popFlag; }

    // ===== the access jump (SignUp) =====
    bool IsRunning() const override { return IsConditionMet(); }
    bool IsInCurrentSuit(int32_t itemId) const override;

private:
    std::vector<int32_t> Days() const;
    // Queues the claim panel once per run while something is claimable; true when it did.
    bool QueuePanel();

    player::PlayerData& m_player;
    SevenDaysContext m_context;
    bool popFlag = false;
};

} // namespace orvel::liveops::seven_days
