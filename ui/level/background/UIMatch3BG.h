#pragma once
// Which background scene and music a level uses, and the backgrounds the player owns. Backgrounds are
// items of type Match3BG; the rows of "PBLevelBGs" name their scene ("Match3BG/" + `bg`) and music.
// Special levels force their own: gold 60, infinity 61, hard 62, super hard 63; a normal main level uses
// the player's choice (`matchBgId`), else 64, else the starting background.
//
//   std::string address = UIMatch3BG::GetBGRes();     // "Match3BG/BG_Salon"
//   std::string music = UIMatch3BG::GetBGMusic();     // "BGM_Match3"
//   UIMatch3BG::UnlockBG(30);                         // grants the level-unlocked backgrounds up to level 30
//
// The tables are built on first use (while the item map is empty and the config manager exists) and kept
// while the same config manager is installed (UIServices::SetConfigs); another one has them built again. Forced
// backgrounds are granted on first use. A configuration without a starting background (an item with init_num 1 and a
// row) falls back to the default scene with one log line. Main thread only.

#include "PBItem.pb.h"
#include "PBLevelList.pb.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvel::ui::level {

struct Match3BgData {
    std::vector<int32_t> way;
    const ::Orvel::Match3::Config::PBItem* item = nullptr;
    const ::Orvel::Match3::Config::PBLevelBG* bgData = nullptr;
};

class UIMatch3BG {
public:
    static constexpr int32_t kGoldBg = 60;
    static constexpr int32_t kInfinityBg = 61;
    static constexpr int32_t kHardBg = 62;
    static constexpr int32_t kSuperHardBg = 63;
    static constexpr int32_t kMainBg = 64;
    static constexpr std::string_view kAssetFolder = "Match3BG/";
    static constexpr std::string_view kPictureFolder = "Match3BGPic/";

    static std::string GetBGRes();
    static std::string GetBGMusic();
    // The background the next level uses (may grant background items); null when none fits.
    static const ::Orvel::Match3::Config::PBLevelBG* GetLevelBG();
    // The level-list background of a level number: the first row whose level is at most it, else the
    // first row; null for an empty table.
    static const ::Orvel::Match3::Config::PBLevelBG* GetLevelBG(int32_t level);
    static void UnlockBG(int32_t level);
    static void TryUnlockBgForFirstLevel(int32_t itemId);
    static const std::vector<Match3BgData>& GetAllBgs();
    static int32_t PlayerSelect();
    static void SetPlayerSelect(int32_t itemId);
    static bool HaveBG(const ::Orvel::Match3::Config::PBItem& item);
    static bool IsDefaultBg(const ::Orvel::Match3::Config::PBItem& item) { return item.subtype() == 5; }

    // Forgets the tables (tests; a new config manager).
    static void Reset();

private:
    static void LazyInit();
};

} // namespace orvel::ui::level
