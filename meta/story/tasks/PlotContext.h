#pragma once
// One playing plot: the step on screen, its place, the start time, the skip request and the result.
// The step players write Result (false: the step failed) and call OnSkip; the plot manager reads both
// after each step.

#include "meta/story/tasks/StorySeams.h"
#include "meta/story/tasks/StoryTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel::meta::story::tasks {

class PlotContext {
public:
    PlotContext(int32_t plotId, bool reportSkips, int64_t beginTimeMs, std::function<int64_t()> nowMs,
                IStoryAnalytics& analytics)
        : PlotId(plotId), BeginTime(beginTimeMs), m_reportSkips(reportSkips), m_nowMs(std::move(nowMs)),
          m_analytics(analytics) {}
    PlotContext(const PlotContext&) = delete;
    PlotContext& operator=(const PlotContext&) = delete;

    // The player skipped: the plot jumps to its closing step or ends. Reported as "meta" when the plot's
    // first step asks for it.
    void OnSkip() {
        NeedSkip = true;
        if (!m_reportSkips) {
            return;
        }
        MetaEventData data;
        data.story_id = PlotId;
        data.skip_number = PlotIndex;
        data.skip_id = PlotData != nullptr ? PlotData->textkey() : std::string();
        data.skip_time = m_nowMs() - BeginTime;
        m_analytics.MetaEvent(data);
    }

    int32_t PlotId = 0;
    const cfg::PBKxPlot* PlotData = nullptr;
    int32_t PlotIndex = 0; // the step on screen, from 1
    bool Replay = false;   // played again from the task map
    int64_t BeginTime = 0; // milliseconds
    bool NeedSkip = false;
    bool Result = true;
    // The comic panel in use, as its skip button: set by the comic step's player, empty without one.
    // Shared with the scene script the step starts, which outlives the plot (a scene plot's step ends at
    // once) and ends the step's panel when it reaches its stop action.
    std::shared_ptr<std::function<void()>> ComicAutoSkip = std::make_shared<std::function<void()>>();

private:
    bool m_reportSkips;
    std::function<int64_t()> m_nowMs;
    IStoryAnalytics& m_analytics;
};

} // namespace orvel::meta::story::tasks
