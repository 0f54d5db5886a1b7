// The activity tables of content/Configs load under their asset names and every id they name resolves: items,
// store products, suits, tasks, limited rooms, chips, main levels and the rows of their own sibling tables.

#include "ActivitySchemaFiles.h"
#include "support/SchemaTestSupport.h"
#include "support/TableFixtures.h"

#include "PBActivityBigExchange.pb.h"
#include "PBChipDefs.pb.h"
#include "PBEVCollectOverall.pb.h"
#include "PBEVSkillOverall.pb.h"
#include "PBExhaustedChargeContent.pb.h"
#include "PBExhaustedChargeInfo.pb.h"
#include "PBExhaustedChargeShow.pb.h"
#include "PBInfiniteLevel.pb.h"
#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxActivityBirthday.pb.h"
#include "PBKxActivityBoard.pb.h"
#include "PBKxActivityEndlessGift.pb.h"
#include "PBKxActivityOnedollar.pb.h"
#include "PBKxActivityPinata.pb.h"
#include "PBKxActivityRankPVP.pb.h"
#include "PBKxFlipCard.pb.h"
#include "PBKxGacha.pb.h"
#include "PBKxLimitMakeUp.pb.h"
#include "PBKxLive.pb.h"
#include "PBKxLuckyDraw.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"
#include "PBLevelList.pb.h"
#include "PBLightningRush.pb.h"
#include "PBLimitedRoom.pb.h"
#include "platform/core/Log.h"
#include "schema/OrderedMap.h"
#include "schema/config/AccumulateChargeTables.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/BigExchangeTables.h"
#include "schema/config/BirthdayGiftTables.h"
#include "schema/config/CollectTables.h"
#include "schema/config/EndlessGiftTables.h"
#include "schema/config/FlipCardTables.h"
#include "schema/config/GachaTables.h"
#include "schema/config/InfiniteLevelTables.h"
#include "schema/config/LightningRushTables.h"
#include "schema/config/LimitMakeUpTables.h"
#include "schema/config/LuckyDrawTables.h"
#include "schema/config/PersonalSkillTables.h"
#include "schema/config/PinataTables.h"
#include "schema/config/PuzzleTables.h"
#include "schema/config/PveTables.h"
#include "schema/config/RankPvpTables.h"
#include "schema/config/RoomTables.h"
#include "schema/config/SevenDayTables.h"
#include "schema/config/ShareFriendTables.h"
#include "schema/config/ShopTables.h"
#include "schema/config/TableDates.h"
#include "schema/config/TotalPassTables.h"
#include "schema/config/WinningStreakTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::config;

// Catalogue rows the activity content names that the item and store tables do not hold yet.
const std::set<int32_t> kAwaitedItems = {
    91,  // flip-card token
    92,  // big-exchange token
    93,  // limited make-up token
    94,  // lucky-draw token
    801, // pinata badge
    802, // total-pass badge
};
// Pay consults this set only after PBKxPays turned out to lack the id: a listed id is collected
// and printed when the suite ends, an unlisted one fails. Once the table holds the product, its
// entry here has no effect.
const std::set<int32_t> kAwaitedPays = {
    14002, 14003, 14004, // endless gift chain products
    4801,  4802,         // big-exchange token bundles
    4811,  4812,         // flip-card token bundles
    4821,  4822,         // birthday gift packs of limited room 2
};

// A content table, read once and kept like the config cache keeps it; the asset name is the message type
// name.
template <class T> const T& Load() {
    // One static per message type: the file is parsed on the first call, and the reference stays
    // valid for the rest of the run, so row pointers taken by the tests can point into it. A load
    // failure is recorded in the test that asks first; later callers get the same table without a
    // new failure.
    static const T table = [] {
        T parsed;
        EXPECT_TRUE(LoadContentTable(T::descriptor()->name(), parsed));
        return parsed;
    }();
    return table;
}

// Collects the keys into a set, so duplicates collapse: comparing its size with the row count, as
// done for the activity rows, shows whether the ids are unique. The key function must return
// something that converts to int32_t.
template <class Entries, class Key> std::set<int32_t> KeysOf(const Entries& entries, Key key) {
    std::set<int32_t> keys;
    for (const auto& e : entries) {
        keys.insert(key(e));
    }
    return keys;
}

// A fixed moment inside every sample run.
const int64_t kSampleNow = *ParseTableDateTime("2027-01-15 12:00:00");

