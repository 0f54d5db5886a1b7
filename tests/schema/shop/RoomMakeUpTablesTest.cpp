// Rooms and furniture, visitors, limited rooms and their shops, pets, and the make-up tables.

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/RoomTables.h"
#include "schema/config/TableDates.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::schema::config {
namespace {

using orvel::test::ScriptedRandom;

// These tests build small room, make-up, suit and milestone tables in memory and check the
// functions that read them. Player state enters as arguments: completed tasks and held items as
// lambdas, time as seconds, so a result depends on nothing outside the test. ScriptedRandom stands
// in for the random source and records the range of each draw, which lets a test pin down how many
// draws are made and in what order. Where bad content should be reported, a log capture is opened
// before the call and searched afterwards.
cfg::PBKxTask* AddTask(cfg::PBKxTasks& tasks, int32_t id, int32_t room, std::vector<int32_t> add,
                       std::vector<int32_t> remove = {}) {
    auto* task = tasks.add_tasks();
    task->set_id(id);
    task->set_room(room);
    task->mutable_furniture()->Add(add.begin(), add.end());
    // The accessor has a trailing underscore because delete is a C++ keyword; protobuf adds it to
    // the generated name.
    task->mutable_delete_()->Add(remove.begin(), remove.end());
    return task;
}

TEST(Rooms, DefaultRoomAndFurnitureFoldedInTableOrder) {
    EXPECT_EQ(RoomToEnter(0), 16);
    EXPECT_EQ(RoomToEnter(17), 17);
    cfg::PBKxTasks tasks;
    AddTask(tasks, 1, 16, {1, 2});
    AddTask(tasks, 2, 17, {9});
    AddTask(tasks, 3, 16, {3}, {1});
    AddTask(tasks, 4, 16, {4}, {2});
    // The set is captured by copy, so the predicate owns the completed ids for as long as the fold
    // runs, while tasks is only referred to.
    const auto fold = [&tasks](std::set<int32_t> done) {
        return FoldFurniture(tasks, 16, [done](int32_t id) { return done.count(id) != 0; });
    };
    // Pieces that a task of the room adds are present from the start with false, so hidden differs
    // from absent. Piece 9 belongs to room 17 and does not appear.
    EXPECT_EQ(fold({}), (std::map<int32_t, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
    EXPECT_EQ(fold({1}), (std::map<int32_t, bool>{{1, true}, {2, true}, {3, false}, {4, false}}));
    EXPECT_EQ(fold({1, 3}), (std::map<int32_t, bool>{{1, false}, {2, true}, {3, true}, {4, false}}))
        << "added by one task, removed by a later one: hidden once the later is done";
    // Removing a piece that was not yet added leaves it hidden. With 1 and 3 done, task 1 shows
    // pieces 1 and 2, then task 3 shows 3 and hides 1; the later row in the table has the last
    // word.
    EXPECT_EQ(fold({3}), (std::map<int32_t, bool>{{1, false}, {2, false}, {3, true}, {4, false}}));

    EXPECT_FALSE(RoomComplete(tasks, 16, [](int32_t id) { return id != 4; }));
    EXPECT_TRUE(RoomComplete(tasks, 16, [](int32_t) { return true; }));
    EXPECT_FALSE(RoomComplete(tasks, 99, [](int32_t) { return true; })) << "a room without tasks never completes";
}

TEST(Rooms, VisitorsOnePerGroupWithoutRepeatingAPrefab) {
    cfg::PBKxTaskCharacterDetails characters;
    auto add = [&characters](int32_t group, const char* prefab) {
        auto* c = characters.add_characterdetails();
        c->set_group(group);
        c->set_prefab(prefab);
    };
    add(1, "Anna");
    add(1, "Bella");
    add(2, "Anna");
    add(3, "Cat");
    cfg::PBKxTask task;
    for (int32_t g : {1, 2, 3, 9}) {
        task.add_appear_characters(g);
    }
    // All draws take the first row: group 1 gives Anna, group 2 gives Anna again and is dropped,
    // group 3 gives Cat. Group 2 still uses up its draw, so the recorded ranges have three entries
    // for two visitors. The second script picks Bella for group 1, which leaves Anna free for
    // group 2.
    ScriptedRandom first({0, 0, 0});
    auto drawn = DrawVisitors(characters, task, first);
    ASSERT_EQ(drawn.size(), 2u) << "group 2's Anna already stands; group 9 has no row";
    EXPECT_EQ(drawn[0]->prefab(), "Anna");
    EXPECT_EQ(drawn[1]->prefab(), "Cat");
    EXPECT_EQ(first.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {0, 1}, {0, 1}}))
        << "one draw over the rows of each group that has rows";
    ScriptedRandom second({1, 0, 0});
    drawn = DrawVisitors(characters, task, second);
    EXPECT_EQ(drawn.size(), 3u);
    ScriptedRandom none;
    EXPECT_EQ(DrawVisitors(characters, cfg::PBKxTask(), none).size(), 0u);
    EXPECT_TRUE(none.Ranges().empty());
}

// The fixed fields form a valid room: level 10, open task 11101 and lists whose ids and counts
// match in number. Callers vary the window, or overwrite one field to see one rule fail.
cfg::PBLimitedRoom Room(int32_t id, const char* open, const char* end) {
    cfg::PBLimitedRoom room;
    room.set_id(id);
    room.set_opentime(open);
    room.set_endtime(end);
    room.set_openlevel(10);
    room.set_opentask(11101);
    room.set_tasks("91001;91002");
    room.set_bonus("3041;11");
    room.set_bonusnum("1;200");
    room.set_tokennum("10;15");
    return room;
}

TEST(LimitedRooms, WindowsLevelAndTask) {
    const int64_t t = *ParseTableDateTime("2026-03-05 12:00:00");
    auto room = Room(1, "2026-03-01 00:00:00", "2026-03-05 12:00:00");
    EXPECT_TRUE(LimitedRoomRunning(room, t)) << "the end second is inside";
    EXPECT_FALSE(LimitedRoomRunning(room, t + 1));
    const auto done = [](int32_t id) { return id == 11101; };
    EXPECT_TRUE(LimitedRoomActivated(room, t, 11, done));
    EXPECT_FALSE(LimitedRoomActivated(room, t, 10, done)) << "level equal to openLevel";
    room.set_opentask(0);
    EXPECT_FALSE(LimitedRoomActivated(room, t, 11, [](int32_t) { return true; })) << "task 0 is never complete";

    EXPECT_TRUE(LimitedRoomRunning(Room(2, "", "2099-01-01 00:00:00"), t)) << "no start: started long ago";
    EXPECT_FALSE(LimitedRoomRunning(Room(2, "", ""), t)) << "no end: never runs";
    platform::log::Capture capture;
    // An unreadable start is logged with its text. One second before kYearOneUnixSeconds the room
    // is not running, although its end lies far ahead.
    EXPECT_FALSE(LimitedRoomRunning(Room(2, "someday", "2099-01-01 00:00:00"), kYearOneUnixSeconds - 1));
    EXPECT_TRUE(capture.Contains("Parse time error : someday"));
}

TEST(LimitedRooms, CurrentRoomKeepsTheSavedRunningRoomElseTheFirstRunning) {
    // On 15 January all three windows are open, on 10 February only those of rooms 2 and 3, and in
    // June none. Room 3 opens before room 2 but stands after it, which tells table order from
    // opening order.
    cfg::PBLimitedRoomData rooms;
    *rooms.add_limitedroom() = Room(1, "2026-01-01 00:00:00", "2026-01-31 00:00:00");
    *rooms.add_limitedroom() = Room(2, "2026-01-10 00:00:00", "2026-02-28 00:00:00");
    *rooms.add_limitedroom() = Room(3, "2026-01-05 00:00:00", "2026-02-28 00:00:00");
    const int64_t jan15 = *ParseTableDateTime("2026-01-15 00:00:00");
    // Starting from true shows that the call writes false when the saved room is kept, instead of
    // leaving the flag alone.
    bool changed = true;
    EXPECT_EQ(CurrentLimitedRoom(rooms, 3, jan15, &changed)->id(), 3);
    EXPECT_FALSE(changed);
    EXPECT_EQ(CurrentLimitedRoom(rooms, 0, jan15, &changed)->id(), 1);
    EXPECT_TRUE(changed);
    const int64_t feb = *ParseTableDateTime("2026-02-10 00:00:00");
    EXPECT_EQ(CurrentLimitedRoom(rooms, 1, feb, &changed)->id(), 2) << "the saved room ended";
    // Room 3 opened on 5 January and room 2 on 10 January, yet room 2 is returned: the position in
    // the table decides.
    EXPECT_EQ(FirstRunningLimitedRoom(rooms, feb)->id(), 2);
    EXPECT_EQ(CurrentLimitedRoom(rooms, 1, *ParseTableDateTime("2026-06-01 00:00:00")), nullptr);
}

TEST(LimitedRooms, ListsRejectEmptyEntries) {
    auto room = Room(1, "", "");
    const auto lists = ParseLimitedRoomLists(room);
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->tasks, (std::vector<int32_t>{91001, 91002}));
    EXPECT_EQ(lists->bonus, (std::vector<ItemCount>{{3041, 1}, {11, 200}}));
    // The current task is the first one in list order that is not complete: with 91001 done it is
    // 91002.
    EXPECT_EQ(CurrentLimitedRoomTask(*lists, [](int32_t id) { return id == 91001; }), 91002);
    EXPECT_EQ(CurrentLimitedRoomTask(*lists, [](int32_t) { return true; }), 91002) << "all complete: the last";
    platform::log::Capture capture;
    room.set_tokennum("10;;15");
    EXPECT_FALSE(ParseLimitedRoomLists(room));
    // The token counts are made valid again so that the next failure can come only from the
    // trailing separator in the tasks. An empty entry in the middle or at the end rejects the
    // room's lists as a whole.
    room.set_tokennum("10");
    room.set_tasks("91001;");
    EXPECT_FALSE(ParseLimitedRoomLists(room));
}

