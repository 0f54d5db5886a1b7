#pragma once
// The light bulbs of a board change colour together after every move. The list is the board's light bulb
// registry (bulbs join it as they are placed or spawned and leave it when destroyed, in order of arrival);
// this class holds the move-end rule over it.

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>

namespace orvel::match3 {

class Chessboard;

class ChipLightBulbList {
public:
    // After a rainbow swap of a colour some bulb shows, every bulb waits for that move's work and all change
    // in the same frame; after any other move they change LightBulbDelayChangeColorFrame frames later.
    static void ChangeColor(Chessboard& chessboard, int32_t swapKey, EColor swapRainbowColor);
};

} // namespace orvel::match3
