/*
 * Sizes a box to its label's preferred size, with a cap on the width. FitSize works from
 * references that come from prefab fields or from Reset, and does nothing without a label or a
 * box.
 */
#include "ui/framework/effects/MaxSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

#include <cmath>

namespace orvel::ui {

namespace {

// Nearest whole number, halves to even.
float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

} // namespace

void MaxSizeFitter::RegisterType() {
    platform::ui::ComponentRegistry::Register<MaxSizeFitter>("MaxSizeFitter")
        .Field("label", &MaxSizeFitter::label)
        .Field("SizeFitter", &MaxSizeFitter::SizeFitter)
        .Field("horizontalLayoutGroup", &MaxSizeFitter::horizontalLayoutGroup)
        .Field("controlSize", &MaxSizeFitter::controlSize)
        .Field("MaxWidth", &MaxSizeFitter::MaxWidth)
        .Field("MaxOuterWidth", &MaxSizeFitter::MaxOuterWidth);
}

platform::ui::RectTransform* MaxSizeFitter::ControlRect() {
    // Looked up on first use and again whenever the reference has become empty.
    if (_rectTransform.Get() == nullptr) {
        _rectTransform = GetComponent<platform::ui::RectTransform>();
    }
    return _rectTransform.Get();
}

void MaxSizeFitter::FitSize() {
    platform::ui::Text* text = label.Get();
    platform::ui::RectTransform* box = controlSize.Get();
    if (text == nullptr || box == nullptr) {
        return;
    }
    const float preferredWidth = text->GetPreferredWidth();
    if (platform::ui::HorizontalLayoutGroup* group = horizontalLayoutGroup.Get()) {
        // Otherwise the group could overwrite the width set below.
        group->SetChildControlWidth(false);
    }
    if (preferredWidth > MaxWidth) {
        // With MaxWidth 600, a text of 800 gives 600 and one of 650 gives 550; the height stays as
        // it was.
        const float width = preferredWidth > MaxWidth + 100.0f ? MaxWidth : RoundHalfEven(preferredWidth - 100.0f);
        box->SetSizeDelta({width, box->GetSizeDelta().y});
        return;
    }
    // A text of exactly MaxWidth still lands here: 600 gives 620.
    box->SetSizeDelta({RoundHalfEven(preferredWidth) + 20.0f, RoundHalfEven(text->GetPreferredHeight())});
}

void MaxSizeFitter::Reset() {
    platform::GameObject* object = GetGameObject();
    label = object->GetComponentInChildren<platform::ui::Text>(true);
    SizeFitter = object->GetComponent<platform::ui::ContentSizeFitter>();
    horizontalLayoutGroup = object->GetComponent<platform::ui::HorizontalLayoutGroup>();
    // An object without children leaves this null, which turns FitSize into a no-op.
    controlSize =
        object->GetChildCount() > 0 ? object->GetChild(0)->GetComponent<platform::ui::RectTransform>() : nullptr;
}

} // namespace orvel::ui
