#pragma once
// Makes chips: looks the definition up, takes an object of the chip type's class from the level's pool and
// initialises it. The class of each chip type comes from one table (ChipFactory.cpp); a chip kind that
// brings its own class adds its row there, and every type without a row is a plain Chip.

#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>

namespace orvel::match3 {

class Context;
class Pool;

class ChipFactory {
public:
    explicit ChipFactory(Context& context) : m_Context(context) {}

    // A chip with the one reference the factory hands out. A chip id the chip table does not hold (level
    // content is checked at load, so only a configuration without some kind's chip gets here) is refused with
    // an error line and an empty handle. `group` is the level data's record and must outlive the level.
    ChipHandle Get(uint32_t chipId, int32_t grade, uint32_t patternId, const PBGroupInfo* group, int32_t chipKey);

    // Takes a chip of the type's class from the pool, not yet initialised.
    using Create = Chip* (*)(Pool& pool);
    static Create GetCreator(EChipType chipType);

    // Reserves chips of every class for a level of `cells` cells: its own chips, the colour pieces a full
    // board and its refills hold, and the specials play makes (PoolTuning.h).
    static void ReserveChips(Pool& pool, const PBLevelDef& level, const Match3Config& config, int32_t cells);

private:
    Context& m_Context;
};

} // namespace orvel::match3
