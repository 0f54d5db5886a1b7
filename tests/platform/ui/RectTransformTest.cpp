/*
 * Checks the geometry of the UI layer against numbers worked out by hand, from a single rectangle
 * in its parent up to points on the screen. The first tests place rectangles and plain transforms
 * and read back their rectangles, corners and world positions; the later ones add the canvas scale
 * factor and an orthographic camera. Many cases run a conversion and then its inverse, so an error
 * in one direction can't hide behind the same error in the other. The tests call the setters and
 * conversions directly and run no engine frame, so a canvas root has to be updated by hand once
 * its settings are in place.
 */
#include "UITestSupport.h"

#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Camera.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;

// The tolerance is absolute and holds for each axis on its own, in whatever unit the caller
// compares: pixels, world units or viewport shares.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    // Here rect is in the child's own space, where the pivot is the origin, while localPosition is
    // that pivot measured from the parent's pivot. The two vary independently: the top-left case
    // has its rectangle start at x 0 although the child sits at x -180.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect rect;
        Vector2 localPosition;
    };
    // The parent is 400 x 200 with its pivot at its centre: its own rectangle is (-200, -100, 400, 200).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -10}, {0, -50, 100, 50}, {-180, 90}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
        {"stretched across, bottom pivot",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 30},
         {5, 5},
         {-200, 0, 400, 30},
         {5, 5}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {50, 50}, {-10, 10}, {-50, 0, 50, 50}, {190, -90}},
    };
    GameObject* parent = Scene().CreateObject("Parent");
    parent->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    // The top-left case by numbers: anchor (0, 1) is the parent's corner (-200, 100), and adding
    // the anchored position (20, -10) gives the local position (-180, 90). With separate anchors
    // the size delta is added to the span between them: 400 - 20 = 380 wide and 200 - 40 = 160
    // high, and the centred pivot puts the left edge at -380 / 2 = -190.
    for (const Case& c : cases) {
        GameObject* child = parent->CreateChild(c.name);
        auto* rt = child->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->GetRect(), c.rect, c.name);
        ExpectNear(rt->GetLocalPosition().XY(), c.localPosition, c.name);

        // Setting the local position back moves the anchored position by the same amount.
        rt->SetLocalPosition(Vector3(c.localPosition + Vector2{7, -3}));
        ExpectNear(rt->GetAnchoredPosition(), c.anchoredPosition + Vector2{7, -3}, c.name);
    }
}

TEST_F(RectTransformTest, OffsetsSizeHelpersAndEdgeInsetsAgreeWithTheRectangle) {
    GameObject* parent = Scene().CreateObject("Parent");
    parent->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    auto* rt = MakeRect(parent, "Child", {100, 50})->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the anchors, so the anchors are stretched first. The lower left
    // corner lands at (-200 + 10, -100 + 20) = (-190, -80) and the upper right at (200 - 30, 100 -
    // 40) = (170, 60). That is 360 x 140, and seen from the centred pivot it starts at (-180,
    // -70).
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->GetRect(), {-180, -70, 360, 140}, "offsets");
    ExpectNear(rt->GetOffsetMin(), {10, 20}, "offset min");
    ExpectNear(rt->GetOffsetMax(), {-30, -40}, "offset max");

    // The size asked for is the final width, not the size delta. With the anchors still 400 apart,
    // a width of 250 needs a delta of 250 - 400 = -150.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 250);

    rt->SetPivot({0, 1});
    // The pivot was just moved to the top-left corner, off the centre, so an inset that forgot to
    // account for the pivot would show up in the corners below. Top 15 with size 60 spans y 85
    // down to 25; left 25 with size 80 spans x -175 to -95.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 60);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 25, 80);
    // Parent's top-left corner is (-200, 100): the child's top-left sits 25 right and 15 down of it.
    const auto corners = rt->GetWorldCorners();
    // Corner 1 is the top left and corner 3 the bottom right. The parent sits at the origin
    // unscaled, so world numbers equal numbers in the parent's space.
    ExpectNear(corners[1].XY(), {-175, 85}, "top-left corner");
    ExpectNear(corners[3].XY(), {-95, 25}, "bottom-right corner");
}

