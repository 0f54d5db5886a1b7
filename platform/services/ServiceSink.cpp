/*
 * Turns each recorded call into a JSON object, appends it to the backend's file when there is a
 * folder, and keeps it in memory whether or not that write worked.
 */
#include "platform/services/ServiceSink.h"

#include "platform/core/Log.h"

#include <fstream>
#include <system_error>

namespace orvel::platform::services {

ServiceSink::ServiceSink(std::string backend, std::optional<std::filesystem::path> folder)
    : m_backend(std::move(backend)), m_folder(std::move(folder)) {}

std::filesystem::path ServiceSink::FilePath() const {
    return m_folder ? *m_folder / (m_backend + ".jsonl") : std::filesystem::path();
}

void ServiceSink::Record(std::string_view op, std::string_view name, nlohmann::ordered_json params) {
    nlohmann::ordered_json line;
    line["backend"] = m_backend;
    line["op"] = op;
    line["name"] = name;
    // A caller passing null still gets {}, so readers find an object in params.
    line["params"] = params.is_null() ? nlohmann::ordered_json::object() : std::move(params);
    if (m_folder) {
        std::error_code ec;
        std::filesystem::create_directories(*m_folder, ec);
        // Opened anew for each record and closed at the end of this block, so the line does not
        // sit in a buffer until the next call.
        std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
        // Invalid UTF-8 in a text is replaced rather than failing the whole line.
        if (out) {
            // An indent of -1 gives compact output, and line breaks inside texts are escaped, so
            // one record stays one line.
            out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        }
        if (!out && !m_loggedWriteFailure) {
            m_loggedWriteFailure = true;
            log::Warning("[services] cannot write {}", FilePath().string());
        }
    }
    m_lines.push_back(std::move(line));
}

} // namespace orvel::platform::services
