/*
 * Drives the room camera mover with simulated touches, one engine frame at a time, and checks
 * where the main camera ends up. The fixture builds a camera and a room with a backdrop, and its
 * helpers follow each pointer event with a frame so that the mover sees every step. The camera
 * keeps its position between gestures, so table cases reset it first, while some checks continue
 * from where the last gesture ended. Dragging moves x and y, pinching moves z, and touches on UI
 * or a covering panel must leave the camera alone.
 */
#include "RoomTestSupport.h"

#include "meta/main_screen/main/UIMainBase.h"
#include "meta/rooms/RoomMove.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel::test {
namespace {

using meta::rooms::RoomMove;
using platform::GameObject;
using platform::ui::Vector2;
using platform::ui::Vector3;

// A 40 x 20 unit backdrop at z 0 and the main camera at the farthest distance, -9: at 60 degrees the clamp
// allows |y| <= 10 - 9 tan 30 = 4.804 and |x| <= 20 - 9 tan 30 x 2.1641 = 8.755.
class RoomCameraTest : public RoomTest {
protected:
    RoomCameraTest() {
        // Made before the room is switched on, so the main camera exists when the mover wakes.
        m_camera = MakeCamera();
        GameObject* room = World("Room");
        room->SetActive(false); // the mover wakes once its target is set, as a loaded room's does
        GameObject* backdrop = World("SceneCanvas", room);
        // The sprite is 4000 x 2000 pixels at 100 pixels to the unit, which gives the extents of
        // 20 and 10 checked below.
        backdrop->AddComponent<platform::ui::SpriteRenderer>()->SetSprite(
            platform::ui::Sprite::Create("Room/Backdrop", {0, 0, 4000, 2000}));
        m_move = room->AddComponent<RoomMove>();
        m_move->target = backdrop;
        room->SetActive(true);
        // Runs the mover's first frame, so each test starts with the camera already placed.
        Frames(1);
    }

    Vector3 CameraAt() const { return m_camera->GetComponent<platform::ui::Transform>()->GetLocalPosition(); }
    platform::ui::TestInput& Touch() { return m_ui.GetTestInput(); }
    // One finger down at `from`, then one move per frame by `step`, `moves` times (still held).
    void Drag(Vector2 from, Vector2 step, int moves, int finger = 0) {
        // The press gets a frame of its own, so the first move already counts as a full step: ten
        // moves of 20 pixels make 200 pixels of drag.
        Touch().PointerDown(from, finger);
        Frames(1);
        for (int i = 1; i <= moves; ++i) {
            // Each position is worked out from the start and not from the last one, so the finger
            // ends at exactly from + step * moves.
            Touch().PointerMove(from + step * static_cast<float>(i), finger);
            Frames(1);
        }
    }
    // The lift may name another place than the last move; the drag table lifts at the starting
    // point and still expects the whole drag to stand.
    void Lift(Vector2 at, int finger = 0) {
        Touch().PointerUp(at, finger);
        Frames(1);
    }

    GameObject* m_camera = nullptr;
    RoomMove* m_move = nullptr;
};

TEST_F(RoomCameraTest, StartsAtTheFarthestDistanceWithItsSizeFromTheFieldOfView) {
    EXPECT_EQ(CameraAt().z, -9.0f);
    EXPECT_EQ(m_move->OriginPoint().z, -9.0f);
    // 0.5236 is 30 degrees in radians, half the field of view, so the size is about 9 x 0.577 =
    // 5.196.
    EXPECT_NEAR(m_camera->GetComponent<platform::ui::Camera>()->GetOrthographicSize(), 9.0f * std::tan(0.5236f), 1e-3f);
    EXPECT_FLOAT_EQ(m_move->BoundsExtents().x, 20.0f);
    EXPECT_FLOAT_EQ(m_move->BoundsExtents().y, 10.0f);
}

TEST_F(RoomCameraTest, OneFingerDragsMoveWithTheFingerPastTheThresholdAndStayInsideTheBackdrop) {
    struct Case {
        const char* name;
        Vector2 step;
        int moves;
        Vector3 expected;
    };
    // At distance 9 a pixel is worth 0.005 units: 200 pixels right and 100 down give 1.0 and -0.5.
    // A step has to be longer than one pixel to count, so {1, 0} does nothing while {1, 1}, about
    // 1.41 long, moves. The clamped cases ask for 20 units on each axis.
    const Case cases[] = {
        {"a pixel a frame is no drag", {1, 0}, 10, {0, 0, -9}},
        {"a diagonal pixel is more than one", {1, 1}, 10, {10 * 0.005f, 10 * 0.005f, -9}},
        {"twenty pixels a frame", {20, -10}, 10, {1.0f, -0.5f, -9}},
        {"clamped right and up", {400, 400}, 10, {8.7549f, 4.8038f, -9}},
        {"clamped left and down", {-400, -400}, 10, {-8.7549f, -4.8038f, -9}},
    };
    for (const Case& c : cases) {
        m_move->ResetCameraPosition();
        Drag({540, 960}, c.step, c.moves);
        Lift({540, 960});
        const Vector3 at = CameraAt();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f) << c.name;
    }
    // The wanted position stays where the camera is, so a drag back starts from the limit at once.
    Drag({540, 960}, {20, 0}, 1);
    // The case before asked for -20 and stopped at -8.7549. Twenty pixels back are 0.1 units, so
    // the camera is at -8.6549 at once; had the overshoot been kept, it would still sit at the
    // limit.
    EXPECT_NEAR(CameraAt().x, -8.7549f + 0.1f, 1e-3f);
}

