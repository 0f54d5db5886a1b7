/*
 * Replaces an opened pouch with one chip drawn from its birth pattern, in the same cell.
 */
#include "match3/engine/chips/spawners/ChipPouch.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

void ChipPouch::OnDestroyed(DestroyParam&) {
    if (Owner == nullptr) {
        return;
    }
    Context& context = GetContext();
    // The pattern is found by the pouch's own PatternId. With no pattern, or no entry drawn from
    // it, the cell simply gets nothing from the pouch.
    BirthPattern* pattern = context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_Pouch, PatternId);
    const PBChipInfo* info = pattern != nullptr ? pattern->GetBirthChipInfo(context) : nullptr;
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
