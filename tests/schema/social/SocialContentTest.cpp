// The social and shared tables of content/Configs: every sample loads as its type and survives the binary
// form, and every id, key, task, suit, room, item and sprite they name resolves.

#include "platform/core/Clock.h"
#include "SocialSchemaFiles.h"
#include "support/SchemaTestSupport.h"

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"
#include "schema/config/AchievementTables.h"
#include "schema/config/ContestTables.h"
#include "schema/config/DirtyWordTable.h"
#include "schema/config/GuildCollectTables.h"
#include "schema/config/GuildTables.h"
#include "schema/config/LanguageTable.h"
#include "schema/config/LeaderboardTables.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/config/MakeupRankTables.h"
#include "schema/config/NoticeTable.h"
#include "schema/config/PopViewTable.h"
#include "schema/config/RandomNameTables.h"
#include "schema/config/ServerErrorTable.h"
#include "schema/config/SettingsTables.h"
#include "schema/config/SpriteInfoTable.h"

#include "PBAchievement.pb.h"
#include "PBConstant.pb.h"
#include "PBDirtyWord.pb.h"
#include "PBGameSetting.pb.h"
#include "PBGlobalConfigs.pb.h"
#include "PBKxAvatar.pb.h"
#include "PBKxLocalization.pb.h"
#include "PBKxPopView.pb.h"
#include "PBNotice.pb.h"
#include "PBSpriteInfos.pb.h"

#include <google/protobuf/struct.pb.h>
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <ctime>
#include <set>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
namespace cfg = Orvel::Match3::Config;
namespace sc = schema::config;

// Holds the five tables that the others point into and turns their ids into yes-or-no checks. They
// are loaded once and shared by the tests below, which must therefore only read them.
class SocialContent : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A static function has no fixture object to
    // store into, so the tables go on the heap behind static pointers.
    static void SetUpTestSuite() {
        s_items = new cfg::PBItems(LoadContentTable<cfg::PBItems>("PBItems"));
        s_suits = new cfg::PBKxMakeUpSuits(LoadContentTable<cfg::PBKxMakeUpSuits>("PBKxMakeUpSuits"));
        s_rooms = new cfg::PBKxRooms(LoadContentTable<cfg::PBKxRooms>("PBKxRooms"));
        s_tasks = new cfg::PBKxTasks(LoadContentTable<cfg::PBKxTasks>("PBKxTasks"));
        s_sprites = new cfg::PBSpriteInfos(LoadContentTable<cfg::PBSpriteInfos>("PBSpriteInfos"));
    }
    static void TearDownTestSuite() {
        delete s_items;
        delete s_suits;
        delete s_rooms;
        delete s_tasks;
        delete s_sprites;
    }

    // Gives null for an unknown id, which is how the callers detect a reference that leads
    // nowhere.
    static const cfg::PBItem* Item(int32_t id) { return schema::OrderedMapView(s_items->items()).Find(id); }
    // An empty list is a failure in itself; without that check a reward that decoded to nothing
    // would pass the loop unseen. The other checks do not stop the test, so one run reports every
    // bad item.
    static void ExpectItems(const std::vector<sc::ItemCount>& items, const std::string& where) {
        EXPECT_FALSE(items.empty()) << where;
        for (const sc::ItemCount& item : items) {
            EXPECT_NE(Item(item.itemId), nullptr) << where << ": item " << item.itemId;
            EXPECT_GT(item.count, 0) << where << ": item " << item.itemId;
        }
    }
    // Items and counts are parallel lists in which equal positions belong together. The lengths
    // are compared first, since a missing count would otherwise shift or vanish in the pairing.
    static void ExpectPairs(const gp::RepeatedField<int32_t>& ids, const gp::RepeatedField<int32_t>& counts,
                            const std::string& where) {
        EXPECT_EQ(ids.size(), counts.size()) << where;
        ExpectItems(sc::PairItems(ids, counts, 1, where.c_str()), where);
    }
    // Suits are a plain list, not a map, so this searches in order and returns the first row with
    // the id, or null.
    static const cfg::PBKxMakeUpSuit* Suit(int32_t id) {
        for (const auto& suit : s_suits->suits()) {
            if (suit.id() == id) {
                return &suit;
            }
        }
        return nullptr;
    }
    static bool TaskExists(int32_t id) {
        for (const auto& task : s_tasks->tasks()) {
            if (task.id() == id) {
                return true;
            }
        }
        return false;
    }
    // A room is finished through its tasks, so this tells whether a room named by an achievement
    // can be completed at all.
    static bool RoomHasTasks(int32_t room) {
        for (const auto& task : s_tasks->tasks()) {
            if (task.room() == room) {
                return true;
            }
        }
        return false;
    }
    // Goes by the sprite table alone: it shows that the key is listed and well formed, not that an
    // image exists.
    static void ExpectSprite(const std::string& key) {
        EXPECT_NE(sc::ResolveSprite(*s_sprites, key).kind, sc::SpriteSource::Kind::None) << key;
    }

    // Inline static members are defined right here in the class. They are null until the suite is
    // set up.
    static inline cfg::PBItems* s_items = nullptr;
    static inline cfg::PBKxMakeUpSuits* s_suits = nullptr;
    static inline cfg::PBKxRooms* s_rooms = nullptr;
    static inline cfg::PBKxTasks* s_tasks = nullptr;
    static inline cfg::PBSpriteInfos* s_sprites = nullptr;
};

