// The tutorial overlay and the tutorial message handler: frame pieces round highlighted cells, the mask's
// touch filter, gestures, highlights and arrows, the scale factor, and the undo of a step.

#include "ViewFixture.h"

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/tutorial/ViewTutorialConfig.h"
#include "match3/view/views/ViewCellGroupConfig.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/ui/input/EventData.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace orvel::match3::view::test {
namespace {

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::Transform;
using platform::ui::Vector2;
using platform::ui::Vector3;

// Corners are in cell units, and a cell's corners lie at halves: cell (2, 3) reaches from 1.5 to
// 2.5 in x and from 2.5 to 3.5 in y.
struct Piece {
    float x, y; // corner
    int number;
    // Orders by x, then y, then number, so an expected list has to be written column by column and
    // upwards within a column.
    friend bool operator<(const Piece& a, const Piece& b) {
        return std::tie(a.x, a.y, a.number) < std::tie(b.x, b.y, b.number);
    }
    // Compares the floats exactly, without a tolerance, so an expected corner must be just what
    // Pieces() computes.
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Tests drive the overlay with Fire and Finish, which share one message, and then read the result
// back through Overlay() and Pieces().
class TutorialViewTest : public ViewFixture {
protected:
    // The texts go into the fake asset source before the spawner is asked to load them, and the
    // loop polls until the preload is done. The 9 x 9 board puts cell (4, 4) at the world's
    // origin, which Pieces() relies on.
    TutorialViewTest() {
        AddContentAsset(*m_Assets, "tutorial");
        AddContentAsset(*m_Assets, "grid_tutorial");
        m_Controller->ViewSpawner()->Load("tutorial");
        m_Controller->ViewSpawner()->Load("grid_tutorial");
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        InitBoard(9, 9);
    }

    // Starts a step. The number of poses picks the gesture: two give a swipe from the first to the
    // second, one gives a tap, none gives no gesture. The message is the fixture's own member, so
    // a later Finish starts from the values left here.
    TutorialActionParam& Fire(std::vector<int32_t> keys, std::vector<int2> cells, std::vector<int2> poses,
                              std::string text = "", std::vector<int32_t> uiTypes = {}) {
        m_Param.TutorialActionType = ETutorialActionType::Fire;
        m_Param.HighlightChipKeys = std::move(keys);
        m_Param.HighlightCells = std::move(cells);
        m_Param.SwapTipPoses = std::move(poses);
        m_Param.TextKey = std::move(text);
        m_Param.TextOffset = {0, -360};
        m_Param.UITypes = std::move(uiTypes);
        m_Controller->ExecuteActions({&m_Param});
        return m_Param;
    }
    // Ends the step with the same message. HighlightCells and TextOffset are not touched, so the
    // message still carries the cells of the step it ends; the poses, text and UI types are
    // emptied.
    void Finish(std::vector<int32_t> keys) {
        m_Param.TutorialActionType = ETutorialActionType::Finish;
        m_Param.HighlightChipKeys = std::move(keys);
        m_Param.SwapTipPoses.clear();
        m_Param.TextKey.clear();
        m_Param.UITypes.clear();
        m_Controller->ExecuteActions({&m_Param});
    }
    // Null when the controller holds no valid overlay or when the view's config is of another
    // type, so a test that may meet either asserts on it first.
    ViewTutorialConfig* Overlay() {
        return m_Controller->Tutorial.IsVaild()
                   ? dynamic_cast<ViewTutorialConfig*>(m_Controller->Tutorial.Item->GetViewConfig())
                   : nullptr;
    }
    // The active frame pieces: their corners (in cells) and piece numbers, read from their sprite.
    std::vector<Piece> Pieces() {
        std::vector<Piece> pieces;
        // Looks through the direct children of the board's root, where pieces sit beside other
        // cell views; the key tells them apart, and inactive ones do not count.
        for (size_t i = 0; i < m_Root->GetChildCount(); ++i) {
            GameObject* child = m_Root->GetChild(i);
            auto* cell = child->GetComponent<ViewCellConfig>();
            if (cell == nullptr || !child->IsActiveInHierarchy() || cell->Key != "grid_tutorial" ||
                cell->m_LTRenderer == nullptr || cell->m_LTRenderer->GetSprite() == nullptr) {
                continue;
            }
            const std::string& name = cell->m_LTRenderer->GetSprite()->name;
            // The piece number is the digits after the last "grade" in the sprite's name, and 5 is
            // the length of that word: a name ending in "grade12" gives 12.
            const int number = std::stoi(name.substr(name.rfind("grade") + 5));
            const Vector3 p = Transform::Of(child)->GetPosition();
            if (p.x > 1000.0f) {
                continue; // parked by the spawner
            }
            // Turns a world position back into cells. With CellSize 1.16, x = -2.9 gives -2.9 /
            // 1.16 + 4 = 1.5. The 4 is the middle cell of a 9 x 9 board, so another board size
            // would need another offset.
            pieces.push_back({p.x / ViewController::CellSize + 4.0f, p.y / ViewController::CellSize + 4.0f, number});
        }
        // Child order depends on how the pieces were spawned, so the list is sorted before it is
        // compared.
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    }

