/*
 * Checks the jump from an item to the panel where it can be obtained, along with episode labels,
 * date texts, shuffles, item sorting and icon keys. A jump test opens the tables, adjusts the fake
 * player and feature, calls DirectToAccess through Jump and compares the recorded panel actions.
 * One fake feature object serves all registered kinds, so a flag changed on it applies to
 * whichever kind is jumped to next. Shuffles run on scripted draws to make their swaps
 * predictable, and sorts work on pointers to rows that the test keeps alive.
 */
#include "shell/config/GameUtility.h"

#include "UtilityFixture.h"
#include "platform/core/Log.h"
#include "shell/common/IListExtensions.h"
#include "shell/common/IPanelManager.h"
#include "shell/common/IPlayerState.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/ItemIcon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PBKxActivity.pb.h"
#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using platform::DateTime;
using platform::log::Level;
using test::MakeItem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Writes the calls down as strings in the order they arrive, so a test can tell closing before
// pushing from the reverse and notices an extra call.
class RecordingPanels : public IPanelManager {
public:
    void CloseTop() override { actions.push_back("CloseTop"); }
    void CloseAll() override { actions.push_back("CloseAll"); }
    void Push(std::string_view panel) override { actions.push_back("Push " + std::string(panel)); }
    void Open(std::string_view panel) override { actions.push_back("Open " + std::string(panel)); }
    void PushMall(int32_t source) override { actions.push_back("PushMall " + std::to_string(source)); }
    void ShowTip(std::string_view text) override { actions.push_back("Tip " + std::string(text)); }
    std::vector<std::string> actions;
};

// Starts at level 1 and owns nothing. Suits and props are separate sets because ownership is asked
// through different methods; an owned prop simply counts as 1.
class FakePlayer : public IPlayerState {
public:
    int32_t StoredLevel() const override { return level; }
    bool IsSuitHave(int32_t id) const override { return suits.count(id) > 0; }
    int64_t GetProp(int32_t id) const override { return props.count(id) > 0 ? 1 : 0; }
    int32_t level = 1;
    std::set<int32_t> suits;
    std::set<int32_t> props;
};

// Starts with all conditions met, so a case switches off just the one it is about. The unlock
// numbers surface in the tips: 20 as "Level 20", and task 501 through chain 7 as "Episode 3".
class FakeFeature : public IAccessFeature {
public:
    bool Exists() const override { return exists; }
    bool IsRunning() const override { return running; }
    bool IsLevelUnlocked() const override { return levelOpen; }
    int32_t UnlockLevel() const override { return 20; }
    bool IsTaskUnlocked() const override { return taskOpen; }
    int32_t UnlockTask() const override { return 501; }
    bool IsInCurrentSuit(int32_t) const override { return inSuit; }
    std::string OwnPanel() const override { return "UI_Own"; }
    bool exists = true, running = true, levelOpen = true, taskOpen = true, inSuit = true;
};

cfg::PBKxTasks Tasks() {
    cfg::PBKxTasks tasks;
    // Task 501 is listed twice on purpose: the first row leads to chain 7 and label "3", the
    // second would lead to chain 8 and "4". Chain 9 of task 503 has no group.
    const std::pair<int32_t, int32_t> rows[] = {{501, 7}, {502, 8}, {503, 9}, {501, 8}};
    for (const auto& [id, chain] : rows) {
        auto* task = tasks.add_tasks();
        task->set_id(id);
        task->set_chainid(chain);
    }
    return tasks;
}

cfg::PBKxTaskGroups Groups() {
    cfg::PBKxTaskGroups groups;
    // Chain 7 also appears twice; a label of "30" would mean that a later row had replaced the
    // first.
    const std::pair<int32_t, const char*> rows[] = {{7, "3"}, {8, "4"}, {7, "30"}};
    for (const auto& [chain, number] : rows) {
        auto* group = groups.add_taskgroups();
        group->set_chain_id(chain);
        group->set_number(number);
    }
    return groups;
}

// The four tip keys differ, so the tip that is shown reveals which condition refused the jump.
cfg::PBAccessData AccessRow(const std::string& prefab) {
    cfg::PBAccessData row;
    row.set_prefab(prefab);
    row.set_timetips("time");
    row.set_leveltips("level");
    row.set_metatips("task");
    row.set_notips("noway");
    return row;
}

