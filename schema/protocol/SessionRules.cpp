/*
 * Builds the two opening requests and turns their replies into session state. An entry reply can
 * change only the game server host, once its form and the allow-list have been checked. An
 * enter-game reply fills record, server stamp and token together, and ServerTimeNow then carries
 * that stamp forward on the caller's real-time clock. Both reply handlers test first and assign
 * last, so a refused reply leaves the session as it was.
 */
#include "schema/protocol/SessionRules.h"

#include "platform/core/Log.h"
#include "schema/config/TableText.h"
#include "schema/protocol/ReplyStatus.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace orvel::schema::protocol {

namespace log = platform::log;

pb::GetEntryRequest BuildEntryRequest(std::string_view resourceVersion, std::string_view platformAccount) {
    pb::GetEntryRequest request;
    request.set_version(std::string(resourceVersion));
    request.set_account(std::string(platformAccount));
    return request;
}

pb::EntergameRequest BuildEntergameRequest(const EntergameArgs& args) {
    pb::EntergameRequest request;
    request.set_accountid(args.accountId);
    request.set_version(args.appVersion);
    request.set_locationlanguage(args.locationLanguage);
    request.set_settinglanguage(args.settingLanguage);
    request.set_platid(1);
    request.set_country(args.country.empty() ? std::string(kUnknownCountry) : args.country);
    return request;
}

namespace {

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHostName(std::string_view name) {
    if (name.empty() || name.size() > 253) {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        const size_t dot = name.find('.', start);
        const std::string_view label = name.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // An empty label reveals a leading, doubled or trailing dot: for "a." the second pass
        // starts at 2, the length of the name, finds no further dot and gets an empty label.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; })) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
    return false;
}

bool IsIpv6Literal(std::string_view inner) {
    if (inner.size() < 2) {
        return false;
    }
    // A colon is required as well, so "[1.2]" is refused although its characters qualify. The cast
    // matters because isxdigit is undefined for negative char values.
    return std::all_of(inner.begin(), inner.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }) &&
           inner.find(':') != std::string_view::npos;
}

bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5) {
        return false;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // With at most five characters the int cannot overflow. The parse must also end at the last
    // character, which refuses "80a"; the range refuses "0" and "70000".
    return ec == std::errc() && end == port.data() + port.size() && value >= 1 && value <= 65535;
}

// Splits "name[:port]" or "[v6][:port]"; false when the form is neither.
bool SplitHost(std::string_view host, std::string_view& name, bool& ipv6) {
    ipv6 = !host.empty() && host.front() == '[';
    std::string_view port;
    bool hasPort = false;
    if (ipv6) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        name = host.substr(1, close - 1);
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return false;
            }
            port = rest.substr(1);
            hasPort = true;
        }
    } else {
        // Splitting at the first colon makes an unbracketed IPv6 form fail: "fe80::1" leaves ":1"
        // as the port text, which IsPort refuses. A bare trailing colon fails too, as hasPort is
        // set with an empty port.
        const size_t colon = host.find(':');
        name = host.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            hasPort = true;
        }
    }
    return !hasPort || IsPort(port);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool IsPlainHost(std::string_view host) {
    std::string_view name;
    bool ipv6 = false;
    if (!SplitHost(host, name, ipv6)) {
        return false;
    }
    return ipv6 ? IsIpv6Literal(name) : IsHostName(name);
}

bool HostAllowed(std::string_view host, std::span<const std::string> allowedSuffixes) {
    if (!IsPlainHost(host)) {
        return false;
    }
    if (allowedSuffixes.empty()) {
        return true;
    }
    std::string_view name;
    bool ipv6 = false;
    // The result can be ignored here: IsPlainHost has already split the same host successfully.
    SplitHost(host, name, ipv6);
    for (std::string_view suffix : allowedSuffixes) {
        // Leading dots are dropped, so ".b.c" and "b.c" mean the same. An entry with nothing left
        // is skipped, and a list holding only such entries refuses every host, unlike an empty
        // list.
        while (!suffix.empty() && suffix.front() == '.') {
            suffix.remove_prefix(1);
        }
        if (suffix.empty()) {
            continue;
        }
        if (EqualsNoCase(name, suffix)) {
            return true;
        }
        // The character before the suffix must be a dot, so that only whole labels match. With
        // suffix "b.c", "a.b.c" has '.' at index 1 and passes, while "ab.c" has 'a' at index 0 and
        // fails.
        if (name.size() > suffix.size() && name[name.size() - suffix.size() - 1] == '.' &&
            EqualsNoCase(name.substr(name.size() - suffix.size()), suffix)) {
            return true;
        }
    }
    return false;
}

int32_t ApplyPowerLimit(const pb::EntergameReply& reply, int32_t currentLimit, int32_t catalogueMaximum) {
    const auto it = reply.serverconfig().find("PowerLimit");
    if (it == reply.serverconfig().end()) {
        return currentLimit;
    }
    const std::optional<int32_t> value = config::ParseInt32(it->second.value());
    if (!value) {
        log::Warning("[Server Config] PowerLimit \"{}\" is not a number", it->second.value());
        return currentLimit;
    }
    return *value == 0 ? catalogueMaximum : *value;
}

int64_t ServerTimeAt(int64_t stamp, double stampRealtime, double realtimeNow) {
    // With stamp 1000 taken at 10.5, a clock of 13.4 gives 2.9, cut to 2, so 1002; a clock of 9.0
    // gives -1.5, cut to -1, so 999.
    return stamp + static_cast<int64_t>(std::trunc(realtimeNow - stampRealtime));
}

int64_t ServerSession::ServerTimeNow(double realtimeSeconds) const {
    if (!m_hasTime) {
        return 0;
    }
    return ServerTimeAt(m_serverStamp, m_stampRealtime, realtimeSeconds);
}

EntergameOutcome ServerSession::ApplyEntergameReply(const pb::EntergameReply& reply, double realtimeSeconds) {
    if (!ReplySucceeded(reply)) {
        return EntergameOutcome::Failed;
    }
    if (!reply.has_user()) {
        log::Error("[Enter Game] a successful reply without the user record is ignored");
        return EntergameOutcome::MissingUser;
    }
    m_user = reply.user();
    m_serverStamp = reply.servertimenowstamp();
    // Later ServerTimeNow calls must pass the same clock as this value, since only the difference
    // between the two counts.
    m_stampRealtime = realtimeSeconds;
    m_hasTime = true;
    m_token = reply.usertoken();
    return EntergameOutcome::Applied;
}

bool ServerSession::ApplyEntryReply(const pb::GetEntryReply& reply, std::span<const std::string> allowedSuffixes) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    const std::string& host = reply.serverurl();
    if (host.empty()) {
        log::Warning("[Fetch Server] the entry reply names no host; keeping {}", m_host);
        return false;
    }
    if (!HostAllowed(host, allowedSuffixes)) {
        log::Warning("[Fetch Server] host \"{}\" of the entry reply is not an allowed plain host; keeping {}", host,
                     m_host);
        return false;
    }
    // Compared before the assignment, which would make both equal. False therefore covers an
    // accepted but identical host as well as a refused one.
    const bool changed = host != m_host;
    m_host = host;
    return changed;
}

void ServerSession::Restart() {
    m_token.clear();
    // Clearing this flag is enough to retire m_stampRealtime, which keeps its old value but is not
    // read until the next applied reply sets both.
    m_hasTime = false;
    m_serverStamp = 0;
    m_user.reset();
}

} // namespace orvel::schema::protocol