// Holds the id catalogues that the content tables refer to, with checks that name the referring
// table in their failure message. The checks record failures without stopping the test, so one run
// can list several broken ids.
class ActivityContent : public testing::Test {
protected:
    // Runs once before the first test of the suite; the catalogues are static because each test
    // gets its own fixture object.
    static void SetUpTestSuite() {
        const auto& items = Load<cfg::PBItems>();
        for (const auto& entry : items.items()) {
            // Keeps the type beside the id, since badges and gift bundles must also have the right
            // item type and not just exist.
            s_items[entry.key()] = entry.value().type();
        }
        s_pays = KeysOf(Load<cfg::PBKxPays>().pays(), [](const cfg::PBKxPay& p) { return p.id(); });
        for (const cfg::PBKxMakeUpSuit& suit : Load<cfg::PBKxMakeUpSuits>().suits()) {
            // The piece list is kept whole: its length is compared with price lists, and its ids
            // are looked up in the shop.
            s_suits[suit.id()] = std::vector<int32_t>(suit.items().begin(), suit.items().end());
        }
        s_tasks = KeysOf(Load<cfg::PBKxTasks>().tasks(), [](const cfg::PBKxTask& t) { return t.id(); });
        s_rooms =
            KeysOf(Load<cfg::PBLimitedRoomData>().limitedroom(), [](const cfg::PBLimitedRoom& r) { return r.id(); });
        s_chips = KeysOf(Load<cfg::PBChipDefs>().chips(), [](const auto& e) { return static_cast<int32_t>(e.key()); });
        // Load cannot be used here, because this asset is named PBLevelList_main and not after its
        // message type.
        cfg::PBLevelList mainLevels;
        EXPECT_TRUE(LoadContentTable("PBLevelList_main", mainLevels));
        // Level numbers count from 1, so the number of entries is also the highest valid main
        // level.
        s_mainLevels = mainLevels.levels_size();
        for (const auto& [id, bundle] : Load<cfg::PBGiftBundles>().bundles()) {
            s_bundles.insert(id);
        }
    }

    // Looks in the table first, then in the awaited list, and fails only if the id is in neither.
    // With 91 absent from PBItems, the id is noted and the test goes on; an unlisted unknown id
    // records a failure.
    void Item(int32_t id, const std::string& where) {
        if (s_items.count(id) == 0) {
            if (kAwaitedItems.count(id) > 0) {
                s_missingAwaited.insert(id);
                return;
            }
            ADD_FAILURE() << where << ": item " << id << " is not in PBItems";
        }
    }
    template <class Ids> void Items(const Ids& ids, const std::string& where) {
        for (int32_t id : ids) {
            Item(id, where);
        }
    }
    void Pay(int32_t id, const std::string& where) {
        if (s_pays.count(id) == 0) {
            if (kAwaitedPays.count(id) > 0) {
                s_missingAwaitedPays.insert(id);
                return;
            }
            ADD_FAILURE() << where << ": store product " << id << " is not in PBKxPays";
        }
    }
    // A suit id is an item id as well, so it is looked up in both tables. The awaited list helps
    // only with the item half; the suit row itself must exist.
    void Suit(int32_t id, const std::string& where) {
        EXPECT_EQ(s_suits.count(id), 1u) << where << ": suit " << id << " is not in PBKxMakeUpSuits";
        Item(id, where);
    }
    // Zero or less means that no task is named, so it passes without a lookup.
    void Task(int32_t id, const std::string& where) {
        if (id > 0) {
            EXPECT_EQ(s_tasks.count(id), 1u) << where << ": task " << id << " is not in PBKxTasks";
        }
    }
    void MainLevel(int32_t level, const std::string& where) {
        EXPECT_TRUE(level >= 1 && level <= s_mainLevels) << where << ": main level " << level;
    }

    static inline std::map<int32_t, int> s_items;
    static inline std::set<int32_t> s_pays, s_tasks, s_rooms, s_chips, s_bundles;
    static inline std::map<int32_t, std::vector<int32_t>> s_suits;
    static inline int s_mainLevels = 0;
    // Filled by Item and Pay while the tests run, so they hold only ids that a test actually
    // reached; running a single test can give a shorter report.
    static inline std::set<int32_t> s_missingAwaited, s_missingAwaitedPays;

    static void Report(const char* table, const std::set<int32_t>& ids) {
        if (ids.empty()) {
            return;
        }
        std::cout << "[activity content] rows awaited in " << table << ":";
        for (int32_t id : ids) {
            std::cout << ' ' << id;
        }
        std::cout << '\n';
    }
    static void TearDownTestSuite() {
        Report("PBItems", s_missingAwaited);
        Report("PBKxPays", s_missingAwaitedPays);
    }
};