cfg::PBEventOverallConfig Gates(bool withSevenDays) {
    cfg::PBEventOverallConfig gates;
    // Key 29 holds the shop's gate and key 28 the one for the seven days. Task 502 leads through
    // chain 8 to "Episode 4", which keeps the two gates apart in the tips.
    auto& shop = (*gates.mutable_configs())[29];
    shop.set_level(30);
    shop.set_task(501);
    if (withSevenDays) {
        (*gates.mutable_configs())[28].set_task(502);
    }
    return gates;
}

class GameUtilityTest : public test::UtilityFixture {
protected:
    // The keys match those in AccessRow. Only the level and task texts have a place for a number;
    // Access_CantGo is not named by a row and stands for kinds with nowhere to go.
    GameUtilityTest() {
        SetTexts({{"time", "Later"},
                  {"level", "Level {0}"},
                  {"task", "Episode {0}"},
                  {"noway", "No way"},
                  {"Access_CantGo", "Can't go"}});
    }

    // Access rows for kinds 1 to 19 and 25, each opening "UI_K<kind>", and every feature kind registered.
    void OpenAccessTables(bool withSevenDays = true) {
        // Kind 25 gets a row but no feature, while kind 20 gets neither, so an unhandled kind and
        // a missing row can be tested separately.
        cfg::PBAccess access;
        for (int kind = 1; kind <= 19; ++kind) {
            (*access.mutable_accessdata())[kind] = AccessRow("UI_K" + std::to_string(kind));
        }
        (*access.mutable_accessdata())[25] = AccessRow("UI_K25");
        Open({test::TableAsset("PBAccess", access), test::TableAsset("PBEventOverallConfig", Gates(withSevenDays)),
              test::TableAsset("PBKxTasks", Tasks()), test::TableAsset("PBKxTaskGroups", Groups())});
        for (int kind = 1; kind <= 19; ++kind) {
            // The registry must refer to m_feature itself and not to a copy, because tests change
            // its flags after registration and expect the jump to follow.
            m_features.Register(static_cast<cfg::EAccessType>(kind), m_feature);
        }
    }

    bool Jump(int32_t access, bool needClose) {
        cfg::PBItem item = MakeItem(1000);
        item.set_access(static_cast<cfg::EAccessType>(access));
        // Actions from an earlier jump would otherwise be compared again, since one test may jump
        // many times.
        m_panels.actions.clear();
        return GameUtility::DirectToAccess(m_panels, item, needClose, Services());
    }

    GameUtility::AccessServices Services() { return {Configs(), m_localization, m_player, m_features}; }

    RecordingPanels m_panels;
    FakePlayer m_player;
    FakeFeature m_feature;
    AccessFeatureRegistry m_features;
};

