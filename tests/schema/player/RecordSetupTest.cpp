// The record of a new player from the item catalogue, and the completion of a record at load with the moves
// of the older fields.

#include "PlayerTestSupport.h"
#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/MessageEquality.h"
#include "schema/player/RecordSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;

const DateTime kCreated = Utc(2024, 3, 1, 12, 0, 0);
constexpr int64_t kCreatedUnix = 1'709'294'400;

// Rows in catalogue order. Item 1 is the first permanent booster of sub-type 1 (item 7 is a later one);
// the timed boosters 101 and 102 share its period; item 42 (a background of sub-type 2) is the permanent
// counterpart of the timed booster 103; the timed booster 300 has no permanent item of its kind.
const char* kCatalogue = R"(
items { key: 11 value { id: 11 type: EItemType_Token subType: 1 init_num: 100 } }
items { key: 12 value { id: 12 type: EItemType_Token subType: 2 init_num: 5 } }
items { key: 13 value { id: 13 type: EItemType_Token subType: 3 validTime: -1 init_num: 5 } }
items { key: 15 value { id: 15 type: EItemType_Token subType: 3 validTime: 1800 init_num: 2 } }
items { key: 16 value { id: 16 type: EItemType_Token subType: 4 init_num: 9 } }
items { key: 1 value { id: 1 type: EItemType_Prop subType: 1 validTime: -1 init_num: 3 } }
items { key: 101 value { id: 101 type: EItemType_Prop subType: 1 validTime: 86400 init_num: 2 } }
items { key: 102 value { id: 102 type: EItemType_Prop subType: 1 validTime: 3600 init_num: 0 } }
items { key: 7 value { id: 7 type: EItemType_Prop subType: 1 validTime: -1 init_num: 0 } }
items { key: 42 value { id: 42 type: EItemType_Match3BG subType: 2 validTime: -1 init_num: 1 } }
items { key: 103 value { id: 103 type: EItemType_Prop subType: 2 validTime: 600 init_num: 0 } }
items { key: 300 value { id: 300 type: EItemType_Prop subType: 9 validTime: 600 init_num: 1 } }
items { key: 200 value { id: 200 type: EItemType_MakeUp subType: 2 init_num: 0 } }
items { key: 900 value { id: 900 type: EItemType_Emoji init_num: 4 } }
items { key: 901 value { id: 901 type: EItemType_Badge init_num: 4 } }
)";

TEST(NewPlayerRecord, TakesTheCatalogueInitialCountsByTypeAndSubType) {
    platform::log::Capture log;
    const cfg::PBKxPlayer player = CreateDefaultPlayerData(Table<cfg::PBItems>(kCatalogue), kCreated);

    EXPECT_EQ(player.level(), 1);
    EXPECT_EQ(player.install_time().seconds(), kCreatedUnix);
    EXPECT_EQ(player.diamond(), 100);
    EXPECT_EQ(player.star(), 5);
    EXPECT_EQ(player.life(), 5);

    std::map<int32_t, int32_t> props(player.props().begin(), player.props().end());
    EXPECT_EQ(props,
              (std::map<int32_t, int32_t>{{1, 3}, {101, 2}, {102, 0}, {7, 0}, {42, 1}, {103, 0}, {300, 1}, {200, 0}}));
    std::map<int32_t, int32_t> unlimited(player.unlimitlife().begin(), player.unlimitlife().end());
    EXPECT_EQ(unlimited, (std::map<int32_t, int32_t>{{15, 2}}));

    // Lives and booster 1 start their periods at the creation second (102 finds 1 already running); the
    // background counterpart of 103 gets 103's initial count of 0; item 7 is not the first of its kind.
    std::map<int32_t, int64_t> periods(player.limititem_record().begin(), player.limititem_record().end());
    EXPECT_EQ(periods, (std::map<int32_t, int64_t>{{13, kCreatedUnix}, {1, kCreatedUnix}, {42, 0}}));
    EXPECT_TRUE(log.Contains("timed item 300 has no permanent item", platform::log::Level::Warning));

    // Nothing else: no sub-records, no user, no other times.
    EXPECT_TRUE(player.user_id().empty());
    EXPECT_FALSE(player.has_giftpack());
    EXPECT_FALSE(player.has_sevendaysdata());
    EXPECT_FALSE(player.has_recover_time());
}

TEST(NewPlayerRecord, AnEmptyCatalogueGivesLevelOneAndTheInstallTime) {
    cfg::PBKxPlayer expected;
    expected.set_level(1);
    expected.mutable_install_time()->set_seconds(kCreatedUnix);
    EXPECT_TRUE(schema::MessageEquals(CreateDefaultPlayerData(cfg::PBItems(), kCreated), expected));
}

