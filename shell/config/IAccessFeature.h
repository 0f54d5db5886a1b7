#pragma once
// What a feature tells the access jump (GameUtility::DirectToAccess) about itself, so that an item's "get
// it" button can take the player to the feature or say why not. Every test is the feature's own; the jump
// only combines them in the order each access kind reads them:
//
//   Battlepass                Exists, IsRunning (started, not ended), IsLevelUnlocked, IsInCurrentSuit -> OwnPanel
//   Gacha, BigExchange, LimitMakeUp, FlipCard, DrawLottery, DoubleMakeUp
//                             IsRunning, IsLevelUnlocked, IsTaskUnlocked, IsInCurrentSuit
//                             (DoubleMakeUp opens OwnPanel, the theme pack's panel)
//   NewGiftPack1 to 6         IsTaskUnlocked, IsLevelUnlocked, IsInCurrentSuit
//   BankGiftPack              IsInCurrentSuit
//   SignUp                    IsRunning: the seven-day event's condition is met
//   AccumulateCharge          IsRunning (open in the level screen), IsLevelUnlocked, IsInCurrentSuit
//
// A feature registers under its kinds in the AccessFeatureRegistry when it starts and leaves when it ends.

#include <cstdint>
#include <string>

namespace orvel::shell {

class IAccessFeature {
public:
    virtual ~IAccessFeature() = default;

    // False: the feature has nothing current at all (no battle pass this season).
    virtual bool Exists() const { return true; }
    // False gives the time tip.
    virtual bool IsRunning() const { return true; }
    // False gives the level tip, naming UnlockLevel.
    virtual bool IsLevelUnlocked() const { return true; }
    virtual int32_t UnlockLevel() const { return 0; }
    // False gives the task tip, naming the episode of UnlockTask.
    virtual bool IsTaskUnlocked() const { return true; }
    virtual int32_t UnlockTask() const { return 0; }
    // The item is in the feature's current suit: the jump opens the feature.
    virtual bool IsInCurrentSuit(int32_t itemId) const = 0;
    // The feature's own panel, for the kinds that open it rather than the access row's panel.
    virtual std::string OwnPanel() const { return {}; }
};

} // namespace orvel::shell
