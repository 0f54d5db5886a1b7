/*
 * Turns the JSON text of a step list into a PlotGraph, whole or not at all. Parse checks the top
 * level, then ReadSteps and ReadStep call each other to go down into the branches of waitEvent. A
 * BadStep thrown at any depth unwinds to Parse, which returns its text as the error. Each level
 * extends `where`, so the message names the spot, such as steps[1].on.pick_warm[0].
 */
#include "meta/story/gameplot/PlotGraph.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace orvel::meta::story::gameplot {

namespace {

using Json = nlohmann::ordered_json;

// Parse catches this type alone, so an exception of another kind, such as a failed allocation,
// goes on to its caller.
struct BadStep : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Names match exactly, case included. A new action needs an entry here, a case in ReadStep and a
// case in UIKxGamePlot::RunSteps.
constexpr std::pair<std::string_view, PlotGraphAction> kActions[] = {
    {"show", PlotGraphAction::Show},           {"hide", PlotGraphAction::Hide},
    {"play", PlotGraphAction::Play},           {"wait", PlotGraphAction::Wait},
    {"waitEvent", PlotGraphAction::WaitEvent}, {"setResult", PlotGraphAction::SetResult},
    {"setSkip", PlotGraphAction::SetSkip},     {"close", PlotGraphAction::Close},
};

// Empty text is refused because an empty target later means that the step has none:
// UIKxGamePlot::CheckTargets passes over such a step and RunSteps looks nothing up for it.
std::string Text(const Json& step, const char* key, const std::string& where) {
    const auto it = step.find(key);
    if (it == step.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw BadStep(fmt::format("{}: \"{}\" must be a non-empty text", where, key));
    }
    return it->get<std::string>();
}

std::vector<PlotGraphStep> ReadSteps(const Json& list, const std::string& where);

PlotGraphStep ReadStep(const Json& json, const std::string& where) {
    if (!json.is_object()) {
        throw BadStep(where + ": a step is an object");
    }
    const std::string name = Text(json, "action", where);
    PlotGraphStep step;
    bool known = false;
    for (const auto& [text, action] : kActions) {
        if (text == name) {
            step.action = action;
            known = true;
        }
    }
    if (!known) {
        throw BadStep(fmt::format("{}: unknown action \"{}\"", where, name));
    }
    switch (step.action) {
    case PlotGraphAction::Show:
    case PlotGraphAction::Hide:
        step.target = Text(json, "target", where);
        break;
    case PlotGraphAction::Play:
        step.target = Text(json, "target", where);
        step.animation = Text(json, "animation", where);
        break;
    case PlotGraphAction::Wait: {
        const auto seconds = json.find("seconds");
        // The negated comparison refuses NaN as well, which a plain `< 0.0` would let through. 0
        // is accepted, -0.5 is not.
        if (seconds == json.end() || !seconds->is_number() || !(seconds->get<double>() >= 0.0) ||
            !std::isfinite(seconds->get<double>())) {
            throw BadStep(where + ": \"seconds\" must be a number of seconds, 0 or more");
        }
        step.seconds = seconds->get<double>();
        break;
    }
    case PlotGraphAction::WaitEvent:
        // When a step has both "on" and "event", "on" wins and "event" is not read.
        if (const auto on = json.find("on"); on != json.end()) {
            if (!on->is_object() || on->empty()) {
                throw BadStep(where + ": \"on\" maps event names to steps");
            }
            for (const auto& [event, steps] : on->items()) {
                if (event.empty()) {
                    throw BadStep(where + ": an event name is empty");
                }
                // An empty array is a valid branch: the event ends the wait and runs nothing.
                step.branches.emplace_back(event, ReadSteps(steps, fmt::format("{}.on.{}", where, event)));
            }
        } else {
            // The single form becomes one branch without steps, so the panel handles both forms
            // with the same code.
            step.branches.emplace_back(Text(json, "event", where), std::vector<PlotGraphStep>{});
        }
        break;
    case PlotGraphAction::SetResult:
    case PlotGraphAction::SetSkip:
        // Without "value" the step keeps its default, true. A null is present but not a boolean,
        // so it is refused.
        if (const auto value = json.find("value"); value != json.end()) {
            if (!value->is_boolean()) {
                throw BadStep(where + ": \"value\" must be true or false");
            }
            step.value = value->get<bool>();
        }
        break;
    case PlotGraphAction::Close:
        break;
    }
    return step;
}

std::vector<PlotGraphStep> ReadSteps(const Json& list, const std::string& where) {
    if (!list.is_array()) {
        throw BadStep(where + ": steps are an array");
    }
    std::vector<PlotGraphStep> steps;
    for (size_t i = 0; i < list.size(); ++i) {
        steps.push_back(ReadStep(list[i], fmt::format("{}[{}]", where, i)));
    }
    return steps;
}

// Visits a step, then the steps of its branches, then the next step of the list: A, B with
// branches [C] and [D], E comes out as A, B, C, D, E.
void Visit(const std::vector<PlotGraphStep>& steps, const std::function<void(const PlotGraphStep&)>& visit) {
    for (const PlotGraphStep& step : steps) {
        visit(step);
        for (const auto& branch : step.branches) {
            Visit(branch.second, visit);
        }
    }
}

} // namespace

std::optional<PlotGraph> PlotGraph::Parse(std::string_view text, std::string& error) {
    // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PlotGraph graph;
    try {
        const auto steps = json.find("steps");
        if (steps == json.end()) {
            throw BadStep("no \"steps\"");
        }
        // An empty array passes: the panel then has nothing to run and closes.
        graph.steps = ReadSteps(*steps, "steps");
        if (const auto buttons = json.find("buttons"); buttons != json.end()) {
            if (!buttons->is_object()) {
                throw BadStep("\"buttons\" maps button paths to event names");
            }
            // ordered_json iterates in document order, which is the order graph.buttons promises;
            // the plain json type would sort the paths.
            for (const auto& [path, event] : buttons->items()) {
                if (path.empty() || !event.is_string() || event.get<std::string>().empty()) {
                    throw BadStep(fmt::format("buttons.{}: a button path raises a named event", path));
                }
                graph.buttons.emplace_back(path, event.get<std::string>());
            }
        }
    } catch (const BadStep& bad) {
        // The half-filled graph is a local and is dropped here, so a caller never sees part of a
        // document.
        error = bad.what();
        return std::nullopt;
    }
    return graph;
}

void PlotGraph::ForEachStep(const std::function<void(const PlotGraphStep&)>& visit) const {
    Visit(steps, visit);
}

} // namespace orvel::meta::story::gameplot
