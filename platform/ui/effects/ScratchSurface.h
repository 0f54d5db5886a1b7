#pragma once
// A scratch card: the picture of the graphic beside it shows only where its mask (ScratchMask) is
// scratched. The mask spans the graphic's rectangle; the pointer scratches it with a round brush along its
// path, and Progress reports the scratched share:
//
//   auto* card = look->AddComponent<ScratchSurface>();     // beside the Image of the new look
//   card->Mode = ScratchMode::Erase;
//   card->Init();                                          // mask sized from the rectangle; all covered
//   card->UpdateScratchBounds(1.1f);                       // where the pointer lands on the mask
//   // every frame, from input polling (or feed ScratchAt from drag events):
//   if (card->UpdateInput()) { card->ScratchAt(card->InputPosition()); } else { card->EndScratch(); }
//   if (card->Progress() > 0.9f) { card->FillInstantly(); }
//
// Init gives the graphic the built-in effect "Masked" with the mask as its "_Mask_tex" (the rest of its
// material's bag stays). The mask is uploaded after the frame's updates (LateUpdate), once per frame it
// changed. Screen points pass through the canvas's event camera. A surface that has not run Init ignores
// every call but Init.

#include "platform/core/Component.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/effects/ScratchMask.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace orvel::platform::ui {

// Mask cells per unit of the graphic's rectangle: Low a quarter, Medium a half, High one.
enum class ScratchQuality : uint8_t { Low = 0, Medium = 1, High = 2 };

class ScratchSurface : public Component {
public:
    // --- settings (also prefab fields) ---
    // The brush's radius in units of the graphic's rectangle, scaled per axis by BrushScale.
    float BrushRadius = 40.0f;
    Vector2 BrushScale{1.0f, 1.0f};
    // Whether UpdateInput reads the pointer.
    bool InputEnabled = true;
    ScratchQuality RenderTextureQuality = ScratchQuality::Medium;
    ScratchMode Mode = ScratchMode::Erase;

    // --- set-up ---
    // Sizes the mask from the graphic's rectangle and the quality (all covered, bounds = the rectangle) and
    // puts the mask on the graphic's material. Again: a new mask. False without a graphic or a rectangle.
    bool Init();
    bool IsInitialized() const { return m_texture != nullptr; }
    // The part of the rectangle the mask maps the pointer onto: the rectangle scaled by `scale` about its
    // centre.
    void UpdateScratchBounds(float scale = 1.0f);
    Rect GetScratchBounds() const { return m_bounds; }

    // --- the mask ---
    // All scratched / nothing scratched, at once.
    void FillInstantly();
    void ClearInstantly();
    // 0..1: the share scratched.
    float Progress() const { return m_mask.ScratchedShare(); }
    const ScratchMask& Mask() const { return m_mask; }
    // The renderer's name of the mask picture (empty before Init).
    std::string_view MaskTextureName() const;

    // --- scratching ---
    // Polls the pointer: true while InputEnabled and the first touch is down (its position in InputPosition).
    bool UpdateInput();
    Vector2 InputPosition() const { return m_inputPosition; }
    // Scratches at a screen point by the mode: a stamp there, joined to the previous point of the stroke.
    void ScratchAt(Vector2 screenPoint);
    // Ends the stroke (the next ScratchAt starts a new one).
    void EndScratch() { m_scratching = false; }
    bool IsScratching() const { return m_scratching; }

protected:
    void LateUpdate() override;

private:
    // A screen point in mask cells.
    Vector2 ToCell(Vector2 screenPoint) const;
    void Upload();

    ScratchMask m_mask;
    std::shared_ptr<render::Texture2D> m_texture;
    uint64_t m_uploadedVersion = 0;
    Rect m_rect;
    Rect m_bounds;
    Vector2 m_inputPosition;
    Vector2 m_lastCell;
    bool m_scratching = false;
};

} // namespace orvel::platform::ui
