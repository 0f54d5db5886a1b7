#pragma once
// Opening the connection: the entry query, the enter-game exchange and the session they leave behind
// (session token, server time, the player's server record, the game server host). Held in memory only.

#include "PBUser.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvel::schema::protocol {

// The country sent while the client's location lookup has not answered.
inline constexpr std::string_view kUnknownCountry = "unKnown";

// ---- requests ----

// The content version (four dot-separated numbers) and the platform account id.
pb::GetEntryRequest BuildEntryRequest(std::string_view resourceVersion, std::string_view platformAccount);

struct EntergameArgs {
    std::string accountId;  // user_id of the save record
    std::string appVersion; // four dot-separated numbers
    int32_t locationLanguage = 0;
    int32_t settingLanguage = -1; // -1 while no language was chosen
    std::string country;          // empty while unknown: "unKnown" is sent
};
// No token and no name (the player enters without one); platID 1.
pb::EntergameRequest BuildEntergameRequest(const EntergameArgs& args);

// ---- the entry reply's host ----

// A plain host: a host name (letters, digits, '-', labels split by '.'), an IPv4 address or a bracketed IPv6
// address, optionally followed by ":port" (1 to 65535). No scheme, path, query, user part or blank.
bool IsPlainHost(std::string_view host);
// A plain host whose name (port aside) is one of the allowed domain suffixes or ends in "." followed by one;
// compared without case. An empty allow-list allows every plain host.
bool HostAllowed(std::string_view host, std::span<const std::string> allowedSuffixes);

// ---- the "PowerLimit" server setting ----

// The base number of lives that refill over time after an enter-game reply: unchanged without the setting
// or for a value that is not a decimal integer; the catalogue's maximum of the lives item for 0; the value
// otherwise.
int32_t ApplyPowerLimit(const pb::EntergameReply& reply, int32_t currentLimit, int32_t catalogueMaximum);

// ---- the session ----

// The server clock: a server stamp in Unix seconds carried forward by the whole seconds of real time since it
// was taken (the difference truncated toward zero). Every holder of server time reads it through this.
int64_t ServerTimeAt(int64_t stamp, double stampRealtime, double realtimeNow);

enum class EntergameOutcome {
    Applied = 0,
    Failed = 1,      // a non-zero code, or no status: nothing changes
    MissingUser = 2, // code 0 without the player's record: a failure too, nothing changes
};

class ServerSession {
public:
    explicit ServerSession(std::string configuredHost = {}) : m_host(std::move(configuredHost)) {}

    // The session token of the last enter-game reply with code 0; empty before one and after a restart.
    const std::string& UserToken() const { return m_token; }
    bool HasToken() const { return !m_token.empty(); }
    // Offline while there is no token or the device reports no network.
    bool IsOffline(bool networkReachable) const { return !networkReachable || m_token.empty(); }

    // Server time in Unix seconds: the reply's stamp plus the whole seconds of real time since it arrived;
    // 0 before the first enter-game reply with code 0. `realtimeSeconds` is the real-time clock
    // (time since start-up).
    int64_t ServerTimeNow(double realtimeSeconds) const;

    // The player's server record; null before the first enter-game reply with code 0.
    const pb::UserDB* User() const { return m_user ? &*m_user : nullptr; }
    pb::UserDB* MutableUser() { return m_user ? &*m_user : nullptr; }
    // Replaced whole by the lucky-number reply too.
    void ReplaceUser(const pb::UserDB& user) { m_user = user; }

    const std::string& Host() const { return m_host; }

    // Applies a reply in the order the client acts on it: record, server time, token. On any other outcome
    // token, time and record keep their previous values.
    EntergameOutcome ApplyEntergameReply(const pb::EntergameReply& reply, double realtimeSeconds);

    // Takes ServerUrl of a code-0 reply as the game server host when it is a plain host the allow-list
    // accepts; an empty or malformed host is ignored (logged). True when the host changed.
    bool ApplyEntryReply(const pb::GetEntryReply& reply, std::span<const std::string> allowedSuffixes);

    // A game restart: token, server time and record go, so the client counts as offline until the next
    // enter-game; the host chosen by an entry reply stays for the process.
    void Restart();

private:
    std::string m_token;
    int64_t m_serverStamp = 0;
    double m_stampRealtime = 0.0;
    bool m_hasTime = false;
    std::optional<pb::UserDB> m_user;
    std::string m_host;
};

} // namespace orvel::schema::protocol
