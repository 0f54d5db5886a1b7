/*
 * Draws sprites and textures into the rectangle of a RectTransform, whole, nine-sliced or partly
 * filled. Image::Draw picks the path by type: plain images and linear fills end in DrawSimple,
 * slices emit up to nine sprite commands, and radial fills build a triangle fan. The helpers at
 * the top convert between image pixels and UI units and find where a ray meets the rectangle. UI
 * space has y growing upwards while image rows run downwards, so each path that cuts the source
 * flips the vertical axis. RawImage does the same job for a bare texture with a uv rectangle.
 */
#include "platform/ui/widgets/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/UISystem.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace orvel::platform::ui {
namespace {

// UI units per sprite pixel: the canvas works at 100 reference pixels per unit.
float UnitsPerPixel(const Sprite& sprite) {
    // At 200 pixels per unit a sprite pixel covers 0.5 UI units; a zero or negative setting counts
    // as one unit per pixel.
    return sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
}

// The sprite's rectangle in image pixels (top-left origin); empty when its size is unknown.
Rect SourceRect(const Sprite& sprite) {
    if (sprite.rect.width > 0 && sprite.rect.height > 0) {
        return sprite.rect;
    }
    const Vector2 size = sprite.GetPixelSize();
    return size.x > 0 && size.y > 0 ? Rect{0, 0, size.x, size.y} : Rect{};
}

// Where a ray from `c` along `d` leaves `r` (c inside or on the border of r).
Vector2 RayToRectEdge(const Rect& r, Vector2 c, Vector2 d) {
    // Takes the nearest border the ray is heading for on either axis. Nearly zero components are
    // skipped: cos(90 degrees) in float is about -4e-8, and for a centre on the left border it
    // would give t = 0 and collapse the point onto the centre.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) {
        t = std::min(t, (r.XMax() - c.x) / d.x);
    } else if (d.x < -1e-6f) {
        t = std::min(t, (r.XMin() - c.x) / d.x);
    }
    if (d.y > 1e-6f) {
        t = std::min(t, (r.YMax() - c.y) / d.y);
    } else if (d.y < -1e-6f) {
        t = std::min(t, (r.YMin() - c.y) / d.y);
    }
    // A direction with no usable component stays at the starting point.
    if (t == std::numeric_limits<float>::max()) {
        t = 0.0f;
    }
    return c + d * std::max(0.0f, t);
}

} // namespace

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (m_sprite == nullptr || rect == nullptr) {
        return;
    }
    const Vector2 size = m_sprite->GetPixelSize() * UnitsPerPixel(*m_sprite);
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    // Collapses the anchors to one point before the size is written. This line is not reached when
    // the size is unknown, so the layout then stays as it was.
    rect->SetAnchorMax(rect->GetAnchorMin());
    rect->SetSizeDelta(size);
}

float Image::GetPreferredWidth() const {
    return m_sprite != nullptr ? m_sprite->GetPixelSize().x * UnitsPerPixel(*m_sprite) : 0.0f;
}

float Image::GetPreferredHeight() const {
    return m_sprite != nullptr ? m_sprite->GetPixelSize().y * UnitsPerPixel(*m_sprite) : 0.0f;
}

void Image::Draw(DrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    Rect rect = rt->GetRect();
    // Filled and sliced images return before the aspect step, so preserveAspect affects only the
    // remaining path.
    if (m_type == Type::Filled) {
        DrawFilled(context, rect);
        return;
    }
    if (m_type == Type::Sliced && m_sprite != nullptr) {
        DrawSliced(context, rect);
        return;
    }
    if (m_preserveAspect && m_sprite != nullptr) {
        const Vector2 size = m_sprite->GetPixelSize();
        if (size.x > 0 && size.y > 0 && rect.width > 0 && rect.height > 0) {
            const float spriteAspect = size.x / size.y;
            const float rectAspect = rect.width / rect.height;
            // Shrinks one side and shares the free space out by the pivot. A 200 x 100 sprite in a
            // 100 x 100 rectangle has aspect 2 against 1, so the height becomes 50 and, with pivot
            // y 0.5, the image moves up by 25.
            if (spriteAspect > rectAspect) {
                const float h = rect.width / spriteAspect;
                rect.y += (rect.height - h) * rt->GetPivot().y;
                rect.height = h;
            } else {
                const float w = rect.height * spriteAspect;
                rect.x += (rect.width - w) * rt->GetPivot().x;
                rect.width = w;
            }
        }
    }
    DrawSimple(context, rect, m_sprite != nullptr ? m_sprite->rect : Rect{});
}

