// The object-storage client over the real HTTP client, against a server on 127.0.0.1. Bucket hosts are
// "<bucket>.localhost:<port>", which curl resolves to the loopback address itself.

#include "shell/storage/ObjectStorageProxy.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "support/AssetFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace orvel::shell {
namespace {

using platform::device::Secret;

// Runs real transfers from a single test thread: the engine's frames pump the HTTP client, while
// the loopback server answers from threads of its own.
class ObjectStorageLoopbackTest : public ::testing::Test {
protected:
    ObjectStorageLoopbackTest() {
        // Pump is called only from this hook, so a task cannot be finished by waiting alone;
        // frames have to run.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_http.Pump(); });
    }

    // The port is known only once the server has started, so the suffix is built per test: bucket
    // "avatars" with port 8080 gives the host "avatars.localhost:8080". The keys are fixed because
    // the expected signatures depend on them.
    ObjectStorageConfig ConfigFor(int port) const {
        return {".localhost:" + std::to_string(port), Secret("TOKEN_public-uuid"),
                Secret("0f3c8e2a-6a4b-4d3e-9c1d-2b7e5f8a9c01")};
    }

    // Runs frames until the task completes or ten seconds of real time have passed, so a transfer
    // that hangs fails the test instead of blocking it.
    template <class T> T Finish(platform::Task<T> task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            m_engine.RunFrame();
            // Leaves the socket and the server threads time to work instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsCompleted());
        // A timed-out task yields T{}, that is nullopt or false, which is also what the failure
        // tests expect. The check above is what tells the two apart.
        return task.IsCompleted() ? task.Result() : T{};
    }

    platform::Engine m_engine;
    platform::http::CurlHttpClient m_http;
    orvel::test::TempDir m_dir;
};

TEST_F(ObjectStorageLoopbackTest, ASignedGetBringsTheObjectAndAnErrorStatusBringsNothing) {
    orvel::test::LoopbackServer server;
    // The handlers run on the server's threads and write the strings that the test thread reads,
    // so both sides take this lock.
    std::mutex mutex;
    std::string authorization, userAgent, host;
    server.Routes().Get("/42.png", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        authorization = request.get_header_value("Authorization");
        userAgent = request.get_header_value("User-Agent");
        host = request.get_header_value("Host");
        response.set_content("png-bytes", "image/png");
    });
    // The error reply carries a body on purpose: that text must not be taken for the object.
    server.Routes().Get("/gone.png", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("NoSuchKey", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    ObjectStorageProxy storage(m_http, ConfigFor(server.Port()));

    EXPECT_EQ(Finish(storage.DownloadFileAsync("avatars", "42.png")), "png-bytes");
    {
        std::lock_guard lock(mutex);
        // The signed text holds the bucket and the key but not the host, so the value stays the
        // same whatever port the server got.
        EXPECT_EQ(authorization, "UCloud TOKEN_public-uuid:EqMTsGlFRs3bcevmePU0gK5mutQ=");
        EXPECT_EQ(userAgent, "OrvelObjectStorage/1.0.2");
        EXPECT_EQ(host, "avatars.localhost:" + std::to_string(server.Port()));
    }

    platform::log::Capture capture;
    EXPECT_EQ(Finish(storage.DownloadFileAsync("avatars", "gone.png")), std::nullopt);
    EXPECT_TRUE(capture.Contains("HTTP 404", platform::log::Level::Error));
    // Beyond the false result, a failed download must not leave a file at the target path.
    EXPECT_FALSE(Finish(storage.GetFile("avatars", "gone.png", m_dir / "gone.png")));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "gone.png"));

    EXPECT_TRUE(Finish(storage.GetFile("avatars", "42.png", m_dir / "42.png")));
    EXPECT_EQ(orvel::test::ReadFile(m_dir / "42.png"), "png-bytes");
}

TEST_F(ObjectStorageLoopbackTest, AnUploadIsASignedPutOfTheWholeFileAndOnlyA200Counts) {
    orvel::test::LoopbackServer server;
    std::mutex mutex;
    std::string method, path, body, contentType, authorization, userAgent;
    // One route catches every key; the path alone decides between success and the 507 used for the
    // failure case below.
    server.Routes().Put(R"(/(.*))", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        method = request.method;
        path = request.path;
        body = request.body;
        contentType = request.get_header_value("Content-Type");
        authorization = request.get_header_value("Authorization");
        userAgent = request.get_header_value("User-Agent");
        response.status = request.path == "/full.png" ? 507 : 200;
    });
    ASSERT_TRUE(server.Start());
    ObjectStorageProxy storage(m_http, ConfigFor(server.Port()));
    std::string picture("\x89PNG\r\n\x1a\n", 8);
    // Adds 70,000 bytes that run through all 256 values, since 7 is odd: b = 37 gives 259, stored
    // as 3. Zero bytes and line ends are among them, so a body cut at a zero or treated as text
    // would not compare equal.
    for (int b = 0; b < 70000; ++b) {
        picture.push_back(static_cast<char>(b * 7));
    }
    orvel::test::WriteFile(m_dir / "42.png", picture);

    EXPECT_TRUE(Finish(storage.UploadFileAsync("avatars", "me/42.png", m_dir / "42.png")));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(method, "PUT");
        EXPECT_EQ(path, "/me/42.png") << "the server decodes the key's %2f";
        EXPECT_EQ(body, picture);
        EXPECT_EQ(contentType, "image/png");
        // Signed over "PUT\n\nimage/png\n\n/avatars/me/42.png": the key unencoded.
        EXPECT_EQ(authorization, "UCloud TOKEN_public-uuid:PXwy07BHtfBTBV7A7gS3ksXk9bM=");
        EXPECT_EQ(userAgent, "OrvelObjectStorage/1.0.2");
    }

    platform::log::Capture capture;
    // The same file goes up under another key, so the status is the only cause of the failure.
    EXPECT_FALSE(Finish(storage.UploadFileAsync("avatars", "full.png", m_dir / "42.png")));
    EXPECT_TRUE(capture.Contains("[ObjectStorage] PutFile avatars.localhost:" + std::to_string(server.Port()) +
                                     "/full.png: HTTP 507",
                                 platform::log::Level::Error));
}

TEST_F(ObjectStorageLoopbackTest, ARefusedConnectionIsAFailure) {
    // No server is started. The failure comes from the connection itself and has no HTTP status,
    // so only the start of the log line is checked.
    ObjectStorageProxy storage(m_http, ConfigFor(orvel::test::ClosedPort()));
    platform::log::Capture capture;
    EXPECT_EQ(Finish(storage.DownloadFileAsync("avatars", "42.png")), std::nullopt);
    EXPECT_TRUE(capture.Contains("[ObjectStorage] GetFile", platform::log::Level::Error));
}

} // namespace
} // namespace orvel::shell
