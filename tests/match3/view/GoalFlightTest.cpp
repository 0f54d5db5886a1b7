// Goal and diamond flights: counted starts and landings, reports on landing, waves of flight numbers, and
// flights whose view goes away in the air.

#include "ViewFixture.h"

#include "match3/view/actions/MatchViewParams.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Transform;

// Keeps what the level screen is told, payloads included.
class RecordingLevelScreen final : public IViewAction {
public:
    void Execute(IActionParam& param) override {
        auto& match = static_cast<MatchActionParam&>(param);
        if (const auto* goal = dynamic_cast<const MatchCollectGoalParam*>(match.Param)) {
            Goals.push_back(goal->Index);
        }
        if (const auto* diamond = dynamic_cast<const MatchSpawnDiamond*>(match.Param)) {
            Diamonds.push_back(diamond->TotalDiamond);
        }
    }
    std::vector<int32_t> Goals;
    std::vector<int32_t> Diamonds;
};

class GoalFlightTest : public ViewFixture {
protected:
    GoalFlightTest() {
        m_Controller = std::make_unique<ViewController>();
        m_Controller->Init(*m_Config, nullptr, &m_Screen, &m_Sounds, &m_Haptics, m_Root, m_CameraObject,
                           EMatchActivity::None);
        InitBoard(9, 9);
        m_Controller->ViewSpawner()->Load(m_Config->GetChipId(config::EChipType_Gold));
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
    }
    void Collect(int32_t key, uint32_t chipId, int32_t goalIndex, EGoalType type = config::EGoalType_Destroy) {
        GoalActionParam goal;
        goal.ChipKey = key;
        goal.ChipId = chipId;
        goal.ChipType = m_Config->GetChipType(chipId);
        goal.GoalIndex = goalIndex;
        goal.GoalType = type;
        goal.CurrGrade = -1;
        m_Controller->ExecuteActions({&goal});
    }
    // Frames until every flight has landed (at most 5 s).
    void PlayOut() {
        for (int i = 0; i < 300 && m_Controller->AnimationStateCount() > 0; ++i) {
            m_Controller->OnUpdate(false);
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
    int32_t InAir() const { return m_Controller->Inputs().FlyGoalCountThisFrame; }

    RecordingLevelScreen m_Screen;
};

TEST_F(GoalFlightTest, CollectedChipsFlyToTheirCounterAndAreReportedOnLanding) {
    AddChip(1, {2, 2}, 21);
    AddChip(1, {3, 2}, 22);
    Collect(21, 1, 0);
    Collect(22, 1, 1);
    EXPECT_EQ(InAir(), 2);
    EXPECT_FALSE(m_Controller->Chips().contains(21));
    EXPECT_TRUE(m_Screen.Goals.empty());
    PlayOut();
    EXPECT_EQ(InAir(), 0);
    // Both land in the same pass, the newest first.
    EXPECT_EQ(m_Screen.Goals, (std::vector<int32_t>{1, 0}));

    // A key without a view, a gathering copy or a group: nothing flies and nothing is told.
    Collect(99, 1, 2);
    EXPECT_EQ(m_Screen.Goals.size(), 2u);
    EXPECT_EQ(InAir(), 0);
}

TEST_F(GoalFlightTest, AFlightWhoseViewIsRecycledInTheAirStillLandsAndIsCounted) {
    ViewChipHandle chip = AddChip(1, {4, 4}, 31);
    Collect(31, 1, 0);
    ASSERT_EQ(InAir(), 1);
    for (int i = 0; i < 5; ++i) {
        m_Controller->OnAnimationStateUpdate();
    }
    ASSERT_TRUE(m_Screen.Goals.empty());
    chip.RemoveReference(); // the flying view goes back to its pool mid-flight
    PlayOut();
    EXPECT_EQ(InAir(), 0);
    EXPECT_EQ(m_Screen.Goals, (std::vector<int32_t>{0}));
}

TEST_F(GoalFlightTest, AMinusGradeGoalKeepsTheChipOnTheBoard) {
    AddChip(1, {4, 4}, 41);
    Collect(41, 1, 0, config::EGoalType_MinusGrade);
    EXPECT_TRUE(m_Controller->Chips().contains(41));
}

TEST_F(GoalFlightTest, SettlementDiamondsFlyInNumberedWavesAndCountUp) {
    MatchActionParam settlement;
    settlement.MatchActionType = EMatchActionType::GameSettlement;
    MatchSettlementParam diamonds;
    diamonds.Diamond = 10;
    settlement.Param = &diamonds;
    m_Controller->ExecuteActions({&settlement});
    settlement.Param = nullptr;
    EXPECT_TRUE(m_Controller->IsEnterSettlement);
    EXPECT_EQ(m_Controller->Diamond, 10);

    SpawnDiamondActionParam spawn;
    spawn.Pos = {4, 4};
    spawn.Diamond = 4;
    m_Controller->ExecuteActions({&spawn});
    EXPECT_EQ(InAir(), 4);
    PlayOut();
    EXPECT_EQ(InAir(), 0);
    EXPECT_EQ(m_Screen.Diamonds, (std::vector<int32_t>{11, 12, 13, 14}));
    EXPECT_EQ(m_Controller->Diamond, 14);
}

} // namespace
} // namespace orvel::match3::view::test
