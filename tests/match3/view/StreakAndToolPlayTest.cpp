// A sample level through the engine's runner and the real view: the winning-streak boosters reach the
// engine through the plate, and a tool asked for like a button does is used by a tap on a cell.

#include "BoardPlayFixture.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/runtime/ToolRequest.h"
#include "match3/view/props/ViewPropBowlingConfig.h"
#include "match3/view/props/ViewPropConfig.h"
#include "match3/view/props/ViewPropDartConfig.h"
#include "match3/view/views/View.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::match3::view::test {
namespace {

// Plays a sample level frame by frame and checks that engine and view agree once boosters or tools
// have done their work. A test starts the level, runs frames until IsReady holds, acts through
// RequestTool, SelectTool or Drag, then runs more frames, since a request or tap is taken up by a
// later tick. Chips are followed by engine key or chip id, views by a non-null ViewOwner. The
// waits have a frame cap, so a level that gets stuck ends in a failed assertion and not in an
// endless loop.
class StreakAndToolPlayTest : public BoardPlayFixture {
protected:
    // Asks before it steps, so a board that is ready already costs no frame.
    bool WaitUntilReady(int cap = 900) {
        for (int frame = 0; frame < cap; ++frame) {
            if (IsReady()) {
                return true;
            }
            Frame();
        }
        return false;
    }
    // The engine's chip ids of the board's single chips.
    std::multiset<uint32_t> EngineChipIds() {
        std::multiset<uint32_t> ids;
        for (const Cell* cell : Board().Cells()) {
            for (const ChipHandle& chip : cell->Chips()) {
                // A chip counts at its owner cell alone, so one listed by several cells is not
                // counted twice; chips of a group are left out.
                if (chip->Owner == cell && chip->Group() == nullptr) {
                    ids.insert(chip->ChipId());
                }
            }
        }
        return ids;
    }
    static constexpr uint32_t kRocketH = 10, kBomb = 12, kRainbow = 13;
};

TEST_F(StreakAndToolPlayTest, TheStreakBoostersLandAndTheEnginePlacesThem) {
    m_WinningStreak = 3;
    m_WinningStreakProps = {EPropId::HRocket, EPropId::Bomb, EPropId::Rainbow};
    ASSERT_TRUE(Start("PBLevelDef_main_4"));
    bool plateSeen = false;
    bool refusedWhileShown = true;
    // Readiness counts once the plate has been seen and has gone again; a board that is ready
    // before the plate appears does not end the loop.
    for (int frame = 0; frame < 900 && !(plateSeen && !m_View->IsWinningStreakVisible() && IsReady()); ++frame) {
        Frame();
        if (m_View->IsWinningStreakVisible()) {
            plateSeen = true;
            // One accepted request makes the flag false for good, and the short circuit then stops
            // further requests.
            refusedWhileShown = refusedWhileShown && !RequestTool(*m_Runner, EPropId::Hammer);
        }
    }
    ASSERT_TRUE(plateSeen);
    EXPECT_TRUE(refusedWhileShown) << "no tool while the plate is on the board";
    ASSERT_TRUE(IsReady()) << "the streak-complete report lets the level go on";
    // While the plate shows, the view's table already holds the boosters and no longer the chips they
    // replace, which the engine swaps only when the first booster has landed; from then on both agree.
    m_TableError.clear();
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    const std::multiset<uint32_t> ids = EngineChipIds();
    // The booster may have landed as either of two ids, so the sum of both counts must be exactly
    // one.
    EXPECT_EQ(ids.count(kRocketH) + ids.count(11), 1u);
    EXPECT_EQ(ids.count(kBomb), 1u);
    EXPECT_EQ(ids.count(kRainbow), 1u);
    EXPECT_EQ(m_TableError, "");
    EXPECT_EQ(ViewChips(), EngineChips());
}

TEST_F(StreakAndToolPlayTest, ARequestedHammerIsUsedByATapAndItsViewPlaysAndGoes) {
    ASSERT_TRUE(Start("PBLevelDef_main_4"));
    ASSERT_TRUE(WaitUntilReady());
    EXPECT_FALSE(RequestTool(*m_Runner, EPropId::Rainbow)) << "a board booster is no tool";
    ASSERT_TRUE(RequestTool(*m_Runner, EPropId::Hammer));
    Frame();
    ASSERT_EQ(m_Runner->GetUseProp(), EPropId::Hammer);

    // Another tool arriving from elsewhere replaces it; Refresh never does.
    EXPECT_FALSE(SelectTool(*m_Runner, EPropId::Refresh));
    // Dart is selected while Hammer is in use, and the request below switches back, so the tap
    // further down strikes with the hammer.
    ASSERT_TRUE(SelectTool(*m_Runner, EPropId::Dart));
    Frame();
    EXPECT_EQ(m_Runner->GetUseProp(), EPropId::Dart);
    ASSERT_TRUE(RequestTool(*m_Runner, EPropId::Hammer));
    Frame();
    ASSERT_EQ(m_Runner->GetUseProp(), EPropId::Hammer);

    const int2 cell{4, 4};
    const auto before = EngineChips();
    // Zero stands for no chip found on the cell; the assertion after the loop stops the test in
    // that case.
    int32_t struck = 0;
    for (const auto& [key, pos] : before) {
        if (pos == cell) {
            struck = key;
        }
    }
    ASSERT_NE(struck, 0);
    // A drag that ends on the cell where it began is a tap.
    Drag(cell, cell);
    Frame(); // the tick after the release reads the tap
    EXPECT_EQ(m_Runner->GetUseProp(), EPropId::None);
    bool hammerShown = false;
    bool hammerGone = false;
    for (int frame = 0; frame < 600 && !(hammerGone && IsReady()); ++frame) {
        Frame();
        bool shown = false;
        m_Board->ForEachComponentInChildren<ViewPropConfig>(
            [&shown](ViewPropConfig& prop) { shown = shown || prop.ViewOwner != nullptr; });
        hammerShown = hammerShown || shown;
        // Needs hammerShown first, or the frames before the view appears would count as gone. It
        // is worked out anew each frame, so a view that comes back resets it.
        hammerGone = hammerShown && !shown;
    }
    EXPECT_TRUE(hammerShown);
    EXPECT_TRUE(hammerGone) << "the hammer view gives its reference back";
    // Looks for the key and not the cell, because another chip may have moved onto the cell by
    // now.
    EXPECT_FALSE(EngineChips().contains(struck)) << "the struck chip is gone";
    EXPECT_EQ(m_TableError, "");
}

TEST_F(StreakAndToolPlayTest, EachToolAskedForPlaysItsViewGoesAndClearsItsCells) {
    struct Case {
        const char* name;
        EPropId tool;
        bool needsTap;
        // The cells the tool strikes for a tap on (3, 4).
        bool (*struck)(int2 cell);
    };
    // The cases share one level, so each tool meets the board its predecessor left. With the tap
    // on (3, 4) the dart must clear (0, 4) but not (3, 5), and bowling (3, 0) but not (4, 4).
    // Refresh demands no removed chip.
    const Case cases[] = {
        {"hammer", EPropId::Hammer, true,
         [](int2 c) {
             return c == int2{3, 4};
         }},
        {"dart", EPropId::Dart, true, [](int2 c) { return c.y == 4; }},
        {"bowling", EPropId::Bowling, true, [](int2 c) { return c.x == 3; }},
        {"refresh", EPropId::Refresh, false, [](int2) { return false; }},
    };
    ASSERT_TRUE(Start("PBLevelDef_main_4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WaitUntilReady());
        const auto before = EngineChips();
        ASSERT_TRUE(RequestTool(*m_Runner, c.tool));
        Frame();
        if (c.needsTap) {
            ASSERT_EQ(m_Runner->GetUseProp(), c.tool);
            Drag({3, 4}, {3, 4});
        }
        bool shown = false;
        bool gone = false;
        for (int frame = 0; frame < 600 && !(gone && IsReady()); ++frame) {
            Frame();
            bool live = false;
            // Takes the base config, so the same visitor serves the three component types and any
            // live tool view sets the flag.
            const auto visit = [&live](ViewConfig& config) { live = live || config.ViewOwner != nullptr; };
            m_Board->ForEachComponentInChildren<ViewPropConfig>(visit);
            m_Board->ForEachComponentInChildren<ViewPropDartConfig>(visit);
            m_Board->ForEachComponentInChildren<ViewPropBowlingConfig>(visit);
            shown = shown || live;
            gone = shown && !live;
        }
        EXPECT_TRUE(shown) << "the tool's view showed";
        EXPECT_TRUE(gone) << "the tool's view gave its reference back";
        const auto after = EngineChips();
        for (const auto& [key, cell] : before) {
            if (c.struck(cell)) {
                EXPECT_FALSE(after.contains(key)) << "chip " << key << " on (" << cell.x << ", " << cell.y << ")";
            }
        }
        EXPECT_EQ(m_TableError, "");
    }
}

} // namespace
} // namespace orvel::match3::view::test