TEST_F(RectTransformTest, WorldPointsFollowParentScaleAndRotation) {
    GameObject* parent = Scene().CreateObject("Parent");
    auto* p = parent->AddComponent<Transform>();
    p->SetLocalPosition({540, 960, 0});
    p->SetLocalScale({2, 2, 1});
    p->SetLocalRotation(90);
    GameObject* child = parent->CreateChild("Child");
    auto* c = child->AddComponent<Transform>();
    c->SetLocalPosition({10, 0, 3});
    // Scale comes first, then rotation, then the parent's position: (10, 0) becomes (20, 0), a
    // quarter turn makes it (0, 20), and adding (540, 960) gives (540, 980). The z scale is 1, so
    // z stays 3.
    ExpectNear(c->GetPosition().XY(), {540, 980}, "rotated and scaled");
    EXPECT_FLOAT_EQ(c->GetPosition().z, 3.0f);
    EXPECT_NEAR(c->GetRotation(), 90.0f, 1e-4f);

    c->SetPosition({500, 960, 0});
    // The same steps undone in reverse: (500, 960) is (-40, 0) from the parent, turning it back
    // gives (0, 40), and dividing by the scale of 2 gives (0, 20).
    ExpectNear(c->GetLocalPosition().XY(), {0, 20}, "world to local");
    ExpectNear(c->InverseTransformPoint(c->TransformPoint({4, 5, 0})).XY(), {4, 5}, "round trip");

    // Re-parenting keeps the world placement.
    GameObject* other = Scene().CreateObject("Other");
    other->AddComponent<Transform>()->SetLocalPosition({100, 100, 0});
    // The flag asks for the world placement to be kept, so the local values have to change: under
    // a parent at (100, 100) without rotation, the child's local position becomes (400, 860) and
    // it takes the whole 90 degrees itself.
    c->SetParent(Transform::Of(other), true);
    ExpectNear(c->GetPosition().XY(), {500, 960}, "re-parented");
    EXPECT_NEAR(c->GetRotation(), 90.0f, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScalerFactorTable) {
    struct Case {
        Vector2 screen;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float factor;
    };
    // The factors follow from a default reference size of 1080 x 1920. A 1080 x 2400 screen has
    // ratios of 1 for the width and 1.25 for the height. Match 0 takes the first and match 1 the
    // second; 0.5 blends them as a geometric mean, sqrt(1 * 1.25), not as the average 1.125.
    // Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {{1080, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {{540, 960}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5f},
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.25f},
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1.0f},
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 1.25f},
    };
    // One scaler serves all cases, so both the mode and the match value are set each time;
    // otherwise a row would inherit them from the row before.
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// One UI element at anchored position (100, 200) from the canvas centre, seen through each way a canvas
// meets the screen; the table gives where its centre lands on the screen.
TEST_F(RectTransformTest, ScreenAndLocalConversionsWithAndWithoutCamera) {
    GameObject* cameraObject = Scene().CreateObject("UICamera");
    cameraObject->AddComponent<Transform>()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(9.6f); // 1920 px high: 100 px per unit

    struct Case {
        const char* name;
        Vector2 screen;
        bool useCamera;
        bool scaler;
        Vector2 expectedScreen;
    };
    const Case cases[] = {
        {"overlay, full size", {1080, 1920}, false, true, {640, 1160}},
        {"overlay, half-size screen scaled", {540, 960}, false, true, {320, 580}},
        {"overlay, no scaler at half size", {540, 960}, false, false, {370, 680}},
        {"camera canvas", {1080, 1920}, true, true, {640, 1160}},
        {"camera canvas, half-size screen", {540, 960}, true, true, {320, 580}},
    };
    for (const Case& c : cases) {
        // The expected points are the screen's centre plus the scaled offset. Half size with a
        // scaler gives (270, 480) + 0.5 * (100, 200) = (320, 580); without one the offset stays
        // whole, giving (370, 680).
        m_ui.SetScreenSize(c.screen);
        GameObject* canvasObject = MakeCanvas(c.name);
        auto* canvas = canvasObject->GetComponent<Canvas>();
        if (c.scaler) {
            canvasObject->AddComponent<CanvasScaler>();
        }
        if (c.useCamera) {
            canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
            // The camera stands at z -10, so a distance of 10 puts the canvas plane at z 0.
            canvas->SetPlaneDistance(10);
        }
        // Needs the screen size, scaler, render mode and camera set above, as the root's position
        // and scale are derived from them. Without it the element would be measured under a root
        // not yet updated for this case.
        canvas->UpdateRootTransform();
        GameObject* element = MakeRect(canvasObject, "Element", {40, 40}, {100, 200});
        const auto* rt = element->GetComponent<RectTransform>();
        const Camera* eventCamera = canvas->GetEventCamera();
        // An overlay canvas has no event camera. The conversions below take that null to mean that
        // world and screen coordinates are the same.
        EXPECT_EQ(eventCamera != nullptr, c.useCamera) << c.name;

        const Vector2 world = rt->GetLocalToWorldMatrix().MultiplyPoint({0, 0});
        ExpectNear(RectTransformUtility::WorldToScreenPoint(eventCamera, world), c.expectedScreen, c.name);
        ExpectNear(TestInput::ScreenCenterOf(*element).value_or(Vector2{-1, -1}), c.expectedScreen, c.name);

        Vector2 local;
        // An assertion, because local has no meaningful value if the conversion fails.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, c.expectedScreen + Vector2{3, -2},
                                                                             eventCamera, local));
        const float scale = canvas->GetScaleFactor();
        // Local units are canvas units, so a screen offset is divided by the scale: at factor 0.5,
        // (3, -2) pixels are (6, -4) units.
        ExpectNear(local, Vector2{3, -2} / scale, c.name, 1e-2f);
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, c.expectedScreen, eventCamera)) << c.name;
        // The element reaches 20 units from its centre, so 25 units is outside at every scale. At
        // factor 0.5 that is 12.5 pixels against an edge at 10; a fixed pixel offset would test a
        // different margin in each case.
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, c.expectedScreen + Vector2{25 * scale, 0},
                                                                        eventCamera))
            << c.name;
        // The canvases of earlier cases stay in the scene, so each is switched off before the next
        // is built.
        canvasObject->SetActive(false);
    }
}

