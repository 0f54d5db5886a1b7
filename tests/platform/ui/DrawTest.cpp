/*
 * Builds small UI scenes, turns them into a draw list and compares the list's commands with what
 * the scene should give, without drawing pixels. Most tests go through one helper that rebuilds
 * the list and returns it as short labels, then look up single commands for their rectangles,
 * colours or effects. Order, clipping, cameras, hidden content, text fit, images, materials and
 * localized text are covered this way. Text widths mostly come from a simple measurer, so box
 * sizes can be checked by hand. Tests that loop over cases remove or switch off their canvases
 * between passes, because whatever stays active is drawn into the next list.
 */
#include "UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::render::DrawCommandType;
using platform::render::DrawList;
using namespace platform::ui;
using ::testing::ElementsAre;

// The screen is 400 x 800, so its centre is at (200, 400) in render pixels. UI rects are placed
// from the centre of their parent with y up, while the list's rectangles have y down.
class DrawTest : public UITest {
protected:
    DrawTest() : UITest(Vector2{400, 800}) {}

    // Each filled rectangle's or sprite's label, in draw order; fills are named by their red channel.
    std::vector<std::string> Drawn() {
        // The list is rebuilt on each call, so references and spans taken from it before must not
        // be used afterwards.
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
        std::vector<std::string> out;
        for (const auto& c : m_list.Commands()) {
            switch (c.type) {
            case DrawCommandType::FillRect:
                // The red channel is an 8-bit value: a colour with red 0.2 reads as fill51 and one
                // with 0.4 as fill102. Tests pick different reds to tell their fills apart.
                out.push_back("fill" + std::to_string(c.color.r));
                break;
            case DrawCommandType::Sprite:
                out.push_back(std::string(m_list.Chars(c.label)));
                break;
            case DrawCommandType::Text:
                out.push_back("text:" + std::string(m_list.Chars(c.name)));
                break;
            case DrawCommandType::Mesh:
                out.push_back("mesh");
                break;
            case DrawCommandType::PushClip:
                out.push_back("clip");
                break;
            case DrawCommandType::PopClip:
                out.push_back("unclip");
                break;
            case DrawCommandType::BeginLayer:
                // The radius is cut to a whole number for the label, so nested layers can be told
                // apart by their blur.
                out.push_back("layer" + std::to_string(static_cast<int>(c.blurRadius)));
                break;
            case DrawCommandType::EndLayer:
                out.push_back("end");
                break;
            // A command type without a label still leaves an entry, so an unexpected command
            // breaks the comparison and is not overlooked.
            default:
                out.push_back("other");
                break;
            }
        }
        return out;
    }

    // A named image (its sprite's label is the name, so the draw order reads as names).
    static GameObject* Tile(GameObject* parent, const std::string& name, Vector2 size = {50, 50}, Vector2 at = {}) {
        GameObject* object = MakeRect(parent, name, size, at);
        // The sprite is copied before it is renamed, so the name given here stays with this tile
        // and does not change the sprite that Create returned.
        auto sprite = std::make_shared<Sprite>(*Sprite::Create("Tiles/" + name));
        sprite->name = name;
        object->AddComponent<Image>()->SetSprite(sprite);
        return object;
    }

    // Looks in the list as last built, so Drawn() or BuildDrawList has to run first. The reference
    // points into the list and is good until the next rebuild.
    const platform::render::DrawCommand& First(DrawCommandType type) {
        for (const auto& c : m_list.Commands()) {
            if (c.type == type) {
                return c;
            }
        }
        // A missing command is recorded as a failure, yet the caller still gets a reference to
        // something that outlives the call, so the test can go on to its other checks.
        static platform::render::DrawCommand none;
        ADD_FAILURE() << "no command of that type";
        return none;
    }

    DrawList m_list;
};

TEST_F(DrawTest, CanvasesDrawBySortOrderChildrenInTreeOrderAndOverridingCanvasesApart) {
    GameObject* lower = MakeCanvas("Lower", 0);
    GameObject* upper = MakeCanvas("Upper", 2);
    Tile(upper, "W");
    GameObject* x = Tile(lower, "X");
    Tile(x, "X.child");
    GameObject* nested = MakeRect(lower, "Nested", {100, 100});
    // With override set, a nested canvas leaves its parent's drawing and is sorted among the root
    // canvases by its own order. Without it, as with Inline below, the canvas changes nothing
    // about where its children are drawn.
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(5);
    Tile(nested, "Y");
    GameObject* inline_ = MakeRect(lower, "Inline", {100, 100});
    inline_->AddComponent<Canvas>(); // nested without override: drawn in place
    Tile(inline_, "I");
    Tile(lower, "Z");
    // Lower has order 0 and gives its children in tree order without Y; then comes Upper with 2
    // and last the nested canvas with 5.
    EXPECT_THAT(Drawn(), ElementsAre("X", "X.child", "I", "Z", "W", "Y"));

    // Sibling order is draw order; moving an object changes it.
    x->SetAsLastSibling();
    // Order 1 now puts the nested canvas between Lower with 0 and Upper with 2, although its
    // object still sits inside Lower.
    nestedCanvas->SetSortingOrder(1);
    EXPECT_THAT(Drawn(), ElementsAre("I", "Z", "X", "X.child", "Y", "W"));
    // An inactive object takes its children out of the list with it, so X.child goes too.
    x->SetActive(false);
    EXPECT_THAT(Drawn(), ElementsAre("I", "Z", "Y", "W"));
}

TEST_F(DrawTest, CamerasDrawWorldSpritesBySortingLayerOrderAndDistanceThenOverlays) {
    // Layers sort in the order of this list, not by name. The definition is not part of the
    // fixture, so the test has to set it back to empty when it is done with it.
    SortingLayers::Define({"Background", "Default", "Board", "Effect"});
    GameObject* cameraObject = Scene().CreateObject("BoardCamera");
    // The camera stands at z -10 and looks towards larger z, so a sprite at z 5 is 15 away and one
    // at z 1 is 11 away. At equal layer and order the farther one is drawn first.
    cameraObject->AddComponent<Transform>()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // The orthographic size is half the height in world units, so 4 means 8 units over the 800
    // pixels of the screen.
    camera->SetOrthographicSize(4);
    camera->SetBackgroundColor({0.2f, 0, 0, 1});
    const auto sprite = [&](const std::string& name, const std::string& layer, int order, float z) {
        GameObject* object = Scene().CreateObject(name);
        object->AddComponent<Transform>()->SetLocalPosition({0, 0, z});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        auto s = std::make_shared<Sprite>(*Sprite::Create("Chips/" + name));
        s->name = name;
        renderer->SetSprite(s);
        renderer->SetSortingLayerName(layer);
        renderer->SetSortingOrder(order);
        return object;
    };
    // The sprites are made in an order that differs from the expected one, so creation order
    // cannot make the test pass by chance.
    sprite("effect", "Effect", 0, 0);
    sprite("chip-near", "Board", 3, 1);
    sprite("chip-far", "Board", 3, 5);
    sprite("chip-low", "Board", 1, 0);
    // Order 100 on the lowest layer still draws first: the order is compared within a layer.
    sprite("bg", "Background", 100, 0);
    GameObject* hidden = sprite("hidden", "Board", 0, 0);
    hidden->SetLayer(8);
    // Clears bit 8, the layer of the hidden sprite, and leaves the other bits set. The sprite is
    // active and has a valid sorting layer, so the mask alone keeps it out.
    camera->SetCullingMask(~(1u << 8));

    // A camera canvas sorts with the world by its own layer and order; overlays come after everything.
    GameObject* cameraCanvas = MakeCanvas("Hud", 0);
    auto* canvas = cameraCanvas->GetComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingLayerName("Board");
    // Order 2 on the Board layer places the canvas between chip-low with 1 and the two chips with
    // 3, so a camera canvas can lie between world sprites.
    canvas->SetSortingOrder(2);
    Tile(cameraCanvas, "hud");
    // The overlay's order of -100 counts among overlays and does not bring it in front of what
    // cameras draw.
    Tile(MakeCanvas("Overlay", -100), "overlay");

    EXPECT_THAT(Drawn(), ElementsAre("fill51", "bg", "chip-low", "hud", "chip-far", "chip-near", "effect", "overlay"));
    SortingLayers::Define({});
    // A camera that renders into a target is not drawn onto the screen.
    camera->SetTargetTexture("BlurSource");
    // With a target set, the camera's clear, its sprites and its canvas are gone from the screen
    // together; the overlay has no camera and stays.
    EXPECT_THAT(Drawn(), ElementsAre("overlay"));
    camera->SetTargetTexture("");

    // World units map through the camera: 8 units high on 800 px, so 100 px per unit; a 1x1 placeholder
    // sprite at the origin is centred on the screen (render pixels: y down).
    m_list.Clear();
    m_ui.BuildDrawList(m_list);
    // Command 0 is the camera's clear, so the first sprite is at index 1. One unit is 100 pixels,
    // and centred on (200, 400) that gives a left edge of 150 and a top edge of 350.
    const auto& bg = m_list.Commands()[1];
    EXPECT_EQ(bg.rect.x, 150.0f);
    EXPECT_EQ(bg.rect.y, 350.0f);
    EXPECT_EQ(bg.rect.w, 100.0f);
}

