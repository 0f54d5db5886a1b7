/*
 * Turns the player's winning streak into boosters. OnCreate finds the activity row, and the
 * constructor joins two config tables into m_rewards, which does not change afterwards.
 * ReachedStage alone picks the stage: GetCurrStreak and the GetReward that fills a booster list
 * both go through it, so what the screens show and what is handed out follow the same rule. Both
 * depend on m_running, which the activity window's callback keeps up to date through
 * RefreshActivityStatus.
 */
#include "shop/battlepass/LevelReward.h"

#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "schema/config/TableText.h"
#include "shell/config/ConfigManager.h"

#include <string_view>

namespace orvel::shop::battlepass {

namespace {

namespace log = platform::log;
namespace sc = schema::config;

// "<id>" (one unit) or "<id>:<count>"; nothing (logged) for any other form.
std::optional<PropInfo> ReadBooster(const cfg::WinningStreakReward& reward, std::string_view text) {
    const size_t colon = text.find(':');
    // Without a colon, substr(0, npos) is the whole text: "7" reads as id 7 with count 1, and
    // "7:3" as id 7 with count 3.
    const std::optional<int32_t> id = sc::ParseInt32(text.substr(0, colon));
    const std::optional<int32_t> count =
        colon == std::string_view::npos ? std::optional<int32_t>(1) : sc::ParseInt32(text.substr(colon + 1));
    if (!id || !count) {
        log::Error("[LevelReward] reward {}: booster text \"{}\" is not <id>[:<count>]; skipped", reward.gift_id(),
                   text);
        return std::nullopt;
    }
    return PropInfo{static_cast<match3::EPropId>(*id), *count};
}

} // namespace

void LevelReward::Install(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // The factory keeps a reference to `configs`, so the config manager must outlive the
    // factories.
    factories.Set(player::FeatureSlot::LevelWinningStreakReward,
                  [&configs](player::PlayerData& player) -> std::unique_ptr<player::IFeatureController> {
                      // A null from OnCreate passes through both pointer conversions, so the
                      // slot's factory then returns null.
                      std::unique_ptr<player::ILevelStreakReward> reward = OnCreate(player, configs);
                      return reward;
                  });
}

LevelReward* LevelReward::Of(const player::PlayerData& player) {
    return const_cast<player::PlayerData&>(player).Controllers().Get<LevelReward>(
        player::FeatureSlot::LevelWinningStreakReward);
}

std::unique_ptr<LevelReward> LevelReward::OnCreate(player::PlayerData& player, shell::ConfigManager& configs) {
    const auto* activities = configs.Get<cfg::PBActivityBaseConfig>();
    if (activities != nullptr) {
        for (const auto& row : activities->activity()) {
            if (row.id() == kActivityRowId) {
                return std::make_unique<LevelReward>(player, configs, row);
            }
        }
    }
    // Reached both when the table is missing and when no row in it has the id.
    log::Error("[LevelReward] PBActivityBaseConfig has no activity row {}: the winning-streak reward does not run",
               kActivityRowId);
    return nullptr;
}

LevelReward::LevelReward(player::PlayerData& player, shell::ConfigManager& configs, const cfg::ActivityBaseConfig& row)
    : m_player(player) {
    m_window = std::make_unique<player::ActivityWindow>(row, player, [this] { RefreshActivityStatus(); });
    // Set directly, not through RefreshActivityStatus, so construction raises no close event. It
    // must come before GetCurrStreak below, which finds no stage while m_running is false.
    m_running = m_window->IsOpen();
    const auto* stages = configs.Get<cfg::PBWinningStreakConfig>();
    const auto* rewards = configs.Get<cfg::PBWinningStreakReward>();
    if (stages != nullptr && rewards != nullptr) {
        m_rewards = sc::BuildStreakStages(*stages, *rewards);
    } else {
        log::Error("[LevelReward] the winning-streak tables are missing: no stage is ever reached");
    }
    // A stage already reached at creation counts as the previous one; with none reached,
    // m_prevStage stays 0.
    if (const auto current = GetCurrStreak()) {
        m_prevStage = current->config->stage_id();
    }
    ui::level::WinningStreakServices::SetReward(this);
}

LevelReward::~LevelReward() {
    // Clears the service only while it still points here, so a LevelReward that registered later
    // is not removed by the end of an older one.
    if (&ui::level::WinningStreakServices::Reward() == this) {
        ui::level::WinningStreakServices::SetReward(nullptr);
    }
}

platform::TimeSpan LevelReward::GetSurplusTime() const {
    return platform::TimeSpan(m_window->SurplusTicks());
}

void LevelReward::RefreshActivityStatus() {
    const bool was = m_running;
    m_running = m_window->IsOpen();
    log::Info("LevelReward Status : {}.Detail:{},{},{}", m_running ? "True" : "False",
              m_window->IsLevelDone() ? "True" : "False", m_window->IsStartTimeDone() ? "True" : "False",
              m_window->IsEndTimeDone() ? "True" : "False");
    // Fires only on the change from open to closed; an opening or a repeated refresh raises
    // nothing. m_running is already updated, so listeners see IsRunning() as false.
    if (was && !m_running) {
        OnWinningStreakClose.Invoke();
    }
}

// Walks from the back and takes the first match, so m_rewards must be in rising order of threshold
// for this to be the highest stage. With thresholds 1, 3 and 5 and a streak of 4, the stage at 3
// is returned; if that one has no items, the stage at 1 is. The pointer leads into m_rewards and
// lives as long as this object.
const sc::StreakStage* LevelReward::ReachedStage() const {
    if (!m_running) {
        return nullptr;
    }
    const int32_t streak = m_player.GetWinningStreakNum();
    for (auto it = m_rewards.rbegin(); it != m_rewards.rend(); ++it) {
        if (it->threshold <= streak && it->reward != nullptr && it->reward->items_size() > 0) {
            return &*it;
        }
    }
    return nullptr;
}

std::optional<ui::level::WinningStreakStage> LevelReward::GetCurrStreak() const {
    const sc::StreakStage* stage = ReachedStage();
    if (stage == nullptr) {
        return std::nullopt;
    }
    return ui::level::WinningStreakStage{.reward = stage->reward, .config = stage->row};
}

int32_t LevelReward::GetReward(std::vector<match3::EPropId>& results) {
    // Cleared ahead of the early returns, so RewardsGetter() never shows boosters of an earlier
    // call. `results` is only appended to and keeps what the caller put there.
    m_rewardsGetter.clear();
    if (!m_running) {
        return 0;
    }
    const int32_t streak = m_player.GetWinningStreakNum();
    // A streak of 0 earns nothing, even if a stage had a threshold of 0.
    if (streak == 0) {
        return streak;
    }
    const sc::StreakStage* stage = ReachedStage();
    if (stage == nullptr) {
        return streak;
    }
    for (const std::string& text : stage->reward->items()) {
        if (text.empty()) {
            continue;
        }
        const std::optional<PropInfo> booster = ReadBooster(*stage->reward, text);
        // A malformed text costs only its own booster; the rest of the stage's items still count.
        if (!booster) {
            continue;
        }
        // A text "7:2" adds one PropInfo with num 2 here and two entries of id 7 to `results`.
        m_rewardsGetter.push_back(*booster);
        for (int32_t i = 0; i < booster->num; ++i) {
            results.push_back(booster->id);
        }
    }
    return streak;
}

// Looks up by stage id alone: neither the streak nor m_running matters, so stages not yet reached
// are found too.
const cfg::WinningStreakConfig* LevelReward::GetStreak(int32_t stage) const {
    for (const sc::StreakStage& entry : m_rewards) {
        if (entry.stageId == stage) {
            return entry.row;
        }
    }
    return nullptr;
}

// Null has two meanings here: no stage has this id, or the stage exists but has no reward row.
const cfg::WinningStreakReward* LevelReward::GetReward(int32_t stage) const {
    for (const sc::StreakStage& entry : m_rewards) {
        if (entry.stageId == stage) {
            return entry.reward;
        }
    }
    return nullptr;
}

} // namespace orvel::shop::battlepass
