/*
 * Keeps a picture's pixels in memory, hands them to the installed uploader under the texture's
 * name, and converts them from and to image files. The pixels sit in m_pixels or, once released,
 * with the uploader alone: code that needs the old ones calls RestorePixels first, while code that
 * replaces them all just clears m_released. Changes raise m_version and an upload copies it to
 * m_appliedVersion, so comparing the two tells whether the uploaded copy is current. m_uploaded
 * records that this object has a copy to unload, and it moves along with the name.
 */
#include "platform/render/Texture2D.h"

#include "platform/render/IGraphicsDevice.h"

#include "platform/assets/PixelPack.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/render/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <fmt/format.h>

namespace orvel::platform::render {
namespace {

// Null until SetUploader runs, so every use of the pointer in Texture2D comes after a null test.
struct TextureUploaderSeam {
    TextureUploader* uploader = nullptr;
};
TextureUploader* InstalledUploader() {
    return ContextSlot<TextureUploaderSeam>().uploader;
}
// Spent on textures made without a name, so the first two of those are Texture2D/1 and
// Texture2D/2. It is a plain counter, which relies on textures being made on one thread.
uint64_t s_nextId = 1;

// Why `fileName` may not name a file directly in the data folder; empty when it may.
std::string_view FileNameProblem(std::string_view fileName) {
    // "." and ".." hold no separator, so the loop below would let them through, yet joined to the
    // folder they name the folder itself or its parent.
    if (fileName.empty() || fileName == "." || fileName == "..") {
        return "is not a file name";
    }
    for (char c : fileName) {
        if (c == '/' || c == '\\') {
            return "has a folder part";
        }
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
        // there, count as below 0x20 and get the name refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return "has a control character";
        }
    }
    return {};
}

} // namespace

// m_pixels is sized from the members, not the parameters, so it sees the clamped sizes: 0 x 5
// becomes 1 x 5 with 5 pixels. This needs m_width and m_height declared before m_pixels.
Texture2D::Texture2D(int width, int height, bool mipChain, std::string name)
    : m_name(name.empty() ? fmt::format("Texture2D/{}", s_nextId++) : std::move(name)), m_width(std::max(width, 1)),
      m_height(std::max(height, 1)), m_mipChain(mipChain),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u) {}

// The uploaded copy is found by name, so the duty to unload it passes over together with the name
// and m_uploaded.
Texture2D::Texture2D(Texture2D&& other) noexcept
    : m_name(std::move(other.m_name)), m_width(other.m_width), m_height(other.m_height), m_mipChain(other.m_mipChain),
      m_filterMode(other.m_filterMode), m_pixels(std::move(other.m_pixels)), m_released(other.m_released),
      m_version(other.m_version),
      m_appliedVersion(other.m_appliedVersion), m_applyCount(other.m_applyCount),
      m_mipmapsApplied(other.m_mipmapsApplied), m_uploaded(other.m_uploaded) {
    other.m_name.clear();
    // Without this the moved-from object's destructor could unload the image that now belongs to
    // this one.
    other.m_uploaded = false;
}

Texture2D& Texture2D::operator=(Texture2D&& other) noexcept {
    if (this != &other) {
        // Must come before m_name is overwritten, because the old copy is unloaded by the old
        // name.
        Forget();
        m_name = std::move(other.m_name);
        m_width = other.m_width;
        m_height = other.m_height;
        m_mipChain = other.m_mipChain;
        m_filterMode = other.m_filterMode;
        m_pixels = std::move(other.m_pixels);
        m_released = other.m_released;
        m_version = other.m_version;
        m_appliedVersion = other.m_appliedVersion;
        m_applyCount = other.m_applyCount;
        m_mipmapsApplied = other.m_mipmapsApplied;
        m_uploaded = other.m_uploaded;
        other.m_name.clear();
        other.m_uploaded = false;
    }
    return *this;
}

Texture2D::~Texture2D() {
    Forget();
}

