#pragma once
// The once-only rules of the event families, kept per user id in the key-value preferences store, and the
// time texts the families write.

#include "platform/core/DateTime.h"

#include <string>
#include <string_view>

namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::analytics {

// A text gate: open while the key holds "" (or nothing). Taking it stores `mark` and flushes the store.
bool IsTextGateOpen(const platform::prefs::Preferences& prefs, std::string_view key);
void CloseTextGate(platform::prefs::Preferences& prefs, std::string_view key, std::string_view mark);
// Open and close in one step: true when the gate was open (and is now closed).
bool TakeTextGate(platform::prefs::Preferences& prefs, std::string_view key, std::string_view mark);
// An int gate: open while the key holds 0 (or nothing); taking it stores 1 and flushes.
bool TakeIntGate(platform::prefs::Preferences& prefs, std::string_view key);

// The game's local clock in the default date-time text; the device clock before the player state exists.
std::string LocalClockText();
// "yyyy-MM-ddTHH:mm:ss" of a moment.
std::string SortableText(const platform::DateTime& time);
// The user id of the loaded player, or "".
std::string CurrentUserId();

} // namespace orvel::analytics
