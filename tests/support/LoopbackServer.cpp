#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace orvel::test {
namespace {

using namespace std::chrono_literals;

// A TCP socket bound to 127.0.0.1 on a port the system picks; -1 on failure.
int BindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

bool WaitReadable(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(limit.count())) == 1;
}

constexpr auto kReadLimit = 5s;
constexpr size_t kMaxGetBody = 1 << 20;

// A connection's bytes with a read buffer, so that what the request parser leaves after the headers is still
// here to read.
class ConnectionStream final : public httplib::Stream {
public:
    explicit ConnectionStream(int fd) : m_fd(fd) {}

    bool is_readable() const override { return m_next < m_buffer.size() || WaitReadable(m_fd, kReadLimit); }
    bool is_writable() const override {
        pollfd p{m_fd, POLLOUT, 0};
        return ::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kReadLimit).count())) == 1;
    }
    ssize_t read(char* ptr, size_t size) override {
        if (m_next >= m_buffer.size()) {
            if (!WaitReadable(m_fd, kReadLimit))
                return -1;
            char chunk[4096];
            const ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
            if (n <= 0)
                return n;
            m_buffer.assign(chunk, static_cast<size_t>(n));
            m_next = 0;
        }
        const size_t n = std::min(size, m_buffer.size() - m_next);
        std::copy_n(m_buffer.data() + m_next, n, ptr);
        m_next += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        size_t sent = 0;
        while (sent < size) {
            const ssize_t n = ::send(m_fd, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return sent > 0 ? static_cast<ssize_t>(sent) : -1;
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
    socket_t socket() const override { return m_fd; }

    bool HasBuffered() const { return m_next < m_buffer.size(); }
    // Exactly `size` bytes, or nothing when the connection ends first.
    std::optional<std::string> ReadExactly(size_t size) {
        std::string bytes(size, '\0');
        size_t got = 0;
        while (got < size) {
            const ssize_t n = read(bytes.data() + got, size - got);
            if (n <= 0)
                return std::nullopt;
            got += static_cast<size_t>(n);
        }
        return bytes;
    }

private:
    template <class Query> void Address(Query query, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t length = sizeof(addr);
        if (query(m_fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0 && addr.sin_family == AF_INET) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text));
            ip = text;
            port = ntohs(addr.sin_port);
        }
    }

    int m_fd;
    std::string m_buffer;
    size_t m_next = 0;
};

// cpp-httplib's server does not read the body of a GET; the game sends some requests that way (a GET with a
// protobuf body), so this one reads it into the request before the routes see it, as a real game server does.
class BodyReadingServer final : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override {
        ConnectionStream stream(sock);
        bool ok = false;
        for (size_t left = keep_alive_max_count_; left > 0 && is_running(); --left) {
            if (!stream.HasBuffered() && !WaitReadable(sock, std::chrono::seconds(keep_alive_timeout_sec_)))
                break;
            bool closed = false;
            ok = process_request(stream, left == 1, closed, [&stream](httplib::Request& request) {
                if (request.method != "GET" || !request.has_header("Content-Length"))
                    return;
                const size_t size = std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10);
                if (size > 0 && size <= kMaxGetBody)
                    request.body = stream.ReadExactly(size).value_or(std::string());
            });
            if (!ok || closed)
                break;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

} // namespace

LoopbackServer::LoopbackServer() : LoopbackServer(std::make_unique<BodyReadingServer>(), false) {}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, bool tls)
    : m_server(std::move(server)), m_tls(tls) {
    m_server->set_keep_alive_timeout(1);
    // cpp-httplib's default also sets SO_REUSEPORT, which lets a second server bind a port that one is already
    // listening on (the two then split the connections). SO_REUSEADDR alone only reuses a port of a stopped one.
    m_server->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
}

std::unique_ptr<LoopbackServer> LoopbackServer::SelfSignedTls() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    // The server's TLS context takes its own references.
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return std::unique_ptr<LoopbackServer>(new LoopbackServer(std::move(server), true));
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Stop() {
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

bool LoopbackServer::Start(int port) {
    if (!m_server->is_valid())
        return false;
    if (port > 0)
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    else
        m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return m_server->is_running();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

RawListener::RawListener() {
    m_socket = BindLoopback(m_port);
    if (m_socket < 0 || ::listen(m_socket, 1) != 0)
        return;
    m_thread = std::thread([this] { Serve(); });
}

RawListener::~RawListener() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

std::string RawListener::Received() {
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

void RawListener::Serve() {
    if (!WaitReadable(m_socket, 5s))
        return;
    int peer = ::accept(m_socket, nullptr, nullptr);
    if (peer < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    size_t expected = std::string::npos; // total bytes of headers and body, once the headers are in
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline && m_received.size() < expected) {
        if (!WaitReadable(peer, 100ms))
            continue;
        ssize_t n = ::recv(peer, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        m_received.append(buffer, static_cast<size_t>(n));
        auto end = m_received.find("\r\n\r\n");
        if (end == std::string::npos || expected != std::string::npos)
            continue;
        std::string head = m_received.substr(0, end);
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        size_t length = 0;
        if (auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
            length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        expected = end + 4 + length;
    }
    const std::string_view reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(peer);
}

void Gate::Open() {
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
    }
    m_cv.notify_all();
}

bool Gate::Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, limit, [this] { return m_open; });
}

int ClosedPort() {
    int port = -1;
    int fd = BindLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace orvel::test