TEST_F(SocialContent, EverySampleLoadsAndSurvivesTheBinaryForm) {
    int tables = 0;
    // Walks the message types of the schema files instead of a list of names, so a new table is
    // covered as soon as it has a sample.
    for (const gp::Descriptor* type : MessageTypes(kSocialSchemaFiles)) {
        // Many message types are rows or parts of a table and have no file of their own.
        if (!std::filesystem::exists(ContentTablePath(type->name()))) {
            continue;
        }
        SCOPED_TRACE(type->name());
        // Types without a file are skipped silently, so this count is what reveals a sample that
        // went missing. Adding or removing a sample means changing the expected number below.
        ++tables;
        auto table = NewMessage(type);
        // Stops at the first table that fails to load, since a half-read message would make the
        // round trip meaningless.
        ASSERT_TRUE(LoadContentTable(type->name(), *table));
        ExpectBinaryRoundTrip(*table);
    }
    // Every table with a reader has a sample (the word filter's comes from its word list); the guild weekly
    // rewards and the make-up rank lists nothing reads have none.
    EXPECT_EQ(tables, 42);
}

TEST_F(SocialContent, GuildTables) {
    const auto settings = LoadContentTable<cfg::PBGuildConfig>("PBGuildConfig");
    const cfg::PBGuildConfigItem* s = sc::GuildSettings(settings);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->helpmaxnum(), 0);
    EXPECT_GT(s->guildliferequesttime(), 0);
    // The notice may come at the unlock level or before it, but not after.
    EXPECT_LE(s->activity_notice(), s->activity_unlock());
    ExpectPairs(s->guildliferequestreward(), s->guildliferequestrewardnum(), "PBGuildConfig");

    const auto icons = LoadContentTable<cfg::PBKxGuildIcon>("PBKxGuildIcon");
    std::set<int32_t> iconIds;
    // Collects the badge ids for the two checks after the loop; insert reports a repeat by
    // returning false in second.
    for (const auto& icon : icons.items()) {
        EXPECT_TRUE(iconIds.insert(icon.iconid()).second) << "badge " << icon.iconid() << " repeats";
        ExpectSprite(sc::GuildSprite(icon.bgres()));
        ExpectSprite(sc::GuildSprite(icon.iconres()));
    }
    EXPECT_TRUE(iconIds.count(s->defaulticon())) << "the starting badge";
    EXPECT_TRUE(iconIds.count(1)) << "badge 1 stands for an empty badge text";

    const auto tiers = LoadContentTable<cfg::PBKxGuildActivity>("PBKxGuildActivity");
    // Tier 0 is the lowest input, so a row here means that no guild falls below the table.
    ASSERT_NE(sc::GuildActivityTier(tiers, 0), nullptr) << "every guild has a tier";
    EXPECT_TRUE(sc::GuildTierActive(*sc::GuildActivityTier(tiers, 1000)));

    const auto emoji = LoadContentTable<cfg::PBKxGuildEmoji>("PBKxGuildEmoji");
    EXPECT_FALSE(emoji.items().empty());
    // Emoji are items too: the map key, the row's id and the item id must be the same number, and
    // that item must have the emoji type.
    for (const auto& [key, row] : emoji.items()) {
        EXPECT_EQ(row.id(), key);
        const cfg::PBItem* item = Item(key);
        ASSERT_NE(item, nullptr) << "emoji " << key;
        EXPECT_EQ(item->type(), cfg::EItemType_Emoji) << key;
        ExpectSprite("Emoji/" + row.res());
    }

    const auto welcome = LoadContentTable<cfg::PBKxGuildNewplayerReward>("PBKxGuildNewplayerReward");
    const cfg::RewardPack* pack = sc::GuildWelcomePack(welcome);
    ASSERT_NE(pack, nullptr);
    const auto items = sc::RewardPackItems(*pack);
    // The pack may fail to decode, which is a separate failure from decoding to an empty list.
    ASSERT_TRUE(items);
    ExpectItems(*items, "PBKxGuildNewplayerReward");

    // The result is dropped; the table only has to load.
    LoadContentTable<cfg::PBheadIcon>("PBheadIcon");
}

