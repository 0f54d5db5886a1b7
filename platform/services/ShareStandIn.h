#pragma once
// The share sheet's desktop stand-in: what would be shared is written under <folder> (the data folder's
// share/): an image as "share_<n>.png" (with its caption in the sink line), a file copied under its own
// name, a link as "link_<n>.txt". The answer comes on the worker thread: "" (shared) or the configured
// error text. It knows nothing of the game.
//
//   ShareStandIn share(ShareOptions::FromServices(settings.services, data / "share", data / "services"));
//   share.ShareImage("caption", pngBytes, [](std::string error) { ... });   // worker thread
//
// Settings ("services"): "share_result" = the error every share answers (e.g. "cancel"); absent: shared.

#include "platform/services/ServiceSink.h"
#include "platform/services/ServiceWorker.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace orvel::platform::services {

struct ShareOptions {
    std::filesystem::path folder; // where shared things are written
    std::optional<std::filesystem::path> sinkFolder{};
    std::string error; // "" : every share succeeds
    ServiceWorker::Mode mode = ServiceWorker::Mode::Thread;

    static ShareOptions FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                     std::filesystem::path folder, std::optional<std::filesystem::path> sinkFolder);
};

class ShareStandIn {
public:
    using Done = std::function<void(std::string error)>;

    explicit ShareStandIn(ShareOptions options);

    void ShareImage(std::string caption, std::string png, Done done);
    // A file that does not exist answers "no such file".
    void ShareImageFile(std::filesystem::path path, Done done);
    void ShareLink(std::string url, std::string title, std::string description, Done done);

    ServiceWorker& Worker() { return m_worker; }
    std::vector<nlohmann::ordered_json> Lines() const;

private:
    // Under the lock: writes `bytes` as `name` in the folder; false (logged) when it cannot.
    bool WriteLocked(const std::string& name, const std::string& bytes);
    void Answer(const Done& done, std::string op, nlohmann::ordered_json params, bool written);

    ShareOptions m_options;
    mutable std::mutex m_mutex;
    int m_next = 1;
    ServiceSink m_sink;
    ServiceWorker m_worker; // last: its thread stops before the state above goes
};

} // namespace orvel::platform::services
