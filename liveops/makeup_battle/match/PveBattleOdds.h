#pragma once
// The weekly battle's odds: the suit each look completes, the extra moves of a suit's rarity and of the day's
// theme (the player's add, the opponent's subtract), the crowns a win is worth, the bars that show the
// difference, and the battle level with its base moves and move limit.
//
//   const PveLookSuit mine = FindLookSuit(suits, look, themeId);
//   const PveBattleOdds odds = ComputeBattleOdds(bonuses, mine.suit, opponentSuit, themeId);
//   const int32_t crowns = CrownsForMoveDifference(odds.addStep);   // 1 to 4: the weaker, the more
//   const PveOddsBars bars = OddsBars(odds.rare, odds.theme);        // marker x and bar widths
//
// Pure functions over the tables; they hold no pointer past the call except into the tables given.

#include "schema/config/PveTables.h"
#include "schema/config/TableRandom.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

// The suit a look completes: the first suit in table order with pieces, all of them worn.
struct PveLookSuit {
    const cfg::PBKxMakeUpSuit* suit = nullptr;
    bool onTheme = false;
};
PveLookSuit FindLookSuit(const cfg::PBKxMakeUpSuits& suits, std::span<const int32_t> look, int32_t themeId);
// The opponent's suit by its record's id; none for an id below 1 or one no row has.
const cfg::PBKxMakeUpSuit* OpponentSuit(const cfg::PBKxMakeUpSuits& suits, int32_t suitId);

struct PveBattleOdds {
    // Rarity and theme differences (player minus opponent) and their sum, the player's extra moves.
    int32_t rare = 0;
    int32_t theme = 0;
    int32_t addStep = 0;
    // Each side's theme steps plus rarity steps.
    int32_t myScore = 0;
    int32_t opponentScore = 0;
};
// Without a bonus row every suit earns nothing.
PveBattleOdds ComputeBattleOdds(const cfg::PveSuit* bonuses, const cfg::PBKxMakeUpSuit* player,
                                const cfg::PBKxMakeUpSuit* opponent, int32_t themeId);

// 1 for 5 or more extra moves, 2 for 0 to 4, 3 for -5 to -1, 4 for -6 or less.
int32_t CrownsForMoveDifference(int32_t addStep);
// "+3", "+0", "-2".
std::string SignedStepText(int32_t steps);

// The tip under the odds: "PVP_Tips_2" without a player suit or off theme, else "PVP_Tips_3" when the
// player has fewer moves; empty for none (the text shown before stays).
std::string_view OddsTipKey(const PveLookSuit& player, int32_t addStep);

// The odds bars over a scale of -8..8 (rarity) and -5..5 (theme), not clamped: neutral is width 175 with
// the marker at x 0.
struct PveOddsBars {
    float rareMarkerX = 0;
    float myRareWidth = 175;
    float opponentRareWidth = 175;
    float themeMarkerX = 0;
    float myThemeWidth = 175;
    float opponentThemeWidth = 175;
};
PveOddsBars OddsBars(int32_t rare, int32_t theme);

// Which crown objects a crown count shows; the titles are left as they are where unset.
struct PveCrownDisplay {
    bool crown1 = false, crown2 = false, crown3 = false;
    std::optional<bool> twoTitle{}, threeTitle{}, fourTitle{};
};
PveCrownDisplay CrownDisplay(int32_t crowns);

// The level and base moves of a battle: a kept unfinished battle (both at least 1) plays again, else today's
// level is drawn with its base moves.
struct PveBattleLevel {
    int32_t level = 0;
    int32_t baseSteps = 0;
};
PveBattleLevel ChooseBattleLevel(const cfg::PveLevels& levels, const schema::config::PveLevelSteps& steps,
                                 const cfg::PBKxPlayer& save, int64_t nowUnix, schema::config::ITableRandom& random);
// The player's battle look: the save's once set, else the look she wears; items she does not hold are left out.
std::vector<int32_t> PveBattleLook(const player::PlayerData& player);
// The player's moves: base moves plus the extra ones, at least 1.
int32_t MoveLimit(int32_t baseSteps, int32_t addStep);

} // namespace orvel::liveops::makeup_battle