TEST_F(SocialContent, GuildEventTables) {
    const auto guildRewards = LoadContentTable<cfg::PBKxGVGReward>("PBKxGVGReward");
    const auto memberRewards = LoadContentTable<cfg::PBKxGVGMemberReward>("PBKxGVGMemberReward");
    // The first three places need a row in both tables, one for the guild and one for its members.
    for (int32_t place = 1; place <= 3; ++place) {
        EXPECT_NE(sc::GvgGuildReward(guildRewards, place), nullptr) << place;
        EXPECT_NE(sc::GvgMemberReward(memberRewards, place), nullptr) << place;
    }
    // Both maps have the same type, so a list of two pointers lets one loop check them without
    // copying.
    for (const auto* map : {&guildRewards.items(), &memberRewards.items()}) {
        for (const auto& [place, row] : *map) {
            ExpectPairs(row.itemtype(), row.itemnum(), "PBKxGVGReward " + std::to_string(place));
            // The flag selects between two pictures of a chest, and both have to exist.
            ExpectSprite(sc::GvgChestSprite(row, false));
            ExpectSprite(sc::GvgChestSprite(row, true));
        }
    }
    const auto gvgTable = LoadContentTable<cfg::PBKxGVGConfig>("PBKxGVGConfig");
    const cfg::PBKxGVGConfigItem* gvg = sc::GvgSettings(gvgTable);
    ASSERT_NE(gvg, nullptr);
    EXPECT_EQ(gvg->id(), 14);
    EXPECT_FALSE(LoadContentTable<cfg::PBKxGVGPoint>("PBKxGVGPoint").items().empty());

    const auto boxes = LoadContentTable<cfg::PBEVGuildCollectRewards>("PBEVGuildCollectRewards");
    ASSERT_FALSE(boxes.rewards().empty());
    std::set<int32_t> stages;
    // Starting at 0 also requires the first box to cost at least one point.
    int32_t previous = 0;
    for (const auto& box : boxes.rewards()) {
        EXPECT_TRUE(stages.insert(box.stage()).second) << box.stage();
        // The rank reward has a box number of its own, so no ordinary stage may use it.
        EXPECT_NE(box.stage(), sc::kGuildCollectRankRewardBox);
        // Strictly rising, so two boxes cannot share a threshold.
        EXPECT_GT(box.point(), previous) << "boxes in rising order of points";
        previous = box.point();
        ExpectPairs(box.itemtype(), box.itemnum(), "PBEVGuildCollectRewards " + std::to_string(box.stage()));
        ExpectSprite(sc::GuildCollectBoxSprite(box, false));
        ExpectSprite(sc::GuildCollectBoxSprite(box, true));
    }
    // After the loop, previous holds the points of the last and dearest box; exactly that many
    // must already count as finished.
    EXPECT_TRUE(sc::GuildCollectFinished(boxes, previous));

    const auto ranks = LoadContentTable<cfg::PBEVGuildCollectLBRewards>("PBEVGuildCollectLBRewards");
    // The ranking rewards must cover places 1 to 3, each with items and with both of its pictures.
    for (int32_t place = 1; place <= 3; ++place) {
        const auto* row = sc::GuildCollectRankRow(ranks, place);
        ASSERT_NE(row, nullptr) << place;
        ExpectItems(sc::GuildCollectRankItems(*row), "PBEVGuildCollectLBRewards");
        ExpectSprite(sc::GuildCollectRankSprite(*row, false));
        ExpectSprite(sc::GuildCollectRankSprite(*row, true));
    }
}

