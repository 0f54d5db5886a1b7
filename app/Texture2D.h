#pragma once
// A picture held in memory as 32-bit ARGB pixels (0xAARRGGBB, straight alpha), rows from the top, with the
// sampling mode it is drawn with and a record of its uploads to the graphics device.
//
// Apply stands for the upload: it records that the device's copy now matches the pixels (and whether its
// mipmaps were rebuilt). A texture whose pixels changed after the last Apply reads as not applied.

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::app {

class IGraphicsDevice;

enum class FilterMode : uint8_t { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D {
public:
    // Transparent black pixels. Sizes below 1 count as 1.
    Texture2D(int width, int height, bool mipChain = true);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasMipChain() const { return m_mipChain; }
    // 1 without a mip chain; else down to 1 x 1 (a 256 x 64 texture has 9).
    int MipmapCount() const;

    FilterMode GetFilterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode) { m_filterMode = mode; }

    // --- pixels ---
    std::span<const uint32_t> GetPixels() const { return m_pixels; }
    // Ignored unless it holds exactly Width() x Height() pixels.
    bool SetPixels(std::span<const uint32_t> pixels);
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);
    // A new size; the pixels are dropped (transparent black).
    void Reinitialize(int width, int height);
    // Copies the rectangle (x, y, width, height) of the device's active render target into this texture at
    // (destX, destY); parts outside either are skipped. False when the device cannot read back.
    bool ReadPixels(const IGraphicsDevice& device, int x, int y, int width, int height, int destX, int destY,
                    bool recalculateMipMaps = true);

    // --- upload ---
    void Apply(bool updateMipmaps = true);
    // True when the pixels have been uploaded as they are now.
    bool IsApplied() const { return m_appliedVersion == m_version; }
    int ApplyCount() const { return m_applyCount; }
    bool MipmapsApplied() const { return m_mipmapsApplied; }

private:
    int m_width;
    int m_height;
    bool m_mipChain;
    FilterMode m_filterMode = FilterMode::Bilinear;
    std::vector<uint32_t> m_pixels;
    uint64_t m_version = 1;
    uint64_t m_appliedVersion = 0;
    int m_applyCount = 0;
    bool m_mipmapsApplied = false;
};

} // namespace orvel::app
