#pragma once
// A label box that grows with its text up to a width: FitSize (called after the label's text is set) sizes
// the box's first child to the text plus 20 units of margin, or, for a text wider than MaxWidth, to
// MaxWidth (more than 100 over) or the text's width less 100 (a text just over the limit then wraps in a
// box 100 narrower). Either way the layout group stops sizing its children's width.
//
//   fitter->label->SetText(line);
//   fitter->FitSize();
//
// Reset() takes its parts from the object: the label from its children, the fitter and layout group of its
// object, the first child's rectangle. Prefab fields: "label", "SizeFitter", "horizontalLayoutGroup",
// "controlSize", "MaxWidth" (600), "MaxOuterWidth" (700, not used by the fitting).

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::platform::ui {
class ContentSizeFitter;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class MaxSizeFitter : public platform::Component {
public:
    static void RegisterType();

    platform::ObjectRef<platform::ui::Text> label;
    platform::ObjectRef<platform::ui::ContentSizeFitter> SizeFitter;
    platform::ObjectRef<platform::ui::HorizontalLayoutGroup> horizontalLayoutGroup;
    platform::ObjectRef<platform::ui::RectTransform> controlSize;
    float MaxWidth = 600.0f;
    float MaxOuterWidth = 700.0f;

    platform::ui::RectTransform* ControlRect();
    void FitSize();
    void Reset();

private:
    platform::ObjectRef<platform::ui::RectTransform> _rectTransform;
};

} // namespace orvel::ui
