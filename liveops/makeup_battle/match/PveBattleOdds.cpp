/*
 * Turns two looks and the config tables into the numbers of a battle: extra moves, crowns, bar
 * sizes, level and move limit. A look is first matched to a suit, the two suits then give the
 * odds, and the difference in odds.addStep feeds the crowns, the tip and the move limit. Nothing
 * is kept between calls, and randomness comes from the caller's source.
 */
#include "liveops/makeup_battle/match/PveBattleOdds.h"

#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"

#include <algorithm>
#include <fmt/format.h>

namespace orvel::liveops::makeup_battle {

namespace {

int32_t RareSteps(const cfg::PveSuit& bonuses, const cfg::PBKxMakeUpSuit& suit) {
    return schema::config::SuitGradeMoves(suit.rare(), bonuses.csuitmove(), bonuses.bsuitmove(), bonuses.asuitmove(),
                                          bonuses.ssuitmove());
}

int32_t ThemeSteps(const cfg::PveSuit& bonuses, const cfg::PBKxMakeUpSuit& suit, int32_t themeId) {
    return schema::config::SuitFitsTheme(suit, themeId) ? bonuses.thememove() : 0;
}

} // namespace

PveLookSuit FindLookSuit(const cfg::PBKxMakeUpSuits& suits, std::span<const int32_t> look, int32_t themeId) {
    for (const cfg::PBKxMakeUpSuit& suit : suits.suits()) {
        // all_of is true for an empty range, so a suit without pieces would otherwise count as
        // worn by every look.
        if (suit.items().empty()) {
            continue;
        }
        // Order and extra pieces do not matter: look {9, 3, 7} completes a suit of {7, 3}.
        const bool worn = std::all_of(suit.items().begin(), suit.items().end(), [&](int32_t piece) {
            return std::find(look.begin(), look.end(), piece) != look.end();
        });
        if (worn) {
            // The result points into the suits table, so the table must outlive it.
            return {.suit = &suit, .onTheme = schema::config::SuitFitsTheme(suit, themeId)};
        }
    }
    return {};
}

const cfg::PBKxMakeUpSuit* OpponentSuit(const cfg::PBKxMakeUpSuits& suits, int32_t suitId) {
    return suitId < 1 ? nullptr : schema::config::FindSuit(suits, suitId);
}

// If the player earns theme 2 and rarity 4 and the opponent theme 0 and rarity 5, then theme is 2,
// rare is -1, addStep is 1, and the scores are 6 and 5. A null suit adds nothing for its side, and
// addStep always equals myScore minus opponentScore.
PveBattleOdds ComputeBattleOdds(const cfg::PveSuit* bonuses, const cfg::PBKxMakeUpSuit* player,
                                const cfg::PBKxMakeUpSuit* opponent, int32_t themeId) {
    PveBattleOdds odds;
    if (bonuses == nullptr) {
        return odds;
    }
    if (player != nullptr) {
        odds.theme += ThemeSteps(*bonuses, *player, themeId);
        odds.rare += RareSteps(*bonuses, *player);
        odds.myScore = odds.theme + odds.rare;
    }
    if (opponent != nullptr) {
        const int32_t theme = ThemeSteps(*bonuses, *opponent, themeId);
        const int32_t rare = RareSteps(*bonuses, *opponent);
        odds.theme -= theme;
        odds.rare -= rare;
        odds.opponentScore = theme + rare;
    }
    odds.addStep = odds.theme + odds.rare;
    return odds;
}

int32_t CrownsForMoveDifference(int32_t addStep) {
    if (addStep >= 5) {
        return 1;
    }
    if (addStep >= 0) {
        return 2;
    }
    return addStep >= -5 ? 3 : 4;
}

std::string SignedStepText(int32_t steps) {
    // Only the plus sign needs adding, since a negative number brings its own minus.
    return steps >= 0 ? fmt::format("+{}", steps) : std::to_string(steps);
}

std::string_view OddsTipKey(const PveLookSuit& player, int32_t addStep) {
    // The suit test comes first, so an off-theme player with -3 moves still gets "PVP_Tips_2".
    if (player.suit == nullptr || !player.onTheme) {
        return "PVP_Tips_2";
    }
    return addStep < 0 ? std::string_view("PVP_Tips_3") : std::string_view();
}

PveOddsBars OddsBars(int32_t rare, int32_t theme) {
    const float r = static_cast<float>(rare);
    const float t = static_cast<float>(theme);
    return {.rareMarkerX = r * 0.125f * 150.0f,
            .myRareWidth = (r + 8.0f) * 0.0625f * 350.0f,
            .opponentRareWidth = (8.0f - r) * 0.0625f * 350.0f,
            .themeMarkerX = t / 5.0f * 150.0f,
            .myThemeWidth = (t + 5.0f) / 10.0f * 350.0f,
            .opponentThemeWidth = (5.0f - t) / 10.0f * 350.0f};
}

// One crown object fewer than the count is lit: 2 lights crown1 and 4 lights all three. A count of
// 1, or one outside 2 to 4, lights none and turns all titles off.
PveCrownDisplay CrownDisplay(int32_t crowns) {
    switch (crowns) {
    case 2:
        return {.crown1 = true, .twoTitle = true, .threeTitle = false, .fourTitle = false};
    case 3:
        return {.crown1 = true, .crown2 = true, .threeTitle = true, .fourTitle = false};
    case 4:
        return {.crown1 = true, .crown2 = true, .crown3 = true, .fourTitle = true};
    default:
        return {.twoTitle = false, .threeTitle = false, .fourTitle = false};
    }
}

PveBattleLevel ChooseBattleLevel(const cfg::PveLevels& levels, const schema::config::PveLevelSteps& steps,
                                 const cfg::PBKxPlayer& save, int64_t nowUnix, schema::config::ITableRandom& random) {
    // A kept battle returns before the random source is touched, so reopening it repeats the same
    // level and moves. If either value is below 1, both are drawn anew.
    if (save.lastpvelevel() >= 1 && save.laspvelevelstep() >= 1) {
        return {.level = save.lastpvelevel(), .baseSteps = save.laspvelevelstep()};
    }
    const int32_t level =
        schema::config::ChoosePveLevel(levels, schema::config::PveWeekdayKey(nowUnix), save.level(), random);
    // The level has to be drawn first because the base moves are drawn for that level.
    return {.level = level, .baseSteps = steps.DrawBaseSteps(level, random)};
}

std::vector<int32_t> PveBattleLook(const player::PlayerData& player) {
    if (player.Data() == nullptr) {
        return {};
    }
    const auto& record = player.Data()->playerpvemakeupitems();
    return player.PlaceLook(std::vector<int32_t>(record.begin(), record.end()));
}

int32_t MoveLimit(int32_t baseSteps, int32_t addStep) {
    // With 20 base moves, -3 extra gives 17, and -25 gives 1 instead of -5.
    return std::max(1, baseSteps + addStep);
}

} // namespace orvel::liveops::makeup_battle
