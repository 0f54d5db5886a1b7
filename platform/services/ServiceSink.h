#pragma once
// A vendor service's desktop stand-in: every call is one JSON line {backend, op, name, params} appended to
// <folder>/<backend>.jsonl and kept in memory, so a person can read what the game sent and a test can
// check it. Parameters keep their order (ordered_json).
//
//   ServiceSink sink("thinkingdata", dataFolder / "services");
//   sink.Record("track", "login", {{"connect", "success"}});
//   sink.Lines().back()["name"];          // "login"
//
// A folder that cannot be written is logged once; the lines are still kept in memory. A service that is
// not available (Firebase before its start) records nothing: the caller asks IsAvailable first. Main
// thread only.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::services {

class ServiceSink {
public:
    // Without a folder the lines are kept in memory only.
    explicit ServiceSink(std::string backend, std::optional<std::filesystem::path> folder = std::nullopt);

    const std::string& Backend() const { return m_backend; }
    // The file the lines go to; empty without a folder.
    std::filesystem::path FilePath() const;

    void Record(std::string_view op, std::string_view name, nlohmann::ordered_json params);
    const std::vector<nlohmann::ordered_json>& Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }

    bool IsAvailable() const { return m_available; }
    void SetAvailable(bool available) { m_available = available; }

private:
    std::string m_backend;
    std::optional<std::filesystem::path> m_folder;
    std::vector<nlohmann::ordered_json> m_lines;
    bool m_available = true;
    bool m_loggedWriteFailure = false;
};

} // namespace orvel::platform::services