TEST_F(SocialContent, LiveRoomTables) {
    const auto farming = LoadContentTable<cfg::FarmingReward>("FarmingReward");
    const cfg::FarmingRewardItem* s = sc::LiveRoomSettings(farming);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->farmingreward(), 56) << "the live coins are the make-up money";
    EXPECT_TRUE(TaskExists(s->taskid()));
    EXPECT_TRUE(TaskExists(s->roamunlock()));
    // Icons and descriptions go together by position, so the two counts have to match.
    EXPECT_EQ(s->bufficons_size(), 4);
    EXPECT_EQ(s->buffdescribes_size(), 4);
    EXPECT_FALSE(s->effect().empty());
    EXPECT_FALSE(s->buyprices().empty());

    const auto themes = LoadContentTable<cfg::SuitTheme>("SuitTheme");
    for (const auto& entry : themes.configs()) {
        // The entries are a list of key and value messages, so nothing but this check ties the key
        // to the id inside.
        EXPECT_EQ(entry.key(), entry.value().id());
        EXPECT_NE(Suit(entry.value().recommendsuitid()), nullptr) << "theme " << entry.key();
        // Pointers to the four picture names, so that the loop copies no strings.
        for (const std::string* res : {&entry.value().background(), &entry.value().icon(), &entry.value().pve_icon(),
                                       &entry.value().empty_icon()}) {
            ExpectSprite("Live/" + *res);
        }
    }

    const auto bubbles = LoadContentTable<cfg::BubbleContent>("BubbleContent");
    for (const auto& suit : s_suits->suits()) {
        // The buff list is read by rarity, so it must be at least as long as the highest rarity: a
        // suit of rarity 3 needs three entries.
        EXPECT_GE(s->suitbuff_size(), suit.rare()) << "SuitBuff covers rarity " << suit.rare();
        for (int32_t theme : suit.theme()) {
            EXPECT_NE(sc::FindSuitTheme(themes, theme), nullptr) << "suit " << suit.id() << " theme " << theme;
        }
        // The last argument can change the buff level, so every suit is tried both ways and each
        // resulting level must have a row.
        for (bool carries : {false, true}) {
            const auto* row = sc::FindBubbleRow(bubbles, sc::LiveRoomBuffLevel(true, suit.rare(), carries));
            ASSERT_NE(row, nullptr) << suit.id();
            EXPECT_GT(row->coinperbubble(), 0.0f);
            EXPECT_GT(row->bubble_max(), 0);
        }
    }
    // With no suit at all there is still a level, and it needs a row too.
    EXPECT_NE(sc::FindBubbleRow(bubbles, sc::LiveRoomBuffLevel(false, 0, false)), nullptr);

    const auto effects = LoadContentTable<cfg::GiftEffect>("GiftEffect");
    // Set to -1 so that the first range has to begin at 0. Each range must begin one past the end
    // of the one before: after 0 to 20 comes 21. Gaps and overlaps both fail, and so do rows out
    // of order.
    int32_t covered = -1;
    for (const auto& row : effects.configs()) {
        // Both bounds are read below, so a row with fewer than two entries ends the test here.
        ASSERT_EQ(row.resource_range_size(), 2) << row.id();
        EXPECT_EQ(row.resource_range(0), covered + 1) << "ranges follow each other";
        covered = row.resource_range(1);
    }
    // Together with the chain above, this shows that the ranges cover 0 to 100 completely.
    EXPECT_EQ(covered, 100);

    const auto full = LoadContentTable<cfg::FullReward>("FullReward");
    const cfg::FullRewardItem* gifts = sc::LiveRoomExtraGifts(full);
    ASSERT_NE(gifts, nullptr);
    ExpectPairs(gifts->randomreward(), gifts->randomrewardnum(), "FullReward");
}

