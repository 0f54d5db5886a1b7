// The start panel's event blocks from the game's prefabs over fake event controllers: which block the
// ActivityRank slot loads, the infinite-level leaderboard with its rank-change announcement, and the
// lightning rush before and during the race; the start panel with the rush's block is compared with a
// stored picture (ORVEL_UPDATE_GOLDEN=1 ctest -R EventBlocks after an intended change).

#include "EventPanelTest.h"

#include "platform/core/Log.h"
#include "support/GoldenImage.h"
#include "ui/level/events/ActivityRankChoice.h"
#include "ui/level/events/UIMatch3StartLightningRushWidget.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test {
namespace {

using match3::ELevelType;
using ui::level::UIMatch3StartPanel;
namespace log = platform::log;

constexpr std::string_view kInfinite = "UI_Match3Start_InfiniteLevel";
constexpr std::string_view kRush = "UI_Match3Start_LightningRush";

class EventBlocks : public EventPanelTest {
protected:
    // Path(kRush, "Start") gives "UI_Match3Start_LightningRush/Block/Start", which fits a block
    // opened on its own under the canvas. Inside the start panel the block sits deeper, so that
    // test writes its paths out.
    std::string Path(std::string_view block, std::string_view child) const {
        return std::string(block) + "/Block/" + std::string(child);
    }
};

TEST_F(EventBlocks, TheSlotLoadsTheFirstBlockWhoseEventShows) {
    struct Case {
        ELevelType type;
        bool infiniteOpen;
        bool offline;
        int32_t rush;
        bool playerRankShows;
        std::string_view expected;
    };
    // Together the rows fix the order: the infinite block, then the rush, then the player rank,
    // then nothing. Row 1 shows that being offline does not hide the infinite block, and row 2
    // that a rush in state 1 wins over a player rank that would also show. The last row falls
    // through to the rush because the infinite event is closed.
    const Case cases[] = {
        {ELevelType::Infinity, true, true, 0, true, ui::level::kInfiniteLevelBlock},
        {ELevelType::Main, true, false, 1, true, ui::level::kLightningRushBlock}, // the infinite event: infinity only
        {ELevelType::Main, false, false, 2, false, ui::level::kLightningRushBlock},
        {ELevelType::Main, false, true, 1, true, ui::level::kPlayerRankBlock},  // offline: no race
        {ELevelType::Main, false, false, 0, true, ui::level::kPlayerRankBlock}, // no race running or due
        {ELevelType::Main, false, false, 0, false, ""},
        {ELevelType::Gold, false, false, 1, true, ""}, // gold levels: no ladder either
        {ELevelType::Infinity, false, false, 1, false, ui::level::kLightningRushBlock},
    };
    // All four inputs are set again in each round, so nothing carries over from the row before. No
    // panel is opened; the choice is asked for directly.
    for (const Case& c : cases) {
        m_events.infiniteOpen = c.infiniteOpen;
        m_network.offline = c.offline;
        m_liveOps.rushState = c.rush;
        m_events.playerRankShows = c.playerRankShows;
        EXPECT_EQ(ui::level::ActivityRankAsset(c.type), c.expected)
            << static_cast<int>(c.type) << " infinite " << c.infiniteOpen << " offline " << c.offline << " rush "
            << c.rush << " rank " << c.playerRankShows;
    }
}

TEST_F(EventBlocks, TheStartPanelShowsTheChosenBlockAboveItself) {
    Player().SetLevel(6);
    SetLives(10);
    // Set before Enter, so that the slot already finds a rush in state 1 when the panel opens.
    // State 1 is the one that shows Start and hides Rank.
    m_liveOps.rushState = 1;
    UIMatch3StartPanel::Enter();
    Settle();
    EXPECT_TRUE(Shown("UI_Match3StartPanel/Root/ActivityRank/UI_Match3Start_LightningRush/Block/Start"));
    EXPECT_FALSE(Shown("UI_Match3StartPanel/Root/ActivityRank/UI_Match3Start_LightningRush/Block/Rank"));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" /
                            "UI_Match3StartPanel_LightningRush.png",
                        "UI_Match3StartPanel_LightningRush");
}

