#pragma once
// A text that must never reach a log line, a screen or a file written back: keys of the save file and the
// account channel, SDK secrets. Formatting one with fmt prints a placeholder, so a careless log line leaks
// nothing; code that needs the bytes asks for them with Reveal.

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace orvel::platform::device {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : m_value(std::move(value)) {}

    std::string_view Reveal() const { return m_value; }
    size_t Size() const { return m_value.size(); }
    bool Empty() const { return m_value.empty(); }

    friend bool operator==(const Secret&, const Secret&) = default;

private:
    std::string m_value;
};

} // namespace orvel::platform::device

template <> struct fmt::formatter<orvel::platform::device::Secret> : fmt::formatter<std::string_view> {
    auto format(const orvel::platform::device::Secret&, fmt::format_context& ctx) const {
        return fmt::formatter<std::string_view>::format("(hidden)", ctx);
    }
};