TEST_F(DrawTest, OverlayCamerasDrawRightAfterTheBaseCameraThatStacksThemWithoutClearing) {
    // Four cameras, each seeing one sprite on its own layer; base cameras clear with their own colour, a little
    // translucent so that a later clear leaves what it draws over in the list.
    struct Named {
        // Keeps a camera together with the one sprite it sees, so a camera's turn in the list can
        // be read from the sprite's name.
        Camera* camera;
        GameObject* object;
    };
    const auto make = [&](const std::string& name, float depth, int layer, float red) {
        GameObject* cameraObject = Scene().CreateObject(name + "Camera");
        cameraObject->AddComponent<Transform>()->SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetDepth(depth);
        // The mask has the single bit of this camera's layer, and the sprite is put on the same
        // layer below. A sprite therefore appears once for each time its camera is drawn.
        camera->SetCullingMask(1u << static_cast<unsigned>(layer));
        // An opaque clear over the whole screen would drop the commands before it, and the earlier
        // cameras could not be seen in the list.
        camera->SetBackgroundColor({red, 0, 0, 0.99f});
        GameObject* object = Scene().CreateObject(name);
        object->SetLayer(layer);
        object->AddComponent<Transform>();
        auto sprite = std::make_shared<Sprite>(*Sprite::Create("Chips/" + name));
        sprite->name = name;
        object->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        return Named{camera, object};
    };
    const Named screen = make("screen", 0, 1, 0.2f);
    const Named background = make("background", 5, 2, 0.4f);
    const Named board = make("board", -5, 3, 0.6f);
    const Named ui = make("ui", 1, 4, 0.8f);
    // A camera that clears depth only adds no fill, so its sprite lands on what is already there
    // and no fill204 is expected.
    ui.camera->SetClearFlags(Camera::ClearFlags::DepthOnly);
    // Depths run -5 for board, 0 for screen, 1 for ui and 5 for background. The clears show as
    // fill153 for red 0.6, fill51 for 0.2 and fill102 for 0.4.
    EXPECT_THAT(Drawn(), ElementsAre("fill153", "board", "fill51", "screen", "ui", "fill102", "background"))
        << "all base cameras: by depth";

    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> drawn;
    };
    // The cases build on each other: a change works on the cameras as the case before left them.
    // Moving, removing or adding a row alters what the later ones start from.
    const std::vector<Case> cases = {
        {"overlays draw in stack order right after their base, whatever their depth",
         [&] {
             // As overlays, background with depth 5 and board with depth -5 lose both their clear
             // and their place by depth. The order in which they are added decides.
             background.camera->SetRenderType(Camera::RenderType::Overlay);
             board.camera->SetRenderType(Camera::RenderType::Overlay);
             screen.camera->AddToStack(background.camera);
             screen.camera->AddToStack(board.camera);
             // Adding a camera a second time neither draws it twice nor moves it behind board.
             screen.camera->AddToStack(background.camera); // already there
         },
         {"fill51", "screen", "background", "board", "ui"}},
        {"an overlay taken out of the stack draws no more",
         [&] { screen.camera->RemoveFromStack(board.camera); },
         {"fill51", "screen", "background", "ui"}},
        {"a disabled overlay is skipped, the rest of the stack draws",
         [&] {
             // Board goes back in behind background, which is still in the stack but disabled. A
             // disabled member has to be passed over without ending the walk through the stack.
             screen.camera->AddToStack(board.camera);
             background.camera->SetEnabled(false);
         },
         {"fill51", "screen", "board", "ui"}},
        {"a base camera in a stack draws by its own depth only",
         [&] {
             // Background is enabled again but is an overlay that no stack holds after the clear,
             // so it is missing from the expected list.
             background.camera->SetEnabled(true);
             screen.camera->ClearStack();
             // The ui camera is still a base camera. Being put before board in the stack neither
             // draws it early nor a second time: it comes after the stack, at its own depth of 1.
             screen.camera->AddToStack(ui.camera);
             screen.camera->AddToStack(board.camera);
         },
         {"fill51", "screen", "board", "ui"}},
        {"a disabled base takes its stack with it", [&] { screen.camera->SetEnabled(false); }, {"ui"}},
        {"back to a base camera: it draws by its depth and clears",
         [&] {
             // Screen is enabled again with its stack as it was. Board becomes a base camera and
             // leaves the stack, so it clears again and goes before screen because of its depth of
             // -5.
             screen.camera->SetEnabled(true);
             board.camera->SetRenderType(Camera::RenderType::Base);
             screen.camera->RemoveFromStack(board.camera);
         },
         {"fill153", "board", "fill51", "screen", "ui"}},
    };
    for (const Case& c : cases) {
        c.change();
        std::vector<std::string> expected = c.drawn;
        EXPECT_EQ(Drawn(), expected) << c.name;
    }
}

TEST_F(DrawTest, MasksClipGroupsFadeAndTextAlignsAndScales) {
    GameObject* canvas = MakeCanvas();
    // A reference of 200 x 400 on a 400 x 800 screen gives a scale of 2 both ways, so the expected
    // sizes below are twice the units set here.
    canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({200, 400}); // scale 2
    // The test runs no frame between adding the scaler and laying out the panel, so the root
    // transform is brought up to date by hand.
    canvas->GetComponent<Canvas>()->UpdateRootTransform();
    GameObject* panel = MakeRect(canvas, "Panel", {100, 100});
    panel->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.5f));
    // The mask clips the panel's children and not the panel's own image, which is why the fill
    // comes before the clip in the list.
    panel->AddComponent<RectMask2D>();
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* label = MakeRect(panel, "Label", {80, 20});
    auto* text = label->AddComponent<Text>();
    text->SetText("Hi");
    text->SetFontSize(12);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetRightToLeft(true);
    // Text that may not overflow downwards brings a clip pair of its own. Allowing it leaves the
    // mask's pair as the only one in the expected list.
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    Tile(canvas, "after");

    EXPECT_THAT(Drawn(), ElementsAre("fill255", "clip", "text:Hi", "unclip", "after"));
    const auto& fill = First(DrawCommandType::FillRect);
    // The image's 0.5 and the group's 0.5 multiply to 0.25, which is 64 of 255.
    EXPECT_EQ(fill.color.a, 64) << "half of half";
    // 100 units at scale 2, centred on a 400 x 800 screen.
    EXPECT_EQ(fill.rect.x, 100.0f);
    EXPECT_EQ(fill.rect.w, 200.0f);
    const auto& clip = First(DrawCommandType::PushClip);
    EXPECT_EQ(clip.rect.x, 100.0f);
    EXPECT_EQ(clip.rect.h, 200.0f);
    const auto& t = First(DrawCommandType::Text);
    EXPECT_EQ(t.hAlign, platform::render::HAlign::Right) << "right-to-left mirrors the alignment";
    EXPECT_EQ(t.vAlign, platform::render::VAlign::Middle);
    // The font size scales with the canvas: 12 at scale 2 is 24.
    EXPECT_FLOAT_EQ(t.fontSize, 24.0f);
    // The group's alpha reaches the label, 0.5 of 255 being 128, while the alpha of the panel's
    // image colour stays with that image. Were it passed down, this would be 64.
    EXPECT_EQ(t.color.a, 128);
}

