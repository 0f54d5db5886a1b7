#pragma once
// The feature entries' providers by entry id (meta/main_screen/entries/MainScreenEntryIds.h): the main
// screen asks an entry by its id; Get answers with the hidden defaults of IMainScreenEntryProvider when no
// feature is registered under the id.
//
//   m_registration = MainScreenEntryProviders::Register(main_entries::kFlipCard, m_entry);  // until it ends
//   SetControl(flipCardRoot, MainScreenEntryProviders::Get(main_entries::kFlipCard).IsShown());
//
// A later registration under the same id stands in front of the earlier one until it ends. Main thread
// only; a provider outlives its registration.

#include "meta/main_screen/entries/MainScreenEntryProvider.h"
#include "ui/framework/ProviderRegistry.h"

namespace orvel::meta::main_screen {

class MainScreenEntryProviders : public ui::ProviderRegistry<IMainScreenEntryProvider> {};

} // namespace orvel::meta::main_screen