TEST_F(GameUtilityTest, TheAccessJumpByKind) {
    OpenAccessTables();
    using Setup = std::function<void(FakeFeature&, FakePlayer&)>;
    const Setup none = [](FakeFeature&, FakePlayer&) {};
    // The setup starts from fakes with all conditions met. A refused jump returns false and shows
    // at most a tip, and the actions are compared as a complete, ordered list.
    struct Case {
        std::string name;
        int32_t access;
        bool needClose;
        Setup setup;
        bool opened;
        std::vector<std::string> actions;
    };
    // Where two conditions fail together, the tip shows which is asked first: with level and task
    // both shut, kind 4 says "Level 20" but kind 11 says "Episode 3". The shop compares levels, 12
    // against 30, yet its tip names the episode of the gate's task. Closing differs as well: kind
    // 5 closes all panels, kinds 1 and 4 just the top one, and kinds 2, 8 and 14 none even when
    // asked to.
    const std::vector<Case> cases = {
        {"no access kind", 0, true, none, false, {}},
        {"no access", 3, true, none, false, {"Tip Can't go"}},
        {"a kind past the known ones", 25, true, none, false, {"Tip Can't go"}},
        {"story task, closing", 5, true, none, true, {"CloseAll", "Push UI_K5"}},
        {"story task", 5, false, none, true, {"Push UI_K5"}},
        {"shop below its gate level",
         1,
         true,
         [](FakeFeature&, FakePlayer& p) { p.level = 12; },
         false,
         {"Tip Episode 3"}},
        {"shop at its gate level",
         1,
         true,
         [](FakeFeature&, FakePlayer& p) { p.level = 30; },
         true,
         {"CloseTop", "Push UI_K1"}},
        {"battle pass: none", 2, true, [](FakeFeature& f, FakePlayer&) { f.exists = false; }, false, {"Tip No way"}},
        {"battle pass: not running",
         2,
         true,
         [](FakeFeature& f, FakePlayer&) { f.running = false; },
         false,
         {"Tip Later"}},
        {"battle pass: level",
         2,
         true,
         [](FakeFeature& f, FakePlayer&) { f.levelOpen = false; },
         false,
         {"Tip Level 20"}},
        {"battle pass: other suit",
         2,
         true,
         [](FakeFeature& f, FakePlayer&) { f.inSuit = false; },
         false,
         {"Tip No way"}},
        {"battle pass: its own panel, nothing closed", 2, true, none, true, {"Push UI_Own"}},
        {"gacha: not valid", 4, true, [](FakeFeature& f, FakePlayer&) { f.running = false; }, false, {"Tip Later"}},
        {"gacha: level before task",
         4,
         true,
         [](FakeFeature& f, FakePlayer&) { f.levelOpen = f.taskOpen = false; },
         false,
         {"Tip Level 20"}},
        {"gacha: task", 4, true, [](FakeFeature& f, FakePlayer&) { f.taskOpen = false; }, false, {"Tip Episode 3"}},
        {"gacha: other suit", 4, true, [](FakeFeature& f, FakePlayer&) { f.inSuit = false; }, false, {"Tip No way"}},
        {"gacha: open", 4, true, none, true, {"CloseTop", "Push UI_K4"}},
        {"gacha: open without closing", 4, false, none, true, {"Push UI_K4"}},
        {"big exchange", 6, false, none, true, {"Push UI_K6"}},
        {"limited make-up", 7, false, [](FakeFeature& f, FakePlayer&) { f.running = false; }, false, {"Tip Later"}},
        {"flip card", 9, false, none, true, {"Push UI_K9"}},
        {"lucky draw", 10, false, [](FakeFeature& f, FakePlayer&) { f.taskOpen = false; }, false, {"Tip Episode 3"}},
        {"theme pack: its own panel, opened", 8, true, none, true, {"Open UI_Own"}},
        {"theme pack: task",
         8,
         true,
         [](FakeFeature& f, FakePlayer&) { f.taskOpen = false; },
         false,
         {"Tip Episode 3"}},
        {"gift pack: task before level",
         11,
         true,
         [](FakeFeature& f, FakePlayer&) { f.levelOpen = f.taskOpen = false; },
         false,
         {"Tip Episode 3"}},
        {"gift pack: level",
         12,
         true,
         [](FakeFeature& f, FakePlayer&) { f.levelOpen = false; },
         false,
         {"Tip Level 20"}},
        {"gift pack: running is not asked",
         13,
         false,
         [](FakeFeature& f, FakePlayer&) { f.running = false; },
         true,
         {"Push UI_K13"}},
        {"gift pack 4", 17, false, [](FakeFeature& f, FakePlayer&) { f.inSuit = false; }, false, {"Tip No way"}},
        {"gift pack 6", 19, false, none, true, {"Push UI_K19"}},
        {"bank pack: the mall, nothing closed", 14, true, none, true, {"PushMall 0"}},
        {"bank pack: other suit",
         14,
         true,
         [](FakeFeature& f, FakePlayer&) { f.inSuit = false; },
         false,
         {"Tip No way"}},
        {"seven days: condition met", 15, false, none, true, {"Push UI_K15"}},
        {"seven days: not met",
         15,
         false,
         [](FakeFeature& f, FakePlayer&) { f.running = false; },
         false,
         {"Tip Episode 4"}},
        {"accumulated purchase: not open",
         16,
         false,
         [](FakeFeature& f, FakePlayer&) { f.running = false; },
         false,
         {"Tip Later"}},
        {"accumulated purchase: level",
         16,
         false,
         [](FakeFeature& f, FakePlayer&) { f.levelOpen = false; },
         false,
         {"Tip Level 20"}},
        {"accumulated purchase: other suit",
         16,
         false,
         [](FakeFeature& f, FakePlayer&) { f.inSuit = false; },
         false,
         {"Tip No way"}},
        {"accumulated purchase: open", 16, false, none, true, {"Push UI_K16"}},
    };
    for (const auto& c : cases) {
        // Resetting by assignment clears flags left by the previous case while keeping the same
        // object, so the registrations made in OpenAccessTables still reach it.
        m_feature = FakeFeature();
        m_player = FakePlayer();
        c.setup(m_feature, m_player);
        EXPECT_EQ(Jump(c.access, c.needClose), c.opened) << c.name;
        EXPECT_THAT(m_panels.actions, ElementsAreArray(c.actions)) << c.name;
    }
}