TEST(LimitedRoomShopTables, PricesRefreshAndNextRefreshTime) {
    cfg::PBShopItem goods;
    goods.set_price_num(10);
    EXPECT_EQ(ShopItemPrice(goods), 10);
    goods.set_discount(25);
    // The discount is a percentage taken off: 10 * (100 - 25) / 100 = 7.5, cut to 7. Without a
    // discount the full price stands.
    EXPECT_EQ(ShopItemPrice(goods), 7) << "floor of 7.5";

    cfg::PBLimitedRoomShop shop;
    shop.set_id(1);
    shop.set_discount("10;20;30");
    cfg::PBLimitedRoomShopItemData items;
    for (int32_t id = 1; id <= 7; ++id) {
        auto* row = items.add_shopitemdata();
        row->set_id(id);
        row->set_shop(id == 7 ? 2 : 1);
        row->set_special(id <= 2 ? 1 : (id == 6 ? 5 : 0));
    }
    // Goods of shop 1: specials 1 and 2, commons 3, 4, 5 (6 has an invalid kind, 7 is another shop's).
    ScriptedRandom lowest;
    // Six goods rows need five draws, so row 6 takes part in the shuffle and is left out only
    // afterwards, while row 7 is gone before it. Special 1 is reported as bought, which leaves
    // special 2 and commons 3, 4 and 5: one special and three commons make the four goods
    // expected.
    auto offer = RefreshLimitedRoomOffer(
        items, shop, 1, [](int32_t id) { return id == 1; }, lowest);
    ASSERT_TRUE(offer);
    // Fisher-Yates from the front over the three discounts, then over the six goods rows of shop 1.
    EXPECT_EQ(lowest.Ranges(),
              (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 3}, {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}}));
    std::vector<int32_t> ids;
    for (const auto& o : *offer) {
        ids.push_back(o.id());
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.size(), 4u);
    int specials = 0;
    for (const auto& o : *offer) {
        if (o.special() == 1) {
            ++specials;
            EXPECT_EQ(o.id(), 2) << "special 1 was bought already";
            EXPECT_TRUE(o.discount() == 10 || o.discount() == 20 || o.discount() == 30);
        }
    }
    EXPECT_EQ(specials, 1);

    // The same random source goes on from the first refresh; its ranges are no longer compared, so
    // only the size of the offer counts here.
    offer = RefreshLimitedRoomOffer(
        items, shop, 1, [](int32_t) { return true; }, lowest);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->size(), 3u) << "every special bought: commons only (this shop has three)";
    shop.set_discount("10;");
    platform::log::Capture capture;
    EXPECT_FALSE(RefreshLimitedRoomOffer(
        items, shop, 1, [](int32_t) { return false; }, lowest));

    const int64_t day = *ParseTableDateTime("2026-03-05 00:00:00");
    // The refresh falls at 05:00. At 04:59 it is still the same day's; at 05:00 exactly it is
    // already the next day's, so the returned time is later than the given one in both cases.
    EXPECT_EQ(NextLimitedShopRefresh(day + 4 * 3600 + 59 * 60), day + 5 * 3600);
    EXPECT_EQ(NextLimitedShopRefresh(day + 5 * 3600), day + 86400 + 5 * 3600);
}

