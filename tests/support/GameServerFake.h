#pragma once
// A game server for tests, on 127.0.0.1 with a port picked by the system: every game API path decodes and
// records its request and answers from a script; the account channel ("/pb/v1/handle") deciphers its PBReq
// with the test key, records it and answers a PBResp whose data is enciphered.
//
//   GameServerFake server;
//   server.Respond("brindle/entergame", GameServerFake::Reply(entergameReply));
//   server.RespondOnce("brindle/entergame", GameServerFake::Status(503));       // first call only
//   ASSERT_TRUE(server.Start());
//   settings.gameHost = server.Host();                                           // "127.0.0.1:<port>"
//   ... the client sends ...
//   pb::EntergameRequest sent = server.Last<pb::EntergameRequest>("brindle/entergame");
//
// Besides scripted answers, handlers compute an answer per request (the development server's store
// answers through them):
//   server.Handle("brindle/getallactivitys", [&](const GameServerFake::Received& q) { return Reply(...); });
//   server.AccountHandle(Orvel::PBReq::GetPlayer, [&](const Orvel::PBReq& q) { return AccountResult{...}; });
//
// Paths are named with or without their leading "/". A path nothing scripts or handles answers 404. Run a
// second one for a host switch. Thread-safe: the server answers on its own threads; handlers run there, at
// once when requests come at once (a handler may wait, holding its request, while others are answered).

#include "platform/device/Secret.h"
#include "shell/storage/AES.h"
#include "support/LoopbackServer.h"

#include "PBHttp.pb.h"

#include <google/protobuf/message.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::test {

class GameServerFake {
public:
    // The account channel's cipher key; give it to the client as its "aes_key".
    static constexpr std::string_view kAccountKey = "orvel-test-key!!";

    struct Answer {
        enum class Kind { Body = 0, Close = 1 };
        Kind kind = Kind::Body;
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};

