#pragma once
// The sprite masks of a frame's draw order, turned into mask layers of the draw list: consecutive world
// renderers that interact with masks the same way, under the same masks of their camera, share one layer,
// kept inside (or outside) the union of those masks' shapes. Only the masks that overlap a renderer count
// for it, so a renderer shown outside masks that touches none is drawn as it is, with no layer.
//
//   masks.Collect(order.Units(), context);
//   for (const DrawUnit& unit : order.Units()) { masks.Enter(unit, context); /* draw the unit */ }
//   masks.Close(context);

#include "platform/render/DrawList.h"

#include <vector>

namespace orvel::platform::ui {

class Camera;
class DrawContext;
class SpriteMask;
struct DrawUnit;

class MaskLayers {
public:
    // The masks drawn in this order, by camera, with their shapes on screen.
    void Collect(const std::vector<DrawUnit>& units, DrawContext& context);
    // Opens, keeps or closes the mask layer the unit is drawn in.
    void Enter(const DrawUnit& unit, DrawContext& context);
    void Close(DrawContext& context);

private:
    struct Entry {
        const SpriteMask* mask = nullptr;
        const Camera* camera = nullptr;
        render::MaskShape shape;
    };
    std::vector<Entry> m_masks;
    // Indices into m_masks: the masks of the open layer, and those over the unit being entered.
    std::vector<size_t> m_open;
    std::vector<size_t> m_wanted;
    std::vector<render::MaskShape> m_shapes;
    render::MaskMode m_mode = render::MaskMode::None;
    bool m_isOpen = false;
};

} // namespace orvel::platform::ui