TEST(Pets, DefaultPetSkillValuesHoldTheSkillIdHigh) {
    cfg::PBpetSkins skins;
    EXPECT_EQ(DefaultPetSkin(skins), nullptr);
    // Indexing the map inserts an empty row under 101, so the table has a default skin from here
    // on, at first without skills.
    auto& skin = (*skins.mutable_configs())[101];
    EXPECT_TRUE(DefaultPetSkillValues(skin).empty());
    skin.add_skills(1);
    skin.add_skills(0x7FFF);
    // The skill id sits in the upper 16 bits and the lower 16 are zero: 1 << 16 = 0x10000. 0x7FFF
    // is the largest id that keeps the shifted value positive in an int32_t.
    EXPECT_EQ(DefaultPetSkillValues(*DefaultPetSkin(skins)), (std::vector<int32_t>{0x10000, 0x7FFF0000}));
}

// Item 3003 names look 9999, which the events table below lacks, and item 5 is a prop. They are
// there to show what a look lookup and the outfit pool leave out.
cfg::PBItems MakeUpItems() {
    cfg::PBItems items;
    OrderedMapRef map(items.mutable_items());
    auto add = [&map](int32_t id, cfg::EItemType type, int32_t sub, int32_t look) {
        cfg::PBItem row;
        row.set_id(id);
        row.set_type(type);
        row.set_subtype(sub);
        row.set_makeupid(look);
        map.Set(id, row);
    };
    add(3001, cfg::EItemType_MakeUp, 1, 3001);
    add(3002, cfg::EItemType_MakeUp, 2, 3002);
    add(3003, cfg::EItemType_MakeUp, 1, 9999);
    add(5, cfg::EItemType_Prop, 5, 0);
    return items;
}

