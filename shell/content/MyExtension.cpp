/*
 * Turns a byte count into a short text by repeated whole division by 1024, moving one pattern up
 * per step.
 */
#include "shell/content/MyExtension.h"

#include "platform/l10n/CompositeFormat.h"

#include <array>
#include <cmath>
#include <string_view>

namespace orvel::shell {

namespace {
constexpr std::array<std::string_view, 4> kPatterns = {"{0:0.00} byte", "{0:0.00} kb", "{0:0.00} mb", "{0:0.00} gb"};
}

std::string MyExtension::ConvertToPrettySize(int64_t size, int unit) {
    if (unit < 0) {
        unit = 0;
    }
    while (unit + 1 < static_cast<int>(kPatterns.size())) {
        // 5000000 becomes 4882, then 4, and prints as "4.00 mb". Zero and negative sizes stop here
        // at once.
        const auto quotient = static_cast<int64_t>(std::trunc(static_cast<double>(size) / 1024.0));
        if (quotient < 1) {
            break;
        }
        size = quotient;
        ++unit;
    }
    // A starting unit above 3 skips the loop and is held at gb.
    return platform::l10n::Format(kPatterns[static_cast<size_t>(std::min<int>(unit, kPatterns.size() - 1))], size);
}

} // namespace orvel::shell
