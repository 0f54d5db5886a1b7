/*
 * Plays the game server for tests: HTTP requests arrive on the server's threads and are answered
 * from what the test has scripted. Account requests go to ServeAccount, which decrypts and
 * encrypts them, and other paths go to Serve. Both choose an answer under m_mutex, apply the fault
 * set for the path, and pass the result to Send, which adds the delays. The same mutex guards the
 * scripts, faults and recorded requests, since the test thread changes and reads them while
 * requests are being served.
 */
#include "support/GameServerFake.h"

#include "platform/core/CompilerWarnings.h"
#include "schema/protocol/UnpackReply.h"
#include "shell/storage/AES.h"

#include "PBCommon.pb.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace orvel::test {

GameServerFake::Answer GameServerFake::Reply(const google::protobuf::Message& reply, int status) {
    return {.kind = Answer::Kind::Body, .status = status, .body = schema::protocol::PackReply(reply)};
}

GameServerFake::Answer GameServerFake::Status(int status) {
    return {.kind = Answer::Kind::Body, .status = status, .body = {}};
}

GameServerFake::Answer GameServerFake::Truncated(const google::protobuf::Message& reply) {
    const std::string whole = schema::protocol::PackReply(reply);
    // Cuts the packed reply in half but keeps status 200, so the damage shows only when the body
    // is parsed.
    return {.kind = Answer::Kind::Body, .status = 200, .body = whole.substr(0, whole.size() / 2)};
}

GameServerFake::Answer GameServerFake::Garbage() {
    return {.kind = Answer::Kind::Body, .status = 200, .body = std::string("\xff\xff\xff\x07 not a message", 18)};
}

GameServerFake::Answer GameServerFake::Closed() {
    return {.kind = Answer::Kind::Close, .status = 200, .body = {}};
}

GameServerFake::GameServerFake() : GameServerFake(Options()) {}

GameServerFake::GameServerFake(Options options)
    : m_cipher(std::move(options.accountKey)), m_record(options.record), m_lag(options.lag) {
    // httplib tries handlers in the order they were added, so the account route must come before
    // the catch-all ones. It also means that Respond and Handle have no effect on the account
    // path.
    ORVEL_GCC12_STRING_COPY_BEGIN
    m_server.Routes().Post("/" + std::string(kAccountPath),
                           [this](const httplib::Request& q, httplib::Response& r) { ServeAccount(q, r); });
    ORVEL_WARNINGS_END
    const auto serve = [this](const httplib::Request& q, httplib::Response& r) { Serve(q, r); };
    m_server.Routes().Post(R"(/.*)", serve);
    m_server.Routes().Get(R"(/.*)", serve);
}

GameServerFake::~GameServerFake() {
    // The answering threads read the handlers: they end before the handlers go.
    Stop();
}

void GameServerFake::Stop() {
    m_server.Stop();
}

bool GameServerFake::Start(int port) {
    return m_server.Start(port);
}

std::string GameServerFake::Host() const {
    return "127.0.0.1:" + std::to_string(m_server.Port());
}

// Strips leading slashes, so that /a/b from a request and a/b from a test give the same key.
std::string GameServerFake::Normal(std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return std::string(path);
}

// Gives this answer to every request for the path once its queued answers are used up; a second
// call replaces the first.
void GameServerFake::Respond(std::string_view path, Answer answer) {
    std::lock_guard lock(m_mutex);
    m_standing[Normal(path)] = std::move(answer);
}

void GameServerFake::RespondOnce(std::string_view path, Answer answer) {
    std::lock_guard lock(m_mutex);
    m_once[Normal(path)].push_back(std::move(answer));
}

// The handler is asked only while the path has neither a queued nor a standing answer.
void GameServerFake::Handle(std::string_view path, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_handlers[Normal(path)] = std::move(handler);
}

// Returns a copy taken under the lock, or an empty function when the path has no handler.
GameServerFake::Handler GameServerFake::HandlerOf(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_handlers.find(Normal(path));
    return it != m_handlers.end() ? it->second : Handler();
}

void GameServerFake::AccountHandle(Orvel::PBReq::EType type, AccountHandler handler) {
    std::lock_guard lock(m_mutex);
    m_accountHandlers[type] = std::move(handler);
}

std::vector<GameServerFake::Received> GameServerFake::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

size_t GameServerFake::Count(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    const std::string wanted = Normal(path);
    size_t count = 0;
    for (const Received& received : m_received)
        count += received.path == wanted ? 1 : 0;
    return count;
}