TEST_F(ActivityContent, EveryAssetNameIsAMessageOfTheActivitySchemas) {
    int tables = 0;
    for (const std::string& file : kActivityFiles) {
        // The generated pool knows a schema file only if its generated code is linked into this
        // program, so null here means a listed name that no linked schema has.
        const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(file);
        ASSERT_NE(descriptor, nullptr) << file;
        for (int i = 0; i < descriptor->message_type_count(); ++i) {
            const std::string& name = descriptor->message_type(i)->name();
            // A message type without a file of its own name is not an asset and is skipped.
            if (std::filesystem::exists(ContentTablePath(name))) {
                // Counted before loading, so a file that fails to parse still counts. The total
                // below follows the set of files and not their validity, and has to be adjusted
                // when tables are added or removed.
                ++tables;
                auto message = NewMessage(descriptor->message_type(i));
                EXPECT_TRUE(LoadContentTable(name, *message));
            }
        }
    }
    // Every table with a reader has a sample, and the share-picture and catalogue tables too.
    EXPECT_EQ(tables, 70);
}

TEST_F(ActivityContent, CommonRowsBattlePassAndBoard) {
    const auto& rows = Load<cfg::PBActivityBaseConfig>();
    EXPECT_EQ(KeysOf(rows.activity(), [](const auto& r) { return r.id(); }).size(),
              static_cast<size_t>(rows.activity_size()));
    // These stop the test on null, because the streak row is dereferenced further down.
    ASSERT_NE(FindActivityRow(rows, kWinningStreakActivityId), nullptr);
    ASSERT_NE(FindActivityRow(rows, kPuzzleActivityId), nullptr);
    ASSERT_NE(LuckyDrawRow(rows), nullptr);
    // The capture has to exist before the index is built, or a log line about a repeated id would
    // go by unseen.
    platform::log::Capture capture;
    const ActivityRowIndex index(rows);
    EXPECT_FALSE(capture.Contains("is used twice"));
    for (const auto& row : rows.activity()) {
        Task(row.task(), "PBActivityBaseConfig");
        EXPECT_TRUE(row.start_time().empty() || ParseTableDateTime(row.start_time())) << row.id();
        EXPECT_TRUE(row.end_time().empty() || ParseTableDateTime(row.end_time())) << row.id();
        EXPECT_TRUE(IsBoardFunctionAllowed(row.ui_prefab())) << row.ui_prefab();
    }
    // Ties the dates of the row to kSampleNow: moving the sample run away from that moment breaks
    // this check, and the others that ask what is running then.
    EXPECT_TRUE(IsGeneralActivityRunning(*FindActivityRow(rows, kWinningStreakActivityId), kSampleNow, 50));

    const auto& seasons = Load<cfg::PBActivityBattlepassConfigs>();
    ASSERT_GT(seasons.configs_size(), 0);
    EXPECT_TRUE(IsBattlePassSeasonRunning(seasons.configs(0), kSampleNow, 50));

    const auto& board = Load<cfg::PBKxActivityBoard>();
    EXPECT_TRUE(BoardShowsPermanentTab(board));
    EXPECT_TRUE(BoardShowsSpecialTab(board));
    for (const auto& entry : board.boards()) {
        if (BoardShowsJoinButton(entry)) {
            EXPECT_TRUE(IsBoardFunctionAllowed(entry.function())) << entry.function();
        }
    }
}

TEST_F(ActivityContent, GatesAndBadges) {
    const auto& gates = Load<cfg::PBEventOverallConfig>();
    for (int32_t id : {15, 18, 19, 22, 23, 24, 27, 28, 29, 30, 31, 32}) {
        EXPECT_NE(FindGate(gates, id), nullptr) << "gate " << id;
    }
    for (const auto& [key, gate] : gates.configs()) {
        // The id is stored twice, as the map key and inside the row, and the two must agree
        // whichever of them a reader uses.
        EXPECT_EQ(gate.activityid(), key);
        Task(gate.task(), "PBEventOverallConfig");
    }
    const auto& badges = Load<cfg::PBActivityBadgeConfig>();
    for (const auto& entry : badges.configs()) {
        EXPECT_EQ(entry.key(), entry.value().badgeid());
        Item(entry.key(), "PBActivityBadgeConfig");
        // A badge among the awaited items may have no row in PBItems, so its type can be checked
        // only when the lookup succeeds; Item above has already dealt with its absence.
        const auto item = s_items.find(entry.key());
        if (item != s_items.end()) {
            EXPECT_EQ(item->second, cfg::EItemType_Badge) << entry.key();
        }
        EXPECT_NE(FindGate(gates, entry.value().activityid()), nullptr) << entry.value().activityid();
    }
}

