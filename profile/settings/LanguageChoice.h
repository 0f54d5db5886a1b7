#pragma once
// The display language: the choice kept by LocalData ("PlayerLanguage") and the locale the UI draws in.
//
//   profile::settings::InitLanguage();      // at start-up, and again once the local save exists
//   profile::settings::SelectLanguage(1);   // the language panel's rows
//
// The language id is also the index of its locale in the localization's list; an id with no locale is stored
// all the same and the texts stay as they are. Every text bound to a localization key is redrawn at once.

#include <cstdint>

namespace orvel::profile::settings {

// Stores `key` (LocalData::Setlanguage) and selects its locale in the running UI.
void SelectLanguage(int32_t key);
// The stored choice, or at the first start the system's language as the language table maps it (chosen
// and stored once the local save exists; before, only a stored choice is shown).
void InitLanguage();

} // namespace orvel::profile::settings
