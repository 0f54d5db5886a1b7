#pragma once
// How readers use the level lists, the level-screen backgrounds and the gold-level intervals.

#include "PBLevelList.pb.h"

namespace orvel::schema::config {

// The row of level `number` (counted from 1), or null when the list has no row for it.
const Orvel::Match3::Config::PBLevelInfo* FindLevelInfo(const Orvel::Match3::Config::PBLevelList& list, int number);

// ELevelType and ELevelMode numbers as the level screens use them.
constexpr int kLevelTypeMain = 0;
constexpr int kLevelTypeGold = 1;
constexpr int kLevelTypeInfinity = 2;
constexpr int kLevelModeEndless = 3;
constexpr int kLevelModeInfinity = 4;

// The level screen's mode: the row's `mode` for a main level (0, Normal, without a row), Endless for a gold
// level and Infinity for an infinity level, whatever their rows say.
int LevelScreenMode(int levelType, const Orvel::Match3::Config::PBLevelInfo* row);

// Fixed background ids the level screen asks for.
struct LevelBGIds {
    static constexpr int Gold = 60;
    static constexpr int InfinityFallback = 61; // infinity levels when the player's pick is not usable
    static constexpr int Hard = 62;
    static constexpr int SuperHard = 63;
    static constexpr int MainFallback = 64; // main levels when the player's pick is not usable
};

// The first background with this item id, or null.
const Orvel::Match3::Config::PBLevelBG* FindLevelBG(const Orvel::Match3::Config::PBLevelBGs& bgs, int id);

// The background of a main level that found none by id: the first entry, in table order, whose `level` is
// at most the player's level, else the first entry; null for an empty table. (A table ordered by falling
// `level` thus gives each level the background of the highest `level` not above it.)
const Orvel::Match3::Config::PBLevelBG* FallbackLevelBG(const Orvel::Match3::Config::PBLevelBGs& bgs, int playerLevel);

// The gold-level interval that applies on main level `mainLevel`: that of the last entry, in table order,
// whose `effectLevel` is at most the level, else that of the first entry; 0 for an empty table.
int GoldLevelInterval(const Orvel::Match3::Config::PBGoldLevelIntervals& table, int mainLevel);

// Whether a player on main level `mainLevel`, who has not yet used the current gold level, gets a gold level
// next: from level 2 on, when the interval is above 0 and divides mainLevel - 1.
bool IsGoldLevelNext(const Orvel::Match3::Config::PBGoldLevelIntervals& table, int mainLevel);

} // namespace orvel::schema::config
