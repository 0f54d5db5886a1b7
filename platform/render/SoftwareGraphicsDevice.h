#pragma once
// The CPU graphics device: render targets are pixel buffers, drawing samples textures the way the GPU
// does for its filter modes (Point: nearest pixel; Bilinear: the four nearest pixels weighted, edges
// clamped; Trilinear: as Bilinear, there are no mip levels here), replacing what the target held.
// The screen is not drawn to: with it active, Clear and DrawTexture do nothing and ReadPixels fails.

#include "platform/render/IGraphicsDevice.h"

#include <cstdint>
#include <map>
#include <vector>

namespace orvel::platform::render {

class SoftwareGraphicsDevice final : public IGraphicsDevice {
public:
    RenderTargetId CreateRenderTarget(int width, int height, int depthBits) override;
    void ReleaseRenderTarget(RenderTargetId target) override;
    RenderTargetId GetActiveRenderTarget() const override { return m_active; }
    void SetActiveRenderTarget(RenderTargetId target) override;
    void Clear(uint32_t argb) override;
    void DrawTexture(const Texture2D& texture) override;
    bool ReadPixels(int x, int y, int width, int height, std::span<uint32_t> out) const override;

    // Targets made and not yet released.
    size_t LiveTargetCount() const { return m_targets.size(); }

private:
    struct Target {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
    };
    Target* Active();
    const Target* Active() const;

    std::map<RenderTargetId, Target> m_targets;
    RenderTargetId m_active = kScreenTarget;
    RenderTargetId m_nextId = 1;
};

} // namespace orvel::platform::render
