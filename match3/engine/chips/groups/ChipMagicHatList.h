#pragma once
// The board's list of one kind of magic hat (magic hats, cauldrons, seed boxes: one list each, created with
// its first member). The hats of a list serve one goal: the list completes once that goal can be finished
// with what is on the board and in flight, which stops every hat for good; once no thrown chip is in flight
// any more it announces the completion to the view, once.

#include "match3/engine/chips/base/ChipHandle.h"

#include <vector>

namespace orvel::match3 {

class Chessboard;
class ChipMagicHat;
class Context;

class ChipMagicHatList {
public:
    explicit ChipMagicHatList(Context& context);

    // The board keeps one list per kind, ticked in this order: cauldrons 0, magic hats 1, seed boxes 2; -1
    // for any other type.
    static constexpr int32_t KindCount = 3;
    static constexpr int32_t KindIndex(EChipType chipType) {
        switch (chipType) {
        case config::EChipType_Cauldron:
            return 0;
        case config::EChipType_MagicHat:
            return 1;
        case config::EChipType_SeedBox:
            return 2;
        default:
            return -1;
        }
    }

    // Appends the hat and makes this its list.
    void Add(ChipMagicHat& hat);
    void Remove(const Chip& hat);

    // Called by the board's tick every frame and by a hat after each chip it throws.
    void OnTick();
    // An empty list is not completed. Completed when the list was marked so, when the board has no open
    // goal for the thrown chip, or when the chips of that id on the board and in flight cover what the goal
    // still needs.
    bool GetIsCompleted() const;
    // The first hat, when it throws the chip's id and the list is not completed.
    bool TryGetFlyKiteSource(const Chip& chip, Chip*& hat) const;

    const std::vector<ChipHandle>& List() const { return m_List; }
    bool IsFireCompleted() const { return m_IsFireCompleted; }

private:
    ChipMagicHat* First() const;

    Context& m_Context;
    // In order of arrival.
    std::vector<ChipHandle> m_List;
    bool m_IsCompleted = false;
    // The completion was announced.
    bool m_IsFireCompleted = false;
};

} // namespace orvel::match3
