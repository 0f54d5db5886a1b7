/*
 * Registers two layout helper components and implements their computations: a blend of three
 * colour picks, and the renaming of a pair of text objects.
 */
#include "ui/framework/widgets/EditorAids.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

#include <algorithm>

namespace orvel::ui {

void RegisterEditorAids() {
    using R = platform::ui::ComponentRegistry;
    R::Register<ColorBalance>("ColorBalance").Field("applyColor", &ColorBalance::applyColor);
    R::Register<TMPConvertTrack>("TMPConvertTrack")
        .Field("source", &TMPConvertTrack::source)
        .Field("target", &TMPConvertTrack::target)
        .Field("widgetName", &TMPConvertTrack::widgetName);
}

void ColorBalance::CYMPick::Update() {
    // Maps -100..100 onto 0..1: 0 gives 0.5, 50 gives 0.75, and values past either end stop at the
    // pure colour.
    const float t = std::clamp((percentage + 100.0f) / 200.0f, 0.0f, 1.0f);
    pair = {color2.r + (color1.r - color2.r) * t, color2.g + (color1.g - color2.g) * t,
            color2.b + (color1.b - color2.b) * t, color2.a + (color1.a - color2.a) * t};
}

void ColorBalance::Apply() {
    // The pairs must be refreshed before they are averaged. With RedCyan at 100 and the others at
    // 0, red is (1 + 0.5 + 0.5) / 3, about 0.67.
    RedCyan.Update();
    BlueYellow.Update();
    GreenMagneta.Update();
    const auto average = [&](float Color::*channel) {
        return (RedCyan.pair.*channel + BlueYellow.pair.*channel + GreenMagneta.pair.*channel) / 3.0f;
    };
    applyColor = {average(&Color::r), average(&Color::g), average(&Color::b), average(&Color::a)};
}

// Each reference is checked separately, so one missing text does not stop the other from being
// renamed.
void TMPConvertTrack::ReplaceName() {
    if (platform::ui::Text* text = source.Get()) {
        text->GetGameObject()->SetName(widgetName + "_[******]");
    }
    if (platform::ui::Text* text = target.Get()) {
        text->GetGameObject()->SetName(widgetName);
    }
}

} // namespace orvel::ui