// The caller must hold m_mutex, as this reads and changes the scripts without locking. With A
// queued once and B standing, three requests get A, B and B; a path without either gets 404.
struct GameServerFake::Answer GameServerFake::Next(const std::string& path) {
    // A used-up queue stays in the map, so finding the path is not enough.
    if (auto once = m_once.find(path); once != m_once.end() && !once->second.empty()) {
        Answer answer = std::move(once->second.front());
        once->second.pop_front();
        return answer;
    }
    if (auto standing = m_standing.find(path); standing != m_standing.end())
        return standing->second;
    return Status(404);
}

std::chrono::milliseconds GameServerFake::LagOfTheRun() {
    const char* set = std::getenv("ORVEL_TEST_SERVER_LAG_MS");
    int ms = 0;
    if (set != nullptr) {
        // Text that does not start with a number leaves ms at 0, and a negative number is raised
        // to 0 below.
        std::from_chars(set, set + std::strlen(set), ms);
    }
    return std::chrono::milliseconds(std::max(ms, 0));
}

void GameServerFake::Send(const Answer& answer, httplib::Response& response) const {
    // Sleeps on the answering thread with no lock held, so other requests can be served meanwhile.
    if (const auto delay = answer.delay + m_lag; delay.count() > 0)
        std::this_thread::sleep_for(delay);
    if (answer.kind == Answer::Kind::Close) {
        // Headers promise a body that never comes: the server drops the connection.
        response.set_content_provider(64, "application/x-protobuf",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    response.status = answer.status;
    response.set_content(answer.body, "application/x-protobuf");
}

// Takes one request through the steps in a fixed order: read the fault, choose and record under
// the lock, then run the handler, alter the answer and send it without the lock.
void GameServerFake::Serve(const httplib::Request& request, httplib::Response& response) {
    Received received{.method = request.method,
                      .path = Normal(request.path),
                      .body = request.body,
                      .contentType = request.get_header_value("Content-Type"),
                      .userAgent = request.get_header_value("User-Agent")};
    // FaultOf locks m_mutex itself, so it is called before the block below. The fault is read
    // once, and a change made later does not affect this request.
    const std::optional<Fault> fault = FaultOf(received.path);
    const bool doubled = fault && fault->kind == FaultKind::Doubled;
    Answer answer;
    Handler handler;
    bool replayed = false;
    {
        std::lock_guard lock(m_mutex);
        // Scripted answers win over a handler, and an emptied queue does not count as scripted.
        const bool scripted = (m_once.contains(received.path) && !m_once.find(received.path)->second.empty()) ||
                              m_standing.contains(received.path);
        // A kept answer wins over everything and is used up here. Under Doubled, the first request
        // is handled, the second gets the same answer again, and the third is handled anew.
        if (auto kept = m_doubled.find(received.path); doubled && kept != m_doubled.end()) {
            answer = std::move(kept->second);
            m_doubled.erase(kept);
            replayed = true;
        } else if (auto found = m_handlers.find(received.path); !scripted && found != m_handlers.end())
            handler = found->second;
        else
            answer = Next(received.path);
        // Recording happens before any fault takes effect, so Count includes requests that were
        // replayed or failed.
        if (m_record)
            m_received.push_back(received);
    }
    if (replayed) {
        Send(answer, response); // the earlier request's answer; this one is never handled
        return;
    }
    // The handler never runs for this fault, but a queued answer has already been taken by now.
    if (fault && fault->kind == FaultKind::ServerError) {
        Send(Status(500), response); // failed before it was handled
        return;
    }
    // Late waits before the handler, so its effects come late too. Slow runs the handler at once
    // and delays only the answer.
    if (fault && fault->kind == FaultKind::Late)
        std::this_thread::sleep_for(fault->delay);
    // Runs without the lock, so a handler may call methods of this class that take it.
    if (handler)
        answer = handler(received);
    if (fault && fault->kind == FaultKind::Repeat)
        answer = Repeated(std::move(answer));
    else if (fault)
        answer = Faulted(std::move(answer), *fault);
    // Keeps a copy for the next request on this path, after the handler has run.
    if (doubled) {
        std::lock_guard lock(m_mutex);
        m_doubled[received.path] = answer;
    }
    Send(answer, response);
}

std::optional<GameServerFake::Fault> GameServerFake::ParseFault(std::string_view text) {
    if (text == "500")
        return Fault{.kind = FaultKind::ServerError};
    if (text == "garbage")
        return Fault{.kind = FaultKind::Garbage};
    if (text == "drop")
        return Fault{.kind = FaultKind::Drop};
    if (text == "half")
        return Fault{.kind = FaultKind::Half};
    if (text == "doubled")
        return Fault{.kind = FaultKind::Doubled};
    if (text == "repeat")
        return Fault{.kind = FaultKind::Repeat};
    if (text.starts_with("slow:") || text.starts_with("late:")) {
        // Both prefixes are five characters long, so one offset serves both.
        const std::string_view number = text.substr(5);
        int64_t ms = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), ms);
        // The whole rest must be a number of zero or more: slow:250 gives 250 ms, while slow:,
        // slow:2s and slow:-1 give no fault.
        if (error == std::errc() && end == number.data() + number.size() && ms >= 0)
            return Fault{.kind = text.starts_with("slow:") ? FaultKind::Slow : FaultKind::Late,
                         .delay = std::chrono::milliseconds(ms)};
    }
    return std::nullopt;
}

