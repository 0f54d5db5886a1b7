/*
 * Turns bank JSON into the bus, parameter and event lists, so that code using a bank deals with
 * typed values and not with JSON. Parse checks the overall shape first, then reads buses,
 * parameters and events in turn, handing each action to ParseAction. The helpers return nullopt
 * for a field that is present but wrong, which they have logged already, so their callers just
 * drop the entry. References between entries, such as a bus's parent or an action's event, are
 * kept as names and not looked up here.
 */
#include "platform/audio/SoundBank.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace orvel::platform::audio {

namespace {

using nlohmann::json;

// A number field, or `fallback` when absent; nullopt (and a log line) when present but not a finite number.
std::optional<float> Number(const json& object, const char* key, float fallback, std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        log::Error("[Audio] {}: \"{}\" is not a number", where, key);
        return std::nullopt;
    }
    return static_cast<float>(it->get<double>());
}

// A missing field and an empty string both come back as "", so callers treat them alike; nullopt
// is kept for a value of another type.
std::optional<std::string> Text(const json& object, const char* key, std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) {
        return std::string();
    }
    if (!it->is_string()) {
        log::Error("[Audio] {}: \"{}\" is not a string", where, key);
        return std::nullopt;
    }
    return it->get<std::string>();
}

// The fields are checked the same way for each action type, so a malformed "volume" rejects a
// "stop" too, though it has no use there.
std::optional<ActionDef> ParseAction(const json& node, const std::string& where) {
    if (!node.is_object()) {
        log::Error("[Audio] {}: an action is not an object", where);
        return std::nullopt;
    }
    ActionDef action;
    auto type = Text(node, "action", where);
    if (!type) {
        return std::nullopt;
    }
    if (*type == "play") {
        action.type = ActionType::Play;
    } else if (*type == "stop") {
        action.type = ActionType::Stop;
    } else if (*type == "setVolume") {
        action.type = ActionType::SetVolume;
    } else if (*type == "mute") {
        action.type = ActionType::Mute;
    } else if (*type == "unmute") {
        action.type = ActionType::Unmute;
    } else {
        log::Error("[Audio] {}: unknown action \"{}\"", where, *type);
        return std::nullopt;
    }
    // All three are read before the test, so one pass logs each bad field and not just the first.
    auto bus = Text(node, "bus", where);
    auto event = Text(node, "event", where);
    auto volume = Number(node, "volume", 1.0f, where);
    if (!bus || !event || !volume) {
        return std::nullopt;
    }
    action.bus = std::move(*bus);
    action.event = std::move(*event);
    action.volume = std::clamp(*volume, 0.0f, 1.0f);
    if (auto loop = node.find("loop"); loop != node.end()) {
        if (!loop->is_boolean()) {
            log::Error("[Audio] {}: \"loop\" is not true or false", where);
            return std::nullopt;
        }
        action.loop = loop->get<bool>();
    }
    auto mode = Text(node, "mode", where);
    if (!mode) {
        return std::nullopt;
    }
    if (*mode == "all") {
        action.mode = PlayMode::All;
    } else if (!mode->empty() && *mode != "sequence") {
        log::Error("[Audio] {}: unknown mode \"{}\"", where, *mode);
        return std::nullopt;
    }
    if (action.type == ActionType::Play) {
        auto sounds = node.find("sounds");
        // The order of the tests matters: the iterator must be valid before it is used, and
        // is_string guards the get, which would throw on another type.
        if (sounds == node.end() || !sounds->is_array() || sounds->empty() ||
            !std::all_of(sounds->begin(), sounds->end(),
                         [](const json& s) { return s.is_string() && !s.get<std::string>().empty(); })) {
            log::Error("[Audio] {}: a play action needs \"sounds\", a list of sound addresses", where);
            return std::nullopt;
        }
        for (const json& s : *sounds) {
            action.sounds.push_back(s.get<std::string>());
        }
        // Stop keeps an empty bus, because that selects by event or by posting object; only play
        // has a default.
        if (action.bus.empty()) {
            action.bus = "Master";
        }
    }
    if ((action.type == ActionType::SetVolume || action.type == ActionType::Mute ||
         action.type == ActionType::Unmute) &&
        action.bus.empty()) {
        log::Error("[Audio] {}: action \"{}\" needs a \"bus\"", where, *type);
        return std::nullopt;
    }
    return action;
}

} // namespace

