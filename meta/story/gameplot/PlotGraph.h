#pragma once
// The behaviour of an interactive plot panel as data: "PlotGraph/<name>.json", a list of steps from a closed
// set of actions, run in order by the panel (UIKxGamePlot), and the panel's buttons that raise named events.
//
//   {"buttons": {"Root/Warm": "pick_warm", "Root/Cool": "pick_cool"},
//    "steps": [
//      {"action": "show", "target": "Root/Choices"},
//      {"action": "waitEvent", "on": {"pick_warm": [{"action": "show", "target": "Root/WarmLamp"}],
//                                     "pick_cool": [{"action": "setResult", "value": false}]}},
//      {"action": "play", "target": "Root/Flash", "animation": "flash"},
//      {"action": "wait", "seconds": 0.8},
//      {"action": "close"}]}
//
// Actions: show / hide (a target object), play (the target's Animation clip of that name, else its
// Animator's trigger), wait (seconds, game time), waitEvent (one "event", or branches "on" by event name:
// the first event that fires runs its branch, then the list goes on), setResult and setSkip (the panel's
// Result and IsNeedSkip, "value" true by default), close. Targets are paths under the panel's object.
// Anything else is not a step list: Parse refuses the whole document with the reason.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::meta::story::gameplot {

enum class PlotGraphAction : uint8_t { Show, Hide, Play, Wait, WaitEvent, SetResult, SetSkip, Close };

struct PlotGraphStep {
    PlotGraphAction action = PlotGraphAction::Close;
    std::string target;    // show, hide, play
    std::string animation; // play
    double seconds = 0.0;  // wait
    // waitEvent: each awaited event with the steps it runs (empty for the single "event" form).
    std::vector<std::pair<std::string, std::vector<PlotGraphStep>>> branches;
    bool value = true; // setResult, setSkip
};

struct PlotGraph {
    // Button paths and the event each click raises, in document order.
    std::vector<std::pair<std::string, std::string>> buttons;
    std::vector<PlotGraphStep> steps;

    static std::optional<PlotGraph> Parse(std::string_view text, std::string& error);
    // Every step, depth first (a branch's steps right after their waitEvent).
    void ForEachStep(const std::function<void(const PlotGraphStep&)>& visit) const;
};

} // namespace orvel::meta::story::gameplot