TEST(MakeUp, LooksRarityAndTheRandomOutfitPoolInEntryOrder) {
    cfg::PBKxMakeUpEvents events;
    OrderedMapRef map(events.mutable_makeupevents());
    // The keys are deliberately unsorted so that entry order can be told from key order. Rarity is
    // key % 4, which gives 3003 rarity 3, 3002 rarity 2 and 3001 rarity 1.
    for (int32_t key : {3003, 3002, 5, 3001, 7777}) {
        cfg::PBKxMakeUpEvent look;
        look.set_rare(key % 4);
        look.set_eventkey("hair");
        map.Set(key, look);
    }
    const auto items = MakeUpItems();
    const ItemCatalog catalog(items);
    EXPECT_NE(LookOfItem(events, *catalog.GetItem(3001)), nullptr);
    EXPECT_EQ(LookOfItem(events, *catalog.GetItem(3003)), nullptr) << "its makeUpId has no look";
    EXPECT_EQ(ItemRarity(events, 3003), 3) << "rarity comes from the event under the item's own id";
    EXPECT_EQ(ItemRarity(events, 4444), std::nullopt);
    EXPECT_EQ(RaritySpriteIndex(0, 4), 0);
    // The index is the rarity less one, so 3 gives 2. Rarity 0 and a rarity above the sprite count
    // of 4 both fall back to index 0.
    EXPECT_EQ(RaritySpriteIndex(3, 4), 2);
    EXPECT_EQ(RaritySpriteIndex(9, 4), 0);
    const auto pool = RandomOutfitPool(events, catalog);
    // The pool is grouped by the item's subtype, not by rarity: 3003 has rarity 3 but sits under 1
    // beside 3001. 3003 is kept although its makeUpId has no look, because the event is found
    // under the item's own id.
    EXPECT_EQ(pool.at(1), (std::vector<int32_t>{3003, 3001})) << "entry order, props and unknown keys left out";
    EXPECT_EQ(pool.at(2), (std::vector<int32_t>{3002}));
    EXPECT_EQ(pool.size(), 2u);
    cfg::PBKxMakeUpEvent look;
    look.set_eventkey("lips");
    EXPECT_EQ(SceneKey(look), "lips");
    look.set_eventsubkey("story");
    EXPECT_EQ(SceneKey(look), "lips_story");
}

