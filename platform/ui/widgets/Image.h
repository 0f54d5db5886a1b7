#pragma once
// A sprite (or a plain colour when it has none) in its RectTransform's rectangle.
//
//   auto* icon = object->AddComponent<Image>();
//   icon->SetSprite(Sprite::Create("Item/Icon_Coin"));
//   icon->SetNativeSize();                       // the sprite's pixel size
//   icon->SetType(Image::Type::Filled);
//   icon->SetFillMethod(Image::FillMethod::Horizontal);
//   icon->SetFillAmount(0.25f);                  // the left quarter
//
// Sliced images with borders draw nine parts (corners unscaled). Filled images show `fillAmount` (0..1) of
// the sprite: horizontal and vertical fills crop from the origin side, radial fills sweep a pie from the
// origin (clockwise or not). `preserveAspect` fits a simple image inside its rectangle with the sprite's
// aspect. As a layout element an image's preferred size is its sprite's pixel size.

#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Sprite.h"

namespace orvel::platform::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type : uint8_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : uint8_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom 0, Right 1, Top 2, Left 3.
    // Radial90: BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3. Radial180: Bottom 0, Left 1, Top 2, Right 3.
    using FillOrigin = int;

    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    bool GetPreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) { m_preserveAspect = value; }
    bool GetFillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool value) { m_fillCenter = value; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float GetFillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool GetFillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool value) { m_fillClockwise = value; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }

    // Resizes the rectangle to the sprite's pixel size (nothing without a sprite or a known size).
    void SetNativeSize();

    void Draw(DrawContext& context) const override;

    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;

private:
    void DrawSimple(DrawContext& context, const Rect& rect, const Rect& source) const;
    void DrawSliced(DrawContext& context, const Rect& rect) const;
    void DrawFilled(DrawContext& context, const Rect& rect) const;
    void DrawRadial(DrawContext& context, const Rect& rect) const;

    SpritePtr m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    FillOrigin m_fillOrigin = 0;
};

// A whole image by name, with the part of it shown given by a normalised uv rectangle (bottom-left origin).
// Textures made at run time (avatars, blurred pictures) are shown through it.
class RawImage : public Graphic {
public:
    // The image's name in the renderer.
    const std::string& GetTexture() const { return m_texture; }
    void SetTexture(std::string name) {
        m_texture = std::move(name);
        m_textureObject.reset();
    }
    // A raw-pixel texture, kept alive while shown; it draws as last applied (Texture2D::Apply).
    void SetTexture(std::shared_ptr<const render::Texture2D> texture);
    const std::shared_ptr<const render::Texture2D>& GetTextureObject() const { return m_textureObject; }
    Rect GetUVRect() const { return m_uvRect; }
    void SetUVRect(Rect uv) { m_uvRect = uv; }
    void SetNativeSize();

    void Draw(DrawContext& context) const override;

private:
    std::string m_texture;
    std::shared_ptr<const render::Texture2D> m_textureObject;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace orvel::platform::ui