TEST(LoadCompletion, RaisesTheLevelAndCreatesTheRecordsTheLoadRoadNeeds) {
    for (int32_t level : {-5, 0, 1, 7}) {
        cfg::PBKxPlayer player;
        player.set_level(level);
        CompleteLoadedRecord(player, Utc(2024, 3, 1), {});
        EXPECT_EQ(player.level(), std::max(level, 1));
    }

    cfg::PBKxPlayer player;
    const std::vector<int32_t> placements = {1, 3};
    CompleteLoadedRecord(player, Utc(2024, 3, 1, 8), placements);
    EXPECT_TRUE(player.has_pinatadata());
    EXPECT_TRUE(player.has_gift_bundle_record());
    EXPECT_TRUE(player.has_accumulatechargedata());
    EXPECT_TRUE(player.has_makeupgift());
    EXPECT_TRUE(player.has_sevendaysdata());
    EXPECT_TRUE(player.has_tutorialdata());
    EXPECT_TRUE(player.has_ios_transacation_record());
    EXPECT_TRUE(player.has_life_purchase_record());
    ASSERT_TRUE(player.has_adrewardrecord());
    EXPECT_EQ(FromTimestamp(player.adrewardrecord().last_refresh()), Utc(2024, 3, 1, 8));
    EXPECT_EQ(player.adrewardrecord().recorddata().at(3).id(), 3);
    // Records created later by their features stay absent.
    EXPECT_FALSE(player.has_giftpack());
    EXPECT_FALSE(player.has_newpvedata());
    EXPECT_FALSE(player.has_cheatdata());
}

TEST(LoadCompletion, KeepsTheRecordsASaveHolds) {
    cfg::PBKxPlayer player;
    player.mutable_pinatadata()->set_scores(55);
    player.mutable_sevendaysdata()->set_loginday(4);
    player.set_dailyrewardnum(3); // a record already moved keeps the old counter as it is
    player.set_dailyrewardseason(1);
    auto& ads = *player.mutable_adrewardrecord();
    ads.mutable_last_refresh()->set_seconds(10);
    (*ads.mutable_recorddata())[1].set_watched_num(2);
    const std::vector<int32_t> placements = {1, 2};

    CompleteLoadedRecord(player, Utc(2024, 3, 1), placements);

    EXPECT_EQ(player.pinatadata().scores(), 55);
    EXPECT_EQ(player.sevendaysdata().loginday(), 4);
    EXPECT_EQ(player.dailyrewardnum(), 3);
    EXPECT_EQ(player.adrewardrecord().last_refresh().seconds(), 10);
    EXPECT_EQ(player.adrewardrecord().recorddata().at(1).watched_num(), 2);
    EXPECT_EQ(player.adrewardrecord().recorddata().at(2).id(), 2);
}

TEST(LoadCompletion, MovesTheOlderSevenDayCounters) {
    struct Case {
        int32_t season, claimed;
        int32_t loginDay;
        uint32_t taken;
        int32_t seasonAfter;
    };
    const Case cases[] = {
        {2, 4, 3, 0b1110u, 2},       // days 1 to 3 claimed
        {1, 1, 0, 0u, 1},            // one claim: day 0, nothing to mark
        {3, 0, 0, 0u, 3},            // a season without claims changes nothing
        {0, 4, 0, 0u, 1},            // no season: the count is dropped and season 1 starts
        {1, 40, 39, 0xFFFFFFFEu, 1}, // days past 31 have no bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.season << "/" << c.claimed);
        cfg::PBKxPlayer player;
        player.set_dailyrewardseason(c.season);
        player.set_dailyrewardnum(c.claimed);
        EXPECT_TRUE(MoveDailyRewardCounters(player));
        EXPECT_EQ(player.sevendaysdata().loginday(), c.loginDay);
        EXPECT_EQ(player.sevendaysdata().takenflag(), c.taken);
        EXPECT_EQ(player.dailyrewardnum(), 0);
        EXPECT_EQ(player.dailyrewardseason(), c.seasonAfter);
    }
}

TEST(LoadCompletion, MovesTheOlderMakeUpGiftFlag) {
    cfg::PBKxPlayer player;
    player.set_makeupgiftpack(true);
    (*player.mutable_makeupgift()->mutable_has_buy())[3] = 1;
    MoveMakeUpGiftFlag(player);
    EXPECT_FALSE(player.makeupgiftpack());
    std::map<int32_t, int32_t> bought(player.makeupgift().has_buy().begin(), player.makeupgift().has_buy().end());
    EXPECT_EQ(bought, (std::map<int32_t, int32_t>{{1, 1}, {3, 1}}));

    cfg::PBKxPlayer clean;
    MoveMakeUpGiftFlag(clean);
    EXPECT_TRUE(clean.has_makeupgift());
    EXPECT_TRUE(clean.makeupgift().has_buy().empty());
}

} // namespace
} // namespace orvel::test
