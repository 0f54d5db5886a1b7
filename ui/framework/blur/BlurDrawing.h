#pragma once
// What BlurImage and BlurSpriteRenderer share: the two-way material values and the drawing of the blurred
// picture under a rectangle.

#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Graphic.h"

#include <string_view>

namespace orvel::platform::ui {
class DrawContext;
}

namespace orvel::ui {

class BlurSource;

// The component's value against the material's: a change of the component since last frame (more than
// 0.0001) wins and is written to the material, else the material's value (an animation of it) comes into
// the component. A material without the property has nothing to sync. Returns whether the material changed.
bool SyncBlurProperty(platform::ui::Material& material, std::string_view property, float& value, float& old);

struct BlurLook {
    float vibrancy = 1.0f;
    float brightness = 0.0f;
    float flatten = 0.1f;
};

// Draws the picture `texture` over the local rectangle `rect`: each corner shows the point of the picture that
// covers its screen point, the picture covering `crop` of the screen (normalised, origin bottom-left), with
// `spriteBlending` in the second texture channel. Nothing when the picture is unknown.
void DrawBlurredQuad(platform::ui::DrawContext& context, const platform::ui::Rect& rect, std::string_view texture,
                     const platform::ui::Rect& crop, const BlurLook& look, float spriteBlending);

// Whether `source`'s picture is being drawn (a graphic showing it leaves itself out).
bool IsDrawingPictureOf(const platform::ui::DrawContext& context, const BlurSource* source);

// Whether a picture of that name exists to be drawn.
bool HasBlurPicture(std::string_view texture);

} // namespace orvel::ui
