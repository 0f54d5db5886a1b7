#pragma once
// Text helpers the shop's panels share.

namespace orvel::shop {

// The running localization's selected language is Arabic (prices and percents then take their spaced form).
bool IsArabic();

} // namespace orvel::shop
