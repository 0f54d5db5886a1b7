#pragma once
// The questions the main screen asks of a feature's entry, answered by the feature itself: shown, red dot,
// icon, press, and for the entries that have them a timed mark, a number, a progress bar, change events, a
// widget of its own, an unlock gate and the caption of the current offer. A feature registers one under its
// entry id with MainScreenEntryProviders; an entry nobody registered answers with the defaults: hidden, no
// red dot, no icon, a press that does nothing, no mark.
//
//   class Entry final : public IMainScreenEntryProvider {
//       bool IsShown() const override { return m_controller->IsShowActivityEntry(); }
//   };
//   m_registration = MainScreenEntryProviders::Register(main_entries::kGacha, m_entry);
//
// Main thread only.

#include "platform/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orvel::platform {
class GameObject;
}

namespace orvel::meta::main_screen {

// A progress entry's bar (`reached` of `goal`) and its finish mark, which the main screen draws.
struct EntryProgress {
    int32_t reached = 0;
    int32_t goal = 0;
    bool done = false;
};

// An entry that names its offer: the text key of its caption (in the main screen's "Meta" table) and its
// icon's name (under "UI/"), both as the feature's row gives them.
struct EntryCaption {
    std::string nameKey;
    std::string icon;
};

// A timed entry's mark: its countdown while running, its finish tip once ended; none outside its season.
enum class EntryPhase { None, Running, Finished };

// An entry's unlock gate: the player's level and the story task, either of which opens it.
struct EntryGate {
    int32_t level = 0;
    int32_t task = 0;
};

// A season's mark from its feature's answers: none while not valid, running in state 0, else finished.
constexpr EntryPhase EntryPhaseOf(bool valid, int32_t state) {
    if (!valid) {
        return EntryPhase::None;
    }
    return state == 0 ? EntryPhase::Running : EntryPhase::Finished;
}

class IMainScreenEntryProvider {
public:
    virtual ~IMainScreenEntryProvider() = default;

    // The entry shows on the main screen.
    virtual bool IsShown() const { return false; }
    // The entry's red dot (and, folded, its group toggle's badge).
    virtual bool IsRed() const { return false; }
    // The entry icon's asset address; empty: none.
    virtual std::string MainIcon() const { return {}; }
    // The entry's press.
    virtual void Open() {}
    // A timed entry's mark.
    virtual EntryPhase Phase() const { return EntryPhase::None; }
    // The number the entry shows (a rank); 0: none.
    virtual int32_t Count() const { return 0; }
    // After the main screen refreshed the entry: the feature's own upkeep (its start record).
    virtual void Refreshed() {}
    // A progress entry's bar, asked while it is shown (a feature may bring its rewards up to date first).
    virtual EntryProgress Progress() { return {}; }
    // Runs `changed` each time the feature's entry changes, until the subscription ends; empty: it does not
    // change on its own.
    virtual platform::Subscription SubscribeChanged(std::function<void()> changed) { return {}; }
    // The main screen hands over the entry's object once each time it opens: a feature with a widget of its
    // own puts it there.
    virtual void AttachEntry(platform::GameObject& entry) {}
    // The player has passed the entry's unlock gate.
    virtual bool IsUnlocked() const { return false; }
    // The gate the entry's lock overlay shows; none: the feature has no gate configured.
    virtual std::optional<EntryGate> Gate() const { return std::nullopt; }
    // The caption and icon of an entry that shows its current offer; none: the entry keeps those it has.
    virtual std::optional<EntryCaption> Caption() const { return std::nullopt; }
};

} // namespace orvel::meta::main_screen
