/*
 * Translates the level screen's player actions into calls on player::Grants, each tagged with an
 * EItemReason that says why the amount changed. No state is kept here: a Grants object is made
 * around the given player for each call and dropped afterwards. Actions with several steps wrap
 * them in InOneSave so that they are written together. The slot machine path goes from
 * SettleSlotDraw, which checks the reply and works out the amount, to GrantSlotDiamonds, which
 * pays it.
 */
#include "ui/level/LevelRewards.h"

#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/protocol/PaymentRules.h"

#include "PBCharge.pb.h"
#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace orvel::ui::level {

namespace {

using player::EItemReason;

constexpr int32_t kInfinityCounterItem = 32;

} // namespace

// ===== a won or lost level =====

void LevelRewards::SettleWon(player::PlayerData& player, const std::function<void()>& settle) {
    // The claim's own reward argument is empty; what the level pays comes from the grants that
    // settle makes while the claim runs.
    player::Grants(player).Claim({}, EItemReason::Level, settle);
}

void LevelRewards::GrantBettingDiamonds(player::PlayerData& player, int32_t diamonds) {
    // The amount goes in twice, as the diamonds granted and as the third argument, the count that
    // CountBonusDiamonds passes without a grant.
    player::Grants(player).AddDiamond(diamonds, EItemReason::Betting, diamonds);
}

void LevelRewards::GrantBattlepassBarrier(player::PlayerData& player, int32_t& id, int32_t& num) {
    player::Grants(player).AddBattlepassBarrierReward(id, num);
}

void LevelRewards::GrantLimitedRoomToken(player::PlayerData& player, int32_t& id, int32_t& num) {
    player::Grants(player).AddLimitedRoomToken(id, num);
}

void LevelRewards::GrantInfinityCounter(player::PlayerData& player) {
    player::Grants(player).AddItem(kInfinityCounterItem, 1, EItemReason::Level);
}

void LevelRewards::GrantWonDiamondsAndStars(player::PlayerData& player, int32_t diamonds, int32_t stars) {
    const player::Grants grants(player);
    grants.AddDiamond(diamonds, EItemReason::Level);
    grants.AddStar(stars, EItemReason::Level);
}

void LevelRewards::CountBonusDiamonds(player::PlayerData& player, int32_t diamonds) {
    // Grants 0 and passes only the count, because the slot machine pays these diamonds later;
    // granting them here too would pay them twice.
    player::Grants(player).AddDiamond(0, EItemReason::Betting, diamonds);
}

void LevelRewards::GrantSurplusStepsDiamonds(player::PlayerData& player, int32_t diamonds) {
    player::Grants(player).AddDiamond(diamonds, EItemReason::SurplusStepsDiamond);
}

void LevelRewards::TakeLevelLife(player::PlayerData& player, int32_t cost) {
    player::Grants(player).MinusLife(cost, EItemReason::Level);
}

// ===== boosters and backgrounds =====

void LevelRewards::UseBooster(player::PlayerData& player, int32_t propId) {
    player::Grants(player).MinusProp(propId, EItemReason::Level);
}

void LevelRewards::UsePreLevelBoosters(player::PlayerData& player, std::span<const match3::EPropId> props) {
    const player::Grants grants(player);
    grants.InOneSave([&] {
        for (match3::EPropId prop : props) {
            const auto id = static_cast<int32_t>(prop);
            // Null means the booster is not held as a timed item, and only then does its stock go
            // down. The list is not reduced to distinct ids, so a booster listed twice is taken
            // twice.
            if (player.HaveCurItemLimit(id) == nullptr) {
                grants.MinusProp(id, EItemReason::Level);
            }
        }
    });
}