// A text its box cannot hold is logged once (per text and box), with where it sits; one that fits (a single
// line in a box as high as its font does) is not, and a mask around its box changes neither.
TEST_F(DrawTest, ATextThatLeavesItsBoxIsLoggedOnceWithItsPlace) {
    // \"Good morning!\" has 13 characters and is 130 units wide. In an 80 unit box it wraps to two
    // lines, 28.8 high, which is too much for 20 and fits in 40; unwrapped it is 50 units too
    // wide. For a single line the font size counts and not the line height: \"Hi\" passes in a box
    // 12 high although a line is 14.4, and fails in one 10 high.
    struct Case {
        const char* name;
        const char* text;
        Vector2 box;
        Text::HorizontalWrapMode wrap;
        size_t lines;
        bool masked = false;
    };
    // The fixture's metrics: 10 units a character, 14.4 a line at size 12.
    const Case cases[] = {
        {"fits on one line", "Hi", {80, 20}, Text::HorizontalWrapMode::Wrap, 0},
        {"one line in a box as high as its font", "Hi", {80, 12}, Text::HorizontalWrapMode::Wrap, 0},
        {"one line in a box lower than its font", "Hi", {80, 10}, Text::HorizontalWrapMode::Wrap, 1},
        {"wraps to two lines in a one-line box", "Good morning!", {80, 20}, Text::HorizontalWrapMode::Wrap, 1},
        {"wraps to two lines in a two-line box", "Good morning!", {80, 40}, Text::HorizontalWrapMode::Wrap, 0},
        {"one line wider than its box", "Good morning!", {80, 40}, Text::HorizontalWrapMode::Overflow, 1},
        {"rich text wider than its box", "<b>Good</b> morning!", {80, 40}, Text::HorizontalWrapMode::Overflow, 1},
        {"too high for its box in a mask", "Good morning!", {80, 20}, Text::HorizontalWrapMode::Wrap, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        GameObject* panel = MakeRect(canvas, "Panel", {200, 200});
        if (c.masked) {
            panel->AddComponent<RectMask2D>();
        }
        GameObject* label = MakeRect(panel, "Label", c.box);
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(12);
        text->SetHorizontalOverflow(c.wrap);
        text->SetText(c.text);
        // Log lines are counted from here on, so each case starts at zero whatever the earlier
        // ones logged.
        platform::log::Capture log;
        Drawn();
        Drawn(); // drawn again unchanged: no second line
        EXPECT_EQ(log.Count("does not fit its box"), c.lines);
        // The mask's panel is 200 x 200 and holds the whole label box, so even the masked case
        // must be reported as a matter of the box.
        EXPECT_EQ(log.Count("is cut by its mask"), 0u) << "the mask holds the box: the box cuts it, not the mask";
        if (c.lines > 0) {
            EXPECT_EQ(log.Count("'" + std::string(c.text) + "' at Canvas/Panel/Label needs"), 1u)
                << "quotes a short text whole and names where it sits";
            // The new text is also 13 characters long and fails in the same box. A second line
            // shows that the memory of what was logged goes by text and not by label.
            text->SetText("Good evening!");
            Drawn();
            EXPECT_EQ(log.Count("does not fit its box"), 2u) << "a new text is checked again";
            // The same text is now in a box of 200 x 40, where its 130 units fit. The changed box
            // leads to a new check, and the check finds nothing to log.
            label->GetComponent<RectTransform>()->SetSizeDelta({200, 40});
            Drawn();
            EXPECT_EQ(log.Count("does not fit its box"), 2u) << "the text fits the wider box";
        }
        // The canvas goes before the next case and a frame is run after it, so an old label cannot
        // add log lines to the next count.
        platform::Destroy(canvas);
        m_engine.RunFrame();
    }
}

// Where a text is drawn matters as well as its box: a mask above it must not cut what it shows (a scroll view's
// viewport may, along the way it scrolls), and inside a button it must lie on what backs it there, the button and
// the pictures drawn under it in the button's subtree. Texts outside any button answer to their box and masks only.
TEST_F(DrawTest, ATextIsLoggedWhenAMaskCutsItOrItRunsOffItsButton) {
    // One object of a small tree, given as data. A part names its parent, which must stand earlier
    // in the list, and the order of the parts is also the order in which siblings are drawn.
    struct Part {
        const char* name;
        const char* parent; // null: the canvas
        Vector2 size;
        Vector2 at;
        // Picture and Clear are both images and differ in alpha alone. VerticalList is a mask that
        // also scrolls up and down, so it may cut text along that way but not across it.
        enum Kind { Rect, Button, Picture, Clear, Mask, VerticalList, Label } kind;
        const char* text = nullptr;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool ellipsis = false;
    };
    // Labels are centred unless a part says otherwise. \"Go\" is 20 units wide and lies on an 80
    // unit button although its box is 200 wide, since what is shown counts and not the box;
    // \"Collect now\" takes 110 and runs off. \"Maximiliana\" also takes 110: left-aligned in a
    // 200 unit box it starts at -100, outside a mask that spans -50 to 50.
    struct Case {
        const char* name;
        std::vector<Part> parts;
        const char* logged; // the line's start, null: none
        float scale = 1.0f; // of the first part
    };
    using P = Part;
    // The fixture's metrics: 10 units a character, 14.4 a line at size 12.
    const Case cases[] = {
        {"a pill's label on its pill under the bubble",
         {{"Bubble", nullptr, {120, 60}, {0, 0}, P::Button},
          {"Pill", "Bubble", {100, 30}, {0, -50}, P::Picture},
          {"Label", "Pill", {100, 30}, {0, 0}, P::Label, "Claim"}},
         nullptr},
        {"the same button scaled in", // the check is in the button's own terms
         {{"Bubble", nullptr, {120, 60}, {0, 0}, P::Button},
          {"Pill", "Bubble", {100, 30}, {0, -50}, P::Picture},
          {"Label", "Pill", {100, 30}, {0, 0}, P::Label, "Claim"}},
         nullptr,
         0.5f},
        {"a counter on its dot over the icon's corner",
         {{"Icon", nullptr, {80, 80}, {0, 0}, P::Button},
          {"Dot", "Icon", {30, 30}, {40, 40}, P::Picture},
          {"Count", "Icon", {30, 30}, {40, 40}, P::Label, "12"}},
         nullptr},
        {"a short label in a box wider than its button",
         {{"Go", nullptr, {80, 40}, {0, 0}, P::Button}, {"Label", "Go", {200, 40}, {0, 0}, P::Label, "Go"}},
         nullptr},
        {"a label wider than its button",
         {{"Go", nullptr, {80, 40}, {0, 0}, P::Button}, {"Label", "Go", {200, 40}, {0, 0}, P::Label, "Collect now"}},
         "[UI] text leaves its button: 'Collect now' at Canvas/Go/Label"},
        {"a label beside its pill, on the screen's background",
         {{"Entry", nullptr, {80, 80}, {0, 0}, P::Button},
          {"Pill", "Entry", {80, 24}, {0, -50}, P::Picture},
          {"Label", "Entry", {80, 24}, {90, -50}, P::Label, "Sale"}},
         "[UI] text leaves its button: 'Sale' at Canvas/Entry/Label"},
        {"a picture drawn over the label backs nothing",
         {{"Entry", nullptr, {80, 80}, {0, 0}, P::Button},
          {"Label", "Entry", {80, 24}, {0, -50}, P::Label, "Sale"},
          {"Pill", "Entry", {80, 24}, {0, -50}, P::Picture}},
         "[UI] text leaves its button"},
        {"a clear picture backs nothing",
         {{"Entry", nullptr, {80, 80}, {0, 0}, P::Button},
          {"Hit", "Entry", {80, 24}, {0, -50}, P::Clear},
          {"Label", "Entry", {80, 24}, {0, -50}, P::Label, "Sale"}},
         "[UI] text leaves its button"},
        {"a title over a picture, in no button",
         {{"Rays", nullptr, {40, 40}, {0, 0}, P::Picture},
          {"Title", nullptr, {200, 30}, {0, 0}, P::Label, "Well done"}},
         nullptr},
        {"a name its mask cuts",
         {{"Card", nullptr, {100, 40}, {0, 0}, P::Mask},
          {"Name", "Card", {200, 20}, {0, 0}, P::Label, "Maximiliana", TextAnchor::MiddleLeft}},
         "[UI] text is cut by its mask: 'Maximiliana' at Canvas/Card/Name"},
        {"a name its grandparent's mask cuts",
         {{"List", nullptr, {100, 40}, {0, 0}, P::Mask},
          {"Row", "List", {200, 40}, {0, 0}, P::Rect},
          {"Name", "Row", {200, 20}, {0, 0}, P::Label, "Maximiliana", TextAnchor::MiddleLeft}},
         "[UI] text is cut by its mask: 'Maximiliana' at Canvas/List/Row/Name"},
        {"a name cut with its ellipsis inside the mask",
         {{"Card", nullptr, {100, 40}, {0, 0}, P::Mask},
          {"Name", "Card", {90, 20}, {0, 0}, P::Label, "Maximiliana", TextAnchor::MiddleLeft, true}},
         nullptr},
        {"a row cut along the way its list scrolls",
         {{"List", nullptr, {100, 40}, {0, 0}, P::VerticalList},
          {"Name", "List", {100, 20}, {0, 20}, P::Label, "Mira"}},
         nullptr},
        {"a name cut across the way its list scrolls",
         {{"List", nullptr, {100, 40}, {0, 0}, P::VerticalList},
          {"Name", "List", {200, 20}, {0, 0}, P::Label, "Maximiliana", TextAnchor::MiddleLeft}},
         "[UI] text is cut by its mask: 'Maximiliana' at Canvas/List/Name"},
        {"a row scrolled wholly out of its mask",
         {{"List", nullptr, {100, 40}, {0, 0}, P::Mask}, {"Name", "List", {100, 20}, {0, 200}, P::Label, "Mira"}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        std::unordered_map<std::string, GameObject*> made;
        // Parents are looked up by name among the parts made so far; at() throws if a part stands
        // before its parent. Sibling order matters too, because a picture made after the label is
        // drawn over it and cannot back it.
        for (const Part& part : c.parts) {
            GameObject* object =
                MakeRect(part.parent != nullptr ? made.at(part.parent) : canvas, part.name, part.size, part.at);
            made[part.name] = object;
            switch (part.kind) {
            case Part::Rect:
                break;
            case Part::Button:
                // The button gets an image, so its own area backs the text on it. What lies beyond
                // that area needs a picture of its own in the button's subtree, like the pill
                // below the bubble.
                object->AddComponent<Image>();
                object->AddComponent<Button>();
                break;
            case Part::Picture:
                object->AddComponent<Image>();
                break;
            case Part::Clear:
                // A fully transparent image has a rect but shows nothing, so a label on it would
                // still stand on the screen's background.
                object->AddComponent<Image>()->SetColor(Color::Clear());
                break;
            case Part::Mask:
                object->AddComponent<RectMask2D>();
                break;
            case Part::VerticalList: {
                object->AddComponent<RectMask2D>();
                auto* scroll = object->AddComponent<ScrollRect>();
                // Vertical scrolling alone means that a row half out of the top or bottom is
                // normal, since the user can scroll to it, while text cut at the side could not be
                // brought into view.
                scroll->SetHorizontal(false);
                scroll->SetVertical(true);
                break;
            }
            case Part::Label: {
                auto* text = object->AddComponent<Text>();
                text->SetFontSize(12);
                text->SetRichText(false);
                // Overflow both ways keeps the label from being wrapped or clipped by its own box,
                // so a report can come from the mask or the button alone.
                text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
                text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
                text->SetAlignment(part.alignment);
                text->SetEllipsis(part.ellipsis);
                text->SetText(part.text);
                break;
            }
            }
        }
        // The scale is set once the whole tree exists and on the first part, from which it reaches
        // the parts below. At 0.5 the label and its pill shrink together, so the verdict has to
        // stay the same.
        made.at(c.parts.front().name)->GetComponent<RectTransform>()->SetLocalScale({c.scale, c.scale, 1.0f});
        platform::log::Capture log;
        Drawn();
        Drawn();
        EXPECT_EQ(log.Count("does not fit its box"), 0u) << "each text fits its own box";
        if (c.logged == nullptr) {
            // The shorter text matches the start of both the mask and the button message, so a
            // case without an expected line fails on either.
            EXPECT_EQ(log.Count("[UI] text "), 0u);
        } else {
            EXPECT_EQ(log.Count("[UI] text "), 1u) << "once, however often it is drawn";
            // The count above shows there is one line; this one shows it is the expected line,
            // with the right reason and, where the case gives it, the path.
            EXPECT_EQ(log.Count(c.logged), 1u);
        }
        platform::Destroy(canvas);
        m_engine.RunFrame();
    }
}

// A label drawn while its panel is collapsed to nothing (a pop-in's first frame) is judged once it shows.
TEST_F(DrawTest, ALabelCollapsedToNoSizeIsJudgedOnceItShows) {
    GameObject* canvas = MakeCanvas();
    GameObject* button = MakeRect(canvas, "Go", {80, 40});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    // The label's box is 200 wide and the text 110, so the box is no problem. The button is 80
    // wide, so the text runs off it as soon as there is something to see.
    auto* text = MakeRect(button, "Label", {200, 40})->AddComponent<Text>();
    text->SetFontSize(12);
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    text->SetText("Collect now");
    auto* rt = button->GetComponent<RectTransform>();
    // At scale 0 the button and label have no size on the screen, so there is nothing to compare.
    // The check has to put off its verdict: noting the text as done here would leave the later
    // fault unlogged.
    rt->SetLocalScale({0, 0, 1});
    platform::log::Capture log;
    Drawn();
    EXPECT_EQ(log.Count("[UI] text "), 0u);
    rt->SetLocalScale({1, 1, 1});
    Drawn();
    Drawn();
    // The fault is reported in the first draw at full size and not again in the second.
    EXPECT_EQ(log.Count("[UI] text leaves its button: 'Collect now'"), 1u);
    platform::Destroy(canvas);
    m_engine.RunFrame();
}

// The names' rule: one line, cut at the box's end at a character with an ellipsis, its start kept whatever the
// alignment; what is drawn then fits, so the fit check logs nothing.
TEST_F(DrawTest, AnEllipsisLabelDrawsOneLineCutAtItsBoxsEnd) {
    // 10 units a character, a combining mark none.
    m_ui.SetTextMeasurer([](std::string_view text, float size, float, bool) {
        // Walks the text by UTF-8 boundaries and adds 10 for each character, whatever its number
        // of bytes. A combining mark adds nothing, so an e with its accent is as wide as a plain
        // e.
        float width = 0.0f;
        for (size_t at = 0; at < text.size(); at = platform::utf8::NextBoundary(text, at)) {
            width += platform::utf8::IsCombiningMark(platform::utf8::DecodeAt(text, at).value) ? 0.0f : 10.0f;
        }
        return Vector2{width, size * 1.2f};
    });
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::string shown;
        TextAnchor alignment = TextAnchor::MiddleLeft;
    };
    // The ellipsis is one character of three UTF-8 bytes, so the measurer gives it 10 units like a
    // letter.
    const std::string e = "\xE2\x80\xA6";
    // A box of 80 holds 8 characters: 7 letters of \"Maximiliana\" and the ellipsis. At 60 the cut
    // falls after \"Mira \", and the space before the ellipsis is dropped. At 40 the three letters
    // of \"Ame\" with their accent and the ellipsis fill the box exactly. At 15 a letter and the
    // ellipsis would need 20, so the ellipsis stands alone.
    const Case cases[] = {
        {"fits whole", "Mira", 80, "Mira"},
        {"cut at the box's end", "Maximiliana Arden", 80, "Maximil" + e},
        {"centred, still its start", "Maximiliana Arden", 80, "Maximil" + e, TextAnchor::MiddleCenter},
        {"right-aligned, still its start", "Maximiliana Arden", 80, "Maximil" + e, TextAnchor::MiddleRight},
        {"line breaks and controls as spaces", "Mira\nRose\t\x1b", 120, "Mira Rose  "},
        {"no space before the ellipsis", "Mira Rose Garden", 60, "Mira" + e},
        {"cut between characters, never inside one",
         "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89\xE5\xAD\x90\xE3\x81\x95\xE3\x82\x93", 50,
         "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89\xE5\xAD\x90" + e},
        {"an accent stays with its letter", "Ame\xCC\x81lie Dupont", 40, "Ame\xCC\x81" + e},
        {"markup drawn as written, cut too", "<size=90><color=red>Mira", 80, "<size=9" + e},
        {"too narrow for a letter: the ellipsis", "Mira", 15, e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        GameObject* label = MakeRect(canvas, "Label", {c.width, 20});
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(12);
        text->SetAlignment(c.alignment);
        // With rich text off, tags are ordinary characters: they are measured, shown and cut like
        // the rest of a name.
        text->SetRichText(false);
        text->SetEllipsis(true);
        text->SetText(c.text);
        platform::log::Capture log;
        // The clip pair is expected around the cut text too, so the box still bounds it when it is
        // drawn.
        EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "text:" + c.shown, "unclip"}));
        EXPECT_EQ(First(DrawCommandType::Text).wrap, false) << "one line";
        EXPECT_EQ(log.Count("does not fit its box"), 0u);
        // A wider box shows more of it again.
        label->GetComponent<RectTransform>()->SetSizeDelta({400, 20});
        // At 400 the longest text here, 24 characters or 240 units, is shown whole, so the cut did
        // not change the stored text. The one case with a line break and controls is compared with
        // its version in spaces, since those stay replaced at any width.
        EXPECT_EQ(text->GetShownText(400),
                  c.text.find_first_of("\n\t\x1b") == std::string::npos ? c.text : "Mira Rose  ");
        platform::Destroy(canvas);
        m_engine.RunFrame();
    }
}

