/*
 * Holds the pixels as one row-by-row array and tracks uploads by version number. Successful pixel
 * changes raise m_version, and Apply copies it to m_appliedVersion, so IsApplied needs only to
 * compare the two.
 */
#include "app/Texture2D.h"

#include "app/IGraphicsDevice.h"

#include <algorithm>
#include <bit>

namespace orvel::app {

// The pixel count uses the clamped members, not the parameters, so m_width and m_height must stay
// declared before m_pixels.
Texture2D::Texture2D(int width, int height, bool mipChain)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_mipChain(mipChain),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u) {}

int Texture2D::MipmapCount() const {
    if (!m_mipChain) {
        return 1;
    }
    // The longer side decides: 300 x 20 has 9 levels, since 300 needs 9 bits.
    return std::bit_width(static_cast<unsigned>(std::max(m_width, m_height)));
}

bool Texture2D::SetPixels(std::span<const uint32_t> pixels) {
    if (pixels.size() != m_pixels.size()) {
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
    ++m_version;
    return true;
}

uint32_t Texture2D::GetPixel(int x, int y) const {
    // Coordinates outside read the nearest edge pixel, whereas SetPixel ignores them.
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = argb;
    ++m_version;
}

void Texture2D::Reinitialize(int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u);
    // Raised even when the size is the same, because the contents were cleared.
    ++m_version;
}

bool Texture2D::ReadPixels(const IGraphicsDevice& device, int x, int y, int width, int height, int destX, int destY,
                           bool recalculateMipMaps) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Reading into a separate buffer leaves the texture and its version untouched if the device
    // fails.
    std::vector<uint32_t> read(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    if (!device.ReadPixels(x, y, width, height, read)) {
        return false;
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int tx = destX + column;
            const int ty = destY + row;
            // Clips each pixel: with destX -2, columns 0 and 1 are dropped and column 2 lands at x
            // 0.
            if (tx >= 0 && ty >= 0 && tx < m_width && ty < m_height) {
                m_pixels[static_cast<size_t>(ty) * static_cast<size_t>(m_width) + static_cast<size_t>(tx)] =
                    read[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
            }
        }
    }
    // Mip levels exist only in the device's copy: they are rebuilt by the next Apply.
    (void)recalculateMipMaps;
    ++m_version;
    return true;
}

void Texture2D::Apply(bool updateMipmaps) {
    m_appliedVersion = m_version;
    // Without a mip chain this stays false whatever the caller asks for.
    m_mipmapsApplied = updateMipmaps && m_mipChain;
    ++m_applyCount;
}

} // namespace orvel::app