std::optional<std::pair<std::string, GameServerFake::Fault>> GameServerFake::ParsePathFault(std::string_view text) {
    // Splits at the last equals sign, so the path itself may contain one: a/b=slow:250 gives a/b
    // and a 250 ms delay. An empty path is refused.
    const size_t equals = text.rfind('=');
    if (equals == std::string_view::npos || equals == 0)
        return std::nullopt;
    const std::optional<Fault> fault = ParseFault(text.substr(equals + 1));
    if (!fault)
        return std::nullopt;
    return std::pair<std::string, Fault>(std::string(text.substr(0, equals)), *fault);
}

// An empty fault removes the entry. The star is kept as its own key and stands for all paths
// without a fault of their own.
void GameServerFake::SetFault(std::string_view path, std::optional<Fault> fault) {
    std::lock_guard lock(m_mutex);
    const std::string key = path == "*" ? std::string("*") : Normal(path);
    if (fault)
        m_faults[key] = *fault;
    else
        m_faults.erase(key);
    // A doubled answer not yet given again is not given after its fault changed.
    if (key == "*")
        m_doubled.clear();
    else
        m_doubled.erase(key);
}

std::optional<GameServerFake::Fault> GameServerFake::FaultOf(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    // The path's own fault comes first; the star entry is only the fallback, and the two are never
    // combined.
    if (auto found = m_faults.find(path); found != m_faults.end())
        return found->second;
    if (auto every = m_faults.find("*"); every != m_faults.end())
        return every->second;
    return std::nullopt;
}

GameServerFake::Answer GameServerFake::Faulted(Answer answer, const Fault& fault) {
    switch (fault.kind) {
    case FaultKind::ServerError:
        return Status(500);
    case FaultKind::Slow:
        // Adds to the answer's own delay: 300 ms scripted and 250 ms slow make 550 ms.
        answer.delay += fault.delay;
        return answer;
    case FaultKind::Garbage:
        return Garbage();
    case FaultKind::Drop:
        // The answer is dropped after it was produced, so a handler's effects remain though the
        // client gets no reply.
        return Closed();
    case FaultKind::Half:
        answer.body.resize(answer.body.size() / 2);
        return answer;
    // These depend on when the handler runs or on earlier requests, or rebuild the body, so Serve
    // deals with them itself.
    case FaultKind::Late:
    case FaultKind::Doubled:
    case FaultKind::Repeat:
        return answer;
    }
    return answer;
}

namespace {

// Reads a protobuf varint, seven bits a byte with the lowest first: 0x96 0x01 gives 22 + 128 =
// 150. Returns false when the bytes end early or the tenth byte still asks for more; the position
// has moved by then.
bool ReadVarint(std::string_view bytes, size_t& at, uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        value |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

// The message's wire bytes with the first occurrence of each length-delimited field sent once more at the
// end; bytes that do not read as a message (or hold groups) are left as they are.
std::string RepeatLengthDelimited(std::string_view bytes) {
    std::string again;
    std::vector<uint64_t> seen;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t start = at;
        uint64_t tag = 0;
        uint64_t value = 0;
        if (!ReadVarint(bytes, at, tag))
            return std::string(bytes);
        // The low three bits of a tag are the wire type and the rest is the field number.
        switch (tag & 7) {
        case 0:
            if (!ReadVarint(bytes, at, value))
                return std::string(bytes);
            break;
        case 1:
            at += 8;
            break;
        case 5:
            at += 4;
            break;
        case 2:
            // Comparing with the bytes that remain, instead of adding first, keeps a huge length
            // from overflowing the position.
            if (!ReadVarint(bytes, at, value) || value > bytes.size() - at)
                return std::string(bytes);
            at += value;
            if (std::find(seen.begin(), seen.end(), tag >> 3) == seen.end()) {
                seen.push_back(tag >> 3);
                // Copies the whole field, with its tag and length. For field 1 holding a and then
                // b, and field 2 holding c, the first a and c are appended: a repeated field 1
                // reads a, b, a, while a single string in field 2 still reads c.
                again.append(bytes.substr(start, at - start));
            }
            break;
        default:
            return std::string(bytes);
        }
        // The fixed-size cases step forward unchecked, so a field cut off at the end is caught
        // here.
        if (at > bytes.size())
            return std::string(bytes);
    }
    return std::string(bytes) + again;
}

} // namespace

