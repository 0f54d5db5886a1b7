// Booster prop views and the winning-streak plate drawn headless with the built art, mid-play, and compared
// with stored pictures. Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R Screenshot

#include "ScreenshotFixture.h"

#include "match3/view/props/ViewSwapClawsConfig.h"
#include "match3/view/streak/ViewWinningStreakConfig.h"
#include "match3/view/views/View.h"

#include <gtest/gtest.h>

namespace orvel::match3::view::test {
namespace {

class PropScreenshotTest : public ScreenshotFixture {
protected:
    // Runs the same three calls in the same order as Frame() in PropViewTest, so frame counts
    // measured there also hold here.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_Controller->OnUpdate(false);
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
    // Every prop gets the same timing, a wait of 15 frames and then 2 a cell. The message is a
    // local, so the pointer handed over is valid only during the call.
    void Use(EPropId prop, int2 pos1, int2 pos2 = {}) {
        UsePropParam param;
        param.PropId = prop;
        param.Pos1 = pos1;
        param.Pos2 = pos2;
        param.DelayFrame = 15;
        param.IntervalFrame = 2;
        m_Controller->ExecuteActions({&param});
    }
    // Chips are keyed in row order from 1.
    static int32_t KeyAt(int2 cell, int size) { return cell.y * size + cell.x + 1; }
};

TEST_F(PropScreenshotTest, ADartABowlingBallAndAHammerMidPlay) {
    ColourBoard(7, Colour);
    // Both wait 15 frames, then cross their seven cells at 2 frames a cell: half way after 22 frames; the
    // hammer has struck by then.
    Use(EPropId::Dart, {0, 5}, {6, 5});
    Use(EPropId::Bowling, {1, 0}, {1, 6});
    Use(EPropId::Hammer, {4, 1});
    // 15 frames of waiting plus 7 of the 14 that seven cells take.
    Frames(22);
    ExpectMatchesStored("board_props_dart_bowling_hammer");
}

TEST_F(PropScreenshotTest, TheRefreshSwirlAndTheSwapClawsMidPlay) {
    ColourBoard(7, Colour);
    Use(EPropId::Refresh, {0, 0});
    Handle<View> claws = m_Controller->ViewSpawner()->SpawnViewByReference<View>(m_Config->SwapClawsView);
    ASSERT_TRUE(claws.IsVaild());
    // Midway between the two cells being swapped, (1, 5) and (2, 5), which lie side by side to
    // suit the Right direction played below.
    claws.Item->SetPosition((m_Controller->GetPos(int2{1, 5}) + m_Controller->GetPos(int2{2, 5})) * 0.5f);
    auto* config = dynamic_cast<ViewSwapClawsConfig*>(claws.Item->GetViewConfig());
    ASSERT_NE(config, nullptr);
    config->PlayAnimation(EDirection::Right);
    // PropViewTest expects the claws to last more than 30 frames, so 20 still catches them on the
    // board.
    Frames(20);
    ExpectMatchesStored("board_props_refresh_claws");
}

class StreakPlateScreenshotTest : public PropScreenshotTest {
protected:
    // Returns void because the fatal assertions inside need it.
    void OpenPlate() {
        ColourBoard(7, Colour);
        for (uint32_t booster : {10u, 12u, 13u}) {
            m_Controller->ViewSpawner()->Load(booster);
        }
        // No frame runs while this polls; the boosters are loaded before the message names them.
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        const uint32_t boosters[] = {10, 12, 13};
        const int2 cells[] = {{1, 1}, {5, 2}, {3, 5}};
        m_Message.WinningStreak = 3;
        for (int i = 0; i < 3; ++i) {
            // Entry i here pairs with entry i of SpawnChipInfos. On the board of 7, cells (1, 1),
            // (5, 2) and (3, 5) give keys 9, 20 and 39.
            m_Message.ReplaceChipKeys.push_back(KeyAt(cells[i], 7));
            ChipInfo info;
            // Starts above 49, the key of the last cell (6, 6), so new chips never share a key
            // with the board's.
            info.Key = 100 + i;
            info.ChipId = boosters[i];
            info.ChipType = m_Config->GetChipType(boosters[i]);
            info.Pos = cells[i];
            m_Message.SpawnChipInfos.push_back(info);
        }
        m_Controller->ExecuteActions({&m_Message});
        ASSERT_TRUE(m_Controller->WinningStreak.IsVaild());
        m_Plate = dynamic_cast<ViewWinningStreakConfig*>(m_Controller->WinningStreak.Item->GetViewConfig());
        ASSERT_NE(m_Plate, nullptr);
    }
    // A member, so it outlives OpenPlate and the frames run after it.
    WinningStreakParam m_Message;
    ViewWinningStreakConfig* m_Plate = nullptr;
};

TEST_F(StreakPlateScreenshotTest, ThePlateOfAThirdStreakCarriesThreeBoosters) {
    OpenPlate();
    Frames(50);
    ASSERT_FALSE(m_Plate->HasTakenOff());
    ExpectMatchesStored("board_streak_plate_open");
}

TEST_F(StreakPlateScreenshotTest, ThePlateFadesWhileItsBoostersFlyToTheirCells) {
    OpenPlate();
    // Steps one frame at a time to stop right at take-off; the cap ends the loop if that never
    // comes, and the assertion then fails.
    for (int frame = 0; frame < 120 && !m_Plate->HasTakenOff(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(m_Plate->HasTakenOff());
    // Counted from take-off, so the picture does not depend on how long the plate stayed open.
    Frames(14);
    ExpectMatchesStored("board_streak_plate_flight");
}

} // namespace
} // namespace orvel::match3::view::test
