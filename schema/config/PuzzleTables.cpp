/*
 * Builds lookups over the puzzle tables and decides which puzzle runs, which are listed and when a
 * piece unlocks. The constructor copies prices and settings but keeps pointers and references to
 * pieces, puzzles and gifts. The view does not change after that: Advance returns the next record,
 * and the caller must pass it back at the following refresh.
 */
#include "schema/config/PuzzleTables.h"

#include "platform/core/Log.h"

namespace orvel::schema::config {

PuzzleTables::PuzzleTables(const cfg::PBPuzzleConfigs& configs, const cfg::PBGroup& puzzles,
                           const cfg::PBPuzzle& pieces, const cfg::PBPuzzlePrize& prizes,
                           const cfg::PBPuzzleGift& gifts)
    : m_puzzles(puzzles), m_gifts(gifts) {
    for (const cfg::PBPuzzleItem& piece : pieces.items()) {
        m_pieces[piece.group()].push_back(&piece);
    }
    for (const cfg::PBPuzzlePrizeItem& prize : prizes.items()) {
        // emplace keeps the first price of a repeated stage, while the pieces above accumulate per
        // group.
        m_prices.emplace(prize.stage(), prize.prize());
    }
    if (const auto it = configs.cfgs().find("win_num"); it != configs.cfgs().end()) {
        m_winNum = it->second.value();
        if (m_winNum < 1) {
            platform::log::Error("[Puzzle] win_num is {}; won levels unlock no pieces", m_winNum);
        }
    }
    if (const auto it = configs.cfgs().find("activity_duration"); it != configs.cfgs().end()) {
        m_duration = it->second.value();
    }
}

bool PuzzleTables::UnlocksPieceAt(int32_t wonLevels) const {
    // The first test also prevents a modulo by zero. With a win number of 3, the wins 3, 6 and 9
    // unlock a piece and 0 does not.
    return m_winNum >= 1 && wonLevels > 0 && wonLevels % m_winNum == 0;
}

const std::vector<const cfg::PBPuzzleItem*>& PuzzleTables::Pieces(int32_t puzzleId) const {
    // Static, so the returned reference to an empty list stays valid after the call.
    static const std::vector<const cfg::PBPuzzleItem*> kNone;
    const auto it = m_pieces.find(puzzleId);
    return it == m_pieces.end() ? kNone : it->second;
}

int32_t PuzzleTables::PiecePrice(int32_t purchaseNumber) const {
    const auto it = m_prices.find(purchaseNumber);
    return it == m_prices.end() ? kPuzzleDefaultPiecePrice : it->second;
}

const cfg::PBGroupItem* PuzzleTables::FindPuzzle(int32_t puzzleId) const {
    for (const cfg::PBGroupItem& puzzle : m_puzzles.items()) {
        if (puzzle.id() == puzzleId) {
            return &puzzle;
        }
    }
    return nullptr;
}

const cfg::PBPuzzleGiftItem* PuzzleTables::CompletionReward(const cfg::PBGroupItem& puzzle) const {
    const auto it = m_gifts.items().find(puzzle.gifts());
    return it == m_gifts.items().end() ? nullptr : &it->second;
}

bool PuzzleTables::HasPiecesAndReward(const cfg::PBGroupItem& puzzle) const {
    return !Pieces(puzzle.id()).empty() && CompletionReward(puzzle) != nullptr;
}

std::vector<const cfg::PBGroupItem*> PuzzleTables::ListedPuzzles(const std::optional<PuzzleRecord>& running,
                                                                 bool playingInfinityLevel) const {
    std::vector<const cfg::PBGroupItem*> listed;
    if (!running || playingInfinityLevel) {
        return listed;
    }
    for (const cfg::PBGroupItem& puzzle : m_puzzles.items()) {
        // Compares ids, not table positions, unlike Advance, which follows table order.
        if (puzzle.id() <= running->id && HasPiecesAndReward(puzzle)) {
            listed.push_back(&puzzle);
        }
    }
    return listed;
}

PuzzleSequence PuzzleTables::Advance(const std::optional<PuzzleRecord>& record, int64_t nowUnix) const {
    const auto startAt = [&](const cfg::PBGroupItem& puzzle) {
        // The new puzzle starts at the refresh time, not at the old end, so it gets its full
        // duration however late the refresh comes: started at 50000 with 10080 seconds, it ends at
        // 60080.
        return PuzzleSequence{PuzzleSequenceChange::Started, PuzzleRecord{puzzle.id(), nowUnix, nowUnix + m_duration}};
    };
    if (!record) {
        if (m_puzzles.items().empty()) {
            return {PuzzleSequenceChange::Stopped, std::nullopt};
        }
        return startAt(m_puzzles.items(0));
    }
    int index = -1;
    for (int i = 0; i < m_puzzles.items_size(); ++i) {
        if (m_puzzles.items(i).id() == record->id) {
            index = i;
            break;
        }
    }
    // Tested before the end time, so a record whose id is not in the table is returned unchanged
    // even after it has ended.
    if (index < 0) {
        return {PuzzleSequenceChange::Stopped, record};
    }
    // The end is exclusive: a refresh at exactly that second already moves on.
    if (nowUnix < record->end) {
        return {PuzzleSequenceChange::Keep, record};
    }
    // One call moves at most one puzzle ahead, even when several durations have passed since the
    // last refresh.
    if (index + 1 < m_puzzles.items_size()) {
        return startAt(m_puzzles.items(index + 1));
    }
    return {PuzzleSequenceChange::Cleared, std::nullopt};
}

} // namespace orvel::schema::config
