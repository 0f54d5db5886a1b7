#pragma once
// The check a level passes before it is built: everything the engine will look up in the chip table must
// be there, so that a bad level file is refused with one clear line instead of failing deep in a tick.

#include "match3/engine/core/config/ConfigTypes.h"

#include <string>

namespace orvel::match3 {

class ConfigBase;

class LevelContentCheck {
public:
    // The first problem found, or the empty string for a level the engine can build.
    static std::string Check(const PBLevelDef& level, const ConfigBase& config);
};

} // namespace orvel::match3
