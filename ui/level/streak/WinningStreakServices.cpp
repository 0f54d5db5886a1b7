/*
 * Answers the streak screens' questions about activity, stage and random draws, from installed
 * objects or from defaults. The default reward object keeps no state: it asks the level event seam
 * whether the activity runs and which stage was shown last, and works the current stage out of two
 * config tables and the player's streak. Both installed pointers sit in one context slot and are
 * read at each call, so an install takes effect at the next call.
 */
#include "ui/level/streak/WinningStreakServices.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "player/PlayerData.h"
#include "schema/config/WinningStreakTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// Borrowed pointers; null selects the default.
struct WinningStreakServicesSeam {
    IWinningStreakReward* reward = nullptr;
    schema::config::ITableRandom* random = nullptr;
};
WinningStreakServicesSeam& WinningStreakServicesState() {
    return platform::ContextSlot<WinningStreakServicesSeam>();
}

} // namespace

bool IWinningStreakReward::IsRunning() const {
    return LevelPanelServices::Events().IsWinningStreakRewardRunning();
}

std::optional<WinningStreakStage> IWinningStreakReward::GetCurrStreak() const {
    shell::ConfigManager* configs = UIServices::Configs();
    if (!IsRunning() || configs == nullptr) {
        return std::nullopt;
    }
    const auto* stages = configs->Get<cfg::PBWinningStreakConfig>();
    const auto* rewards = configs->Get<cfg::PBWinningStreakReward>();
    if (stages == nullptr || rewards == nullptr) {
        return std::nullopt;
    }
    const int32_t streak = WinningStreakServices::StreakCount();
    const std::vector<schema::config::StreakStage> list = schema::config::BuildStreakStages(*stages, *rewards);
    // Goes from the back, so the list must run from low to high thresholds for the first match to
    // be the highest. With thresholds 3, 5 and 10 and a streak of 7, 10 fails and 5 is taken; if 5
    // has no reward items, the search falls to 3.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->threshold <= streak && it->reward != nullptr && it->reward->items_size() > 0) {
            return WinningStreakStage{.reward = it->reward, .config = it->row};
        }
    }
    return std::nullopt;
}

int32_t IWinningStreakReward::PrevStage() const {
    return LevelPanelServices::Events().WinningStreakPrevStage();
}

void IWinningStreakReward::SetPrevStage(int32_t stage) {
    LevelPanelServices::Events().SetWinningStreakPrevStage(stage);
}

platform::Subscription IWinningStreakReward::SubscribeClose(std::function<void()>) {
    return {};
}

void WinningStreakServices::PostSound(std::string_view sound, platform::GameObject* emitter) {
    // Before the sound system is up the sound is dropped, not queued.
    if (shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Post(sound, platform::ObjectRef<platform::GameObject>(emitter));
    }
}

IWinningStreakReward& WinningStreakServices::Reward() {
    // One object serves all contexts, which works because it has no fields of its own.
    static IWinningStreakReward fallback;
    return WinningStreakServicesState().reward != nullptr ? *WinningStreakServicesState().reward : fallback;
}

void WinningStreakServices::SetReward(IWinningStreakReward* reward) {
    WinningStreakServicesState().reward = reward;
}

schema::config::ITableRandom& WinningStreakServices::Random() {
    return WinningStreakServicesState().random != nullptr ? *WinningStreakServicesState().random
                                                          : shell::GameUtility::Rng();
}

void WinningStreakServices::SetRandom(schema::config::ITableRandom* random) {
    WinningStreakServicesState().random = random;
}

int32_t WinningStreakServices::CurrentStageNumber() {
    const std::optional<WinningStreakStage> stage = Reward().GetCurrStreak();
    // Zero also covers a stage without a config row.
    return stage && stage->config != nullptr ? stage->config->stage_id() : 0;
}

int32_t WinningStreakServices::StreakCount() {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->GetWinningStreakNum() : 0;
}

} // namespace orvel::ui::level
