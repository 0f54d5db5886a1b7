#pragma once
// The single-episode make-up panel ("UI_KxMetaMakeUpPlayOnePanel_ep2" and the other episodes' assets, one
// per episode, chosen by the chain row's `panelName`): the story chain panel's body with OneChain(): no tap
// between phases, the chapter settlement before the group gift at the end, the buttons left as they are.
//
//   auto* panel = dynamic_cast<UIKxBaseMetaMakeUpPlay*>(panels.GetPanel("UI_KxMetaMakeUpPlayOnePanel_ep2"));
//   PlayResult r = co_await panel->Play(script.tasks, task);
//
// Play ends with the chain's end, a close (unplayed) or an error of a step, a transition or the end
// (failed, logged). Main thread only. Registered in prefabs as "UIKxMetaMakeUpOnePlay".

#include "meta/makeup/play/UIKxMetaMakeUpPlay.h"

#include <string_view>

namespace orvel::meta::makeup::play::variants {

class UIKxMetaMakeUpOnePlay : public UIKxMetaMakeUpPlay {
public:
    static constexpr std::string_view kClassName = "UIKxMetaMakeUpOnePlay";

    UIKxMetaMakeUpOnePlay();

    static void RegisterType();
};

} // namespace orvel::meta::makeup::play::variants
