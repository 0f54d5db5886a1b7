#pragma once
// The level editor's chip table. The game carries it and never loads it; tools look chips up by id.

#include "PBEditorDefs.pb.h"

#include <cstdint>

namespace orvel::schema::config {

// The first entry for the chip, or null.
const Orvel::Match3::Config::PBEditorDef* FindEditorDef(const Orvel::Match3::Config::PBEditorDefs& table,
                                                        std::uint32_t chipId);

} // namespace orvel::schema::config
