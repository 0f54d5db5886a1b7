// The winning-streak plate: which tier a streak shows, the boosters' flights from the plate's slots to
// their cells, the chips they replace, the one streak-complete report, and the plate's end with and without
// its open and close animations.

#include "ViewFixture.h"

#include "match3/view/streak/ViewWinningStreakConfig.h"
#include "match3/view/views/View.h"
#include "platform/ui/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Transform;
using platform::ui::Vector3;

// Plays winning-streak messages on a 9 by 9 board and follows the plate and its boosters frame by
// frame. Open sends one message through ExecuteActions and picks up the plate the controller made;
// Frame then advances the controller and the engine and counts the streak-complete reports. A
// booster starts under a plate slot, moves to the board root at take-off and lands on its cell,
// where the chip it replaces goes. The tests vary the streak, the plate asset and the moment the
// plate is released.
constexpr uint32_t kRocketH = 10;
constexpr uint32_t kBomb = 12;
constexpr uint32_t kRainbow = 13;

TEST(WinningStreakTier, AStreakShowsTheTierOfItsStepAndBelowOneTheFirst) {
    struct Case {
        int32_t streak;
        size_t tiers;
        int tier;
    };
    // The tier is the streak minus one, held between 0 and the last tier: streak 2 gives 1, streak
    // 9 on three tiers gives 2, streak -3 gives 0. A plate with no tiers answers -1.
    const Case cases[] = {{-3, 3, 0}, {0, 3, 0}, {1, 3, 0}, {2, 3, 1}, {3, 3, 2}, {9, 3, 2}, {3, 2, 1}, {1, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ViewWinningStreakConfig::TierOf(c.streak, c.tiers), c.tier)
            << "streak " << c.streak << " on a plate of " << c.tiers << " tiers";
    }
}

class WinningStreakPlateTest : public ViewFixture {
protected:
    WinningStreakPlateTest() {
        // The plate authored without its animations, beside the real one.
        nlohmann::json bare = nlohmann::json::parse(m_Assets->Texts.at("Match3Views/FlyPropsView"));
        for (auto& component : bare["components"]) {
            if (component.value("type", "") == "ViewWinningStreakConfig") {
                component["m_OpenAnimation"] = "";
                component["m_CloseAnimation"] = "";
            }
        }
        // Registered under its own name before the preload below asks for it, so a test can switch
        // plates just by changing FlyPropsView.
        m_Assets->Texts["Match3Views/FlyPropsBare"] = bare.dump();
        InitBoard(9, 9);
        for (uint32_t chip : {1u, 2u, 3u, kRocketH, kBomb, kRainbow}) {
            m_Controller->ViewSpawner()->Load(chip);
        }
        m_Controller->ViewSpawner()->Preload(m_Config->PreloadViews);
        m_Controller->ViewSpawner()->Preload(std::vector<std::string>{"Match3Views/FlyPropsBare"});
        // Waits by polling alone, without running a frame, so that every chip and plate is ready
        // before the first spawn.
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        // These handles let a test see whether a chip's view still exists after its key has left
        // the controller's table.
        m_Replaced = {AddChip(1, {1, 2}, 1), AddChip(2, {4, 6}, 2), AddChip(3, {7, 3}, 3)};
    }

