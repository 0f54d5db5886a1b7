#pragma once
// The questions the level panels ask every event alike, answered by the event itself. An event registers
// one under its id with LevelEventProviders; an event that is not registered answers with these defaults:
// not open, not finished, nothing waiting, nothing to open.
//
//   class PinataProvider final : public ILevelEventProvider {
//       bool IsOpenInMatch() const override { return ...; }
//   };
//   m_registration = LevelEventProviders::Register(level_events::kPinata, m_provider);
//
// Main thread only.

#include <cstdint>
#include <string>

namespace orvel::ui::level {

class ILevelEventProvider {
public:
    virtual ~ILevelEventProvider() = default;

    // The event counts this match: its block shows in the level panels.
    virtual bool IsOpenInMatch() const { return false; }
    // The event is over for the player (every stage done, or its time up): the block shows its finished state.
    virtual bool IsFinished() const { return false; }
    // The player has reached the level that unlocks the event.
    virtual bool IsUnlocked() const { return false; }
    // Rewards waiting to be taken (the red dot's number).
    virtual int32_t RewardCount() const { return 0; }
    // The level-won card's asset address (the event config's `welldoneIcon`); empty: none.
    virtual std::string WelldoneIcon() const { return {}; }
    // Opens the event from its entry in the level panels.
    virtual void Open() {}
};

} // namespace orvel::ui::level
