#pragma once
// Packed pixels: a picture stored as its raw 32-bit pixels compressed with zstd, which loads with one
// decompression straight into the texture's memory (no PNG inflation, no row filters, no format conversion).
// The content builder stores atlas pages so.
//
//   std::string file = PackPixels(width, height, argb);           // the builder
//   if (IsPackedPixels(bytes)) {                                   // the loader
//       std::vector<uint32_t> pixels;
//       if (!UnpackPixels(bytes, width, height, pixels, error)) Fail(error);
//   }
//   if (PackedPixelsSize(bytes, maxSide, width, height, error))    // or into memory of its own (a texture's)
//       UnpackPixelsInto(bytes, texturePixels, error);
//
// Layout: "PXZ1", width and height (32-bit little-endian each), then one zstd frame of width x height ARGB
// pixels (0xAARRGGBB, straight alpha, rows from the top, each pixel little-endian).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::assets {

inline constexpr std::string_view kPackedPixelsExtension = ".pxz";

// True when `bytes` start as packed pixels do.
bool IsPackedPixels(std::string_view bytes);

// The packed form of width x height pixels (argb.size() must be width * height).
std::string PackPixels(int width, int height, std::span<const uint32_t> argb);

// False with `error` (one line) for bytes that are not packed pixels, a size above maxSide on a side, or a
// damaged or short frame; `pixels` then holds nothing.
bool UnpackPixels(std::string_view bytes, int maxSide, int& width, int& height, std::vector<uint32_t>& pixels,
                  std::string& error);

// The size of the pixels `bytes` hold, read from the header and the frame's recorded size without
// decompressing; false with `error` as UnpackPixels for bytes that are not packed pixels, a side outside 1 to
// maxSide, or a frame of another size.
bool PackedPixelsSize(std::string_view bytes, int maxSide, int& width, int& height, std::string& error);
// Decompresses the pixels of `bytes`, checked by PackedPixelsSize, into `out`, which must hold exactly
// width x height pixels. False with `error` for a damaged or short frame (then `out` is partly written) or an
// `out` of another size.
bool UnpackPixelsInto(std::string_view bytes, std::span<uint32_t> out, std::string& error);

} // namespace orvel::platform::assets
