#pragma once
// The theme icons of a make-up suit: one slot per theme of the suit (or of a list of theme ids), showing
// "Live/" + the theme's Pve_Icon from the live room's theme map (UIServices).
//
//   themes->Load(suitId);             // the suit's themes, from the make-up suit table
//   themes->Load({3, 8});             // given themes; suitId becomes -1
//
// A theme the map does not know leaves its slot hidden; themes beyond the slots are not shown; an unknown
// suit shows nothing. Without listed slots the widget's descendants' sprite loaders are its slots, in order
// (so a prefab lays the slots out as children). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::ui {

class SpriteLoader;

class ThemeIconWidget : public platform::Component {
public:
    int32_t suitId = -1;
    std::vector<platform::ObjectRef<SpriteLoader>> themesImage;

    void Load(int32_t suit);
    void Load(std::span<const int32_t> themeIds);
    void ResetImage();

private:
    void Show(std::span<const int32_t> themeIds);
    // The listed slots, taken from the children once when none is listed.
    const std::vector<platform::ObjectRef<SpriteLoader>>& Slots();
};

} // namespace orvel::ui