TEST_F(GameUtilityTest, AnEmptyPanelNameShowsTheNoWayTipWhateverTheKind) {
    cfg::PBAccess access;
    // No features are registered and no gate table is opened here, so the empty name must be
    // noticed before either is consulted. Otherwise kind 4 would stop silently for want of a
    // feature, and kind 3 would say "Can't go".
    for (int kind : {1, 3, 4, 5}) {
        (*access.mutable_accessdata())[kind] = AccessRow("");
    }
    Open({test::TableAsset("PBAccess", access)});
    for (int kind : {1, 3, 4, 5}) {
        EXPECT_FALSE(Jump(kind, true)) << kind;
        EXPECT_THAT(m_panels.actions, ElementsAre("Tip No way")) << kind;
    }
}

TEST_F(GameUtilityTest, AKindWithoutItsFeatureYetDoesNothingAndLogs) {
    OpenAccessTables();
    // The row for kind 4 is still there, so the jump gets past the row lookup and stops at the
    // feature. The player sees nothing in that case; the log line is the only trace.
    m_features.Unregister(cfg::EAccessType_Gacha);
    platform::log::Capture capture;
    EXPECT_FALSE(Jump(4, true));
    EXPECT_TRUE(m_panels.actions.empty());
    EXPECT_TRUE(capture.Contains("access kind 4 has no feature yet"));
    EXPECT_TRUE(Jump(5, false)) << "kinds that need no feature still work";
}

TEST_F(GameUtilityTest, AKindWithoutAnAccessRowSaysItCannotGo) {
    OpenAccessTables();
    platform::log::Capture capture;
    // Unlike a missing feature, a missing row does tell the player, and it logs a warning as well.
    EXPECT_FALSE(Jump(20, true));
    EXPECT_THAT(m_panels.actions, ElementsAre("Tip Can't go"));
    EXPECT_TRUE(capture.Contains("no PBAccess row for access kind 20", Level::Warning));
}

TEST_F(GameUtilityTest, SevenDaysWithoutItsGateShowsTheTaskTipWithoutArgument) {
    // Without key 28 there is no task to look up, so no episode can be filled in and the text
    // keeps its raw placeholder.
    OpenAccessTables(false);
    m_feature.running = false;
    EXPECT_FALSE(Jump(15, false));
    EXPECT_THAT(m_panels.actions, ElementsAre("Tip Episode {0}"));
}

TEST_F(GameUtilityTest, EpisodeLabels) {
    // A label takes two lookups, from task id to chain and from chain to group number. If either
    // finds nothing, the result is an empty string.
    Open({test::TableAsset("PBKxTasks", Tasks()), test::TableAsset("PBKxTaskGroups", Groups())});
    EXPECT_EQ(GameUtility::GetEpisodeByTaskID(Configs(), 501), "3") << "first task row, then first group of its chain";
    EXPECT_EQ(GameUtility::GetEpisodeByTaskID(Configs(), 502), "4");
    EXPECT_EQ(GameUtility::GetEpisodeByTaskID(Configs(), 503), "") << "a chain without a group";
    EXPECT_EQ(GameUtility::GetEpisodeByTaskID(Configs(), 999), "") << "an unknown task";
}

