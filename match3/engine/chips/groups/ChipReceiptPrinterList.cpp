/*
 * Watches one goal for the whole list and runs the ending of its kind once. The front member
 * speaks for the others: its level goal decides when the ending comes and its chip type decides
 * which one it is.
 */
#include "match3/engine/chips/groups/ChipReceiptPrinterList.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/spawners/ChipReceiptPrinter.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>

namespace orvel::match3 {

ChipReceiptPrinterList::ChipReceiptPrinterList(Context& context)
    : m_Context(context), m_Chessboard(context.GetChessboard()) {}

void ChipReceiptPrinterList::Add(Chip& chip) {
    m_List.emplace_back(chip);
}

void ChipReceiptPrinterList::Remove(Chip& chip) {
    auto it = std::find(m_List.begin(), m_List.end(), ChipHandle(chip));
    if (it != m_List.end()) {
        m_List.erase(it);
    }
}

void ChipReceiptPrinterList::OnTick() {
    if (m_IsCompleted || m_List.empty()) {
        return;
    }
    // The empty test above protects front(). A missing goal counts as unfinished, so the list
    // stays open.
    const LevelGoal* goal = static_cast<const ChipReceiptPrinter&>(*m_List.front()).GetLevelGoal();
    if (goal == nullptr || !goal->IsCompleted()) {
        return;
    }
    // Set before any member is touched, so that a tick arriving during the destroys returns at
    // once.
    m_IsCompleted = true;
    switch (m_List.front()->ChipType()) {
    case config::EChipType_ReceiptPrinter:
        for (const ChipHandle& printer : m_List) {
            ChipActionParam::FireReceiptPrinterComplete(m_Context, *printer);
        }
        break;
    case config::EChipType_CookieJar:
    case config::EChipType_Launcher:
        // Each destroy takes the member out of m_List.
        for (size_t i = m_List.size(); i-- > 0;) {
            // Going from the back keeps the indices still to visit in place. The test covers a
            // destroy that takes out more than one member: if 4 members shrink to 2 at index 3,
            // index 2 is skipped and index 1 comes next.
            if (i >= m_List.size()) {
                continue;
            }
            const ChipHandle member = m_List[i];
            if (member->Owner != nullptr) {
                DestroyParam selfParam;
                selfParam.Source = EDestroySource::Self;
                member->Owner->Destroy(member, selfParam, 0, false);
            }
        }
        break;
    default:
        break;
    }
}

} // namespace orvel::match3