TEST_F(SocialContent, LeaderboardTables) {
    const auto events = LoadContentTable<cfg::PBEVPLaerderboard>("PBEVPLaerderboard");
    const auto* event = sc::LeaderboardEvent(events);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->activityid(), 16);
    // The loaded table is a temporary that lives until the end of this statement, so the items are
    // checked within the same call.
    ExpectItems(sc::LeaderboardJoinReward(
                    LoadContentTable<cfg::PBEVLaerderboardNewplayerReward>("PBEVLaerderboardNewplayerReward")),
                "PBEVLaerderboardNewplayerReward");

    const auto divisions = LoadContentTable<cfg::PBEVPLaerderboardDivision>("PBEVPLaerderboardDivision");
    const auto rewards = LoadContentTable<cfg::PBEVPLaerderboardReward>("PBEVPLaerderboardReward");
    // Two divisions are the least that lets the promotion from 1 to 2 be checked further down.
    ASSERT_GE(divisions.items_size(), 2);
    // The count of rows is also the highest number, so a gap in the numbering shows up as a
    // missing division.
    for (int32_t d = 1; d <= divisions.items_size(); ++d) {
        const auto* division = sc::FindDivision(divisions, d);
        ASSERT_NE(division, nullptr) << "divisions run from 1 to N: " << d;
        ExpectSprite(sc::DivisionBadgeSprite(*division));
        const auto* first = sc::LeaderboardRewardRow(rewards, d, 1);
        ASSERT_NE(first, nullptr) << "place 1 of division " << d;
        ExpectItems(sc::LeaderboardRewardItems(*first), "PBEVPLaerderboardReward");
    }
    // The opposite direction of the loop above: no reward row may name a division that does not
    // exist.
    for (const auto& row : rewards.items()) {
        EXPECT_NE(sc::FindDivision(divisions, row.division()), nullptr);
        ExpectSprite("Item_90/" + row.rewardres());
    }
    // First place in division 1 moves up to 2. In the top division the same place has nowhere to
    // go, so the number stays.
    EXPECT_EQ(sc::DivisionAfterSettlement(divisions, 1, 1), 2);
    EXPECT_EQ(sc::DivisionAfterSettlement(divisions, divisions.items_size(), 1), divisions.items_size());

    const auto streaks = LoadContentTable<cfg::LevelStreakScoreList>("LevelStreakScoreList");
    const auto modes = LoadContentTable<cfg::PBEVPLaerderboardPoint>("PBEVPLaerderboardPoint");
    EXPECT_GE(streaks.scores_size(), 5) << "one row per slot of the streak widget";
    for (int32_t mode = 0; mode <= 4; ++mode) {
        EXPECT_TRUE(modes.items().contains(mode)) << mode;
        // The modes 0 to 4 must each yield points; a result of 0 would make a won level worthless
        // on the board.
        EXPECT_GT(sc::LevelPoints(streaks, modes, 0, mode, false), 0) << mode;
    }
}

