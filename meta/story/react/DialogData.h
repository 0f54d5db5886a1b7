#pragma once
// The content of one reaction bubble: its look, its portrait, its text key and its two durations, made by
// hand or from a plot record; and the configuration asset that lists several of them.
//
//   DialogData data{.Style = EKxPlotType_pop_text, .Text = "UI_Match3_Nice", .ShowDuration = 2.0f};
//   DialogData fromPlot = DialogData::Parse(plotRow);   // the defaults filled in

#include "PBKxPlot.pb.h"

#include <deque>
#include <string>
#include <vector>

namespace orvel::meta::story {

struct DialogData {
    // A bubble stays on top this long when its record gives no stick duration.
    static constexpr float kDefaultStickSeconds = 2.0f;

    ::Orvel::Match3::Config::EKxPlotType Style = ::Orvel::Match3::Config::EKxPlotType_pop_text;
    // Portrait picture name; empty for none.
    std::string Icon;
    // Localization entry key of the text.
    std::string Text;
    float ShowDuration = 0.0f;
    float StickDuration = kDefaultStickSeconds;

    // A record's stick duration when above 0, else the default.
    static float StickOf(const ::Orvel::Match3::Config::PBKxPlot& plot);
    // A record's show duration when above 0, else the stick duration for a pop text and three times it plus
    // one second for the other looks.
    static float ShowOf(const ::Orvel::Match3::Config::PBKxPlot& plot);
    static DialogData Parse(const ::Orvel::Match3::Config::PBKxPlot& plot);
};

// A configuration asset with a list of bubbles.
struct ReactDialogData {
    std::vector<DialogData> SentenceDatas;
    // A new queue holding them in list order.
    std::deque<DialogData> GetDialogs() const { return {SentenceDatas.begin(), SentenceDatas.end()}; }
};

} // namespace orvel::meta::story
