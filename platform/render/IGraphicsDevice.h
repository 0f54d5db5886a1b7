#pragma once
// What the texture scaler needs of a graphics device: render targets, one of them active (or the screen),
// clearing, drawing a texture over the whole active target, and reading pixels back.
// SoftwareGraphicsDevice is the CPU implementation used headless.

#include "platform/render/RenderTargets.h"

#include <cstdint>
#include <span>

namespace orvel::platform::render {

class Texture2D;

// The render targets' ids; kScreenTarget (0) is the screen (or no target).
using RenderTargetId = TargetId;

class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // A target of width x height pixels (transparent black); kScreenTarget when it cannot be made.
    virtual RenderTargetId CreateRenderTarget(int width, int height, int depthBits) = 0;
    // Unknown ids are ignored. Releasing the active target makes the screen active.
    virtual void ReleaseRenderTarget(RenderTargetId target) = 0;
    virtual RenderTargetId GetActiveRenderTarget() const = 0;
    virtual void SetActiveRenderTarget(RenderTargetId target) = 0;

    // Clears the active target's colour (and depth) to `argb`.
    virtual void Clear(uint32_t argb) = 0;
    // Draws the texture stretched over the whole active target, sampled with its filter mode, rows from the
    // top as they are (the picture stays upright).
    virtual void DrawTexture(const Texture2D& texture) = 0;
    // The rectangle of the active target (rows from the top), row by row into `out` (width x height
    // pixels); parts outside the target are left as they are. False when there is no target to read.
    virtual bool ReadPixels(int x, int y, int width, int height, std::span<uint32_t> out) const = 0;
};

} // namespace orvel::platform::render