// A label's fit is checked again once its font size or style changes what it shows, and a label switching
// between texts is logged once for each text, not once a frame.
TEST_F(DrawTest, ALabelIsCheckedAgainAfterItsSizeOrStyleChangesAndOnceForEachTextItShows) {
    // Width depends on the number of bytes and on bold, height on the size alone. Bold can
    // therefore break the width and a larger size the height, one at a time.
    m_ui.SetTextMeasurer([](std::string_view text, float size, float, bool bold) {
        return Vector2{static_cast<float>(text.size()) * (bold ? 12.0f : 10.0f), size * 1.2f};
    });
    GameObject* canvas = MakeCanvas();
    GameObject* label = MakeRect(canvas, "Label", {100, 20});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(12);
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    text->SetText("Ten chars!");
    platform::log::Capture log;
    Drawn();
    EXPECT_EQ(log.Count("does not fit its box"), 0u);
    // Ten characters at 10 units fill the 100 unit box exactly and pass. In bold they take 120, so
    // the same text has to be checked again after a change of style.
    text->SetFontStyle(Text::FontStyle::Bold);
    Drawn();
    Drawn();
    EXPECT_EQ(log.Count("does not fit its box"), 1u) << "bold is wider than the box";
    text->SetFontStyle(Text::FontStyle::Normal);
    text->SetFontSize(30);
    Drawn();
    Drawn();
    EXPECT_EQ(log.Count("does not fit its box"), 2u) << "the larger font is taller than the box";
    text->SetFontSize(12);
    // The long text, 180 units wide, is set in frames 0, 2 and 4, and the fitting one between.
    // Remembering just the last text checked would log it three times.
    for (int frame = 0; frame < 6; ++frame) {
        text->SetText(frame % 2 == 0 ? "A much longer text" : "Ten chars!");
        Drawn();
    }
    EXPECT_EQ(log.Count("does not fit its box"), 3u) << "the long text once, however often it comes back";
    platform::Destroy(canvas);
    m_engine.RunFrame();
}

