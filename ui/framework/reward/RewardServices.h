#pragma once
// What the reward pop-up and its collect effects reach outside the UI framework: the main screen's top bar
// (its counters, their number animations and its per-frame work), the layer the items fly in, the player's
// item counts for the snapshots, the counters' sync flag and the level screen's pending quit command. The
// composition root installs them; each one missing does nothing (the items then fly to a fixed offset and
// stay in the pop-up's own tree), except the fly layer and its hit effect: without them, the program's
// FlyManager (when one exists) is the layer and plays the hit.
//
//   RewardServices::Install({.topBar = &mainScreen, .playerItems = [&] { return player.ClonePlayerProperty(); }});
//   ...
//   RewardServices::Install({});   // before those services go
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Transform;
}

namespace orvel::ui {

// The main screen's top-bar counters, by their `EUIMainIcon` flag (Diamond 1, Life 2, Star 16, ...).
class IRewardTopBar {
public:
    virtual ~IRewardTopBar() = default;
    // Shows or hides the counter of the flag.
    virtual void EnableIcon(uint32_t icon, bool on) = 0;
    // Where a flying item lands for the flag; null when the bar has no such counter.
    virtual platform::ui::Transform* GetIconTransform(uint32_t icon) = 0;
    // Runs the counter's number on to the player's current total.
    virtual void PlayAnimateText(uint32_t icon) = 0;
    // Pauses (false) or resumes (true) the main screen's per-frame work while items collect.
    virtual void SetMainEnabled(bool enabled) = 0;
};

struct RewardServices {
    IRewardTopBar* topBar = nullptr;
    // The screen-space layer flying items are moved into (the fly layer); null keeps them where they are.
    std::function<platform::GameObject*()> flyLayer{};
    // The fly layer's hit effect under a counter, removed after `seconds`.
    std::function<void(platform::ui::Transform* root, float seconds)> playHitEffect{};
    // The player's item counts (id -> count) as they are now.
    std::function<std::map<int32_t, int32_t>()> playerItems{};
    // Switches the counters' sync back on once the pop-up has closed.
    std::function<void()> resumeAutoSync{};
    // The level screen, when open, goes on with the command that waited for the named panel.
    std::function<void(std::string_view uiName)> executeSuccessQuitCommand{};

    static void Install(RewardServices services);
    static const RewardServices& Current();
    // The installed fly layer, else the FlyManager's object; null when there is neither.
    static platform::GameObject* FlyLayer();
    // The installed hit effect, else the FlyManager's; nothing without either.
    static void PlayHitEffect(platform::ui::Transform* root, float seconds);
};

} // namespace orvel::ui
