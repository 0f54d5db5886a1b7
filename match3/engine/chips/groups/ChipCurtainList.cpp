/*
 * Pairs each cover with its handle for the shared list and sums what live members still need.
 */
#include "match3/engine/chips/groups/ChipCurtainList.h"

namespace orvel::match3 {

ChipCurtainList::ChipCurtainList(Context& context) : ChipCollectList(context) {}

void ChipCurtainList::Add(ChipCurtain& curtain) {
    AddEntry(Entry{ChipHandle(curtain), &curtain});
}

int32_t ChipCurtainList::TotalCollectCount() const {
    int32_t total = 0;
    for (const Entry& entry : m_List) {
        // Recycled covers can still be listed; their counts are skipped.
        if (entry.Handle.IsVaild()) {
            total += entry.Curtain->CollectCount;
        }
    }
    return total;
}

} // namespace orvel::match3
