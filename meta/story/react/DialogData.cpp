/*
 * Reads a plot record into a bubble's content, with a default in place of a duration that is not
 * above zero.
 */
#include "meta/story/react/DialogData.h"

namespace orvel::meta::story {

namespace cfg = ::Orvel::Match3::Config;

float DialogData::StickOf(const cfg::PBKxPlot& plot) {
    return plot.stick_duration() > 0.0f ? plot.stick_duration() : kDefaultStickSeconds;
}

float DialogData::ShowOf(const cfg::PBKxPlot& plot) {
    if (plot.show_duration() > 0.0f) {
        return plot.show_duration();
    }
    const float stick = StickOf(plot);
    // With no durations in the record the stick time is 2 seconds, so a pop text shows for 2 and
    // the other looks for 2 * 3 + 1 = 7.
    return plot.type() == cfg::EKxPlotType_pop_text ? stick : stick * 3.0f + 1.0f;
}

DialogData DialogData::Parse(const cfg::PBKxPlot& plot) {
    return DialogData{.Style = plot.type(),
                      .Icon = plot.tipsicon(),
                      .Text = plot.textkey(),
                      .ShowDuration = ShowOf(plot),
                      .StickDuration = StickOf(plot)};
}

} // namespace orvel::meta::story