SoundBank SoundBank::Parse(std::string_view name, std::string_view text) {
    SoundBank bank;
    bank.m_name = std::string(name);
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    const json root = json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (root.is_discarded() || !root.is_object()) {
        log::Error("[Audio] bank {} is not a JSON object; read as empty", name);
        return bank;
    }
    // These checks run before any entry is stored, so a wrong "events" also drops good "buses".
    // contains comes first because operator[] on a const object needs the key to exist.
    for (const char* section : {"buses", "parameters", "events"}) {
        if (root.contains(section) && !root[section].is_object()) {
            log::Error("[Audio] bank {}: \"{}\" is not an object; read as empty", name, section);
            return bank;
        }
    }

    if (auto buses = root.find("buses"); buses != root.end()) {
        // items() walks the default json object in key order, so the lists come out sorted by
        // name, not in file order.
        for (const auto& [busName, node] : buses->items()) {
            const std::string where = fmt::format("bank {} bus {}", name, busName);
            if (!node.is_object()) {
                log::Error("[Audio] {}: not an object", where);
                continue;
            }
            auto parent = Text(node, "parent", where);
            auto volume = Number(node, "volume", 1.0f, where);
            if (!parent || !volume) {
                continue;
            }
            if (*parent == busName) {
                log::Error("[Audio] {}: a bus cannot be its own parent", where);
                continue;
            }
            bank.m_buses.push_back({busName, std::move(*parent), std::clamp(*volume, 0.0f, 1.0f)});
        }
    }

    if (auto parameters = root.find("parameters"); parameters != root.end()) {
        for (const auto& [parameterName, node] : parameters->items()) {
            const std::string where = fmt::format("bank {} parameter {}", name, parameterName);
            if (!node.is_object()) {
                log::Error("[Audio] {}: not an object", where);
                continue;
            }
            auto min = Number(node, "min", 0.0f, where);
            auto max = Number(node, "max", 100.0f, where);
            // The default falls back to min: with "min" 20 and no "default" it is 20. When min
            // itself was bad, 0 merely lets the remaining fields be checked, since the entry is
            // dropped below.
            auto fallback = Number(node, "default", min.value_or(0.0f), where);
            auto bus = Text(node, "bus", where);
            if (!min || !max || !fallback || !bus) {
                continue;
            }
            // Equal bounds are refused as well, since scaling a bus divides by max - min.
            if (!(*max > *min)) {
                log::Error("[Audio] {}: \"max\" must be above \"min\"", where);
                continue;
            }
            bank.m_parameters.push_back({parameterName, *fallback, *min, *max, std::move(*bus)});
        }
    }

    if (auto events = root.find("events"); events != root.end()) {
        for (const auto& [eventName, node] : events->items()) {
            const std::string where = fmt::format("bank {} event {}", name, eventName);
            if (!node.is_array()) {
                log::Error("[Audio] {}: not a list of actions", where);
                continue;
            }
            EventDef event{eventName, {}};
            bool ok = true;
            for (const json& actionNode : node) {
                auto action = ParseAction(actionNode, where);
                if (!action) {
                    ok = false;
                    break;
                }
                event.actions.push_back(std::move(*action));
            }
            // A half-read event could play without its stop; skip it whole.
            if (ok) {
                bank.m_events.push_back(std::move(event));
            }
        }
    }
    return bank;
}

// The pointer leads into m_events, so it is valid only while this bank lives. nullptr means the
// bank has no such event.
const EventDef* SoundBank::FindEvent(std::string_view name) const {
    for (const EventDef& event : m_events) {
        if (event.name == name) {
            return &event;
        }
    }
    return nullptr;
}

std::vector<std::string> SoundBank::SoundAddresses() const {
    std::vector<std::string> addresses;
    for (const EventDef& event : m_events) {
        for (const ActionDef& action : event.actions) {
            addresses.insert(addresses.end(), action.sounds.begin(), action.sounds.end());
        }
    }
    // unique drops only neighbouring repeats, so the sort must come first: B, A, B becomes A, B, B
    // and then A, B.
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    return addresses;
}

} // namespace orvel::platform::audio
