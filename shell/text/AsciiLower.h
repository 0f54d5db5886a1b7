#pragma once
// `text` with its ASCII capitals made small (other bytes as they are), for names compared without case.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace orvel::shell {

inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace orvel::shell
