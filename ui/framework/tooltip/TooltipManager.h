#pragma once
// The scene-wide host of reward tooltips: each display instantiates a tooltip prefab under the manager,
// fills it, waits two frames and fades it in over 0.3 s. The tooltip's close button releases it.
//
//   TooltipManager::Instance()->DisplayTooltip({11}, {50}, anchor, 3, 0, 0, 0, 1.0f, "Diamonds");
//   trigger->DisplayTooltip(anchor, 400, 160, "Text mode");      // through a TooltipTrigger's prefab
//
// `defaultTooltip` is the address of the standard reward tooltip ("UI/Tooltip_Default" unless the scene
// sets another). Prefabs load through the catalog installed in UIServices; without one, or for an address
// that does not load, nothing is shown (logged). Every display is a new instance. A manager outside any
// canvas (made by Instance()) moves under UICanvasData's canvas and over its panels. Main thread only.

#include "shell/common/MonoSingleton.h"

#include <string>
#include <vector>

namespace orvel::ui {

class Tooltip;
class TooltipTrigger;

class TooltipManager : public shell::GlobalMonoSingleton<TooltipManager> {
public:
    static constexpr std::string_view kDefaultTooltip = "UI/Tooltip_Default";
    static constexpr float kFadeSeconds = 0.3f;

    std::string defaultTooltip{kDefaultTooltip};

    void DisplayTooltip(std::vector<int> ids, std::vector<int> nums, platform::GameObject* root, int limitW,
                        int offsetW, int offsetH, int constraintCount, float scale, std::string title);
    void DisplayTooltip(TooltipTrigger& trigger);
    void CloseTooltip(Tooltip& tooltip);

private:
    struct Request;
    // A manager made on first use stands at the scene's root, where nothing draws: it moves under the UI
    // canvas, and each display puts it over the panels.
    void RaiseOverPanels();
    platform::Routine Display(std::string address, Request request);

    bool m_hostedByUICanvas = false;
};

} // namespace orvel::ui
