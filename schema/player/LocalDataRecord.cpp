/*
 * Applies the bookkeeping rules of PBLocalData in memory. A change to the player record is
 * followed by MarkPlayerDataSaved, which sets the dirty mark, and an exchange with the server by
 * MarkPlayerDataSynced, which clears it and stores the stamp that ChooseSaveCopy later compares.
 * The accounts, sent events, unlock effects and extra-step counter stand outside that cycle, apart
 * from the account list a sync may replace.
 */
#include "schema/player/LocalDataRecord.h"

#include "schema/OrderedMap.h"
#include "schema/player/RecordValues.h"

#include <algorithm>
#include <string>

namespace orvel::schema::player {

namespace {

constexpr std::string_view kTotalPaymentPrefix = "TotalPayment_";

bool SameAccount(const ::Orvel::PBAccount& a, const ::Orvel::PBAccount& b) {
    return a.type() == b.type() && a.account() == b.account();
}

bool Listed(const google::protobuf::RepeatedPtrField<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

bool IsServerData(const cfg::PBLocalData& local) {
    return local.has_player_data() && !local.player_data().user_id().empty();
}

// player_data must already hold the new record, since the user id is copied from it. The version
// stamp stays as the last sync left it.
void MarkPlayerDataSaved(cfg::PBLocalData& local) {
    local.set_user_id(local.player_data().user_id());
    local.set_player_data_dirty(true);
}

void MarkPlayerDataSynced(cfg::PBLocalData& local, const cfg::PBPlayerVersion& version,
                          const google::protobuf::RepeatedPtrField<::Orvel::PBAccount>* accounts) {
    local.set_user_id(local.player_data().user_id());
    local.set_player_data_dirty(false);
    *local.mutable_version_data() = version;
    // Null keeps the bound accounts, while an empty list removes them all.
    if (accounts != nullptr) {
        *local.mutable_account_data() = *accounts;
    }
}

void StampWriter(cfg::PBLocalData& local, std::string_view deviceId, std::string_view appVersion) {
    local.set_device(std::string(deviceId));
    local.set_app_version(std::string(appVersion));
}

SaveCopyChoice ChooseSaveCopy(const cfg::PBLocalData& local, std::string_view thisDevice,
                              const cfg::PBPlayerVersion& serverStamp) {
    // Tested first because an absent stamp reads as version 0, which could pass for an equal
    // number below.
    if (!local.has_version_data()) {
        return SaveCopyChoice::TakeServer;
    }
    // With a local stamp of 12, a server stamp of 12 keeps the local copy; 14 from another device
    // asks the player, and 14 written by this device keeps the local copy.
    if (thisDevice == serverStamp.device() || local.version_data().version() == serverStamp.version()) {
        return SaveCopyChoice::KeepLocal;
    }
    return SaveCopyChoice::AskPlayer;
}

bool SaveAccountData(cfg::PBLocalData& local, const ::Orvel::PBAccount& account) {
    const auto& accounts = local.account_data();
    if (std::any_of(accounts.begin(), accounts.end(),
                    [&](const ::Orvel::PBAccount& bound) { return SameAccount(bound, account); })) {
        return false;
    }
    *local.add_account_data() = account;
    return true;
}

bool RemoveAccountData(cfg::PBLocalData& local, const ::Orvel::PBAccount& account) {
    auto& accounts = *local.mutable_account_data();
    for (int i = 0; i < accounts.size(); ++i) {
        if (SameAccount(accounts.Get(i), account)) {
            accounts.DeleteSubrange(i, 1);
            return true;
        }
    }
    return false;
}

// The pointer leads into local, so it must not be used after the account is removed or the list is
// replaced.
const ::Orvel::PBAccount* GetAccountData(const cfg::PBLocalData& local, int32_t type) {
    for (const ::Orvel::PBAccount& account : local.account_data()) {
        if (account.type() == type) {
            return &account;
        }
    }
    return nullptr;
}

bool HasSendAdjustEvent(const cfg::PBLocalData& local, std::string_view token, std::string_view eventName) {
    // Names and tokens share adjust_events, so SaveHasSendAdjustEvent has to be given the name
    // itself for this test to match.
    if (eventName.starts_with(kTotalPaymentPrefix) && Listed(local.adjust_events(), eventName)) {
        return true;
    }
    return Listed(local.adjust_events(), token);
}

void SaveHasSendAdjustEvent(cfg::PBLocalData& local, std::string_view token) {
    local.add_adjust_events(std::string(token));
}

// A first bit of 4 creates 2 | 4 = 6, and a later 8 makes it 14. Clearing 4 then leaves 10, so in
// FindUnlockEffect the entry still matches 8 but no longer 4.
void RecordUnlockEffect(cfg::PBLocalData& local, int32_t chapterId, int32_t bit) {
    OrderedMapRef effects(local.mutable_chapter_unlock_effect_play());
    if (auto* entry = effects.FindMutableEntry(chapterId)) {
        entry->set_value(entry->value() | bit);
    } else {
        effects.Set(chapterId, kUnlockEffectCreated | bit);
    }
}

std::optional<int32_t> FindUnlockEffect(const cfg::PBLocalData& local, int32_t bit) {
    for (const auto& entry : local.chapter_unlock_effect_play()) {
        if (entry.key() > 0 && (entry.value() & bit) != 0) {
            return entry.key();
        }
    }
    return std::nullopt;
}

bool ClearUnlockEffect(cfg::PBLocalData& local, int32_t chapterId, int32_t bit) {
    OrderedMapRef effects(local.mutable_chapter_unlock_effect_play());
    auto* entry = effects.FindMutableEntry(chapterId);
    if (entry == nullptr) {
        return false;
    }
    entry->set_value(entry->value() & ~bit);
    return true;
}

ExtraStepCount AddExtraStep5(cfg::PBLocalData& local, DateTime now) {
    if (!local.has_extra_step5()) {
        auto& counter = *local.mutable_extra_step5();
        counter.set_numbers(1);
        *counter.mutable_first_time() = ToTimestamp(now);
    } else {
        auto& counter = *local.mutable_extra_step5();
        // first_time is left alone, so it keeps the moment of the first purchase.
        counter.set_numbers(AddSaturated(counter.numbers(), 1));
    }
    return {local.extra_step5().numbers(), FromTimestamp(local.extra_step5().first_time())};
}

} // namespace orvel::schema::player
