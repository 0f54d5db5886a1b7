/*
 * Checks the view controller's cell positions and depths, its sounds, its message routing and its
 * register of chip views against a real controller built by the fixture. Messages go in through
 * ExecuteActions and reach a handler set for their kind, while match actions without one go on to
 * the level screen's receiver. Small recorders defined here stand at those ends and note what
 * arrives. Changes to chips are gathered until OnUpdateChangeChips tells the listeners, so a test
 * has to call it before it counts calls.
 */
#include "ViewFixture.h"

#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/core/ViewMatchActionParam.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Vector3;

class ViewControllerTest : public ViewFixture {};

// Compares axis by axis, so a failure shows which coordinate is off; the text names the case in a
// table-driven test.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(ViewControllerTest, PositionsAndDepths) {
    struct Case {
        int width, height;
        float x, y;
        uint32_t chipId; // 0: the plain cell position
        Vector3 expected;
    };
    // The board is centred on the origin with cells of 1.16: column 0 of 8 is (0 - 3.5) * 1.16 =
    // -4.06, and row 9 of 10 is (9 - 4.5) * 1.16 = 5.22. The depth uses these world positions, not
    // the cell: -0.232 - 0.116 - (-0.232) is not it, but -0.232 - (-0.116) = -0.116 is.
    const Case cases[] = {
        {9, 9, 4, 4, 0, {0.0f, 0.0f, 0.0f}},
        {9, 9, 0, 0, 0, {-4.64f, -4.64f, 0.0f}},
        {8, 10, 0, 9, 0, {-4.06f, 5.22f, 0.0f}},
        // A 2 x 2 chip (the road end) stands between its four cells.
        {9, 9, 0, 0, 109, {-4.06f, -4.06f, 0.0f}},
        // One-cell chips at (3, 2): a colour chip has no depth, a chain y/10 - x/10.
        {9, 9, 3, 2, 1, {-1.16f, -2.32f, 0.0f}},
        {9, 9, 3, 2, 32, {-1.16f, -2.32f, -0.116f}},
        // Carpet and ice share the chain's rule.
        {9, 9, 5, 1, 34, {1.16f, -3.48f, -0.464f}},
        {9, 9, 5, 1, 31, {1.16f, -3.48f, -0.464f}},
    };
    for (const Case& c : cases) {
        // Positions depend on the board's size, so the board is set up again for each case.
        InitBoard(c.width, c.height);
        const Vector3 pos = c.chipId == 0 ? m_Controller->GetPos(c.x, c.y) : m_Controller->GetPos(c.x, c.y, c.chipId);
        ExpectNear(pos, c.expected, fmt::format("{}x{} at ({}, {}) chip {}", c.width, c.height, c.x, c.y, c.chipId));
    }
}

TEST_F(ViewControllerTest, AChipIdMissingFromTheTableStandsOnItsCell) {
    InitBoard(9, 9);
    platform::log::Capture log;
    // Id 0 (the board set-up's background) is in no chip table: silently the cell position.
    ExpectNear(m_Controller->GetPos(0, 0, 0), m_Controller->GetPos(0.0f, 0.0f), "chip 0");
    // Checked before the next call, so that the line logged for chip 9999 cannot be mistaken for
    // one about chip 0.
    EXPECT_TRUE(log.Lines().empty());
    ExpectNear(m_Controller->GetPos(2, 3, 9999), m_Controller->GetPos(2.0f, 3.0f), "chip 9999");
    EXPECT_EQ(log.Count("chip 9999 is not in the chip table"), 1u);
}

TEST_F(ViewControllerTest, DepthRulesByChipType) {
    struct Case {
        EChipType type;
        float expected;
    };
    // The world position of cell (3, 2) on a 9 x 9 board. The roof's 0.348 is -(x + y) / 10 =
    // (1.16 + 2.32) / 10, while the chain's group has y / 10 - x / 10 = -0.116.
    const Vector3 at{-1.16f, -2.32f, 0.0f};
    const Case cases[] = {
        {config::EChipType_Roof, 0.348f},       {config::EChipType_Chain, -0.116f},
        {config::EChipType_GroundIce, -0.116f}, {config::EChipType_BubbleBag, -0.116f},
        {config::EChipType_RoadBegin, -0.116f}, {config::EChipType_Carpet, -0.116f},
        {config::EChipType_Color, 0.0f},        {config::EChipType_Block, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ViewController::GetPosZ(c.type, at), c.expected, 1e-5f) << config::EChipType_Name(c.type);
    }
}

// The geometry helpers every handler shares.
class ProbeAction final : public ViewActionBase<ChipBirthParam> {
public:
    using ViewActionBase::ViewActionBase;
    // Left empty because the class is never run: the using declarations below make the two helpers
    // callable from the test.
    void Execute(ChipBirthParam*) override {}
    using ViewActionBase::GetDirection;
    using ViewActionBase::GetTime;
};