TEST_F(SocialContent, ContestAndMakeupRankTables) {
    const auto seasons = LoadContentTable<cfg::MakeupContestConfig>("MakeupContestConfig");
    const auto shop = LoadContentTable<cfg::MakeupContestShop>("MakeupContestShop");
    const auto types = LoadContentTable<cfg::PveShopTypes>("PveShopTypes");
    const auto subTypes = LoadContentTable<cfg::PveShopSubTypes>("PveShopSubTypes");
    // Known tab and sub-tab numbers are gathered first, so the shop can be checked against them
    // season by season.
    std::set<int32_t> typeIds;
    std::set<int32_t> subTypeIds;
    for (const auto& t : types.shoptypes()) {
        typeIds.insert(t.type());
    }
    for (const auto& t : subTypes.subtypes()) {
        subTypeIds.insert(t.subtype());
    }

    bool running = false;
    for (const auto& entry : seasons.items()) {
        const auto& season = entry.value();
        SCOPED_TRACE(season.id());
        EXPECT_EQ(entry.key(), season.id());
        EXPECT_LT(season.timelowerlimit(), season.timehigherlimit());
        // Compares with the current time, so the content has to contain a season that covers the
        // day the test runs. Once one is found, the clock is not asked again.
        running = running || sc::ContestSeasonRunning(season, platform::RunClockUnixSeconds());
        EXPECT_TRUE(TaskExists(season.taskid()));
        EXPECT_NE(Item(season.shopcostid()), nullptr);
        EXPECT_GT(season.perreward(), 0);
        EXPECT_GT(season.ticketnum(), 0);
        ExpectPairs(season.votereward(), season.voterewardnum(), "vote reward");
        // Weights belong to the vote rewards by position, so each reward needs exactly one.
        EXPECT_EQ(season.voterewardnumweight_size(), season.votereward_size());
        for (int32_t cloth : season.defaultcloths()) {
            EXPECT_NE(Item(cloth), nullptr) << cloth;
        }
        // The shop is one table for all seasons; the season's shopid picks its part, which is
        // grouped into tabs, sub-tabs and offers.
        const auto tabs = sc::ContestShopTabs(shop, season.shopid());
        EXPECT_FALSE(tabs.empty());
        for (const auto& tab : tabs) {
            EXPECT_TRUE(typeIds.count(tab.type)) << "tab " << tab.type;
            for (const auto& sub : tab.subTabs) {
                EXPECT_TRUE(subTypeIds.count(sub.subtype)) << "sub-tab " << sub.subtype;
                for (const auto* offer : sub.offers) {
                    const auto goods = sc::ContestOfferGoods(*offer);
                    const auto cost = sc::ContestOfferCost(*offer);
                    // Goods and cost are optional values, and both are read on the next line.
                    ASSERT_TRUE(goods && cost) << offer->id();
                    // The price is an item with a count like the goods, so this also refuses
                    // offers that cost nothing.
                    ExpectItems({*goods, *cost}, "MakeupContestShop " + std::to_string(offer->id()));
                }
            }
        }
    }
    EXPECT_TRUE(running) << "one season runs now";

    const auto ranks = LoadContentTable<cfg::MakeupContestReward>("MakeupContestReward");
    const auto percents = LoadContentTable<cfg::MakeupContestPercentReward>("MakeupContestPercentReward");
    // Tries every pairing of these ranks and percentages, so the two tables together must leave no
    // player without a reward, including rank 0 and both ends of the percentage scale.
    for (int32_t rank : {1, 2, 3, 0}) {
        for (int32_t percent : {0, 10, 50, 100}) {
            const auto reward = sc::ContestSettlementReward(ranks, percents, rank, percent);
            ASSERT_TRUE(reward) << rank << "/" << percent;
            ExpectItems({*reward}, "contest settlement");
        }
    }

    const auto pvp = LoadContentTable<cfg::MakeupRankConfigs>("MakeupRankConfigs");
    const auto* row = sc::MakeupRankConfigFor(pvp, 32);
    ASSERT_NE(row, nullptr) << "the row of the new make-up battle activity";
    EXPECT_TRUE(sc::PaidRefreshPrice(*row));
    // One item with the shop's id is enough to show that the page is not empty.
    bool shopFound = false;
    const auto shopItems = LoadContentTable<cfg::PveShopItems>("PveShopItems");
    for (const auto& item : shopItems.shopitems()) {
        shopFound = shopFound || item.shop_id() == row->shopid();
    }
    EXPECT_TRUE(shopFound) << "shop page " << row->shopid();
}

