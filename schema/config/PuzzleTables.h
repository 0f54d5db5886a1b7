#pragma once
// Puzzle event: settings, the puzzles in order of play, their pieces, piece prices and completion rewards.

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kPuzzleDefaultWinNum = 3;
inline constexpr int64_t kPuzzleDefaultDurationSeconds = 10'080;
inline constexpr int32_t kPuzzleDefaultPiecePrice = 10;

// The running puzzle as the save records it.
struct PuzzleRecord {
    int32_t id = 0;
    int64_t start = 0; // Unix seconds
    int64_t end = 0;
    bool operator==(const PuzzleRecord&) const = default;
};

enum class PuzzleSequenceChange {
    Keep,    // the recorded puzzle still runs (or has not ended)
    Started, // a puzzle starts now: the first one without a record, else the one after the ended puzzle
    Cleared, // the last puzzle ended: the record is cleared and the next refresh starts the first again
    Stopped, // the recorded puzzle is no longer in the table (or there is none): nothing moves
};
struct PuzzleSequence {
    PuzzleSequenceChange change = PuzzleSequenceChange::Keep;
    std::optional<PuzzleRecord> record;
};

// The tables as the puzzle controller reads them: pieces grouped by puzzle in table order, prices by purchase
// number, the two settings with their defaults. The tables must outlive the view.
class PuzzleTables {
public:
    PuzzleTables(const cfg::PBPuzzleConfigs& configs, const cfg::PBGroup& puzzles, const cfg::PBPuzzle& pieces,
                 const cfg::PBPuzzlePrize& prizes, const cfg::PBPuzzleGift& gifts);

    // Won levels per unlocked piece ("win_num", 3 when absent). A value below 1 unlocks nothing (logged once).
    int32_t WinNum() const { return m_winNum; }
    // The length of one puzzle in seconds ("activity_duration", 10080 when absent).
    int64_t DurationSeconds() const { return m_duration; }
    // Whether the `wonLevels`-th won level of a running puzzle unlocks a piece.
    bool UnlocksPieceAt(int32_t wonLevels) const;

    const std::vector<const cfg::PBPuzzleItem*>& Pieces(int32_t puzzleId) const;
    // The price of a puzzle's `purchaseNumber`-th bought piece (from 1): its `prize`, else 10 diamonds.
    int32_t PiecePrice(int32_t purchaseNumber) const;
    const cfg::PBGroupItem* FindPuzzle(int32_t puzzleId) const;
    const cfg::PBPuzzleGiftItem* CompletionReward(const cfg::PBGroupItem& puzzle) const;
    // A puzzle is listed only with pieces and a completion reward.
    bool HasPiecesAndReward(const cfg::PBGroupItem& puzzle) const;

    // The puzzles listed while `running` is the recorded puzzle: it and the puzzles with lower ids that have
    // pieces and a reward, in table order; nothing while an infinity level is played or without a record.
    std::vector<const cfg::PBGroupItem*> ListedPuzzles(const std::optional<PuzzleRecord>& running,
                                                       bool playingInfinityLevel) const;

    // One refresh of the puzzle sequence at `nowUnix`.
    PuzzleSequence Advance(const std::optional<PuzzleRecord>& record, int64_t nowUnix) const;

private:
    const cfg::PBGroup& m_puzzles;
    const cfg::PBPuzzleGift& m_gifts;
    std::unordered_map<int32_t, std::vector<const cfg::PBPuzzleItem*>> m_pieces;
    std::unordered_map<int32_t, int32_t> m_prices;
    int32_t m_winNum = kPuzzleDefaultWinNum;
    int64_t m_duration = kPuzzleDefaultDurationSeconds;
};

} // namespace orvel::schema::config
