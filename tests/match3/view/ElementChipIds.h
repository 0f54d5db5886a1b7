#pragma once
// Chip ids of the sample chip table (content/Configs/PBChipDefs.json) for the element tests.

#include <cstdint>

namespace orvel::match3::view::test::chips {

constexpr uint32_t kReceiptPrinter = 104;
constexpr uint32_t kCookieJar = 105;
constexpr uint32_t kTin = 126;
constexpr uint32_t kMagicHat = 128;
constexpr uint32_t kSeedBox = 131;
constexpr uint32_t kTinBox = 134;
constexpr uint32_t kCurtain = 160;
constexpr uint32_t kDrill = 163;

} // namespace orvel::match3::view::test::chips