    // The message of `count` boosters (rocket, bomb, rainbow) on the cells of chips 1 to 3, keyed anew for
    // each message; the third names a chip key that has no view.
    void Open(int32_t streak, int count = 3) {
        // Boosters of earlier messages stay on the board, so keys must not repeat: the first
        // message uses 100 to 102, the next 110 to 112.
        m_KeyBase += 10;
        m_Message.WinningStreak = streak;
        m_Message.ReplaceChipKeys.clear();
        m_Message.SpawnChipInfos.clear();
        const uint32_t boosters[] = {kRocketH, kBomb, kRainbow};
        const int2 cells[] = {{1, 2}, {4, 6}, {7, 3}};
        for (int i = 0; i < count; ++i) {
            m_Message.ReplaceChipKeys.push_back(i < 2 ? i + 1 : 99);
            m_Message.SpawnChipInfos.push_back(ChipInfoOf(boosters[i], cells[i], m_KeyBase + i));
        }
        m_Controller->ExecuteActions({&m_Message});
        m_Plate = m_Controller->WinningStreak;
        // Null when no plate is up after the call. It is set only here and does not follow the
        // plate's end, so check m_Plate before using it later.
        m_Plate_ = m_Plate.IsVaild() ? dynamic_cast<ViewWinningStreakConfig*>(m_Plate.Item->GetViewConfig()) : nullptr;
    }
    // One frame; the streak-complete input is read and handed over as the runner does.
    void Frame() {
        // The input is read only after both updates and the engine frame, so a landing in this
        // frame is counted in this frame.
        m_Controller->OnUpdate(false);
        RunFrame();
        m_Controller->OnAnimationStateUpdate();
        if (m_Controller->Inputs().WinningStreakCompleteThisFrame) {
            ++m_CompleteReports;
            // Cleared after reading, or one report would be counted again on every later frame.
            m_Controller->Inputs().WinningStreakCompleteThisFrame = false;
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Booster i of the last message.
    ViewChip* Booster(int i) const { return m_Controller->GetChip(m_KeyBase + i); }
    Vector3 WorldOf(const platform::GameObject* object) const { return Transform::Of(object)->GetPosition(); }
    size_t Played(const std::string& sound) const {
        return static_cast<size_t>(std::count(m_Sounds.Played.begin(), m_Sounds.Played.end(), sound));
    }

    std::vector<ViewChipHandle> m_Replaced;
    WinningStreakParam m_Message;
    Handle<View> m_Plate;
    ViewWinningStreakConfig* m_Plate_ = nullptr;
    int m_CompleteReports = 0;
    int32_t m_KeyBase = 90;
};

TEST_F(WinningStreakPlateTest, EachStreakShowsOneTierWithTheBoostersInItsSlots) {
    struct Case {
        int32_t streak;
        int boosters;
        int tier;
    };
    // The first tier has one slot, the second two, the third three: boosters beyond the slots wait where
    // they were spawned.
    const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {5, 3, 2}};
    // All cases share one board. Chip 1 is replaced in the first case, so the later messages name
    // a key that no longer has a view.
    for (const Case& c : cases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak));
        Open(c.streak, c.boosters);
        ASSERT_NE(m_Plate_, nullptr);
        EXPECT_EQ(m_Plate_->ShownTier(), c.tier);
        const auto& tiers = m_Plate_->PropRoots();
        ASSERT_EQ(tiers.size(), 3u);
        for (size_t t = 0; t < tiers.size(); ++t) {
            ASSERT_NE(tiers[t].Parent, nullptr);
            EXPECT_EQ(tiers[t].Parent->IsActiveSelf(), static_cast<int>(t) == c.tier) << "tier " << t;
        }
        for (int i = 0; i < c.boosters; ++i) {
            ASSERT_NE(Booster(i), nullptr);
            // Each case has as many boosters as its tier has slots (tier + 1), which keeps this
            // index in range.
            const platform::GameObject* slot = tiers[static_cast<size_t>(c.tier)].Roots[static_cast<size_t>(i)];
            EXPECT_EQ(Transform::Of(Booster(i)->GetGameObject())->GetParent(), Transform::Of(slot));
        }
        EXPECT_TRUE(m_Controller->IsWinningStreakVisible());
        // Played to its end before the next case; the boosters stay on the board.
        for (int frame = 0; frame < 300 && m_Plate.IsVaild(); ++frame) {
            Frame();
        }
        EXPECT_FALSE(m_Controller->IsWinningStreakVisible());
    }
}

