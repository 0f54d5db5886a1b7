#pragma once
// The level data schema as the engine sees it: the generated config messages and their enums, named in the
// engine's namespace so that engine code reads like the rest of the engine.

#include "PBChipDefs.pb.h"
#include "PBDynamicDifficulty.pb.h"
#include "PBGroupDef.pb.h"
#include "PBLevelDef.pb.h"
#include "PBLevelReplay.pb.h"
#include "PBPropertyDefs.pb.h"
#include "PBTutorialDef.pb.h"

namespace orvel::match3 {

namespace config = Orvel::Match3::Config;

using config::PBBirthPattern;
using config::PBBirthPatternGroup;
using config::PBBubblePot;
using config::PBCellLayer;
using config::PBChip;
using config::PBChipDefs;
using config::PBChipInfo;
using config::PBDynamicDifficulty;
using config::PBDynamicDifficulty1;
using config::PBDynamicDifficulty2;
using config::PBDynamicDifficulty3;
using config::PBGroupDef;
using config::PBGroupInfo;
using config::PBLevelDef;
using config::PBLevelRecoverDef;
using config::PBLevelReplayDef;
using config::PBProperty;
using config::PBPropertyDefs;

using EChipType = config::EChipType;
using EColor = config::EColor;
using EBonusType = config::EBonusType;
using EGoalType = config::EGoalType;

} // namespace orvel::match3
