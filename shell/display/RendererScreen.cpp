/*
 * Adapts the renderer to the resolution manager: sizes are read from the renderer, and a new
 * resolution changes its render size only.
 */
#include "shell/display/RendererScreen.h"

#include "platform/render/Renderer.h"

#include <fmt/format.h>

namespace orvel::shell {

int RendererScreen::Width() const {
    return m_renderer.Width();
}
int RendererScreen::Height() const {
    return m_renderer.Height();
}

void RendererScreen::SetResolution(int width, int height, bool /*fullScreen*/) {
    m_renderer.SetRenderSize(width, height);
}

std::string RendererScreen::CurrentResolution() const {
    const platform::render::SizeI size = m_renderer.RenderSize();
    // The manager compares this text with its last logged one, so equal sizes must format alike.
    return fmt::format("{} x {}", size.w, size.h);
}

} // namespace orvel::shell
