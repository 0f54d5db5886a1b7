#pragma once
// The plain controls of the debug console, made in code from plain widgets (no prefabs, sprites or fonts of
// the game). Each names its object, puts it under the parent at local position 0, identity rotation and scale 1,
// and returns its RectTransform (CreateGameObject: the object; CreateCanvas: the canvas). The pages and the
// tabbed panel are built on these by UICheatUtility (debug/shell).
//
//   auto* row = UICheatWidgets::CreateGameObject("layout", canvasObject);
//   RectTransform* ok = UICheatWidgets::CreateButton("OK", row, [this] { Send(); });
//   ok->SetSizeDelta({100, 60});
//
// Labels are child Text objects named "Text"; an input field's text is its child "Text"; a scroll view's
// content area is "Viewport/Content"; panels and inputs carry an Image whose colour can be set.

#include "platform/core/GameObject.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/UIMath.h"

#include <functional>
#include <string>

namespace orvel::platform::ui {
class Canvas;
class Text;
} // namespace orvel::platform::ui

namespace orvel::debug {

class UICheatWidgets {
public:
    using RectTransform = platform::ui::RectTransform;
    using GameObject = platform::GameObject;

    // Sizes and colours of the plain controls.
    static constexpr int kLabelFontSize = 24;
    static constexpr platform::ui::Color kPanelColor{0.92f, 0.92f, 0.94f, 0.94f};
    static constexpr platform::ui::Color kControlColor{0.82f, 0.84f, 0.88f, 1.0f};
    static constexpr platform::ui::Color kTextColor{0.12f, 0.12f, 0.14f, 1.0f};

    // An object with a RectTransform under parent (null: a scene root; then `scene` is required).
    static GameObject* CreateGameObject(const std::string& name, GameObject* parent, platform::Scene* scene = nullptr);
    // "CheatCanvas": an overlay canvas of sorting order 10000, scaled against 800 x 600 matched to the height
    // (on screens narrower than 4:3, kNarrowCanvasWidth wide).
    static platform::ui::Canvas* CreateCanvas(platform::Scene& scene);
    static RectTransform* CreateButton(const std::string& text, GameObject* parent, std::function<void()> onClick);
    // Set to isOn before the callback is attached: building calls nothing.
    static RectTransform* CreateToggle(const std::string& text, GameObject* parent, std::function<void(bool)> onClick,
                                       bool isOn);
    static RectTransform* CreateText(const std::string& text, int fontSize, GameObject* parent);
    static RectTransform* CreateInput(const std::string& text, int fontSize, GameObject* parent);
    static RectTransform* CreateImage(platform::ui::Color color, GameObject* parent);

    // The canvas is 1120 units wide on screens narrower than 4:3.
    static constexpr float kNarrowCanvasWidth = 1120.0f;
    // The canvas scaler's reference and width-or-height match for a screen size (pixels).
    struct CanvasFit {
        platform::ui::Vector2 reference;
        float match = 1.0f;
    };
    static CanvasFit FitForScreen(platform::ui::Vector2 screen);
    // Takes the object out of its parent's layout at once (inactive, a scene root) and destroys it at the end of
    // the frame; nothing for null.
    static void Remove(GameObject* object);
    // Removes every child of `parent`.
    static void RemoveChildren(GameObject* parent);
    // The label of a button or toggle (its child "Text"), or null.
    static platform::ui::Text* LabelOf(GameObject* control);

    // Anchored to the parent's corners with no offset: the parent's whole rectangle.
    static void Stretch(RectTransform& rect);

protected:
    // A scroll view `name` (vertical only) whose rows go under "Viewport/Content".
    static GameObject* CreateScrollView(const std::string& name, GameObject* parent);
    // A layout that gives each child the full width and leaves heights alone, under a fitter that makes the
    // object as tall as its children.
    template <class Layout> static Layout* AddFullWidthLayout(GameObject* object);
};

template <class Layout> Layout* UICheatWidgets::AddFullWidthLayout(GameObject* object) {
    auto* layout = object->AddComponent<Layout>();
    layout->SetChildControlWidth(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildScaleWidth(false);
    layout->SetChildScaleHeight(false);
    object->AddComponent<platform::ui::ContentSizeFitter>()->SetVerticalFit(
        platform::ui::ContentSizeFitter::FitMode::PreferredSize);
    return layout;
}

} // namespace orvel::debug
