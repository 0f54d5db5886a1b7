/*
 * Sorts the showcase rows once, in the constructor, into menus, each holding rarity groups of
 * prize pointers, and answers the later lookups by linear search. The index is not changed after
 * construction and points into the showcase table, so a changed or reloaded table needs a new
 * view. Showcase is the way into the index for FindPrize, on which PrizeBoxRarity rests; the
 * rarity it returns is then the key for PrizeBoxName. The free functions at the end keep no state
 * and work out waiting time and cost from one machine row.
 */
#include "schema/config/LuckyDrawTables.h"

#include <algorithm>

namespace orvel::schema::config {

LuckyDrawTables::LuckyDrawTables(const cfg::LotteryOverall& machines, const cfg::LotteryShow& showcase,
                                 const cfg::LotteryRarity& rarities)
    : m_machines(machines), m_showcase(showcase), m_rarities(rarities) {
    for (const cfg::LotteryShowItem& prize : m_showcase.configs()) {
        auto menu =
            std::find_if(m_menus.begin(), m_menus.end(), [&](const Menu& m) { return m.id == prize.lotteryid(); });
        if (menu == m_menus.end()) {
            // insert returns an iterator to the new element, so menu stays usable even when the
            // vector reallocates.
            menu = m_menus.insert(m_menus.end(), Menu{prize.lotteryid(), {}});
        }
        auto group = std::find_if(menu->groups.begin(), menu->groups.end(),
                                  [&](const LuckyDrawRarityGroup& g) { return g.rarity == prize.rarity(); });
        if (group == menu->groups.end()) {
            group = menu->groups.insert(menu->groups.end(), LuckyDrawRarityGroup{prize.rarity(), {}});
        }
        group->prizes.push_back(&prize);
    }
    // Sorting waits until the groups are full. Being stable, it turns sort values 5, 9, 5 into 9,
    // 5, 5 with the two fives still in table order.
    for (Menu& menu : m_menus) {
        for (LuckyDrawRarityGroup& group : menu.groups) {
            std::stable_sort(group.prizes.begin(), group.prizes.end(),
                             [](const auto* a, const auto* b) { return a->sort() > b->sort(); });
        }
    }
}

const cfg::LotteryOverallItem* LuckyDrawTables::NormalMachine() const {
    return IsShown() ? &m_machines.configs(0) : nullptr;
}

const cfg::LotteryOverallItem* LuckyDrawTables::SpecialMachine() const {
    return IsShown() ? &m_machines.configs(1) : nullptr;
}

int32_t LuckyDrawTables::TokenItemId() const {
    // Needs only row 0, so a table with a single machine still gives its token although IsShown is
    // false.
    return m_machines.configs().empty() ? 0 : m_machines.configs(0).tokenitemid();
}

const LuckyDrawTables::Menu* LuckyDrawTables::FindMenu(int32_t menu) const {
    const auto it = std::find_if(m_menus.begin(), m_menus.end(), [&](const Menu& m) { return m.id == menu; });
    return it == m_menus.end() ? nullptr : &*it;
}

const std::vector<LuckyDrawRarityGroup>& LuckyDrawTables::Showcase(int32_t menu) const {
    // Static, because the function returns a reference and an unknown menu still needs an object
    // that outlives the call.
    static const std::vector<LuckyDrawRarityGroup> kNone;
    const Menu* found = FindMenu(menu);
    return found == nullptr ? kNone : found->groups;
}

const cfg::LotteryShowItem* LuckyDrawTables::FindPrize(int32_t menu, int32_t itemId) const {
    for (const LuckyDrawRarityGroup& group : Showcase(menu)) {
        for (const cfg::LotteryShowItem* prize : group.prizes) {
            // An item listed twice in a menu resolves to the earlier group, and within a group to
            // the higher sort.
            if (prize->itemid() == itemId) {
                return prize;
            }
        }
    }
    return nullptr;
}

int32_t LuckyDrawTables::PrizeBoxRarity(int32_t menu, std::span<const int32_t> drawnItemIds) const {
    int32_t rarity = kLuckyDrawNoRarity;
    for (int32_t itemId : drawnItemIds) {
        if (const cfg::LotteryShowItem* prize = FindPrize(menu, itemId)) {
            // A smaller number wins: drawn rarities 4 and 2 give 2. Items outside the menu leave
            // the value as it was.
            rarity = std::min(rarity, prize->rarity());
        }
    }
    return rarity;
}

const std::string* LuckyDrawTables::PrizeBoxName(int32_t menu, int32_t rarity) const {
    const auto it = m_rarities.configs().find(rarity);
    if (it == m_rarities.configs().end()) {
        return nullptr;
    }
    return menu == kLuckyDrawSpecialMenu ? &it->second.dropboxrare() : &it->second.dropboxnormal();
}

const std::string* LuckyDrawTables::RarityTitle(int32_t rarity) const {
    const auto it = m_rarities.configs().find(rarity);
    return it == m_rarities.configs().end() ? nullptr : &it->second.description();
}

bool LuckyDrawTables::IsObtainable(int32_t itemId, std::span<const int32_t> suitPieceIds) const {
    for (const cfg::LotteryShowItem& prize : m_showcase.configs()) {
        // Reads the raw table rather than the index, since the menu does not matter here.
        if (prize.itemid() == itemId ||
            std::find(suitPieceIds.begin(), suitPieceIds.end(), prize.itemid()) != suitPieceIds.end()) {
            return true;
        }
    }
    return false;
}

bool IsLuckyDrawFree(const cfg::LotteryOverallItem& machine, int64_t lastFreeDrawUnix, int64_t serverNowUnix) {
    return serverNowUnix >= lastFreeDrawUnix + machine.onepickfree();
}

int64_t LuckyDrawFreeCountdown(const cfg::LotteryOverallItem& machine, int64_t lastFreeDrawUnix,
                               int64_t serverNowUnix) {
    // The same sum as in IsLuckyDrawFree, so the result is 0 or less exactly when the draw is
    // free.
    return lastFreeDrawUnix + machine.onepickfree() - serverNowUnix;
}

int64_t LuckyDrawCost(const cfg::LotteryOverallItem& machine, bool tenDraw, bool free) {
    if (free) {
        return 0;
    }
    // The price is widened before multiplying, so the product is formed in 64 bits; a price of 300
    // gives 2700.
    return tenDraw ? 9 * static_cast<int64_t>(machine.price()) : machine.price();
}

} // namespace orvel::schema::config
