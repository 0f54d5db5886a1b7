#pragma once
// Whether the running localization's selected language is Arabic: right-to-left texts are then fixed, and
// prices and percents take their spaced form. False while no localization is loaded.

namespace orvel::shell {

bool IsArabic();

} // namespace orvel::shell
