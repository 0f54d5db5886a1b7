/*
 * Implements render targets as pixel vectors in a map, looked up by id. Clear, DrawTexture and
 * ReadPixels all go through Active, so SetActiveRenderTarget must have chosen a live target before
 * they have an effect. DrawTexture stretches the whole texture over the whole target, computing
 * each pixel on its own with Sample.
 */
#include "platform/render/SoftwareGraphicsDevice.h"

#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::render {

namespace {

uint32_t Channel(uint32_t argb, int shift) {
    return (argb >> shift) & 0xFFu;
}

// The source sampled at the centre of target pixel (x, y).
uint32_t Sample(const Texture2D& source, int x, int y, int targetWidth, int targetHeight) {
    const double scaleX = static_cast<double>(source.Width()) / targetWidth;
    const double scaleY = static_cast<double>(source.Height()) / targetHeight;
    // Adding 0.5 samples at pixel centres: from 4 source pixels to 2 target pixels the scale is 2,
    // so x = 0 and 1 give u = 1 and 3.
    const double u = (x + 0.5) * scaleX;
    const double v = (y + 0.5) * scaleY;
    if (source.GetFilterMode() == FilterMode::Point) {
        return source.GetPixel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
    }
    // Between the centres of the four nearest pixels; GetPixel clamps at the edges.
    const double fu = u - 0.5;
    const double fv = v - 0.5;
    // floor, not a plain cast, because fu can be negative: enlarging 2 pixels to 4, x = 0 gives fu
    // = -0.25, so x0 = -1 and wx = 0.75. A cast would give x0 = 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(fu));
    const int y0 = static_cast<int>(std::floor(fv));
    const double wx = fu - x0;
    const double wy = fv - y0;
    const uint32_t p00 = source.GetPixel(x0, y0);
    const uint32_t p10 = source.GetPixel(x0 + 1, y0);
    const uint32_t p01 = source.GetPixel(x0, y0 + 1);
    const uint32_t p11 = source.GetPixel(x0 + 1, y0 + 1);
    uint32_t out = 0;
    // Alpha is weighted like the colours, each byte separately.
    for (int shift = 0; shift < 32; shift += 8) {
        const double top = Channel(p00, shift) * (1.0 - wx) + Channel(p10, shift) * wx;
        const double bottom = Channel(p01, shift) * (1.0 - wx) + Channel(p11, shift) * wx;
        const double value = top * (1.0 - wy) + bottom * wy;
        out |= static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
    }
    return out;
}

} // namespace

RenderTargetId SoftwareGraphicsDevice::CreateRenderTarget(int width, int height, int /*depthBits*/) {
    if (width <= 0 || height <= 0) {
        return kScreenTarget;
    }
    // Ids count up and are not reused, so a released id does not come to mean a newer target.
    const RenderTargetId id = m_nextId++;
    m_targets[id] =
        Target{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), 0u)};
    return id;
}

void SoftwareGraphicsDevice::ReleaseRenderTarget(RenderTargetId target) {
    // Releasing the active target falls back to the screen; an unknown id changes nothing.
    if (m_targets.erase(target) > 0 && m_active == target) {
        m_active = kScreenTarget;
    }
}

void SoftwareGraphicsDevice::SetActiveRenderTarget(RenderTargetId target) {
    // An unknown or released id selects the screen instead of keeping the previous target.
    m_active = m_targets.count(target) > 0 ? target : kScreenTarget;
}

SoftwareGraphicsDevice::Target* SoftwareGraphicsDevice::Active() {
    const auto it = m_targets.find(m_active);
    return it == m_targets.end() ? nullptr : &it->second;
}

const SoftwareGraphicsDevice::Target* SoftwareGraphicsDevice::Active() const {
    const auto it = m_targets.find(m_active);
    return it == m_targets.end() ? nullptr : &it->second;
}

void SoftwareGraphicsDevice::Clear(uint32_t argb) {
    if (Target* target = Active()) {
        std::fill(target->pixels.begin(), target->pixels.end(), argb);
    }
}

void SoftwareGraphicsDevice::DrawTexture(const Texture2D& texture) {
    Target* target = Active();
    if (target == nullptr) {
        return;
    }
    for (int y = 0; y < target->height; ++y) {
        for (int x = 0; x < target->width; ++x) {
            target->pixels[static_cast<size_t>(y) * static_cast<size_t>(target->width) + static_cast<size_t>(x)] =
                Sample(texture, x, y, target->width, target->height);
        }
    }
}

bool SoftwareGraphicsDevice::ReadPixels(int x, int y, int width, int height, std::span<uint32_t> out) const {
    const Target* target = Active();
    // The size of out is checked against the full request, even if part of it lies outside the
    // target.
    if (target == nullptr || width <= 0 || height <= 0 ||
        out.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int sx = x + column;
            const int sy = y + row;
            // Places outside the target leave out as it was, and the call still succeeds: with a
            // target 4 wide, x = 3 and width = 2 fill column 0 only.
            if (sx >= 0 && sy >= 0 && sx < target->width && sy < target->height) {
                out[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
                    target->pixels[static_cast<size_t>(sy) * static_cast<size_t>(target->width) +
                                   static_cast<size_t>(sx)];
            }
        }
    }
    return true;
}

} // namespace orvel::platform::render
