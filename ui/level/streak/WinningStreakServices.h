#pragma once
// The winning-streak reward activity as its screens read it, and the random source of their viewer counts,
// chat order and chat pauses. The activity belongs to the shop; until it installs itself the default reads
// the level panels' event seam (running, the stage last shown) and the streak tables over the save's streak,
// and never reports its end.
//
//   IWinningStreakReward& reward = WinningStreakServices::Reward();
//   if (auto stage = reward.GetCurrStreak()) { stage->config->stage_id(); }   // no stage: std::nullopt
//   m_OnClose = reward.SubscribeClose([] { ... });  // the activity stopped; until m_OnClose goes
//
// Main thread only. Installed objects outlive their use; install null to go back to the default.

#include "platform/core/Subscription.h"
#include "schema/config/TableRandom.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::ui::level {

// A reached stage: its reward row and its stage row.
struct WinningStreakStage {
    const ::Orvel::Match3::Config::WinningStreakReward* reward = nullptr;
    const ::Orvel::Match3::Config::WinningStreakConfig* config = nullptr;
};

class IWinningStreakReward {
public:
    virtual ~IWinningStreakReward() = default;
    virtual bool IsRunning() const;
    // While the activity runs: the highest stage whose threshold the save's streak has reached and whose
    // reward has items.
    virtual std::optional<WinningStreakStage> GetCurrStreak() const;
    // The stage the overview widget showed last.
    virtual int32_t PrevStage() const;
    virtual void SetPrevStage(int32_t stage);
    // `onClose` runs when the activity stops, until the subscription ends (a screen holds it while it exists).
    // An empty subscription: this activity never tells.
    virtual platform::Subscription SubscribeClose(std::function<void()> onClose);
};

class WinningStreakServices {
public:
    // Posts a sound of the streak screens on their object, once the sound system runs.
    static void PostSound(std::string_view sound, platform::GameObject* emitter);
    static IWinningStreakReward& Reward();
    static void SetReward(IWinningStreakReward* reward);
    // The process's generator until one is installed.
    static schema::config::ITableRandom& Random();
    static void SetRandom(schema::config::ITableRandom* random);
    // The stage number of the current stage, 0 without one.
    static int32_t CurrentStageNumber();
    // The save's winning streak.
    static int32_t StreakCount();
};

} // namespace orvel::ui::level
