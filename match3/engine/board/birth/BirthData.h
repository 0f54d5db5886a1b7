#pragma once
// The spawn bookkeeping of one birth owner (a birth-point cell): colour runs, loop position, how many it has
// spawned, and the chips and weights the streak and last-move rules fixed for it. Written into resume data
// with the owner's position and read back from it.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::match3 {

class Recover;

struct BirthData {
    BirthData() = default;
    explicit BirthData(const config::PBRecoverBirthData& data);
    // Chip infos come from the Recover's pools while it takes a snapshot.
    void FillRecoverData(config::PBRecoverBirthData& data, Recover& recover) const;

    int32_t LoopIndex = 0;
    // Chip id of the last colour chip drawn here (0 after a non-colour chip) and its run length.
    uint32_t SequenceColor = 0;
    int32_t SequenceColorCount = 0;
    int32_t HasBirthCount = 0;
    std::optional<PBChipInfo> FixedBirthChipInfo;
    // Unset until the losing-streak rule first needs them; an empty list is not the same as unset.
    std::optional<std::vector<PBChipInfo>> ModifyChips;
    std::optional<PBChipInfo> FuuuBirthChipInfo;
    std::optional<std::vector<PBChipInfo>> FuuuModifyChips;
    int32_t FuuuHasBirthCount = 0;
};

// What a spawn draw needs of the cell it spawns for.
class IBirthOwner {
public:
    // Created on first use.
    virtual BirthData& GetBirthData() = 0;
    virtual int2 GetPos() const = 0;

protected:
    ~IBirthOwner() = default;
};

} // namespace orvel::match3
