/*
 * Builds variable lookups as closures, one over the process's environment and one over a given
 * map; both report an empty value as nullopt, so blank and unset look alike to callers.
 */
#include "platform/device/Environment.h"

#include <cstdlib>

namespace orvel::platform::device {

Environment ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value || !*value)
            return std::nullopt;
        return std::string(value);
    };
}

Environment FixedEnvironment(std::map<std::string, std::string> variables) {
    // The closure owns the map, so it outlives the caller's argument.
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end() || it->second.empty())
            return std::nullopt;
        return it->second;
    };
}

} // namespace orvel::platform::device