TEST(MakeUp, WardrobeTabsSortBySortKeepingTiesAndDropSuitRows) {
    cfg::PBKxMakeUpPhases phases;
    OrderedMapRef map(phases.mutable_makeupphases());
    for (auto [key, sort, phase] : {std::tuple{4, 2, "b"}, {9, 9, "suit"}, {2, 1, "a"}, {7, 2, "c"}}) {
        cfg::PBKxMakeUpPhase row;
        row.set_id(key);
        row.set_sort(sort);
        row.set_phase(phase);
        map.Set(key, row);
    }
    std::vector<int32_t> ids;
    for (const auto* tab : WardrobeTabs(phases)) {
        ids.push_back(tab->id());
    }
    // Sort values are 2 for tab 4, 1 for tab 2 and 2 for tab 7, so tab 2 leads and 4 stays before
    // 7. Tab 9 has the phase "suit" and is dropped.
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 7}));

    cfg::PBKxMakeUpEpisode episodes;
    (*episodes.mutable_makeupepisode())[1].set_id(1);
    (*episodes.mutable_makeupepisode())[3].set_id(3);
    cfg::PBKxTask task;
    for (int32_t id : {1, 2, 3}) {
        task.add_associationphase(id);
    }
    task.set_phase(1);
    const auto stages = ChainStages(task, episodes);
    // Phase 2 has no episode row and adds no stage, so stages[1] is phase 3. A stage is compared
    // with the current phase: equal is running, higher is ahead, lower is finished.
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(StageStateOf(*stages[0], 1), StageState::Running);
    EXPECT_EQ(StageStateOf(*stages[1], 1), StageState::Ahead);
    EXPECT_EQ(StageStateOf(*stages[0], 3), StageState::Finished);
}

// Piece 3002 belongs to two suits, and suit 3300 has no pieces. Each suit's rarity doubles as its
// theme number.
cfg::PBKxMakeUpSuits Suits() {
    cfg::PBKxMakeUpSuits suits;
    auto add = [&suits](int32_t id, int32_t rare, std::vector<int32_t> pieces) {
        auto* s = suits.add_suits();
        s->set_id(id);
        s->set_rare(rare);
        s->mutable_items()->Add(pieces.begin(), pieces.end());
        s->add_theme(rare);
    };
    add(3100, 2, {3001, 3002});
    add(3200, 3, {3002, 3003});
    add(3300, 7, {});
    return suits;
}

TEST(Suits, IndexKeepsAPieceWithItsFirstSuit) {
    const auto suits = Suits();
    platform::log::Capture capture;
    const auto set = MakeupDataSet::Build(suits);
    ASSERT_TRUE(set);
    // A piece shared by two suits is only logged and the index is still built; a repeated suit id
    // makes the build fail.
    EXPECT_TRUE(capture.Contains("3002 散件重复了  ！！！"));
    EXPECT_EQ(set->GetPieceSuitData(3002)->id(), 3100);
    EXPECT_EQ(set->GetPieceSuitData(3003)->id(), 3200);
    EXPECT_EQ(set->GetSuitData(3200)->rare(), 3);
    EXPECT_EQ(set->GetSuitData(3001), nullptr);
    auto twice = suits;
    twice.add_suits()->set_id(3100);
    std::string error;
    EXPECT_FALSE(MakeupDataSet::Build(twice, &error));
    EXPECT_EQ(error, "duplicate suit id 3100");
}