TEST_F(ActivityContent, WinningStreakAndShareFriend) {
    const auto& stages = Load<cfg::PBWinningStreakConfig>();
    const auto& rewards = Load<cfg::PBWinningStreakReward>();
    // Made after both tables are loaded, so the captured lines come from building the stage list,
    // which must stay silent.
    platform::log::Capture capture;
    const auto list = BuildStreakStages(stages, rewards);
    ASSERT_EQ(list.size(), 3u);
    for (const StreakStage& stage : list) {
        ASSERT_NE(stage.reward, nullptr);
        Items(StreakBoosters(*stage.reward), "PBWinningStreakReward");
    }
    EXPECT_TRUE(capture.Lines().empty());
    const auto& messages = Load<cfg::PBWinningStreakMessage>();
    for (int32_t stage = 1; stage <= 3; ++stage) {
        EXPECT_FALSE(StreakChatLines(messages, stage).empty()) << stage;
    }

    const auto& configs = Load<cfg::PBShareFriendConfigs>();
    const auto& gifts = Load<cfg::PBShareFriendGifts>();
    ASSERT_TRUE(ShareFriendSetting(configs, "active_times"));
    ASSERT_TRUE(ShareFriendSetting(configs, "active_gifts"));
    EXPECT_FALSE(ShareFriendGiftItems(gifts, *ShareFriendSetting(configs, "active_gifts")).empty());
    const auto& shareStages = Load<cfg::PBShareFriendConfigStages>();
    ASSERT_GT(shareStages.stageconfigs_size(), 0);
    for (int k = 0; k < shareStages.stageconfigs_size(); ++k) {
        const auto& stage = shareStages.stageconfigs(k).value();
        // Rows run from stage 1 without gaps, so the row at k = 0 is stage 1, and the key has to
        // repeat the stage id.
        EXPECT_EQ(stage.stage_id(), k + 1);
        EXPECT_EQ(shareStages.stageconfigs(k).key(), stage.stage_id());
        EXPECT_FALSE(ShareFriendGiftItems(gifts, stage.gifts()).empty());
    }
    for (const auto& [id, gift] : gifts.giftconfigs()) {
        // The two lists belong together index by index, so a missing number would leave an item
        // without its partner.
        EXPECT_EQ(gift.items_size(), gift.nums_size()) << id;
        Items(gift.items(), "PBShareFriendGifts");
    }
    const auto& words = Load<cfg::PBShareFriendWords>();
    // Three numbers separated by colons must turn into three words separated by spaces. The
    // expected words come from the content, so editing the word table can break this line.
    EXPECT_EQ(ReadableShareCode(words, "1:2:3"), "sunny rose velvet");
}

TEST_F(ActivityContent, PassesSevenDaysPuzzleAndAccumulatedPurchase) {
    const auto& issues = Load<cfg::PBKxIssue>();
    const auto& passRewards = Load<cfg::PBKxReward>();
    const cfg::PBKxIssueItem* issue = ChooseTotalPassIssue(issues, 50, kSampleNow);
    ASSERT_NE(issue, nullptr);
    for (const auto& row : issues.configs()) {
        const auto group = TotalPassRewards(passRewards, row.rewardgroup());
        ASSERT_FALSE(group.empty()) << row.activityid();
        for (size_t i = 0; i < group.size(); ++i) {
            // Stages count from 1 in the order of the group: index 0 must be stage 1, and a gap or
            // a swapped pair fails here.
            EXPECT_EQ(group[i]->stage(), static_cast<int32_t>(i + 1));
            EXPECT_LE(group[i]->levelnum(), kTotalPassMaxLevelNum);
            EXPECT_EQ(group[i]->itemtype_size(), group[i]->itemnum_size());
            Items(group[i]->itemtype(), "PBKxReward");
        }
    }

    const SevenDaySeasons seasons(Load<cfg::PBsevenDaysCheckin>());
    ASSERT_TRUE(seasons.IsSeasonShown(1));
    for (const auto* row : seasons.Season(1)) {
        Items(row->item_id(), "PBsevenDaysCheckin");
    }
    // The last row of the season must lead with a whole suit, so its first item is looked up as a
    // suit besides the item check above.
    Suit(seasons.Season(1).back()->item_id(0), "PBsevenDaysCheckin day 7");

    const auto& puzzleConfigs = Load<cfg::PBPuzzleConfigs>();
    const auto& puzzles = Load<cfg::PBGroup>();
    const auto& pieces = Load<cfg::PBPuzzle>();
    const auto& prizes = Load<cfg::PBPuzzlePrize>();
    const auto& gifts = Load<cfg::PBPuzzleGift>();
    // Joins the five puzzle tables. The loop below then asks it about one puzzle at a time, so
    // pieces or a reward missing from the joined tables are reported with the id of the puzzle.
    const PuzzleTables tables(puzzleConfigs, puzzles, pieces, prizes, gifts);
    EXPECT_GE(tables.WinNum(), 1);
    for (const auto& puzzle : puzzles.items()) {
        EXPECT_TRUE(puzzle.id() >= 1 && puzzle.id() <= 15) << puzzle.id();
        EXPECT_TRUE(tables.HasPiecesAndReward(puzzle)) << puzzle.id();
    }
    for (const auto& [id, gift] : gifts.items()) {
        Items(gift.item_id(), "PBPuzzleGift");
    }

    const auto& content = Load<cfg::PBExhaustedChargeContentCollection>();
    // The version is put together from three tables and the result is optional, hence the stop
    // before its stages and suits are used.
    const auto selected = SelectAccumulateChargeVersion(content, Load<cfg::PBExhaustedChargeShowCollection>(),
                                                        Load<cfg::PBExhaustedChargeInfoCollection>(), 1);
    ASSERT_TRUE(selected);
    for (const auto* stage : selected->stages) {
        for (const auto& reward : stage->rewards()) {
            Item(reward.id(), "PBExhaustedChargeContentCollection");
        }
    }
    for (int32_t suit : selected->suitIds) {
        Suit(suit, "PBExhaustedChargeShowCollection");
    }
}

