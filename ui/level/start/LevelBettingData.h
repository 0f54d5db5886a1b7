#pragma once
// The pre-level diamond bet the player state holds (its second-stage controller `BettingData`): the row
// of the player's A/B group and the chosen phase (1 free, 2 and 3 staked), which lives in memory only.
//
//   auto* betting = LevelBettingData::Of(player);      // null before the second stage ran
//   int stake = betting->GetCurrPhasePiece();           // what Start takes (0 while betting is closed)
//   int phase; bool costFail;
//   if (betting->AddPhase(phase, costFail) && costFail) ShowTip("ui_betting_diamond_unenough");
//
// A table without the group's row "a" or "b" closes betting with one log line; the player state still
// loads. Main thread only.

#include "player/FeatureControllers.h"

#include "PBLevelBettingConfig.pb.h"

#include <optional>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::ui::level {

class LevelBettingData : public player::IFeatureController {
public:
    using Config = ::Orvel::Match3::Config::LevelBettingConfig;

    LevelBettingData(player::PlayerData& player, const ::Orvel::Match3::Config::PBLevelBettingConfig* table);
    // The instance in the player state's slot; null when the slot is empty.
    static LevelBettingData* Of(player::PlayerData& player);
    // The factory for the player state's second stage (reads "Configs/PBLevelBettingConfig").
    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs);

    const Config* BettingConfig() const;
    bool IsLevelBettingOpen() const;
    bool LockPhase2() const;
    bool LockPhase3() const;
    int GetCost(int phase) const;
    int GetCurrPhasePiece() const;
    void ResetPhase() { CurrPhase = 1; }
    bool AddPhase(int& phase, bool& costFail);
    bool ExistExtraDiamond(int& extraDiamond, int& betting) const;
    // The stake of the chosen phase, taken in diamonds as the level starts (one save).
    void PayStake(int stake);
    // The life a quit staked level gives back; none while unlimited lives run.
    static void GiveBackLife(player::PlayerData& player);

    int CurrPhase = 1;

private:
    player::PlayerData& m_Player;
    std::optional<Config> m_ConfigA;
    std::optional<Config> m_ConfigB;
    const Config* m_Cfg = nullptr;
};

} // namespace orvel::ui::level
