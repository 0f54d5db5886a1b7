#pragma once
// The containers of the analytics records as the JSON the desktop sinks write: the maps as objects in key
// order, the parameter list as an array of one-key objects (a key may stand twice there).

#include "sdk/core/EventData.h"

#include <nlohmann/json.hpp>

namespace orvel::sdk {

nlohmann::ordered_json ToJson(const ObjectMap& map);
nlohmann::ordered_json ToJson(const TextMap& map);
nlohmann::ordered_json ToJson(const ParameterList& parameters);

} // namespace orvel::sdk
