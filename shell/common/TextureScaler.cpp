/*
 * Resizes a texture by drawing it over a newly made render target and copying the pixels back,
 * into the same texture or into a new one. A TargetScope opened before the drawing step remembers
 * the active target, and its destructor restores it on every way out. The overloads without a
 * device take theirs from Device(), which consults a context slot filled by SetDevice and
 * SetRenderer before falling back to the CPU device. RendererGraphicsDevice passes the device
 * calls on to a renderer's render targets.
 */
#include "shell/common/TextureScaler.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareGraphicsDevice.h"

namespace orvel::shell {

using platform::render::SoftwareGraphicsDevice;

namespace {

namespace render = platform::render;

// The first pointer is borrowed, the second is an owned wrapper around a renderer's targets. They
// are set independently: clearing one leaves the other in place, and Device() prefers the borrowed
// one.
struct TextureScalerSeam {
    IGraphicsDevice* device = nullptr;
    std::unique_ptr<RendererGraphicsDevice> rendererDevice;
};
TextureScalerSeam& ScalerState() {
    return platform::ContextSlot<TextureScalerSeam>();
}

// Built on the first call that finds neither a set device nor a renderer, then shared by every
// caller that falls back to it.
SoftwareGraphicsDevice& ProcessDevice() {
    static SoftwareGraphicsDevice device;
    return device;
}

// Runs before the texture or the device is touched, so a refused size such as 0 x 64 leaves the
// filter mode and the active target as they were.
bool CheckSize(int width, int height, const char* operation) {
    if (width > 0 && height > 0) {
        return true;
    }
    platform::log::Error("GPUTextureScaler.{}: size {} x {} refused", operation, width, height);
    return false;
}

// Gives back the target that was active and releases the scaler's own when the scope ends.
class TargetScope {
public:
    // The active target is read here, so the scope must be opened before _gpu_scale switches to
    // the new one.
    explicit TargetScope(IGraphicsDevice& device) : m_device(device), m_previous(device.GetActiveRenderTarget()) {}
    ~TargetScope() {
        // Restoring comes first, so the scaler's own target is no longer the active one when it is
        // released.
        m_device.SetActiveRenderTarget(m_previous);
        // kScreenTarget means that no target was made, so there is nothing to release.
        if (m_own != kScreenTarget) {
            m_device.ReleaseRenderTarget(m_own);
        }
    }
    // A copy would restore and release the same target a second time.
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    void Own(RenderTargetId target) { m_own = target; }

private:
    IGraphicsDevice& m_device;
    RenderTargetId m_previous;
    RenderTargetId m_own = kScreenTarget;
};

} // namespace

// --- RendererGraphicsDevice ---

RenderTargetId RendererGraphicsDevice::CreateRenderTarget(int width, int height, int /*depthBits*/) {
    return m_targets.Create(width, height);
}

void RendererGraphicsDevice::ReleaseRenderTarget(RenderTargetId target) {
    m_targets.Release(target);
}

RenderTargetId RendererGraphicsDevice::GetActiveRenderTarget() const {
    return m_targets.GetTarget();
}

void RendererGraphicsDevice::SetActiveRenderTarget(RenderTargetId target) {
    m_targets.SetTarget(target);
}

void RendererGraphicsDevice::Clear(uint32_t argb) {
    m_targets.Clear(argb);
}

void RendererGraphicsDevice::DrawTexture(const Texture2D& texture) {
    const render::ScaleFilter filter =
        texture.GetFilterMode() == FilterMode::Point ? render::ScaleFilter::Nearest : render::ScaleFilter::Linear;
    m_targets.DrawPixels(texture.GetPixels(), texture.Width(), texture.Height(), filter);
}

bool RendererGraphicsDevice::ReadPixels(int x, int y, int width, int height, std::span<uint32_t> out) const {
    return m_targets.ReadPixels(x, y, width, height, out);
}

// --- GPUTextureScaler ---

void GPUTextureScaler::SetDevice(IGraphicsDevice* device) {
    ScalerState().device = device;
}

void GPUTextureScaler::SetRenderer(render::Renderer* renderer) {
    // Assigning destroys the previous wrapper, so a reference obtained from Device() must not be
    // kept across this call.
    ScalerState().rendererDevice =
        renderer != nullptr ? std::make_unique<RendererGraphicsDevice>(renderer->Targets()) : nullptr;
}

IGraphicsDevice& GPUTextureScaler::Device() {
    TextureScalerSeam& seam = ScalerState();
    if (seam.device != nullptr) {
        return *seam.device;
    }
    if (seam.rendererDevice != nullptr) {
        return *seam.rendererDevice;
    }
    return ProcessDevice();
}

RenderTargetId GPUTextureScaler::_gpu_scale(Texture2D& source, int width, int height, FilterMode mode,
                                            IGraphicsDevice& device) {
    // The mode has to be set before the draw, because RendererGraphicsDevice::DrawTexture picks
    // its filter from the texture. It stays set on the source afterwards.
    source.SetFilterMode(mode);
    source.Apply(true);
    const RenderTargetId target = device.CreateRenderTarget(width, height, 32);
    // A failed creation leaves before the active target is switched, but the source already has
    // its new filter mode.
    if (target == kScreenTarget) {
        platform::log::Error("GPUTextureScaler: no render target of {} x {}", width, height);
        return kScreenTarget;
    }
    device.SetActiveRenderTarget(target);
    device.Clear(0x00000000u);
    device.DrawTexture(source);
    return target;
}

bool GPUTextureScaler::Scale(Texture2D& texture, int width, int height, FilterMode mode) {
    return Scale(texture, width, height, mode, Device());
}

bool GPUTextureScaler::Scale(Texture2D& texture, int width, int height, FilterMode mode, IGraphicsDevice& device) {
    if (!CheckSize(width, height, "Scale")) {
        return false;
    }
    TargetScope scope(device);
    const RenderTargetId target = _gpu_scale(texture, width, height, mode, device);
    // Handed over before the check: on failure this is kScreenTarget, which the scope does not
    // release.
    scope.Own(target);
    if (target == kScreenTarget) {
        return false;
    }
    // Only now may the texture change size, since its old pixels were the input of the draw. The
    // new ones come from the target that _gpu_scale left active, so the scope must still be open
    // here.
    texture.Reinitialize(width, height);
    texture.ReadPixels(device, 0, 0, width, height, 0, 0, true);
    texture.Apply(true);
    return true;
}

std::unique_ptr<Texture2D> GPUTextureScaler::Scaled(Texture2D& source, int width, int height, FilterMode mode) {
    return Scaled(source, width, height, mode, Device());
}

std::unique_ptr<Texture2D> GPUTextureScaler::Scaled(Texture2D& source, int width, int height, FilterMode mode,
                                                    IGraphicsDevice& device) {
    if (!CheckSize(width, height, "Scaled")) {
        return nullptr;
    }
    TargetScope scope(device);
    const RenderTargetId target = _gpu_scale(source, width, height, mode, device);
    scope.Own(target);
    if (target == kScreenTarget) {
        return nullptr;
    }
    // The source keeps its size here, because the pixels go into a separate texture that the
    // caller owns.
    auto result = std::make_unique<Texture2D>(width, height, true);
    result->ReadPixels(device, 0, 0, width, height, 0, 0, true);
    return result;
}

} // namespace orvel::shell
