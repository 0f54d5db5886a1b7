#pragma once
// A mesh-drawn part of a view (a generated road, the grain of a photo, baked skeleton frames): the
// MeshRenderer on the same object, and colour and alpha applied to it on top of the colour it was authored
// with. Element views list it in m_ViewMeshs, so that their tint and alpha reach it.
//
//   mesh->SetColor({1, 1, 1, 0.5f});   // the renderer draws authored colour x (1, 1, 1, 0.5)
//   mesh->SetAlpha(1.0f);

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"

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

protected:
    // Finds the renderer and remembers its colour as the base colour.
    void Awake() override;

private:
    void ApplyColor();

    platform::ui::Color m_Color = platform::ui::Color::White();
    platform::ui::Color m_BaseColor = platform::ui::Color::White();
};

} // namespace orvel::match3::view