void Image::DrawSimple(DrawContext& context, const Rect& rect, const Rect& source) const {
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // Without a sprite the rectangle is filled with the plain colour.
    if (m_sprite == nullptr) {
        context.FillRect(rect, GetDrawColor());
        return;
    }
    context.Sprite(rect, m_sprite->texture, source, GetDrawColor(), m_sprite->name);
}

void Image::DrawSliced(DrawContext& context, const Rect& rect) const {
    const Vector4 b = m_sprite->border; // left, bottom, right, top
    const Rect source = SourceRect(*m_sprite);
    // With no border at all, or with an unknown image size, there is nothing to cut, so the sprite
    // is drawn whole.
    if ((b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) || source.width <= 0) {
        DrawSimple(context, rect, m_sprite->rect);
        return;
    }
    const float unit = UnitsPerPixel(*m_sprite);
    float left = b.x * unit, bottom = b.y * unit, right = b.z * unit, top = b.w * unit;
    // Borders larger than the rectangle shrink together.
    if (left + right > rect.width && left + right > 0) {
        // Two borders of 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column has no width left. Only the drawn borders shrink; the source cuts below keep
        // their full pixel size.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.XMin(), rect.XMin() + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + bottom, rect.YMax() - top, rect.YMax()};
    // Source cuts in image pixels; image rows run top-down, so UI row 0 (bottom) is the source's last band.
    const float sx[4] = {source.x, source.x + b.x, source.XMax() - b.z, source.XMax()};
    const float sy[4] = {source.YMax(), source.YMax() - b.y, source.y + b.w, source.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // With fillCenter off only the frame is drawn.
            if (row == 1 && col == 1 && !m_fillCenter) {
                continue;
            }
            const Rect piece = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            // sy runs from the bottom of the source to its top, so the upper cut of a row is at
            // index row + 1 and the lower one at row.
            const Rect src = Rect::MinMax(sx[col], sy[row + 1], sx[col + 1], sy[row]);
            // Skips bands that are empty on either side, such as those of a zero border or a
            // middle squeezed out by the shrinking above.
            if (piece.width <= 0 || piece.height <= 0 || src.width <= 0 || src.height <= 0) {
                continue;
            }
            context.Sprite(piece, m_sprite->texture, src, GetDrawColor(), row == 1 && col == 1 ? m_sprite->name : "");
        }
    }
}

void Image::DrawFilled(DrawContext& context, const Rect& rect) const {
    // An empty fill emits nothing, which also keeps zero-sized sweeps out of DrawRadial.
    if (m_fillAmount <= 0.0f) {
        return;
    }
    if (m_fillMethod != FillMethod::Horizontal && m_fillMethod != FillMethod::Vertical) {
        DrawRadial(context, rect);
        return;
    }
    const Rect source = m_sprite != nullptr ? SourceRect(*m_sprite) : Rect{};
    Rect shown = rect;
    Rect src = source;
    const float f = m_fillAmount;
    if (m_fillMethod == FillMethod::Horizontal) {
        // The source is cut by the same fraction as the rectangle, so the picture is revealed and
        // not squeezed. With width 200, fill 0.25 and origin 1, the shown part is 50 wide and
        // starts 150 from the left edge.
        shown.width = rect.width * f;
        src.width = source.width * f;
        if (m_fillOrigin == 1) {
            shown.x = rect.XMax() - shown.width;
            src.x = source.XMax() - src.width;
        }
    } else {
        shown.height = rect.height * f;
        src.height = source.height * f;
        if (m_fillOrigin == 1) {
            shown.y = rect.YMax() - shown.height; // from the top: the image's first rows
        } else {
            src.y = source.YMax() - src.height; // from the bottom: the image's last rows
        }
    }
    // Without a known image size the whole image is squeezed into the shown part.
    DrawSimple(context, shown, source.width > 0 ? src : Rect{});
}