TEST_F(RectTransformTest, WorldCameraConvertsBothWaysAndFollowsItsRotation) {
    m_ui.SetScreenSize({1000, 500});
    GameObject* object = Scene().CreateObject("BoardCamera");
    auto* t = object->AddComponent<Transform>();
    t->SetLocalPosition({3, 4, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(5); // 500 px for 10 units: 50 px per unit
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 50.0f);
    ExpectNear(camera->WorldToScreenPoint({3, 4, 0}).XY(), {500, 250}, "centre");
    ExpectNear(camera->WorldToScreenPoint({5, 4, 0}).XY(), {600, 250}, "right of centre");
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({5, 4, 0}).z, 10.0f);
    // Backwards from the pixel: (100 - 500) / 50 = -8 and (50 - 250) / 50 = -4 units from the
    // camera at (3, 4), hence (-5, 0).
    ExpectNear(camera->ScreenToWorldPoint({100, 50, 0}).XY(), {-5, 0}, "screen to world");
    // The viewport runs from 0 to 1 across the screen: (8, 9) lies at pixel (750, 500) of 1000 x
    // 500, so the point is exactly on the top edge.
    ExpectNear(camera->WorldToViewportPoint({8, 9, 0}).XY(), {0.75f, 1.0f}, "viewport");
    ExpectRect(camera->GetWorldRect(), {-7, -1, 20, 10}, "visible world");

    // A camera turned a quarter counter-clockwise sees the world turned the other way.
    t->SetLocalRotation(90);
    // The point is one unit above the camera. Turned back by 90 degrees it lies one unit to the
    // right, 50 pixels from the centre.
    ExpectNear(camera->WorldToScreenPoint({3, 5, 0}).XY(), {550, 250}, "rotated camera");
    ExpectNear(camera->ScreenToWorldPoint({550, 250, 0}).XY(), {3, 5}, "rotated camera back");
}

} // namespace
} // namespace orvel::test
