#pragma once
// A drill: a two-cell piece pointing up, right, down or left that waits for a number of colour pieces of
// one id to be destroyed anywhere. Each flies in; the piece that fills it starts its delayed destroy, timed
// to land after that flight. Its break-out then clears its own two cells and fires a one-way drill line
// from the cell beyond its head. Kites keep off the lane in front of a collecting drill.
//
// Parameters come from the birth pattern of the drill type and the chip's pattern id: the first entry's
// chip id and weight (the collected id and the priority), Link (the count) and Width (the direction). The
// anchor is the lowest-left cell: the head is the top cell of an Up drill and the left cell of a Left one.

#include "match3/engine/board/matching/ChipPriorityHelper.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/util/Enums.h"

namespace orvel::match3 {

class ChipDrill final : public Chip, public IPriority {
public:
    // No direction: the drill blocks nothing and fires nothing.
    static constexpr auto NoDirection = static_cast<EDirection>(-1);

    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void OnRecycle() override;
    // The break-out: holds both cells and fires after the configured delay.
    void OnDestroyed(DestroyParam& destroyParam) override;

    uint32_t Priority() const override { return m_Priority; }
    // Counts one collected piece destroyed at pos; true when that filled the drill (its destroy is then
    // under way).
    bool Collect(const Chip& chip, int2 pos);

    // The second cell of a drill anchored at anchor: to the right for Right and Left, above otherwise.
    static int2 SecondPos(int2 anchor, EDirection direction);
    // Where the drill line of a drill anchored at anchor starts, and its rocket type; false for a value that
    // is no direction.
    static bool TryGetFireStart(int2 anchor, EDirection direction, int2& start, ERocketType& rocketType);

    uint32_t CollectChipId = 0;
    int32_t CollectCount = 0;
    EDirection Direction = NoDirection;

private:
    uint32_t m_Priority = 0;
};

} // namespace orvel::match3
