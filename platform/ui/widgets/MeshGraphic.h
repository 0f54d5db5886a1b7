#pragma once
// A UI graphic made of triangles: vertices in the object's own space, a colour per vertex (multiplied by
// the graphic's colour), optional texture coordinates (0..1, v down the image) and a texture name.
//
//   auto* mesh = object->AddComponent<MeshGraphic>();
//   mesh->SetVertices({{-50, -50}, {50, -50}, {0, 50}});
//   mesh->SetColors({Color::Red(), Color::Green(), Color::Blue()});
//   mesh->SetIndices({0, 1, 2});
//
// Touches hit the mesh's bounding box.

#include "platform/ui/widgets/Graphic.h"

#include <string>
#include <vector>

namespace orvel::platform::ui {

struct MeshData {
    std::vector<Vector2> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    // Triangles, three indices each; empty: the vertices taken three at a time.
    std::vector<int> indices;
    std::string texture;

    Rect Bounds() const;
    // False (with the reason in `error`) when an index is out of range or the count is not a multiple of 3.
    bool Validate(std::string& error) const;
};

class MeshGraphic : public Graphic {
public:
    const MeshData& GetMesh() const { return m_mesh; }
    void SetMesh(MeshData mesh) { m_mesh = std::move(mesh); }
    void SetVertices(std::vector<Vector2> vertices) { m_mesh.vertices = std::move(vertices); }
    void SetColors(std::vector<Color> colors) { m_mesh.colors = std::move(colors); }
    void SetUVs(std::vector<Vector2> uvs) { m_mesh.uvs = std::move(uvs); }
    void SetIndices(std::vector<int> indices) { m_mesh.indices = std::move(indices); }
    void SetTexture(std::string texture) { m_mesh.texture = std::move(texture); }

    bool IsRaycastLocationValid(Vector2 localPoint) const override;
    void Draw(DrawContext& context) const override;

private:
    MeshData m_mesh;
    mutable std::vector<Color> m_scratchColors;
};

// Clips the drawing and the touches of everything below it to its rectangle (screen-aligned bounds).
// `Mask` is the same clip with the choice to hide the mask's own graphic.
class RectMask2D : public Component {
public:
    bool GetShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_showMaskGraphic = value; }

private:
    bool m_showMaskGraphic = true;
};

class Mask : public RectMask2D {};

// The screen behind a panel, blurred: everything drawn before this graphic is blurred by `radius` pixels,
// then the graphic's colour is laid over its rectangle (transparent by default). Panels put one at the
// back of their tree for a blurred background.
class BlurBackdrop : public Graphic {
public:
    BlurBackdrop() { SetColor(Color::Clear()); }
    float GetRadius() const { return m_radius; }
    void SetRadius(float pixels) { m_radius = pixels; }

    void Draw(DrawContext& context) const override;

private:
    float m_radius = 8.0f;
};

} // namespace orvel::platform::ui
