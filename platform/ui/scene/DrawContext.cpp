/*
 * Turns rectangles, sprites, meshes and text given in a graphic's own space into draw list
 * commands, using the matrix, alpha, effect and modifiers set beforehand for that graphic. Simple
 * shapes become single commands; shapes that need their corners handled go through Mesh to
 * EmitMesh, where the modifiers run. Clips are counted because BlurBehind refuses to work inside
 * one. Blurs only assign sort keys, so the list is in its final order after FinishFrame, and
 * HiddenUnderCover is meant for that finished list.
 */
#include "platform/ui/scene/DrawContext.h"

#include "platform/core/Log.h"
#include "platform/render/DrawBrackets.h"
#include "platform/ui/layout/RectBounds.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orvel::platform::ui {
namespace {

constexpr float kAxisTolerance = 1e-5f;

// Scaling, mirroring and half turns pass, as they leave b and c near zero; a quarter turn does
// not. Callers that care about mirroring must still look at the signs of a and d.
bool IsAxisAligned(const Matrix2D& m) {
    return std::fabs(m.b) < kAxisTolerance && std::fabs(m.c) < kAxisTolerance;
}

} // namespace

render::Color DrawContext::ToColor(Color color) const {
    return render::Color::FromFloats(color.r, color.g, color.b, color.a * m_alpha);
}

Rect DrawContext::ScreenBounds(const Rect& local) const {
    return BoundsOf(m_toScreen, local);
}

void DrawContext::FillRect(const Rect& local, Color color) {
    // Only this path emits a FillRect command, the one kind HiddenUnderCover accepts as a cover; a
    // rotated or modified fill becomes a mesh.
    if (IsAxisAligned(m_toScreen) && m_modifiers.empty()) {
        m_list.FillRect(ToRender(ScreenBounds(local)), ToColor(color));
        return;
    }
    const Vector2 corners[4] = {local.Min(), {local.XMax(), local.y}, local.Max(), {local.x, local.YMax()}};
    const Color colors[4] = {color, color, color, color};
    const Vector2 uvs[4] = {};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Mesh(corners, colors, uvs, indices, {});
}

void DrawContext::Sprite(const Rect& local, std::string_view image, const Rect& source, Color tint,
                         std::string_view label, bool flipX, bool flipY) {
    if (!m_modifiers.empty()) {
        // Recoloured corners need a textured quad; its uvs need the image's size for a part of an image.
        const UISystem* ui = UISystem::Current();
        const Vector2 size = ui != nullptr ? ui->GetImageSize(image) : Vector2{};
        const bool whole = source.width <= 0 || source.height <= 0;
        // A part of an image whose size is unknown cannot be turned into uvs without dividing by
        // zero, so it falls through to the plain sprite below, which the modifiers do not touch.
        if (whole || (size.x > 0 && size.y > 0)) {
            // In a 200 x 100 image the source {50, 0, 50, 100} becomes the uv rectangle {0.25, 0,
            // 0.25, 1}.
            Rect uv = whole ? Rect{0, 0, 1, 1}
                            : Rect{source.x / size.x, source.y / size.y, source.width / size.x, source.height / size.y};
            float u0 = uv.x, u1 = uv.XMax(), v0 = uv.y, v1 = uv.YMax();
            if (flipX) {
                std::swap(u0, u1);
            }
            if (flipY) {
                std::swap(v0, v1);
            }
            // Corners bottom-left, bottom-right, top-right, top-left; image rows run top-down.
            const Vector2 corners[4] = {local.Min(), {local.XMax(), local.y}, local.Max(), {local.x, local.YMax()}};
            const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            const Color colors[4] = {tint, tint, tint, tint};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            Mesh(corners, colors, uvs, indices, image);
            return;
        }
    }
    render::SpriteDraw draw;
    draw.image = image;
    draw.label = label;
    draw.tint = ToColor(tint);
    draw.source = {source.x, source.y, source.width, source.height};
    draw.effect = m_effect;
    draw.effectMask = m_effectMask;
    if (IsAxisAligned(m_toScreen)) {
        draw.rect = ToRender(ScreenBounds(local));
        // The bounding box loses the sign of the scale, so mirroring is carried as a flip. A
        // requested flip on an already mirrored axis cancels out.
        draw.flipX = flipX != (m_toScreen.a < 0);
        draw.flipY = flipY != (m_toScreen.d < 0);
    } else {
        // The renderer gets the unrotated box around the transformed centre plus an angle: a 100 x
        // 50 rectangle at scale 2 is sent as 200 x 100 and then turned.
        const Vector2 center = m_toScreen.MultiplyPoint(local.Center());
        const Vector2 scale = m_toScreen.LossyScale();
        const float w = local.width * scale.x;
        const float h = local.height * scale.y;
        draw.rect = ToRender(Rect{center.x - w * 0.5f, center.y - h * 0.5f, w, h});
        // Counter-clockwise in y-up space is clockwise-negative on the y-down target.
        draw.rotation = -m_toScreen.RotationDegrees();
        draw.flipX = flipX;
        // A negative determinant means the matrix mirrors, which an angle cannot express, so it is
        // carried as a vertical flip.
        draw.flipY = flipY != (m_toScreen.Determinant() < 0);
    }
    if (draw.rect.w <= 0 || draw.rect.h <= 0) {
        return;
    }
    m_list.Sprite(draw);
}