// Unloads just what this object uploaded: a texture that was never uploaded leaves an image of the
// same name alone. Clearing the flag makes a second call do nothing.
void Texture2D::Forget() {
    if (m_uploaded && InstalledUploader() != nullptr && !m_name.empty()) {
        InstalledUploader()->UnloadImage(m_name);
    }
    m_uploaded = false;
}

void Texture2D::SetUploader(TextureUploader* uploader) {
    ContextSlot<TextureUploaderSeam>().uploader = uploader;
}

TextureUploader* Texture2D::GetUploader() {
    return InstalledUploader();
}

int Texture2D::MipmapCount() const {
    if (!m_mipChain) {
        return 1;
    }
    // The bit width of the longer side is the number of halvings down to 1, counting the full
    // size: 100 x 30 gives 7 levels (100, 50, 25, 12, 6, 3, 1).
    return std::bit_width(static_cast<unsigned>(std::max(m_width, m_height)));
}

// The span looks into m_pixels, so it ends when the pixels are released or resized, or the texture
// is destroyed.
std::span<const uint32_t> Texture2D::GetPixels() const {
    RestorePixels();
    return m_pixels;
}

void Texture2D::RestorePixels() const {
    if (!m_released) {
        return;
    }
    // Cleared before the fetch is tried, so a failure is logged once and the pixels count as held
    // here from then on, whatever came back.
    m_released = false;
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    // The size is checked as well, since the pixel accessors index by m_width and m_height and
    // rely on m_pixels holding exactly that many.
    if (InstalledUploader() == nullptr || !InstalledUploader()->ReadImagePixels(m_name, m_pixels) ||
        m_pixels.size() != count) {
        log::Error("[Render] the pixels of {} are gone from the renderer: read as transparent", m_name);
        m_pixels.assign(count, 0u);
    }
}