bool LevelRewards::BuyBooster(player::PlayerData& player, int32_t itemId, int32_t num, int32_t price) {
    // Tested before anything is written, so a refusal leaves the player untouched. A balance of
    // 900 covers a price of 900, and a price of 0 passes too.
    if (price < 0 || player.Diamond() < price) {
        return false;
    }
    const player::Grants grants(player);
    grants.InOneSave([&] {
        player::ItemChargeData charge{.itemId = itemId};
        grants.AddItem(itemId, num, EItemReason::ItemByGold, &charge);
        // The spend gets a record of its own, separate from the one for the items, and both name
        // the bought item.
        player::ItemChargeData spend{.itemId = itemId};
        grants.MinusDiamond(price, EItemReason::ItemByGold, &spend);
    });
    return true;
}

void LevelRewards::GrantVideoBooster(player::PlayerData& player, int32_t itemId, int32_t num) {
    player::ItemChargeData charge{.itemId = itemId};
    player::Grants(player).AddItem(itemId, num, EItemReason::ItemByGold, &charge);
}

void LevelRewards::UnlockBackgrounds(player::PlayerData& player, std::span<const int32_t> itemIds) {
    const player::Grants grants(player);
    grants.InOneSave([&] {
        for (int32_t id : itemIds) {
            grants.AddProp(id, 1, EItemReason::Level);
        }
    });
}

// ===== continues =====

void LevelRewards::PayMoves(player::PlayerData& player, int32_t price, int32_t steps) {
    // 900 diamonds for 5 moves give the record id 9005.
    player::ItemChargeData spend{.itemId = std::stoi(fmt::format("{}{}", price, steps))};
    // Both arguments are the number of moves, so 5 moves call Set(5, 5). The joined digits of the
    // id above must fit an int, since std::stoi throws beyond 2147483647.
    spend.Set(steps, steps);
    player::Grants(player).MinusDiamond(price, EItemReason::ItemByGold, &spend);
}

void LevelRewards::PayStreakKeep(player::PlayerData& player, int32_t price) {
    // The balance is not compared here as it is in BuyBooster; the caller decides beforehand
    // whether the price can be paid.
    player::Grants(player).MinusDiamond(price, EItemReason::ItemByGold);
}

// ===== sharing and the slot machine =====

void LevelRewards::GrantShareLife(player::PlayerData& player) {
    const player::Grants grants(player);
    grants.InOneSave([&] {
        player.AddShareTimes();
        grants.AddShareLife(EItemReason::Share);
    });
}

void LevelRewards::GrantSlotDiamonds(player::PlayerData& player, int32_t diamonds, bool usedOwedSpin) {
    const player::Grants grants(player);
    grants.InOneSave([&] {
        if (diamonds > 0) {
            grants.AddDiamond(diamonds, EItemReason::Level, diamonds);
        }
        // Independent of the amount: a draw that won nothing still uses up the owed spin.
        if (usedOwedSpin && player.Data() != nullptr) {
            player.Data()->set_slotbuytimes(0);
            // The field is set directly on the record and not through Grants, so this branch has
            // to ask for the save itself.
            player.SaveAndUpload();
        }
    });
}

bool LevelRewards::SettleSlotDraw(player::PlayerData& player, const ::pb::GetRandNumReply& reply, int32_t stake) {
    if (reply.commonreply().code() != 0) {
        return false;
    }
    // Must come before the payment: the reply's record replaces the local one first, then the
    // diamonds are added on top, and the owed spins read below are those of the new record.
    player.RefreshUserDB(reply.user());
    // Worked out in 64 bits and capped before narrowing: a result of 3000000000 becomes 2147483647
    // instead of wrapping to a negative amount.
    const auto diamonds = static_cast<int32_t>(
        std::min<int64_t>(schema::protocol::LuckyNumberDiamonds(reply.num(), static_cast<int64_t>(stake)), INT32_MAX));
    // A drawn number of 0 pays nothing, but the call is still made so that an owed spin is
    // cleared.
    GrantSlotDiamonds(player, reply.num() > 0 ? diamonds : 0,
                      player.Data() != nullptr && player.Data()->slotbuytimes() > 0);
    return true;
}

} // namespace orvel::ui::level