TEST(Suits, OwnershipWornSuitGradesAndSlots) {
    const auto suits = Suits();
    const auto counts = [](std::set<int32_t> held) {
        return [held](int32_t id) -> int64_t { return held.count(id) ? 1 : 0; };
    };
    EXPECT_TRUE(IsSuitHave(suits, 3100, counts({3001, 3002})));
    EXPECT_FALSE(IsSuitHave(suits, 3100, counts({3001})));
    EXPECT_TRUE(IsSuitHave(suits, 3300, counts({}))) << "a suit without pieces counts as held";
    EXPECT_FALSE(IsSuitHave(suits, 4000, counts({})));
    EXPECT_EQ(SuitOfItem(suits, 3002)->id(), 3100);
    EXPECT_EQ(SuitOfItem(suits, 3200)->id(), 3200);
    // Suits are tried in table order. 3100 lacks 3001, then 3200 has both its pieces; the extra
    // item 11 does no harm. With 3003 alone, 3200 lacks 3002 and the search goes on to 3300.
    EXPECT_EQ(SuitWorn(suits, {3003, 3002, 11})->id(), 3200);
    EXPECT_EQ(SuitWorn(suits, {3003})->id(), 3300) << "an empty suit is worn by everyone";
    // The grade picks one of the four values that follow it: grade 1 the first, grade 4 the last,
    // and a grade outside them gives 0.
    EXPECT_EQ(SuitGradeMoves(1, 1, 2, 3, 4), 1);
    EXPECT_EQ(SuitGradeMoves(4, 1, 2, 3, 4), 4);
    EXPECT_EQ(SuitGradeMoves(7, 1, 2, 3, 4), 0);
    EXPECT_TRUE(SuitFitsTheme(suits.suits(1), 3));
    EXPECT_FALSE(SuitFitsTheme(suits.suits(1), 2));

    cfg::PBKxMakeUpSuitUnlock unlock;
    for (int32_t level : {0, 20}) {
        unlock.add_unlock_data()->set_level(level);
    }
    // A slot whose level is 0 is open even at level -5, so it does not depend on the player's
    // level.
    EXPECT_TRUE(IsCustomSuitUnlock(unlock, 0, -5));
    EXPECT_FALSE(IsCustomSuitUnlock(unlock, 1, 19));
    EXPECT_TRUE(IsCustomSuitUnlock(unlock, 1, 20));
    EXPECT_FALSE(IsCustomSuitUnlock(unlock, 2, 99)) << "a slot beyond the table is locked";
    // A saved count of 0 is raised to the limit 3 and 5 is cut to 3; only a count in between, such
    // as 2, is kept.
    EXPECT_EQ(CustomOutfitsAfterLoad(0, 3), 3);
    EXPECT_EQ(CustomOutfitsAfterLoad(5, 3), 3);
    EXPECT_EQ(CustomOutfitsAfterLoad(2, 3), 2);
    EXPECT_EQ(MakeupSetting(cfg::PBKxMakeupSetting()), nullptr);
}

TEST(PveMilestonesTables, StatesMissingPointsRewardsAndNextGoal) {
    cfg::PvePhaseRewards table;
    for (auto [id, win] : {std::pair{1, 100}, {2, 500}}) {
        auto* m = table.add_rewards();
        m->set_id(id);
        m->set_winnum(win);
    }
    auto& m = *table.mutable_rewards(1);
    // The goal itself counts as reached: 499 is locked and 500 claimable. Once claimed, the points
    // no longer matter.
    EXPECT_EQ(MilestoneStateOf(m, 499, false), MilestoneState::Locked);
    EXPECT_EQ(MilestoneStateOf(m, 500, false), MilestoneState::Claimable);
    EXPECT_EQ(MilestoneStateOf(m, 900, true), MilestoneState::Claimed);
    // 500 - 320 = 180 points are missing; past the goal the result stops at 0 and does not turn
    // negative.
    EXPECT_EQ(MilestonePointsMissing(m, 320), 180);
    EXPECT_EQ(MilestonePointsMissing(m, 900), 0);
    m.add_reward(11);
    m.add_reward(5);
    m.add_nums(0);
    platform::log::Capture capture;
    // Reward 11 has the count 0 and reward 5 has none. Both become 1, and the differing list
    // lengths are logged without losing a reward.
    EXPECT_EQ(MilestoneRewards(m), (std::vector<ItemCount>{{11, 1}, {5, 1}})) << "0 or missing counts grant one";
    EXPECT_TRUE(capture.Contains("2 rewards but 1 counts"));
    // The next goal is the first one above the points: 99 leads to 100, but exactly 100 already
    // leads to 500. After the last goal there is none.
    EXPECT_EQ(NextMilestone(table, 99)->id(), 1);
    EXPECT_EQ(NextMilestone(table, 100)->id(), 2);
    EXPECT_EQ(NextMilestone(table, 500), nullptr);
}

} // namespace
} // namespace orvel::schema::config
