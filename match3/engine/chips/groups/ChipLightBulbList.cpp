/*
 * Passes a move's swap key to each live light bulb, with one wait flag shared by them all.
 */
#include "match3/engine/chips/groups/ChipLightBulbList.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/blockers/ChipLightBulb.h"

namespace orvel::match3 {

void ChipLightBulbList::ChangeColor(Chessboard& chessboard, int32_t swapKey, EColor swapRainbowColor) {
    const std::vector<ChipHandle>* bulbs = chessboard.GetRegistry(config::EChipType_LightBulb);
    if (bulbs == nullptr) {
        return;
    }
    // Settled in a separate pass before any bulb changes: if one of three bulbs has the rainbow's
    // colour, all three are told to wait.
    bool needWait = false;
    if (swapRainbowColor != config::EColor_None) {
        for (const ChipHandle& bulb : *bulbs) {
            if (bulb.IsVaild() && static_cast<const ChipLightBulb&>(*bulb).GetColor() == swapRainbowColor) {
                needWait = true;
                break;
            }
        }
    }
    for (const ChipHandle& bulb : *bulbs) {
        if (bulb.IsVaild()) {
            static_cast<ChipLightBulb&>(*bulb).ChangeColor(swapKey, needWait);
        }
    }
}

} // namespace orvel::match3
