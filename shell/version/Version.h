#pragma once
// A dotted version number: major.minor.revision.build, each a signed 32-bit number, 0 until parsed.
//
//   std::optional<Version> v = Version::Parse("1.2");   // 1.2.0.0; nullopt for "1.x" or "1.2.3.4.5"
//   Version app(device::ApplicationVersion());          // the lenient constructor: a bad text stays 0.0.0.0
//   if (app < *v) ...                                   // major and minor only
//
// Order compares major, then minor: 1.2.3 is neither less nor greater than 1.2.9. Equality compares major,
// minor and revision (build takes no part), so 1.2.3.4 == 1.2.3.9 while neither of 1.2.3 and 1.2.4 is less
// than the other. ToString always writes four numbers ("1.2.0.0").

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

class Version {
public:
    enum class Flag : uint8_t { Major = 0, Minor = 1, Revision = 2, Build = 3 };

    Version() = default;
    // Parses `text`; an unreadable text (logged by the caller's choice, see Parse) leaves 0.0.0.0.
    explicit Version(std::string_view text);

    // An absent or empty text is 0.0.0.0; up to four "."-separated decimal whole numbers (fewer leave the
    // rest 0). A part that is not a number, or a fifth part, fails with `error` set when given.
    static std::optional<Version> Parse(std::string_view text, std::string* error = nullptr);
    // The application's version (platform::device::ApplicationVersion), parsed.
    static Version CurrentVersion();

    int32_t Get(Flag flag) const { return m_version[static_cast<size_t>(flag)]; }
    int32_t MajorVersion() const { return Get(Flag::Major); }
    int32_t MinorVersion() const { return Get(Flag::Minor); }
    int32_t Revision() const { return Get(Flag::Revision); }

    // "{0}.{1}.{2}.{3}".
    std::string ToString() const;

    friend bool operator<(const Version& a, const Version& b);
    friend bool operator>(const Version& a, const Version& b) { return b < a; }
    friend bool operator==(const Version& a, const Version& b);
    friend bool operator!=(const Version& a, const Version& b) { return !(a == b); }

private:
    std::array<int32_t, 4> m_version{};
};

} // namespace orvel::shell