TEST_F(GameUtilityTest, ArabicIsRecognisedByTheLocaleName) {
    EXPECT_FALSE(GameUtility::IsSelectedLocaleArabic(m_localization));
    m_localization.SelectLocale("ar");
    EXPECT_TRUE(GameUtility::IsSelectedLocaleArabic(m_localization));

    // This locale has the same code as the fixture's but is named "Arabic", and it is not
    // recognised, so the check depends on the exact name.
    platform::l10n::Localization other;
    EXPECT_FALSE(GameUtility::IsSelectedLocaleArabic(other)) << "no locale selected";
    other.AddLocale({"ar", "Arabic"});
    other.SelectLocale("ar");
    EXPECT_FALSE(GameUtility::IsSelectedLocaleArabic(other)) << "the code alone is not enough";
}

TEST(GameUtilityTextTest, DateTimeTextsUseATwelveHourClockWithoutMark) {
    struct Case {
        DateTime date;
        std::string_view text;
    };
    // Hour 14 becomes 02, while hours 0 and 12 both become 12, so half past midnight and half past
    // noon read the same. Month, day and time are padded to two digits and the year to four.
    const Case cases[] = {
        {DateTime(2024, 3, 5, 14, 7, 9), "03/05/2024 02:07:09"},
        {DateTime(2024, 12, 25, 0, 30, 0), "12/25/2024 12:30:00"},
        {DateTime(2024, 12, 25, 12, 0, 1), "12/25/2024 12:00:01"},
        {DateTime(999, 1, 2, 9, 5, 0), "01/02/0999 09:05:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtility::GetDateTimeString(c.date), c.text);
    }
}

// Draws scripted values and keeps the ranges asked for.
class ScriptedRandom : public schema::config::ITableRandom {
public:
    explicit ScriptedRandom(std::vector<int32_t> draws) : m_draws(std::move(draws)) {}
    // The range is noted before the value is drawn, and at() throws once the script runs out, so
    // one draw too many fails the test instead of reading past the end.
    int32_t Range(int32_t min, int32_t max) override {
        ranges.emplace_back(min, max);
        return m_draws.at(m_next++);
    }
    double RangeReal(double min, double) override { return min; }
    std::vector<std::pair<int32_t, int32_t>> ranges;

private:
    std::vector<int32_t> m_draws;
    size_t m_next = 0;
};

TEST(GameUtilityShuffleTest, SwapsFromTheEndWithOneDrawPerPlace) {
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    ScriptedRandom random({0, 0, 1});
    GameUtility::Shuffle(list, random);
    // n=4: k=0 swaps 0 and 3 (d b c a); n=3: k=0 swaps 0 and 2 (c b d a); n=2: k=1 swaps 1 and 1.
    EXPECT_THAT(list, ElementsAre('c', 'b', 'd', 'a'));
    // The upper bound is excluded: (0, 4) can yield 0 to 3. It shrinks by one per draw because the
    // place just filled at the end is final, and the last remaining item needs no draw.
    EXPECT_THAT(random.ranges, ElementsAre(std::pair(0, 4), std::pair(0, 3), std::pair(0, 2)));

    std::vector<char> single = {'x'};
    // The script is empty, so a draw for a single item would throw.
    ScriptedRandom none({});
    GameUtility::Shuffle(single, none);
    EXPECT_TRUE(none.ranges.empty());

    // This overload takes no generator, so the order cannot be predicted. Sorting the result back
    // to 0 to 49 proves that no value was lost or doubled.
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) {
        many[i] = i;
    }
    GameUtility::Shuffle(many);
    std::sort(many.begin(), many.end());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(many[i], i) << "the process generator only reorders";
    }
}

