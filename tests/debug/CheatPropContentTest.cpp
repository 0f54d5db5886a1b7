// The match props and add props tabs over a real player state in a temporary folder: the booster rows, the
// timed holdings' clearing, the item count row, the make-up grant and the event buttons through the player
// state's slots.

#include "CheatPageRows.h"
#include "platform/ui/UITestSupport.h"

#include "debug/pages/UICheatMatchPropContent.h"
#include "debug/pages/UICheatPropContent.h"
#include "debug/shell/UICheatUtility.h"
#include "player/FeatureInterfaces.h"
#include "player/PlayerFixture.h"
#include "shop/totalpass/TotalPassControler.h"

#include "PBKxActivity.pb.h"
#include "PBKxLimitMakeUp.pb.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using debug::console_test::Box;
using debug::console_test::Press;
using debug::console_test::Row;
using debug::console_test::Titles;
using platform::GameObject;
namespace items = player::test::items;
namespace cfg = ::Orvel::Match3::Config;

namespace {

// The sources given to a page are lambdas over this object, so the page reads whichever player
// m_player holds at the time of the call. The pointer stays null until a derived class loads a
// player, and both derived classes do that before they build their page.
class CheatPropsTest : public test::UITest {
protected:
    explicit CheatPropsTest(std::vector<orvel::test::FixtureAsset> tables = {}) : m_fixture(std::move(tables)) {}

    CheatPlayerSources Sources() {
        return {.player = [this] { return m_player; }, .configs = [this] { return m_fixture.configs.get(); }};
    }
    GameObject* Build(UICheatBaseContent& page, const char* name) {
        GameObject* content = UICheatUtility::CreateContent(name, MakeCanvas(), page)->GetGameObject();
        m_engine.RunFrame();
        return content;
    }
    int Saves() const { return m_fixture.store.saves; }
    // Copies the repeated field into a vector so a test can compare ids and their order with a
    // literal. It reads the live player data, not the stored save.
    std::vector<int32_t> Completed() const {
        return {m_player->Data()->complete_task_ids().begin(), m_player->Data()->complete_task_ids().end()};
    }

