#pragma once
// The console's replay upload over a GitLab server's REST API (v4): reads the index "replays.json" on the
// branch "main", puts an entry for the new replay first, and makes one commit that updates the index and
// creates the replay file ("replays/<level>_<seconds>_<nanos>.json").
//
//   GitlabWebRequest::Configure(GitlabWebRequest::FromSettings(device.GetSettings()), &http);
//   page->StartRoutine(GitlabWebRequest::UploadReplay(name, json, desc, onError, onSuccess));
//
// The server's address, the project and the private token are developer-local settings with no built-in
// value; without them (or with an address that is not https, plain http being allowed to loopback only) an
// upload fails at once with a "not configured" text and sends nothing. The token goes only into the
// "PRIVATE-TOKEN" header: never into a log line or the page. The update carries the index's last commit id,
// so a commit that lost a race with another upload is refused by the server instead of overwriting it. Both
// requests time out (10 s). Main thread only; the HTTP client is pumped by its owner.

#include "platform/core/Routine.h"
#include "platform/device/Secret.h"
#include "platform/http/HttpRequest.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::Match3::Config {
class PBLevelReplay;
}
namespace orvel::platform::device {
struct Settings;
}
namespace orvel::platform::http {
class HttpClient;
}

namespace orvel::debug {

struct GitlabSettings {
    // The git server's address, as "https://git.example.com" (the API path is added).
    std::string address;
    // The project's id (or its "group/name" path), put in place of ":id".
    std::string project;
    platform::device::Secret privateToken;
    platform::device::Secret accessToken;
    std::chrono::milliseconds timeout{10'000};
};

class GitlabWebRequest {
public:
    enum class ETokenType { None = 0, PrivateToken = 1, AccessToken = 2 };

    struct CommitAction {
        std::string action; // "update" or "create"
        std::string file_path;
        std::string content;
        // The commit the file was read at (update only; empty: not sent).
        std::string last_commit_id;
    };
    struct Commit {
        std::string branch;
        std::string commit_message;
        std::vector<CommitAction> actions;
    };

    using Dict = std::vector<std::pair<std::string, std::string>>;
    using ErrorCallback = std::function<void(const std::string&)>;
    using SuccessCallback = std::function<void()>;

    static constexpr std::string_view kApiPath = "/api/v4";
    static constexpr std::string_view kBranch = "main";
    static constexpr std::string_view kCommitMessage = "derezez3 add replay log";
    // GitLab names the last commit that changed a file in this header of the raw file reply.
    static constexpr std::string_view kLastCommitHeader = "X-Gitlab-Last-Commit-Id";
    static constexpr std::string_view kNotConfigured = "not configured";

    // The settings and the client every later upload uses (null client: not configured).
    static void Configure(GitlabSettings settings, platform::http::HttpClient* http);
    // "replay_git_address", "replay_git_project" and "replay_git_token" of the start-up settings.
    static GitlabSettings FromSettings(const platform::device::Settings& settings);
    // Why an upload cannot go now; empty when it can.
    static std::string ConfigurationError();

    // A request with "Content-Type: application/json", the token of `tokenType`, `data` as its body and the
    // configured time-out.
    static platform::http::HttpRequest Request(std::string requestUrl, ETokenType tokenType,
                                               platform::http::HttpMethod method, std::string data);
    // Replaces every ":key" of `dict` (in its order), then ":id" with the project (escaped), and puts the API's
    // base address in front.
    static std::string FormatUrl(std::string_view url, const Dict& dict);
    // Percent-encodes everything but letters, digits and "-._~".
    static std::string Escape(std::string_view text);
    static std::string GetReplayLogPath(const Orvel::Match3::Config::PBLevelReplay& replayInfo);
    // {"branch", "commit_message", "actions": [{"action", "file_path", "content"[, "last_commit_id"]}]}.
    static std::string CommitToJson(const Commit& commit);

    // Runs on the host it is started on: index read, commit; then exactly one of the callbacks (either may be
    // empty). Stops, sending nothing more, when its host goes.
    static platform::Routine UploadReplay(std::string name, std::string json, std::string desc, ErrorCallback onError,
                                          SuccessCallback onSuccess);
};

} // namespace orvel::debug
