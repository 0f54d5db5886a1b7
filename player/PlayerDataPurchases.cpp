/*
 * Turns completed store purchases into goods and records in the save, and maintains gift pack,
 * theme pack and transaction records beside them. PurchaseCompleted is the entry: it turns away a
 * repeated Google order, then runs GrantPurchase inside HoldSaves so that the goods, the order id
 * and the caller's additions share one write. GrantPurchase collects the ids of changed items,
 * which are announced after that write. The record methods further down edit m_data directly and
 * request their own save.
 */
#include "player/ItemIds.h"
#include "player/PlayerData.h"

#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "schema/player/LevelGiftPackRecord.h"
#include "schema/player/PurchaseRecords.h"
#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace orvel::player {

namespace {

namespace log = platform::log;
using platform::DateTime;
// The item slots of a product row are numbered from 1 up to and including this value.
constexpr int kPaySlots = 9;

// Keeps the first-seen order and drops repeats, so an item granted by two products of one order
// fires a single change event.
void AddOnce(std::vector<int32_t>& ids, int32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
    }
}

// The device-local sortable form of a stored start.
std::string LocalSortable(const std::optional<DateTime>& utc) {
    return utc ? schema::player::AsLocal(*utc).ToString("yyyy-MM-dd'T'HH:mm:ss") : std::string();
}

} // namespace

IBattlePassProgress* PlayerData::BattlePassProgress() const {
    // The pass installs itself as a const reader for the lives cap; the object itself is the live pass.
    return dynamic_cast<IBattlePassProgress*>(const_cast<IBattlePass*>(m_currentBattlePass));
}

// ===== a completed purchase =====

bool PlayerData::PurchaseCompleted(ESDKType sdkType, std::span<const cfg::PBKxPay* const> pays,
                                   std::string_view orderId, const std::function<void(PlayerData&)>& alsoInGrant) {
    if (m_data == nullptr) {
        log::Error("[PlayerData] a purchase (order {}) arrived before the save was loaded; nothing granted", orderId);
        return false;
    }
    // An empty order id skips the comparison. A repeat returns false just as a failed grant does,
    // so callers cannot tell the two apart by the result.
    if (sdkType == ESDKType::Google && !orderId.empty()) {
        const auto& orders = m_data->google_orders();
        if (std::find(orders.begin(), orders.end(), orderId) != orders.end()) {
            log::Warning("[PlayerData] order {} was granted before; nothing is granted again", orderId);
            return false;
        }
    }
    // All of the grant reaches the file in one save, or none of it: a save that held the goods without the
    // order id would be granted again by the next missed-order check.
    std::vector<int32_t> changed;
    try {
        const bool written = HoldSaves(
            [&] {
                GrantPurchase(sdkType, pays, orderId, changed);
                // Runs before WriteSave so the caller's changes go into the same write as the
                // goods; an exception from it ends the purchase like one from the grant.
                if (alsoInGrant) {
                    alsoInGrant(*this);
                }
                platform::KillPoint("purchase.granted");
                WriteSave(true);
                // Fired only after WriteSave, so a grant that throws halfway has announced
                // nothing.
                for (const int32_t id : changed) {
                    FireItemChangeEvent(id);
                }
            },
            {}, false);
        if (!written) {
            log::Error("[PlayerData] purchase (order {}) is not granted: its save could not be written", orderId);
            return false;
        }
    } catch (const std::exception& e) {
        log::Error("[PlayerData] purchase (order {}) stopped: {}; nothing of it is kept", orderId, e.what());
        return false;
    }
    return true;
}

// Expects a loaded save: m_data is used unchecked because PurchaseCompleted has tested it. Failure
// is reported by throwing.
void PlayerData::GrantPurchase(ESDKType sdkType, std::span<const cfg::PBKxPay* const> pays, std::string_view orderId,
                               std::vector<int32_t>& changed) {
    for (const cfg::PBKxPay* pay : pays) {
        // A missing row costs only that product; the others are still granted and the order counts
        // as complete.
        if (pay == nullptr) {
            log::Error("[PlayerData] purchase (order {}): a product without a row is skipped", orderId);
            continue;
        }
        if (pay->diamond() > 0) {
            int32_t diamonds = pay->diamond();
            // The type test comes first, so the double offer is taken only for mall products.
            // Doubling stops at the 32-bit limit: 60 becomes 120, while an amount above 1073741823
            // becomes 2147483647.
            if (pay->type() == cfg::EPayType_Mall && schema::player::TakeDoubleDiamonds(*m_data, pay->id())) {
                diamonds = diamonds > std::numeric_limits<int32_t>::max() / 2 ? std::numeric_limits<int32_t>::max()
                                                                              : diamonds * 2;
            }
            AddItemNoSave(kDiamondId, diamonds, EItemReason::Payment);
            AddOnce(changed, kDiamondId);
        }
        m_data->set_total_payment_prices(m_data->total_payment_prices() + pay->price());
        schema::player::RecordPurchaseProfile(*m_data, pay->price(), pay->type() == cfg::EPayType_GiftPack,
                                              schema::player::AsUtc(m_localTimeNow->LocalDateTimeNow()));
        if (m_data->has_match3giftpackdata()) {
            // This call catches its own exceptions, so trouble with this record does not stop the
            // grant.
            RecordBuyData(*pay);
        }
        platform::KillPoint("purchase.granting");
        if (schema::config::IsEndlessGiftPay(pay->id())) {
            auto* endless = Slot<IEndlessGiftChain>(FeatureSlot::EndlessGiftController);
            if (endless != nullptr && endless->IsActivated()) {
                const auto next = endless->CaculateItemID(m_data->endlessgift().lastid());
                // The chain moves only when the bought product is the node that follows lastid. If
                // lastid is 4 and node 5 sells product 90, buying 90 stores 5, while another
                // endless product leaves 4. A payId of 0 never matches.
                if (next && next->payId != 0 && next->payId == pay->id()) {
                    m_data->mutable_endlessgift()->set_lastid(next->node);
                }
            }
        }
        // The packs know their own product rows: any product may be one.
        if (auto* gifts = Slot<IMakeUpGiftPacks>(FeatureSlot::MakeUpGiftController)) {
            gifts->TakeMakeUpGiftPack(pay->id());
        }
        if (auto* charge = Slot<IAccumulateCharge>(FeatureSlot::AccumulateChargeControler);
            charge != nullptr && charge->IsInActivity()) {
            charge->AddScores(pay->point());
        }
        if (IBattlePassProgress* pass = BattlePassProgress()) {
            pass->OnPurchaseComplete(*pay);
        }
        for (int slot = 1; slot <= kPaySlots; ++slot) {
            const schema::config::ItemCount item = schema::config::PaySlot(*pay, slot);
            // Only items that AddItemNoSave reports as added are announced later.
            if (AddItemNoSave(item.itemId, item.count, EItemReason::Payment)) {
                AddOnce(changed, item.itemId);
            }
        }
        // Hooks run once per product, not once per order, and see the record with that product's
        // goods already added.
        for (const PurchaseGrantHook& hook : m_purchaseGrantHooks) {
            hook(*this, *pay);
        }
    }
    // Done once per order, after its products. The Google id stored here is what PurchaseCompleted
    // compares against later. An unhandled store kind throws, which PurchaseCompleted turns into
    // false, so a new kind needs its own case.
    switch (sdkType) {
    case ESDKType::Google:
        m_data->add_google_orders(std::string(orderId));
        break;
    case ESDKType::Apple:
        break;
    default:
        throw std::logic_error("store kind " + std::to_string(static_cast<int32_t>(sdkType)) + " is not implemented");
    }
}