// Repeats fields of the message inside the envelope and leaves the envelope's other fields alone.
// An answer that is not a body, does not parse or has no data comes back unchanged.
GameServerFake::Answer GameServerFake::Repeated(Answer answer) {
    pb::MessageReply envelope;
    if (answer.kind != Answer::Kind::Body || !envelope.ParseFromString(answer.body) || envelope.data().empty())
        return answer;
    envelope.set_data(RepeatLengthDelimited(envelope.data()));
    answer.body = envelope.SerializeAsString();
    return answer;
}

// Sets the standing answer for one request type, replacing an earlier one. The inner message is
// encrypted into data; with a null inner the field stays unset.
void GameServerFake::AccountAnswer(Orvel::PBReq::EType type, int32_t code, const google::protobuf::Message* inner,
                                   std::string msg, std::chrono::milliseconds delay) {
    Orvel::PBResp reply;
    reply.set_code(code);
    reply.set_msg(std::move(msg));
    if (inner != nullptr)
        reply.set_data(m_cipher.Encrypt(inner->SerializeAsString()).value_or(std::string()));
    std::lock_guard lock(m_mutex);
    m_accountAnswers[type] =
        Answer{.kind = Answer::Kind::Body, .status = 200, .body = reply.SerializeAsString(), .delay = delay};
}

// The queue is not split by type: the next account request takes the front answer, whatever it
// asks for.
void GameServerFake::AccountAnswerOnce(Answer answer) {
    std::lock_guard lock(m_mutex);
    m_accountOnce.push_back(std::move(answer));
}

std::vector<Orvel::PBReq> GameServerFake::AccountRequests() const {
    std::lock_guard lock(m_mutex);
    return m_accountReceived;
}

void GameServerFake::ServeAccount(const httplib::Request& request, httplib::Response& response) {
    Orvel::PBReq envelope;
    // A body that cannot be decrypted leaves the envelope at its defaults, and it is still
    // recorded and answered.
    if (const auto plain = m_cipher.Decrypt(request.body))
        envelope.ParseFromString(*plain);
    Answer answer;
    AccountHandler handler;
    {
        std::lock_guard lock(m_mutex);
        if (m_record)
            m_accountReceived.push_back(envelope);
        // The order is queued answer, standing answer for the type, handler for the type, and last
        // a reply whose data is an encrypted empty string.
        if (!m_accountOnce.empty()) {
            answer = std::move(m_accountOnce.front());
            m_accountOnce.pop_front();
        } else if (auto scripted = m_accountAnswers.find(envelope.type()); scripted != m_accountAnswers.end()) {
            answer = scripted->second;
        } else if (auto found = m_accountHandlers.find(envelope.type()); found != m_accountHandlers.end()) {
            handler = found->second;
        } else {
            Orvel::PBResp reply;
            reply.set_data(m_cipher.Encrypt("").value_or(std::string()));
            answer.body = reply.SerializeAsString();
        }
    }
    const std::optional<Fault> fault = FaultOf(std::string(kAccountPath));
    if (fault && fault->kind == FaultKind::ServerError) {
        Send(Status(500), response);
        return;
    }
    if (handler) {
        // As in Serve, the handler runs without the lock; its plain data is encrypted here.
        AccountResult result = handler(envelope);
        Orvel::PBResp reply;
        reply.set_code(result.code);
        reply.set_msg(std::move(result.msg));
        reply.set_data(m_cipher.Encrypt(result.data).value_or(std::string()));
        answer.body = reply.SerializeAsString();
    }
    // Slow, Garbage, Drop and Half take effect here. Late, Doubled and Repeat belong to Serve, so
    // Faulted returns the answer as it was.
    Send(fault ? Faulted(std::move(answer), *fault) : answer, response);
}

} // namespace orvel::test
