/*
 * Draws the text within its own local bounds, passing its style settings to the context.
 */
#include "platform/ui/effects/WorldText.h"

#include "platform/ui/scene/DrawContext.h"

namespace orvel::platform::ui {

void WorldText::Draw(DrawContext& context) const {
    context.Text(GetLocalBounds(), m_text, m_fontSize, m_color, m_hAlign, m_vAlign, m_wrap, m_bold);
}

} // namespace orvel::platform::ui