// Its save waits for the grant's own one when it runs inside a purchase.
void PlayerData::RecordBuyData(const cfg::PBKxPay& pay) {
    try {
        if (m_data == nullptr || !m_data->has_match3giftpackdata()) {
            return;
        }
        schema::player::RecordBuyData(*m_data, pay.price(), schema::player::AsUtc(m_localTimeNow->LocalDateTimeNow()));
        Save(true);
    } catch (const std::exception& e) {
        log::Warning("[PlayerData] RecordBuyData: {}", e.what());
    }
}

void PlayerData::SetTotalPayments(float totalPay) {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_total_payment_prices(totalPay);
    Save(false);
}

// ===== theme packs and App Store transactions =====

void PlayerData::AddThemePackRecord(int32_t version, int32_t packId) {
    if (m_data == nullptr) {
        return;
    }
    schema::player::AddThemePackRecord(*m_data, version, packId, UtcNow());
    Save(false);
}

bool PlayerData::IsThemePackPurchased(int32_t version, int32_t packId) const {
    return m_data != nullptr && schema::player::IsThemePackPurchased(*m_data, version, packId);
}

void PlayerData::AddTransactionData(std::string_view receipt, std::string_view product, std::string_view transaction) {
    if (m_data == nullptr) {
        return;
    }
    schema::player::AddTransactionData(*m_data, receipt, product, transaction);
    Save(false);
}

void PlayerData::RemoveTransactionData(std::string_view product) {
    if (m_data == nullptr) {
        return;
    }
    schema::player::RemoveTransactionData(*m_data, product);
    Save(false);
}

const cfg::PBKxPlayer::IOSTransacationRecord* PlayerData::GetTransactionData() const {
    // The pointer leads into the save itself, so do not keep it across a change to this record or
    // a reload.
    return m_data && m_data->has_ios_transacation_record() ? &m_data->ios_transacation_record() : nullptr;
}

// ===== gift pack refreshes =====

void PlayerData::RefreshBirthdayGiftPack(int64_t startTime) {
    if (m_data == nullptr) {
        return;
    }
    schema::player::RefreshBirthdayGiftPack(*m_data, startTime);
    Save(true);
}

void PlayerData::RefreshEndlessGiftPack(int64_t startTime, int32_t version) {
    if (m_data == nullptr) {
        return;
    }
    const schema::player::EndlessRefresh refresh =
        schema::player::RefreshEndlessGiftPack(*m_data, startTime, version, UtcNow());
    // One call may report both an end and a start, so the flags are tested separately and the end
    // is sent first. The old run's start and last id come from the result, not from m_data, which
    // is read below for the new run.
    if (refresh.ended) {
        m_services.hooks->SendEndlessGiftEnd(0, LocalSortable(refresh.endedStart), refresh.endedLastId);
        Save(true);
    }
    if (refresh.started) {
        Save(true);
        m_services.hooks->SendEndlessGiftStart(
            version, LocalSortable(schema::player::FromTimestamp(m_data->endlessgift().start_time())));
    }
}

void PlayerData::FireGiftPack() {
    if (m_data == nullptr) {
        return;
    }
    schema::player::FireGiftPack(*m_data, UtcNow());
    Save(true);
}

bool PlayerData::HaveTakeGuildGiftPack(std::string_view msgId) const {
    if (!m_userDB.has_base()) {
        return false;
    }
    // Answered from m_userDB, not from the local save; until its base record is present, every
    // pack counts as not taken.
    return m_userDB.base().guildgiftpack().contains(std::string(msgId));
}

// A missing id is added and an existing one overwritten, so a reward can also be set back to
// incomplete.
void PlayerData::SetRewardHistory(int32_t id, bool isComplete) {
    if (m_data == nullptr) {
        return;
    }
    (*m_data->mutable_rewardhistory())[id] = isComplete;
    Save(false);
}

} // namespace orvel::player
