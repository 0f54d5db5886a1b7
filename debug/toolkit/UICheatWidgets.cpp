/*
 * Builds the console's controls in code, each as a game object with a RectTransform and the
 * components it needs. The builders go through CreateGameObject, and those of buttons, toggles and
 * inputs also through AddLabel, whose child name "Text" is what LabelOf searches for. Builders of
 * single controls return the RectTransform, so the caller can still size and place the result.
 * Remove and RemoveChildren take such objects out of the scene again.
 */
#include "debug/toolkit/UICheatWidgets.h"

#include "debug/toolkit/UICheatTextFit.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::debug {

using namespace platform::ui;
using platform::GameObject;

namespace {

constexpr float kCanvasReferenceWidth = 800.0f;
constexpr float kCanvasReferenceHeight = 600.0f;
// Canvases with a lower sorting order are drawn beneath the console.
constexpr int kCanvasSortingOrder = 10000;

// Puts the caption in a child stretched over the control, so it follows whatever size the caller
// gives the control later.
Text* AddLabel(GameObject* control, const std::string& text, TextAnchor alignment) {
    GameObject* object = UICheatWidgets::CreateGameObject("Text", control);
    UICheatWidgets::Stretch(*object->GetComponent<RectTransform>());
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    // Markup in a caption is shown as typed instead of being interpreted.
    label->SetRichText(false);
    label->SetFontSize(UICheatWidgets::kLabelFontSize);
    label->SetColor(UICheatWidgets::kTextColor);
    label->SetAlignment(alignment);
    // The label covers the whole control; as a raycast target it would be hit in place of the
    // graphic beneath it.
    label->SetRaycastTarget(false);
    object->AddComponent<UICheatTextFit>();
    return label;
}

} // namespace

// Picks the canvas's reference size and the side the scaler matches: 0 for width, 1 for height. A
// screen of 1080 by 1920 has a ratio of 0.5625, below 800 / 600 = 1.33, and so counts as narrow.
// The test for a positive height comes first to keep a zero height out of the division.
UICheatWidgets::CanvasFit UICheatWidgets::FitForScreen(Vector2 screen) {
    // Matched to the height the canvas is 600 high; on a screen narrower than 4:3 (a phone held upright) that
    // would leave the page column too narrow for a row, so there the canvas is kNarrowCanvasWidth wide.
    const bool narrow = screen.y > 0.0f && screen.x / screen.y < kCanvasReferenceWidth / kCanvasReferenceHeight;
    if (narrow) {
        // The reference keeps the 4:3 shape, its height being three quarters of its width, but
        // with a match of 0 only the width decides the scale.
        return {{kNarrowCanvasWidth, kNarrowCanvasWidth * kCanvasReferenceHeight / kCanvasReferenceWidth}, 0.0f};
    }
    return {{kCanvasReferenceWidth, kCanvasReferenceHeight}, 1.0f};
}

// Without a parent the object becomes a root of the scene, so scene may be null only when a parent
// is given; with a parent it is ignored. The RectTransform is added here because the builders
// fetch it without a null check.
GameObject* UICheatWidgets::CreateGameObject(const std::string& name, GameObject* parent, platform::Scene* scene) {
    GameObject* object = parent != nullptr ? parent->CreateChild(name) : scene->CreateObject(name);
    object->AddComponent<RectTransform>();
    return object;
}

Canvas* UICheatWidgets::CreateCanvas(platform::Scene& scene) {
    GameObject* object = CreateGameObject("CheatCanvas", nullptr, &scene);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kCanvasSortingOrder);
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The fit is chosen once, from the screen size at creation; a later rotation does not choose
    // it anew.
    const CanvasFit fit =
        FitForScreen(UISystem::Current() != nullptr ? UISystem::Current()->GetScreenSize() : Vector2{});
    scaler->SetReferenceResolution(fit.reference);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(fit.match);
    object->AddComponent<GraphicRaycaster>();
    return canvas;
}

// The caption also serves as the object's name. An empty onClick is allowed and leaves the button
// without a listener.
RectTransform* UICheatWidgets::CreateButton(const std::string& text, GameObject* parent,
                                            std::function<void()> onClick) {
    GameObject* object = CreateGameObject(text, parent);
    auto* image = object->AddComponent<Image>();
    image->SetColor(kControlColor);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(image);
    if (onClick) {
        button->OnClick().AddListener(std::move(onClick));
    }
    AddLabel(object, text, TextAnchor::MiddleCenter);
    return object->GetComponent<RectTransform>();
}