bool Texture2D::ReleasePixels(TextureReload reload) {
    // A texture already released passes, so that a later call can still hand over a reload source.
    // Otherwise the upload must match the pixels: after Apply at version 2, a SetPixel makes
    // version 3 and the release is refused.
    if (!m_released && (!m_uploaded || !IsApplied() || InstalledUploader() == nullptr)) {
        return false;
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(m_pixels);
    m_released = true;
    if (reload && InstalledUploader() != nullptr) {
        InstalledUploader()->SetImageReload(m_name, std::move(reload));
    }
    return true;
}

bool Texture2D::SetPixels(std::span<const uint32_t> pixels) {
    // Has to precede the size test: released pixels leave m_pixels empty, and a span of the right
    // size would be refused.
    RestorePixels();
    if (pixels.size() != m_pixels.size()) {
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
    ++m_version;
    return true;
}

// The version rises at this call, not when the caller writes. Writes through a span kept beyond
// the next Apply go unnoticed, so ask for the span again for each round of edits.
std::span<uint32_t> Texture2D::EditPixels() {
    RestorePixels();
    ++m_version;
    return m_pixels;
}

void Texture2D::CopyFrom(const Texture2D& other) {
    // assign below may not read from the very vector it fills.
    if (&other == this) {
        return;
    }
    // Fetches the other texture's pixels back if they were released, and that texture then keeps
    // them.
    const std::span<const uint32_t> pixels = other.GetPixels();
    m_width = other.m_width;
    m_height = other.m_height;
    m_pixels.assign(pixels.begin(), pixels.end());
    // This texture's own released pixels are not fetched first, as all of them are replaced.
    m_released = false;
    ++m_version;
}

// Coordinates outside give the nearest edge pixel, where SetPixel ignores them: on a 4 x 4
// texture, (-1, 9) reads (0, 3), which is index 12.
uint32_t Texture2D::GetPixel(int x, int y) const {
    RestorePixels();
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, uint32_t argb) {
    // Tested before RestorePixels, so an ignored write does not fetch released pixels back.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    RestorePixels();
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = argb;
    ++m_version;
}

// m_uploaded stays as it was: the uploader keeps the picture of the old size until the next Apply
// or until this texture is destroyed.
void Texture2D::Reinitialize(int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u);
    m_released = false;
    ++m_version;
}

bool Texture2D::ReadPixels(const IGraphicsDevice& device, int x, int y, int width, int height, int destX, int destY,
                           bool recalculateMipMaps) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Read into a buffer of its own, so a failed read leaves the pixels and the version untouched.
    std::vector<uint32_t> read(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    if (!device.ReadPixels(x, y, width, height, read)) {
        return false;
    }
    // The rectangle may cover just part of the texture, so the pixels around it have to be here.
    RestorePixels();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int tx = destX + column;
            const int ty = destY + row;
            // Clips each pixel on its own: with destX -2 and width 4, columns 0 and 1 are skipped
            // and columns 2 and 3 land at x 0 and 1.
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
    // Released pixels leave m_pixels empty, so applying again has to fetch them before it can
    // upload them.
    RestorePixels();
    // Without an uploader the texture still becomes applied below, but m_uploaded stays unset,
    // which makes ReleasePixels keep the pixels.
    if (InstalledUploader() != nullptr && !m_name.empty()) {
        InstalledUploader()->UploadPixels(m_name, m_width, m_height, m_pixels, m_filterMode);
        m_uploaded = true;
    }
    m_appliedVersion = m_version;
    m_mipmapsApplied = updateMipmaps && m_mipChain;
    ++m_applyCount;
}

std::unique_ptr<Texture2D> Texture2D::Decode(std::span<const std::byte> bytes, std::string name, std::string& error) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (assets::IsPackedPixels(view)) {
        // Straight into the texture's pixels.
        auto texture = std::make_unique<Texture2D>(1, 1, false, std::move(name));
        std::string why;
        // Size and pixels are replaced together in the 1 x 1 texture; on failure the whole texture
        // is dropped, so no partly filled one gets out.
        if (!assets::UnpackPixels(view, kMaxDecodedSide, texture->m_width, texture->m_height, texture->m_pixels, why)) {
            error = fmt::format("not readable ({})", why);
            return nullptr;
        }
        return texture;
    }
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets SDL_image close the stream, on failure too, so rw is not closed here.
    SDL_Surface* decoded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (decoded == nullptr) {
        // Empty input never reached SDL_image, whose last error could then belong to an earlier
        // picture.
        error = fmt::format("not readable ({})", bytes.empty() ? "no bytes" : IMG_GetError());
        return nullptr;
    }
    // Checked before the texture's own pixels are allocated, which at the limit of 8192 x 8192
    // take 256 MiB.
    if (decoded->w > kMaxDecodedSide || decoded->h > kMaxDecodedSide) {
        error = fmt::format("{} x {} pixels is larger than {} x {}", decoded->w, decoded->h, kMaxDecodedSide,
                            kMaxDecodedSide);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    // Converted straight into the texture's pixels: no third copy of the picture.
    auto texture = std::make_unique<Texture2D>(decoded->w, decoded->h, false, std::move(name));
    // Starts as a failure, so a skipped direct conversion and a failed one both take the slower
    // path below.
    int converted = -1;
    // SDL_ConvertPixels is given a format number and no surface, so it could not see a palette or
    // a colour key.
    if (decoded->format->palette == nullptr && !SDL_HasColorKey(decoded)) {
        SDL_LockSurface(decoded);
        converted = SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, texture->m_pixels.data(), decoded->w * 4);
        SDL_UnlockSurface(decoded);
    }
    if (converted != 0) {
        // Palettes and colour keys (which become alpha): through a converted surface.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb == nullptr) {
            error = fmt::format("cannot be converted to 32-bit pixels ({})", SDL_GetError());
            SDL_FreeSurface(decoded);
            return nullptr;
        }
        SDL_LockSurface(argb);
        // Copied row by row because the surface's pitch may be larger than its width times 4,
        // while the texture's rows have no gaps.
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<ptrdiff_t>(y) * argb->pitch);
            std::copy_n(row, argb->w, texture->m_pixels.begin() + static_cast<ptrdiff_t>(y) * argb->w);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(decoded);
    return texture;
}

