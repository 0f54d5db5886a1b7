/*
 * Reads dotted version texts into four numbers, writes them back and compares them. Parse does the
 * reading and reports failure by its result; the constructor wraps it, logs the failure and keeps
 * the zeros.
 */
#include "shell/version/Version.h"

#include "platform/core/Log.h"
#include "platform/device/AppVersion.h"

#include <charconv>
#include <fmt/format.h>

namespace orvel::shell {

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

Version::Version(std::string_view text) {
    std::string error;
    if (std::optional<Version> parsed = Parse(text, &error)) {
        *this = *parsed;
    } else {
        platform::log::Error("[Version] \"{}\" is not a version: {}", text, error);
    }
}

std::optional<Version> Version::Parse(std::string_view text, std::string* error) {
    Version version;
    // Only a text of length zero passes here. A single space goes on, trims to an empty part and
    // fails.
    if (text.empty()) {
        return version;
    }
    size_t index = 0;
    while (true) {
        // Without a further dot, substr takes the whole rest as the last part.
        const size_t dot = text.find('.');
        const std::string_view part = Trim(text.substr(0, dot));
        // Checked before the part is read, so the write to m_version stays in range: "1.2.3.4.5"
        // fails at index 4.
        if (index >= version.m_version.size()) {
            if (error != nullptr) {
                *error = fmt::format("more than {} parts", version.m_version.size());
            }
            return std::nullopt;
        }
        std::string_view digits = part;
        // from_chars accepts a leading minus but no plus, so "+3" needs this to read as 3.
        if (digits.starts_with('+')) {
            digits.remove_prefix(1);
        }
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The end check rejects "12a", where reading stops at the "a"; ec catches numbers beyond
        // 32 bits such as 2147483648.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            if (error != nullptr) {
                *error = fmt::format("part {} \"{}\" is not a whole number", index + 1, part);
            }
            return std::nullopt;
        }
        version.m_version[index++] = value;
        if (dot == std::string_view::npos) {
            return version;
        }
        // After a trailing dot the text is empty, so "1." fails on part 2.
        text.remove_prefix(dot + 1);
    }
}

Version Version::CurrentVersion() {
    return Version(platform::device::ApplicationVersion());
}

std::string Version::ToString() const {
    return fmt::format("{}.{}.{}.{}", m_version[0], m_version[1], m_version[2], m_version[3]);
}

// Ordered containers and sorts using this treat 1.2.3 and 1.2.9 as equivalent, although == tells
// them apart.
bool operator<(const Version& a, const Version& b) {
    if (a.MajorVersion() != b.MajorVersion()) {
        return a.MajorVersion() < b.MajorVersion();
    }
    return a.MinorVersion() < b.MinorVersion();
}

bool operator==(const Version& a, const Version& b) {
    return a.MajorVersion() == b.MajorVersion() && a.MinorVersion() == b.MinorVersion() && a.Revision() == b.Revision();
}

} // namespace orvel::shell
