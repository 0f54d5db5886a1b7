#pragma once
// The level screen's grants and spends: what a won or lost level pays and takes, the boosters used and bought,
// the continues paid, the backgrounds a level unlocks, the share's life and the slot machine's diamonds. The
// level views ask here; each call is one player action in one save (a won level's settlement is one save for
// all its steps). Main thread only.
//
//   LevelRewards::SettleWon(player, [&] { ...the won level's counts and grants... });
//   if (LevelRewards::BuyBooster(player, itemId, num, price)) { ...show the new count... }

#include "match3/engine/core/util/Enums.h"

#include <cstdint>
#include <functional>
#include <span>

namespace orvel::player {
class PlayerData;
}
namespace pb {
class GetRandNumReply;
}

namespace orvel::ui::level {

class LevelRewards {
public:
    // ===== a won or lost level =====
    // Runs `settle` (the won level's counts, records and grants) and writes all of it in one save with upload.
    static void SettleWon(player::PlayerData& player, const std::function<void()>& settle);
    // The betting level's extra diamonds.
    static void GrantBettingDiamonds(player::PlayerData& player, int32_t diamonds);
    // The battle pass's barrier reward and the limited room's token a won level earns; the ids and counts
    // granted come back through the arguments (0 when none).
    static void GrantBattlepassBarrier(player::PlayerData& player, int32_t& id, int32_t& num);
    static void GrantLimitedRoomToken(player::PlayerData& player, int32_t& id, int32_t& num);
    // An infinity level's counter item.
    static void GrantInfinityCounter(player::PlayerData& player);
    // The level's own diamonds and stars.
    static void GrantWonDiamondsAndStars(player::PlayerData& player, int32_t diamonds, int32_t stars);
    // A bonus level's diamonds, counted for the slot machine that pays them.
    static void CountBonusDiamonds(player::PlayerData& player, int32_t diamonds);
    static void GrantSurplusStepsDiamonds(player::PlayerData& player, int32_t diamonds);
    // The life a lost level costs.
    static void TakeLevelLife(player::PlayerData& player, int32_t cost);

    // ===== boosters and backgrounds =====
    // A booster used on the board.
    static void UseBooster(player::PlayerData& player, int32_t propId);
    // The boosters chosen before the level, without those held as timed items, in one save.
    static void UsePreLevelBoosters(player::PlayerData& player, std::span<const match3::EPropId> props);
    // Boosters bought with diamonds: the items and the price in one save. False (nothing changed) when the
    // diamonds do not cover the price.
    static bool BuyBooster(player::PlayerData& player, int32_t itemId, int32_t num, int32_t price);
    // Boosters of a watched video.
    static void GrantVideoBooster(player::PlayerData& player, int32_t itemId, int32_t num);
    // The backgrounds a level unlocks, one of each, in one save.
    static void UnlockBackgrounds(player::PlayerData& player, std::span<const int32_t> itemIds);

    // ===== continues =====
    // More moves bought with diamonds; the spending record's id is the price followed by the moves.
    static void PayMoves(player::PlayerData& player, int32_t price, int32_t steps);
    // The price of keeping the winning streak.
    static void PayStreakKeep(player::PlayerData& player, int32_t price);

    // ===== sharing and the slot machine =====
    // A successful share: its count and its life in one save.
    static void GrantShareLife(player::PlayerData& player);
    // A slot machine draw's diamonds (none for 0) and the owed spin it used, in one save.
    static void GrantSlotDiamonds(player::PlayerData& player, int32_t diamonds, bool usedOwedSpin);
    // A slot machine draw's reply over `stake` diamonds, whether or not its panel is still open: a draw the
    // server made (code 0) takes the reply's user record and pays the stake times the multiplier, the stake
    // itself already paid, and clears an owed spin, in one save. False (nothing changed) for a refused draw.
    static bool SettleSlotDraw(player::PlayerData& player, const ::pb::GetRandNumReply& reply, int32_t stake);
};

} // namespace orvel::ui::level
