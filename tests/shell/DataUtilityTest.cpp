/*
 * Exercises the static helpers that turn config rows into item lists, item kinds, access rows and
 * display texts. Tests that need tables build protobuf messages, hand them to Open as table assets
 * and then query through Configs(); the rest pass strings or messages straight in. A lookup or
 * parse that fails comes back as an empty optional or a null pointer, while a conversion without a
 * target returns the item as given. Log captures tell apart failures that look the same from the
 * return value.
 */
#include "shell/config/DataUtility.h"

#include "UtilityFixture.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PBGameSetting.pb.h"
#include "PBKxPay.pb.h"

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using platform::log::Level;
using test::MakeItem;
using ::testing::ElementsAre;

class DataUtilityTest : public test::UtilityFixture {};

// A bad piece discards the pairs already read: "101;x" gives nullopt, not a list holding 101
// alone. The ids decide the length, which is why a surplus count does no harm and a missing one
// fails the list.
TEST_F(DataUtilityTest, ItemListsParseWholeOrNotAtAll) {
    using List = std::vector<ItemCount>;
    struct Case {
        std::string_view ids;
        std::string_view counts;
        std::optional<List> expected;
    };
    const Case cases[] = {
        {"101;102", "5;10", List{{101, 5}, {102, 10}}},
        {"101;102", "5;10;15", List{{101, 5}, {102, 10}}}, // extra counts are ignored
        {" 101 ; -2 ", "+5; 7", List{{101, 5}, {-2, 7}}},  // blanks and signs around the digits
        {"7", "1", List{{7, 1}}},
        {"101;102;103", "5;10", std::nullopt}, // fewer counts than ids
        {"", "", std::nullopt},                // one empty piece
        {"101;", "5;", std::nullopt},          // a trailing separator leaves an empty piece
        {"101;x", "5;1", std::nullopt},
        {"101", "5.5", std::nullopt},
        {"2147483648", "1", std::nullopt}, // beyond int32
    };
    for (const auto& c : cases) {
        // The capture is created inside the loop, so the counts below cover this case alone.
        platform::log::Capture capture;
        EXPECT_EQ(DataUtility::ParseItemList(c.ids, c.counts), c.expected) << c.ids << " / " << c.counts;
        // The line repeats both inputs unchanged, blanks included, and ends in two spaces: for
        // "101;" and "5;" it is "itemType:101; itemNum:5; parse error:  ".
        const std::string line =
            "itemType:" + std::string(c.ids) + " itemNum:" + std::string(c.counts) + " parse error:  ";
        EXPECT_EQ(capture.Count(line), c.expected ? 0u : 1u) << "one error line for a bad list: " << line;
        if (!c.expected) {
            EXPECT_TRUE(capture.Contains(line, Level::Error));
        }
    }
}

TEST_F(DataUtilityTest, ABundleRedeemsToItsPairedLists) {
    cfg::PBGiftBundle bundle;
    bundle.set_itemtype("7;8");
    bundle.set_itemnum("1;1");
    EXPECT_THAT(*DataUtility::Redeem(bundle), ElementsAre(ItemCount{7, 1}, ItemCount{8, 1}));
    // Two ids now face one count, so the whole-or-nothing rule applies to bundles too, and the log
    // line carries the bundle's own strings.
    bundle.set_itemnum("1");
    platform::log::Capture capture;
    EXPECT_EQ(DataUtility::Redeem(bundle), std::nullopt);
    EXPECT_TRUE(capture.Contains("itemType:7;8 itemNum:1 parse error:  ", Level::Error));
}

TEST_F(DataUtilityTest, ItemKinds) {
    struct Case {
        cfg::EItemType type;
        int32_t subType;
        bool suit;
        bool piece;
        bool bundle;
    };
    // Sub type 17 means different things by type: a suit under MakeUp, a piece under Prop and
    // GiftBundle. The kinds are not exclusive, as the last row is a piece and a bundle at once.
    const Case cases[] = {
        {cfg::EItemType_MakeUp, 17, true, false, false},    {cfg::EItemType_Prop, 17, false, true, false},
        {cfg::EItemType_MakeUp, 2, false, false, false},    {cfg::EItemType_GiftBundle, 0, false, false, true},
        {cfg::EItemType_GiftBundle, 17, false, true, true},
    };
    for (const auto& c : cases) {
        const cfg::PBItem item = MakeItem(1, c.type, c.subType);
        EXPECT_EQ(DataUtility::IsSuit(item), c.suit) << c.type << "/" << c.subType;
        EXPECT_EQ(DataUtility::IsMakeUpPiece(item), c.piece) << c.type << "/" << c.subType;
        EXPECT_EQ(DataUtility::IsGiftBundle(item), c.bundle) << c.type << "/" << c.subType;
    }
    cfg::PBItem item = MakeItem(1);
    EXPECT_FALSE(DataUtility::HasAccess(item));
    item.set_access(cfg::EAccessType_Gacha);
    EXPECT_TRUE(DataUtility::HasAccess(item));
}

