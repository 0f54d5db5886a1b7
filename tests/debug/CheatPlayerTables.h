#pragma once
// Level tables for the console's player tests: kMainLevels main levels and no gold levels.

#include "player/PlayerFixture.h"

#include "PBLevelList.pb.h"

#include <vector>

namespace orvel::debug::console_test {

inline constexpr int kMainLevels = 12;

inline std::vector<orvel::test::FixtureAsset> LevelTables() {
    ::Orvel::Match3::Config::PBLevelList main;
    for (int i = 0; i < kMainLevels; ++i) {
        main.add_levels();
    }
    return {player::test::Table("PBLevelList_main", main),
            player::test::Table("PBGoldLevelIntervals", ::Orvel::Match3::Config::PBGoldLevelIntervals{})};
}

} // namespace orvel::debug::console_test
