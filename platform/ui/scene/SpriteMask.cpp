/*
 * Sizes the mask's box from its set size, else from the sprite (200 pixels at 100 per unit give 2
 * units), else as a unit square, offset by the pivot.
 */
#include "platform/ui/scene/SpriteMask.h"

namespace orvel::platform::ui {

Rect SpriteMask::GetLocalBounds() const {
    if (m_sprite == nullptr) {
        return {};
    }
    Vector2 size = m_size;
    if (size.x <= 0.0f || size.y <= 0.0f) {
        const float ppu = m_sprite->pixelsPerUnit > 0 ? m_sprite->pixelsPerUnit : 100.0f;
        size = m_sprite->GetPixelSize() / ppu;
    }
    if (size.x <= 0.0f || size.y <= 0.0f) {
        size = {1.0f, 1.0f};
    }
    return {-m_sprite->pivot.x * size.x, -m_sprite->pivot.y * size.y, size.x, size.y};
}

} // namespace orvel::platform::ui
