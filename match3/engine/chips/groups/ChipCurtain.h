#pragma once
// Curtains and photo frames: covers over a stretch of the board that wait for a number of chips of one id
// to be destroyed anywhere (a photo frame waits for cameras, one per covered cell). Each such chip flies in;
// the chip that fills the cover starts its delayed destroy, timed to land after that last flight. The cover
// takes no other hit: its property keeps it out of the destroyable chips.
//
// Parameters come from the birth pattern of the chip's type and pattern id: the first entry's chip id and
// weight (the collected id and the priority), Link (the count) and Width x Height (the footprint).

#include "match3/engine/board/matching/ChipPriorityHelper.h"
#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipCurtain final : public Chip, public IPriority {
public:
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void OnRecycle() override;

    uint32_t Priority() const override { return m_Priority; }
    bool IsPhotoFrame() const { return ChipType() == config::EChipType_PhotoFrame; }
    // Counts one collected chip that was destroyed at pos; true when that filled the cover (its destroy is
    // then under way).
    bool Collect(const Chip& chip, int2 pos);
    // Frames a collected chip flies before it reaches the cover.
    int32_t GetFlyFrame() const;

    uint32_t CollectChipId = 0;
    int32_t CollectCount = 0;

private:
    uint32_t m_Priority = 0;
};

} // namespace orvel::match3