// The object itself carries the Toggle and has two children: the box, with the mark inside it, and
// the caption to its right.
RectTransform* UICheatWidgets::CreateToggle(const std::string& text, GameObject* parent,
                                            std::function<void(bool)> onClick, bool isOn) {
    GameObject* object = CreateGameObject(text, parent);
    auto* toggle = object->AddComponent<Toggle>();
    GameObject* box = CreateGameObject("Background", object);
    auto* boxRect = box->GetComponent<RectTransform>();
    boxRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    boxRect->SetPivot({0, 0.5f});
    boxRect->SetSizeDelta({30, 30});
    auto* boxImage = box->AddComponent<Image>();
    boxImage->SetColor(kControlColor);
    toggle->SetTargetGraphic(boxImage);
    GameObject* mark = CreateGameObject("Checkmark", box);
    auto* markRect = mark->GetComponent<RectTransform>();
    Stretch(*markRect);
    // On stretched anchors the size delta is added to the parent's size: 30 - 10 leaves a mark of
    // 20 by 20 in the box.
    markRect->SetSizeDelta({-10, -10});
    auto* check = mark->AddComponent<Image>();
    check->SetColor(Color::Red());
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    // Set silently and before the listener is added, so the starting state never reaches onClick.
    toggle->SetIsOnWithoutNotify(isOn);
    if (onClick) {
        toggle->OnValueChanged().AddListener(std::move(onClick));
    }
    Text* label = AddLabel(object, text, TextAnchor::MiddleLeft);
    // Moves only the left edge of the stretched caption: 30 for the box and 6 of gap.
    label->GetGameObject()->GetComponent<RectTransform>()->SetOffsetMin({36, 0});
    return object->GetComponent<RectTransform>();
}

// The Text sits on the object itself, not in a child named "Text", so LabelOf finds no label on a
// fresh one.
RectTransform* UICheatWidgets::CreateText(const std::string& text, int fontSize, GameObject* parent) {
    GameObject* object = CreateGameObject(text, parent);
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetRichText(false);
    label->SetFontSize(fontSize);
    label->SetFontStyle(Text::FontStyle::Bold);
    label->SetColor(kTextColor);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    object->AddComponent<UICheatTextFit>();
    return object->GetComponent<RectTransform>();
}

RectTransform* UICheatWidgets::CreateInput(const std::string& text, int fontSize, GameObject* parent) {
    GameObject* object = CreateGameObject(text, parent);
    auto* image = object->AddComponent<Image>();
    image->SetColor(kControlColor);
    auto* input = object->AddComponent<InputField>();
    input->SetTargetGraphic(image);
    Text* label = AddLabel(object, text, TextAnchor::MiddleCenter);
    // Differs from the size AddLabel set; UICheatTextFit notices the change at its next fit and
    // takes the new value as its upper limit.
    label->SetFontSize(fontSize);
    label->SetFontStyle(Text::FontStyle::Bold);
    input->SetTextComponent(label);
    // The field needs the string as its own value, not just on the label; setting it this way
    // raises no change event.
    input->SetTextWithoutNotify(text);
    return object->GetComponent<RectTransform>();
}

RectTransform* UICheatWidgets::CreateImage(Color color, GameObject* parent) {
    GameObject* object = CreateGameObject("image", parent);
    object->AddComponent<Image>()->SetColor(color);
    return object->GetComponent<RectTransform>();
}

// Anchors on the parent's corners with a zero size delta make the rectangle exactly as large as
// its parent, also after the parent is resized. The pivot is left as it was.
void UICheatWidgets::Stretch(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
}

// Nests view, viewport and content; callers reach the last by the path "Viewport/Content", so
// these names must stay. It scrolls vertically only, and the viewport's mask clips what lies
// outside.
GameObject* UICheatWidgets::CreateScrollView(const std::string& name, GameObject* parent) {
    GameObject* view = CreateGameObject(name, parent);
    view->AddComponent<Image>()->SetColor({1, 1, 1, 0.4f});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* viewport = CreateGameObject("Viewport", view);
    Stretch(*viewport->GetComponent<RectTransform>());
    viewport->AddComponent<RectMask2D>();
    GameObject* content = CreateGameObject("Content", viewport);
    auto* contentRect = content->GetComponent<RectTransform>();
    // Tied to the viewport's top edge with the pivot there too, so the content grows downwards.
    // Its height starts at 0 and has to come from a layout the caller adds.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    scroll->SetViewport(viewport->GetComponent<RectTransform>());
    scroll->SetContent(contentRect);
    return view;
}

// Accepts null. Hiding and detaching come before Destroy, so the parent stops counting the object
// at once, whenever the destruction itself takes effect.
void UICheatWidgets::Remove(GameObject* object) {
    if (object != nullptr) {
        object->SetActive(false);
        object->SetParent(nullptr);
        platform::Destroy(object);
    }
}

void UICheatWidgets::RemoveChildren(GameObject* parent) {
    // Backwards, because Remove detaches each child: with three children it takes 2, 1, 0, whereas
    // counting up would skip the one that moves into the freed place.
    for (size_t i = parent->GetChildCount(); i > 0; --i) {
        Remove(parent->GetChild(i - 1));
    }
}

// Gives null for a null control, for one without a "Text" child and for a child without a Text
// component, so callers test the result.
Text* UICheatWidgets::LabelOf(GameObject* control) {
    GameObject* label = control != nullptr ? control->FindChild("Text") : nullptr;
    return label != nullptr ? label->GetComponent<Text>() : nullptr;
}

} // namespace orvel::debug
