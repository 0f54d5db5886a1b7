#pragma once

#include <string>

namespace orvel::platform::l10n {

// One language the game can show: its code ("en", "ar") and its display name ("English (en)"). The game
// recognises a locale by the display name ("Arabic (ar)"), so names are data, written exactly.
struct Locale {
    std::string code;
    std::string name;

    friend bool operator==(const Locale&, const Locale&) = default;
};

} // namespace orvel::platform::l10n
