/*
 * Converts the analytics containers to JSON by visiting each stored variant. ValueJson and the
 * ObjectMap overload call each other, so a map held inside a map becomes a nested object. The
 * ordered JSON type keeps insertion order, so the output follows Entries().
 */
#include "sdk/EventJson.h"

namespace orvel::sdk {
namespace {

nlohmann::ordered_json ValueJson(const ObjectValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time, so a date goes out as its text and only the
            // remaining alternatives need a direct JSON conversion.
            if constexpr (std::is_same_v<V, platform::DateTime>) {
                return v.ToString();
            } else if constexpr (std::is_same_v<V, std::shared_ptr<const ObjectMap>>) {
                // A null nested map is written as {} rather than null.
                return v ? ToJson(*v) : nlohmann::ordered_json::object();
            } else {
                return v;
            }
        },
        value);
}

} // namespace

nlohmann::ordered_json ToJson(const ObjectMap& map) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& entry : map.Entries()) {
        json[entry.key] = ValueJson(entry.value);
    }
    return json;
}

nlohmann::ordered_json ToJson(const TextMap& map) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& entry : map.Entries()) {
        json[entry.key] = entry.value;
    }
    return json;
}

nlohmann::ordered_json ToJson(const ParameterList& parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::ordered_json value = std::visit(
            [](const auto& v) -> nlohmann::ordered_json {
                // An unset parameter keeps its place in the array, with a null value.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                    return nullptr;
                } else {
                    return v;
                }
            },
            parameter.value);
        // The double braces make a one-pair object: key "level" with 3 gives {"level":3}.
        json.push_back(nlohmann::ordered_json{{parameter.key, std::move(value)}});
    }
    return json;
}

} // namespace orvel::sdk
