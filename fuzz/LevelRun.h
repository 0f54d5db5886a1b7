#pragma once
// The sample content's engine configuration, built once, and a level run on it: the level check first,
// then, for a level the check passes, the engine's own set-up and up to `ticks` ticks.

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>
#include <string_view>

namespace orvel::tools::m3sim {
class IInputSource;
}

namespace orvel::fuzz {

// A level that passes the check runs under the engine's move hints; a replay, when given, feeds its inputs
// instead.
void RunLevel(const match3::PBLevelDef& level, const match3::PBLevelReplayDef* replay, int32_t ticks);
// The same with `input` feeding the level.
void RunLevel(const match3::PBLevelDef& level, tools::m3sim::IInputSource& input, int32_t ticks);

// A level of the sample content by its file name ("PBLevelDef_main_1"), read once; aborts when it is missing.
const match3::PBLevelDef& SampleLevel(std::string_view name);

} // namespace orvel::fuzz