TEST_F(WinningStreakPlateTest, BoostersFlyToTheirCellsAndOnlyTheFirstLandingReportsTheStreak) {
    Open(3);
    ASSERT_NE(m_Plate_, nullptr);
    // The replaced chips leave the table at once and stay on the board until their booster lands.
    EXPECT_EQ(m_Controller->GetChip(1), nullptr);
    EXPECT_EQ(m_Controller->GetChip(2), nullptr);
    EXPECT_TRUE(m_Replaced[0].IsVaild());
    EXPECT_EQ(Played("SE_UI_PlateFly"), 1u);

    int frames = 0;
    while (!m_Plate_->HasTakenOff() && frames < 120) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(m_Plate_->HasTakenOff()) << "the open animation's end starts the flights";
    EXPECT_EQ(Played("SE_UI_PutIn"), 1u);
    EXPECT_EQ(m_CompleteReports, 0);
    // At take-off the boosters hang from the board root and no longer from the plate, so the plate
    // can close while they fly.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Transform::Of(Booster(i)->GetGameObject())->GetParent(), Transform::Of(m_Root)) << i;
    }
    // Flight seconds at 60 frames each, cut to a whole number, plus two frames of slack for the
    // cut and the landing.
    Frames(static_cast<int>(ViewWinningStreakConfig::kFlySeconds * 60.0f) + 2);
    const int2 cells[] = {{1, 2}, {4, 6}, {7, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vector3 at = WorldOf(Booster(i)->GetGameObject());
        EXPECT_NEAR(at.x, m_Controller->GetPos(cells[i]).x, 1e-3f);
        EXPECT_NEAR(at.y, m_Controller->GetPos(cells[i]).y, 1e-3f);
        EXPECT_NEAR(Transform::Of(Booster(i)->GetGameObject())->GetLocalScale().x, 1.0f, 1e-3f);
    }
    EXPECT_FALSE(m_Replaced[0].IsVaild());
    EXPECT_FALSE(m_Replaced[1].IsVaild());
    EXPECT_TRUE(m_Replaced[2].IsVaild()) << "the third booster replaced a key without a view: chip 3 stays";
    // Three boosters have landed by now, yet only one report was counted.
    EXPECT_EQ(m_CompleteReports, 1);
    for (int frame = 0; frame < 120 && m_Plate.IsVaild(); ++frame) {
        Frame();
    }
    EXPECT_FALSE(m_Plate.IsVaild()) << "the close animation's end releases the plate";
    EXPECT_EQ(m_CompleteReports, 1);
}

TEST_F(WinningStreakPlateTest, APlateWithoutAnimationsFliesAtOnceGoesAndItsBoostersStillLand) {
    // Must be set before Open, which creates the plate.
    m_Config->FlyPropsView = "Match3Views/FlyPropsBare";
    Open(2, 2);
    // No frame has run yet: the plate came and went inside Open, so m_Plate_ is null and the rest
    // of the test looks only at the boosters.
    EXPECT_FALSE(m_Plate.IsVaild()) << "released right after the boosters take off";
    EXPECT_FALSE(m_Controller->IsWinningStreakVisible());
    EXPECT_EQ(Played("SE_UI_PutIn"), 1u);
    Frames(static_cast<int>(ViewWinningStreakConfig::kFlySeconds * 60.0f) + 2);
    // The report comes from the landing, so it arrives although the plate is long gone.
    EXPECT_EQ(m_CompleteReports, 1);
    EXPECT_FALSE(m_Replaced[0].IsVaild());
    EXPECT_FALSE(m_Replaced[1].IsVaild());
    const Vector3 at = WorldOf(Booster(1)->GetGameObject());
    EXPECT_NEAR(at.x, m_Controller->GetPos(int2{4, 6}).x, 1e-3f);
}

TEST_F(WinningStreakPlateTest, AMissingPlateLetsTheEnginePlaceTheBoosters) {
    m_Config->FlyPropsView = "Match3Views/NoSuchPlate";
    Open(1, 1);
    EXPECT_FALSE(m_Controller->IsWinningStreakVisible());
    // Read straight from the inputs, as Frame would clear it. With no plate there is no flight to
    // wait for, and the streak is reported complete at once.
    EXPECT_TRUE(m_Controller->Inputs().WinningStreakCompleteThisFrame);
    EXPECT_EQ(Booster(0), nullptr);
}

TEST_F(WinningStreakPlateTest, APlateThatGoesBeforeTakeOffLeavesItsBoostersOnTheBoard) {
    Open(2, 2);
    ASSERT_NE(m_Plate_, nullptr);
    Frames(10);
    // Guards the setup: ten frames must fall within the open animation, or the release below would
    // test the wrong moment.
    ASSERT_FALSE(m_Plate_->HasTakenOff());
    // m_Plate_ points into the plate, so nothing reads it after this.
    m_Plate.RemoveReference(); // as the level's end does
    Frames(1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(Booster(i), nullptr) << i;
        // The boosters were still in the plate's slots when it went, so they must have been moved
        // to the board root to outlive it.
        EXPECT_EQ(Transform::Of(Booster(i)->GetGameObject())->GetParent(), Transform::Of(m_Root)) << i;
    }
}

} // namespace
} // namespace orvel::match3::view::test
