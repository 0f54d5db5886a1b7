/*
 * Collect turns the frame's sprite masks into screen shapes, and Enter then compares the masks
 * that matter to the next unit with those of the layer already open. The draw list is touched only
 * when the mask set or the mode changes, so runs of similar renderers cost one layer. At most one
 * layer is open at a time, tracked by m_isOpen. m_open and m_wanted hold indices into m_masks, so
 * they mean something only until the next Collect.
 */
#include "platform/ui/scene/MaskLayers.h"

#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/DrawOrder.h"
#include "platform/ui/scene/SpriteMask.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::platform::ui {

void MaskLayers::Collect(const std::vector<DrawUnit>& units, DrawContext& context) {
    m_masks.clear();
    // Only forgets the layer, without ending it: the previous walk must have finished with Close,
    // or its BeginMask stays unbalanced.
    m_isOpen = false;
    for (const DrawUnit& unit : units) {
        const auto* mask = ComponentAs<const SpriteMask>(unit.renderer);
        if (mask == nullptr || mask->GetSprite() == nullptr || unit.camera == nullptr) {
            continue;
        }
        context.SetToScreen(unit.camera->WorldToScreenMatrix() * LocalToWorldOf(mask->GetGameObject()));
        const Sprite& sprite = *mask->GetSprite();
        m_masks.push_back({mask,
                           unit.camera,
                           {sprite.texture,
                            context.ToRender(context.ScreenBounds(mask->GetLocalBounds())),
                            {sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height},
                            mask->GetAlphaCutoff()}});
    }
}

void MaskLayers::Enter(const DrawUnit& unit, DrawContext& context) {
    if (ComponentAs<const SpriteMask>(unit.renderer) != nullptr) {
        return; // draws nothing: the layer around it goes on
    }
    const SpriteMaskInteraction interaction =
        unit.renderer != nullptr ? unit.renderer->GetMaskInteraction() : SpriteMaskInteraction::None;
    if (interaction == SpriteMaskInteraction::None) {
        Close(context);
        return;
    }
    const render::MaskMode mode = interaction == SpriteMaskInteraction::VisibleInsideMask
                                      ? render::MaskMode::VisibleInside
                                      : render::MaskMode::VisibleOutside;
    context.SetToScreen(unit.camera->WorldToScreenMatrix() * LocalToWorldOf(unit.renderer->GetGameObject()));
    const render::RectF drawn = context.ToRender(context.ScreenBounds(unit.renderer->GetLocalBounds()));
    m_wanted.clear();
    for (size_t i = 0; i < m_masks.size(); ++i) {
        const Entry& entry = m_masks[i];
        if (entry.camera == unit.camera && entry.mask->Affects(unit.renderer->GetSortingOrder()) &&
            !entry.shape.rect.Intersect(drawn).IsEmpty()) {
            m_wanted.push_back(i);
        }
    }
    // Indices are gathered in ascending order, so equal vectors mean equal sets: two neighbours
    // both under masks {0, 2} in the same mode share the layer.
    if (m_isOpen && mode == m_mode && m_wanted == m_open) {
        return;
    }
    Close(context);
    // The inside mode does not leave here: with no mask over it, the unit still gets a layer, with
    // an empty shape list, rather than being drawn uncut.
    if (m_wanted.empty() && mode == render::MaskMode::VisibleOutside) {
        return; // nothing to cut away: drawn as it is
    }
    m_shapes.clear();
    for (size_t i : m_wanted) {
        m_shapes.push_back(m_masks[i].shape);
    }
    context.List().BeginMask(m_shapes, mode);
    m_open.assign(m_wanted.begin(), m_wanted.end());
    m_mode = mode;
    m_isOpen = true;
}

void MaskLayers::Close(DrawContext& context) {
    if (m_isOpen) {
        context.List().EndLayer();
        m_isOpen = false;
    }
}

} // namespace orvel::platform::ui
