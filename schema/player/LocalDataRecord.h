#pragma once
// Rules of the local file record `PBLocalData` (the file itself, its cipher and its writes belong to the
// shell's LocalData): the cloud-save bookkeeping around the player record, bound accounts, once-only
// attribution events, chapter unlock effects and the extra-moves counter. A function returning true changed
// the record, and the caller writes the file.

#include "schema/player/SaveTime.h"

#include "PBHttp.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- the player record inside ---

// A player record is stored and known to the server (a non-empty user id).
bool IsServerData(const cfg::PBLocalData& local);
// After `PlayerData.Save` put the live record in `player_data`: the copied user id and the dirty mark.
void MarkPlayerDataSaved(cfg::PBLocalData& local);
// After a copy was exchanged with the server: the copied user id, clean, the copy's stamp, and the bound
// accounts replaced when a list is given (kept when not).
void MarkPlayerDataSynced(cfg::PBLocalData& local, const cfg::PBPlayerVersion& version,
                          const google::protobuf::RepeatedPtrField<::Orvel::PBAccount>* accounts);
// Every write stamps the device and the application version that wrote the file.
void StampWriter(cfg::PBLocalData& local, std::string_view deviceId, std::string_view appVersion);

enum class SaveCopyChoice { KeepLocal, TakeServer, AskPlayer };
// For a record known to the server, given the server's stamp: without a local stamp the server copy is
// taken; the local copy stays when this device made the server's copy or both carry the same number;
// otherwise the player chooses.
SaveCopyChoice ChooseSaveCopy(const cfg::PBLocalData& local, std::string_view thisDevice,
                              const cfg::PBPlayerVersion& serverStamp);

// --- bound accounts (equal: same type and account id) ---

// Appends the account unless an equal one is bound. True when appended.
bool SaveAccountData(cfg::PBLocalData& local, const ::Orvel::PBAccount& account);
// Removes the first equal account. True when one was removed.
bool RemoveAccountData(cfg::PBLocalData& local, const ::Orvel::PBAccount& account);
// The first bound account of the type, or null.
const ::Orvel::PBAccount* GetAccountData(const cfg::PBLocalData& local, int32_t type);

// --- once-only attribution events ---

// Sent when the token is listed, or, for an event whose name begins with "TotalPayment_", when the name is.
bool HasSendAdjustEvent(const cfg::PBLocalData& local, std::string_view token, std::string_view eventName);
void SaveHasSendAdjustEvent(cfg::PBLocalData& local, std::string_view token);

// --- chapter unlock effects (`chapter_unlock_effect_play`, in insertion order) ---

inline constexpr int32_t kUnlockEffectCreated = 2;
inline constexpr int32_t kUnlockEffectChapterScreen = 4;
inline constexpr int32_t kUnlockEffectTaskMap = 8;

// ORs the bit into the chapter's entry; a new entry is created as 2 | bit.
void RecordUnlockEffect(cfg::PBLocalData& local, int32_t chapterId, int32_t bit);
// The first chapter, in insertion order, with a key above 0 and the bit set.
std::optional<int32_t> FindUnlockEffect(const cfg::PBLocalData& local, int32_t bit);
// Clears the bit of an existing entry (the entry stays); true when the chapter has an entry.
bool ClearUnlockEffect(cfg::PBLocalData& local, int32_t chapterId, int32_t bit);

// --- extra-moves purchases on the level-fail panel ---

struct ExtraStepCount {
    int32_t numbers = 0;
    DateTime firstTime;
};
// Counts one purchase (the first stamps now, UTC) and returns the count and the first purchase's time.
ExtraStepCount AddExtraStep5(cfg::PBLocalData& local, DateTime now);

} // namespace orvel::schema::player
