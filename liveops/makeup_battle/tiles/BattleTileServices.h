#pragma once
// What the battle tiles, the token shop and the suit picker read beyond the player state and the tables: the
// live room's theme of the day, the where-to-get jump of an item and the shop's purchase counts. The battles' composition installs them:
//
//   BattleTileServices::Install({.dayTheme = [&] { return liveRoom.ThemeId(); },
//                                .accessJump = [&](const cfg::PBItem& item) { ... }});
//
// An empty slot answers "no theme" (-1) and jumps nowhere. Main thread only.

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"

#include <cstdint>
#include <functional>

namespace orvel::liveops::activity {
class PVEManager;
}
namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::liveops::makeup_battle {

struct BattleTileServices {
    static constexpr int32_t kNoTheme = -1;

    std::function<int32_t()> dayTheme;
    // `GameUtility.DirectToAccess` with needClose false.
    std::function<void(const ::Orvel::Match3::Config::PBItem& item)> accessJump;

    // The activity dispatcher that counts the shop's purchases; null: nothing is counted or sold out by count.
    std::function<activity::PVEManager*()> pve;

    // The pool of figures the shop and its cards dress; null: no figure is shown.
    std::function<meta::makeup::looks::MakeUpToolManager*()> toolPool;

    // The panel manager the cells' toasts, stores and reward pop-ups go through; null: none show.
    std::function<ui::UIManager*()> panels;

    static void Install(BattleTileServices services);
    static const BattleTileServices& Current();

    static int32_t DayThemeId();
    static void JumpToAccess(const ::Orvel::Match3::Config::PBItem& item);
    static activity::PVEManager* Pve();
    static meta::makeup::looks::MakeUpToolManager* ToolPool();
    static ui::UIManager* Panels();
};

} // namespace orvel::liveops::makeup_battle
