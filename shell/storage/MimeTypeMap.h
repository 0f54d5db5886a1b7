#pragma once
// Media types of files by extension, for the Content-Type of uploads.
//
//   MimeTypeMap::GetMimeType(".png")  -> "image/png"
//   MimeTypeMap::GetMimeType("PNG")   -> "image/png"      (case does not matter; the dot is added)
//   MimeTypeMap::GetMimeType(".xyz")  -> "application/octet-stream"
//
// The table holds the common registered types; anything else is sent as plain bytes.

#include <string>
#include <string_view>

namespace orvel::shell {

class MimeTypeMap {
public:
    static constexpr std::string_view kDefaultType = "application/octet-stream";

    static std::string GetMimeType(std::string_view extension);
};

} // namespace orvel::shell
