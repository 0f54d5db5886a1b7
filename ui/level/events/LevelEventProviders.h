#pragma once
// The events' providers by id: the level panels ask an event by its id (ui/level/events/LevelEventIds.h)
// and walk their own lists of ids; an event known to no list is still found by id.
//
//   m_registration = LevelEventProviders::Register(level_events::kPinata, m_provider);  // until it ends
//   if (LevelEventProviders::Get(level_events::kPinata).IsOpenInMatch()) { ... }
//
// A later registration under the same id stands in front of the earlier one until it ends. Main thread
// only; a provider outlives its registration.

#include "ui/level/events/LevelEventProvider.h"

#include <string_view>

namespace orvel::ui::level {

class LevelEventProviders {
public:
    // Removes its provider when it ends (or is assigned over); empty when default-made or moved from.
    class Registration {
    public:
        Registration() = default;
        Registration(std::string_view id, ILevelEventProvider& provider);
        ~Registration();
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        void End();

        std::string_view m_id;
        ILevelEventProvider* m_provider = nullptr;
    };

    // `id` must outlive the registration (a constant of LevelEventIds.h).
    [[nodiscard]] static Registration Register(std::string_view id, ILevelEventProvider& provider);
    // The provider in front under `id`; null when none is registered.
    static ILevelEventProvider* Find(std::string_view id);
    // The provider in front under `id`, or the closed default.
    static ILevelEventProvider& Get(std::string_view id);
    // True when any of `ids` is open in this match.
    template <class Ids> static bool AnyOpenInMatch(const Ids& ids) {
        for (std::string_view id : ids) {
            if (Get(id).IsOpenInMatch()) {
                return true;
            }
        }
        return false;
    }
    // Drops every registration (tests); the registrations still held end quietly.
    static void Reset();
};

} // namespace orvel::ui::level
