/*
 * Reads and writes integers of the save record that hold several fields, by shifting and masking
 * unsigned copies of them. The total pass functions take and return plain values, so a change
 * lasts only once the caller stores the result in totalpass_data_v2; TotalpassSaveData supplies
 * the value to start from. The puzzle functions work on lists in the player, where the id bits
 * inside each entry decide which one is read or replaced.
 */
#include "schema/player/PackedValues.h"

namespace orvel::schema::player {

namespace {

constexpr uint64_t kLevelMask = 0xFFu;
constexpr int kActivityShift = 8;
constexpr uint64_t kActivityMask = 0xFFFFu;
constexpr int kRewardShift = 24;

// Unsigned bits make the right shift fill with zeros and keep the top bit usable: claiming reward
// 39 sets bit 63, which turns the stored value negative.
constexpr uint64_t Bits(int64_t value) {
    return static_cast<uint64_t>(value);
}
constexpr int64_t Value(uint64_t bits) {
    return static_cast<int64_t>(bits);
}

constexpr uint32_t kPuzzleIdMask = 0xFu;
constexpr int kPuzzleRewardBit = 4;
constexpr int kPuzzleStageShift = 5;
constexpr uint32_t kPuzzleStageMask = 0xFFu; // bits 5 to 12: a 16th purchase no longer spills into bit 9

} // namespace

int32_t TotalPassLevel(int64_t value) {
    return static_cast<int32_t>(Bits(value) & kLevelMask);
}

// Activity 300 at level 12 is stored as 300 * 256 + 12 = 76812; shifting by 8 drops the level and
// gives 300 back.
int32_t TotalPassActivityId(int64_t value) {
    return static_cast<int32_t>((Bits(value) >> kActivityShift) & kActivityMask);
}

bool IsTotalPassRewardClaimed(int64_t value, int rewardIndex) {
    // The bound also keeps the shift valid, since 24 + 39 = 63 is the last bit of the value.
    if (rewardIndex < 0 || rewardIndex >= kTotalPassRewardSlots) {
        return false;
    }
    return ((Bits(value) >> (kRewardShift + rewardIndex)) & 1u) != 0;
}

int64_t WithTotalPassLevel(int64_t value, int32_t level) {
    return Value((Bits(value) & ~kLevelMask) | (static_cast<uint64_t>(level) & kLevelMask));
}

int64_t WithTotalPassRewardClaimed(int64_t value, int rewardIndex) {
    if (rewardIndex < 0 || rewardIndex >= kTotalPassRewardSlots) {
        return value;
    }
    return Value(Bits(value) | (uint64_t{1} << (kRewardShift + rewardIndex)));
}

int64_t NewTotalPassValue(int32_t activityId) {
    return Value((static_cast<uint64_t>(activityId) & kActivityMask) << kActivityShift);
}

int64_t TotalpassSaveData(cfg::PBKxPlayer& player, bool* moved) {
    // The older field is not cleared; a non-zero new value is what prevents another move.
    const bool move = player.totalpass_data_v2() == 0 && player.totalpassdata() != 0;
    if (move) {
        player.set_totalpass_data_v2(static_cast<int64_t>(static_cast<uint32_t>(player.totalpassdata())));
    }
    if (moved != nullptr) {
        *moved = move;
    }
    return player.totalpass_data_v2();
}

int32_t PackPuzzlePiece(int32_t pieceId, bool shown) {
    return static_cast<int32_t>((static_cast<uint32_t>(pieceId) << 1) | (shown ? 1u : 0u));
}

// A shown piece 21 is stored as 43, an unlocked one as 42. The loop runs on after a match so that
// the last entry decides.
PuzzlePieceState GetPuzzlePieceState(const cfg::PBKxPlayer& player, int32_t pieceId) {
    PuzzlePieceState state = PuzzlePieceState::Locked;
    for (int32_t entry : player.puzzlefinishitem()) {
        if ((entry >> 1) == pieceId) {
            state = (entry & 1) != 0 ? PuzzlePieceState::Shown : PuzzlePieceState::Unlocked;
        }
    }
    return state;
}

void SetPuzzlePieceState(cfg::PBKxPlayer& player, int32_t pieceId, bool shown) {
    const int32_t value = PackPuzzlePiece(pieceId, shown);
    auto& entries = *player.mutable_puzzlefinishitem();
    for (int32_t& entry : entries) {
        if ((entry >> 1) == pieceId) {
            entry = value;
            return;
        }
    }
    entries.Add(value);
}

PuzzleProgress UnpackPuzzleProgress(int32_t entry) {
    const uint32_t bits = static_cast<uint32_t>(entry);
    PuzzleProgress progress;
    progress.puzzleId = static_cast<int32_t>(bits & kPuzzleIdMask);
    progress.rewardReceived = ((bits >> kPuzzleRewardBit) & 1u) != 0;
    const int32_t stage = static_cast<int32_t>((bits >> kPuzzleStageShift) & kPuzzleStageMask);
    progress.giftStage = stage == 0 ? 1 : stage;
    return progress;
}

// Puzzle 3 with its reward received at stage 16 packs as 3 + 16 + 512 = 531; unpacking gives 531 &
// 15 = 3, bit 4 set and 531 >> 5 = 16.
int32_t PackPuzzleProgress(const PuzzleProgress& progress) {
    const uint32_t bits = (static_cast<uint32_t>(progress.puzzleId) & kPuzzleIdMask) |
                          (progress.rewardReceived ? 1u << kPuzzleRewardBit : 0u) |
                          ((static_cast<uint32_t>(progress.giftStage) & kPuzzleStageMask) << kPuzzleStageShift);
    return static_cast<int32_t>(bits);
}

std::optional<PuzzleProgress> FindPuzzleProgress(const cfg::PBKxPlayer& player, int32_t puzzleId) {
    std::optional<PuzzleProgress> found;
    for (int32_t entry : player.puzzleactdata()) {
        const PuzzleProgress progress = UnpackPuzzleProgress(entry);
        if (progress.puzzleId == puzzleId) {
            found = progress;
        }
    }
    return found;
}

void SetPuzzleProgress(cfg::PBKxPlayer& player, const PuzzleProgress& progress) {
    const int32_t value = PackPuzzleProgress(progress);
    // The id is taken back from the packed value so that it is cut to 4 bits like the stored ones.
    // An id of 19 becomes 3 and replaces that entry instead of adding a second one.
    const int32_t puzzleId = static_cast<int32_t>(static_cast<uint32_t>(value) & kPuzzleIdMask);
    auto& entries = *player.mutable_puzzleactdata();
    for (int32_t& entry : entries) {
        if (static_cast<int32_t>(static_cast<uint32_t>(entry) & kPuzzleIdMask) == puzzleId) {
            entry = value;
            return;
        }
    }
    entries.Add(value);
}

} // namespace orvel::schema::player
