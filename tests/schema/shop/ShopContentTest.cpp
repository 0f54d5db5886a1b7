// The sample content of the shop, item, story and room tables: every file reads as its table, and every
// item id, pay id, task, room, plot and suit that a row names resolves.

#include "support/SchemaTestSupport.h"
#include "support/TableFixtures.h"

#include "schema/OrderedMap.h"
#include "schema/config/AdRewardTables.h"
#include "schema/config/BattlePassTables.h"
#include "schema/config/GiftPackTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/LifeTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/PowerGiftTables.h"
#include "schema/config/RoomTables.h"
#include "schema/config/ShopTables.h"
#include "schema/config/StoryTables.h"

#include "AdRewardConfig.pb.h"
#include "LifeConfig.pb.h"
#include "PBBankGiftPacks.pb.h"
#include "PBBattlepass.pb.h"
#include "PBKxChapter.pb.h"
#include "PBKxPet.pb.h"
#include "PBKxPlot.pb.h"
#include "PBLimitedRoom.pb.h"
#include "PBPowerGift.pb.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
using namespace orvel::schema::config;

// Every sample table of these files, each file read as the message its name names.
const char* const kTables[] = {
    "PBItems",
    "PBItemShops",
    "PBItemPackages",
    "PBGiftBundles",
    "PBMakeUpRandom",
    "PBAccess",
    "PBItemGetWay",
    "PBKxPays",
    "PBStageGiftPacks",
    "PBStageGiftPackConfigs",
    "PBWeekCircleGifts",
    "PBWeekCircleConfigs",
    "PBGiftPackConditions",
    "PBBattlePassConfigs",
    "PBBattlePassResConfig",
    "PBActivityBattlePassStage",
    "PBBattlePassShopItems",
    "PBActivityBattlePassDailyGift",
    "PBBattlePassBarrier",
    "PBBattlePassTokenPurchase",
    "PBBankGiftPacks",
    "PBTriggerPack",
    "PBWeekendGift",
    "PBNovicePropsPack",
    "PBNewLevelPackConditions",
    "PBMetaPackConditionsCollection",
    "PBMetaPackGiftIDCollection",
    "PBNewReturnPackConditions",
    "PBNewReturnPacks",
    "ADRewardConfig",
    "FlyADRewardConfig",
    "LifePurchase",
    "LifySystem",
    "PBPowerGifts",
    "PBThemePack",
    "PBThemePackGoods",
    "PBKxTasks",
    "PBKxTasksChains",
    "PBKxTaskGroups",
    "PBKxTaskGifts",
    "PBKxRooms",
    "PBKxFurnitures",
    "PBKxTaskCharacterDetails",
    "PBTaskCharacterDialog",
    "PBKxMakeUpEvents",
    "PBKxMakeUpPhases",
    "PBKxMakeUpEpisode",
    "PBKxMakeUpSubTypes",
    "PBKxMakeUpSuits",
    "PBKxMakeUpRare",
    "PBKxMakeUpSuitUnlock",
    "PBKxMakeupSetting",
    "PvePhaseRewards",
    "PBKxChapter",
    "PBKxChapterSeason",
    "PBKxPlots",
    "PBKxCharacters",
    "PBLimitedRoomData",
    "PBLimitedRoomShopData",
    "PBLimitedRoomShopItemData",
    "PBTokenPurchase",
    "PBpetActions",
    "PBpetSkins",
    "PBpetConfigs",
    "PBpetPlayItems",
    "PBpetSkills",
    "PBpetSkillGrows",
};

// The message type is looked up by table name, so one loop serves all the tables and a new one
// needs only its name in the list. The trace adds that name to a failure. The assertions end the
// whole test, because there is no message to load into without a type, and nothing to measure
// after a failed load. The size check catches a file that reads without error but sets no field.
TEST(ShopStoryContent, EveryTableFileReadsAsItsMessageAndIsNotEmpty) {
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        const auto* type = ConfigMessageType(name);
        ASSERT_NE(type, nullptr);
        auto table = NewMessage(type);
        ASSERT_TRUE(LoadContentTable(name, *table));
        EXPECT_GT(table->ByteSizeLong(), 0u);
    }
}