TEST_F(ActivityContent, PersonalSkillsAndLuckyDraw) {
    const auto& runs = Load<cfg::PBEVSkillOveralls>();
    const auto& configs = Load<cfg::PBEVSkillConfigs>();
    const auto& ratings = Load<cfg::PBEVSkillLevelRatings>();
    EXPECT_TRUE(ArePersonalSkillTablesUsable(configs, ratings));
    EXPECT_NE(OfferPersonalSkillRun(runs, 50, kSampleNow), nullptr);

    const auto& machines = Load<cfg::LotteryOverall>();
    const auto& showcase = Load<cfg::LotteryShow>();
    const auto& rarities = Load<cfg::LotteryRarity>();
    const LuckyDrawTables tables(machines, showcase, rarities);
    ASSERT_TRUE(tables.IsShown());
    Item(tables.TokenItemId(), "LotteryOverall");
    for (const auto& prize : showcase.configs()) {
        Item(prize.itemid(), "LotteryShow");
        EXPECT_NE(tables.RarityTitle(prize.rarity()), nullptr) << prize.rarity();
    }
}

TEST_F(ActivityContent, PveBattleAndShop) {
    const auto& configs = Load<cfg::PveConfigs>();
    const cfg::PveDataConfig* battle = PveBattleConfig(configs);
    ASSERT_NE(battle, nullptr);
    // Pins which row the reader picks, as the shop id used further down comes from this battle.
    EXPECT_EQ(battle->id(), 13);
    Task(battle->funcopentaskid(), "PveConfigs");
    Items(battle->playerinitialappearance(), "PveConfigs");
    EXPECT_TRUE(PayRefreshPrice(*battle, 10));

    const PveLevelSteps steps(Load<cfg::PveLevelConfigs>());
    const auto& levels = Load<cfg::PveLevels>();
    ASSERT_EQ(levels.levels().count(1), 1u);
    // The table is keyed by day, 0 to 6. The lookup with at() needs the key to be there, so the
    // count check stops the test first if a day is missing.
    for (int32_t day = 0; day < 7; ++day) {
        ASSERT_EQ(levels.levels().count(day), 1u) << day;
        for (int32_t level : levels.levels().at(day).levels()) {
            MainLevel(level, "PveLevels");
            // Made anew for each level, so no draw depends on the draws before it. With this
            // source too the number of steps must be positive.
            HighestRandom random;
            EXPECT_GT(steps.DrawBaseSteps(level, random), 0);
        }
    }
    for (const auto& reward : Load<cfg::PveRankRewards>().rewards()) {
        Item(reward.reward(), "PveRankRewards");
    }
    ASSERT_NE(PveSuitRow(Load<cfg::PveSuits>()), nullptr);
    for (const auto& offer : Load<cfg::PBMakeupTokenPurchase>().purchase_items()) {
        // The offers sell the same item that the shop below takes as its currency, 56, so the two
        // tables have to change together.
        EXPECT_EQ(offer.tokenitem(), 56);
        // An offer is paid either with a store product or with an item: a giftpack above zero
        // selects the first, and otherwise costtype names the item.
        if (offer.giftpack() > 0) {
            Pay(offer.giftpack(), "PBMakeupTokenPurchase");
        } else {
            Item(offer.costtype(), "PBMakeupTokenPurchase");
        }
    }

    const auto& types = Load<cfg::PveShopTypes>();
    const auto& subTypes = Load<cfg::PveShopSubTypes>();
    const auto& goods = Load<cfg::PveShopItems>();
    EXPECT_EQ(PveShopCurrencyItem(goods), 56);
    // Walks from tab to subtype to goods, so a subtype without goods is found as well as an
    // unknown one. The goods are looked up for the shop id of the battle above.
    for (const cfg::PveShopType* tab : PveShopTabs(types)) {
        ASSERT_FALSE(tab->subtype().empty()) << tab->type();
        for (int32_t sub : tab->subtype()) {
            EXPECT_NE(PveShopSubTypeOf(subTypes, sub), nullptr) << sub;
            EXPECT_FALSE(PveShopGoods(goods, battle->shopid(), sub).empty()) << sub;
        }
    }
    for (const auto& row : goods.shopitems()) {
        // Both fields hold two numbers, of which index 0 is an item id. The size checks come
        // first, since index 0 of an empty field may not be read.
        ASSERT_EQ(row.goods_info_size(), 2) << row.id();
        ASSERT_EQ(row.goods_cost_size(), 2) << row.id();
        Item(row.goods_info(0), "PveShopItems");
        Item(row.goods_cost(0), "PveShopItems");
    }
    // Runs the other way, from the suit catalogue to the shop: each piece of each suit must have a
    // goods row, so adding a suit also needs rows in PveShopItems.
    for (const auto& [suit, members] : s_suits) {
        for (int32_t member : members) {
            EXPECT_NE(PveGoodsRowOfItem(goods, member), nullptr) << "suit " << suit << " piece " << member;
        }
    }
    const auto& open = Load<cfg::PveShopOpen>();
    ASSERT_GT(open.details_size(), 0);
    Suit(open.details(0).recommendid(), "PveShopOpen");
}

