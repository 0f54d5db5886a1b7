/*
 * Tints vertices by projecting each one's place in the rectangle onto a direction and blending two
 * colours by the result. ModifyVertexColor does this alone from the fields; RotationDir and
 * LocalPositionMatrix are separate static helpers that it does not call.
 */
#include "ui/framework/effects/ColorGradient.h"

#include "platform/ui/prefab/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvel::ui {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Vector2;

namespace {

// Colours reach the screen in 8 bits a channel; the gradient's result is given in that form.
float To8Bit(float channel) {
    return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

} // namespace

void ColorGradient::RegisterType() {
    platform::ui::ComponentRegistry::Register<ColorGradient>("ColorGradient")
        .Field("Color1", &ColorGradient::Color1)
        .Field("Color2", &ColorGradient::Color2)
        .Field("Angle", &ColorGradient::Angle);
}

Color ColorGradient::ModifyVertexColor(Vector2 local, const Rect& rect, Color color) const {
    if (!IsEnabled()) {
        return color;
    }
    const float radians = Angle * std::numbers::pi_v<float> / 180.0f;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    // A rectangle with no width or height takes the middle value, which avoids dividing by zero
    // and cancels that axis below.
    const float u = rect.width != 0.0f ? (local.x - rect.x) / rect.width : 0.5f;
    const float v = rect.height != 0.0f ? (local.y - rect.y) / rect.height : 0.5f;
    // The weight of Color1. At -90 degrees the sine is -1, so the left edge (u = 0) gives 1 and
    // the right edge 0. At 45 degrees a corner would reach about 1.21, hence the clamp.
    const float t = std::clamp(s * (u - 0.5f) + c * (v - 0.5f) + 0.5f, 0.0f, 1.0f);
    const Color g{Color2.r + (Color1.r - Color2.r) * t, Color2.g + (Color1.g - Color2.g) * t,
                  Color2.b + (Color1.b - Color2.b) * t, Color2.a + (Color1.a - Color2.a) * t};
    return {To8Bit(g.r * color.r), To8Bit(g.g * color.g), To8Bit(g.b * color.b), To8Bit(g.a * color.a)};
}

Vector2 ColorGradient::RotationDir(float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// The offsets m02 and m12 cancel the centre's own image, which sends it to the origin. A zero side
// is replaced by 1 to keep the division valid.
Matrix2x3 ColorGradient::LocalPositionMatrix(const Rect& rect, Vector2 dir) {
    const float w = rect.width != 0.0f ? rect.width : 1.0f;
    const float h = rect.height != 0.0f ? rect.height : 1.0f;
    const Vector2 centre = rect.Center();
    Matrix2x3 m;
    m.m00 = dir.x / w;
    m.m01 = dir.y / h;
    m.m02 = -dir.x * centre.x / w + dir.y * centre.y / h;
    m.m10 = dir.y / w;
    m.m11 = dir.x / h;
    m.m12 = -dir.y * centre.x / w - dir.x * centre.y / h;
    return m;
}

} // namespace orvel::ui