void Image::DrawRadial(DrawContext& context, const Rect& rect) const {
    // The starting values describe a full circle around the middle of the rectangle; the cases
    // below replace the sweep, the centre and the starting direction as needed.
    float total = 360.0f;
    Vector2 center = rect.Center();
    Vector2 start{0, -1};
    switch (m_fillMethod) {
    case FillMethod::Radial90: {
        total = 90.0f;
        // Corners run bottom-left, top-left, top-right, bottom-right. Each start direction follows
        // the edge from which a clockwise quarter turn covers the rectangle: from the bottom-left
        // corner it points up and sweeps to the right.
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const Vector2 starts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        // The origin indexes four-element tables, so a value outside 0 to 3 is clamped first.
        const int o = std::clamp(m_fillOrigin, 0, 3);
        center = {rect.x + rect.width * corners[o].x, rect.y + rect.height * corners[o].y};
        start = starts[o];
        break;
    }
    case FillMethod::Radial180: {
        total = 180.0f;
        // Centres are the middles of the bottom, left, top and right edges. From the bottom one
        // the clockwise half turn starts towards the left.
        static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const Vector2 starts[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        const int o = std::clamp(m_fillOrigin, 0, 3);
        center = {rect.x + rect.width * mids[o].x, rect.y + rect.height * mids[o].y};
        start = starts[o];
        break;
    }
    default: {
        static const Vector2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        start = starts[std::clamp(m_fillOrigin, 0, 3)];
        break;
    }
    }
    // Angles grow counter-clockwise; a clockwise fill sweeps negative. A counter-clockwise partial fill of a
    // 90 or 180 degree pie starts from the far end of the clockwise sweep.
    const float startAngle = std::atan2(start.y, start.x) * 180.0f / std::numbers::pi_v<float>;
    // For Radial90 with origin 0 and fill 0.5 the start angle is 90: clockwise runs from 90 to 45,
    // counter-clockwise from 0 to 45.
    float from = startAngle;
    float sweep = -total * m_fillAmount;
    if (!m_fillClockwise) {
        if (total < 360.0f) {
            from = startAngle - total;
        }
        sweep = total * m_fillAmount;
    }
    // One segment covers at most 5.625 degrees, so a full circle takes 64 and a 45 degree sweep
    // takes 8. The lower limit of 1 keeps the division by segments below valid.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 5.625f)));

    const Rect source = m_sprite != nullptr ? SourceRect(*m_sprite) : Rect{};
    const Vector2 imageSize = m_sprite != nullptr ? m_sprite->GetPixelSize() : Vector2{};
    Vector2 imagePixels = imageSize;
    if (m_sprite != nullptr && (m_sprite->rect.width <= 0 || m_sprite->rect.height <= 0)) {
        imagePixels = source.Size();
    }
    const auto uvOf = [&](Vector2 p) {
        const float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0.0f;
        // v is flipped because image rows run top-down.
        const float v = rect.height > 0 ? 1.0f - (p.y - rect.y) / rect.height : 0.0f;
        // Without a sprite the source is empty, so this return also keeps the code below from
        // reading a null m_sprite.
        if (source.width <= 0 || imagePixels.x <= 0 || imagePixels.y <= 0) {
            return Vector2{u, v};
        }
        // A sprite inside a larger image: map into its part of the image.
        const UISystem* ui = UISystem::Current();
        const Vector2 full =
            ui != nullptr && m_sprite->rect.width > 0 ? ui->GetImageSize(m_sprite->texture) : imagePixels;
        if (full.x <= 0 || full.y <= 0) {
            return Vector2{u, v};
        }
        // For a source of {64, 0, 64, 64} in a 256 x 128 image, the middle (0.5, 0.5) maps to (96
        // / 256, 32 / 128) = (0.375, 0.25).
        return Vector2{(source.x + u * source.width) / full.x, (source.y + v * source.height) / full.y};
    };

    // Reused between draws, so a pie timer does not allocate every frame.
    static thread_local std::vector<Vector2> positions;
    static thread_local std::vector<Vector2> uvs;
    static thread_local std::vector<int> indices;
    static thread_local std::vector<Color> colors;
    // The lists are shared by all radial draws on this thread, so each draw must empty them first;
    // clearing keeps their capacity.
    positions.clear();
    uvs.clear();
    indices.clear();
    positions.push_back(center);
    // The loop includes the last index, giving segments + 1 border points after the centre at
    // index 0.
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            (from + sweep * static_cast<float>(i) / static_cast<float>(segments)) * std::numbers::pi_v<float> / 180.0f;
        positions.push_back(RayToRectEdge(rect, center, {std::cos(angle), std::sin(angle)}));
    }
    for (const Vector2& p : positions) {
        uvs.push_back(uvOf(p));
    }
    for (int i = 1; i <= segments; ++i) {
        // Each triangle joins the centre to two neighbouring border points, so 8 segments use 10
        // vertices and 24 indices.
        indices.insert(indices.end(), {0, i, i + 1});
    }
    colors.assign(positions.size(), GetDrawColor());
    context.Mesh(positions, colors, uvs, indices, m_sprite != nullptr ? std::string_view(m_sprite->texture) : "");
}