TEST(ListShuffleTest, SwapsFromTheFrontWithOneDrawPerPlace) {
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    ScriptedRandom random({2, 3, 2});
    IListExtensions::Shuffle(list, random);
    // i=0: j=2 (c b a d); i=1: j=3 (c d a b); i=2: j=2 stays.
    EXPECT_THAT(list, ElementsAre('c', 'd', 'a', 'b'));
    // Here the lower bound rises instead, and a draw is an absolute index, not an offset from i.
    // Place i itself is in the range, so an item may stay put, as in the last step.
    EXPECT_THAT(random.ranges, ElementsAre(std::pair(0, 4), std::pair(1, 4), std::pair(2, 4)));

    // The empty list matters because a loop bound of size minus one would wrap around in unsigned
    // arithmetic.
    for (std::vector<char> small : {std::vector<char>{}, std::vector<char>{'x'}}) {
        ScriptedRandom none({});
        IListExtensions::Shuffle(small, none);
        EXPECT_TRUE(none.ranges.empty());
    }
}

// ---- sorting ----

cfg::PBItem Suit(int32_t id, int32_t order = 0) {
    // MakeUp with sub type 17 is what makes an item a suit, so its ownership comes from
    // IsSuitHave.
    cfg::PBItem item = MakeItem(id, cfg::EItemType_MakeUp, 17);
    item.set_order(order);
    return item;
}

cfg::PBItem Piece(int32_t id, int32_t order, std::vector<int32_t> getWays = {}) {
    // Sub type 3 keeps the item from being a suit, so ownership is read through GetProp and rarity
    // from the looks table.
    cfg::PBItem item = MakeItem(id, cfg::EItemType_MakeUp, 3);
    item.set_order(order);
    for (int32_t way : getWays) {
        item.add_get_way(way);
    }
    return item;
}

std::vector<int32_t> Ids(const std::vector<const cfg::PBItem*>& items) {
    std::vector<int32_t> ids;
    for (const auto* item : items) {
        ids.push_back(item->id());
    }
    return ids;
}

class GameUtilitySortTest : public GameUtilityTest {
protected:
    // Suits 1 to 4 with rarities 3, 5, 2 and (4 has no suit row); themes: suit 1 and 3 in theme 9.
    // Looks give pieces 10 to 13 rarities 1, 1, 4 and (13 none).
    void OpenSortTables() {
        cfg::PBKxMakeUpSuits suits;
        const std::tuple<int32_t, int32_t, bool> rows[] = {{1, 3, true}, {2, 5, false}, {3, 2, true}};
        for (const auto& [id, rare, themed] : rows) {
            auto* suit = suits.add_suits();
            suit->set_id(id);
            suit->set_rare(rare);
            if (themed) {
                suit->add_theme(9);
            }
        }
        cfg::PBKxMakeUpEvents looks;
        for (const auto& [id, rare] : std::vector<std::pair<int32_t, int32_t>>{{10, 1}, {11, 1}, {12, 4}}) {
            auto* entry = looks.add_makeupevents();
            entry->set_key(id);
            entry->mutable_value()->set_rare(rare);
        }
        Open({test::TableAsset("PBKxMakeUpSuits", suits), test::TableAsset("PBKxMakeUpEvents", looks)});
    }

    std::vector<int32_t> Sorted(const std::vector<cfg::PBItem>& rows) {
        // The pointers refer to the caller's rows, which outlive the sort; ids are copied out
        // before returning.
        std::vector<const cfg::PBItem*> items;
        for (const auto& row : rows) {
            items.push_back(&row);
        }
        GameUtility::SortItem(items, Configs(), m_player);
        return Ids(items);
    }
};

TEST_F(GameUtilitySortTest, OwnedFirstThenRarityThenBuyableThenOrderThenId) {
    OpenSortTables();
    // The owned suits have rarities 3 and 2, the one not owned has 5 and still comes last.
    m_player.suits = {1, 3};
    EXPECT_THAT(Sorted({Suit(1), Suit(2), Suit(3)}), ElementsAre(1, 3, 2)) << "owned before any rarity";
    m_player.suits = {1, 2};
    EXPECT_THAT(Sorted({Suit(1), Suit(2)}), ElementsAre(2, 1)) << "rarity 5 before rarity 3";

    // Starting over drops the owned suits, so the next three checks are decided by the later rules
    // alone. In the first, piece 11 leads through its get way 4001001 although its order, 5, is
    // worse than 1.
    m_player = FakePlayer();
    // Pieces 10 and 11 share rarity 1: the buyable one first, then lower order, then lower id.
    EXPECT_THAT(Sorted({Piece(10, 1, {100}), Piece(11, 5, {4001001})}), ElementsAre(11, 10));
    EXPECT_THAT(Sorted({Piece(11, 5, {100}), Piece(10, 1, {100})}), ElementsAre(10, 11));
    EXPECT_THAT(Sorted({Piece(11, 1), Piece(10, 1)}), ElementsAre(10, 11));
    m_player.props = {10};
    EXPECT_THAT(Sorted({Piece(12, 0), Piece(10, 9)}), ElementsAre(10, 12)) << "owned piece before a rarer one";
}

