/*
 * Sends a replay to the server in two awaited requests: a GET of the index, then one POST that
 * commits the changed index together with the new file. Configure fills one process-wide state
 * which the check, the URL builder and the request builder all read, so it has to run before an
 * upload. UploadReplay drives the others in order, and a failure at any step is logged, handed to
 * the error callback and ends the routine. The success callback runs after the commit's reply has
 * been checked.
 */
#include "debug/replay/GitlabWebRequest.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/device/Settings.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTask.h"
#include "schema/MessageCodec.h"
#include "schema/config/ReplayRules.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <fmt/format.h>

namespace orvel::debug {

using namespace Orvel::Match3::Config;
using platform::http::HttpMethod;
using platform::http::HttpRequest;
using platform::http::HttpResponse;

namespace {

// The client pointer is borrowed: nothing here deletes it, and a running upload keeps a reference
// to it across its waits, so its owner must keep it alive that long.
struct Configured {
    GitlabSettings settings;
    platform::http::HttpClient* http = nullptr;
};

// Built on the first call. Until Configure runs it holds empty settings and a null client, which
// ConfigurationError reports instead of letting an upload start.
Configured& State() {
    static Configured state;
    return state;
}

constexpr std::string_view kIndexUrl = "/projects/:id/repository/files/:file_path/raw?ref=:branch";
constexpr std::string_view kCommitUrl = "/projects/:id/repository/commits";
// Longest server message appended to an error text.
constexpr size_t kMaxServerMessage = 200;

// Drops every trailing slash, because kApiPath brings its own leading one: "host//" becomes
// "host". An address of slashes alone ends up empty and is then reported as missing.
std::string TrimmedAddress(std::string_view address) {
    while (!address.empty() && address.back() == '/') {
        address.remove_suffix(1);
    }
    return std::string(address);
}

// https anywhere; plain http only to this machine (the tests' fake server).
bool SecureAddress(std::string_view address) {
    if (address.starts_with("https://")) {
        return address.size() > 8;
    }
    constexpr std::string_view kHttp = "http://";
    if (!address.starts_with(kHttp)) {
        return false;
    }
    std::string_view host = address.substr(kHttp.size());
    // The bracketed form has colons of its own, so it is cut off first; the search for ':' below
    // would end the name inside the brackets.
    if (host.starts_with("[::1]")) {
        host = host.substr(5);
    } else {
        // The name runs up to the port or the path and must match in full: "localhost:8080/x"
        // gives the name "localhost" and leaves ":8080/x".
        const size_t end = host.find_first_of(":/");
        const std::string_view name = host.substr(0, end);
        if (name != "127.0.0.1" && name != "localhost") {
            return false;
        }
        // With neither port nor path, end is npos, and substr(npos) would throw; the rest is then
        // simply empty.
        host = end == std::string_view::npos ? std::string_view{} : host.substr(end);
    }
    // Matters for the bracketed form, whose remainder has not been looked at yet: "[::1]x" is
    // refused here.
    return host.empty() || host.front() == ':' || host.front() == '/';
}

// The HTTP client's error text, with the server's own "message" when its reply carries one.
std::string FailureOf(const HttpResponse& response) {
    std::string text = response.FailureText();
    if (!response.Completed() || response.body.empty()) {
        return text;
    }
    // Parsing with exceptions off turns a body that is not JSON, such as an HTML error page, into
    // a discarded value. That is no object, so the client's own text is returned unchanged.
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (reply.is_object() && reply.contains("message")) {
        // The message may also be an object or a list; get<std::string>() would throw on those, so
        // they are shown as their JSON text.
        std::string message =
            reply["message"].is_string() ? reply["message"].get<std::string>() : reply["message"].dump();
        if (message.size() > kMaxServerMessage) {
            message.resize(kMaxServerMessage);
        }
        text += ": " + message;
    }
    return text;
}

// Calling an empty std::function throws, so this test is what lets a caller leave the error
// callback out.
void Fail(const GitlabWebRequest::ErrorCallback& onError, const std::string& error) {
    if (onError) {
        onError(error);
    }
}

} // namespace

// Replaces the whole state at once. An upload that is waiting keeps the client it started with,
// but builds its commit request from the settings found here at that time.
void GitlabWebRequest::Configure(GitlabSettings settings, platform::http::HttpClient* http) {
    settings.address = TrimmedAddress(settings.address);
    State() = {std::move(settings), http};
}

// The access token stays empty, as uploads sign in with the private token. The time-out is read
// from a default GitlabSettings, so its value is kept in one place.
GitlabSettings GitlabWebRequest::FromSettings(const platform::device::Settings& settings) {
    return {.address = settings.replayGitAddress,
            .project = settings.replayGitProject,
            .privateToken = settings.replayGitToken,
            .accessToken = {},
            .timeout = GitlabSettings{}.timeout};
}

std::string GitlabWebRequest::ConfigurationError() {
    const Configured& state = State();
    // Collects all missing names before answering, so one message lists them together: without
    // project and token it reads "not configured: set replay_git_project, replay_git_token in the
    // settings".
    std::vector<std::string_view> missing;
    if (state.settings.address.empty()) {
        missing.push_back("replay_git_address");
    }
    if (state.settings.project.empty()) {
        missing.push_back("replay_git_project");
    }
    if (state.settings.privateToken.Empty()) {
        missing.push_back("replay_git_token");
    }
    if (!missing.empty()) {
        return fmt::format("{}: set {} in the settings", kNotConfigured, fmt::join(missing, ", "));
    }
    // Comes after the test for empty values, so an address that was left out is named as missing
    // and not as a wrong scheme.
    if (!SecureAddress(state.settings.address)) {
        return fmt::format("{}: replay_git_address must be an https address", kNotConfigured);
    }
    if (state.http == nullptr) {
        return fmt::format("{}: no HTTP client", kNotConfigured);
    }
    return {};
}

// The same time-out bounds the connection and the request as a whole. ETokenType::None adds no
// token header. The token is revealed here, straight into the header, so the rest of the code can
// pass the Secret around without its text.
HttpRequest GitlabWebRequest::Request(std::string requestUrl, ETokenType tokenType, HttpMethod method,
                                      std::string data) {
    const GitlabSettings& settings = State().settings;
    HttpRequest request;
    request.method = method;
    request.url = std::move(requestUrl);
    request.body = std::move(data);
    request.timeout = settings.timeout;
    request.connectTimeout = settings.timeout;
    if (tokenType == ETokenType::PrivateToken) {
        request.SetHeader("PRIVATE-TOKEN", settings.privateToken.Reveal());
    } else if (tokenType == ETokenType::AccessToken) {
        request.SetHeader("Authorization", "Bearer " + std::string(settings.accessToken.Reveal()));
    }
    request.SetHeader("Content-Type", "application/json");
    return request;
}

std::string GitlabWebRequest::FormatUrl(std::string_view url, const Dict& dict) {
    std::string formatted(url);
    // Plain text replacement, one pair after the other: a key that begins another key must come
    // after it, and values must already be escaped. Escaping also turns ':' into "%3A", so an
    // inserted value cannot be mistaken for a later key.
    for (const auto& [key, value] : dict) {
        platform::ReplaceAll(formatted, ":" + key, value);
    }
    platform::ReplaceAll(formatted, ":id", Escape(State().settings.project));
    // The address goes in front after the replacements, so its own colons are not searched for
    // keys. With the project "group/name", kCommitUrl ends as
    // "/api/v4/projects/group%2Fname/repository/commits".
    return State().settings.address + std::string(kApiPath) + formatted;
}

std::string GitlabWebRequest::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // char may be signed; without the cast a byte from 0x80 up would be negative and would not
        // format as two hex digits. Text is encoded byte by byte, so a two-byte UTF-8 letter
        // becomes two "%XX" groups, and '/' becomes "%2F", which keeps a file path within one URL
        // segment.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            escaped.push_back(c);
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

std::string GitlabWebRequest::GetReplayLogPath(const PBLevelReplay& replayInfo) {
    return schema::config::ReplayFilePath(replayInfo);
}

// ordered_json writes the keys in the order they are set here, where the plain json type would
// sort them.
std::string GitlabWebRequest::CommitToJson(const Commit& commit) {
    nlohmann::ordered_json actions = nlohmann::ordered_json::array();
    for (const CommitAction& action : commit.actions) {
        nlohmann::ordered_json entry;
        entry["action"] = action.action;
        entry["file_path"] = action.file_path;
        entry["content"] = action.content;
        if (!action.last_commit_id.empty()) {
            entry["last_commit_id"] = action.last_commit_id;
        }
        actions.push_back(std::move(entry));
    }
    nlohmann::ordered_json body;
    body["branch"] = commit.branch;
    body["commit_message"] = commit.commit_message;
    body["actions"] = std::move(actions);
    // Replay texts come from the engine and level names from content: never let a bad byte stop the upload.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The texts and callbacks are taken by value so that they live in the coroutine's frame;
// references could dangle after the first wait.
platform::Routine GitlabWebRequest::UploadReplay(std::string name, std::string json, std::string desc,
                                                 ErrorCallback onError, SuccessCallback onSuccess) {
    if (const std::string problem = ConfigurationError(); !problem.empty()) {
        platform::log::Warning("[Replay] upload of {} not sent: {}", name, problem);
        Fail(onError, problem);
        co_return;
    }
    // The check above has just ruled out a null client.
    platform::http::HttpClient& http = *State().http;
    const std::string indexPath(schema::config::kReplayIndexPath);

    const std::string indexUrl = FormatUrl(kIndexUrl, {{"file_path", Escape(indexPath)}, {"branch", Escape(kBranch)}});
    const HttpResponse index =
        co_await platform::http::SendAsync(http, Request(indexUrl, ETokenType::PrivateToken, HttpMethod::Get, ""));
    if (!index.Succeeded()) {
        const std::string error = FailureOf(index);
        platform::log::Error("[Replay] reading {} failed: {}", indexPath, error);
        Fail(onError, error);
        co_return;
    }

    // The index must parse before anything is written: the commit replaces the whole file, so
    // going on with a half-read index would drop entries.
    PBLevelReplays replays;
    std::string parseError;
    if (!schema::config::ParseReplayIndex(index.body, replays, &parseError)) {
        const std::string error = fmt::format("{} is not a replay index: {}", indexPath, parseError);
        platform::log::Error("[Replay] {}", error);
        Fail(onError, error);
        co_return;
    }
    // The run clock's offset is added to the system time before the split. 12.345 s becomes 12
    // seconds and 345000000 nanos; the remainder stays below one second, so it fits an int32_t.
    const auto now = std::chrono::system_clock::now().time_since_epoch() +
                     std::chrono::seconds(platform::RunClockOffsetSeconds());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds);
    PBLevelReplay entry =
        schema::config::MakeReplayIndexEntry(name, seconds.count(), static_cast<int32_t>(nanos.count()), desc);
    // Taken before the entry is moved into the index on the next line. Both come from the same
    // entry, so the index and the created file agree on the path.
    const std::string replayPath = GetReplayLogPath(entry);
    schema::config::AddReplayIndexEntry(replays, std::move(entry));

    // Both actions travel in one commit, which the server applies as a whole or not at all, so the
    // index does not gain an entry whose file was not created.
    Commit commit{.branch = std::string(kBranch), .commit_message = std::string(kCommitMessage), .actions = {}};
    commit.actions.push_back({.action = "update",
                              .file_path = indexPath,
                              .content = schema::ToJson(replays),
                              .last_commit_id = std::string(index.Header(kLastCommitHeader))});
    commit.actions.push_back({.action = "create", .file_path = replayPath, .content = json, .last_commit_id = {}});
    std::string body = CommitToJson(commit);
    platform::log::Error("[Replay] commit {}", body);

    // No pairs are passed: the project is the one placeholder in this URL, and FormatUrl fills it
    // in itself.
    const HttpResponse committed = co_await platform::http::SendAsync(
        http, Request(FormatUrl(kCommitUrl, {}), ETokenType::PrivateToken, HttpMethod::Post, std::move(body)));
    if (!committed.Succeeded()) {
        const std::string error = FailureOf(committed);
        platform::log::Error("[Replay] commit of {} failed: {}", replayPath, error);
        Fail(onError, error);
        co_return;
    }
    platform::log::Info("[Replay] {} uploaded", replayPath);
    if (onSuccess) {
        onSuccess();
    }
}

} // namespace orvel::debug