TEST_F(EventBlocks, TheInfiniteLeaderboardDrawsItsTopTenOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::optional<int> rows;
        bool throws;
        size_t drawn;
        bool content;
        bool noExist;
        bool loading;
    };
    // No rows and no leaderboard are different answers: 0 rows keep the content and add NoExist,
    // while nullopt leaves Loading showing. The last row has 25 rows ready but throws, and the
    // fake checks the throw first, so it ends like a missing leaderboard.
    const Case cases[] = {
        {"25 rows", 25, false, 10, true, false, false},
        {"3 rows", 3, false, 3, true, false, false},
        {"no rows", 0, false, 0, true, true, false},
        {"no leaderboard", std::nullopt, false, 0, false, false, true},
        {"a failed request", 25, true, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RankRows and std::nullopt have no common type, so the conditional needs the optional
        // spelled out. The count is read only when there is one.
        m_events.infiniteRows = c.rows ? std::optional<RankRows>(RankRowsOf(*c.rows)) : std::nullopt;
        m_events.infiniteThrows = c.throws;
        m_manager->Open(kInfinite);
        Settle();
        const std::vector<platform::GameObject*> rows = ShownChildren(Path(kInfinite, "Content/Rows"));
        // Fatal, because the loop below reads each drawn row. With 25 rows the block stops at 10.
        ASSERT_EQ(rows.size(), c.drawn);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* place = rows[i]->Find("RankText")->GetComponent<platform::ui::Text>();
            EXPECT_EQ(place->GetText(), std::to_string(i + 1));
        }
        EXPECT_EQ(Shown(Path(kInfinite, "Content")), c.content);
        EXPECT_EQ(Shown(Path(kInfinite, "NoExist")), c.noExist);
        EXPECT_EQ(Shown(Path(kInfinite, "Loading")), c.loading);
        // Only the row with 25 entries draws ten, so the picture is taken once.
        if (c.drawn == 10) {
            ExpectMatchesGolden(Shoot(),
                                std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" /
                                    "UI_Match3Start_InfiniteLevel.png",
                                "UI_Match3Start_InfiniteLevel");
        }
        // Closing and settling makes the next round open the block anew and ask for the rows again
        // with that round's answers.
        m_manager->Close(kInfinite);
        Settle();
    }
}

