#pragma once
// Base of the dialogue step panels (the comic and tips panels): the plot manager opens one with a step
// (or feeds an open one the next step), awaits Task while it opens, then awaits PlayPlot() until the step
// is complete. A tap on the panel's own area asks OnClick() whether it completes the step.
//
//   auto* tips = ui.Get<UIKxTipsPlot>("UI_plot_03");
//   co_await tips->Task();        // opened
//   tips->PlaySoundEffect();
//   tips->PlayBGM();
//   co_await tips->PlayPlot();    // a tap completes it
//   tips->InitPlot(nextStep);     // the next step in the same panel: no new open
//
// The step is shared with the config tables and never changed; a panel opened with anything else has none.
// Complete() ends the step being played once; without one it does nothing. Main thread only.

#include "platform/core/Task.h"
#include "platform/ui/input/EventHandlers.h"
#include "ui/framework/UIBase.h"

#include "PBKxPlot.pb.h"

#include <optional>

namespace orvel::meta::story::plot {

namespace cfg = ::Orvel::Match3::Config;

class UIKxPlotBase : public ui::UIBase, public platform::ui::IPointerClickHandler {
public:
    // Finishes when the panel has opened (made anew at every open).
    platform::Task<void> Task() const { return m_OpenCompleteSource.GetTask(); }
    const cfg::PBKxPlot* PlotData() const { return m_PlotData; }

    // Shows the next step in the open panel.
    void InitPlot(const cfg::PBKxPlot& plot);
    // Plays the step; the task finishes when the step is complete.
    platform::Task<void> PlayPlot();
    bool IsPlaying() const { return m_PlayPlotSource.has_value(); }
    // Completes the step being played, once.
    void Complete();
    void PlayBGM();
    void PlaySoundEffect();

    void OnPointerClick(platform::ui::PointerEventData& data) override;
    void OnOpen() override;
    void OnOpenCompleted() override;
    // A panel brought back to the top keeps its step.
    void OnReopen() override {}

protected:
    virtual void OnInitPlot() = 0;
    virtual void OnPlayPlot() = 0;
    // True: the tap completes the step.
    virtual bool OnClick() = 0;

    const cfg::PBKxPlot* m_PlotData = nullptr;

private:
    platform::TaskCompletionSource<void> m_OpenCompleteSource;
    std::optional<platform::TaskCompletionSource<void>> m_PlayPlotSource;
};

} // namespace orvel::meta::story::plot
