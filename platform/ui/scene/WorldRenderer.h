#pragma once
// World renderers: things drawn by cameras in world space (the board's chips and cells, room furniture).
// Each camera draws the renderers on the layers of its culling mask, together with its camera canvases,
// sorted by sorting layer, then order in layer, then distance (farther first), then scene order.
//
//   auto* chip = object->AddComponent<SpriteRenderer>();    // the object needs a Transform
//   chip->SetSprite(Sprite::Create("Chips/Red"));
//   chip->SetSortingLayerName("Board");
//   chip->SetSortingOrder(10);

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/Sprite.h"

#include <string>

namespace orvel::platform::ui {

class DrawContext;

// How a renderer meets the sprite masks of its camera (SpriteMask): not at all, shown only inside them, or
// only outside them.
enum class SpriteMaskInteraction : uint8_t { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class WorldRenderer : public Component {
public:
    const std::string& GetSortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name) { m_sortingLayer = std::move(name); }
    int GetSortingLayerValue() const;
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    SpriteMaskInteraction GetMaskInteraction() const { return m_maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { m_maskInteraction = interaction; }

    // Draws in the object's own world units; the context maps them to screen pixels.
    virtual void Draw(DrawContext& context) const = 0;
    // The drawn area in the object's own space.
    virtual Rect GetLocalBounds() const = 0;

private:
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
    SpriteMaskInteraction m_maskInteraction = SpriteMaskInteraction::None;
};

class SpriteRenderer : public WorldRenderer {
public:
    enum class DrawMode : uint8_t { Simple = 0, Sliced = 1, Tiled = 2 };

    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool GetFlipX() const { return m_flipX; }
    void SetFlipX(bool value) { m_flipX = value; }
    bool GetFlipY() const { return m_flipY; }
    void SetFlipY(bool value) { m_flipY = value; }
    DrawMode GetDrawMode() const { return m_drawMode; }
    void SetDrawMode(DrawMode mode) { m_drawMode = mode; }
    // World size used by the sliced and tiled modes (simple: the sprite's pixels / pixels per unit).
    Vector2 GetSize() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    // Its material (see Graphic): a built-in effect draws the sprite with it; a look a component draws
    // itself (Graphic::RegisterComponentShader) leaves the drawing to that component.
    const Material& GetSharedMaterial() const { return m_material; }
    Material& EditSharedMaterial() { return m_material; }
    void SetSharedMaterial(Material material) { m_material = std::move(material); }

    void Draw(DrawContext& context) const override;
    Rect GetLocalBounds() const override;

private:
    SpritePtr m_sprite;
    Material m_material;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    DrawMode m_drawMode = DrawMode::Simple;
    Vector2 m_size{1.0f, 1.0f};
};

// Triangles in world units (the board's cell background).
class MeshRenderer : public WorldRenderer {
public:
    const MeshData& GetMesh() const { return m_mesh; }
    void SetMesh(MeshData mesh) { m_mesh = std::move(mesh); }
    // The mesh filled in place (a mesh rebuilt every frame keeps its lists' capacity).
    MeshData& EditMesh() { return m_mesh; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    void Draw(DrawContext& context) const override;
    Rect GetLocalBounds() const override { return m_mesh.Bounds(); }

private:
    MeshData m_mesh;
    Color m_color = Color::White();
    mutable std::vector<Color> m_scratchColors;
};

// A rectangle in world units that world pointer raycasts (Physics2DRaycaster) hit.
class BoxCollider2D : public Component {
public:
    Vector2 GetSize() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    Vector2 GetOffset() const { return m_offset; }
    void SetOffset(Vector2 offset) { m_offset = offset; }
    Rect GetLocalRect() const {
        return {m_offset.x - m_size.x * 0.5f, m_offset.y - m_size.y * 0.5f, m_size.x, m_size.y};
    }

private:
    Vector2 m_size{1.0f, 1.0f};
    Vector2 m_offset;
};

} // namespace orvel::platform::ui
