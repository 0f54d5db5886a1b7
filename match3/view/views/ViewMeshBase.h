#pragma once
// A mesh-drawn part of a view (a generated road, the grain of a photo, baked skeleton frames): the
// MeshRenderer on the same object, and colour and alpha applied to it on top of the colour it was authored
// with. Element views list it in m_ViewMeshs, so that their tint and alpha reach it.
//
//   mesh->SetColor({1, 1, 1, 0.5f});   // the renderer draws authored colour x (1, 1, 1, 0.5)
//   mesh->SetAlpha(1.0f);

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"

namespace orvel::platform::ui {
class MeshRenderer;
}

namespace orvel::match3::view {

class ViewMeshBase : public platform::Component {
public:
    virtual void SetColor(platform::ui::Color color);
    virtual void SetAlpha(float alpha);

    platform::ui::Color GetColor() const { return m_Color; }
    platform::ui::Color GetBaseColor() const { return m_BaseColor; }
    platform::ui::MeshRenderer* m_MeshRenderer = nullptr;

    // Where a sprite lies in its image, as texture coordinates (v down the image); the whole image when the
    // sprite is null, covers it all, or its image size is unknown.
    struct TextureWindow {
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        // A generated mesh's uv (v up the sprite) as a coordinate of the image.
        platform::ui::Vector2 Map(platform::ui::Vector2 uv) const {
            return {u0 + uv.x * (u1 - u0), v1 - uv.y * (v1 - v0)};
        }
    };
    static TextureWindow WindowOf(const platform::ui::SpritePtr& sprite);

protected:
    // Finds the renderer and remembers its colour as the base colour.
    void Awake() override;

private:
    void ApplyColor();

    platform::ui::Color m_Color = platform::ui::Color::White();
    platform::ui::Color m_BaseColor = platform::ui::Color::White();
};

} // namespace orvel::match3::view
