/*
 * Turns pointer positions into edits of a CPU mask and shows that mask through a graphic's
 * material. Init sizes the mask, makes a texture to match and gives the material its name;
 * scratching, filling and clearing do nothing until that texture exists. ScratchAt maps a screen
 * point to cells and edits the mask, and LateUpdate copies the mask to the texture when their
 * versions differ.
 */
#include "platform/ui/effects/ScratchSurface.h"

#include "platform/core/Log.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Graphic.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::ui {

namespace {

// A mask larger than this on a side is made coarser instead.
constexpr int kMaxMaskSide = 2048;

float CellsPerUnit(ScratchQuality quality) {
    switch (quality) {
    case ScratchQuality::Low:
        return 0.25f;
    case ScratchQuality::High:
        return 1.0f;
    case ScratchQuality::Medium:
        break;
    }
    return 0.5f;
}

} // namespace

// Both components are checked before anything changes, so a failed repeat leaves the earlier mask
// in place. A 300 x 100 rectangle at Medium gets 150 x 50 cells.
bool ScratchSurface::Init() {
    Graphic* graphic = GetComponent<Graphic>();
    const RectTransform* rect = RectTransform::Of(GetGameObject());
    if (graphic == nullptr || rect == nullptr) {
        log::Error("[UI] scratch surface on {} needs a graphic with a rectangle", GetGameObject()->GetName());
        return false;
    }
    m_rect = rect->GetRect();
    const float perUnit = CellsPerUnit(RenderTextureQuality);
    // Each side is limited on its own, so cells need not be square; ScratchAt therefore scales the
    // brush per axis.
    const auto side = [perUnit](float units) {
        return std::clamp(static_cast<int>(std::ceil(std::max(units, 0.0f) * perUnit)), 1, kMaxMaskSide);
    };
    m_mask.Resize(side(m_rect.width), side(m_rect.height));
    m_bounds = m_rect;
    m_scratching = false;
    m_texture = std::make_shared<render::Texture2D>(m_mask.Width(), m_mask.Height(), false);
    Upload();
    Material material = graphic->GetMaterial();
    material.name = "Masked";
    material.SetTexture("_Mask_tex", m_texture->Name());
    graphic->SetMaterial(std::move(material));
    return true;
}

// Changes only the mapping, not the cell count. Scale 1.1 on a rectangle from 0 to 200 gives
// bounds from -10 to 210, so a pointer at 0 lands 10 / 220 of the way across the mask.
void ScratchSurface::UpdateScratchBounds(float scale) {
    if (const RectTransform* rect = RectTransform::Of(GetGameObject()); rect != nullptr) {
        m_rect = rect->GetRect();
    }
    const Vector2 center = m_rect.Center();
    const float w = m_rect.width * scale;
    const float h = m_rect.height * scale;
    m_bounds = {center.x - w * 0.5f, center.y - h * 0.5f, w, h};
}

void ScratchSurface::FillInstantly() {
    if (IsInitialized()) {
        m_mask.Fill();
    }
}

void ScratchSurface::ClearInstantly() {
    if (IsInitialized()) {
        m_mask.Clear();
    }
}

std::string_view ScratchSurface::MaskTextureName() const {
    return m_texture != nullptr ? std::string_view(m_texture->Name()) : std::string_view();
}

// The frame in which the touch ends already counts as up, and the stored position then stays as it
// was.
bool ScratchSurface::UpdateInput() {
    if (!InputEnabled || Input::GetTouchCount() == 0) {
        return false;
    }
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        return false;
    }
    m_inputPosition = touch.position;
    return true;
}

Vector2 ScratchSurface::ToCell(Vector2 screenPoint) const {
    const RectTransform* rect = RectTransform::Of(GetGameObject());
    const Canvas* canvas = Canvas::Of(GetGameObject());
    Vector2 local;
    if (rect == nullptr || m_bounds.width <= 0.0f || m_bounds.height <= 0.0f ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, screenPoint, canvas != nullptr ? canvas->GetEventCamera() : nullptr, local)) {
        return {-1e9f, -1e9f}; // off the mask: stamps nothing
    }
    // Mask rows run from the top, as the picture's do.
    return {(local.x - m_bounds.x) / m_bounds.width * static_cast<float>(m_mask.Width()),
            (m_bounds.YMax() - local.y) / m_bounds.height * static_cast<float>(m_mask.Height())};
}

void ScratchSurface::ScratchAt(Vector2 screenPoint) {
    if (!IsInitialized()) {
        return;
    }
    const Vector2 cell = ToCell(screenPoint);
    // Converts units to cells: a radius of 40 on a mask 100 cells wide over bounds of 200 is 20
    // cells.
    const Vector2 radius{BrushRadius * BrushScale.x * static_cast<float>(m_mask.Width()) / m_bounds.width,
                         BrushRadius * BrushScale.y * static_cast<float>(m_mask.Height()) / m_bounds.height};
    // Joining to the last cell closes the gaps a fast pointer leaves between calls; the first
    // point has nothing to join to.
    if (m_scratching) {
        m_mask.Stroke(m_lastCell, cell, radius, Mode);
    } else {
        m_mask.Stamp(cell, radius, Mode);
    }
    m_lastCell = cell;
    m_scratching = true;
}

// However many edits a frame makes, they cost one upload here.
void ScratchSurface::LateUpdate() {
    if (IsInitialized() && m_uploadedVersion != m_mask.Version()) {
        Upload();
    }
}

void ScratchSurface::Upload() {
    const std::span<const uint8_t> cells = m_mask.Cells();
    const std::span<uint32_t> pixels = m_texture->EditPixels();
    for (size_t i = 0; i < cells.size() && i < pixels.size(); ++i) {
        // The multiplication copies the byte into the three lower channels under full alpha: 128
        // becomes 0xFF808080.
        pixels[i] = 0xFF000000u | (uint32_t{cells[i]} * 0x010101u);
    }
    m_texture->Apply(false);
    m_uploadedVersion = m_mask.Version();
}

} // namespace orvel::platform::ui
