#pragma once
// A two-colour gradient over a UI graphic's vertices, at an angle: with -90 degrees (the default) Color1 on
// the left edge and Color2 on the right, with 0 Color1 at the top and Color2 at the bottom. Each vertex's
// own colour multiplies the gradient's. Works on the graphic's mesh through the vertex hook, so sprites and
// rectangles are drawn as recoloured quads; text is not affected.
//
//   auto* gradient = image->GetGameObject()->AddComponent<ColorGradient>();
//   gradient->Color1 = {1, 0.8f, 0.2f, 1};
//   gradient->Color2 = {1, 0.3f, 0.5f, 1};
//   gradient->Angle = 0;
//
// Prefab fields: "Color1", "Color2", "Angle".

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/scene/DrawContext.h"

namespace orvel::ui {

// A 2 x 3 matrix: a point p maps to (m02 + p.x m00 - p.y m01, m12 + p.x m10 + p.y m11).
struct Matrix2x3 {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;
    platform::ui::Vector2 operator*(platform::ui::Vector2 p) const {
        return {m02 + p.x * m00 - p.y * m01, m12 + p.x * m10 + p.y * m11};
    }
};

class ColorGradient : public platform::Component, public platform::ui::IVertexColorModifier {
public:
    static void RegisterType();

    platform::ui::Color Color1 = platform::ui::Color::White();
    platform::ui::Color Color2 = platform::ui::Color::White();
    float Angle = -90.0f; // degrees

    platform::ui::Color ModifyVertexColor(platform::ui::Vector2 local, const platform::ui::Rect& rect,
                                          platform::ui::Color color) const override;

    // (cos, sin) of an angle in degrees.
    static platform::ui::Vector2 RotationDir(float angle);
    // Maps a point of `rect` into the gradient's space: centred on the rectangle, in units of its size,
    // turned by `dir` (the rectangle's centre goes to the origin).
    static Matrix2x3 LocalPositionMatrix(const platform::ui::Rect& rect, platform::ui::Vector2 dir);
};

} // namespace orvel::ui
