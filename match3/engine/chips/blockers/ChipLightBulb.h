#pragma once
// A light bulb shows one colour of its list (its birth pattern's chips, in order) and steps to the next one
// after every move. Only a match of its current colour beside it, a special, a booster or a forced hit
// reaches it.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/blockers/ChipSwapWait.h"

#include <vector>

namespace orvel::match3 {

class ChipLightBulb final : public Chip, public ITick<> {
public:
    // None when the list is empty.
    EColor GetColor() const;
    const std::vector<EColor>& Colors() const { return m_Colors; }
    // Steps the colour LightBulbDelayChangeColorFrame frames from now; with needWait while the move of this
    // key is still running, at the first frame after its work instead.
    void ChangeColor(int32_t swapKey, bool needWait);
    bool IsWaiting() const { return m_Wait.IsWaiting(); }

    void OnTick() override;
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void OnRecycle() override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

private:
    std::vector<EColor> m_Colors;
    int32_t m_ColorIndex = 0;
    ChipSwapWait m_Wait;
};

} // namespace orvel::match3
