#pragma once
// FNV-1a over bytes, 64 bits: a small, stable hash. Values derived from it are kept in saves and replay
// files, so its constants never change.
//
//   const uint64_t key = Fnv1a(text);
//   const uint64_t both = Fnv1a(second, Fnv1a(first));   // continues over a second run of bytes

#include <cstdint>
#include <string_view>

namespace orvel::platform {

inline constexpr uint64_t kFnv1aOffset = 14695981039346656037ull;

constexpr uint64_t Fnv1a(std::string_view bytes, uint64_t hash = kFnv1aOffset) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

} // namespace orvel::platform