void DrawContext::Mesh(std::span<const Vector2> positions, std::span<const Color> colors, std::span<const Vector2> uvs,
                       std::span<const int> indices, std::string_view texture) {
    m_uiVertices.clear();
    for (size_t i = 0; i < positions.size(); ++i) {
        UIVertex v;
        v.position = positions[i];
        // Colours and uvs may be shorter than the positions: missing colours are white, missing
        // uvs zero.
        v.color = i < colors.size() ? colors[i] : Color::White();
        v.uv0 = i < uvs.size() ? uvs[i] : Vector2{};
        m_uiVertices.push_back(v);
    }
    EmitMesh(indices, texture);
}

void DrawContext::Mesh(std::span<const UIVertex> vertices, std::span<const int> indices, std::string_view texture) {
    m_uiVertices.assign(vertices.begin(), vertices.end());
    EmitMesh(indices, texture);
}

void DrawContext::EmitMesh(std::span<const int> indices, std::string_view texture) {
    // Modifiers run before the matrix and the inherited alpha are applied, so they see local
    // positions and the graphic's own colours, each one working on the result of the one before.
    for (const IMeshModifier* modifier : m_modifiers) {
        modifier->ModifyMesh(m_uiVertices, m_modifierRect);
    }
    m_vertices.clear();
    for (const UIVertex& u : m_uiVertices) {
        render::Vertex v;
        v.position = ToRender(m_toScreen.MultiplyPoint(u.position));
        v.color = ToColor(u.color);
        v.uv = {u.uv0.x, u.uv0.y};
        if (m_keepTexCoord1) {
            v.uv1 = {u.uv1.x, u.uv1.y, u.uv1.z, u.uv1.w};
        }
        m_vertices.push_back(v);
    }
    render::MeshDraw draw;
    draw.vertices = m_vertices;
    draw.indices = indices;
    draw.texture = texture;
    draw.effect = m_effect;
    draw.effectMask = m_effectMask;
    m_list.Mesh(draw);
}

void DrawContext::Text(const Rect& local, std::string_view text, float fontSize, Color color, render::HAlign hAlign,
                       render::VAlign vAlign, bool wrap, bool bold) {
    if (text.empty()) {
        return;
    }
    render::TextDraw draw;
    draw.text = text;
    draw.rect = ToRender(ScreenBounds(local));
    // Font sizes are in the graphic's units; the canvas scale turns them into pixels.
    draw.fontSize = fontSize * m_toScreen.LossyScale().y;
    draw.color = ToColor(color);
    draw.hAlign = hAlign;
    draw.vAlign = vAlign;
    draw.wrap = wrap;
    draw.bold = bold;
    m_list.Text(draw);
}

void DrawContext::PushClip(const Rect& local) {
    PushScreenClip(ScreenBounds(local));
}

// Clips have to be pushed here rather than straight on List(), since m_clipDepth is what
// BlurBehind tests. Each push needs one PopClip.
void DrawContext::PushScreenClip(const Rect& screen) {
    m_list.PushClip(ToRender(screen));
    ++m_clipDepth;
}

void DrawContext::PopClip() {
    m_list.PopClip();
    --m_clipDepth;
}

bool DrawContext::BlurBehind(float radius) {
    // Sorting would move the layer's start ahead of the open clip while its end stayed inside, so
    // the two pairs would no longer nest.
    if (m_clipDepth > 0) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            log::Warning("[UI] a blurred background inside a clipped area is drawn without blur");
        }
        return false;
    }
    // The layer's start is sorted in front of everything emitted so far; a later blur starts further in
    // front, so it wraps the earlier one. What follows sorts after the layer's end.
    m_list.SetSortKey(std::numeric_limits<int32_t>::min() / 2 - m_blurs);
    m_list.BeginLayer(std::max(0.0f, radius));
    m_list.SetSortKey(m_contentKey);
    m_list.EndLayer();
    m_list.SetSortKey(++m_contentKey);
    ++m_blurs;
    return true;
}

void DrawContext::FinishFrame() {
    if (m_blurs > 0) {
        m_list.SortByKey();
    }
    m_list.SetSortKey(0);
}

size_t HiddenUnderCover(const render::DrawList& list, float width, float height) {
    using render::DrawCommandType;
    const std::span<const render::DrawCommand> commands = list.Commands();
    render::DrawBrackets open;
    size_t cover = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const render::DrawCommand& command = commands[i];
        open.Step(command);
        // An opaque fill is drawn without blending: it replaces every pixel it covers.
        const render::RectF& r = command.rect;
        if (command.type == DrawCommandType::FillRect && open.None() && command.color.a == 255 && r.x <= 0.0f &&
            r.y <= 0.0f && r.x + r.w >= width && r.y + r.h >= height) {
            cover = i;
        }
    }
    // Zero means there is nothing to skip, either because no cover was found or because it is the
    // first command. With covers at 3 and 7 the result is 7, so commands 0 to 6 are hidden.
    return cover;
}

} // namespace orvel::platform::ui
