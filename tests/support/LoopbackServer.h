#pragma once
// Test servers on 127.0.0.1 with a port picked by the system:
// - LoopbackServer: a cpp-httplib server (plain or TLS) listening on its own thread;
// - RawListener: one connection, whose request bytes it keeps as they came (cpp-httplib drops GET bodies);
// plus Gate, to hold a handler until the test lets it go, and ClosedPort, a port nothing listens on.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orvel::test {

class LoopbackServer {
public:
    LoopbackServer();
    // A TLS server with a fresh self-signed certificate for "127.0.0.1" that no client trusts.
    static std::unique_ptr<LoopbackServer> SelfSignedTls();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Register routes here before Start.
    httplib::Server& Routes() { return *m_server; }
    // Binds 127.0.0.1 (on `port`, or on one the system picks) and starts listening; false when the server
    // did not come up within a few seconds.
    bool Start(int port = 0);
    int Port() const { return m_port; }
    // Stops listening and waits until every request being answered is done (nothing once stopped).
    void Stop();
    // "http://127.0.0.1:<port>" (or https) followed by `path`.
    std::string Url(std::string_view path) const;

private:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server, bool tls);

    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    int m_port = -1;
    std::thread m_thread;
};

// Accepts one connection, reads one request (headers and a Content-Length body), answers 200 "ok".
class RawListener {
public:
    RawListener();
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    int Port() const { return m_port; }
    // Waits (a few seconds at most) for the exchange to end and returns the request bytes.
    std::string Received();

private:
    void Serve();

    int m_socket = -1;
    int m_port = -1;
    std::string m_received;
    std::thread m_thread;
};

// A latch that handlers wait on, for at most a bound, so that no test can hang on a forgotten Open.
class Gate {
public:
    void Open();
    // True when opened before `limit` ran out.
    bool Wait(std::chrono::milliseconds limit = std::chrono::seconds(5));

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// A loopback port that was free a moment ago; connecting to it is refused.
int ClosedPort();

} // namespace orvel::test
