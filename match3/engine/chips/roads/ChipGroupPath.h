#pragma once
// The group of every grouped chip type without a group kind of its own (road paths among them): an ordered
// list of pieces whose hits each piece takes alone.

#include "match3/engine/board/level/ChipGroupBase.h"

namespace orvel::match3 {

class ChipGroupPath final : public ChipGroupBase {
public:
    using ChipGroupBase::ChipGroupBase;
};

} // namespace orvel::match3