TEST_F(ViewControllerTest, DirectionsAndTimes) {
    struct Case {
        int2 from, to;
        EDirection expected;
    };
    // The edge cases come last: a cell to itself gives Left, and a step that changes both row and
    // column goes by the row, so (1, 1) to (4, 3) is Up.
    const Case cases[] = {
        {{2, 5}, {3, 5}, EDirection::Right}, {{3, 5}, {2, 5}, EDirection::Left}, {{2, 5}, {2, 4}, EDirection::Down},
        {{2, 4}, {2, 5}, EDirection::Up},    {{2, 5}, {2, 5}, EDirection::Left}, {{1, 1}, {4, 3}, EDirection::Up},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProbeAction::GetDirection(c.from, c.to), c.expected)
            << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ")";
    }
    // Times are given in frames at 60 per second: 30 / 60 = 0.5 and 90 / 60 = 1.5.
    EXPECT_FLOAT_EQ(ProbeAction::GetTime(30), 0.5f);
    EXPECT_FLOAT_EQ(ViewController::GetTime(90.0f), 1.5f);
}

TEST_F(ViewControllerTest, DestroyAndClickSounds) {
    struct Case {
        uint32_t chipId;
        int grade;
        std::vector<std::string> sounds;
    };
    // Box (30) has three destroy sounds, the colour chip one; the grid none.
    const Case cases[] = {
        {1, 0, {"SE_Match3_Color"}},
        {1, 3, {"SE_Match3_Color"}},
        {30, 1, {"SE_Match3_Box2"}},
        {30, 3, {}},
        {20, 0, {}},
        {30, -1, {}},
    };
    for (const Case& c : cases) {
        m_Sounds.Played.clear();
        m_Haptics.Played.clear();
        m_Controller->PlayDestroySound(c.chipId, c.grade);
        EXPECT_EQ(m_Sounds.Played, c.sounds) << "chip " << c.chipId << " grade " << c.grade;
        // The haptic is played in every case, even when the chip has no sound to go with it.
        EXPECT_EQ(m_Haptics.Played, std::vector<std::string>{m_Config->HapticNormalMatch}) << "chip " << c.chipId;
    }
    m_Sounds.Played.clear();
    m_Controller->PlayClickSound(1);
    EXPECT_TRUE(m_Sounds.Played.empty());
}

// A recorder that stands in for a message kind's handler.
class Recorder final : public IViewAction {
public:
    // Keeps a reference to the caller's list, so that list has to outlive the messages this
    // handler receives.
    explicit Recorder(std::vector<EActionType>& log) : m_Log(log) {}
    void Execute(IActionParam& param) override { m_Log.push_back(param.ActionType()); }

private:
    std::vector<EActionType>& m_Log;
};

// A message of a kind the engine never emits.
class KindParam final : public IActionParam {
public:
    explicit KindParam(EActionType type) : m_Type(type) {}
    EActionType ActionType() const override { return m_Type; }
    // Both are empty because the tests keep these messages on the stack, with no pool to give them
    // back to.
    void Return() override {}
    void OnRecycle() override {}

private:
    EActionType m_Type;
};

TEST_F(ViewControllerTest, MessagesGoToTheirHandlersAndKindsWithoutOneAreLoggedOnceAndSkipped) {
    std::vector<EActionType> handled;
    m_Controller->SetHandler(EActionType::ChipBirth, std::make_unique<Recorder>(handled));
    // A null handler takes the kind out of use, which makes Reshuffle one of the kinds without a
    // handler.
    m_Controller->SetHandler(EActionType::Reshuffle, nullptr);
    ChipBirthParam birth;
    ReshuffleParam reshuffle;
    KindParam none(EActionType::None);
    KindParam effect(EActionType::SpawnDiamondEffect);
    platform::log::Capture log;
    const std::vector<IActionParam*> frame = {&birth, &reshuffle, &effect, &birth, &none, &reshuffle};
    // The same frame is run twice with two births in it, so four are expected. They also show that
    // an unhandled message does not stop the ones after it.
    m_Controller->ExecuteActions(frame);
    m_Controller->ExecuteActions(frame);
    EXPECT_EQ(handled, std::vector<EActionType>(4, EActionType::ChipBirth));
    // One line per kind without a handler, however many of its messages come.
    EXPECT_EQ(log.Count("no handler for message kind 14"), 1u);
    EXPECT_EQ(log.Count("no handler for message kind 20"), 1u);
    EXPECT_EQ(log.Count("no handler for message kind 0"), 1u);
}

TEST_F(ViewControllerTest, MatchActionsWithoutTheirHandlerReachTheLevelScreen) {
    MatchActionParam action;
    action.MatchActionType = EMatchActionType::UseStep;
    m_Controller->ExecuteActions({&action});
    EXPECT_EQ(m_LevelActions.MatchActionTypes, std::vector<int32_t>{static_cast<int32_t>(EMatchActionType::UseStep)});
}

