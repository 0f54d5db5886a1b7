#pragma once
// The receipt printers, the cookie jars or the launchers of a board, in order of arrival. The first frame
// in which the kind's goal is done finishes the kind for good: printers play their completion and stay,
// cookie jars and launchers are taken off the board, the last one first.

#include "match3/engine/chips/base/ChipHandle.h"

#include <vector>

namespace orvel::match3 {

class Chessboard;
class Context;

class ChipReceiptPrinterList {
public:
    explicit ChipReceiptPrinterList(Context& context);

    void Add(Chip& chip);
    void Remove(Chip& chip);
    // Once per board tick.
    void OnTick();

    const std::vector<ChipHandle>& List() const { return m_List; }
    bool IsCompleted() const { return m_IsCompleted; }

private:
    Context& m_Context;
    Chessboard& m_Chessboard;
    std::vector<ChipHandle> m_List;
    bool m_IsCompleted = false;
};

} // namespace orvel::match3
