// The touch rules of the board: what touches at board-local points (origin the lower-left board corner,
// 1.16 per cell) leave in the controller's touch entries.

#include "ViewFixture.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Camera.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace orvel::match3::view::test {
namespace {

// Taken from the controller, so the points built by At follow its cell size; the literal offsets
// in the cases (0.6, 0.65, 0.7) and the expected 5.22 do not, and need new values if the size
// changes.
constexpr float kCell = ViewController::CellSize;
// Stands in the last two values of the entry a touch leaves when it goes down, where a swipe has
// its target cell. A tap's end has -1 there instead, so the two must not be mixed up in expected
// lists.
constexpr int kNone = -10000;

// Runs on a full board of 9 by 9 cells, so cells go from 0 to 8 and the board measures 9 * 1.16 =
// 10.44 a side.
class BoardInputTest : public ViewFixture {
protected:
    BoardInputTest() { InitBoard(9, 9); }

    // Board-local point of cell (x, y) at fractions (fx, fy) of the cell.
    static float2 At(float x, float y, float fx = 0.5f, float fy = 0.5f) {
        // With the default fractions this is the cell's centre: At(3, 4) is (3.5 * 1.16, 4.5 *
        // 1.16) = (4.06, 5.22).
        return {(x + fx) * kCell, (y + fy) * kCell};
    }

    struct Step {
        enum class Kind { Begin, Move, End, Cancel } kind;
        int id;
        // Converted to a screen point in Run. A Cancel carries no position to the controller, so
        // its value has no effect there.
        float2 local;
    };

