#pragma once
// Lucky draw: the normal and the special machine, their showcase by rarity and the prize boxes.

#include "PBKxLuckyDraw.pb.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kLuckyDrawNormalMenu = 1;
inline constexpr int32_t kLuckyDrawSpecialMenu = 2;
// The rarity looked up when no drawn item is in the open menu's showcase.
inline constexpr int32_t kLuckyDrawNoRarity = 9999;

struct LuckyDrawRarityGroup {
    int32_t rarity = 0;
    std::vector<const cfg::LotteryShowItem*> prizes; // higher `sort` first, ties in table order
};

// The tables as the lucky draw reads them. The tables must outlive the view.
class LuckyDrawTables {
public:
    LuckyDrawTables(const cfg::LotteryOverall& machines, const cfg::LotteryShow& showcase,
                    const cfg::LotteryRarity& rarities);

    // Row 0 is the normal machine, row 1 the special one; with fewer rows the lucky draw is not shown.
    bool IsShown() const { return m_machines.configs_size() >= 2; }
    const cfg::LotteryOverallItem* NormalMachine() const;
    const cfg::LotteryOverallItem* SpecialMachine() const;
    // The token paying the normal machine (the special machine is paid in diamonds).
    int32_t TokenItemId() const;

    // The rarity groups of a menu in the order each rarity first appears.
    const std::vector<LuckyDrawRarityGroup>& Showcase(int32_t menu) const;
    const cfg::LotteryShowItem* FindPrize(int32_t menu, int32_t itemId) const;
    // The smallest rarity among the drawn items found in the menu, else 9999.
    int32_t PrizeBoxRarity(int32_t menu, std::span<const int32_t> drawnItemIds) const;
    // The prize-box object of a rarity: `dropBoxNormal` on the normal menu, `dropBoxRare` on the special one;
    // null without a rarity row (no box is shown).
    const std::string* PrizeBoxName(int32_t menu, int32_t rarity) const;
    // The rarity group title (a localization key), or null.
    const std::string* RarityTitle(int32_t rarity) const;

    // The item source guide: an item is obtainable when it is a prize of either menu, a suit when any of its
    // pieces is.
    bool IsObtainable(int32_t itemId, std::span<const int32_t> suitPieceIds = {}) const;

private:
    struct Menu {
        int32_t id = 0;
        std::vector<LuckyDrawRarityGroup> groups;
    };
    const Menu* FindMenu(int32_t menu) const;

    const cfg::LotteryOverall& m_machines;
    const cfg::LotteryShow& m_showcase;
    const cfg::LotteryRarity& m_rarities;
    std::vector<Menu> m_menus;
};

// A single draw is free once `onePickFree` seconds have passed since the machine's last free draw.
bool IsLuckyDrawFree(const cfg::LotteryOverallItem& machine, int64_t lastFreeDrawUnix, int64_t serverNowUnix);
// Seconds until the next free draw (0 or less: free now).
int64_t LuckyDrawFreeCountdown(const cfg::LotteryOverallItem& machine, int64_t lastFreeDrawUnix, int64_t serverNowUnix);
// What a draw costs: a single draw `price`, a ten-draw 9 x `price`, a free draw nothing.
int64_t LuckyDrawCost(const cfg::LotteryOverallItem& machine, bool tenDraw, bool free);

} // namespace orvel::schema::config