        // The same answer after a pause.
        Answer After(std::chrono::milliseconds pause) const {
            Answer delayed = *this;
            delayed.delay = pause;
            return delayed;
        }
    };
    // The reply message in a MessageReply envelope.
    static Answer Reply(const google::protobuf::Message& reply, int status = 200);
    static Answer Status(int status);
    // A whole HTTP response whose envelope is cut in half.
    static Answer Truncated(const google::protobuf::Message& reply);
    static Answer Garbage();
    // The connection closes before a response is complete.
    static Answer Closed();

    struct Received {
        std::string method;
        std::string path; // without the leading "/"
        std::string body;
        std::string contentType{};
        std::string userAgent{};
    };

    struct Options {
        // The account channel's cipher key.
        platform::device::Secret accountKey{std::string(kAccountKey)};
        // Keep every request for Requests() and AccountRequests(); a long-running server does not.
        bool record = true;
        // Added to every answer's own delay. ORVEL_TEST_SERVER_LAG_MS sets it for a whole run: a test that
        // counts frames where it should wait for a reply fails under it.
        std::chrono::milliseconds lag = LagOfTheRun();
    };
    static std::chrono::milliseconds LagOfTheRun();

    GameServerFake();
    explicit GameServerFake(Options options);
    ~GameServerFake();
    GameServerFake(const GameServerFake&) = delete;
    GameServerFake& operator=(const GameServerFake&) = delete;

    // Listens on 127.0.0.1, on `port` or (0) on one the system picks.
    bool Start(int port = 0);
    // Stops answering; every answering thread (a held-up request's too) has ended when it returns. Call it
    // before anything the handlers read goes (a store made after the server, whose handlers point at it).
    void Stop();
    // "127.0.0.1:<port>".
    std::string Host() const;

    // --- game API
    // Answers every later request on the path (replacing an earlier standing answer).
    void Respond(std::string_view path, Answer answer);
    // Answers the next request on the path only; one-shot answers go first, in order.
    void RespondOnce(std::string_view path, Answer answer);

    // Answers computed per request, after one-shot and standing answers.
    using Handler = std::function<Answer(const Received& request)>;
    void Handle(std::string_view path, Handler handler);
    // The computed answer registered on the path (empty for none), for a handler that wraps it.
    Handler HandlerOf(std::string_view path) const;

    std::vector<Received> Requests() const;
    size_t Count(std::string_view path) const;
    // The last request on the path, parsed as T (empty when there was none or it does not parse).
    template <class T> T Last(std::string_view path) const {
        T message;
        const std::vector<Received> all = Requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->path == Normal(path)) {
                message.ParseFromString(it->body);
                break;
            }
        }
        return message;
    }

    // --- faults (tests and the development server's --fault switch)
    // What every later request on a path gets: ServerError answers 500 without handling the request; the
    // others handle it and then spoil the answer: Slow sends it `delay` later, Garbage replaces it with bytes
    // that are no message, Drop closes the connection before a response is complete, Half cuts its body in
    // half. The path "*" is every path, the account channel's ("pb/v1/handle") included; a path's own fault
    // goes first.
    // Late: the request is handled `delay` after it came (a request held up on its way), then answered.
    // Doubled: the same reply delivered twice: a request is handled and answered, and the path's next request
    // gets that answer again without being handled. Repeat: a reply whose lists repeat an entry: each
    // length-delimited field of the reply message is sent once more (a repeated message field's first entry,
    // a packed list's ids, a nested message merged with itself, so that its own lists repeat too). These two
    // spoil game API paths only: the account channel's replies are left as they are.
    enum class FaultKind { ServerError, Slow, Garbage, Drop, Half, Late, Doubled, Repeat };
    struct Fault {
        FaultKind kind = FaultKind::ServerError;
        std::chrono::milliseconds delay{0};
    };
    // "500", "slow:<ms>", "late:<ms>", "garbage", "drop", "half", "doubled" or "repeat".
    static std::optional<Fault> ParseFault(std::string_view text);
    // "PATH=KIND" (KIND as ParseFault reads it); nothing for another form or an empty path.
    static std::optional<std::pair<std::string, Fault>> ParsePathFault(std::string_view text);
    // Nothing: the path is served normally again.
    void SetFault(std::string_view path, std::optional<Fault> fault);

    // --- account channel
    static constexpr std::string_view kAccountPath = "pb/v1/handle";
    // The answer to every later request of the type: the code, msg and the enciphered inner reply (none:
    // empty data). Unscripted types answer code 0 with the encipherment of empty bytes.
    void AccountAnswer(Orvel::PBReq::EType type, int32_t code, const google::protobuf::Message* inner,
                       std::string msg = {}, std::chrono::milliseconds delay = {});
    // The raw bytes of the next account reply (a garbage reply, for instance).
    void AccountAnswerOnce(Answer answer);
    // An account reply computed per request: the code, msg and the plain inner reply (enciphered on the way).
    struct AccountResult {
        int32_t code = 0;
        std::string msg;
        std::string data;
    };
    using AccountHandler = std::function<AccountResult(const Orvel::PBReq& request)>;
    // Answers the type when no scripted answer does.
    void AccountHandle(Orvel::PBReq::EType type, AccountHandler handler);
    // The deciphered envelopes, in arrival order (a body that does not decipher is recorded empty).
    std::vector<Orvel::PBReq> AccountRequests() const;

    static std::string Normal(std::string_view path);

private:
    Answer Next(const std::string& path);
    void Serve(const httplib::Request& request, httplib::Response& response);
    void ServeAccount(const httplib::Request& request, httplib::Response& response);
    void Send(const Answer& answer, httplib::Response& response) const;
    std::optional<Fault> FaultOf(const std::string& path) const;
    static Answer Faulted(Answer answer, const Fault& fault);
    // The reply message of a game API answer with its lists repeated (Repeat); an answer that is no envelope
    // is left as it is.
    static Answer Repeated(Answer answer);

    shell::AES m_cipher;
    bool m_record = true;
    std::chrono::milliseconds m_lag{0};
    LoopbackServer m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler, std::less<>> m_handlers;
    std::map<int, AccountHandler> m_accountHandlers;
    std::map<std::string, Answer, std::less<>> m_standing;
    std::map<std::string, std::deque<Answer>, std::less<>> m_once;
    std::vector<Received> m_received;
    std::map<int, Answer> m_accountAnswers;
    std::deque<Answer> m_accountOnce;
    std::vector<Orvel::PBReq> m_accountReceived;
    std::map<std::string, Fault, std::less<>> m_faults;
    // Doubled: the last answer of each path, for its next request.
    std::map<std::string, Answer, std::less<>> m_doubled;
};

} // namespace orvel::test