TEST_F(ActivityContent, RankedPvp) {
    EXPECT_TRUE(NextRankPvpSeasonStart(Load<cfg::PBRankPVPOpenTime>(), kSampleNow));
    ASSERT_NE(RankPvpBasicInfo(Load<cfg::PBRankPVPBasicInfo>()), nullptr);
    for (const auto& reward : Load<cfg::PBRankPVPRewards>().configs()) {
        Item(reward.reward(), "PBRankPVPRewards");
    }
    const auto& ranks = Load<cfg::PBRankPVPRank>();
    ASSERT_GT(ranks.configs_size(), 1);
    // Here maxstar is the number of stars in a tier and not its upper end: after minstar 10 with
    // maxstar 20 comes minstar 30. Changing the size of one tier therefore moves the start of
    // those after it.
    for (int i = 1; i < ranks.configs_size(); ++i) {
        // Each tier begins where the stars of the tiers below it end.
        EXPECT_EQ(ranks.configs(i).minstar(), ranks.configs(i - 1).minstar() + ranks.configs(i - 1).maxstar());
    }
    for (const auto& entry : Load<cfg::PBRankPVPEasyLevel>().levels()) {
        MainLevel(entry.key(), "PBRankPVPEasyLevel");
        EXPECT_EQ(entry.value().steps_size(), 2);
    }
    for (const auto& entry : Load<cfg::PBRankPVPHardLevel>().levels()) {
        MainLevel(entry.key(), "PBRankPVPHardLevel");
        EXPECT_EQ(entry.value().steps_size(), 2);
    }
}