// Holds the tables that most content tests refer to and gathers broken references. The helpers
// look an id up and, if it has no row, add a line to missing that says where the id came from. A
// test ends by comparing missing with an empty list, so one run reports the broken references
// together instead of stopping at the first. The catalogue is built from items, so items must stay
// declared before it: members are initialised in declaration order.
struct Content {
    cfg::PBItems items = LoadContentTable<cfg::PBItems>();
    ItemCatalog catalog{items};
    cfg::PBKxPays pays = LoadContentTable<cfg::PBKxPays>();
    cfg::PBGiftBundles bundles = LoadContentTable<cfg::PBGiftBundles>();
    cfg::PBKxMakeUpSuits suits = LoadContentTable<cfg::PBKxMakeUpSuits>();
    cfg::PBKxTasks tasks = LoadContentTable<cfg::PBKxTasks>();
    std::vector<std::string> missing;

    // An id of 0 has no catalogue row and is recorded as missing. For a field where 0 means that
    // nothing is set, the caller has to test the value before calling; the same goes for the other
    // helpers.
    void Item(int32_t id, const std::string& where) {
        if (catalog.GetItem(id) == nullptr) {
            missing.push_back(where + ": item " + std::to_string(id));
        }
    }
    // An empty list records nothing. A test that needs at least one entry has to check that
    // itself.
    void Items(const std::vector<ItemCount>& list, const std::string& where) {
        for (const ItemCount& entry : list) {
            Item(entry.itemId, where);
        }
    }
    void Pay(int32_t id, const std::string& where) {
        if (FindPay(pays, id) == nullptr) {
            missing.push_back(where + ": pay " + std::to_string(id));
        }
    }
    void Suit(int32_t id, const std::string& where) {
        if (FindSuit(suits, id) == nullptr) {
            missing.push_back(where + ": suit " + std::to_string(id));
        }
    }
    void Task(int32_t id, const std::string& where) {
        // The task table is built for this one lookup and dropped at the end of the condition; the
        // pointer is only compared with null and not kept.
        if (TaskTable(tasks).GetTaskData(id) == nullptr) {
            missing.push_back(where + ": task " + std::to_string(id));
        }
    }
    // A list that does not parse is recorded here and returned empty, so passing the result on to
    // Items adds no further lines for the same fault.
    std::vector<ItemCount> List(std::string_view ids, std::string_view counts, const std::string& where) {
        const auto list = TryParseItemList(ids, counts);
        if (!list) {
            missing.push_back(where + ": list does not parse");
            return {};
        }
        return *list;
    }
};

TEST(ShopStoryContent, CatalogueHasTheIdsTheGameNamesAndLoadsCleanly) {
    Content c;
    // Normalising works in place, so it runs on a copy. The stored table stays as loaded and can
    // be compared with the result: equal bytes mean that the content file already has the order
    // and keys which loading would give it.
    auto normalised = c.items;
    std::string error;
    ASSERT_TRUE(NormalizeItems(normalised, &error)) << error;
    EXPECT_EQ(normalised.SerializeAsString(), c.items.SerializeAsString()) << "stored sorted by order, keyed by id";
    for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 8, 15, 11, 12, 13, 26, 32, 56, 60, 61, 62, 63, 64, 80, 87, 900000}) {
        c.Item(id, "named by the program");
    }
    EXPECT_EQ(c.catalog.GetItem(11)->type(), cfg::EItemType_Token);
    EXPECT_EQ(c.catalog.GetItem(56)->subtype(), 4);
    EXPECT_GT(c.catalog.GetItem(13)->max_num(), 0);
    // Every kind with passes has its base row.
    for (const auto& entry : c.items.items()) {
        // The kind of a row decides what else must exist. A time-limited pass needs a base row of
        // its type and subtype, a suit item needs a suit under the same id, and a gift bundle
        // needs a bundle whose map key is the item id.
        const cfg::PBItem& row = entry.value();
        if (IsTimeLimitedPass(row)) {
            EXPECT_NE(c.catalog.FindBaseRow(row.type(), row.subtype()), nullptr) << row.id();
        }
        if (IsSuit(row)) {
            c.Suit(row.id(), "suit item");
        }
        if (IsGiftBundle(row)) {
            EXPECT_EQ(c.bundles.bundles().count(row.id()), 1u) << row.id();
        }
    }
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