    // Feeds the steps straight to the touch handlers, without the platform's input or an update,
    // and returns a copy of the entries they left, in handling order.
    std::vector<int4> Run(const std::vector<Step>& steps) {
        // Drops earlier entries only. A touch still held from an earlier run stays tracked until
        // it is ended or cancelled.
        m_Controller->Inputs().TouchCells.clear();
        for (const Step& step : steps) {
            const platform::ui::Vector2 screen = ScreenOf(step.local);
            switch (step.kind) {
            case Step::Kind::Begin:
                m_Controller->OnTouchBegin(step.id, screen);
                break;
            case Step::Kind::Move:
                m_Controller->OnTouchMoved(step.id, screen);
                break;
            case Step::Kind::End:
                m_Controller->OnTouchEnded(step.id, screen);
                break;
            case Step::Kind::Cancel:
                m_Controller->OnTouchCanceled(step.id);
                break;
            }
        }
        return m_Controller->Inputs().TouchCells;
    }
};

using K = BoardInputTest;

// Makes the int4 lists readable in a failure message; an empty list gives an empty text.
std::string Describe(const std::vector<int4>& entries) {
    std::string text;
    for (const int4& e : entries) {
        text += fmt::format("({}, {}, {}, {}) ", e.x, e.y, e.z, e.w);
    }
    return text;
}

TEST_F(BoardInputTest, TouchRules) {
    using Kind = Step::Kind;
    // The whole list is compared, so order and surplus entries count as well as values.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int4> expected;
    };
    // An entry is (anchor x, anchor y, target x, target y). Example for the swipe to the right
    // inside the cell: it starts at x = 3.1 * 1.16 = 3.596 and moves to 4.196, still left of the
    // border at 4 * 1.16 = 4.64, yet the entry names cell 4. To the left, 4.524 - 0.6 = 3.924 is
    // also still in cell 3, and there the entry comes only with the move to cell 2.
    const Case cases[] = {
        {"a tap: down, then the anchored cell when it ends",
         {{Kind::Begin, 1, At(3, 4)}, {Kind::End, 1, At(3, 4)}},
         {{3, 4, kNone, kNone}, {3, 4, -1, -1}}},
        {"a drag into the neighbour swipes once; more movement and the release add nothing",
         {{Kind::Begin, 1, At(3, 4)},
          {Kind::Move, 1, At(4, 4)},
          {Kind::Move, 1, At(5, 4)},
          {Kind::Move, 1, At(4, 5)},
          {Kind::End, 1, At(4, 4)}},
         {{3, 4, kNone, kNone}, {3, 4, 4, 4}}},
        {"0.6 to the right inside the cell swipes before the edge",
         {{Kind::Begin, 1, At(3, 4, 0.1f)}, {Kind::Move, 1, {At(3, 4, 0.1f).x + 0.6f, At(3, 4).y}}},
         {{3, 4, kNone, kNone}, {3, 4, 4, 4}}},
        {"0.6 to the left inside the cell waits for the neighbour",
         {{Kind::Begin, 1, At(3, 4, 0.9f)},
          {Kind::Move, 1, {At(3, 4, 0.9f).x - 0.6f, At(3, 4).y}},
          {Kind::Move, 1, At(2, 4)}},
         {{3, 4, kNone, kNone}, {3, 4, 2, 4}}},
        {"dx 0.6 and dy -0.7 inside the cell is a downward swipe",
         {{Kind::Begin, 1, At(3, 4, 0.2f, 0.9f)},
          {Kind::Move, 1, {At(3, 4, 0.2f).x + 0.6f, At(3, 4, 0.5f, 0.9f).y - 0.7f}}},
         {{3, 4, kNone, kNone}, {3, 4, 3, 3}}},
        {"a jump of two cells re-anchors without an entry; the next step swipes from there",
         {{Kind::Begin, 1, At(3, 4)}, {Kind::Move, 1, At(5, 4)}, {Kind::Move, 1, At(6, 4)}},
         {{3, 4, kNone, kNone}, {5, 4, 6, 4}}},
        {"a touch beside the board that slides onto it is tracked from there, without a down entry",
         {{Kind::Begin, 1, {-1.0f, At(0, 4).y}}, {Kind::Move, 1, At(0, 4)}, {Kind::Move, 1, At(1, 4)}},
         {{0, 4, 1, 4}}},
        {"0.2 beside the board's edge maps to the edge cell",
         {{Kind::Begin, 1, {-0.2f, At(0, 2).y}}},
         {{0, 2, kNone, kNone}}},
        {"0.3 beside it maps to nothing",
         {{Kind::Begin, 1, {-0.3f, At(0, 2).y}}, {Kind::End, 1, {-0.3f, At(0, 2).y}}},
         {}},
        {"the line x = 1.16 belongs to cell 0", {{Kind::Begin, 1, {kCell, At(0, 0).y}}}, {{0, 0, kNone, kNone}}},
        {"a cancelled touch leaves no tap",
         {{Kind::Begin, 1, At(3, 4)}, {Kind::Cancel, 1, {}}, {Kind::End, 1, At(3, 4)}},
         {{3, 4, kNone, kNone}}},
        {"two fingers swipe in the order they are handled",
         {{Kind::Begin, 1, At(1, 1)}, {Kind::Begin, 2, At(6, 6)}, {Kind::Move, 2, At(6, 7)}, {Kind::Move, 1, At(2, 1)}},
         {{1, 1, kNone, kNone}, {6, 6, kNone, kNone}, {6, 6, 6, 7}, {1, 1, 2, 1}}},
        {"a swipe toward a cell off the board is still reported",
         {{Kind::Begin, 1, At(8, 4, 0.1f)}, {Kind::Move, 1, {At(8, 4, 0.1f).x + 0.65f, At(8, 4).y}}},
         {{8, 4, kNone, kNone}, {8, 4, 9, 4}}},
    };
    for (const Case& c : cases) {
        // Each case starts with nothing tracked.
        for (int id : {1, 2}) {
            // Several cases end with a finger still down. Cancelling clears that without leaving a
            // tap; a case that uses another id needs it added to this loop.
            m_Controller->OnTouchCanceled(id);
        }
        const std::vector<int4> entries = Run(c.steps);
        EXPECT_EQ(entries, c.expected) << c.name << ": got " << Describe(entries);
    }
}

// The board is centred on the world origin, so the origin lies at 4.5 * 1.16 = 5.22 on both axes,
// in the middle of cell (4, 4).
TEST_F(BoardInputTest, WorldOriginMapsToTheCentreCell) {
    int2 cell;
    float2 local;
    const auto* camera = m_CameraObject->GetComponent<platform::ui::Camera>();
    const platform::ui::Vector3 origin = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m_Controller->TryGetCellPos(platform::ui::Vector2{origin.x, origin.y}, cell, local));
    EXPECT_EQ(cell, (int2{4, 4}));
    EXPECT_NEAR(local.x, 5.22f, 1e-3f);
    EXPECT_NEAR(local.y, 5.22f, 1e-3f);
    // A false result still writes a cell: x = -0.1 gives column 0, and y = 1.0 is below 1.16, so
    // row 0. Callers must check the result, not the cell.
    EXPECT_FALSE(m_Controller->TryGetCellPos(float2{-0.1f, 1.0f}, cell));
    EXPECT_EQ(cell, (int2{0, 0}));
}

