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

#include "app/IGraphicsDevice.h"
#include "app/Texture2D.h"

#include <memory>

namespace orvel::app {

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

    // The device the forms without one use: a SoftwareGraphicsDevice of the process unless set (null: back
    // to it). Not owned.
    static void SetDevice(IGraphicsDevice* device);
    static IGraphicsDevice& Device();

private:
    // The shared drawing step: sets the source's filter mode and uploads it, makes a render target of
    // width x height active, clears it to transparent black and draws the source over all of it. Returns the
    // target (kScreenTarget when none could be made); the caller reads it, then restores and releases.
    static RenderTargetId _gpu_scale(Texture2D& source, int width, int height, FilterMode mode,
                                     IGraphicsDevice& device);
};

} // namespace orvel::app