    // The fixture supplies the store, configs, prefs and journal the tests look at; m_player below
    // is a plain pointer to the player MakeLoaded returns by reference.
    player::test::PlayerFixture m_fixture;
    player::PlayerData* m_player = nullptr;
};

// ===== match props =====

class CheatMatchPropTest : public CheatPropsTest {
protected:
    // The player is set before the page is built, because building a page may already ask
    // Sources() for it.
    CheatMatchPropTest() {
        m_player = &m_fixture.MakeLoaded();
        m_page = std::make_shared<UICheatMatchPropContent>(Sources());
        m_content = Build(*m_page, "消除道具");
    }
    std::shared_ptr<UICheatMatchPropContent> m_page;
    GameObject* m_content = nullptr;
};

// The whole title list is compared, so order counts. Refresh has id 6 and Dart id 7 in the test
// below, yet Refresh comes later: the page order is not the id order.
TEST_F(CheatMatchPropTest, OneRowPerBoosterWithRefreshAfterBowling) {
    EXPECT_EQ(Titles(m_content), (std::vector<std::string>{"HRocket", "VRocket", "Bomb", "Rainbow", "Hammer", "Dart",
                                                           "Bowling", "Refresh", "清空限时道具"}));
    EXPECT_EQ(Box(m_content, "HRocket")->GetText(), std::to_string(m_player->GetProp(1)));
}

// The steps share one player and run in order, so a step's expected count can rest on the one
// before: Bomb goes to 7, stays 7 when -2 is refused, then drops to 0 on an empty box.
TEST_F(CheatMatchPropTest, ABoosterRowSetsTheCountInMemoryAndFollowsChangesFromElsewhere) {
    // Taken after loading and compared as a difference, so saves made during setup don't matter.
    const int saves = Saves();
    const struct {
        const char* row;
        int32_t id;
        std::string typed;
        int32_t expected;
    } cases[] = {
        {"Bomb", 3, "7", 7}, {"Bomb", 3, "-2", 7}, // refused: the held count shows again
        {"Bomb", 3, "", 0},  {"Refresh", 6, "4", 4}, {"Dart", 7, "x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " <- '" + c.typed + "'");
        Box(m_content, c.row)->SetText(c.typed);
        EXPECT_EQ(m_player->GetProp(c.id), c.expected);
        EXPECT_EQ(Box(m_content, c.row)->GetText(), std::to_string(c.expected));
    }
    EXPECT_EQ(Saves(), saves) << "a booster count waits for the next save";
    // The change goes to the player directly, not through the box, and the box is read with no
    // frame in between, so the row has to update within the call.
    m_player->SetProp(5, 3);
    EXPECT_EQ(Box(m_content, "Hammer")->GetText(), "3") << "the row follows OnPropChanged";
}

TEST_F(CheatMatchPropTest, ClearingEmptiesOnlyTheTimedHoldingsOfTheBoostersKinds) {
    // Booster 1 is the permanent row of the Prop/1 kind; 101 its timed item; 102 a plain booster of Prop/2.
    m_player->SetProp(items::kHammer, 3);
    // Of the three holdings this is the one that must go; the hammer shares its kind and the bomb
    // is of another kind. They are set before the save count is taken, so the one extra save below
    // belongs to the button.
    m_player->SetProp(items::kHalfHourHammer, 2);
    m_player->SetProp(items::kBomb, 4);
    const int saves = Saves();
    ASSERT_TRUE(Press(m_content, "清空限时道具", "清空限时道具"));
    EXPECT_EQ(m_player->GetProp(items::kHalfHourHammer), 0);
    EXPECT_EQ(m_player->GetProp(items::kHammer), 3) << "its own validTime is not 1 or more";
    EXPECT_EQ(m_player->GetProp(items::kBomb), 4);
    EXPECT_EQ(Saves(), saves + 1);
    // at() needs the key to exist, so the cleared item must still be in the saved map with the
    // value 0, not be missing from it.
    EXPECT_EQ(m_fixture.store.stored->props().at(items::kHalfHourHammer), 0) << "the save holds the cleared count";
    ASSERT_TRUE(Press(m_content, "清空限时道具", "清空限时道具"));
    EXPECT_EQ(Saves(), saves + 1) << "nothing left to clear, nothing saved";
}

// ===== add props =====

class FakePuzzle final : public player::IPuzzleActivity {
public:
    bool HasCurrentPuzzle() const override { return current; }
    std::optional<int32_t> WinNumConfig() const override { return 1; }
    std::vector<int32_t> LockedCells() const override { return locked; }
    // Records the call and drops the cell from the locked list, so opening 2 leaves {0, 5}.
    // LockedCells returns a copy, so a caller may loop over its result while unlocking.
    void UnlockCell(int32_t cellIndex) override {
        unlocked.push_back(cellIndex);
        std::erase(locked, cellIndex);
    }
    bool current = true;
    std::vector<int32_t> locked = {0, 2, 5};
    std::vector<int32_t> unlocked;
};

class FakeLimitMakeUp final : public player::ILimitMakeUpEvent {
public:
    // Null means there is no edition. Otherwise the pointer leads into the optional below and
    // holds until that is reset or assigned anew, so a test can start an edition on an already
    // loaded player.
    const cfg::PBMakeupEventOverallItem* ActivityGlobalConfig() const override { return edition ? &*edition : nullptr; }
    std::optional<cfg::PBMakeupEventOverallItem> edition;
};

class CheatPropTest : public CheatPropsTest {
protected:
    // PassTables is static because it runs to produce the base class's argument, before there is a
    // constructed object to call it on.
    CheatPropTest() : CheatPropsTest(PassTables()) {}

    // One total pass issue around the fixture's clock, open from level 5.
    static std::vector<orvel::test::FixtureAsset> PassTables() {
        cfg::PBKxIssue issues;
        cfg::PBKxIssueItem* issue = issues.add_configs();
        issue->set_activityid(2);
        issue->set_level(5);
        // The window runs from one day before 1,700,000,000 to ten days after it, that is from
        // 1,699,913,600 to 1,700,864,000, so a test that finds the pass closed has the level to
        // thank and not the date.
        issue->set_start_time(1'700'000'000 - 86'400);
        issue->set_end_time(1'700'000'000 + 10 * 86'400);
        // Ties the issue to the reward row below, which has to carry the same group number.
        issue->set_rewardgroup(1);
        cfg::PBKxReward rewards;
        cfg::PBKxRewardItem* reward = rewards.add_configs();
        reward->set_rewardgroup(1);
        reward->set_stage(1);
        reward->set_levelnum(5);
        reward->set_step(1);
        reward->add_itemtype(items::kDiamond);
        reward->add_itemnum(10);
        return {player::test::Table("PBKxIssue", issues), player::test::Table("PBKxReward", rewards)};
    }

    // The player with the slots filled by `factories` (none: every slot empty), and the page over it.
    void Load(player::FeatureFactories factories = {}, int32_t level = 12) {
        // The level goes into the stored record before MakeLoaded runs, so the player gets it by
        // loading, as from an earlier save. Setting the record afterwards would leave the loaded
        // player at its old level.
        cfg::PBKxPlayer record = m_fixture.store.CreateDefaultPlayerData();
        record.set_level(level);
        m_fixture.store.stored = record;
        m_player = &m_fixture.MakeLoaded(std::move(factories));
        m_page = std::make_shared<UICheatPropContent>(Sources());
        m_content = Build(*m_page, "添加道具");
    }
    // The slots of the puzzle, the total pass and the limited make-up event, with `puzzle` and `event`.
    player::FeatureFactories Filled(FakePuzzle*& puzzle, FakeLimitMakeUp*& event) {
        // The fakes are made when the player runs these factories, not here, so `puzzle` and
        // `event` stay null until Load returns. The lambdas hold references to the caller's
        // pointers, which must therefore outlive the load. Ownership goes out with the returned
        // unique_ptr; the tests keep plain pointers to watch and steer the fakes.
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::PuzzleActivityCtrl, [&puzzle](player::PlayerData&) {
            auto made = std::make_unique<FakePuzzle>();
            puzzle = made.get();
            return made;
        });
        factories.Set(player::FeatureSlot::LimitMakeUpCtrl, [&event](player::PlayerData&) {
            auto made = std::make_unique<FakeLimitMakeUp>();
            event = made.get();
            return made;
        });
        // The pass is the real controller, not a fake, and works from the issue and reward tables
        // given to the fixture.
        shop::totalpass::TotalPassControler::Install(factories, *m_fixture.configs, m_fixture.prefs.get());
        return factories;
    }
    // The event rows use one text for both the row title and the button name; the make-up grant's
    // button differs from its row title, so that test calls Press itself.
    bool PressEvent(const char* title) { return Press(m_content, title, title); }

    std::shared_ptr<UICheatPropContent> m_page;
    GameObject* m_content = nullptr;
};

TEST_F(CheatPropTest, TheRowsInOrder) {
    Load();
    EXPECT_EQ(Titles(m_content), (std::vector<std::string>{"PropID", "PropNum", "完成当期拼图", "完成累积打关",
                                                           "清空限时化妆任务", "清空Gacha购买次数", "完成"}));
    EXPECT_NE(Row(m_content, "完成")->FindChild("获取所有衣服"), nullptr);
}

// The typed number is the wanted count, and the page moves the difference: from 5, typing 2 costs
// 3, and typing 2 again moves nothing.
TEST_F(CheatPropTest, PropNumRaisesThroughTheGrantAndLowersThroughTheCostWithNoReason) {
    Load();
    Box(m_content, "PropID")->SetText(std::to_string(items::kBomb));
    EXPECT_EQ(m_page->CurrentPropId, items::kBomb);
    EXPECT_EQ(Box(m_content, "PropNum")->GetText(), "0") << "the count row follows the chosen id";
    m_fixture.journal.clear();
    const struct {
        std::string typed;
        int32_t count;
        // The parts are the direction, the item id, the amount moved, the count afterwards and the
        // reason: "cost 102 3 2 None" takes 3 of item 102 and leaves 2.
        std::string report; // the gain or cost reported
    } cases[] = {
        {"5", 5, "gain 102 5 5 None"},
        {"2", 2, "cost 102 3 2 None"},
        {"2", 2, ""},
        {"", 0, "cost 102 2 0 None"}, // an empty box applies 0: the whole amount goes
        {"3", 3, "gain 102 3 3 None"},
        // The difference of the smallest count and 3 is past 32 bits: the whole count goes, nothing wraps.
        {"-2147483648", 0, "cost 102 2147483647 0 None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.typed + "'");
        // Marks where this step's journal lines begin, so a line from an earlier step can't
        // satisfy the search below.
        const size_t before = m_fixture.journal.size();
        Box(m_content, "PropNum")->SetText(c.typed);
        EXPECT_EQ(m_player->GetProp(items::kBomb), c.count);
        EXPECT_EQ(Box(m_content, "PropNum")->GetText(), std::to_string(c.count));
        const bool reported = std::find(m_fixture.journal.begin() + static_cast<std::ptrdiff_t>(before),
                                        m_fixture.journal.end(), c.report) != m_fixture.journal.end();
        EXPECT_EQ(reported, !c.report.empty());
    }
    // An id the count table does not hold: lowering changes nothing.
    Box(m_content, "PropID")->SetText("4242");
    Box(m_content, "PropNum")->SetText("-1");
    EXPECT_EQ(m_player->GetProp(4242), 0);
    // The chosen id outlives a rebuild of the page.
    m_page->Refresh();
    // The box is looked up again after the frame rather than kept from before, because the refresh
    // may have replaced the row objects.
    m_engine.RunFrame();
    EXPECT_EQ(Box(m_content, "PropID")->GetText(), "4242");
}

// Two presses must add up to 2, so the grant adds to what is held and doesn't skip owned items.
// The suit's top, skirt and shoes arrive as single items while the suit item itself stays at 0.
TEST_F(CheatPropTest, AllClothsTwiceGivesTwoOfEachMakeUpItemAndNoSuit) {
    Load();
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Press(m_content, "完成", "获取所有衣服"));
    }
    for (const int32_t id : {items::kLipstick, items::kSuitTop, items::kSuitSkirt, items::kSuitShoes}) {
        EXPECT_EQ(m_player->GetProp(id), 2) << id;
        EXPECT_EQ(m_fixture.store.stored->props().at(id), 2) << id << " saved";
    }
    EXPECT_EQ(m_player->GetProp(items::kSuit), 0);
    EXPECT_EQ(m_player->GetProp(items::kBomb), 0) << "only make-up items";
}

