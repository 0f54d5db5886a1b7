#pragma once
// What a graphic or a world renderer draws with: the renderer's DrawList, the matrix from its own space to
// screen pixels, the alpha inherited from canvas groups, and helpers that turn UI rectangles into the
// renderer's commands (render pixels, origin top-left, y down).
//
//   void MyGraphic::Draw(DrawContext& ctx) const {
//       ctx.FillRect(GetRectTransform()->GetRect(), GetColor());
//   }

#include "platform/render/DrawList.h"
#include "platform/ui/layout/UIMath.h"

#include <span>
#include <string_view>

namespace orvel::platform::ui {

struct Sprite;

// A component beside a graphic that recolours its vertices (a gradient): the graphic's rectangles and
// meshes are then drawn as triangles whose corner colours the modifier gives. Text is not affected.
class IVertexColorModifier {
public:
    virtual ~IVertexColorModifier() = default;
    // `local` is the vertex in the graphic's own space, `rect` the graphic's rectangle, `color` its colour.
    virtual Color ModifyVertexColor(Vector2 local, const Rect& rect, Color color) const = 0;
};

class DrawContext {
public:
    DrawContext(render::DrawList& list, float screenHeight) : m_list(list), m_screenHeight(screenHeight) {}

    render::DrawList& List() { return m_list; }

    // --- state set by the walk ---
    const Matrix2D& ToScreen() const { return m_toScreen; }
    void SetToScreen(const Matrix2D& m) { m_toScreen = m; }
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    // The modifier for the graphic being drawn (null: none).
    void SetVertexModifier(const IVertexColorModifier* modifier, const Rect& graphicRect) {
        m_modifier = modifier;
        m_modifierRect = graphicRect;
    }

    // The built-in effect of the graphic being drawn's material; sprites and meshes take it, text does not.
    void SetEffect(const render::BlendEffect& effect) { m_effect = effect; }

    // --- conversions ---
    render::Vec2 ToRender(Vector2 screenPoint) const { return {screenPoint.x, m_screenHeight - screenPoint.y}; }
    render::RectF ToRender(const Rect& screenRect) const {
        return {screenRect.x, m_screenHeight - screenRect.YMax(), screenRect.width, screenRect.height};
    }
    // The colour with the inherited alpha applied.
    render::Color ToColor(Color color) const;
    // The screen-space bounding box of a local rectangle.
    Rect ScreenBounds(const Rect& local) const;

    // --- emitting (local rectangles, through ToScreen) ---
    void FillRect(const Rect& local, Color color);
    // `source` in image pixels (top-left origin); empty: the whole image. An unrotated, unskewed placement
    // becomes one sprite command; a rotated one carries the rotation.
    void Sprite(const Rect& local, std::string_view image, const Rect& source, Color tint, std::string_view label = {},
                bool flipX = false, bool flipY = false);
    // A textured (or plain) triangle list in local space; uv 0..1 with v down the image.
    void Mesh(std::span<const Vector2> positions, std::span<const Color> colors, std::span<const Vector2> uvs,
              std::span<const int> indices, std::string_view texture);
    void Text(const Rect& local, std::string_view text, float fontSize, Color color, render::HAlign hAlign,
              render::VAlign vAlign, bool wrap, bool bold);
    // Clips in screen space (bounding box of the local rectangle).
    void PushClip(const Rect& local);
    void PushScreenClip(const Rect& screen);
    void PopClip();
    // Blurs everything drawn before this point (the screen behind a panel) by `radius` pixels: the commands
    // emitted so far become a blurred layer. Not possible inside a clip (false, logged once). Call
    // FinishFrame once the frame's commands are all emitted.
    bool BlurBehind(float radius);
    void FinishFrame();

private:
    render::DrawList& m_list;
    float m_screenHeight;
    Matrix2D m_toScreen;
    float m_alpha = 1.0f;
    const IVertexColorModifier* m_modifier = nullptr;
    Rect m_modifierRect;
    render::BlendEffect m_effect{};
    std::vector<Color> m_modifiedColors;
    int m_clipDepth = 0;
    int32_t m_contentKey = 0;
    int m_blurs = 0;
    // Scratch of Mesh, kept to reuse its capacity.
    std::vector<render::Vertex> m_vertices;
};

} // namespace orvel::platform::ui