// With the real font the fit check lays out only what its verdict needs: texts that fit still fit, texts that do
// not are still logged, a megabyte word costs a few lines, and its log line is cut to its start and length.
TEST_F(DrawTest, TheFitCheckMeasuresNoFurtherThanItsVerdictAndCutsTheLoggedText) {
    // An empty measurer takes the fixture's simple one away, so widths and line breaks now come
    // from the real font.
    m_ui.SetTextMeasurer({});
    // Measures at size 20, the size the labels below are given. A maximum width of 0 stands for no
    // wrapping.
    const auto measured = [this](const std::string& text, float maxWidth, bool bold) {
        return m_ui.MeasureText(text, 20.0f, maxWidth, bold);
    };
    const float line = measured("A", 0.0f, false).y;
    std::string megabyte;
    // Repeats the letters past 1048576 bytes; the resize then cuts to that exact length, which the
    // log line is expected to quote. The letters are plain ASCII, so the cut cannot split a
    // character.
    while (megabyte.size() < (1u << 20)) {
        megabyte += "Qwertyuiopasdfghjklzxcvbnm";
    }
    megabyte.resize(1u << 20);
    std::string longWord; // longer than a line measured outright
    while (longWord.size() < 5000) {
        longWord += "Zyxwvutsrq";
    }
    std::string sentence;
    for (int word = 0; word < 40; ++word) {
        sentence += "morning ";
    }
    std::string paragraphs;
    for (int row = 0; row < 3000; ++row) {
        paragraphs += "row\n";
    }
    // Boxes are derived from measurements and not from fixed numbers, so the cases sit right at
    // the edge of fitting whatever the font's metrics are.
    const Vector2 wordSize = measured(longWord, 0.0f, false);
    const Vector2 wrapped = measured(sentence, 200.0f, false);
    const Vector2 wrappedBold = measured(sentence, 200.0f, true);
    struct Case {
        const char* name;
        // Holds a reference, so the megabyte is not copied for each row and a case can be
        // recognised by the address of its text. The strings above have to outlive the table.
        const std::string& text;
        Vector2 box;
        bool wrap;
        bool bold;
        bool fits;
    };
    // The fitting cases come in pairs with failing ones: half a unit wider than the word against
    // 20 narrower, or as high as the wrapped lines against one line less. An early stop of the
    // check must not change either verdict.
    const Case cases[] = {
        {"a megabyte word wrapped", megabyte, {300, 200}, true, false, false},
        {"a megabyte word on one line", megabyte, {300, 40}, false, false, false},
        {"a long word in a box as wide as it", longWord, {wordSize.x + 0.5f, 40}, false, false, true},
        {"a long word in a box narrower than it", longWord, {wordSize.x - 20.0f, 40}, false, false, false},
        {"a wrapped text in a box as high as its lines", sentence, {200, wrapped.y}, true, false, true},
        {"a wrapped text a line short", sentence, {200, wrapped.y - line}, true, false, false},
        {"a bold wrapped text in a box as high as its lines", sentence, {200, wrappedBold.y}, true, true, true},
        {"a bold wrapped text a line short", sentence, {200, wrappedBold.y - line}, true, true, false},
        {"many rows in a box as high as them",
         paragraphs,
         {100, measured(paragraphs, 0.0f, false).y},
         false,
         false,
         true},
        {"many rows in a box of two", paragraphs, {100, 2 * line}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        GameObject* label = MakeRect(canvas, "Label", c.box);
        auto* text = label->AddComponent<Text>();
        text->SetRichText(false);
        text->SetFontSize(20);
        text->SetFontStyle(c.bold ? Text::FontStyle::Bold : Text::FontStyle::Normal);
        text->SetHorizontalOverflow(c.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow);
        text->SetText(c.text);
        platform::log::Capture log;
        // The library counts its work over its whole life, so the count is taken just before
        // drawing and compared as a difference. The measuring done for the boxes above is then
        // left out.
        const uint64_t linesBefore = platform::render::FontLibrary::Default().Work().lines;
        m_list.Clear();
        // The list is built once and directly; going through Drawn() would also copy the text into
        // its labels.
        m_ui.BuildDrawList(m_list);
        EXPECT_EQ(log.Count("does not fit its box"), c.fits ? 0u : 1u);
        // Compares addresses, which picks the two megabyte cases without reading the text.
        if (&c.text == &megabyte) {
            EXPECT_LT(platform::render::FontLibrary::Default().Work().lines - linesBefore, 100u)
                << "the check stops once the text passes its box";
            ASSERT_EQ(log.Lines().size(), 1u);
            const std::string& logged = log.Lines()[0].text;
            EXPECT_LT(logged.size(), 600u);
            // The line quotes the first 200 bytes and gives the full length. It says \"needs
            // over\" because the check stopped early and knows a lower limit of the size, not the
            // size itself.
            EXPECT_NE(logged.find("'" + megabyte.substr(0, 200) + "...' (1048576 bytes) at Canvas/Label needs over"),
                      std::string::npos)
                << logged;
        }
        platform::Destroy(canvas);
        m_engine.RunFrame();
    }
}

TEST_F(DrawTest, ImagesDrawTheirFillsSlicesAndMeshes) {
    // Filled and sliced images take parts of their picture and so need its size in pixels. UI/Bar
    // is given as 200 x 20; other names get an empty size.
    m_ui.SetImageSizeProvider([](std::string_view name) { return name == "UI/Bar" ? Vector2{200, 20} : Vector2{}; });
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakeRect(canvas, "Bar", {100, 10});
    auto* image = bar->AddComponent<Image>();
    image->SetSprite(Sprite::Create("UI/Bar"));
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter is taken from both sides of the mapping: 25 of the rect's 100 units and 50 of the
    // image's 200 pixels. Cutting one of them alone would stretch the picture.
    image->SetFillAmount(0.25f);
    Drawn();
    const auto& s = First(DrawCommandType::Sprite);
    EXPECT_EQ(m_list.Chars(s.name), "UI/Bar");
    EXPECT_EQ(s.rect.w, 25.0f);
    EXPECT_EQ(s.source.w, 50.0f) << "a quarter of the 200 px image";
    // Origin 1 fills from the right, so the quarter starts at 200 - 50 = 150 in the image.
    image->SetFillOrigin(1);
    Drawn();
    EXPECT_EQ(First(DrawCommandType::Sprite).source.x, 150.0f) << "filled from the right";

    // The border goes on a copy, so the sprite that is already set stays without one.
    auto sliced = std::make_shared<Sprite>(*Sprite::Create("UI/Bar"));
    sliced->border = {4, 4, 4, 4};
    image->SetSprite(sliced);
    image->SetType(Image::Type::Sliced);
    // Borders on four sides cut the image into three columns and three rows, nine sprites in all.
    // Without the centre eight are left.
    EXPECT_EQ(Drawn().size(), 9u);
    image->SetFillCenter(false);
    EXPECT_EQ(Drawn().size(), 8u);

    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    // A radial fill is not bounded by a rectangle, so it cannot be a sprite command and becomes a
    // mesh.
    image->SetFillAmount(0.5f);
    EXPECT_THAT(Drawn(), ElementsAre("mesh"));

    // Atlas sprites carry their part of the image; native size is the sprite's pixel size.
    std::string error;
    // Parse gives null and fills the error text when the description is faulty, otherwise an atlas
    // whose sprites are found by name. The image name given here is the one the sprites are drawn
    // from.
    const auto atlas = SpriteAtlas::Parse(
        R"({"sprites": [{"name": "coin", "rect": [10, 20, 30, 40]}, {"name": "gem", "rect": [0, 0, 8, 8], "border": [1, 2, 3, 4]}]})",
        "Atlas/Items", error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->GetSprite("gem")->border, (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(atlas->GetSprite("nope"), nullptr);
    image->SetType(Image::Type::Simple);
    image->SetSprite(atlas->GetSprite("coin"));
    // The size comes from the sprite's own part of the atlas, 30 x 40, and not from the whole
    // image.
    image->SetNativeSize();
    EXPECT_EQ(bar->GetComponent<RectTransform>()->GetSize(), (Vector2{30, 40}));
    Drawn();
    const auto& coin = First(DrawCommandType::Sprite);
    EXPECT_EQ(m_list.Chars(coin.name), "Atlas/Items");
    EXPECT_EQ(coin.source, (platform::render::RectF{10, 20, 30, 40}));
    // A sprite without a rect makes the whole atlas fail, and the error names the atlas, so a
    // faulty file can be found among many.
    EXPECT_EQ(SpriteAtlas::Parse(R"({"sprites": [{"name": "x"}]})", "Atlas/Bad", error), nullptr);
    EXPECT_NE(error.find("Atlas/Bad"), std::string::npos);

    // The bar goes out of the list, so the mesh command looked up below can be none but the
    // graphic's.
    bar->SetActive(false);
    GameObject* mesh = MakeRect(canvas, "Mesh", {10, 10});
    auto* graphic = mesh->AddComponent<MeshGraphic>();
    // Three corners without indices make one triangle in the order given. The positions are
    // relative to the rect's pivot at its centre.
    graphic->SetVertices({{0, 0}, {10, 0}, {0, 10}});
    graphic->SetColors({Color::Red(), Color::Green(), Color::Blue()});
    EXPECT_THAT(Drawn(), ElementsAre("mesh"));
    const auto& m = First(DrawCommandType::Mesh);
    const auto vertices = m_list.Vertices(m.vertices);
    ASSERT_EQ(vertices.size(), 3u);
    // (0, 0) of the mesh is the screen's centre (200, 400); y grows downwards on the render target.
    EXPECT_EQ(vertices[1].position.x, 210.0f);
    // The third corner is 10 units up, which on the render target is 400 - 10 = 390.
    EXPECT_EQ(vertices[2].position.y, 390.0f);
    EXPECT_EQ(vertices[2].color.b, 255);
    // Index 5 points past the three vertices. The mesh is then left out as a whole and not drawn
    // in part.
    graphic->SetIndices({0, 1, 5});
    EXPECT_TRUE(Drawn().empty()) << "a mesh with a bad index is not drawn";
}

TEST_F(DrawTest, BlurredBackdropsBlurWhatWasDrawnBeforeThem) {
    GameObject* scene = MakeCanvas("Scene", 0);
    Tile(scene, "room");
    GameObject* popup = MakeCanvas("Popup", 5);
    // A backdrop has no command at its own place: it ends a layer that was opened before the
    // earlier content, so the blur takes in what came before it and nothing after.
    MakeRect(popup, "Blur", {400, 800})->AddComponent<BlurBackdrop>()->SetRadius(6);
    Tile(popup, "dialog");
    GameObject* second = MakeCanvas("Second", 9);
    MakeRect(second, "Blur", {400, 800})->AddComponent<BlurBackdrop>()->SetRadius(3);
    Tile(second, "toast");
    // The later backdrop forms the outer layer. The room is inside both and is blurred with 6 and
    // again with 3, the dialog is blurred with 3, and the toast after the last end stays sharp.
    EXPECT_THAT(Drawn(), ElementsAre("layer3", "layer6", "room", "end", "dialog", "end", "toast"));

    // Inside a clip the blur cannot wrap what lies outside it: only the colour is drawn.
    GameObject* clipped = MakeRect(second, "Clipped", {100, 100});
    clipped->AddComponent<RectMask2D>();
    // The colour has full red, so the fallback shows as fill255 between the clip pair. No third
    // layer may appear in the list.
    MakeRect(clipped, "Blur", {100, 100})->AddComponent<BlurBackdrop>()->SetColor(Color(1, 0, 0, 0.5f));
    EXPECT_THAT(Drawn(),
                ElementsAre("layer3", "layer6", "room", "end", "dialog", "end", "toast", "clip", "fill255", "unclip"));
}

// An opaque panel over the whole screen hides all that was drawn before it: those commands are left out (a
// panel closing behind it then changes nothing the renderer compares). Anything that lets a pixel below show
// through, or that may keep a part of the panel off the screen, keeps them.
TEST_F(DrawTest, WhatAnOpaquePanelOverTheWholeScreenHidesIsLeftOut) {
    // The change is applied to a panel that would hide everything before it, so a row shows what a
    // single difference does to that. The flag says whether the room behind is expected to be
    // gone.
    struct Case {
        const char* name;
        std::function<void(GameObject& panel)> change;
        bool hides;
    };
    const Case cases[] = {
        {"opaque, as large as the screen", [](GameObject&) {}, true},
        {"larger than the screen",
         [](GameObject& p) {
             // 10 units over at each side still cover the screen, so the panel need not match it
             // exactly.
             RectTransform::Of(&p)->SetSizeDelta({420, 820});
         },
         true},
        {"a pixel short",
         [](GameObject& p) {
             // One missing unit in height leaves a strip of the screen where the room shows.
             RectTransform::Of(&p)->SetSizeDelta({400, 799});
         },
         false},
        {"scaled down (a closing animation)",
         [](GameObject& p) {
             // At 0.95 the panel covers 380 x 760. The rect's own size is still 400 x 800, so the
             // check has to go by what reaches the screen.
             RectTransform::Of(&p)->SetLocalScale({0.95f, 0.95f, 1.0f});
         },
         false},
        {"turned", [](GameObject& p) { RectTransform::Of(&p)->SetLocalRotation(1.0f); }, false},
        {"translucent colour", [](GameObject& p) { p.GetComponent<Image>()->SetColor(Color(0, 0, 1, 0.99f)); }, false},
        {"faded by its group", [](GameObject& p) { p.AddComponent<CanvasGroup>()->SetAlpha(0.9f); }, false},
        {"inside a clip", [](GameObject& p) { p.GetParent()->AddComponent<RectMask2D>(); }, false},
        {"blurred backdrop after it",
         [](GameObject& p) {
             // The backdrop is made after the panel and beside it, so its layer takes in the
             // commands before it, the room among them, and they have to stay.
             MakeRect(p.GetParent(), "Blur", {400, 800})->AddComponent<BlurBackdrop>()->SetRadius(4);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* scene = MakeCanvas("Scene", 0);
        Tile(scene, "room");
        GameObject* over = MakeCanvas("Over", 5);
        // The holder stands between canvas and panel so that a case can add a mask or a sibling
        // around the panel without touching the canvas.
        GameObject* holder = MakeRect(over, "Holder", {400, 800});
        GameObject* panel = MakeRect(holder, "Panel", {400, 800});
        panel->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
        Tile(panel, "dialog");
        c.change(*panel);
        const std::vector<std::string> drawn = Drawn();
        // Compares \"the room is gone\" with the expectation, which checks both directions:
        // content hidden too eagerly and content kept for nothing. The dialog follows the panel
        // and has to be drawn in each case.
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "room") == drawn.end(), c.hides);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "dialog"), drawn.end());
        // Switched off, this pair of canvases adds nothing to the next case's list, where a
        // leftover cover could hide the new room.
        scene->SetActive(false);
        over->SetActive(false);
    }

    // Of two covers the later one counts; what follows a cover is kept.
    GameObject* scene = MakeCanvas("Scene", 0);
    Tile(scene, "room");
    GameObject* first = MakeCanvas("First", 5);
    MakeRect(first, "Cover", {400, 800})->AddComponent<Image>()->SetColor(Color(0.2f, 0, 0, 1));
    Tile(first, "under");
    GameObject* second = MakeCanvas("Second", 6);
    MakeRect(second, "Cover", {400, 800})->AddComponent<Image>()->SetColor(Color(0.4f, 0, 0, 1));
    Tile(second, "top");
    // The second cover drops the room, the first cover and what lies on it. Red 0.4 gives fill102,
    // and the first cover's fill51 must not appear.
    EXPECT_THAT(Drawn(), ElementsAre("fill102", "top"));
    // With the second canvas off the first cover counts again: what it hid before stays hidden,
    // and its own fill and tile come back. Nothing is lost for good by being left out of a list.
    second->SetActive(false);
    EXPECT_THAT(Drawn(), ElementsAre("fill51", "under"));
}

TEST_F(DrawTest, VertexModifiersRecolourTheCornersOfAGraphic) {
    // Left edge red, right edge blue, as a horizontal gradient does.
    class Gradient : public platform::Component, public IVertexColorModifier {
    public:
        // Runs per corner. For a bar 100 wide, a corner at the left edge gives t = 0 and one at
        // the right edge t = 1. Multiplying by the colour passed in keeps the image's own tint and
        // alpha; the rect must not have zero width.
        Color ModifyVertexColor(Vector2 local, const Rect& rect, Color color) const override {
            const float t = (local.x - rect.x) / rect.width;
            return Color::Lerp(Color::Red(), Color::Blue(), t) * color;
        }
    };
    GameObject* bar = MakeRect(MakeCanvas(), "Bar", {100, 10});
    bar->AddComponent<Image>()->SetSprite(Sprite::Create("UI/Bar"));
    auto* gradient = bar->AddComponent<Gradient>();
    // A sprite command has one colour, so an image whose corners differ is drawn as a mesh of four
    // vertices that still names its picture.
    EXPECT_THAT(Drawn(), ElementsAre("mesh"));
    const auto& m = First(DrawCommandType::Mesh);
    EXPECT_EQ(m_list.Chars(m.name), "UI/Bar");
    const auto v = m_list.Vertices(m.vertices);
    ASSERT_EQ(v.size(), 4u);
    // Vertex 0 is the bottom-left corner and vertex 1 is on the right edge, so they take the two
    // ends of the gradient.
    EXPECT_EQ(v[0].color.r, 255);
    EXPECT_EQ(v[0].color.b, 0);
    EXPECT_EQ(v[1].color.b, 255);
    EXPECT_EQ(v[0].uv.y, 1.0f) << "the bottom-left corner samples the image's last row";
    // A disabled modifier is passed over, and with no other left the image goes back to the
    // cheaper sprite command.
    gradient->SetEnabled(false);
    EXPECT_THAT(Drawn(), ElementsAre("Bar")) << "a plain sprite again, labelled with its name";
}

TEST_F(DrawTest, MaterialsGiveTheirGraphicsSpritesABuiltInEffect) {
    using platform::render::BlendEffect;
    using platform::render::BlendEffectType;
    platform::log::Capture capture;
    GameObject* canvas = MakeCanvas();
    // A material as a prefab or script would give it, with the effect and the mask name expected
    // on the sprite's command. An empty mask means that none is passed on.
    struct Case {
        Material material;
        BlendEffect effect;
        std::string_view mask = {};
    };
    // Starts from the built-in effect, so the fields a case does not set are expected at that
    // effect's defaults.
    BlendEffect reveal = *BlendEffect::Named("Reveal");
    reveal.reveal = 0.25f;
    const MaterialTexture mask{.texture = "MakeUp/Mask"};
    // In the HueSaturationContrast row _Hue and _Contrast are taken over, saturation stays at 1,
    // and _Glow is a name the effect does not know and is ignored. A mask is passed on for effects
    // that read one; Grey does not, so its mask stays empty although the material has it.
    const Case cases[] = {
        {{}, {}},
        {{.name = "Additive"}, {BlendEffectType::Additive}},
        {{.name = "Grey"}, {BlendEffectType::Grey}},
        {{.name = "HueSaturationContrast", .floats = {{"_Hue", 90}, {"_Contrast", 1.5f}, {"_Glow", 3}}},
         {BlendEffectType::HueSaturationContrast, 90, 1, 1.5f}},
        {{.name = "UI/Sparkle"}, {}}, // not an effect: drawn as without a material
        {{.name = "Reveal", .floats = {{"_dis_int", 0.25f}}, .textures = {{"_Mask_tex", mask}}}, reveal, "MakeUp/Mask"},
        {{.name = "Reveal", .floats = {{"_dis_int", 0.25f}}}, reveal}, // a cross-fade
        {{.name = "Masked", .textures = {{"_Mask_tex", mask}}}, *BlendEffect::Named("Masked"), "MakeUp/Mask"},
        {{.name = "Grey", .textures = {{"_Mask_tex", mask}}}, {BlendEffectType::Grey}}, // reads no mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material.name);
        GameObject* tile = Tile(canvas, "Chip");
        tile->GetComponent<Image>()->SetMaterial(c.material);
        // The label is a child of the tile, so it shows whether the material stays with the
        // graphic it was set on.
        MakeRect(tile, "Label", {20, 20})->AddComponent<Text>()->SetText("1");
        Drawn();
        EXPECT_EQ(First(DrawCommandType::Sprite).effect, c.effect);
        EXPECT_EQ(m_list.Chars(First(DrawCommandType::Sprite).effectMask), c.mask);
        EXPECT_EQ(First(DrawCommandType::Text).effect, BlendEffect{}) << "a child's graphic keeps its own";
        // First() returns the earliest sprite in the list, so the tile has to go before the next
        // case adds its own.
        tile->SetActive(false);
    }

    // A reveal is driven through its properties.
    GameObject* step = Tile(canvas, "Chip");
    auto* image = step->GetComponent<Image>();
    image->SetMaterial({.name = "Reveal"});
    // Writing a property on the image has to reach the effect without setting the material again,
    // which is what an animation needs.
    image->SetMaterialFloat("_dis_int", 0.75f);
    image->SetMaterialTexture("_Mask_tex", "MakeUp/Brush");
    Drawn();
    EXPECT_FLOAT_EQ(First(DrawCommandType::Sprite).effect.reveal, 0.75f);
    EXPECT_EQ(m_list.Chars(First(DrawCommandType::Sprite).effectMask), "MakeUp/Brush");
    // One name among the cases is unknown, and it is reported once. An image with an empty
    // material is not counted as an error.
    EXPECT_EQ(capture.Count("is not a built-in effect"), 1u);
}

TEST_F(DrawTest, LocalizedTextFollowsTheLanguageAndItsVariables) {
    platform::l10n::Localization localization;
    ASSERT_TRUE(localization.LoadLocales(
        R"({"locales": [{"code": "en", "name": "English"}, {"code": "ar", "name": "Arabic"}], "default": "en"})"));
    ASSERT_TRUE(
        localization.LoadStringTable(R"({"table": "UI", "locale": "en", "entries": {"Hello": "Hello {name}"}})"));
    ASSERT_TRUE(
        localization.LoadStringTable(R"({"table": "UI", "locale": "ar", "entries": {"Hello": "مرحبا {name}"}})"));
    // The UI system keeps a pointer to an object local to this test, so it is reset at the end,
    // before that object goes.
    m_ui.SetLocalization(&localization);
    GameObject* canvas = MakeCanvas();
    auto* text = MakeRect(canvas, "Greeting", {300, 40})->AddComponent<Text>();
    platform::l10n::LocalizedString greeting("UI", "Hello");
    greeting.SetVariable("name", std::string("Ada"));
    text->SetLocalizedString(greeting);
    EXPECT_EQ(text->GetText(), "Hello Ada");

    // The text is bound to the table entry and not to its result. Choosing a locale formats it
    // again at once, without a draw or a frame, and the variable set before is kept.
    localization.SelectLocale("ar");
    EXPECT_EQ(text->GetText(), "مرحبا Ada") << "characters kept in the order given";
    // The variable is changed through the string held by the text, and the text updates by itself.
    text->GetLocalizedString()->SetVariable("name", std::string("Bo"));
    EXPECT_EQ(text->GetText(), "مرحبا Bo");

    // A disabled text does not follow; it catches up when enabled again.
    text->SetEnabled(false);
    // The locale changes while the text is disabled, so it still shows the Arabic string. Enabling
    // it formats again with the present locale and the last variable, Bo.
    localization.SelectLocale("en");
    EXPECT_EQ(text->GetText(), "مرحبا Bo");
    text->SetEnabled(true);
    EXPECT_EQ(text->GetText(), "Hello Bo");

    // Setting a plain text drops the binding.
    text->SetText("Plain");
    // A binding that was still alive would answer this change with the Arabic greeting and
    // overwrite the plain text.
    localization.SelectLocale("ar");
    EXPECT_EQ(text->GetText(), "Plain");
    text->GetGameObject()->SetActive(false); // unsubscribes before the localization goes away
    m_ui.SetLocalization(nullptr);
}

TEST_F(DrawTest, LocalizedTextIsDrawnThroughTheUISystemsFilter) {
    platform::l10n::Localization localization;
    ASSERT_TRUE(localization.LoadLocales(
        R"({"locales": [{"code": "en", "name": "English"}, {"code": "fr", "name": "French"}], "default": "en"})"));
    ASSERT_TRUE(localization.LoadStringTable(R"({"table": "UI", "locale": "en", "entries": {"Play": "Play {n}"}})"));
    ASSERT_TRUE(localization.LoadStringTable(R"({"table": "UI", "locale": "fr", "entries": {"Play": "Jouer {n}"}})"));
    m_ui.SetLocalization(&localization);
    // Counts the filter's runs, so the test can tell a string filtered once per change from one
    // filtered at each draw or read.
    int calls = 0;
    // Reads the locale when called, as the game's right-to-left filter does.
    m_ui.SetLocalizedTextFilter([&](std::string_view text) {
        ++calls;
        // The filter asks for the locale itself, so it has to run after the new locale is in
        // place. Run earlier, it would see en and return the French text without brackets.
        const bool french = localization.SelectedLocale()->code == "fr";
        return french ? "<" + std::string(text) + ">" : std::string(text);
    });
    GameObject* canvas = MakeCanvas();
    auto* text = MakeRect(canvas, "Play", {300, 40})->AddComponent<Text>();
    platform::l10n::LocalizedString play("UI", "Play");
    play.SetVariable("n", 1);
    text->SetLocalizedString(play);
    // The drawn text is the filter's result. Without overflow set, the label's own clip pair
    // stands around it.
    EXPECT_THAT(Drawn(), ElementsAre("clip", "text:Play 1", "unclip"));

    localization.SelectLocale("fr");
    EXPECT_THAT(Drawn(), ElementsAre("clip", "text:<Jouer 1>", "unclip")) << "a locale change filters again";
    text->GetLocalizedString()->SetVariable("n", 2);
    EXPECT_EQ(text->GetText(), "<Jouer 2>") << "the formatted string is filtered, once";
    // One run each for binding the string, changing the locale and changing the variable. Drawing
    // twice and reading the text added none.
    EXPECT_EQ(calls, 3);

    // Plain text goes past the filter, and the count checked further down shows that it was not
    // called for it.
    text->SetText("Jouer");
    EXPECT_EQ(text->GetText(), "Jouer") << "plain text is shown as given";
    m_ui.SetLocalizedTextFilter(nullptr);
    // The text works on its own copy of the string: the 2 was set on that copy, so play still has
    // 1 and gives \"Jouer 1\".
    text->SetLocalizedString(play);
    EXPECT_EQ(text->GetText(), "Jouer 1") << "without a filter: as the table has it";
    EXPECT_EQ(calls, 3);
    // Switched off first so that the text stops listening while the localization is still there;
    // then the UI system lets go of its pointer.
    text->GetGameObject()->SetActive(false);
    m_ui.SetLocalization(nullptr);
}

} // namespace
} // namespace orvel::test
