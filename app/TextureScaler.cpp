/*
 * Draws a texture into a temporary render target and reads the result back, either into the same
 * texture or into a new one. Both ways check the size first, then open a TargetScope before
 * _gpu_scale switches targets, and read the pixels while that scope is alive. Calls that name no
 * device share one process-wide choice, s_device, with a software device built on first use behind
 * it.
 */
#include "app/TextureScaler.h"

#include "app/SoftwareGraphicsDevice.h"
#include "platform/core/Log.h"

namespace orvel::app {

namespace {

IGraphicsDevice* s_device = nullptr;

SoftwareGraphicsDevice& ProcessDevice() {
    static SoftwareGraphicsDevice device;
    return device;
}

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
    // The active target is noted here, so the scope has to be created before _gpu_scale makes
    // another one active.
    explicit TargetScope(IGraphicsDevice& device) : m_device(device), m_previous(device.GetActiveRenderTarget()) {}
    ~TargetScope() {
        // The old target is put back first, so the scaler's own is no longer active when it is
        // released. If _gpu_scale gave kScreenTarget, there is nothing to release.
        m_device.SetActiveRenderTarget(m_previous);
        if (m_own != kScreenTarget) {
            m_device.ReleaseRenderTarget(m_own);
        }
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    void Own(RenderTargetId target) { m_own = target; }

private:
    IGraphicsDevice& m_device;
    RenderTargetId m_previous;
    RenderTargetId m_own = kScreenTarget;
};

} // namespace

void GPUTextureScaler::SetDevice(IGraphicsDevice* device) {
    s_device = device;
}

IGraphicsDevice& GPUTextureScaler::Device() {
    return s_device != nullptr ? *s_device : ProcessDevice();
}

RenderTargetId GPUTextureScaler::_gpu_scale(Texture2D& source, int width, int height, FilterMode mode,
                                            IGraphicsDevice& device) {
    source.SetFilterMode(mode);
    source.Apply(true);
    // A failed creation returns before the active target changes, but the source keeps the new
    // filter mode.
    const RenderTargetId target = device.CreateRenderTarget(width, height, 32);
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
    scope.Own(target);
    if (target == kScreenTarget) {
        return false;
    }
    // Resizing waits until the drawing is done: the draw needs the old pixels, and a call without
    // a target leaves the old size.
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
    auto result = std::make_unique<Texture2D>(width, height, true);
    // The scope is still open here, so the scaler's target is the active one.
    result->ReadPixels(device, 0, 0, width, height, 0, 0, true);
    return result;
}

} // namespace orvel::app
