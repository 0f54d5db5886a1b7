#pragma once
// The panel of an interactive plot step (kind game): a small scene the player acts in, whose behaviour is
// a step list "PlotGraph/<step's backgroundPic>" (PlotGraph.h), else the prefab's own m_Graph. The plot
// manager opens it by the step's `ui` name, awaits Task (the panel has closed) and reads Result (false
// stops the plot) and IsNeedSkip (true skips the plot's remaining steps).
//
//   ui.Open("ui_plot_choice", std::any(UIKxGamePlot::OpenParam{.PlotData = &step, .PlotIndex = 2}));
//   auto* game = ui.Get<UIKxGamePlot>("ui_plot_choice");
//   co_await game->Task();
//   if (!game->Result()) { /* the plot stops */ }
//   game->Release();                        // the plot is done with it: the manager disposes of it
//
// A panel opened for a step with a non-zero id stays alive after it has closed, until Release(); any other
// one is disposed of when its closing ends. A step list is data only: one that is not in the catalog, does
// not load, does not parse (an unknown action), or names a target the panel lacks is refused with one log
// line, and the panel closes with Result true so the plot goes on. The list's end closes the panel too.
// Drag items and the list's buttons raise named events (TriggerEvent); an event nobody waits for is
// dropped. Main thread only.

#include "meta/story/gameplot/PlotGraph.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include "PBKxPlot.pb.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::story::gameplot {

namespace cfg = ::Orvel::Match3::Config;

class UIKxGamePlot : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxGamePlot";
    static constexpr std::string_view kGraphFolder = "PlotGraph/";

    struct OpenParam {
        const cfg::PBKxPlot* PlotData = nullptr;
        bool Replay = false;
        int32_t PlotIndex = 0; // from 1 within its plot
    };

    // Finishes when the panel has closed (made anew at every open).
    platform::Task<void> Task() const { return m_Source.GetTask(); }
    bool Result() const { return m_Result; }
    void SetResult(bool value) { m_Result = value; }
    bool IsNeedSkip() const { return m_IsNeedSkip; }
    void SetNeedSkip(bool value) { m_IsNeedSkip = value; }
    const cfg::PBKxPlot* PlotData() const { return m_PlotData; }

    // A named event of the panel's content (a drop, a bound button).
    void TriggerEvent(std::string_view name);
    // Ends a step panel's life: disposed of now when it has closed, else once its closing ends.
    void Release();

    void Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle, std::any param,
              std::any state) override;
    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;

    // Registers "UIKxGamePlot" (base "UIBase") with its prefab field m_Graph.
    static void RegisterType();

    // The step list run when the step names none (an address, empty: none).
    std::string m_Graph;

protected:
    void InitUIRefs() override {}
    void OnDestroy() override;
    // No step list to run: the base closes the panel (one log line); panels that play by themselves stay.
    virtual void OnNoGraph();

    const cfg::PBKxPlot* m_PlotData = nullptr;
    bool m_Replay = false;
    int32_t m_PlotIndex = 0;

private:
    void OnCloseEnd(UIBase& panel);
    platform::Routine LoadAndRun(std::string address);
    platform::Routine RunSteps(const std::vector<PlotGraphStep>* steps);
    // The first thing the list cannot use, or empty.
    std::string CheckTargets(const PlotGraph& graph) const;
    void Refuse(const std::string& address, const std::string& reason);
    void ReleaseGraph();

    platform::TaskCompletionSource<void> m_Source;
    bool m_Result = true;
    bool m_IsNeedSkip = false;
    CloseEnd m_CloseEnd;
    bool m_ReleaseAsked = false;
    platform::assets::AssetHandle m_GraphHandle;
    platform::assets::AssetCatalog* m_GraphCatalog = nullptr;
    std::shared_ptr<const PlotGraph> m_RunningGraph;
    platform::RoutineHandle m_Run;
    std::vector<std::string> m_AwaitedEvents;
    std::string m_FiredEvent;
};

} // namespace orvel::meta::story::gameplot
