#pragma once
// The console's opening gesture: three quick taps of the primary touch inside the hotspot (the left half
// of the screen as it was when the trigger was made) raise OnToggle once. A triple tap outside is used up
// all the same: nothing fires again until the tap count changes.
//
//   UICheatMobileTrigger::Instance()->OnToggle.AddListener([this] { Toggle(); });

#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/UIMath.h"
#include "shell/common/MonoSingleton.h"

namespace orvel::debug {

class UICheatMobileTrigger : public shell::MonoSingleton<UICheatMobileTrigger> {
public:
    // Longest wait between the taps (seconds), set on the input when the trigger is made.
    static constexpr double kMultiTapDelay = 0.1;
    static constexpr int kTaps = 3;

    platform::ui::UIEvent<> OnToggle;

    // Screen pixels: x, y, width, height.
    const platform::ui::Rect& Hotspot() const { return _hotspot; }

    void Awake() override;
    void Update() override;

private:
    platform::ui::Rect _hotspot;
    bool _executed = false;
};

} // namespace orvel::debug
