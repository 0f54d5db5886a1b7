#pragma once
// The events' providers by id: the level panels ask an event by its id (ui/level/events/LevelEventIds.h)
// and walk their own lists of ids; an event known to no list is still found by id.
//
//   m_registration = LevelEventProviders::Register(level_events::kPinata, m_provider);  // until it ends
//   if (LevelEventProviders::Get(level_events::kPinata).IsOpenInMatch()) { ... }
//
// Get answers with the closed defaults of ILevelEventProvider when no event is registered under the id.
// A later registration under the same id stands in front of the earlier one until it ends. Main thread
// only; a provider outlives its registration.

#include "ui/framework/ProviderRegistry.h"
#include "ui/level/events/LevelEventProvider.h"

namespace orvel::ui::level {

class LevelEventProviders : public ProviderRegistry<ILevelEventProvider> {
public:
    // True when any of `ids` is open in this match.
    template <class Ids> static bool AnyOpenInMatch(const Ids& ids) {
        for (std::string_view id : ids) {
            if (Get(id).IsOpenInMatch()) {
                return true;
            }
        }
        return false;
    }
};

} // namespace orvel::ui::level
