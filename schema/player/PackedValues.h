#pragma once
// Values the save record packs into integers: the total pass state, the puzzle pieces and the puzzle
// progress entries, with the move of the older 32-bit total pass value.

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- total pass (`totalpass_data_v2`) ---
// Bits 0 to 7: the pass level reached; 8 to 23: the activity id of the pass instance (0: none); 24 + i:
// reward i of the track (0-based, track order) claimed, for i from 0 to 39. A level above 255 or an activity
// id above 65535 cannot be stored: the setters keep only the bits of their field.

inline constexpr int kTotalPassRewardSlots = 40;

int32_t TotalPassLevel(int64_t value);
int32_t TotalPassActivityId(int64_t value);
bool IsTotalPassRewardClaimed(int64_t value, int rewardIndex);
int64_t WithTotalPassLevel(int64_t value, int32_t level);
// A reward index outside 0 to 39 leaves the value unchanged.
int64_t WithTotalPassRewardClaimed(int64_t value, int rewardIndex);
// The state of a new pass instance: its activity id, level 0, nothing claimed.
int64_t NewTotalPassValue(int32_t activityId);

// `PlayerData.TotalpassSaveData`: the stored value; when it is 0, it first takes the older `totalPassData`.
// The older value is a bit set, so it is widened as unsigned: its bit 31 (reward 7) stays one bit instead of
// spreading into rewards 8 to 39. `*moved` (when given) tells whether the record changed, which the caller
// saves without upload.
int64_t TotalpassSaveData(cfg::PBKxPlayer& player, bool* moved = nullptr);

// --- puzzle pieces (`puzzleFinishItem`) ---
// One entry per piece that left the locked state: piece id << 1, plus 1 once the piece is shown.

enum class PuzzlePieceState { Locked = 0, Unlocked = 1, Shown = 2 };

int32_t PackPuzzlePiece(int32_t pieceId, bool shown);
// The state of a piece: its last entry, Locked without one.
PuzzlePieceState GetPuzzlePieceState(const cfg::PBKxPlayer& player, int32_t pieceId);
// Replaces the first entry of the piece, else appends one.
void SetPuzzlePieceState(cfg::PBKxPlayer& player, int32_t pieceId, bool shown);

// --- puzzle progress (`puzzleActData`) ---
// Bits 0 to 3: the puzzle id (0 to 15); bit 4: its reward received; bits 5 to 12: the purchase stage (0 to
// 255), read as 1 when 0. Entries written with the older 4-bit stage read the same.

struct PuzzleProgress {
    int32_t puzzleId = 0;
    bool rewardReceived = false;
    int32_t giftStage = 1;

    bool operator==(const PuzzleProgress&) const = default;
};

PuzzleProgress UnpackPuzzleProgress(int32_t entry);
int32_t PackPuzzleProgress(const PuzzleProgress& progress);
// The last entry of the puzzle, or nothing.
std::optional<PuzzleProgress> FindPuzzleProgress(const cfg::PBKxPlayer& player, int32_t puzzleId);
// Replaces the first entry with the same puzzle id, else appends one.
void SetPuzzleProgress(cfg::PBKxPlayer& player, const PuzzleProgress& progress);

} // namespace orvel::schema::player