TEST_F(SocialContent, ServerErrorsPopUpsLanguagesAndNotices) {
    const auto errors = LoadContentTable<cfg::ServerError>("ServerError");
    std::set<int32_t> levels;
    for (const auto& [code, row] : errors.items()) {
        levels.insert(row.error_level());
        EXPECT_FALSE(row.text().empty()) << code;
    }
    // Level 4, the silent one, may be absent from the content; the three visible kinds of handling
    // may not.
    EXPECT_TRUE(levels.count(1) && levels.count(2) && levels.count(3));
    EXPECT_NE(sc::FindServerError(errors, sc::kTransportErrorCode), nullptr);
    // The special guild prompt is chosen by the row's id, not by its code, so the row found under
    // code 147 must also carry that id.
    EXPECT_EQ(sc::FindServerError(errors, 147)->id(), sc::kGuildPromptErrorId);
    // The development server's refusals (code 1: no such user, a refused club request) are a toast, not the
    // prompt of a code without a row.
    ASSERT_NE(sc::FindServerError(errors, 1), nullptr);
    EXPECT_EQ(sc::FindServerError(errors, 1)->error_level(), 1);

    // Every feature that queues a pop-up has a row.
    const auto popViews = LoadContentTable<cfg::PBPopViews>("PBPopViews");
    const sc::PopViewPriorities priorities(popViews);
    // These are the pop-up numbers in use. A feature that starts to queue a pop-up needs its
    // number here as well as a row in the table.
    for (int32_t source : {1, 2, 4, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 32}) {
        EXPECT_TRUE(priorities.Priority(source)) << "pop-up source " << source;
    }

    const auto languages = LoadContentTable<cfg::PBLocalizationSettings>("PBLocalizationSettings");
    const auto offered = sc::OfferedLanguages(languages);
    EXPECT_GE(offered.size(), 3u);
    std::set<int32_t> indexes;
    // Found in the same pass that checks for repeated indexes. Were the fallback hidden, an
    // unmatched device would start in a language that the player cannot select.
    bool fallbackOffered = false;
    for (const auto* row : offered) {
        EXPECT_TRUE(indexes.insert(row->idlanguage()).second) << row->idlanguage();
        fallbackOffered = fallbackOffered || row->idlanguage() == sc::kFallbackLanguageIndex;
    }
    EXPECT_TRUE(fallbackOffered) << "the fallback language is on offer";
    EXPECT_EQ(sc::ChooseStartupLanguage(&languages, sc::kNoLanguageChoice, 43), 2) << "device language Unknown";
    EXPECT_EQ(sc::ChooseStartupLanguage(&languages, sc::kNoLanguageChoice, 10), 2) << "English";

    const auto notices = LoadContentTable<cfg::PBNoticeConfigs>("PBNoticeConfigs");
    // The full-lives reminder has no schedule of its own and is looked up by id, so its row has to
    // be there.
    ASSERT_NE(sc::FindNotice(notices, sc::kLivesFullNoticeId), nullptr);
    // A fixed present keeps the result the same on every day. No time zone is set in this suite,
    // so only the number of deliveries is compared, not their clock times.
    const platform::DateTime now(2026, 3, 11, 8, 30, 0, platform::DateTimeKind::Local);
    int scheduled = 0;
    std::set<int32_t> ids;
    for (const auto& row : notices.notices()) {
        EXPECT_TRUE(ids.insert(row.id()).second) << row.id();
        EXPECT_FALSE(row.title().empty() || row.text().empty()) << row.id();
        // The reminder and the rows that wait for the server have no times to work out and are
        // left alone.
        if (sc::NoticeHasOwnSchedule(row)) {
            const auto times = sc::NoticeDeliveryTimes(row, now);
            ASSERT_TRUE(times) << row.id();
            EXPECT_EQ(times->size(), static_cast<size_t>(row.repeated())) << row.id();
            ++scheduled;
        }
    }
    // Guards against the loop passing because no row had a schedule.
    EXPECT_GE(scheduled, 3);
}

