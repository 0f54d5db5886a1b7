#pragma once
// The attribution event names of the built-in token table, as the analytics records give them. Until the
// analytics side is wired, every token has no name.

#include <string>
#include <string_view>

namespace orvel::shell {

class IAdjustEventNames {
public:
    virtual ~IAdjustEventNames() = default;

    // The event's name for a token; empty when the token is unknown.
    virtual std::string GetEventName(std::string_view token) const = 0;
};

} // namespace orvel::shell
