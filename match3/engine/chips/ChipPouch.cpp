/*
 * When a chip of this class is destroyed while it still names an owner cell, asks its birth
 * pattern for a chip and has that cell spawn it. Without a cell, a pattern or a result, nothing is
 * spawned.
 */
#include "match3/engine/chips/ChipPouch.h"

#include "match3/engine/board/BirthPattern.h"
#include "match3/engine/board/Cell.h"
#include "match3/engine/core/Context.h"
#include "match3/engine/core/Match3Config.h"

namespace orvel::match3 {

void ChipPouch::OnDestroyed(DestroyParam&) {
    if (Owner == nullptr) {
        return;
    }
    Context& context = GetContext();
    BirthPattern* pattern = context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_Pouch, PatternId);
    const PBChipInfo* info = pattern != nullptr ? pattern->GetBirthChipInfo(context) : nullptr;
    // Covers both a pattern that was not found and one that gave no chip; returning here also
    // means no chip key is drawn for a spawn that does not happen.
    if (info == nullptr) {
        return;
    }
    SpawnParam spawn;
    spawn.ChipId = info->chip_id();
    spawn.Grade = info->grade();
    spawn.ChipKey = context.ChipKeyGenerator.Generate();
    spawn.ProtectFrame = Config().PouchSpawnDestroyProtectFrame;
    Owner->Spawn(spawn);
}

} // namespace orvel::match3
