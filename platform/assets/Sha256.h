#pragma once
// SHA-256 of a file's bytes in the form catalog.json writes it.

#include <string>
#include <string_view>

namespace orvel::platform::assets {

// 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace orvel::platform::assets
