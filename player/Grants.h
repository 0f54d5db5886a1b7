#pragma once
// The grant capability: the one way to add to or take from what the player holds (items, currencies, lives,
// claims, purchases, task costs). PlayerData keeps these operations private; a Grants handle over the player
// reaches them, with the same saving rules (each call is one save, a Claim is one save for rewards and mark).
//
//   player::Grants grants(player);       // where the compositions wire a controller, in debug/tools/tests
//   grants.Claim(stage.rewards, EItemReason::Pinata, [&] { record.add_claimed(stage.id); });
//
// Controllers, their contexts, the compositions that wire them, the debug console, tools and tests make a
// handle; a panel, widget, row or other view never does: it asks its feature's controller, which grants. A
// source-scan test holds that line. A handle is one reference: copy it freely; the player outlives it.

#include "player/PlayerData.h"

namespace orvel::player {

class Grants {
public:
    explicit Grants(PlayerData& player) : m_player(&player) {}

    PlayerData& Player() const { return *m_player; }

    // ===== currencies =====
    void AddDiamond(int32_t num, EItemReason reason, int32_t dirtyNum = 0) const {
        m_player->AddDiamond(num, reason, dirtyNum);
    }
    void MinusDiamond(int32_t num, EItemReason reason, ItemChargeData* chargeData = nullptr) const {
        m_player->MinusDiamond(num, reason, chargeData);
    }
    void AddStar(int32_t star, EItemReason reason, int32_t dirtyStar = 0) const {
        m_player->AddStar(star, reason, dirtyStar);
    }
    void MinusStar(int32_t star, EItemReason reason) const { m_player->MinusStar(star, reason); }
    void MinusMakeUpMoney(int32_t makeUpMoney, EItemReason reason) const {
        m_player->MinusMakeUpMoney(makeUpMoney, reason);
    }

    // ===== lives =====
    void MinusLife(int32_t cost, EItemReason reason) const { m_player->MinusLife(cost, reason); }
    void AddLife(int32_t life, EItemReason reason, ItemChargeData* collect = nullptr) const {
        m_player->AddLife(life, reason, collect);
    }
    void AddShareLife(EItemReason reason) const { m_player->AddShareLife(reason); }

    // ===== items =====
    void AddProp(int32_t id, int32_t num, EItemReason reason, ItemChargeData* collect = nullptr) const {
        m_player->AddProp(id, num, reason, collect);
    }
    void MinusProp(int32_t id, EItemReason reason) const { m_player->MinusProp(id, reason); }
    void MinusProp(int32_t id, int32_t num, EItemReason reason) const { m_player->MinusProp(id, num, reason); }
    void MinusItem(int32_t itemId, int32_t num, EItemReason reason) const { m_player->MinusItem(itemId, num, reason); }
    void AddItem(int32_t itemId, int32_t num, EItemReason reason) const { m_player->AddItem(itemId, num, reason); }
    void AddItem(int32_t id, int32_t num, EItemReason reason, ItemChargeData* collect) const {
        m_player->AddItem(id, num, reason, collect);
    }
    void AddItem(std::span<const int32_t> itemId, std::span<const int32_t> itemNum, EItemReason reason) const {
        m_player->AddItem(itemId, itemNum, reason);
    }
    void AddItem(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason) const {
        m_player->AddItem(rewards, reason);
    }
    // PlayerData::Claim: rewards and mark in one save.
    void Claim(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason,
               const std::function<void()>& mark = {}) const {
        m_player->Claim(rewards, reason, mark);
    }
    // PlayerData::ClaimIf: a claim its mark may refuse; true when claimed.
    bool ClaimIf(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason,
                 const std::function<bool()>& mark) const {
        return m_player->ClaimIf(rewards, reason, mark);
    }
    // PlayerData::InOneSave: the grants and records of `action` in one save.
    void InOneSave(const std::function<void()>& action) const { m_player->InOneSave(action); }
    bool AddItemNoSave(int32_t itemId, int32_t num, EItemReason reason) const {
        return m_player->AddItemNoSave(itemId, num, reason);
    }
    bool PurchaseItemWithDiamond(int32_t cost, int32_t itemId, int32_t itemNum, EItemReason reason) const {
        return m_player->PurchaseItemWithDiamond(cost, itemId, itemNum, reason);
    }
    bool PurchaseItem(int32_t coinId, int32_t coinCost, int32_t itemId, int32_t itemNum, EItemReason reason) const {
        return m_player->PurchaseItem(coinId, coinCost, itemId, itemNum, reason);
    }

    // ===== tasks, purchases and won levels =====
    void CompleteTask(const cfg::PBKxTask& task) const { m_player->CompleteTask(task); }
    void CompleteLimitedRoomTask(int32_t taskId, int32_t tokenId, int32_t cost) const {
        m_player->CompleteLimitedRoomTask(taskId, tokenId, cost);
    }
    void CompleteLimitMakeUpTask(int32_t taskId, int32_t tokenId, int32_t cost) const {
        m_player->CompleteLimitMakeUpTask(taskId, tokenId, cost);
    }
    bool PurchaseCompleted(ESDKType sdkType, std::span<const cfg::PBKxPay* const> pays, std::string_view orderId,
                           const std::function<void(PlayerData&)>& alsoInGrant = {}) const {
        return m_player->PurchaseCompleted(sdkType, pays, orderId, alsoInGrant);
    }
    void AddLimitedRoomToken(int32_t& id, int32_t& num) const { m_player->AddLimitedRoomToken(id, num); }
    void AddBattlepassBarrierReward(int32_t& id, int32_t& num) const { m_player->AddBattlepassBarrierReward(id, num); }

private:
    PlayerData* m_player;
};

} // namespace orvel::player