TEST_F(EventBlocks, EnterAnnouncesAChangedPlaceOnceThenOpensTheEvent) {
    struct Case {
        const char* name;
        std::string userId;
        int32_t lastRank;
        std::vector<std::string> beforeClose; // the calls while a change panel is open
        std::vector<std::string> after;
        int32_t storedRank;
    };
    const std::string main = "open UIInfiniteLevelMainPanel (push)";
    // RankRowsOf(12) names its rows p1 to p12, so "p4" stands at place 4. Coming from 7, the
    // change is announced and stored, and the main panel waits for the announcement to close. A
    // last rank of 0 means none was shown: 4 is stored without an announcement. A player who is
    // not among the rows keeps the stored 3.
    const Case cases[] = {
        {"rank 4, shown 7 before", "p4", 7, {"rank change 4 from 7", "UpdateLastRank 4"}, {main}, 4},
        {"rank 4, none shown before", "p4", 0, {"UpdateLastRank 4", main}, {}, 4},
        {"the same rank", "p4", 4, {main}, {}, 4},
        {"not among the rows", "someone", 3, {main}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().Data()->set_user_id(c.userId);
        m_events.infiniteRows = RankRowsOf(12);
        m_events.lastRank = c.lastRank;
        m_manager->Open(kInfinite);
        Settle();
        // Opening the block has already recorded its request for the leaderboard; clearing leaves
        // just what the tap causes.
        m_events.calls.clear();
        TapAt(Path(kInfinite, "EnterButton"));
        EXPECT_EQ(m_events.calls, c.beforeClose);
        // Plays the player closing the change panel. Only the first row has one open, so in the
        // other rows this must add no calls.
        m_events.changeClosed.TrySetResult();
        Settle();
        std::vector<std::string> all = c.beforeClose;
        all.insert(all.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(m_events.calls, all);
        EXPECT_EQ(m_events.lastRank, c.storedRank);
        // The main panel may open after the announcement or directly, as the last call before it.
        // Its parameter is examined in either case; the pointer form of any_cast gives null for
        // another type instead of throwing.
        if (!c.after.empty() || c.beforeClose.back() == main) {
            const auto* rows = std::any_cast<RankRows>(&m_events.lastParam);
            ASSERT_NE(rows, nullptr) << "the main panel gets the rows";
            EXPECT_EQ(rows->size(), 12u);
        }
        m_manager->Close(kInfinite);
        Settle();
    }
}

TEST_F(EventBlocks, EnterDoesNothingWhileNoLeaderboardCame) {
    m_events.infiniteRows = std::nullopt;
    m_manager->Open(kInfinite);
    Settle();
    // Without this the leaderboard request made on opening would still be in the list, and the
    // check for no calls would fail.
    m_events.calls.clear();
    TapAt(Path(kInfinite, "EnterButton"));
    EXPECT_TRUE(m_events.calls.empty());
}

TEST_F(EventBlocks, TheRushShowsItsStartButtonBeforeTheRaceAndTheRanksDuringIt) {
    m_events.rushRows = RankRowsOf(5);
    struct Case {
        int32_t state;
        bool start;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        m_liveOps.rushState = c.state;
        m_manager->Open(kRush);
        Settle();
        EXPECT_EQ(Shown(Path(kRush, "Start")), c.start) << c.state;
        EXPECT_EQ(Shown(Path(kRush, "Rank")), !c.start) << c.state;
        if (!c.start) {
            // The list shows the race in rank order.
            const std::vector<platform::GameObject*> cells = ShownChildren(Path(kRush, "Rank/RankScrollRect/Content"));
            // Guards the access to cells[0]. Four of the five rows are enough, and the first one's
            // score is 1000 - 1 * 10 = 990.
            ASSERT_GE(cells.size(), 4u);
            EXPECT_EQ(cells[0]->Find("RankText")->GetComponent<platform::ui::Text>()->GetText(), "1");
            EXPECT_EQ(cells[0]->Find("Score")->GetComponent<platform::ui::Text>()->GetText(), "990");
        }
        m_manager->Close(kRush);
        Settle();
    }
}

TEST_F(EventBlocks, StartingTheRushOpensItsRankPanelOnlyOnceTheRaceRuns) {
    struct Case {
        const char* name;
        int32_t state;
        bool starts;
        bool moves;
        bool throws;
        std::vector<std::string> calls;
    };
    const std::string rank = "open UILightningRushRank (push)";
    // The refused start returns false and leaves the state at 1, so no panel follows. The throwing
    // start is still recorded, since the fake notes the call before it fails. With the race
    // already in state 2 the rank panel opens without another FireStart.
    const Case cases[] = {
        {"a started race", 1, true, true, false, {"FireStart", rank}},
        {"a start refused", 1, false, false, false, {"FireStart"}},
        {"a start that throws", 1, true, false, true, {"FireStart"}},
        {"a race already running", 2, true, true, false, {rank}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps the error logged by the throwing start from counting in
        // the row after it.
        log::Capture capture;
        m_liveOps.rushState = c.state;
        m_events.rushStarts = c.starts;
        m_events.rushStartMoves = c.moves;
        m_events.rushStartThrows = c.throws;
        m_events.calls.clear();
        m_manager->Open(kRush);
        Settle();
        if (Shown(Path(kRush, "Start/StartButton"))) {
            TapAt(Path(kRush, "Start/StartButton"));
        } else {
            // During the race the block shows no Start button: its handler is what a tap would run.
            auto* widget = At(std::string(kRush))->GetComponent<ui::level::UIMatch3StartLightningRushWidget>();
            ASSERT_NE(widget, nullptr);
            // The task is kept so that the test can check that the handler ran to its end and is
            // not left waiting.
            const platform::Task<void> start = widget->OnStartButton();
            Settle();
            EXPECT_TRUE(start.IsCompleted());
        }
        EXPECT_EQ(m_events.calls, c.calls);
        EXPECT_EQ(capture.Contains("the race did not start", log::Level::Error), c.throws);
        m_manager->Close(kRush);
        Settle();
    }
}

} // namespace
} // namespace orvel::test