// --- RawImage ---

void RawImage::SetTexture(std::shared_ptr<const render::Texture2D> texture) {
    // The name is read before the pointer is moved from. A null texture clears both fields, and
    // Draw then fills with the plain colour.
    m_texture = texture != nullptr ? texture->Name() : std::string();
    m_textureObject = std::move(texture);
}

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    const UISystem* ui = UISystem::Current();
    // Measuring needs either the texture object or the current UI system.
    if (rect == nullptr || (ui == nullptr && m_textureObject == nullptr)) {
        return;
    }
    // A texture object knows its own size; a named image is measured by the renderer.
    const Vector2 size = m_textureObject != nullptr ? Vector2{static_cast<float>(m_textureObject->Width()),
                                                              static_cast<float>(m_textureObject->Height())}
                                                    : ui->GetImageSize(m_texture);
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    rect->SetAnchorMax(rect->GetAnchorMin());
    // Only the part selected by the uv rectangle counts: a 256 x 128 image with uv height 0.5
    // becomes 256 x 64.
    rect->SetSizeDelta({size.x * m_uvRect.width, size.y * m_uvRect.height});
}

void RawImage::Draw(DrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect rect = rt->GetRect();
    if (m_texture.empty()) {
        context.FillRect(rect, GetDrawColor());
        return;
    }
    Rect source;
    // The source is worked out only for a partial uv rectangle; for the full one, or when the
    // image size is unknown, it stays default. The uv rectangle {0, 0.5, 1, 0.5} of a 256 x 128
    // image gives {0, 0, 256, 64}, its upper half.
    if (m_uvRect != Rect{0, 0, 1, 1}) {
        const UISystem* ui = UISystem::Current();
        const Vector2 size = ui != nullptr ? ui->GetImageSize(m_texture) : Vector2{};
        if (size.x > 0 && size.y > 0) {
            // uv has its origin bottom-left; image pixels top-left.
            source = {m_uvRect.x * size.x, (1.0f - m_uvRect.YMax()) * size.y, m_uvRect.width * size.x,
                      m_uvRect.height * size.y};
        }
    }
    context.Sprite(rect, m_texture, source, GetDrawColor());
}

} // namespace orvel::platform::ui