TEST_F(DataUtilityTest, ConvertibleItemsTurnIntoTheirTargetTimesTheRate) {
    cfg::PBItem convertible = MakeItem(5);
    // Each unit of item 5 becomes ten of item 9, so 3 units give 30.
    convertible.set_convert_id(9);
    convertible.set_convert_num(10);
    Open({test::TableAsset("PBItems", test::Catalogue({convertible, MakeItem(6)}))});

    EXPECT_TRUE(DataUtility::IsConvertable(Configs(), 5));
    EXPECT_FALSE(DataUtility::IsConvertable(Configs(), 6));
    EXPECT_FALSE(DataUtility::IsConvertable(Configs(), 99)) << "an id without a row";
    EXPECT_EQ(DataUtility::GetConvertItem(Configs(), 5, 3), (ItemCount{9, 30}));
    EXPECT_EQ(DataUtility::GetConvertItem(Configs(), 6, 3), (ItemCount{6, 3}));
    EXPECT_EQ(DataUtility::GetConvertItem(Configs(), 99, 3), (ItemCount{99, 3}));
    // 300,000,000 x 10 is 3,000,000,000, past the int32 limit; wrapped to 32 bits it would turn
    // into the negative count -1,294,967,296.
    EXPECT_EQ(DataUtility::GetConvertItem(Configs(), 5, 300'000'000), (ItemCount{9, 2'147'483'647}))
        << "the product stops at the limit";
}

TEST_F(DataUtilityTest, AccessRowsAreReadOnlyForItemsThatNameOne) {
    // Both lookups below return null, so the return value cannot show whether the table was read.
    // With PBAccess left out, a read gives itself away by its log line.
    Open({test::TableAsset("GameTips", cfg::GameTips())}); // no PBAccess at all
    platform::log::Capture capture;
    EXPECT_EQ(DataUtility::GetAccessData(Configs(), MakeItem(1)), nullptr);
    EXPECT_EQ(capture.Count("Get Config PBAccess null"), 0u) << "an item without access reads no table";

    cfg::PBItem gacha = MakeItem(1);
    gacha.set_access(cfg::EAccessType_Gacha);
    EXPECT_EQ(DataUtility::GetAccessData(Configs(), gacha), nullptr);
    EXPECT_EQ(capture.Count("Get Config PBAccess null"), 1u);
}

TEST_F(DataUtilityTest, AccessRowsByKind) {
    // Rows are keyed by the number of the access kind; 4 is the key that EAccessType_Gacha looks
    // up.
    cfg::PBAccess access;
    (*access.mutable_accessdata())[4].set_prefab("UI_Gacha");
    Open({test::TableAsset("PBAccess", access)});
    cfg::PBItem item = MakeItem(1);
    item.set_access(cfg::EAccessType_Gacha);
    // This has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(DataUtility::GetAccessData(Configs(), item), nullptr);
    EXPECT_EQ(DataUtility::GetAccessData(Configs(), item)->prefab(), "UI_Gacha");
    item.set_access(cfg::EAccessType_FlipCard);
    EXPECT_EQ(DataUtility::GetAccessData(Configs(), item), nullptr) << "a kind without a row";
}

TEST_F(DataUtilityTest, DiscountTexts) {
    struct Case {
        float discount;
        std::string_view english;
        std::string_view arabic;
    };
    // 0.125 and 0.375 are exact in binary, so they land on 12.5 and 37.5 and show that halves go
    // to the even neighbour: 12 and 38. Arabic puts a space before the sign.
    const Case cases[] = {
        {0.3f, "30%", "30 %"}, {0.125f, "12%", "12 %"}, {0.375f, "38%", "38 %"},
        {0.0f, "0%", "0 %"},   {1.0f, "100%", "100 %"},
    };
    cfg::PBKxPay pay;
    for (const auto& c : cases) {
        pay.set_discount(c.discount);
        // The previous case leaves "ar" selected, so both locales are chosen anew for each case.
        m_localization.SelectLocale("en");
        EXPECT_EQ(DataUtility::GetDiscountText(pay, m_localization), c.english) << c.discount;
        m_localization.SelectLocale("ar");
        EXPECT_EQ(DataUtility::GetDiscountText(pay, m_localization), c.arabic) << c.discount;
    }
}

TEST_F(DataUtilityTest, PriceAndCountTexts) {
    cfg::PBKxPay pay;
    // Neither 0.99 nor 4.99 is exact as a float, so the text must not let the stored error show.
    pay.set_price(0.99f);
    EXPECT_EQ(DataUtility::GetPriceInfo(pay), "$0.99");
    pay.set_price(4.99f);
    EXPECT_EQ(DataUtility::GetPriceInfo(pay), "$4.99");
    pay.set_price_info("4,99 €");
    EXPECT_EQ(DataUtility::GetPriceInfo(pay), "4,99 €") << "the store's own text wins";

    // The sign comes from the text table, so it has to be set before the count text is asked for.
    SetTexts({{"UI_GiftPack_MultiplicationSign", "x"}});
    pay.set_item_num1(5);
    EXPECT_EQ(DataUtility::GetItem1NumberText(pay, m_localization), "x5");
}

} // namespace
} // namespace orvel::shell
