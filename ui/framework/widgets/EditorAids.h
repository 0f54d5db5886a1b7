#pragma once
// Two aids the layouts were authored with, kept so that their computations hold in code too.
//
// ColorBalance: three colour picks between two colours each (red-cyan, blue-yellow, green-magenta); each
//   pick's pair is color2 + (color1 - color2) x t with t = (percentage + 100) / 200 clamped to 0..1, and the
//   applied colour is the average of the three pairs.
//   balance.RedCyan.percentage = 100;  balance.Apply();   // applyColor now leans to red
// TMPConvertTrack: when a text element is replaced by a right-to-left one, ReplaceName renames the source
//   object to widgetName + "_[******]" and the target to widgetName.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <string>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class ColorBalance : public platform::Component {
public:
    using Color = platform::ui::Color;

    struct CYMPick {
        Color pair = Color::White();
        float percentage = 0.0f; // -100 .. 100
        Color color1;
        Color color2;
        void Update();
    };

    CYMPick RedCyan{.color1 = {1, 0, 0, 1}, .color2 = {0, 1, 1, 1}};
    CYMPick BlueYellow{.color1 = {0, 0, 1, 1}, .color2 = {1, 0.92156863f, 0.015686275f, 1}};
    CYMPick GreenMagneta{.color1 = {0, 1, 0, 1}, .color2 = {1, 0, 1, 1}};
    Color applyColor = Color::White();

    // Recomputes the pairs and the applied colour (what editing the values does).
    void Apply();
};

class TMPConvertTrack : public platform::Component {
public:
    platform::ObjectRef<platform::ui::Text> source;
    platform::ObjectRef<platform::ui::Text> target;
    std::string widgetName;

    void ReplaceName();
};

void RegisterEditorAids();

} // namespace orvel::ui
