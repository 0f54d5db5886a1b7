#pragma once
// SHA-256 digests in the form the asset catalog writes them.

#include <string>
#include <string_view>

namespace orvel::platform {

// 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace orvel::platform
