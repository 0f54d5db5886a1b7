// The chip messages of printers, cookie jars, launchers and road starts.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/interface/ActionParams.h"

namespace orvel::match3 {

// ChipReceiptPrinter::Destroy passes needCollect as true while the chip's goal exists and is not
// completed.
ChipActionParam& ChipActionParam::FireReceiptPrinter(Context& context, const Chip& chip, bool needCollect) {
    ChipActionParam& param = Get(context, chip, EChipActionType::FireReceiptPrinter);
    param.AddParam<FireReceiptPrinterParam>().NeedCollect = needCollect;
    return param;
}

// Adds no parameter block: the chip and the action type are the whole message.
ChipActionParam& ChipActionParam::FireReceiptPrinterComplete(Context& context, const Chip& chip) {
    return Get(context, chip, EChipActionType::FireReceiptPrinterComplete);
}

// Both positions, the keys and the frame travel in one RoadBeginMoveParam, so a reader needs no
// second message to follow the move.
ChipActionParam& ChipActionParam::RoadBeginMove(Context& context, const Chip& roadBegin, int2 fromPos, int2 toPos,
                                                int32_t swapChipKey, bool isCompleted, int32_t roadEndKey,
                                                int32_t frame) {
    ChipActionParam& param = Get(context, roadBegin, EChipActionType::RoadBegin_Move);
    auto& move = param.AddParam<RoadBeginMoveParam>();
    move.FromPos = fromPos;
    move.ToPos = toPos;
    move.SwapChipKey = swapChipKey;
    move.IsCompleted = isCompleted;
    // The road end's key is carried in MusicBoxKey; readers of the message must look for it under
    // that name.
    move.MusicBoxKey = roadEndKey;
    move.Frame = frame;
    return param;
}

} // namespace orvel::match3
