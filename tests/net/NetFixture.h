#pragma once
// The request layer under test against the scripted game server: a running engine whose frames pump the
// real HTTP client, a device whose game host is the server, and a local save holding the player "u1".

#include "net/Http.h"
#include "net/Network.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/prefs/Preferences.h"
#include "shell/storage/LocalData.h"
#include "support/FrameRuns.h"
#include "support/GameServerFake.h"
#include "support/TempDir.h"

#include "PBUser.pb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvel::net::test {

inline constexpr const char* kUserId = "u1";

// What an operation's callbacks and task saw.
struct Seen {
    std::vector<std::string> errors;
    int finishes = 0;
    bool done = false;
    bool faulted = false;
    bool sent = false;
};

// A notices reply with the given status and one notice, the smallest reply every sender can carry.
pb::GetNoticesReply NoticesReply(int32_t code, std::string msg = {}, int32_t noticeId = 42);

using orvel::test::RunFramesUntil;

// Records the outcome of an operation's task into `seen`.
platform::Task<void> Watch(platform::Task<bool> operation, Seen* seen);

class NetFixture : public ::testing::Test {
protected:
    NetFixture();
    ~NetFixture() override;

    // Settings with the server as game host and the server's account key.
    platform::device::Settings ServerSettings(const std::string& host) const;
    // Rebuilds device, local data, transport and request layer over `settings`; without `record` the local
    // data is never read, so it holds no player record.
    void Rebuild(platform::device::Settings settings, bool record = true);
    // Runs frames until `done` holds, for `limit` at most; false on time-out.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(8));
    bool RunUntilDone(const std::vector<Seen*>& seen);
    // Stores a local save record with this user id ("" for a fresh install).
    void SaveUser(const std::string& userId);

    ErrorCallback CountErrors(Seen& seen) {
        return [&seen](const std::string& error) { seen.errors.push_back(error); };
    }

    orvel::test::GameServerFake m_server;
    orvel::test::TempDir m_dir;
    platform::ManualClock m_clock;
    platform::Engine m_engine;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    std::unique_ptr<shell::LocalData> m_local;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<Network> m_network;
};

} // namespace orvel::net::test
