#pragma once
// Plays plots: the steps of one plot id in table order, each after its transition, through the plot
// presenter's step players.
//
//   PlotManager plots({.tables = tables, .seams = seams, .nowMs = clockMs});
//   bool played = co_await plots.PlayPlot(101, false);   // false only when a step failed
//
// An empty or unknown plot is true at once and touches no panel; a plot of reaction messages goes whole to
// the reaction presenter. A skip jumps to the last closing step after it, or ends the plot. Every end
// (normal, failed, skipped or faulted) closes the plot's panels. Main thread.

#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/StoryConfig.h"
#include "meta/story/tasks/StorySeams.h"
#include "platform/core/Task.h"
#include "schema/config/StoryTables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel::meta::story::tasks {

struct PlotManagerContext {
    const StoryConfig& tables;
    StorySeams seams = {};
    // Milliseconds of the game clock (the skip report's times).
    std::function<int64_t()> nowMs = [] { return int64_t{0}; };
};

class PlotManager {
public:
    explicit PlotManager(PlotManagerContext context);

    bool HasPlot(int32_t plotId) const { return m_plots.HasPlot(plotId); }
    const cfg::PBKxCharacter* GetCharacter(int32_t characterId) const;
    // The panels and transitions the plot's comic and game steps open, for loading ahead.
    std::vector<std::string> PreloadPlot(int32_t plotId) const;

    // Plays the plot; a replay hides the task map and shows it again at the end, a first play closes it.
    platform::Task<bool> PlayPlot(int32_t plotId, bool forceReplay);

private:
    PlotManagerContext m_context;
    schema::config::PlotTable m_plots;
};

} // namespace orvel::meta::story::tasks
