#pragma once
// The tin opens to one side only: its pattern id is the open side as an EDirection (0 Up, 1 Right, 2 Down,
// 3 Left), and only a hit whose side flags include that side reaches it, forced hits included. A hit given
// without side flags never does. Pattern ids above 3 name no side a hit can carry.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipTin final : public Chip {
public:
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;
    bool IsCouldDestroyable(int32_t directions) const override { return (directions & m_DestroyDirectionFlag) > 0; }

    int32_t DestroyDirectionFlag() const { return m_DestroyDirectionFlag; }

private:
    // The one DestroyDirection flag that may hit the tin.
    int32_t m_DestroyDirectionFlag = 0;
};

} // namespace orvel::match3
