#pragma once
// What the battle tiles, the token shop and the suit picker read beyond the player state and the tables: the
// live room's theme of the day and the where-to-get jump of an item. The battles' composition installs them:
//
//   BattleTileServices::Install({.dayTheme = [&] { return liveRoom.ThemeId(); },
//                                .accessJump = [&](const cfg::PBItem& item) { ... }});
//
// An empty slot answers "no theme" (-1) and jumps nowhere. Main thread only.

#include "PBItem.pb.h"

#include <cstdint>
#include <functional>

namespace orvel::liveops::makeup_battle {

struct BattleTileServices {
    static constexpr int32_t kNoTheme = -1;

    std::function<int32_t()> dayTheme;
    // `GameUtility.DirectToAccess` with needClose false.
    std::function<void(const ::Orvel::Match3::Config::PBItem& item)> accessJump;

    static void Install(BattleTileServices services);
    static const BattleTileServices& Current();

    static int32_t DayThemeId();
    static void JumpToAccess(const ::Orvel::Match3::Config::PBItem& item);
};

} // namespace orvel::liveops::makeup_battle