TEST_F(GameUtilitySortTest, TheOrderIsTheSameWhateverOrderTheListArrivesIn) {
    OpenSortTables();
    m_player.suits = {4};
    m_player.props = {13};
    // Missing rarities (suit 4, piece 13), empty get ways and a mix of kinds: pairs that a rule applied only
    // when both sides have a value would order in a cycle.
    std::vector<cfg::PBItem> rows = {Suit(1, 2),   Suit(2, 1),   Suit(4, 3),         Piece(10, 1, {4001001}),
                                     Piece(11, 0), Piece(12, 4), Piece(13, 2, {100})};
    // Owned 13 and 4 lead; both lack a rarity, so order 2 beats 3. Then rarity decides: 5 for suit
    // 2, 4 for piece 12, 3 for suit 1. Pieces 10 and 11 tie at 1, and 10 goes first because it is
    // buyable, despite the lower order of 11.
    const std::vector<int32_t> expected = {13, 4, 2, 12, 1, 10, 11};
    std::vector<int> permutation = {0, 1, 2, 3, 4, 5, 6};
    int tried = 0;
    // next_permutation visits all arrangements only from an ascending start; seven rows make 7! =
    // 5040 of them. A comparison that is not a consistent ordering would break the precondition of
    // a standard sort and could give results that depend on the input.
    do {
        std::vector<cfg::PBItem> arranged;
        for (int i : permutation) {
            arranged.push_back(rows[i]);
        }
        ASSERT_EQ(Sorted(arranged), expected) << "permutation " << tried;
        ++tried;
    } while (std::next_permutation(permutation.begin(), permutation.end()) && tried < 5040);
}

TEST_F(GameUtilitySortTest, ThemeSuitsComeFirstThenRarerSuits) {
    OpenSortTables();
    // Suit 2 is owned and the rarest, yet it ends up behind suits 1 and 3, so belonging to the
    // theme outranks both.
    m_player.suits = {2};
    std::vector<cfg::PBItem> rows = {Suit(1), Suit(2), Suit(3), Suit(4)};
    std::vector<const cfg::PBItem*> items;
    for (const auto& row : rows) {
        items.push_back(&row);
    }
    GameUtility::SortThemeSuit(items, 9, Configs(), m_player);
    EXPECT_THAT(Ids(items), ElementsAre(1, 3, 2, 4)) << "theme 9 first (rarity 3, 2), then 5, then no suit row";
}

TEST_F(GameUtilityTest, ItemIconKeysBySize) {
    cfg::PBItem full = MakeItem(11);
    full.set_icon("diamond");
    full.set_icon_90("diamond_90");
    full.set_icon_190("diamond_190");
    // With no sized icons set, item 12 falls back in both parts of the key: the plain name and the
    // plain folder, "Item/star" rather than "Item_90/star".
    cfg::PBItem plain = MakeItem(12);
    plain.set_icon("star");
    Open({test::TableAsset("PBItems", test::Catalogue({full, plain}))});
    struct Case {
        int32_t id;
        EIconSize size;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {11, EIconSize::Default, "Item/diamond"},
        {11, EIconSize::Size90, "Item_90/diamond_90"},
        {11, EIconSize::Size190, "Item_190/diamond_190"},
        {12, EIconSize::Size90, "Item/star"},
        {12, EIconSize::Size190, "Item/star"},
        {99, EIconSize::Default, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemIcon::Key(Configs(), c.id, c.size), c.key) << c.id << " size " << static_cast<int>(c.size);
    }
}

} // namespace
} // namespace orvel::shell
