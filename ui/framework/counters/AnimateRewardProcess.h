#pragma once
// The reward sync switch. While `AutoSync` is true the counters show changes of the player state at once
// (animated); while false they only remember the new target and keep the old number, so that a reward
// pop-up can fly its icons first. Switching it off also snapshots the player's counts for the pop-up.
//
//   {
//       AnimateRewardProcess::Freeze freeze;   // AutoSync = false
//       grants.AddItem(...);                   // may throw
//       OpenRewardPopup(...);                  // the pop-up turns AutoSync on when it closes
//       freeze.HandOver();
//   }                                          // not handed over (an error on the way): AutoSync = true
//
// Lives for the process; starts true. Main thread only.

namespace orvel::ui {

class AnimateRewardProcess {
public:
    static bool AutoSync();
    // false: also `CommonRewardPopPanel.CreatePlayerDataCache` (through the reward pop-up seam).
    static void SetAutoSync(bool autoSync);

    // Freezes the counters for a reward presentation. Unless HandOver is called before it ends, the end of
    // its scope turns AutoSync back on: a flow that fails after freezing must not leave the counters still
    // until some later pop-up.
    class Freeze {
    public:
        Freeze();
        ~Freeze();
        Freeze(const Freeze&) = delete;
        Freeze& operator=(const Freeze&) = delete;
        // The presentation now owns the switch and turns it on itself.
        void HandOver() { m_handedOver = true; }

    private:
        bool m_handedOver = false;
    };
};

} // namespace orvel::ui