TEST_F(RoomCameraTest, PinchesZoomByTheSecondFingerOnlyWithinTheRange) {
    struct Case {
        const char* name;
        int movingFinger;
        float spreadPerFrame; // pixels the moving finger moves away from the other one
        int moves;
        float z;
    };
    // A pixel of spread is worth 0.01 units: 4 x 50 pixels bring the camera from -9 to -7. Ten
    // steps of 200 would be 20 units and stop at -3, and pinching in from the farthest distance
    // has nowhere to go.
    const Case cases[] = {
        {"spreading brings it nearer", 1, 50, 4, -9.0f + 200 * 0.01f},
        {"spreading past the nearest stops there", 1, 200, 10, -3.0f},
        {"pinching in past the farthest stops there", 1, -20, 10, -9.0f},
        {"only the first finger moving does not zoom", 0, -50, 4, -9.0f},
    };
    for (const Case& c : cases) {
        m_move->ResetCameraPosition();
        const Vector2 p0{540, 700};
        const Vector2 p1{540, 1100};
        Touch().PointerDown(p0, 0);
        Touch().PointerDown(p1, 1);
        Frames(1);
        for (int i = 1; i <= c.moves; ++i) {
            if (c.movingFinger == 1) {
                Touch().PointerMove(p1 + Vector2{0, c.spreadPerFrame * static_cast<float>(i)}, 1);
            } else {
                // Finger 0 has the smaller y, so its negative steps also widen the gap, from 400
                // to 600 pixels. A zoom based on the gap alone would reach -7 here instead of
                // staying at -9.
                Touch().PointerMove(p0 + Vector2{0, c.spreadPerFrame * static_cast<float>(i)}, 0);
            }
            Frames(1);
        }
        EXPECT_NEAR(CameraAt().z, c.z, 1e-3f) << c.name;
        // Both fingers go up and a frame runs, so the next case begins with a new gesture.
        Touch().PointerUp(p0, 0);
        Touch().PointerUp(p1, 1);
        Frames(1);
    }
}

TEST_F(RoomCameraTest, AGestureBegunOverTheUIMovesNothingUntilEveryFingerIsLifted) {
    GameObject* canvas = Scene().CreateObject("Canvas");
    canvas->AddComponent<platform::ui::RectTransform>();
    canvas->AddComponent<platform::ui::Canvas>();
    canvas->AddComponent<platform::ui::GraphicRaycaster>();
    GameObject* button = canvas->CreateChild("Button");
    auto* rect = button->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta({200, 200});
    rect->SetAnchoredPosition({0, -800}); // around (540, 160)
    button->AddComponent<platform::ui::Image>();
    Frames(1);

    // The button covers y from 60 to 260 and the finger ends at 460, so most of the drag happens
    // off the button. Where the press began decides, not where the finger is now.
    Drag({540, 160}, {0, 30}, 10); // starts on the button and leaves it
    EXPECT_TRUE(m_move->IsOverUI());
    EXPECT_EQ(CameraAt().y, 0.0f);
    Lift({540, 460});
    EXPECT_FALSE(m_move->IsOverUI());

    Drag({540, 960}, {0, 30}, 2); // away from the button
    // Two moves of 30 pixels at 0.005 units each give 0.3, so the blocked gesture left nothing
    // behind.
    EXPECT_NEAR(CameraAt().y, 0.3f, 1e-4f);
    Lift({540, 1020});
}

TEST_F(RoomCameraTest, CoveredByAPanelItStaysAndClampsAgainWhenUncovered) {
    Drag({540, 960}, {100, 0}, 5);
    Lift({1040, 960});
    // 500 pixels of drag, about 2.5 units and well inside the limit, so a second drag that got
    // through would show as a change.
    const float x = CameraAt().x;
    meta::main_screen::UIMainBase::OnStateUpdate().Invoke(false);
    EXPECT_FALSE(m_move->IsSwitchOn());
    Drag({540, 960}, {100, 0}, 5);
    Lift({1040, 960});
    EXPECT_EQ(CameraAt().x, x);

    // Moved outside the limits while switched off it stays there; the first frame after uncovering brings
    // it back to the wanted position, inside the limits.
    m_camera->GetComponent<platform::ui::Transform>()->SetLocalPosition({30, 0, -9});
    Frames(1);
    EXPECT_EQ(CameraAt().x, 30.0f);
    meta::main_screen::UIMainBase::OnStateUpdate().Invoke(true);
    Frames(1);
    EXPECT_NEAR(CameraAt().x, x, 2e-3f);
    EXPECT_EQ(CameraAt().z, -9.0f);
}

TEST_F(RoomCameraTest, AMoverWithoutATargetRemovesItselfAndNeverMovesTheCamera) {
    GameObject* other = World("Bare");
    // The object is already active, so the mover wakes with no target; the fixture avoids this by
    // switching its room off first.
    auto* bare = other->AddComponent<RoomMove>();
    Frames(1);
    // The pointer is compared but not dereferenced, because the component may already be destroyed
    // after the frame.
    EXPECT_TRUE(bare == nullptr || other->GetComponent<RoomMove>() == nullptr);
}

} // namespace
} // namespace orvel::test