std::unique_ptr<Texture2D> Texture2D::DecodeReleased(std::span<const std::byte> bytes, std::string name,
                                                     TextureReload reload, std::string& error) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Pixels that are not packed have to be decoded into memory first. The same path serves when
    // there is no uploader, where ReleasePixels refuses and the texture keeps its pixels.
    if (InstalledUploader() == nullptr || !assets::IsPackedPixels(view)) {
        std::unique_ptr<Texture2D> texture = Decode(bytes, std::move(name), error);
        if (texture != nullptr) {
            texture->Apply(false);
            texture->ReleasePixels(std::move(reload));
        }
        return texture;
    }
    int width = 0;
    int height = 0;
    std::string why;
    // The size is needed ahead of the pixels, since the uploader must provide the memory they are
    // unpacked into.
    if (!assets::PackedPixelsSize(view, kMaxDecodedSide, width, height, why)) {
        error = fmt::format("not readable ({})", why);
        return nullptr;
    }
    // Stays 1 x 1 until the fill succeeds, lending its name and default filter to the call. If the
    // fill fails, m_uploaded is still false and the destructor unloads nothing.
    auto texture = std::make_unique<Texture2D>(1, 1, false, std::move(name));
    const bool filled = InstalledUploader()->FillPixels(
        texture->m_name, width, height, texture->m_filterMode,
        [&](std::span<uint32_t> pixels) { return assets::UnpackPixelsInto(view, pixels, why); });
    if (!filled) {
        // An empty reason is taken to mean that the uploader made no image, rather than that the
        // data was bad.
        error = why.empty() ? std::string("not uploaded (no texture could be made)")
                            : fmt::format("not readable ({})", why);
        return nullptr;
    }
    // Applied as it is, its pixels only in the renderer.
    texture->m_width = width;
    texture->m_height = height;
    std::vector<uint32_t>().swap(texture->m_pixels);
    // Goes together with the emptied vector above: the flag is what makes a later GetPixel fetch
    // the pixels instead of indexing into nothing.
    texture->m_released = true;
    texture->m_uploaded = true;
    texture->m_appliedVersion = texture->m_version;
    ++texture->m_applyCount;
    if (reload) {
        InstalledUploader()->SetImageReload(texture->m_name, std::move(reload));
    }
    return texture;
}

std::string Texture2D::EncodeToPNG() const {
    std::string png;
    RestorePixels();
    // The surface borrows m_pixels without copying, so the pixels must be restored before data()
    // is taken, and freeing the surface leaves them in place.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(m_pixels.data()), m_width, m_height,
                                                              32, m_width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr || !EncodePng(surface, png)) {
        // Drops partly written output, so that an empty string is the one sign of failure.
        png.clear();
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    return png;
}

bool Texture2D::WritePngFile(const std::filesystem::path& dataFolder, std::string_view fileName) const {
    if (std::string_view problem = FileNameProblem(fileName); !problem.empty()) {
        log::Error("[Render] refused to write the picture {:?}: the name {}", fileName, problem);
        return false;
    }
    const std::string png = EncodeToPNG();
    // An empty encoding is caught before the write, so a failed encode does not replace an
    // existing file.
    if (png.empty() || !WriteFileAtomic(dataFolder / std::string(fileName), png)) {
        log::Error("[Render] cannot write the picture {}", (dataFolder / std::string(fileName)).string());
        return false;
    }
    return true;
}

std::unique_ptr<Texture2D> Texture2D::ReadPngFile(const std::filesystem::path& dataFolder, std::string_view fileName) {
    if (std::string_view problem = FileNameProblem(fileName); !problem.empty()) {
        log::Error("[Render] refused to read the picture {:?}: the name {}", fileName, problem);
        return nullptr;
    }
    const std::filesystem::path path = dataFolder / std::string(fileName);
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        log::Error("[Render] no picture at {}", path.string());
        return nullptr;
    }
    std::string error;
    // The empty name gives the texture a generated one, not the file's, so reading the same file
    // twice makes two textures that do not share an uploaded copy.
    auto texture = Decode(std::as_bytes(std::span(*bytes)), {}, error);
    if (texture == nullptr) {
        log::Error("[Render] the picture {} is {}", path.string(), error);
    }
    return texture;
}

} // namespace orvel::platform::render
