#pragma once
// Checks of level files and chip tables against each other, for the content build, tools and tests.
//
// Each problem is one readable line ("cell (3, 4): chip 77 is not in the chip table"); an empty list means
// the data is sound. The checks cover what would make a level unplayable or plainly wrong: references to
// chips and patterns that do not exist, cells outside the board, chips that may not share a cell, a board
// without spawn points, cells the initial fill cannot fill, and goals the level cannot reach.

#include "PBChipDefs.pb.h"
#include "PBGroupDef.pb.h"
#include "PBLevelDef.pb.h"
#include "PBPropertyDefs.pb.h"

#include <string>
#include <vector>

namespace orvel::schema::config {

// The widest and tallest board a level may have. The largest layouts the game uses are 11 by 9 (the photo
// frame's picture grid) and the sample boards reach 9 by 9; 32 leaves room while keeping a board's cell
// table small (1024 slots) whatever a level file says.
inline constexpr int32_t kMaxBoardSide = 32;

std::vector<std::string> ValidateChipTable(const Orvel::Match3::Config::PBChipDefs& chips,
                                           const Orvel::Match3::Config::PBPropertyDefs& properties,
                                           const Orvel::Match3::Config::PBGroupDef& groups);

std::vector<std::string> ValidateLevel(const Orvel::Match3::Config::PBLevelDef& level,
                                       const Orvel::Match3::Config::PBChipDefs& chips,
                                       const Orvel::Match3::Config::PBGroupDef& groups);

} // namespace orvel::schema::config