// Reads the shared record during the call, as the level screen must.
class PayloadReader final : public IViewAction {
public:
    // Copies the kind and the payload during the call, because the shared record is reused by the
    // next action and its payload is cleared afterwards. The cast relies on match actions being
    // all that arrives here.
    void Execute(IActionParam& param) override {
        auto& match = static_cast<MatchActionParam&>(param);
        Kinds.push_back(match.MatchActionType);
        Payloads.push_back(match.Param);
        Shared = &param;
    }
    std::vector<EMatchActionType> Kinds;
    std::vector<IActionParam*> Payloads;
    IActionParam* Shared = nullptr;
};

TEST_F(ViewControllerTest, ViewRaisedMatchActionsTravelInTheSharedRecordAndItsPayloadIsClearedAfter) {
    PayloadReader reader;
    // A new controller replaces the fixture's so that the reader, not m_LevelActions, is the
    // receiver handed to Init.
    m_Controller = std::make_unique<ViewController>();
    m_Controller->Init(*m_Config, nullptr, &reader, &m_Sounds, &m_Haptics, m_Root, m_CameraObject,
                       EMatchActivity::None);
    MatchSettlementParam payload;
    m_Controller->ExecuteMatchAction(EMatchActionType::CollectGoal, &payload);
    m_Controller->ExecuteMatchAction(EMatchActionType::FireShake1, nullptr);
    EXPECT_EQ(reader.Kinds,
              (std::vector<EMatchActionType>{EMatchActionType::CollectGoal, EMatchActionType::FireShake1}));
    EXPECT_EQ(reader.Payloads, (std::vector<IActionParam*>{&payload, nullptr}));
    // One address for the whole sequence: the actions travel in the same single record.
    EXPECT_EQ(reader.Shared, &ViewMatchActionParam::Instance());
    EXPECT_EQ(ViewMatchActionParam::Instance().Param, nullptr);
}

TEST_F(ViewControllerTest, GoalPositionsOutsideTheSlotsAreZero) {
    platform::GameObject* goal = m_Engine.GetScene().CreateObject("Goal1");
    goal->AddComponent<platform::ui::Transform>()->SetLocalPosition({1.0f, 7.0f, 0.0f});
    m_Controller->SetGoalTransform(1, goal);
    ExpectNear(m_Controller->GetGoalPos(1), {1.0f, 7.0f, 0.0f}, "slot 1");
    // Slot 0 has no transform set in this test, and the other indices lie outside the slots; both
    // kinds give zero.
    for (int index : {-1, 0, 4, 9}) {
        ExpectNear(m_Controller->GetGoalPos(index), {}, fmt::format("slot {}", index));
    }
}

class CountingListener final : public IView9GridListener {
public:
    void OnChanged() override { ++Calls; }
    int Calls = 0;
};

// A listener hears once per registration and per update, however many chips changed: two adds and
// a removal make one call. Registered twice, "twice" gets 2; removing it drops one registration,
// so the next update adds 1 and makes 3.
TEST_F(ViewControllerTest, NineGridListenersHearOncePerFrameAndQueriesScanTheChipViews) {
    InitBoard(5, 5);
    CountingListener listener;
    CountingListener twice;
    m_Controller->AddListener(30, &listener);
    m_Controller->AddListener(30, &twice);
    m_Controller->AddListener(30, &twice);
    AddChip(30, {1, 2}, 7);
    AddChip(30, {3, 2}, 8);
    m_Controller->RemoveChip(8);
    m_Controller->RemoveChip(99); // absent: nothing
    m_Controller->OnUpdateChangeChips();
    EXPECT_EQ(listener.Calls, 1);
    EXPECT_EQ(twice.Calls, 2);
    m_Controller->RemoveListener(30, &twice);
    AddChip(30, {4, 4}, 9);
    m_Controller->OnUpdateChangeChips();
    EXPECT_EQ(twice.Calls, 3);

    ChipInfo info;
    EXPECT_TRUE(m_Controller->TryGetChipInfo(30, {1, 2}, info));
    EXPECT_EQ(info.Key, 7);
    EXPECT_EQ(info.ChipType, config::EChipType_Block);
    EXPECT_FALSE(m_Controller->TryGetChipInfo(30, {3, 2}, info));
    // The info still held chip 7 from the query before, so a failed query has to reset it.
    EXPECT_EQ(info, ChipInfo());
    EXPECT_TRUE(m_Controller->HasChip(30, {4, 4}));
    EXPECT_FALSE(m_Controller->HasChip(1, {4, 4}));
}

TEST_F(ViewControllerTest, ASecondViewUnderAKeyIsRefused) {
    InitBoard(5, 5);
    ViewChipHandle first = AddChip(1, {0, 0}, 3);
    platform::log::Capture log;
    // Spawning alone does not register a view, so this second one exists beside the first until
    // AddChip is asked to take it under key 3.
    ViewChipHandle second = m_Controller->ViewSpawner()->SpawnChip(first.ViewChip()->GetChipInfo(), nullptr);
    m_Controller->AddChip(3, second);
    EXPECT_EQ(log.Count("already has a view"), 1u);
    EXPECT_EQ(m_Controller->GetChip(3), first.ViewChip());
    // The controller did not take the refused view over, so the test gives its own reference back.
    second.RemoveReference();
}

} // namespace
} // namespace orvel::match3::view::test
