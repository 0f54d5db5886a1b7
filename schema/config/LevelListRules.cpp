/*
 * Looks up level rows, backgrounds and gold-level intervals in their tables. The returned pointers
 * point into the table passed in, so they last no longer than it does.
 */
#include "schema/config/LevelListRules.h"

namespace orvel::schema::config {

using namespace Orvel::Match3::Config;

const PBLevelInfo* FindLevelInfo(const PBLevelList& list, int number) {
    if (number < 1 || number > list.levels_size()) {
        return nullptr;
    }
    return &list.levels(number - 1);
}

int LevelScreenMode(int levelType, const PBLevelInfo* row) {
    switch (levelType) {
    case kLevelTypeGold:
        return kLevelModeEndless;
    case kLevelTypeInfinity:
        return kLevelModeInfinity;
    default:
        return row != nullptr ? row->mode() : 0;
    }
}

const PBLevelBG* FindLevelBG(const PBLevelBGs& bgs, int id) {
    for (const PBLevelBG& bg : bgs.bgs()) {
        if (bg.id() == id) {
            return &bg;
        }
    }
    return nullptr;
}

const PBLevelBG* FallbackLevelBG(const PBLevelBGs& bgs, int playerLevel) {
    if (bgs.bgs().empty()) {
        return nullptr;
    }
    for (const PBLevelBG& bg : bgs.bgs()) {
        if (bg.level() <= playerLevel) {
            return &bg;
        }
    }
    return &bgs.bgs(0);
}

int GoldLevelInterval(const PBGoldLevelIntervals& table, int mainLevel) {
    if (table.intervals().empty()) {
        return 0;
    }
    // The scan runs to the end because the last match wins, unlike FallbackLevelBG, which stops at
    // the first. With entries from levels 1 and 50, level 60 takes the second.
    const PBGoldLevelInterval* applies = nullptr;
    for (const PBGoldLevelInterval& entry : table.intervals()) {
        if (entry.effectlevel() <= mainLevel) {
            applies = &entry;
        }
    }
    return applies != nullptr ? applies->interval() : table.intervals(0).interval();
}

bool IsGoldLevelNext(const PBGoldLevelIntervals& table, int mainLevel) {
    // Without this guard level 1 would qualify for any interval above 0, as 0 divides evenly.
    if (mainLevel < 2 || table.intervals().empty()) {
        return false;
    }
    const int interval = GoldLevelInterval(table, mainLevel);
    // Testing the interval first also keeps a 0 out of the modulo. An interval of 5 gives gold
    // levels at main levels 6, 11 and 16.
    return interval > 0 && (mainLevel - 1) % interval == 0;
}

} // namespace orvel::schema::config