TEST_F(ActivityContent, FlipCardBigExchangeGachaAndLimitedMakeUp) {
    const auto& flip = Load<cfg::FlipCardOverall>();
    // Configurations are looked up by the number 1 throughout this test, so the sample tables must
    // keep a row for it.
    const cfg::FlipCardOverallItem* row = FlipCardConfigFor(flip, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(IsFlipCardConfigUsable(*row));
    Item(row->token(), "FlipCardOverall");
    Suit(row->suitid(), "FlipCardOverall");
    const auto& treasures = Load<cfg::FlipCardRewardConfig>();
    const FlipCardPools pools(treasures);
    // The check is per floor, so a surplus of normal entries cannot make up for missing rare ones.
    EXPECT_GE(pools.Pool(kFlipFloorNormal).size(), 3u);
    EXPECT_GE(pools.Pool(kFlipFloorRare).size(), 3u);
    for (const auto& treasure : treasures.items()) {
        Item(treasure.rewarditemid(), "FlipCardRewardConfig");
    }
    const auto& offers = Load<cfg::FlipCardPointChange>();
    EXPECT_FALSE(FlipCardOffers(offers, 1).empty());
    for (const auto& offer : offers.items()) {
        Item(offer.itemid(), "FlipCardPointChange");
    }

    const auto& exchange = Load<cfg::PBExchangeEventOverall>();
    const auto& suits = Load<cfg::PBExchangeEventExchange>();
    ASSERT_NE(ExchangeEventFor(exchange, 1), nullptr);
    Item(ExchangeEventFor(exchange, 1)->tokenid(), "PBExchangeEventOverall");
    const cfg::PBExchangeSuitEvent* pair = ExchangeSuitsFor(suits, 1);
    ASSERT_NE(pair, nullptr);
    Suit(pair->suiteid1(), "PBExchangeEventExchange");
    Suit(pair->suiteid2(), "PBExchangeEventExchange");
    // One price per piece: a suit of six pieces needs six prices. The piece lists come from the
    // suit catalogue loaded for the whole suite.
    EXPECT_EQ(static_cast<size_t>(pair->suiteprice1_size()), s_suits[pair->suiteid1()].size());
    EXPECT_EQ(static_cast<size_t>(pair->suiteprice2_size()), s_suits[pair->suiteid2()].size());
    for (const auto& bundle : Load<cfg::BigExchangeLimitGiftBundle>().gift_bundles()) {
        Pay(bundle.bundle_id(), "BigExchangeLimitGiftBundle");
    }
    for (const auto& bundle : Load<cfg::FlipCardLimitGiftBundle>().gift_bundles()) {
        Pay(bundle.bundle_id(), "FlipCardLimitGiftBundle");
    }

    const auto& gacha = Load<cfg::PBGachaEvent>();
    const cfg::PBGachaEventItem* version = GachaConfigFor(gacha, 1);
    ASSERT_NE(version, nullptr);
    // The callback answers 0 for whatever id it is asked about, so the prizes, and the ten-draw
    // check on them, are built from one fixed answer.
    const auto prizes = BuildGachaPrizes(*version, [](int32_t) { return 0; });
    ASSERT_TRUE(prizes);
    EXPECT_TRUE(IsGachaTenDrawOffered(*prizes));
    Items(version->gachalist(), "PBGachaEvent");

    const auto& makeup = Load<cfg::PBMakeupEventOverall>();
    const cfg::PBMakeupEventOverallItem* edition = MakeupEditionFor(makeup, 1);
    ASSERT_NE(edition, nullptr);
    Item(edition->token(), "PBMakeupEventOverall");
    EXPECT_GE(edition->rewardshownum_size(), 3);
    for (int32_t task : edition->tasks1()) {
        Task(task, "PBMakeupEventOverall");
    }
    const auto steps = MakeupEditionSteps(Load<cfg::PBMakeupEventReward>(), 1);
    // An empty result would let the loop pass without checking a single step.
    ASSERT_FALSE(steps.empty());
    for (const auto* step : steps) {
        Task(step->finishtask(), "PBMakeupEventReward");
        EXPECT_EQ(step->content_size(), step->num_size());
        Items(step->content(), "PBMakeupEventReward");
    }

    // Theme ids name rows of the suit theme table once it has content.
    if (std::filesystem::exists(ContentTablePath("SuitTheme"))) {
        cfg::SuitTheme table;
        ASSERT_TRUE(LoadContentTable("SuitTheme", table));
        for (int32_t theme : version->theme()) {
            EXPECT_NE(schema::OrderedMapView(table.configs()).Find(theme), nullptr) << "gacha theme " << theme;
        }
        for (int32_t theme : edition->theme()) {
            EXPECT_NE(schema::OrderedMapView(table.configs()).Find(theme), nullptr) << "make-up theme " << theme;
        }
    }
}

TEST_F(ActivityContent, PinataCollectInfiniteLevelAndLightningRush) {
    const auto& track = Load<cfg::PBEVPinataConfig>();
    ASSERT_GT(track.stages_size(), 0);
    ASSERT_LE(track.stages_size(), kPinataMaxStages);
    for (int i = 0; i < track.stages_size(); ++i) {
        const auto& stage = track.stages(i);
        EXPECT_EQ(stage.stage(), i + 1);
        Item(stage.itemtype(), "PBEVPinataConfig");
        const auto item = s_items.find(stage.itemtype());
        if (item != s_items.end()) {
            EXPECT_EQ(item->second, cfg::EItemType_GiftBundle) << stage.itemtype();
        }
        // A prize must be known three times: as an item, with the gift bundle type, and as a
        // bundle row. An awaited item would escape only the first two checks.
        EXPECT_EQ(s_bundles.count(stage.itemtype()), 1u) << "gift bundle " << stage.itemtype();
    }
    ASSERT_NE(PinataPointsRow(Load<cfg::PBEVPinataPoint>()), nullptr);

    const auto& schedule = Load<cfg::PBEVCollectOveralls>();
    const auto& collectRewards = Load<cfg::PBEVCollectRewards>();
    const CollectTables collect(schedule, collectRewards);
    // One edition must be startable at the sample time, while the loop below covers the listed
    // editions whether they can start then or not.
    ASSERT_NE(collect.StartableEdition(50, kSampleNow), nullptr);
    for (const auto* edition : collect.Editions()) {
        EXPECT_TRUE(collect.IsEditionOpen(*edition)) << edition->activity_id();
        EXPECT_EQ(s_chips.count(edition->collect_id()), 1u) << "chip " << edition->collect_id();
        const auto stages = collect.Stages(edition->group_id());
        for (size_t i = 0; i < stages.size(); ++i) {
            EXPECT_EQ(stages[i]->stage(), static_cast<int32_t>(i + 1));
            EXPECT_GT(stages[i]->collect_num(), 0);
            Items(stages[i]->item_type(), "PBEVCollectRewards");
        }
    }

    const auto& pool = Load<cfg::PBInfiniteLevelConfig>();
    EXPECT_GT(pool.levels_size(), 0);
    const auto& bands = Load<cfg::PBInfiniteLevelRewardConfig>();
    EXPECT_NE(InfiniteRewardBand(bands, 1), nullptr);
    for (const auto& band : bands.rewards()) {
        EXPECT_EQ(band.itemtype_size(), band.itemnum_size());
        Items(band.itemtype(), "PBInfiniteLevelRewardConfig");
    }

    const auto& rush = Load<cfg::PBEVlightningRushConfig>();
    const cfg::PBEVlightningRush* settings = LightningRushSettings(rush);
    ASSERT_NE(settings, nullptr);
    Items(settings->reward(), "PBEVlightningRushConfig");
    Items(settings->startreward(), "PBEVlightningRushConfig");
    const auto& robots = Load<cfg::PBEVlightningRushRobot>();
    for (const auto& [type, robot] : robots.items()) {
        EXPECT_GE(robot.frequency(), 1) << type;
        EXPECT_EQ(robot.addpointrange_size(), 2) << type;
    }
    const auto& match = Load<cfg::PBEVlightningRushMatch>();
    // Tries the beginning, the middle and far beyond the end: with 100 main levels these are 1, 50
    // and 200. The last lies past the final main level, and such progress must still find a
    // line-up.
    for (int32_t level : {1, s_mainLevels / 2, s_mainLevels * 2}) {
        const cfg::PBEVlightningRushMatchItem* lineUp =
            LightningRushLineUp(match, LightningRushProgress(level, s_mainLevels));
        ASSERT_NE(lineUp, nullptr) << level;
        ScriptedRandom random;
        for (int32_t type : LightningRushRivalTypes(*lineUp, random)) {
            EXPECT_EQ(robots.items().count(type), 1u) << "robot type " << type;
        }
    }
}

TEST_F(ActivityContent, EndlessGiftBirthdayAndOneDollar) {
    const auto& runs = Load<cfg::PBendlessGiftsOverall>();
    const cfg::PBEndlessGiftDetail* run = CurrentEndlessGiftRun(runs, kSampleNow);
    ASSERT_NE(run, nullptr);
    const auto& nodes = Load<cfg::PBendlessGiftsNode>();
    // Built for the id of the current run, so the walk below covers the chain of that run.
    const EndlessGiftChain chain(nodes, run->id());
    ASSERT_TRUE(chain.Opens());
    EXPECT_FALSE(chain.Repeating().empty());
    // A repeating part lets the chain go on, so 40 positions in a row must each give an item. The
    // walk checks visibility, rewards and products on the way.
    for (int32_t position = 0; position < 40; ++position) {
        const cfg::EndlessGiftItem* item = chain.ItemAt(position);
        ASSERT_NE(item, nullptr) << position;
        EXPECT_TRUE(IsEndlessGiftItemShown(*item)) << position;
        Items(item->itemtype(), "PBendlessGiftsNode");
        // Free items have no product to look up. For a paid one the id must be in the store table,
        // or awaited, and must also be recognised as an endless gift product.
        if (!IsEndlessGiftFree(*item)) {
            Pay(item->pay_id(), "PBendlessGiftsNode");
            EXPECT_TRUE(IsEndlessGiftPay(item->pay_id())) << item->pay_id();
        }
    }

    const auto& packs = Load<cfg::PBGiftPack>();
    const auto& rooms = Load<cfg::PBLimitedRoomData>();
    for (const auto& gift : packs.gifts()) {
        // The activityversion of a pack holds the id of a limited room; the lookup by room id
        // below relies on the same link.
        EXPECT_EQ(s_rooms.count(gift.activityversion()), 1u) << "limited room " << gift.activityversion();
        Pay(gift.payid(), "PBGiftPack");
    }
    const cfg::PBLimitedRoom* room = FirstRunningLimitedRoom(rooms, kSampleNow);
    ASSERT_NE(room, nullptr);
    // Goes from the running room to its packs, so a passing loop above is not enough: the room of
    // the sample time needs a pair of its own.
    const auto pair = BirthdayPacksOf(packs, room->id());
    ASSERT_TRUE(pair);
    // A pair may come without an extra, and then there is no further item to look up.
    if (const auto extra = BirthdayRightPackExtra(*pair)) {
        Item(extra->itemId, "PBGiftPack");
    }

    EXPECT_TRUE(OneDollarTipValues(Load<cfg::PBKxActivityOnedollar>()));
}

} // namespace
} // namespace orvel::test
