#pragma once
// A picture held in memory as 32-bit ARGB pixels (0xAARRGGBB, straight alpha), rows from the top, with the
// sampling mode it is drawn with. The one texture of the game: decoded images of the asset catalog, atlas
// pages, pictures made at run time (avatars, captures) and the texture scaler's results are all Texture2D.
//
//   auto picture = std::make_shared<Texture2D>(64, 64);
//   picture->SetPixel(3, 4, 0xFFFF0000);
//   picture->Apply();                          // uploads into the renderer under picture->Name()
//   rawImage->SetTexture(picture);             // drawn from the next frame on
//
// Apply is the upload: the renderer's copy (kept under Name(), which the draw list names) then matches the
// pixels. A texture whose pixels changed after the last Apply reads as not applied, and draws as it was last
// applied (a placeholder before the first Apply). Without a renderer (SetUploader), Apply only records.
// Destroying a texture removes its copy from the renderer. Main thread only.
//
// One copy: a picture that is only drawn (the asset loader's images and atlas pages) gives its pixels up
// after the upload (ReleasePixels); the renderer's copy is then the only one. Reading or changing its pixels
// afterwards fetches them back from the renderer first, and this texture keeps them again from then on.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::render {

class IGraphicsDevice;
class Texture2D;

enum class FilterMode : uint8_t { Point = 0, Bilinear = 1, Trilinear = 2 };

// Makes a picture's pixels again from where they came from (its file): null with `error` (one line) when
// it cannot.
using TextureReload = std::function<std::unique_ptr<Texture2D>(std::string& error)>;

// Where Apply uploads (the renderer).
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    virtual void UploadPixels(std::string_view name, int width, int height, std::span<const uint32_t> argb,
                              FilterMode mode) = 0;
    // As UploadPixels, with the pixels written straight into the uploader's own memory instead of copied
    // there: `fill` gets width x height pixels (rows from the top, none between) and writes every one of them,
    // or returns false, when nothing is kept under `name` any more. False then, or when no image can be made.
    using PixelFill = std::function<bool(std::span<uint32_t> pixels)>;
    virtual bool FillPixels(std::string_view name, int width, int height, FilterMode mode, const PixelFill& fill) = 0;
    virtual void UnloadImage(std::string_view name) = 0;
    // The pixels kept under `name` (width x height of the last upload) into `out`; false when none are.
    // Pixels the uploader let go (see SetImageReload) are made again first.
    virtual bool ReadImagePixels(std::string_view name, std::vector<uint32_t>& out) = 0;
    // The pixels under `name`, as uploaded last, can be made again by `reload`: the uploader may let them
    // go while they are not drawn and make them again when they are. The next upload of the name ends it.
    virtual void SetImageReload(std::string_view name, TextureReload reload) = 0;
    // Bytes of the pixels of every image kept.
    virtual size_t ImageBytes() const = 0;
};

class Texture2D {
public:
    // Decoded images larger than this on a side are refused.
    static constexpr int kMaxDecodedSide = 8192;

    // Transparent black pixels. Sizes below 1 count as 1. `name` is the renderer's name for it (an asset
    // address); empty: a name of its own ("Texture2D/<n>").
    Texture2D(int width, int height, bool mipChain = true, std::string name = {});
    Texture2D(Texture2D&& other) noexcept;
    Texture2D& operator=(Texture2D&& other) noexcept;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    ~Texture2D();

    const std::string& Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasMipChain() const { return m_mipChain; }
    // 1 without a mip chain; else down to 1 x 1 (a 256 x 64 texture has 9).
    int MipmapCount() const;

    FilterMode GetFilterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode) { m_filterMode = mode; }

    // --- pixels ---
    std::span<const uint32_t> GetPixels() const;
    // Ignored unless it holds exactly Width() x Height() pixels.
    bool SetPixels(std::span<const uint32_t> pixels);
    // The pixels to write in place (a blur's output); counts as a change, to be uploaded by the next Apply.
    std::span<uint32_t> EditPixels();
    // This texture becomes a copy of `other`'s pixels at its size (a frozen snapshot); name and filter stay.
    void CopyFrom(const Texture2D& other);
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
    // Drops the pixels once the renderer holds them as they are (applied, with a renderer); false (and the
    // pixels kept) otherwise. See "One copy" above. With `reload` (the pixels' source) the renderer may also
    // let its copy go while it is not drawn (TextureUploader::SetImageReload).
    bool ReleasePixels(TextureReload reload = {});
    // True while the pixels live only in the renderer.
    bool PixelsReleased() const { return m_released; }
    // True when the pixels have been uploaded as they are now.
    bool IsApplied() const { return m_appliedVersion == m_version; }
    int ApplyCount() const { return m_applyCount; }
    bool MipmapsApplied() const { return m_mipmapsApplied; }
    // The renderer Apply uploads to (null: none). Not owned; the renderer sets itself and clears on exit.
    static void SetUploader(TextureUploader* uploader);
    static TextureUploader* GetUploader();

    // --- image files ---
    // Any format SDL2_image reads, and packed pixels (platform/assets/PixelPack.h). Null with `error` (one
    // line) when the bytes are no image, or one larger than kMaxDecodedSide on a side. Not applied.
    static std::unique_ptr<Texture2D> Decode(std::span<const std::byte> bytes, std::string name, std::string& error);
    // A picture that is only drawn: Decode, Apply and ReleasePixels(reload) in one, where packed pixels are
    // decompressed straight into the renderer's memory (written once, held once). Without a renderer, as
    // Decode then Apply (the texture keeps its pixels).
    static std::unique_ptr<Texture2D> DecodeReleased(std::span<const std::byte> bytes, std::string name,
                                                     TextureReload reload, std::string& error);
    // PNG bytes (8-bit RGBA); empty on failure.
    std::string EncodeToPNG() const;
    // A PNG in the data folder: `fileName` must be a plain file name ("avatar_12.png": no folder part, no
    // "..", no control character), else refused with an error line. Written atomically.
    bool WritePngFile(const std::filesystem::path& dataFolder, std::string_view fileName) const;
    static std::unique_ptr<Texture2D> ReadPngFile(const std::filesystem::path& dataFolder, std::string_view fileName);

private:
    void Forget();
    // Brings released pixels back from the renderer (transparent black if it no longer has them).
    void RestorePixels() const;

    std::string m_name;
    int m_width;
    int m_height;
    bool m_mipChain;
    FilterMode m_filterMode = FilterMode::Bilinear;
    // Mutable: a const reader of released pixels fetches them back.
    mutable std::vector<uint32_t> m_pixels;
    mutable bool m_released = false;
    uint64_t m_version = 1;
    uint64_t m_appliedVersion = 0;
    int m_applyCount = 0;
    bool m_mipmapsApplied = false;
    bool m_uploaded = false;
};

using Texture2DPtr = std::shared_ptr<const Texture2D>;

} // namespace orvel::platform::render
