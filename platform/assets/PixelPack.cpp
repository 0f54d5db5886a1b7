/*
 * Stores a picture's 32-bit pixels as a short header followed by one zstd frame, and restores
 * them. Reading takes two steps: the header and the frame's recorded size are compared first, so a
 * wrong size is refused before memory is set aside for it, and only then is the frame
 * decompressed. UnpackPixels runs both steps into a vector; a caller with its own memory runs them
 * itself, in that order.
 */
#include "platform/assets/PixelPack.h"

#include <zstd.h>

#include <bit>
#include <cstring>

namespace orvel::platform::assets {
namespace {

constexpr std::string_view kMagic = "PXZ1";
// Four bytes of magic, then width at offset 4 and height at offset 8; the frame starts at 12.
constexpr size_t kHeader = 12;
// Pages are packed once at build time: a high level costs the builder, not the game.
constexpr int kLevel = 12;

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

uint32_t GetU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Without the cast to unsigned char, a byte of 0x80 or above could sign-extend and set all
        // the higher bits.
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

} // namespace

bool IsPackedPixels(std::string_view bytes) {
    return bytes.size() >= kHeader && bytes.substr(0, kMagic.size()) == kMagic;
}

std::string PackPixels(int width, int height, std::span<const uint32_t> argb) {
    static_assert(std::endian::native == std::endian::little, "packed pixels are stored little-endian");
    std::string out(kMagic);
    PutU32(out, static_cast<uint32_t>(width));
    PutU32(out, static_cast<uint32_t>(height));
    const size_t raw = argb.size_bytes();
    // Room for zstd's worst case, cut to the real length below.
    out.resize(kHeader + ZSTD_compressBound(raw));
    const size_t packed = ZSTD_compress(out.data() + kHeader, out.size() - kHeader, argb.data(), raw, kLevel);
    // If compression fails, only the header remains, which PackedPixelsSize refuses because an
    // empty frame records no size.
    out.resize(ZSTD_isError(packed) ? kHeader : kHeader + packed);
    return out;
}

bool PackedPixelsSize(std::string_view bytes, int maxSide, int& width, int& height, std::string& error) {
    if (!IsPackedPixels(bytes)) {
        error = "not packed pixels";
        return false;
    }
    const uint32_t w = GetU32(bytes, 4);
    const uint32_t h = GetU32(bytes, 8);
    // Compared while unsigned: 0xFFFFFFFF is refused here instead of turning into -1 as an int.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(maxSide) || h > static_cast<uint32_t>(maxSide)) {
        error = "packed pixels of " + std::to_string(w) + " x " + std::to_string(h) + " (1 to " +
                std::to_string(maxSide) + " on a side)";
        return false;
    }
    const std::string_view frame = bytes.substr(kHeader);
    // A 2 x 3 picture needs a recorded size of 24 bytes. For an unknown or unreadable size zstd
    // returns values close to 2^64, which fail the comparison as well.
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != static_cast<size_t>(w) * h * sizeof(uint32_t)) {
        error = "packed pixels whose frame does not hold " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool UnpackPixelsInto(std::string_view bytes, std::span<uint32_t> out, std::string& error) {
    // Input shorter than the header becomes an empty frame, because substr throws for a start past
    // the end.
    const std::string_view frame = bytes.size() >= kHeader ? bytes.substr(kHeader) : std::string_view();
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != out.size_bytes()) {
        error = "packed pixels whose frame does not hold the " + std::to_string(out.size()) + " pixels asked for";
        return false;
    }
    const size_t got = ZSTD_decompress(out.data(), out.size_bytes(), frame.data(), frame.size());
    if (ZSTD_isError(got) || got != out.size_bytes()) {
        error = std::string("damaged packed pixels (") + (ZSTD_isError(got) ? ZSTD_getErrorName(got) : "short") + ")";
        return false;
    }
    return true;
}

bool UnpackPixels(std::string_view bytes, int maxSide, int& width, int& height, std::vector<uint32_t>& pixels,
                  std::string& error) {
    pixels.clear();
    int w = 0;
    int h = 0;
    if (!PackedPixelsSize(bytes, maxSide, w, h, error)) {
        return false;
    }
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (!UnpackPixelsInto(bytes, pixels, error)) {
        // Swapping with an empty vector frees the memory, which clear() would keep.
        std::vector<uint32_t>().swap(pixels);
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace orvel::platform::assets
