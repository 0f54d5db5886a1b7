#pragma once
// The resolution manager's screen over the program's renderer:
//
//   RendererScreen screen(*renderer);
//   DynamicResolutionManager::Instance().SetScreen(&screen);
//
// The screen's size is the renderer's drawable size; a resolution becomes the renderer's render size, while
// a desktop window keeps its own size. Orientation and full-screen mode have no meaning on a desktop: they
// are kept and reported only.

#include "shell/display/DynamicResolutionManager.h"

namespace orvel::platform::render {
class Renderer;
}

namespace orvel::shell {

class RendererScreen final : public IScreen {
public:
    explicit RendererScreen(platform::render::Renderer& renderer) : m_renderer(renderer) {}

    int Width() const override;
    int Height() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    void SetOrientation(Orientation orientation) override { m_orientation = orientation; }
    void SetFullScreenMode(FullScreenMode mode) override { m_mode = mode; }
    std::string CurrentResolution() const override;

    Orientation GetOrientation() const { return m_orientation; }
    FullScreenMode GetFullScreenMode() const { return m_mode; }

private:
    platform::render::Renderer& m_renderer;
    Orientation m_orientation = Orientation::Portrait;
    FullScreenMode m_mode = FullScreenMode::Windowed;
};

} // namespace orvel::shell