    // Kept between calls: what Fire sets and Finish does not overwrite stays in it until the next
    // Fire.
    TutorialActionParam m_Param;
};

// A corner shared by two highlighted cells gets one piece whose number covers both, so two
// neighbours need six pieces, not eight.
TEST_F(TutorialViewTest, HighlightedCellsGetOneFramePiecePerCorner) {
    struct Case {
        const char* name;
        std::vector<int2> cells;
        std::vector<Piece> pieces;
    };
    // A number is the sum of the highlighted cells round its corner: 1 for the cell up-left of it,
    // 2 up-right, 4 down-right, 8 down-left. Between cells (2, 3) and (3, 3) the lower corner has
    // 1 + 2 = 3 and the upper one 8 + 4 = 12.
    const std::vector<Case> cases = {
        {"one cell", {{2, 3}}, {{1.5f, 2.5f, 2}, {1.5f, 3.5f, 4}, {2.5f, 2.5f, 1}, {2.5f, 3.5f, 8}}},
        {"two side by side",
         {{2, 3}, {3, 3}},
         {{1.5f, 2.5f, 2}, {1.5f, 3.5f, 4}, {2.5f, 2.5f, 3}, {2.5f, 3.5f, 12}, {3.5f, 2.5f, 1}, {3.5f, 3.5f, 8}}},
        {"a corner of the board", {{0, 0}}, {{-0.5f, -0.5f, 2}, {-0.5f, 0.5f, 4}, {0.5f, -0.5f, 1}, {0.5f, 0.5f, 8}}},
    };
    // Each case is finished before the next starts, and Pieces() must then be empty, so no piece
    // of one case can be counted in another.
    for (const Case& c : cases) {
        Fire({}, c.cells, {});
        EXPECT_EQ(Pieces(), c.pieces) << c.name;
        EXPECT_TRUE(m_Controller->IsTutorialMaskVisible()) << c.name;
        Finish({});
        EXPECT_TRUE(Pieces().empty()) << c.name;
    }
    EXPECT_FALSE(m_Controller->IsTutorialMaskVisible());
}

// Key 99 has no chip on the board: both the step and its end have to pass over it and still treat
// chips 11 and 12.
TEST_F(TutorialViewTest, AStepLiftsItsChipsAndItsEndPutsThemBack) {
    AddChip(1, {4, 5}, 11);
    AddChip(2, {4, 6}, 12);
    AddChip(3, {0, 0}, 13);
    std::map<int32_t, std::vector<int>> orders;
    Fire({11, 12, 99}, {{4, 5}, {4, 6}}, {{4, 5}, {4, 6}}, "Tutorial_Level1_Swap");
    // Reads the sorting order of the chip's first renderer, which stands for the whole chip. The
    // chip is looked up again on each call, so the value is the current one.
    const auto order = [&](int32_t key) {
        const ViewChip* chip = m_Controller->GetChip(key);
        const auto& renders = chip->GetViewConfig()->m_Renders;
        return renders.front().Renders.front()->GetSortingOrder();
    };
    EXPECT_GE(order(11), 21000);
    EXPECT_GE(order(12), 21000);
    // Chip 13 is on the board but not among the step's keys, so it must stay below the order the
    // other two are lifted to.
    EXPECT_LT(order(13), 21000);
    EXPECT_EQ(m_LevelActions.MatchActionTypes.back(), static_cast<int32_t>(EMatchActionType::ShowTutorial));
    Finish({11, 12, 99});
    EXPECT_LT(order(11), 21000);
    EXPECT_LT(order(12), 21000);
    EXPECT_EQ(m_LevelActions.MatchActionTypes.back(), static_cast<int32_t>(EMatchActionType::HideTutorial));
    // The overlay is kept for the next step.
    EXPECT_TRUE(m_Controller->Tutorial.IsVaild());
    // The handle is taken while the overlay is hidden; equality after the next Fire shows that the
    // step reused that view and did not spawn a second one.
    Handle<View> overlay = m_Controller->Tutorial;
    Fire({}, {}, {});
    EXPECT_EQ(m_Controller->Tutorial, overlay);
}

// The gesture stands on the first pose, and the direction comes from the first pose to the second,
// with y growing upwards: (4, 5) to (4, 6) is "slide_up".
TEST_F(TutorialViewTest, GesturesShowTheTapOrTheSwipeInTheStepsDirection) {
    struct Case {
        std::vector<int2> poses;
        const char* slide; // null: the tap
    };
    const std::vector<Case> cases = {
        {{{4, 5}, {4, 6}}, "slide_up"},
        {{{4, 6}, {4, 5}}, "slide_down"},
        {{{5, 2}, {4, 2}}, "slide_left"},
        {{{4, 2}, {5, 2}}, "slide_right"},
        {{{3, 3}}, nullptr},
    };
    for (const Case& c : cases) {
        Fire({}, {}, c.poses);
        ViewTutorialConfig* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        const Vector3 first = m_Controller->GetPos(c.poses[0]);
        // The overlay owns both gestures and a step shows one of them, so the case names the one
        // to see and the other has to be off.
        ViewTutorialGesture* shown = c.slide != nullptr ? overlay->m_SlideSpine : overlay->m_ClickSpine;
        ViewTutorialGesture* hidden = c.slide != nullptr ? overlay->m_ClickSpine : overlay->m_SlideSpine;
        // The shown gesture is checked together with its parents, the hidden one by its own flag,
        // so a hidden parent could not pass for a switched-off gesture.
        EXPECT_TRUE(shown->GetGameObject()->IsActiveInHierarchy());
        EXPECT_FALSE(hidden->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(shown->CurrentAnimation(), c.slide != nullptr ? c.slide : "click");
        const Vector3 at = Transform::Of(shown->GetGameObject())->GetPosition();
        EXPECT_NEAR(at.x, first.x, 1e-4f);
        EXPECT_NEAR(at.y, first.y, 1e-4f);
        // Holds for the tap as well as for the swipes: any step with a pose makes the filter treat
        // the touch as one for the board.
        EXPECT_TRUE(overlay->m_RaycastFilter->IsChessboardTutorial);
        Finish({});
    }
    // No gesture and no text: neither shows.
    Fire({}, {}, {});
    EXPECT_FALSE(Overlay()->m_ClickSpine->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(Overlay()->m_SlideSpine->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(Overlay()->m_TextCanvas->IsActiveSelf());
}

// The filter answers true when the mask itself takes the touch and false when the touch goes on to
// what lies beneath, so "masked" is the expected return value as it stands.
TEST_F(TutorialViewTest, TheMasksTouchFilterLetsThroughOnlyWhatTheStepAllows) {
    Fire({}, {}, {});
    ViewTutorialMaskRaycastFilter& filter = *Overlay()->m_RaycastFilter;
    // A button on an overlay canvas at (100..200, 300..340) in screen pixels.
    GameObject* canvas = m_Engine.GetScene().CreateObject("Hud");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<platform::ui::Canvas>();
    GameObject* button = canvas->CreateChild("Hammer");
    auto* rect = button->AddComponent<RectTransform>();
    // With both anchors and the pivot at zero, the anchored position is the lower-left corner, so
    // the size of 100 x 40 can be read straight off as the rectangle's extent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 40});
    rect->SetAnchoredPosition({100, 300});
    m_UI.PrepareFrame();

    // One object plays all four handlers. The any-click and mask-click interfaces share the
    // OnClick() without arguments, so both log the same "click" and the test tells them apart by
    // count alone.
    struct Handlers final : IUIAnyPressHandler, IUIAnyClickHandler, IUIMaskClickHandler, IUINewbieClickHandler {
        void OnPress() override { log.push_back("press"); }
        void OnClick() override { log.push_back("click"); }
        void OnClick(Vector2 point, Vector2 min, Vector2 max) override {
            log.push_back("newbie");
            newbie = {point.x, point.y, min.x, min.y, max.x, max.y};
        }
        std::vector<std::string> log;
        std::vector<float> newbie;
    } handlers;
    struct Case {
        const char* name;
        bool anyPress, board, rect;
        Vector2 point;
        bool masked;
    };
    // The press handler and the board gesture outrank the rectangle: the second case masks (150,
    // 320) although it lies inside. Once a rectangle is registered, the points outside it are
    // masked.
    const Case cases[] = {
        {"nothing registered: everything reaches beneath", false, false, false, {150, 320}, false},
        {"a press handler takes every touch", true, false, true, {150, 320}, true},
        {"a board gesture takes every touch", false, true, false, {10, 10}, true},
        {"inside the click rectangle: through", false, false, true, {150, 320}, false},
        {"on its edge: through", false, false, true, {100, 300}, false},
        {"outside it: taken", false, false, true, {250, 320}, true},
    };
    for (const Case& c : cases) {
        // Clears the handlers and rectangles of the case before; without it a rectangle left over
        // would mask points in a case that registers nothing.
        filter.Reset();
        filter.AnyPress = c.anyPress ? &handlers : nullptr;
        filter.IsChessboardTutorial = c.board;
        if (c.rect) {
            filter.AddClickRect(static_cast<int>(ETutorialUIType::Hammer), rect);
        }
        EXPECT_EQ(filter.IsRaycastLocationValid(c.point, nullptr), c.masked) << c.name;
    }

    // A tap on the mask: any-click, mask-click, then the newbie handler with the first rectangle's corners.
    filter.Reset();
    filter.AnyClick = &handlers;
    filter.MaskClick = &handlers;
    filter.NewbieClick = &handlers;
    filter.AddClickRect(static_cast<int>(ETutorialUIType::Refresh), rect);
    platform::ui::PointerEventData tap;
    // The tap at (7, 9) is outside the rectangle, yet the newbie handler is still called: it gets
    // the point and both corners and can judge for itself.
    tap.position = {7, 9};
    filter.OnPointerClick(tap);
    EXPECT_EQ(handlers.log, (std::vector<std::string>{"click", "click", "newbie"}));
    EXPECT_EQ(handlers.newbie, (std::vector<float>{7, 9, 100, 300, 200, 340}));
}

TEST_F(TutorialViewTest, HighlightsRingTheirTargetsWithArrowsAndFollowThem) {
    // The slot and the icon have no offset of their own, so the goal's ring is expected at the
    // panel's x of -3.
    GameObject* step = m_Engine.GetScene().CreateObject("Step");
    step->AddComponent<Transform>()->SetPosition({2, 7, 0});
    GameObject* goalPanel = m_Engine.GetScene().CreateObject("Goals");
    goalPanel->AddComponent<Transform>()->SetPosition({-3, 8, 0});
    GameObject* goalSlot = goalPanel->CreateChild("Slot");
    goalSlot->AddComponent<Transform>();
    GameObject* goalIcon = goalSlot->CreateChild("Icon");
    goalIcon->AddComponent<Transform>();
    m_Controller->SetStepTransform(step);
    m_Controller->SetGoalTransform(0, goalIcon);

    // The capture has to exist before Fire, since the line about the missing target is logged
    // while the step starts.
    platform::log::Capture capture;
    // Button (12) has no target on the board: logged and skipped; the others still show.
    Fire({}, {}, {}, "",
         {static_cast<int32_t>(ETutorialUIType::Goal1), static_cast<int32_t>(ETutorialUIType::Button),
          static_cast<int32_t>(ETutorialUIType::Step)});
    EXPECT_TRUE(capture.Contains("tutorial target type 12", platform::log::Level::Error));
    ViewTutorialConfig* overlay = Overlay();
    ASSERT_EQ(overlay->m_UIHighlightDicts.size(), 2u);
    EXPECT_TRUE(overlay->IsMaskVisible());

    // The goal: a Circle20 ring of (2.55, 5.05) at unit scale, the left arrow beside it at (2, 0, 0).
    ViewTutorialUIHighlight* goal = overlay->m_UIHighlightDicts.at(static_cast<int>(ETutorialUIType::Goal1));
    // The first target takes the highlight the overlay already has; the second target gets another
    // object, as the check on the moves counter shows.
    EXPECT_EQ(goal, overlay->m_UIHighlight);
    EXPECT_EQ(goal->mask->GetSprite(), goal->circle20Mask);
    EXPECT_FLOAT_EQ(goal->mask->GetSize().x, 2.55f);
    EXPECT_FLOAT_EQ(goal->mask->GetSize().y, 5.05f);
    EXPECT_FLOAT_EQ(Transform::Of(goal->GetGameObject())->GetLocalScale().x, 1.0f);
    EXPECT_TRUE(goal->m_LeftArrow->IsActiveSelf());
    EXPECT_FALSE(goal->m_RightArrow->IsActiveSelf());
    EXPECT_FLOAT_EQ(Transform::Of(goal->m_LeftArrow)->GetLocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(Transform::Of(goal->m_LeftArrow)->GetLocalScale().x, 1.0f);
    EXPECT_NEAR(Transform::Of(goal->GetGameObject())->GetPosition().x, -3.0f, 1e-4f);

    // The moves counter: a Circle that closes in from 50 x 50 to 1 x 1 in half a second.
    ViewTutorialUIHighlight* moves = overlay->m_UIHighlightDicts.at(static_cast<int>(ETutorialUIType::Step));
    EXPECT_NE(moves, goal);
    // Read before any frame has run, so this is the starting size; the loop below then runs past
    // the end of the closing and expects the final size.
    EXPECT_FLOAT_EQ(moves->mask->GetSize().x, 50.0f);
    for (int i = 0; i < 40; ++i) {
        RunFrame();
    }
    EXPECT_FLOAT_EQ(moves->mask->GetSize().x, 1.0f);

    // Followed targets are tracked after every frame.
    Transform::Of(step)->SetPosition({1, 6, 0});
    RunFrame();
    EXPECT_NEAR(Transform::Of(moves->GetGameObject())->GetPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Transform::Of(moves->GetGameObject())->GetPosition().y, 6.0f, 1e-4f);

    // The next step starts empty; the copy waits as a spare.
    Finish({});
    Fire({}, {}, {});
    EXPECT_TRUE(Overlay()->m_UIHighlightDicts.empty());
    // Two highlights were shown but one is pooled: the overlay's own m_UIHighlight is not counted
    // as a spare.
    EXPECT_EQ(Overlay()->m_UIHighlightPools.size(), 1u);
}

// The target has to be registered before Fire. Its canvas sits on the parent, and it is that
// canvas whose sorting layer the step changes and the end restores.
TEST_F(TutorialViewTest, BoosterTargetsRiseToTheInterfaceLayerAndStayTappable) {
    GameObject* bar = m_Engine.GetScene().CreateObject("Bar");
    bar->AddComponent<RectTransform>();
    auto* canvas = bar->AddComponent<platform::ui::Canvas>();
    GameObject* hammer = bar->CreateChild("Hammer");
    auto* rect = hammer->AddComponent<RectTransform>();
    m_Controller->SetPropTransform(EPropId::Hammer, hammer);
    Fire({}, {}, {}, "", {static_cast<int32_t>(ETutorialUIType::Hammer)});
    EXPECT_EQ(canvas->GetSortingLayerName(), ViewSortingLayerID::NameOf(ViewSortingLayerID::UI()));
    ViewTutorialUIHighlight* highlight = Overlay()->m_UIHighlight;
    EXPECT_TRUE(highlight->m_RightArrow->IsActiveSelf());
    EXPECT_FLOAT_EQ(highlight->mask->GetSize().x, 50.0f); // closing in on (0, 0)
    // The click rectangle is the booster's own transform, kept under its target type, so touches
    // on the booster pass through the mask.
    EXPECT_EQ(Overlay()->m_RaycastFilter->ClickRectTransforms.at(static_cast<int>(ETutorialUIType::Hammer)), rect);
    Finish({});
    EXPECT_EQ(canvas->GetSortingLayerName(), "Default");
}

TEST_F(TutorialViewTest, FramePiecesTakeTheMasksAlphaAndTheSkipButtonAsksToSkip) {
    Fire({}, {{1, 1}}, {});
    ViewTutorialConfig* overlay = Overlay();
    // The mask comes up with the open state; the frame pieces follow its alpha.
    for (int i = 0; i < 30; ++i) {
        RunFrame();
    }
    const float alpha = overlay->m_Mask->GetColor().a;
    EXPECT_NEAR(alpha, 0.72f, 1e-3f);
    // The overlay remembers the mask's alpha as last seen, and after the frames above it must have
    // caught up with the mask.
    EXPECT_FLOAT_EQ(overlay->m_MaskLastAlpha, alpha);
    int pieces = 0;
    for (size_t i = 0; i < m_Root->GetChildCount(); ++i) {
        auto* cell = m_Root->GetChild(i)->GetComponent<ViewCellConfig>();
        // The same choice of children as in Pieces(), including the limit that leaves out parked
        // ones, but here the renderer's colour is needed. One cell has four corners, hence four
        // pieces.
        if (cell != nullptr && cell->Key == "grid_tutorial" && m_Root->GetChild(i)->IsActiveInHierarchy() &&
            Transform::Of(m_Root->GetChild(i))->GetPosition().x < 1000.0f) {
            EXPECT_NEAR(cell->m_LTRenderer->GetColor().a, alpha, 1e-3f);
            ++pieces;
        }
    }
    EXPECT_EQ(pieces, 4);

    ASSERT_TRUE(overlay->m_SkipButton->GetGameObject()->IsActiveInHierarchy());
    // Raises the click directly, without a pointer. The flag is read with no frame in between, as
    // it belongs to the current frame's input.
    overlay->m_SkipButton->OnClick().Invoke();
    EXPECT_TRUE(m_Controller->Inputs().IsSkipTutorialThisFrame);
}

// The level screen asks every frame whether the overlay is up: shown, hidden, and torn down with the board's
// objects at the level's end while the controller lives on.
TEST_F(TutorialViewTest, TheOverlayReadsAsUpOnlyWhileItsObjectIsShown) {
    EXPECT_FALSE(m_Controller->IsTutorialVisible()) << "none yet";
    Fire({}, {{1, 1}}, {}, "tutorial_level1_step1");
    EXPECT_TRUE(m_Controller->IsTutorialVisible());
    Finish({});
    EXPECT_FALSE(m_Controller->IsTutorialVisible()) << "hidden";
    Fire({}, {{1, 1}}, {}, "tutorial_level1_step1");
    ASSERT_TRUE(m_Controller->IsTutorialVisible()) << "shown again";
    // The object goes away while the controller still exists. A frame runs before the queries,
    // which must then answer false rather than reach for the destroyed overlay.
    platform::Destroy(Overlay()->GetGameObject());
    RunFrame();
    EXPECT_FALSE(m_Controller->IsTutorialVisible()) << "destroyed";
    EXPECT_FALSE(m_Controller->IsTutorialMaskVisible());
}

TEST_F(TutorialViewTest, TheOverlayScalesByTheScreensShape) {
    struct Case {
        float width, height, factor;
    };
    // The factor is 2.1653333 divided by width / height, held between 1 and 3. 1536 / 2048 = 0.75
    // gives 2.8871; 1170 / 2532 = 0.4621 would give 4.69 and is cut to 3; a square screen gives
    // 2.1653 itself.
    const Case cases[] = {
        {1080, 1920, 3.0f},       // 2.1653 / 0.5625 = 3.85, capped
        {1170, 2532, 3.0f},       // 9 : 19.5
        {1536, 2048, 2.8871111f}, // 3 : 4
        {2436, 1125, 1.0f},       // wider than the stand: floor of 1
        {1000, 1000, 2.1653333f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ViewTutorialConfig::ComputeScaleFactor(c.width, c.height), c.factor, 1e-4f) << c.width;
    }
    Fire({}, {}, {});
    // 540 x 960 here: authored at scale 3, drawn at 1.
    EXPECT_FLOAT_EQ(Overlay()->ScaleFactor, 3.0f);
    EXPECT_FLOAT_EQ(Transform::Of(Overlay()->GetGameObject())->GetLocalScale().x, 1.0f);
}

} // namespace
} // namespace orvel::match3::view::test
