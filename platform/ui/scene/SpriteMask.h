#pragma once
// A sprite mask: the shape of its sprite's pixels above the alpha cutoff, drawn by nobody, that hides or
// shows the world renderers of its camera that interact with masks (WorldRenderer::SetMaskInteraction):
// a renderer visible inside masks shows only where some mask of its camera covers it, one visible outside
// only where none does. With a custom range a mask acts only on renderers whose sorting order lies in
// (back, front]. The shape is its screen-aligned box (rotation is not followed).
//
//   auto* mask = object->AddComponent<SpriteMask>();
//   mask->SetSprite(Sprite::Create("Match3Board/BoardMask"));
//   mask->SetSize({4.64f, 1.16f});                          // world units; (0, 0): the sprite's own size
//   photo->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);

#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::platform::ui {

class SpriteMask : public WorldRenderer {
public:
    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    float GetAlphaCutoff() const { return m_alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { m_alphaCutoff = cutoff; }
    Vector2 GetSize() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    bool GetCustomRangeActive() const { return m_customRange; }
    void SetCustomRangeActive(bool active) { m_customRange = active; }
    int GetFrontSortingOrder() const { return m_frontOrder; }
    void SetFrontSortingOrder(int order) { m_frontOrder = order; }
    int GetBackSortingOrder() const { return m_backOrder; }
    void SetBackSortingOrder(int order) { m_backOrder = order; }

    // Whether the mask acts on a renderer of that sorting order.
    bool Affects(int sortingOrder) const {
        return !m_customRange || (sortingOrder > m_backOrder && sortingOrder <= m_frontOrder);
    }
    // Draws nothing: masks only cut other renderers.
    void Draw(DrawContext&) const override {}
    // The masked area in the object's own space (pivot of the sprite; empty without a sprite).
    Rect GetLocalBounds() const override;

private:
    SpritePtr m_sprite;
    float m_alphaCutoff = 0.2f;
    Vector2 m_size;
    bool m_customRange = false;
    int m_frontOrder = 0;
    int m_backOrder = 0;
};

} // namespace orvel::platform::ui
