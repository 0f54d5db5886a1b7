// The token shop's rules over small tables: a suit's price and what buying it grants, the orders of suit
// cards, goods and a card's pieces, and the pages of a card.

#include "liveops/makeup_battle/shop/PveShopRules.h"
#include "liveops/makeup_battle/tiles/PVPScoreViewWidget.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace liveops::makeup_battle;

// Suit 900 has four priced pieces (901 to 904) and one without an offer (905); 906 is free.
const auto kGoods = Table<cfg::PveShopItems>(R"(
    shopItems { id: 1 goods_id: 1 goods_info: [901, 1] goods_cost: [56, 100] sort: 4 }
    shopItems { id: 2 goods_id: 2 goods_info: [902, 1] goods_cost: [56, 50] sort: 3 }
    shopItems { id: 3 goods_id: 3 goods_info: [903, 1] goods_cost: [56, 70] sort: 2 }
    shopItems { id: 4 goods_id: 4 goods_info: [904, 1] goods_cost: [56, 30] sort: 1 }
    shopItems { id: 5 goods_id: 5 goods_info: [901, 1] goods_cost: [56, 999] sort: 9 }
    shopItems { id: 6 goods_id: 7 goods_info: [906, 1] goods_cost: [56, 0] sort: 1 }
    shopItems { id: 7 goods_id: 6 goods_info: [907, 1] goods_cost: [56, 10] sort: 1 }
)");
// 905 is listed as a piece but has no row in kGoods, so it must affect neither the price nor the
// choice between the whole suit and single pieces.
const auto kSuit = Table<cfg::PBKxMakeUpSuit>("id: 900 rare: 3 items: [901, 902, 903, 904, 905]");

// The lambda keeps its own copy of the set, so the predicate stays valid after the temporary set
// passed in is gone.
HeldItem HeldOf(std::set<int32_t> held) {
    return [held](int32_t id) { return held.contains(id); };
}

// Gives the offers' row ids, not the item ids: the row selling 902 appears as 2.
std::vector<int32_t> Ids(const std::vector<const cfg::PveShopItem*>& rows) {
    std::vector<int32_t> ids;
    for (const auto* row : rows) {
        ids.push_back(row->id());
    }
    return ids;
}