TEST_F(CheatPropTest, EmptySlotsMakeTheEventButtonsDoNothing) {
    Load();
    // A completed task gives the make-up button something it could wrongly remove; with the slot
    // empty the id has to survive.
    m_player->Data()->add_complete_task_ids(71001);
    const int saves = Saves();
    for (const char* button : {"完成当期拼图", "完成累积打关", "清空限时化妆任务"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(PressEvent(button));
        EXPECT_EQ(Saves(), saves);
    }
    EXPECT_EQ(Completed(), std::vector<int32_t>{71001});
}

TEST_F(CheatPropTest, TheEventButtonsReachTheirControllers) {
    FakePuzzle* puzzle = nullptr;
    FakeLimitMakeUp* event = nullptr;
    // Filled runs first and only registers the factories; Load then builds the player, which fills
    // both pointers. The default level 12 is above the pass's gate of 5, so the pass is open.
    Load(Filled(puzzle, event));
    ASSERT_NE(puzzle, nullptr);
    ASSERT_NE(event, nullptr);
    auto* pass = shop::totalpass::TotalPassControler::Of(*m_player);
    ASSERT_NE(pass, nullptr);
    ASSERT_TRUE(pass->IsOpen());

    // The puzzle: every locked piece, in cell order; without a current puzzle nothing.
    ASSERT_TRUE(PressEvent("完成当期拼图"));
    EXPECT_EQ(puzzle->unlocked, (std::vector<int32_t>{0, 2, 5}));
    // Cell 1 is locked but no puzzle is current, so the record must keep its three entries from
    // the first press; a fourth would mean the page skipped the HasCurrentPuzzle check.
    puzzle->locked = {1};
    puzzle->current = false;
    ASSERT_TRUE(PressEvent("完成当期拼图"));
    EXPECT_EQ(puzzle->unlocked.size(), 3u);

    // The total pass: one level a press.
    const int32_t levels = pass->validConfig()->TotalPassLevel;
    // The config is read again after the presses instead of being kept, so the comparison sees the
    // controller's present level.
    ASSERT_TRUE(PressEvent("完成累积打关"));
    ASSERT_TRUE(PressEvent("完成累积打关"));
    EXPECT_EQ(pass->validConfig()->TotalPassLevel, levels + 2);

    // The limited make-up event: its tasks leave the completed list, once there is an edition.
    for (const int32_t id : {100, 71001, 200, 71002}) {
        // Event ids and foreign ids alternate, so the later result {100, 200} shows both that the
        // right ids went and that the others kept their order.
        m_player->Data()->add_complete_task_ids(id);
    }
    int saves = Saves();
    ASSERT_TRUE(PressEvent("清空限时化妆任务"));
    EXPECT_EQ(Completed(), (std::vector<int32_t>{100, 71001, 200, 71002})) << "no edition: nothing changes";
    EXPECT_EQ(Saves(), saves);
    // The same button now finds an edition without the page being rebuilt, so the page has to ask
    // the controller at each press.
    event->edition.emplace();
    event->edition->add_tasks1(71001);
    event->edition->add_tasks1(71002);
    ASSERT_TRUE(PressEvent("清空限时化妆任务"));
    EXPECT_EQ(Completed(), (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(Saves(), saves + 1);

    // The gacha purchase counts are the save's own.
    (*m_player->Data()->mutable_gachabuytimes())[3] = 2;
    // The count was written to the live data without a save, so the single save that follows must
    // come from the button and carry the emptied map.
    saves = Saves();
    ASSERT_TRUE(PressEvent("清空Gacha购买次数"));
    EXPECT_TRUE(m_fixture.store.stored->gachabuytimes().empty());
    EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(CheatPropTest, APassBelowItsLevelGateIsNotOpenAndTakesNoLevel) {
    FakePuzzle* puzzle = nullptr;
    FakeLimitMakeUp* event = nullptr;
    // Level 2 is under the gate of 5 while the issue's dates still fit, so the level alone closes
    // the pass.
    Load(Filled(puzzle, event), 2);
    auto* pass = shop::totalpass::TotalPassControler::Of(*m_player);
    ASSERT_NE(pass, nullptr);
    ASSERT_FALSE(pass->IsOpen());
    const int saves = Saves();
    ASSERT_TRUE(PressEvent("完成累积打关"));
    EXPECT_EQ(Saves(), saves);
}

} // namespace
