#pragma once
// "UI_Video": a plot step that plays a video clip ("VideoPlayer", a platform VideoPlayer) with a skip
// button ("SkipButton", shown from the end of the clip's preparation until the panel closes) and its own
// music cues: "BGM_PV_Start" once the clip is prepared, "BGM_PV_End" then "BGM_Scene" at every close.
// The panel closes at the clip's end, on skip, or when the clip cannot be played (logged); the plot then
// goes on (Result stays true).
//
//   ui.Open("UI_Video", std::any(UIKxGamePlot::OpenParam{.PlotData = &step}));   // the plot manager
//   co_await video->Task();
//
// It plays by itself: without a step list nothing closes it early. Main thread only.

#include "meta/story/gameplot/UIKxGamePlot.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/media/VideoPlayer.h"

namespace orvel::meta::story::gameplot {

class UIKxVideo : public UIKxGamePlot {
public:
    static constexpr std::string_view kClassName = "UIKxVideo";
    static constexpr std::string_view kStartSound = "BGM_PV_Start";
    static constexpr std::string_view kEndSound = "BGM_PV_End";
    static constexpr std::string_view kSceneSound = "BGM_Scene";

    void OnSkipButtonClick();
    void OnOpen() override;
    void OnClose() override;

    platform::ui::VideoPlayer* Player() const { return m_VideoPlayer.Get(); }

    // Registers "UIKxVideo" (base "UIKxGamePlot").
    static void RegisterType();

protected:
    void Awake() override;
    void InitUIRefs() override;
    void OnNoGraph() override {}

private:
    bool IsShowing() const;
    void ShowSkip(bool shown);

    platform::ObjectRef<platform::ui::VideoPlayer> m_VideoPlayer;
    platform::ObjectRef<platform::GameObject> m_SkipButton;
};

} // namespace orvel::meta::story::gameplot
