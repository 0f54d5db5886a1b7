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
class Camera;

// One vertex of a UI mesh, in the graphic's own space: colour, texture coordinates (v down the image) and a
// second texture channel a component may fill (kept only on canvases that ask for it; see Canvas).
struct UIVertex {
    Vector2 position;
    Color color;
    Vector2 uv0;
    Vector4 uv1;
};

// The vertex hook: a component beside a graphic that changes the vertices the graphic draws (a gradient,
// a blend factor). When a graphic has one, its rectangles and sprites are drawn as quads so that every
// corner passes through it; text is not affected. A graphic's enabled modifiers run in component order.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    // `rect` is the graphic's rectangle (its own space).
    virtual void ModifyMesh(std::span<UIVertex> vertices, const Rect& rect) const = 0;
};

// A mesh modifier that only recolours, one vertex at a time.
class IVertexColorModifier : public IMeshModifier {
public:
    // `local` is the vertex in the graphic's own space, `rect` the graphic's rectangle, `color` its colour.
    virtual Color ModifyVertexColor(Vector2 local, const Rect& rect, Color color) const = 0;
    void ModifyMesh(std::span<UIVertex> vertices, const Rect& rect) const override {
        for (UIVertex& v : vertices) {
            v.color = ModifyVertexColor(v.position, rect, v.color);
        }
    }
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
    // The mesh modifiers of the graphic being drawn (empty: none), and its rectangle.
    void SetMeshModifiers(std::span<const IMeshModifier* const> modifiers, const Rect& graphicRect) {
        m_modifiers.assign(modifiers.begin(), modifiers.end());
        m_modifierRect = graphicRect;
    }
    bool HasMeshModifiers() const { return !m_modifiers.empty(); }
    // Whether meshes keep their second texture channel (the canvas of the graphic being drawn asks for it).
    void SetKeepTexCoord1(bool keep) { m_keepTexCoord1 = keep; }

    // The camera whose picture is being drawn (a target texture), null for the screen. Graphics that show
    // that very picture leave themselves out of it.
    const Camera* CapturingCamera() const { return m_capturing; }
    void SetCapturingCamera(const Camera* camera) { m_capturing = camera; }

    // The built-in effect of the graphic being drawn's material, and the image it reads as its mask (kept
    // by the caller until the next SetEffect); sprites and meshes take them, text does not.
    void SetEffect(const render::BlendEffect& effect, std::string_view mask = {}) {
        m_effect = effect;
        m_effectMask = mask;
    }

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
    // The same from whole vertices (the second texture channel included); the mesh modifiers change a copy.
    void Mesh(std::span<const UIVertex> vertices, std::span<const int> indices, std::string_view texture);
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
    void EmitMesh(std::span<const int> indices, std::string_view texture);

    render::DrawList& m_list;
    float m_screenHeight;
    Matrix2D m_toScreen;
    float m_alpha = 1.0f;
    std::vector<const IMeshModifier*> m_modifiers;
    Rect m_modifierRect;
    bool m_keepTexCoord1 = false;
    const Camera* m_capturing = nullptr;
    std::vector<UIVertex> m_uiVertices;
    render::BlendEffect m_effect{};
    std::string_view m_effectMask;
    int m_clipDepth = 0;
    int32_t m_contentKey = 0;
    int m_blurs = 0;
    // Scratch of Mesh, kept to reuse its capacity.
    std::vector<render::Vertex> m_vertices;
};

// How many commands at the front of a frame's finished list draw nothing that shows: those before the last
// opaque fill over the whole frame (width x height render pixels) that lies outside every clip and layer.
size_t HiddenUnderCover(const render::DrawList& list, float width, float height);

} // namespace orvel::platform::ui