TEST_F(BoardInputTest, MissingCellsDoNotTakeTouches) {
    // The fixture's constructor has already set up a full board, so this test starts over with a
    // fresh controller.
    m_Controller = std::make_unique<ViewController>();
    m_Controller->Init(*m_Config, nullptr, &m_LevelActions, &m_Sounds, &m_Haptics, m_Root, m_CameraObject,
                       EMatchActivity::None);
    // The list names the cells that exist; (1, 1) is left out.
    InitBoard(3, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}});
    EXPECT_EQ(Run({{Step::Kind::Begin, 1, At(1, 1)}}), std::vector<int4>{});
    // The touch is still noted for the frame although no cell took it.
    EXPECT_TRUE(m_Controller->Inputs().IsTouchThisFrame);
}

// The three flags are held, pressed this frame and released this frame.
TEST_F(BoardInputTest, APointerButtonIsTouchTenThousand) {
    m_Controller->Inputs().TouchCells.clear();
    const auto down = ScreenOfCell({2, 2});
    m_Controller->HandleTouchSimulation(true, true, false, down, ViewController::PenTouchId);
    m_Controller->HandleTouchSimulation(true, false, false, ScreenOfCell({2, 3}), ViewController::PenTouchId);
    m_Controller->HandleTouchSimulation(false, false, true, ScreenOfCell({2, 3}), ViewController::PenTouchId);
    // The release adds no tap because the touch has already swiped.
    EXPECT_EQ(m_Controller->Inputs().TouchCells, (std::vector<int4>{{2, 2, kNone, kNone}, {2, 2, 2, 3}}));
    // Neither pressed nor released while tracked: cancelled, no entry.
    m_Controller->HandleTouchSimulation(true, true, false, down, ViewController::PenTouchId);
    m_Controller->HandleTouchSimulation(false, false, false, down, ViewController::PenTouchId);
    m_Controller->HandleTouchSimulation(false, false, true, down, ViewController::PenTouchId);
    // Two entries from the first sequence plus the second press. Had the touch still been tracked,
    // the release would have added a tap as a fourth.
    EXPECT_EQ(m_Controller->Inputs().TouchCells.size(), 3u);
}

// The platform's touches, read in the controller's update: only while input is on and no panel covers the
// board; a held mouse is a touch.
TEST_F(BoardInputTest, TouchesAreReadThroughThePlatformOnlyWhenInputIsOnAndUncovered) {
    m_Controller->Inputs().TouchCells.clear();
    auto& input = m_UI.GetTestInput();
    m_Controller->CoveredUI = 1;
    input.PointerDown(ScreenOfCell({1, 1}));
    // Each pointer event gets its own frame and controller update, so press, move and release are
    // read one at a time.
    RunFrame();
    m_Controller->OnUpdate(false);
    EXPECT_TRUE(m_Controller->Inputs().TouchCells.empty());
    input.PointerUp(ScreenOfCell({1, 1}));
    RunFrame();
    m_Controller->OnUpdate(false);
    EXPECT_TRUE(m_Controller->Inputs().TouchCells.empty()) << "a release under a panel leaves no entry";

    // The press under the panel has been released by now, so the next one starts a new touch.
    m_Controller->CoveredUI = 0;
    input.PointerDown(ScreenOfCell({1, 1}));
    RunFrame();
    m_Controller->OnUpdate(false);
    input.PointerMove(ScreenOfCell({1, 2}));
    RunFrame();
    m_Controller->OnUpdate(false);
    input.PointerUp(ScreenOfCell({1, 2}));
    RunFrame();
    m_Controller->OnUpdate(false);
    EXPECT_EQ(m_Controller->Inputs().TouchCells, (std::vector<int4>{{1, 1, kNone, kNone}, {1, 1, 1, 2}}));

    m_Controller->Inputs().TouchCells.clear();
    m_Controller->UpdateInput = false;
    input.PointerDown(ScreenOfCell({1, 1}));
    RunFrame();
    m_Controller->OnUpdate(false);
    // The paused update must leave no entry either, with the pointer still down.
    m_Controller->OnUpdate(true);
    EXPECT_TRUE(m_Controller->Inputs().TouchCells.empty());
}

} // namespace
} // namespace orvel::match3::view::test