TEST(ShopStoryContent, ProductsAndEveryOfferResolve) {
    Content c;
    std::set<int32_t> ids;
    for (const auto& pay : c.pays.pays()) {
        // insert reports false in second when the id is already in the set, so a repeated pay id
        // fails on its second row.
        EXPECT_TRUE(ids.insert(pay.id()).second) << "pay id " << pay.id();
        c.Items(PayRewards(pay), "PBKxPays " + std::to_string(pay.id()));
        if (pay.guild_item_id1() > 0) {
            c.Item(pay.guild_item_id1(), "guild reward");
        }
    }
    // This is a separate rule from the one on pay ids above: two rows with different ids could
    // still share a store product id.
    EXPECT_FALSE(PayIndex(c.pays).HasDuplicateProductIds());
    c.Pay(777, "slot machine");

    for (const auto& [key, bundle] : c.bundles.bundles()) {
        // The inner call turns the two texts into item counts and the outer one looks up the ids.
        // Parse failures are marked "bundle"; unknown items also carry the key.
        c.Items(c.List(bundle.itemtype(), bundle.itemnum(), "bundle"), "bundle " + std::to_string(key));
    }
    // The table is kept in a named variable because the loop runs over a field inside it. With the
    // load call written in the loop header, the temporary message would be destroyed before the
    // first pass under the rules before C++23, and the range would dangle.
    const auto table1 = LoadContentTable<cfg::PBItemShops>();
    for (const auto& offer : table1.item_shops()) {
        // The item is resolved through OfferItemId, because a row with item_id 0 sells the booster
        // itself. Only a row with a store product has a pay id to look up.
        c.Item(OfferItemId(offer), "PBItemShops");
        if (offer.iap_id() != 0) {
            c.Pay(offer.iap_id(), "PBItemShops");
        }
    }
    const auto table2 = LoadContentTable<cfg::PBItemPackages>();
    for (const auto& p : table2.item_packages()) {
        // Empty slots are already left out of the contents, so only filled slots have to name a
        // catalogue item.
        c.Items(PackageContents(p), "PBItemPackages");
    }
    const auto stage = LoadContentTable<cfg::PBStageGiftPacks>();
    for (const auto& pack : stage.packs()) {
        c.Pay(pack.pay_id(), "PBStageGiftPacks");
    }
    // Both time tables are only checked for parsing; the results are tested and dropped within the
    // expression.
    EXPECT_TRUE(ParseStageGiftTimes(LoadContentTable<cfg::PBStageGiftPackConfigs>()));
    EXPECT_TRUE(ParseWeekCircleTimes(LoadContentTable<cfg::PBWeekCircleConfigs>()));
    const auto week = LoadContentTable<cfg::PBWeekCircleGifts>();
    for (const auto& pack : week.packs()) {
        c.Pay(pack.pay_id(), "PBWeekCircleGifts");
    }
    EXPECT_NE(ChooseWeekCirclePack(week, 0, 0), nullptr) << "a player who never paid gets a pack";
    const auto table3 = LoadContentTable<cfg::PBBankGiftPacks>();
    for (const auto& row : table3.gifts()) {
        // Rows of these two types are exempt from the pay check, but their zone contents are still
        // looked up below.
        if (row.type() != cfg::EBankGiftType_BP && row.type() != cfg::EBankGiftType_SuitReturnGift) {
            c.Pay(row.payid(), "PBBankGiftPacks");
        }
        // The four zone lists are gathered as pointers, so one loop covers them without copying
        // the repeated fields.
        for (const auto* zone : {&row.zone2content(), &row.zone3content(), &row.zone4content(), &row.zone5content()}) {
            for (int32_t id : *zone) {
                c.Item(id, "PBBankGiftPacks zone");
            }
        }
    }
    const auto roomOffers = LoadContentTable<cfg::PBTokenPurchase>();
    const auto passOffers = LoadContentTable<cfg::PBBattlePassTokenPurchase>();
    // The two messages are of different types but their offers share a row type, which is what
    // allows one loop over pointers to both lists. Item and cost are required; a gift pack is
    // looked up only when its id is above 0.
    for (const auto* rows : {&roomOffers.purchase_items(), &passOffers.purchase_items()}) {
        for (const auto& offer : *rows) {
            c.Item(offer.tokenitem(), "token offer");
            c.Item(offer.costtype(), "token offer cost");
            if (offer.giftpack() > 0) {
                c.Pay(offer.giftpack(), "token offer");
            }
        }
    }
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

TEST(ShopStoryContent, GiftPacksResolveAndOffer) {
    Content c;
    const auto trigger = LoadContentTable<cfg::PBTriggerPack>();
    std::set<GiftPackBuyType> kinds;
    for (const auto& entry : trigger.items()) {
        // The row repeats its map key as its id. The two must agree, or a lookup by key would
        // return a row that names another pack.
        EXPECT_EQ(entry.key(), entry.value().id());
        EXPECT_NE(TriggerPackKind(entry.value()), GiftPackBuyType::None) << entry.key();
        kinds.insert(TriggerPackKind(entry.value()));
        // A pack with gift_id1 0 has no product there and is not looked up.
        if (entry.value().gift_id1() != 0) {
            c.Pay(entry.value().gift_id1(), "PBTriggerPack");
        }
    }
    // None is ruled out for each row above, so four distinct kinds in the set mean that the sample
    // shows four usable ones.
    EXPECT_EQ(kinds.size(), 4u) << "one pack of each kind";
    const auto table4 = LoadContentTable<cfg::PBWeekendGift>();
    for (const auto& bracket : table4.items()) {
        EXPECT_EQ(bracket.pay_range_size(), 2);
        c.Pay(bracket.gift_id(), "PBWeekendGift");
    }
    const auto novice = LoadContentTable<cfg::PBNovicePropsPack>();
    // This has to be fatal: the next line reads the first row by index, which needs a table that
    // is not empty.
    ASSERT_NE(OpenNovicePack(novice, 99, 0), nullptr);
    c.Pay(novice.items(0).levelgift_id(), "PBNovicePropsPack");
    c.Pay(LoadContentTable<cfg::PBNewLevelPackConditions>().configs(0).levelgift_id(), "PBNewLevelPackConditions");

    const auto conditions = LoadContentTable<cfg::PBMetaPackConditionsCollection>();
    // The next line reads through the returned pointer, so a missing row must end the test here.
    ASSERT_NE(MetaPackConditions(conditions), nullptr);
    c.Task(MetaPackConditions(conditions)->chapter_condition(), "make-up gift condition");
    const auto table5 = LoadContentTable<cfg::PBMetaPackGiftIDCollection>();
    for (const auto& entry : table5.configmap()) {
        EXPECT_EQ(entry.key(), entry.value().id());
        c.Pay(entry.value().metagift_id(), "make-up gift");
        c.Suit(entry.value().metagift_suit(), "make-up gift");
        for (const auto& reward : entry.value().rewards()) {
            c.Item(reward.id(), "make-up gift reward");
        }
    }
    const auto returnConditions = LoadContentTable<cfg::PBNewReturnPackConditions>();
    const auto returnPacks = LoadContentTable<cfg::PBNewReturnPacks>();
    for (const auto& pack : returnPacks.packs()) {
        c.Suit(pack.returngift_id(), "return pack");
        c.Pay(pack.giftpay_id(), "return pack");
    }
    c.Task(returnConditions.conditions(0).task_condition(), "return pack condition");
    // The three tables the rotation is built from are named variables that live to the end of the
    // test, so they outlast it whether or not it keeps references.
    const ReturnPackRotation rotation(returnConditions, returnPacks, c.pays);
    const int64_t opened = returnConditions.conditions(0).levelgift_opentime().seconds();
    // The moment is one second after the opening time and all tasks are reported as complete, so
    // no open condition should hold the slot back. The result 0 would mean no product.
    EXPECT_NE(rotation.ProductOfSlot(0, opened + 1, 99, [](int32_t) { return true; }), 0);

    const auto themes = LoadContentTable<cfg::PBThemePack>();
    const auto goods = LoadContentTable<cfg::PBThemePackGoods>();
    for (const auto& [version, pack] : themes.activity_data()) {
        EXPECT_EQ(version, pack.version());
        c.Task(pack.unlock_task(), "theme pack");
        for (int32_t id : ThemePackGoodsIds(pack)) {
            // The count is asserted before at() reads the row, because at() on an absent key of a
            // protobuf map ends the whole program instead of failing one test.
            ASSERT_EQ(goods.config().count(id), 1u) << id;
            const auto& g = goods.config().at(id);
            EXPECT_EQ(g.id(), id);
            c.Pay(g.pay_id(), "theme goods");
            c.Suit(g.pack_id(), "theme goods");
            // The extras are two texts paired by position. Parsing comes first, so a malformed
            // list is recorded once and a good one has each of its items looked up.
            c.Items(c.List(g.item_id_list(), g.item_num_list(), "theme goods"), "theme goods extras");
        }
    }
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

TEST(ShopStoryContent, BattlePassSeasonOneBuildsWhole) {
    Content c;
    const auto configs = LoadContentTable<cfg::PBBattlePassConfigs>();
    const auto daily = LoadContentTable<cfg::PBActivityBattlePassDailyGift>();
    const auto stages = LoadContentTable<cfg::PBActivityBattlePassStage>();
    const auto shop = LoadContentTable<cfg::PBBattlePassShopItems>();
    const auto barrier = LoadContentTable<cfg::PBBattlePassBarrier>();
    // The season points into the tables: they outlive it.
    const auto season = BuildBattlePassSeason(1, configs, daily, stages, shop, barrier);
    // The error text is printed with the failure. The checks that follow index the tiers and read
    // through them, so a partly built season must not get past this line.
    ASSERT_TRUE(season.Complete()) << season.error;
    EXPECT_EQ(season.tokenItem, item_ids::kBattlePassToken);
    EXPECT_NE(FindBattlePassUi(LoadContentTable<cfg::PBBattlePassResConfig>(), 1), nullptr);
    // tiers is indexed by tier type, and types 2 and 3 are the ones checked for a product and a
    // gift bundle.
    for (int type = 2; type <= 3; ++type) {
        ASSERT_NE(season.tiers[type], nullptr);
        c.Pay(season.tiers[type]->pay_id(), "tier");
        c.Item(season.tiers[type]->gift_bundles(), "tier gift");
        // The way back from the product must lead to the same tier. The comparison is by address,
        // so both have to point at one row inside configs; an equal copy would not do.
        EXPECT_EQ(FindPurchasedTier(configs, 1, season.tiers[type]->pay_id()), season.tiers[type]);
    }
    // The high tier's product holds the gift bundle of the season's outfit.
    const auto* high = FindPay(c.pays, season.tiers[3]->pay_id());
    // The check below reads item_id1 through this pointer, so the test ends here if the product
    // has no row.
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(IsGiftBundle(*c.catalog.GetItem(high->item_id1())));
    // Free and paid rewards are looked up under separate labels, so a recorded id shows which
    // track it came from.
    for (const auto& level : season.levels) {
        c.Items(level.freeReward, "pass free reward");
        c.Items(level.paidReward, "pass paid reward");
    }
    for (const auto& offer : season.shop) {
        c.Items(offer.goods, "pass shop");
    }
    c.Item(season.dailyGift.itemId, "pass daily gift");
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

TEST(ShopStoryContent, AdsLivesAndPowerGiftsAreUsable) {
    Content c;
    const auto ads = LoadContentTable<cfg::ADRewardConfig>();
    // Ids 1 to 9 have to be present without a gap. Comparing the id of the found row as well shows
    // that the lookup goes by id and does not merely return some row.
    for (int32_t id = 1; id <= 9; ++id) {
        const auto* row = FindAdReward(ads, id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->id(), id);
    }
    const auto bubble = ParseAdBubble(LoadContentTable<cfg::FlyADRewardConfig>());
    // The pool is read through the parsed result in the loop below, so a failed parse has to end
    // the test.
    ASSERT_TRUE(bubble);
    for (const auto& entry : bubble->pool) {
        c.Item(entry.itemId, "ad bubble");
    }
    // The second argument is value-initialised: a purchase must be possible from that starting
    // state with the sample settings.
    EXPECT_TRUE(CanPurchaseLife(LoadContentTable<cfg::LifePurchase>(), {}));
    const auto power = ParsePowerGifts(LoadContentTable<cfg::PBPowerGifts>());
    ASSERT_TRUE(power);
    c.Item(power->lunch.gift.itemId, "lunch gift");
    c.Item(power->dinner.gift.itemId, "dinner gift");
    // The lunch gift has to be a time-limited pass as well as a known item; the dinner gift is
    // only looked up in the catalogue.
    EXPECT_TRUE(IsTimeLimitedPass(*c.catalog.GetItem(power->lunch.gift.itemId)));
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

TEST(ShopStoryContent, StoryTasksGroupsChaptersAndPlotsResolve) {
    Content c;
    const auto chains = LoadContentTable<cfg::PBKxTasksChains>();
    const auto groups = LoadContentTable<cfg::PBKxTaskGroups>();
    const auto gifts = LoadContentTable<cfg::PBKxTaskGifts>();
    const auto rooms = LoadContentTable<cfg::PBKxRooms>();
    const auto furniture = LoadContentTable<cfg::PBKxFurnitures>();
    const auto characters = LoadContentTable<cfg::PBKxTaskCharacterDetails>();
    const auto events = LoadContentTable<cfg::PBKxMakeUpEvents>();
    const auto episodes = LoadContentTable<cfg::PBKxMakeUpEpisode>();
    // The rows stay in their own variable because they are needed twice: to build the plot table
    // and to walk the single steps near the end.
    const auto plotRows = LoadContentTable<cfg::PBKxPlots>();
    const PlotTable plots(plotRows);
    const auto speakers = LoadContentTable<cfg::PBKxCharacters>();
    const TaskTable tasks(c.tasks);

    EXPECT_NE(tasks.GetTaskData(kOpeningTaskId), nullptr);
    EXPECT_NE(FindRoom(rooms, kDefaultRoomId), nullptr);
    for (const auto& task : c.tasks.tasks()) {
        const std::string where = "task " + std::to_string(task.id());
        for (int32_t id : task.unlock()) {
            c.Task(id, where + " unlock");
        }
        // A task may have no room, so only an id above 0 is looked up.
        if (task.room() > 0 && FindRoom(rooms, task.room()) == nullptr) {
            c.missing.push_back(where + ": room");
        }
        // Removed furniture is checked like added furniture: an id that exists in neither list's
        // table row would name nothing to show or hide.
        for (const auto* list : {&task.furniture(), &task.delete_()}) {
            for (int32_t id : *list) {
                if (furniture.furnitures().count(id) == 0) {
                    c.missing.push_back(where + ": furniture " + std::to_string(id));
                }
            }
        }
        // The plots before and after are both optional, and 0 means that none is set. A chain, by
        // contrast, is required of each task below.
        for (int32_t plot : {task.dialogue_before(), task.dialogue_id()}) {
            if (plot > 0 && !plots.HasPlot(plot)) {
                c.missing.push_back(where + ": plot " + std::to_string(plot));
            }
        }
        if (GetTaskChain(chains, task.chainid()) == nullptr) {
            c.missing.push_back(where + ": chain");
        }
        // Tasks of type 2 carry make-up data and have further needs: a look under their event id,
        // a panel name from their chain, and an episode for each phase they list.
        if (task.tasktype() == 2) {
            EXPECT_NE(schema::OrderedMapView(events.makeupevents()).Find(task.makeupeventid()), nullptr) << where;
            EXPECT_FALSE(MakeUpPanelName(chains, task, false).empty()) << where;
            // ChainStages leaves out phases without an episode row. Equal sizes therefore prove
            // that none was dropped: three phases with one unknown would give 2 against 3.
            EXPECT_EQ(ChainStages(task, episodes).size(), static_cast<size_t>(task.associationphase_size())) << where;
        }
        for (int32_t group : task.appear_characters()) {
            // One row with the group number is enough. A group without rows brings no visitor into
            // the room, and DrawVisitors passes over it without a draw, so the gap would go
            // unnoticed there.
            bool found = false;
            for (const auto& row : characters.characterdetails()) {
                found = found || row.group() == group;
            }
            EXPECT_TRUE(found) << where << " group " << group;
        }
    }
    for (const auto& [id, chain] : chains.taskchains()) {
        EXPECT_EQ(id, chain.id());
        // A chain without tasks is rejected here, since the loop over its tasks would simply do
        // nothing and pass.
        EXPECT_GT(chain.taskid_size(), 0) << "chain " << id;
        for (int32_t task : chain.taskid()) {
            c.Task(task, "chain " + std::to_string(id));
        }
    }
    std::string error;
    // The index is needed for the following groups and for the chapters further down, so a failed
    // build ends the test and prints its reason.
    const auto index = TaskGroupIndex::Build(groups, chains, &error);
    ASSERT_TRUE(index) << error;
    for (const auto& group : groups.taskgroups()) {
        const std::string where = "group " + std::to_string(group.group_id());
        EXPECT_NE(GetTaskChain(chains, group.chain_id()), nullptr) << where;
        if (group.gift_id() > 0) {
            const auto* gift = GroupGift(gifts, group);
            ASSERT_NE(gift, nullptr) << where;
            c.Items(TaskGiftItems(*gift), where + " gift");
        }
        // A next group of 0 ends the sequence; other values must lead to a group in the index.
        if (group.next_group() != 0) {
            EXPECT_NE(index->GetTaskGroup(group.next_group()), nullptr) << where;
        }
        int sum = 0;
        for (int32_t size : group.tasksubgroup()) {
            sum += size;
        }
        // The subgroup sizes divide the chain's tasks, so they must add up to the number of tasks:
        // sizes 2 and 3 need a chain of five. Each subgroup also needs a name; spare names are
        // allowed. A group without subgroups skips both checks.
        if (group.tasksubgroup_size() > 0) {
            EXPECT_EQ(sum, GetTaskChain(chains, group.chain_id())->taskid_size()) << where;
            EXPECT_GE(group.tasksubgroupname_size(), group.tasksubgroup_size()) << where;
        }
    }
    const auto chapters = LoadContentTable<cfg::PBKxChapter>();
    // At least three chapters are required, which also makes the index of the last one valid in
    // the next line.
    ASSERT_GE(chapters.chapters_size(), 3);
    EXPECT_TRUE(IsComingSoon(chapters.chapters(chapters.chapters_size() - 1)));
    for (int i = 0; i < chapters.chapters_size(); ++i) {
        const auto& chapter = chapters.chapters(i);
        // Chapter ids run from 1 in table order, so the chapter at index 0 has id 1. A gap or a
        // swapped pair fails here.
        EXPECT_EQ(chapter.id(), i + 1);
        c.Task(chapter.unlock(), "chapter unlock");
        for (int32_t group : chapter.task_groups()) {
            EXPECT_NE(index->GetTaskGroup(group), nullptr) << "chapter " << chapter.id();
        }
        // Pictures and dialogues must be equal in number, so that each has a counterpart at the
        // same position.
        EXPECT_EQ(chapter.highpicture_size(), chapter.dialogue_id_size());
        for (int32_t plot : chapter.dialogue_id()) {
            EXPECT_TRUE(plots.HasPlot(plot)) << plot;
        }
    }
    const auto table6 = LoadContentTable<cfg::PBKxChapterSeason>();
    for (const auto& season : table6.seasons()) {
        for (int32_t chapter : season.content()) {
            EXPECT_NE(FindChapter(chapters, chapter), nullptr);
        }
    }
    for (const auto& step : plotRows.plots()) {
        // A step without a speaker has 0 here and is not looked up.
        if (step.talkpeople() > 0) {
            EXPECT_EQ(speakers.characters().count(step.talkpeople()), 1u) << step.id();
        }
        // The six position fields are separate strings; pointers let one loop parse them without
        // copies. Only the Invalid kind is refused, so any value the parser recognises passes.
        for (const std::string* slot :
             {&step.pos1(), &step.pos2(), &step.pos3(), &step.pos4(), &step.pos5(), &step.pos6()}) {
            EXPECT_NE(ParseSlotValue(*slot).kind, SlotValue::Kind::Invalid) << step.id();
        }
        if (step.changeroom() > 0) {
            EXPECT_NE(FindRoom(rooms, step.changeroom()), nullptr);
        }
    }
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

TEST(ShopStoryContent, MakeUpSuitsAndMilestonesResolve) {
    Content c;
    const auto events = LoadContentTable<cfg::PBKxMakeUpEvents>();
    const auto subTypes = LoadContentTable<cfg::PBKxMakeUpSubTypes>();
    const auto access = LoadContentTable<cfg::PBAccess>();
    const auto ways = LoadContentTable<cfg::PBItemGetWay>();
    // A repeated suit id makes this build fail. A piece shared by two suits would only be logged,
    // so it does not end the test.
    ASSERT_TRUE(MakeupDataSet::Build(c.suits));
    for (const auto& entry : c.items.items()) {
        const cfg::PBItem& item = entry.value();
        if (item.access() > 0) {
            EXPECT_NE(GetAccessData(access, item), nullptr) << item.id();
        }
        // GetWayRows skips ids without a row, so equal sizes prove that each get way of the item
        // has one. An item without get ways passes with 0 on both sides.
        EXPECT_EQ(GetWayRows(ways, item).size(), static_cast<size_t>(item.get_way_size())) << item.id();
        // Suit rows share the make-up type but are left out here. For single pieces the content
        // keeps the look id equal to the item id, so the item, its look and its subtype can be
        // followed by number.
        if (item.type() == cfg::EItemType_MakeUp && !IsSuit(item)) {
            EXPECT_EQ(item.makeupid(), item.id());
            EXPECT_NE(LookOfItem(events, item), nullptr) << item.id();
            EXPECT_EQ(subTypes.subtype().count(item.subtype()), 1u) << item.id();
        }
    }
    const auto rares = LoadContentTable<cfg::PBKxMakeUpRare>();
    for (const auto& suit : c.suits.suits()) {
        // The catalogue test checks that each suit item has a suit; this checks the other
        // direction, that the item under a suit's id is a suit item. Together they keep the two
        // tables in step.
        EXPECT_TRUE(IsSuit(*c.catalog.GetItem(suit.id()))) << suit.id();
        EXPECT_EQ(rares.rares().count(suit.rare()), 1u) << suit.id();
        EXPECT_GT(suit.theme_size(), 0);
        for (int32_t piece : suit.items()) {
            c.Item(piece, "suit " + std::to_string(suit.id()));
        }
    }
    const auto phases = LoadContentTable<cfg::PBKxMakeUpPhases>();
    for (const auto* tab : WardrobeTabs(phases)) {
        for (int32_t sub : tab->subtype()) {
            EXPECT_EQ(subTypes.subtype().count(sub), 1u) << sub;
        }
    }
    const auto setting = LoadContentTable<cfg::PBKxMakeupSetting>();
    ASSERT_NE(MakeupSetting(setting), nullptr);
    // There must be an unlock row for each custom outfit slot, because a slot beyond the unlock
    // table counts as locked at any level. More rows than slots are allowed.
    EXPECT_GE(LoadContentTable<cfg::PBKxMakeUpSuitUnlock>().unlock_data_size(),
              MakeupSetting(setting)->custom_suit_count());
    for (int32_t id : MakeupSetting(setting)->default_appearance()) {
        c.Item(id, "default look");
    }
    // Starting from 0 also requires the first goal to be above 0. The comparison is strict, so two
    // milestones with the same goal fail as well as two in the wrong order.
    int32_t last = 0;
    const auto table7 = LoadContentTable<cfg::PvePhaseRewards>();
    for (const auto& milestone : table7.rewards()) {
        EXPECT_GT(milestone.winnum(), last) << "ascending winNum";
        last = milestone.winnum();
        // MilestoneRewards would fill in a missing count with 1 and log it. Equal sizes keep the
        // sample from depending on that fallback.
        EXPECT_EQ(milestone.reward_size(), milestone.nums_size());
        c.Items(MilestoneRewards(milestone), "PVE milestone");
    }
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

TEST(ShopStoryContent, LimitedRoomsAndPetsResolve) {
    Content c;
    const auto rooms = LoadContentTable<cfg::PBLimitedRoomData>();
    const auto shops = LoadContentTable<cfg::PBLimitedRoomShopData>();
    const auto goods = LoadContentTable<cfg::PBLimitedRoomShopItemData>();
    const auto offers = LoadContentTable<cfg::PBTokenPurchase>();
    for (const auto& room : rooms.limitedroom()) {
        const std::string where = "limited room " + std::to_string(room.id());
        // At run time an unreadable start time is only logged, so both ends of the window have to
        // parse here for a typing mistake to be noticed.
        EXPECT_TRUE(ParseTableDateTime(room.opentime())) << where;
        EXPECT_TRUE(ParseTableDateTime(room.endtime())) << where;
        const auto lists = ParseLimitedRoomLists(room);
        // The tasks and the bonus are read from the parsed lists, so a room whose lists are
        // rejected cannot be checked further.
        ASSERT_TRUE(lists) << where;
        for (int32_t task : lists->tasks) {
            c.Task(task, where);
        }
        c.Items(lists->bonus, where + " bonus");
        c.Item(room.token(), where + " token");
        c.Task(room.opentask(), where + " open task");
        const auto* shop = FindLimitedRoomShop(shops, room.id());
        ASSERT_NE(shop, nullptr) << where;
        int commons = 0;
        for (const auto& g : goods.shopitemdata()) {
            // Goods of all rooms share one table, so the rows are filtered by room id. The count
            // takes in only the common ones, while item and price item are looked up for specials
            // too.
            if (g.shop() == room.id()) {
                commons += g.special() == 0 ? 1 : 0;
                c.Item(g.item(), where + " goods");
                c.Item(g.price(), where + " goods price");
            }
        }
        // A full offer has four goods. When the specials are all bought, only commons are left to
        // fill it, so a room needs four of them to keep its offer complete.
        EXPECT_GE(commons, 4) << where;
        EXPECT_FALSE(TokenOffers(offers.purchase_items(), room.id()).empty()) << where;
        // A new random source for each room keeps the draws of one room from affecting the next.
        ScriptedRandom lowest;
        const auto offer = RefreshLimitedRoomOffer(
            goods, *shop, room.id(), [](int32_t) { return false; }, lowest);
        ASSERT_TRUE(offer) << where;
        // Nothing is reported as bought, so this is the offer of a player who has not yet shopped
        // there, and it must be full.
        EXPECT_EQ(offer->size(), 4u) << where;
    }
    const auto skins = LoadContentTable<cfg::PBpetSkins>();
    const auto* skin = DefaultPetSkin(skins);
    // The skin is read in the loop below, so a table without a default skin ends the test. A skin
    // without skills would pass, as the loop has nothing to check.
    ASSERT_NE(skin, nullptr);
    const auto skills = LoadContentTable<cfg::PBpetSkills>();
    for (int32_t skill : skin->skills()) {
        EXPECT_EQ(skills.configs().count(skill), 1u) << skill;
    }
    EXPECT_EQ(c.missing, std::vector<std::string>{});
}

} // namespace
} // namespace orvel::test
