#pragma once
// Resizes a texture by drawing it into a render target of the wanted size and reading the pixels back.
// The avatar picture cache brings rendered avatar pictures to their stored size with it.
//
//   GPUTextureScaler::Scale(picture, 128, 128, FilterMode::Bilinear);          // in place, uploaded
//   std::unique_ptr<Texture2D> small = GPUTextureScaler::Scaled(picture, 64, 64, FilterMode::Point);
//
// Both first set the source's filter mode and upload it. The render target the scaler makes is its own: it
// is released before the call returns and the target that was active before is active again, so callers
// drawing into a target of theirs are not disturbed and repeated scaling does not pile up targets.
// Sizes below 1 are refused (an error line; nothing changes). Main thread only, as the device is.
//
// With a renderer (SetRenderer), the forms without a device draw on the graphics card through its render
// targets (RendererGraphicsDevice); without one, on the CPU (SoftwareGraphicsDevice).

#include "platform/render/IGraphicsDevice.h"
#include "platform/render/Texture2D.h"

#include <memory>

namespace orvel::platform::render {
class Renderer;
class RenderTargets;
} // namespace orvel::platform::render

namespace orvel::shell {

using platform::render::FilterMode;
using platform::render::IGraphicsDevice;
using platform::render::kScreenTarget;
using platform::render::RenderTargetId;
using platform::render::Texture2D;

// The graphics device over a renderer's render targets. Point sampling draws the nearest pixel; Bilinear and
// Trilinear draw with the renderer's linear filter (there are no mip levels). The depth buffer asked for is
// not made: the scaler draws one flat picture. Ids are those of the render targets, the screen included.
class RendererGraphicsDevice final : public IGraphicsDevice {
public:
    // `targets` (Renderer::Targets()) must outlive the device.
    explicit RendererGraphicsDevice(platform::render::RenderTargets& targets) : m_targets(targets) {}

    RenderTargetId CreateRenderTarget(int width, int height, int depthBits) override;
    void ReleaseRenderTarget(RenderTargetId target) override;
    RenderTargetId GetActiveRenderTarget() const override;
    void SetActiveRenderTarget(RenderTargetId target) override;
    void Clear(uint32_t argb) override;
    void DrawTexture(const Texture2D& texture) override;
    bool ReadPixels(int x, int y, int width, int height, std::span<uint32_t> out) const override;

private:
    platform::render::RenderTargets& m_targets;
};

class GPUTextureScaler {
public:
    // Resizes `texture` to width x height in place and uploads it with mipmaps. False when refused.
    static bool Scale(Texture2D& texture, int width, int height, FilterMode mode);
    static bool Scale(Texture2D& texture, int width, int height, FilterMode mode, IGraphicsDevice& device);
    // A new ARGB texture of width x height with a mip chain, drawn the same way; not uploaded (no Apply).
    // Null when refused.
    static std::unique_ptr<Texture2D> Scaled(Texture2D& source, int width, int height, FilterMode mode);
    static std::unique_ptr<Texture2D> Scaled(Texture2D& source, int width, int height, FilterMode mode,
                                             IGraphicsDevice& device);

    // The device the forms without one use: the one set with SetDevice, else the renderer's, else a
    // SoftwareGraphicsDevice of the process. Not owned.
    static void SetDevice(IGraphicsDevice* device);
    // Scales on this renderer's render targets (null: back to the CPU). Set it back to null before the
    // renderer goes.
    static void SetRenderer(platform::render::Renderer* renderer);
    static IGraphicsDevice& Device();

private:
    // The shared drawing step: sets the source's filter mode and uploads it, makes a render target of
    // width x height active, clears it to transparent black and draws the source over all of it. Returns the
    // target (kScreenTarget when none could be made); the caller reads it, then restores and releases.
    static RenderTargetId _gpu_scale(Texture2D& source, int width, int height, FilterMode mode,
                                     IGraphicsDevice& device);
};

} // namespace orvel::shell
