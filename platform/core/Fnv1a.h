#pragma once
// FNV-1a over bytes, 64 or 32 bits: a small, stable hash. Values derived from it are kept in saves and replay
// files, so its constants never change.
//
//   const uint64_t key = Fnv1a(text);
//   const uint64_t both = Fnv1a(second, Fnv1a(first));   // continues over a second run of bytes
//   const uint32_t id = Fnv1a32(name);                     // the 32-bit form (animator names, stored ids)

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

inline constexpr uint32_t kFnv1a32Offset = 2166136261u;

constexpr uint32_t Fnv1a32(std::string_view bytes, uint32_t hash = kFnv1a32Offset) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

} // namespace orvel::platform