// The whole suit costs 100 + 50 + 70 + 30 = 250. Holding 902 takes its 50 off and turns the grant
// into the three missing pieces. Holding 905 changes nothing, as it has no offer. Once the four
// priced pieces are held, the price is 0 and nothing is granted, even though 905 is still missing.
TEST(PveShopRules, ASuitCostsItsMissingPiecesAndIsGrantedWholeWhenNoneIsHeld) {
    const struct {
        const char* name;
        std::set<int32_t> held;
        int64_t price;
        std::vector<std::pair<int32_t, int32_t>> rewards;
    } cases[] = {
        {"none held: the suit item once", {}, 250, {{900, 1}}},
        {"one held: the other three, one each", {902}, 200, {{901, 1}, {903, 1}, {904, 1}}},
        {"a piece without an offer adds nothing", {905}, 250, {{900, 1}}},
        {"all priced pieces held", {901, 902, 903, 904}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SuitPurchase buy = SuitPurchaseOf(kSuit, kGoods, HeldOf(c.held));
        EXPECT_EQ(buy.price, c.price);
        EXPECT_EQ(buy.rewards, c.rewards);
    }
    // The first row selling a piece prices it, not a later one (901's second row costs 999).
    EXPECT_EQ(Ids(SuitPieceOffers(kSuit, kGoods)), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(PveShopRules, PiecesSortUnheldFirstThenRarityThenSortThenGoodsId) {
    const auto events = Table<cfg::PBKxMakeUpEvents>(R"(
        makeupevents { key: 901 value { rare: 1 } }
        makeupevents { key: 902 value { rare: 4 } }
        makeupevents { key: 903 value { rare: 4 } }
        makeupevents { key: 904 value { rare: 2 } }
    )");
    std::vector<const cfg::PveShopItem*> rows;
    for (const auto& row : kGoods.shopitems()) {
        // Row 5 is a second offer for 901; leaving it out keeps one row per piece.
        if (row.id() != 5) {
            rows.push_back(&row);
        }
    }
    std::ranges::stable_sort(rows, SuitPieceOrder{.held = HeldOf({903}), .events = &events});
    // 902 (rare 4) before 904 (2) before 901 (1); 906 and 907 have no event: sort, then goods_id; 903 held last.
    const std::vector<int32_t> order = Ids(rows);
    // Only chosen positions are compared, not the full order, because the rows without an event
    // are placed by other keys than the rated ones. Row 3 goes last although its rarity of 4
    // equals the highest here.
    EXPECT_EQ(order.back(), 3);
    EXPECT_LT(std::ranges::find(order, 2) - order.begin(), std::ranges::find(order, 4) - order.begin());
    EXPECT_LT(std::ranges::find(order, 4) - order.begin(), std::ranges::find(order, 1) - order.begin());
    EXPECT_LT(std::ranges::find(order, 7) - order.begin(), std::ranges::find(order, 6) - order.begin())
        << "equal sort: goods_id 6 before 7";
}

// Rarity decides only between two rows that both have an event; otherwise sort does. So 903, with
// sort 2, comes before 902 (3) and 901 (4) although it has no rarity at all.
TEST(PveShopRules, GoodsSortHeldLastThenEventRarityThenSort) {
    const auto events = Table<cfg::PBKxMakeUpEvents>(R"(
        makeupevents { key: 901 value { rare: 1 } }
        makeupevents { key: 902 value { rare: 3 } }
    )");
    std::vector<const cfg::PveShopItem*> rows = {&kGoods.shopitems(0), &kGoods.shopitems(1), &kGoods.shopitems(2),
                                                 &kGoods.shopitems(3)};
    // Row 4 has the lowest sort value, 1, and would lead the list if 904 were not held.
    std::ranges::stable_sort(rows, GoodsOrder{.held = HeldOf({904}), .events = &events});
    // 902 over 901 by rarity; 903 (no event) by sort against each; 904 held last.
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{3, 2, 1, 4}));
}

TEST(PveShopRules, SuitCardsSortOwnedLastThemeFirstThenRarityThenSort) {
    const auto suits = Table<cfg::PBKxMakeUpSuits>(R"(
        suits { id: 10 rare: 1 Theme: [5] }
        suits { id: 20 rare: 4 Theme: [1] }
        suits { id: 30 rare: 2 Theme: [5] }
        suits { id: 40 rare: 4 Theme: [5] }
    )");
    const auto cards = Table<cfg::PveShopItems>(R"(
        shopItems { id: 1 goods_info: [10, 1] sort: 1 }
        shopItems { id: 2 goods_info: [20, 1] sort: 2 }
        shopItems { id: 3 goods_info: [30, 1] sort: 3 }
        shopItems { id: 4 goods_info: [40, 1] sort: 4 }
        shopItems { id: 5 goods_info: [50, 1] sort: 0 }
    )");
    std::vector<const cfg::PveShopItem*> rows;
    for (const auto& row : cards.shopitems()) {
        rows.push_back(&row);
    }
    // Ownership is asked by suit id, the first number of goods_info, not by row id. Suit 40 has
    // the day's theme and the top rarity and still goes last. Suit 50 has the lowest sort, 0, but
    // no theme, so it stays behind 30 and 10 and passes only 20, whose sort is 2.
    std::ranges::stable_sort(rows, SuitCardOrder{.suitOwned = HeldOf({40}), .suits = &suits, .themeId = 5});
    // Theme 5 first (30 over 10 by rarity); 20; 50 without a suit row by sort; owned 40 last.
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{3, 1, 5, 2, 4}));
}

// The page count rounds up in steps of eight, so 8 offers stay on one page and 9 need two. No
// offers give no page at all, not an empty first one.
TEST(PveShopRules, EightPiecesFillOnePageAndANinthOpensTheSecond) {
    const struct {
        int offers;
        int pages;
    } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(SuitPageCount(c.offers), c.pages) << c.offers;
    }
    // Tiles and pages both count from 0, so tile 7 is the eighth and last on page 0, and tile 8
    // starts page 1.
    EXPECT_EQ(SuitPageOfTile(7), 0);
    EXPECT_EQ(SuitPageOfTile(8), 1);
}

// The cases sit on both sides of each boundary: 5 gives one mark and 4 gives two, 0 gives two and
// -1 gives three, -5 gives three and -6 gives four. A larger difference therefore means fewer
// marks.
TEST(BattleScoreView, TheMoveDifferenceGivesOneToFourMarks) {
    const struct {
        int32_t step;
        const char* text;
        int marks;
    } cases[] = {{7, "+7", 1}, {5, "+5", 1}, {4, "+4", 2}, {0, "+0", 2}, {-1, "-1", 3}, {-5, "-5", 3}, {-6, "-6", 4}};
    for (const auto& c : cases) {
        // Zero takes a plus sign like the positive steps, while a negative step brings its own
        // minus.
        EXPECT_EQ(PVPScoreViewWidget::StepText(c.step), c.text);
        EXPECT_EQ(PVPScoreViewWidget::BattleScore(c.step), c.marks) << c.step;
    }
}

} // namespace
} // namespace orvel::test
