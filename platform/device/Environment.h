#pragma once
// Reading environment variables through a function, so that tests can hand in their own environment
// instead of changing the process's.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace orvel::platform::device {

// The value of a variable, or nullopt when it is unset or empty.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
Environment ProcessEnvironment();

// A fixed environment (tests).
Environment FixedEnvironment(std::map<std::string, std::string> variables);

} // namespace orvel::platform::device
