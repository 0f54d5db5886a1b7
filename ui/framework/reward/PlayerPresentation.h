#pragma once
// What the player state shows of its changes, over the UI framework's pieces: the counters' sync flag, the
// main screen's counter animations (through the installed top bar), the reward pop-up "UI_Reward" and the
// red dots of one type.
//
//   ui::PlayerPresentation presentation(uiManager);
//   services.presentation = &presentation;        // player::PlayerDataServices, before the player loads
//
// Main thread only.

#include "player/PlayerDataServices.h"

namespace orvel::ui {

class UIManager;

class PlayerPresentation final : public player::IPlayerPresentation {
public:
    explicit PlayerPresentation(UIManager& ui) : m_ui(ui) {}

    void SetRewardAutoSync(bool autoSync) override;
    // Without a top bar (no main screen yet) nothing animates; the counters read the totals when shown.
    void PlayMainCounterText(uint32_t iconFlags) override;
    // Shows rewards the player already holds: the pop-up grants nothing.
    void OpenCommonReward(const std::vector<std::pair<int32_t, int32_t>>& rewards) override;
    void NotifyRedDots(int32_t redDotType) override;

private:
    UIManager& m_ui;
};

} // namespace orvel::ui
