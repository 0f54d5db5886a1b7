/*
 * Holds the bet step the player has chosen and answers what it costs, leaving the rules themselves
 * to the shared functions in `schema::config`. The constructor settles on one config row for the
 * object's life, and the later queries combine that row with the player's present level and
 * diamonds. With no row, betting reads as closed, both locks hold and costs are 0. `AddPhase`
 * moves the step and `GetCurrPhasePiece` prices it, while `PayStake` takes whatever amount it is
 * handed.
 */
#include "ui/level/start/LevelBettingData.h"

#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/LevelBettingRules.h"
#include "shell/config/ConfigManager.h"
#include "ui/level/LevelItemIds.h"

namespace orvel::ui::level {

namespace rules = schema::config;

LevelBettingData::LevelBettingData(player::PlayerData& player,
                                   const ::Orvel::Match3::Config::PBLevelBettingConfig* table)
    : m_Player(player) {
    if (table != nullptr) {
        for (const Config& row : table->configs()) {
            // Rows are copied into this object, so `m_Cfg` points at its own members and not into
            // the table. The first row of an id wins; a later duplicate is passed over.
            if (row.id() == "a" && !m_ConfigA) {
                m_ConfigA = row;
            } else if (row.id() == "b" && !m_ConfigB) {
                m_ConfigB = row;
            }
        }
        // The choice (and its log line for a missing row) is the shared rule's.
        if (const Config* chosen = rules::ChooseBettingVariant(*table, player.AbTest() == player::EAbTest::A)) {
            m_Cfg = chosen->id() == "a" ? &*m_ConfigA : &*m_ConfigB;
        }
    } else {
        platform::log::Error("[LevelBettingData] no PBLevelBettingConfig: betting stays closed");
    }
}

LevelBettingData* LevelBettingData::Of(player::PlayerData& player) {
    return player.Controllers().Get<LevelBettingData>(player::FeatureSlot::BettingData);
}

void LevelBettingData::Install(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    factories.Set(player::FeatureSlot::BettingData, [&configs](player::PlayerData& player) {
        return std::make_unique<LevelBettingData>(player, configs.Get<::Orvel::Match3::Config::PBLevelBettingConfig>());
    });
}

const LevelBettingData::Config* LevelBettingData::BettingConfig() const {
    return m_Cfg;
}

bool LevelBettingData::IsLevelBettingOpen() const {
    return m_Cfg != nullptr &&
           rules::IsBettingOpen(*m_Cfg, m_Player.GetLevelType() == match3::ELevelType::Main, m_Player.Level());
}

bool LevelBettingData::LockPhase2() const {
    return m_Cfg == nullptr || !rules::IsBettingStepUnlocked(*m_Cfg, 2, m_Player.Level());
}

bool LevelBettingData::LockPhase3() const {
    return m_Cfg == nullptr || !rules::IsBettingStepUnlocked(*m_Cfg, 3, m_Player.Level());
}

int LevelBettingData::GetCost(int phase) const {
    return m_Cfg != nullptr ? rules::BettingStake(*m_Cfg, phase) : 0;
}

int LevelBettingData::GetCurrPhasePiece() const {
    // A step left at 3 still costs 0 while betting is closed for the present level.
    return IsLevelBettingOpen() ? GetCost(CurrPhase) : 0;
}

bool LevelBettingData::AddPhase(int& phase, bool& costFail) {
    const int before = CurrPhase;
    if (m_Cfg == nullptr) {
        phase = CurrPhase = 1;
        costFail = false;
        return before != 1;
    }
    const rules::BettingRaise raise = rules::RaiseBettingStep(*m_Cfg, CurrPhase, m_Player.Level(), m_Player.Diamond());
    phase = CurrPhase = raise.step;
    costFail = raise.showDiamondTip;
    // True means the caller has something to show: the step moved, or the diamond tip is due
    // although it may not have.
    return costFail || CurrPhase != before;
}

bool LevelBettingData::ExistExtraDiamond(int& extraDiamond, int& betting) const {
    // Both outputs are written even when the answer is false: the present step and 0 diamonds.
    betting = CurrPhase;
    extraDiamond = 0;
    if (IsLevelBettingOpen() && CurrPhase >= 2) {
        extraDiamond = GetCurrPhasePiece();
        return true;
    }
    return false;
}

void LevelBettingData::PayStake(int stake) {
    player::Grants(m_Player).MinusDiamond(stake, player::EItemReason::ItemByGold);
}

void LevelBettingData::GiveBackLife(player::PlayerData& player) {
    if (player.HaveCurItemLimit(kLifeItem) == nullptr) {
        player::Grants(player).AddLife(1, player::EItemReason::Betting2Life);
    }
}

} // namespace orvel::ui::level