TEST_F(SocialContent, SettingsTipsAchievementsAndRandomNames) {
    EXPECT_GT(LoadContentTable<cfg::PBConstant>("PBConstant").bonus_level(), 0);
    const auto global = LoadContentTable<cfg::PBGlobalConfigs>("PBGlobalConfigs");
    // Without this row the free lives gift would stay locked at every level.
    EXPECT_TRUE(global.configs().contains(std::string(sc::kFreeLivesGiftSetting)));

    // Tip keys are entries of the English string table.
    const auto strings = platform::ReadWholeFile(ContentDir() / "Localization" / "Match3_en.json");
    ASSERT_TRUE(strings);
    // Struct holds any JSON object, so the string table can be read without a message type of its
    // own.
    gp::Struct table;
    ASSERT_TRUE(gp::util::JsonStringToMessage(*strings, &table).ok());
    // A reference into table, which therefore has to outlive the tip check.
    const auto& entries = table.fields().at("entries").struct_value().fields();
    const auto tips = LoadContentTable<cfg::GameTips>("GameTips");
    EXPECT_FALSE(tips.tips().empty());
    for (const auto& tip : tips.tips()) {
        EXPECT_TRUE(entries.contains(tip.tip())) << tip.tip();
    }

    const auto suits = LoadContentTable<cfg::PBAchievementSuitGroups>("PBAchievementSuitGroups");
    for (const auto* group : sc::SuitGroupsInOrder(suits)) {
        // An odd list would still yield items, with the last one given a count of 1, so the length
        // has to be checked separately.
        EXPECT_EQ(group->group_reward_size() % 2, 0) << group->id();
        ExpectItems(sc::AchievementRewardItems(group->group_reward(), group->id()), "suit group");
        for (int32_t suit : group->group_content()) {
            // A suit id doubles as an item id, and the number must exist in both tables.
            EXPECT_NE(Suit(suit), nullptr) << suit;
            EXPECT_NE(Item(suit), nullptr) << suit;
        }
    }
    const auto rooms = LoadContentTable<cfg::PBAchievementRoomGroups>("PBAchievementRoomGroups");
    for (const auto* group : sc::RoomGroupsInOrder(rooms)) {
        ExpectItems(sc::AchievementRewardItems(group->group_reward(), group->id()), "room group");
        // Pictures are matched to rooms by position, one before and one after completion, so both
        // lists need the length of the content.
        EXPECT_EQ(group->initial_pic_size(), group->group_content_size());
        EXPECT_EQ(group->end_pic_size(), group->group_content_size());
        for (int32_t room : group->group_content()) {
            EXPECT_TRUE(s_rooms->rooms().contains(room)) << room;
            EXPECT_TRUE(RoomHasTasks(room)) << "room " << room << " could never complete";
        }
    }
    EXPECT_GT(sc::AchievementUnlockLevel(LoadContentTable<cfg::PBAchievementUnlock>("PBAchievementUnlock")), 0);

    // One random-name table per offered language.
    const auto languages = LoadContentTable<cfg::PBLocalizationSettings>("PBLocalizationSettings");
    // The type of each name table is only known by its number at run time, so it is looked up in
    // the descriptors linked into the program.
    const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName("PBRandomName.proto");
    ASSERT_NE(file, nullptr);
    for (const auto* language : sc::OfferedLanguages(languages)) {
        // Several languages can share a table, because an index without one of its own maps to 2.
        const int32_t index = sc::RandomNameTableIndex(language->idlanguage());
        const std::string name = "PBRandomName_" + std::to_string(index);
        const gp::Descriptor* type = file->FindMessageTypeByName(name);
        ASSERT_NE(type, nullptr) << name;
        auto names = NewMessage(type);
        ASSERT_TRUE(LoadContentTable(name, *names));
        // The row count goes through reflection because the static type is unknown here. An empty
        // table would give every player the same fixed name.
        EXPECT_GT(names->GetReflection()->FieldSize(*names, type->FindFieldByName("items")), 0) << name;
    }
}

TEST_F(SocialContent, WordListBuildsTheFilterTable) {
    const auto text = platform::ReadWholeFile(ContentDir() / "Configs" / "PBDirtyWord.txt");
    ASSERT_TRUE(text);
    const std::vector<std::string> words = sc::ParseDirtyWordList(*text);
    EXPECT_GE(words.size(), 3u);
    // Has to exist before the table is built, because dropped words are only reported in the log.
    platform::log::Capture capture;
    const cfg::PBDirtyWord table = sc::BuildDirtyWordTable(words);
    EXPECT_FALSE(capture.Contains("left out")) << "every listed word is in the table";
    cfg::PBDirtyWord parsed;
    // Goes through the binary form with the reader that accepts deep nesting; the plain parse
    // could refuse a long word.
    ASSERT_TRUE(sc::ParseDirtyWordTable(schema::SerializeDeterministic(table), parsed));
    for (const std::string& word : words) {
        // The expected mask counts bytes while the filter counts UTF-16 units, so this holds for
        // ASCII words only: an accented letter has two bytes but gets one asterisk. Also, no
        // listed word may begin with another one, since the shorter would end the match early and
        // leave the rest readable.
        EXPECT_EQ(sc::FilterDirtyWords(parsed, "[" + word + "]"), "[" + std::string(word.size(), '*') + "]") << word;
    }
}

} // namespace
} // namespace orvel::test
