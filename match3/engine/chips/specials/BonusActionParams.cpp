// The messages of the rockets, bombs and rainbows.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/interface/ActionParams.h"

namespace orvel::match3 {

// Get supplies the message for the position and type, and AddParam attaches the payload that is
// filled in place. The message is returned by reference, so the caller can go on working with it.
BonusActionParam& BonusActionParam::FireBomb(Context& context, int2 pos, bool isRainbowBomb) {
    BonusActionParam& param = Get(context, pos, EBonusActionType::FireBomb);
    param.AddParam<BombParam>().IsRainbowBomb = isRainbowBomb;
    return param;
}

// Carries no payload: the position and the action type are all the view receives.
BonusActionParam& BonusActionParam::FireBeforeBombBomb(Context& context, int2 pos) {
    return Get(context, pos, EBonusActionType::FireBeforeBombBomb);
}

BonusActionParam& BonusActionParam::FireBombBomb(Context& context, int2 pos) {
    return Get(context, pos, EBonusActionType::FireBombBomb);
}

// The type, source and interval go into the payload unchanged; nothing is checked or computed
// here.
BonusActionParam& BonusActionParam::FireRocket(Context& context, int2 pos, ERocketType rocketType,
                                               ERocketSource rocketSource, int32_t intervalFame) {
    BonusActionParam& param = Get(context, pos, EBonusActionType::FireRocket);
    auto& rocket = param.AddParam<RocketParam>();
    rocket.RocketType = rocketType;
    rocket.RocketSource = rocketSource;
    rocket.IntervalFame = intervalFame;
    return param;
}

BonusActionParam& BonusActionParam::FireBeforeBombRocket(Context& context, int2 pos) {
    return Get(context, pos, EBonusActionType::FireBeforeBombRocket);
}

BonusActionParam& BonusActionParam::FireBombRocket(Context& context, int2 pos) {
    return Get(context, pos, EBonusActionType::FireBombRocket);
}

BonusActionParam& BonusActionParam::FireHighlightCell(Context& context, int2 pos) {
    return Get(context, pos, EBonusActionType::FireHighlightCell);
}

// Opens a rainbow's message sequence. rainbowKey is the value that FireRainbowLightningReach and
// FireRainbowEnd carry too, so the caller must pass the same one to all three for them to be
// matched.
BonusActionParam& BonusActionParam::FireRainbowBegin(Context& context, int2 pos, int32_t rainbowChipKey,
                                                     int32_t rainbowKey, std::span<Cell* const> selectCells,
                                                     std::span<const int32_t> moveFrames, int32_t intervalFame) {
    BonusActionParam& param = Get(context, pos, EBonusActionType::FireRainbowBegin);
    auto& begin = param.AddParam<RainbowBeginParam>();
    begin.RainbowChipKey = rainbowChipKey;
    begin.RainbowKey = rainbowKey;
    // Only positions are stored, so the message does not depend on the cells later on. Each
    // pointer is dereferenced, so the span must not contain null.
    for (const Cell* cell : selectCells) {
        begin.SelectCells.push_back(cell->Pos());
    }
    // The frames are copied, so the caller's buffer behind the span needs to last only for this
    // call.
    begin.MoveFrames.assign(moveFrames.begin(), moveFrames.end());
    begin.IntervalFame = intervalFame;
    return param;
}

// Closes the sequence for this rainbowKey and names the bonus type involved.
BonusActionParam& BonusActionParam::FireRainbowEnd(Context& context, int2 pos, int32_t rainbowKey,
                                                   EBonusType bonusType) {
    BonusActionParam& param = Get(context, pos, EBonusActionType::FireRainbowEnd);
    auto& end = param.AddParam<RainbowEndParam>();
    end.RainbowKey = rainbowKey;
    end.BonusType = bonusType;
    return param;
}

// Sent for a single chip: rainbowKey tells which rainbow it belongs to and chipKey which chip was
// reached.
BonusActionParam& BonusActionParam::FireRainbowLightningReach(Context& context, int2 pos, int32_t rainbowKey,
                                                              int32_t chipKey) {
    BonusActionParam& param = Get(context, pos, EBonusActionType::FireRainbowLightningReach);
    auto& reach = param.AddParam<RainbowLightningReachParam>();
    reach.RainbowKey = rainbowKey;
    reach.ChipKey = chipKey;
    return param;
}

} // namespace orvel::match3
