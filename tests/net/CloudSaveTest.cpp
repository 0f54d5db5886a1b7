/*
 * Runs uploads, account binding, account deletion and token revocation on a Network that talks to
 * a scripted server, then checks both the requests that went out and the local save left behind.
 * The base fixture supplies the server, device, local data and network, while the hooks object
 * stands in for the game, giving preset answers and writing its calls to a journal. Calls are
 * coroutines started without being awaited: each reports through pointers, and the test runs
 * frames until a done flag is set. Server answers stay in force until they are replaced, so each
 * test scripts them before it starts the call.
 */
#include "NetFixture.h"

#include "net/NetworkHooks.h"

#include "PBHttp.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::net::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using Orvel::PBReq;
using orvel::test::GameServerFake;
using platform::Task;

// Answers come from plain fields that a test can change between uploads. Calls with an outward
// effect go to the journal, whereas IsInGame, UtcNowUnix and AppleUserToken are pure queries and
// leave no entry, so exact journal comparisons don't depend on how often they are read.
class CloudHooks final : public INetworkHooks {
public:
    // The task is already complete when returned, so asking adds no wait of its own. The user id
    // goes into the journal, which lets a test check who was asked about as well as whether the
    // question came up.
    Task<std::optional<bool>> AskUseClientCopy(std::string userId) override {
        journal.push_back("ask " + userId);
        return Task<std::optional<bool>>::FromResult(useClient);
    }
    bool IsInGame() override { return inGame; }
    void ReturnToLogin() override { journal.push_back("ReturnToLogin"); }
    void SendLogin(std::string_view userId) override { journal.push_back("SendLogin " + std::string(userId)); }
    void SendFirstLaunchEvent() override { journal.push_back("SendFirstLaunchEvent"); }
    // A fixed time, so the creation time stored by a first upload can be compared exactly.
    std::optional<int64_t> UtcNowUnix() override { return 1'700'000'123; }
    void QuitApplication() override { journal.push_back("QuitApplication"); }
    std::string AppleUserToken() override { return appleToken; }

    std::string appleToken;

    // Three states: true keeps the local copy, false takes the cloud copy, and an empty value
    // means nobody decided, in which case the upload neither posts nor syncs.
    std::optional<bool> useClient;
    bool inGame = false;
    std::vector<std::string> journal;
};

cfg::PBPlayerVersion Stamp(std::string device, int32_t version) {
    cfg::PBPlayerVersion stamp;
    stamp.set_device(std::move(device));
    stamp.set_version(version);
    return stamp;
}

// The outcome of one upload: userId is filled when the call returns, failure when it throws. Tests
// read either one only after done is true.
struct Upload {
    bool done = false;
    std::string userId;
    std::string failure;
};

// The callers drop the returned task, so the outcome has to reach them through out, and an
// exception is turned into text here instead of being lost with the task. Both pointers must stay
// valid until done is set.
Task<void> RunUpload(Network* network, Upload* out) {
    try {
        out->userId = co_await network->UploadPlayerData();
    } catch (const std::exception& failure) {
        out->failure = failure.what();
    }
    // Placed after the try block so that a failed upload ends the wait as well.
    out->done = true;
}

class CloudSaveTest : public NetFixture {
protected:
    CloudSaveTest() { Install(); }

    // Scripts a cloud copy that can't be confused with the local one: level 30 against 5, and a
    // foreign user id that a sync has to replace with the id it asked for. Calling it again puts
    // the successful answers back after a test has scripted a failure, and attaches the hooks to a
    // rebuilt network.
    void Install() {
        m_network->SetHooks(&hooks);
        cfg::PBKxPlayer cloudCopy;
        cloudCopy.set_user_id("someone-else");
        cloudCopy.set_level(30);
        m_server.AccountAnswer(PBReq::GetPlayer, 0, &cloudCopy);
        Orvel::PBRespAccounts accounts;
        auto* google = accounts.add_accounts();
        google->set_type(1);
        google->set_account("g-1");
        m_server.AccountAnswer(PBReq::GetAccounts, 0, &accounts);
    }

    // The local save of "u1" at level 5: with a stamp or none, dirty or clean.
    void LocalSave(std::optional<cfg::PBPlayerVersion> stamp, bool dirty) {
        cfg::PBKxPlayer player;
        player.set_user_id(kUserId);
        player.set_level(5);
        // A save with a stamp counts as clean and one without a stamp as dirty. That is why a
        // missing stamp can only be combined with dirty set to true; the check at the end rejects
        // the other combination.
        if (stamp)
            m_local->SavePlayerData(player, *stamp, nullptr);
        else
            m_local->SavePlayerData(player);
        // Saving the same record again without a stamp marks it dirty while the stored stamp
        // stays.
        if (stamp && dirty)
            m_local->SavePlayerData(*m_local->GetPlayerData());
        ASSERT_EQ(m_local->IsPlayerDataDirty(), dirty);
    }

    // Uses EXPECT because a gtest ASSERT can't be used in a function that returns a value. If the
    // wait runs out, the test goes on with whatever the result holds.
    Upload UploadNow() {
        Upload upload;
        RunUpload(m_network.get(), &upload);
        EXPECT_TRUE(RunUntil([&] { return upload.done; }));
        return upload;
    }

    // Stamp versions of the PostPack requests in order of arrival, counted from the start of the
    // server's log. The stamp is a serialized message inside the serialized pack, hence the two
    // parses. CreatePack requests are not included.
    std::vector<int32_t> PostedVersions() const {
        std::vector<int32_t> versions;
        for (const PBReq& request : m_server.AccountRequests()) {
            if (request.type() != PBReq::PostPack)
                continue;
            Orvel::PBPack pack;
            pack.ParseFromString(request.data());
            cfg::PBPlayerVersion stamp;
            stamp.ParseFromString(pack.version());
            versions.push_back(stamp.version());
        }
        return versions;
    }
    size_t Sent(PBReq::EType type) const {
        size_t n = 0;
        for (const PBReq& request : m_server.AccountRequests())
            n += request.type() == type ? 1 : 0;
        return n;
    }

    CloudHooks hooks;
};

// A cloud copy with the same version, or one written by this device, is overwritten without
// asking. Different versions from another device lead to the question. A local save without a
// stamp is posted if dirty and then replaced by the cloud copy.
TEST_F(CloudSaveTest, TheStampsAndThePlayersChoiceDecideWhatIsPostedAndWhatIsSynced) {
    enum class Device { This, Other };
    struct Case {
        const char* name;
        std::optional<int32_t> localVersion;
        Device cloudDevice;
        int32_t cloudVersion;
        std::optional<bool> useClient; // the panel's answer when asked
        bool dirty;
        bool asked;
        std::vector<int32_t> posted;
        bool synced;
        int32_t level;        // of the stored record after the run
        int32_t stampVersion; // of the stored stamp
        bool dirtyAfter;
    };
    // A posted version is one above the cloud's: 7 and 7 give 8, local 5 and cloud 9 give 10. In
    // the first row 10 is posted, yet the stored stamp ends at 9, because the scripted server
    // still reports 9 when the sync takes its copy. Rows with asked set to false never use their
    // useClient value.
    const std::vector<Case> cases = {
        {"no local stamp, dirty", std::nullopt, Device::Other, 9, {}, true, false, {10}, true, 30, 9, false},
        {"same version, dirty", 7, Device::Other, 7, {}, true, false, {8}, false, 5, 8, false},
        {"same version, clean", 7, Device::Other, 7, {}, false, false, {}, false, 5, 7, false},
        {"this device wrote the cloud copy", 5, Device::This, 9, {}, true, false, {10}, false, 5, 10, false},
        {"apart, keep local, dirty", 5, Device::Other, 9, true, true, true, {10}, false, 5, 10, false},
        {"apart, keep local, clean", 5, Device::Other, 9, true, false, true, {}, false, 5, 5, false},
        {"apart, take cloud, dirty", 5, Device::Other, 9, false, true, true, {}, true, 30, 9, false},
        {"apart, nobody to ask", 5, Device::Other, 9, std::nullopt, true, true, {}, false, 5, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file goes before the rebuild, so a case doesn't start from the save of the case
        // before it.
        std::filesystem::remove(m_local->GetLocalDataPath());
        Rebuild(ServerSettings(m_server.Host()));
        // The rebuilt network has no hooks yet. The server is the same one, so the cloud copy
        // scripted by Install is still served.
        m_network->SetHooks(&hooks);
        hooks.journal.clear();
        hooks.useClient = c.useClient;
        LocalSave(c.localVersion ? std::optional(Stamp("other-device", *c.localVersion)) : std::nullopt, c.dirty);
        // The local stamp names "other-device" in every stamped row, so in the row where this
        // device wrote the cloud copy it is the cloud stamp's device that settles the matter.
        const cfg::PBPlayerVersion cloud =
            Stamp(c.cloudDevice == Device::This ? m_device->DeviceId() : "other-device", c.cloudVersion);
        m_server.AccountAnswer(PBReq::GetVersion, 0, &cloud);
        // The server's request log runs on through all cases, so each case compares only what was
        // added. After the first row has posted 10, the second starts with one post, ends with 10
        // and 8, and the slice leaves 8.
        const size_t postsBefore = PostedVersions().size();
        const size_t syncsBefore = Sent(PBReq::GetPlayer);

        const Upload upload = UploadNow();
        EXPECT_EQ(upload.failure, "");
        EXPECT_EQ(upload.userId, kUserId);
        const std::vector<int32_t> posted = PostedVersions();
        EXPECT_EQ(std::vector<int32_t>(posted.begin() + postsBefore, posted.end()), c.posted);
        EXPECT_EQ(Sent(PBReq::GetPlayer) - syncsBefore, c.synced ? 1u : 0u);
        // The comparison is exact, so it also shows that a sync outside the game does not return
        // to login.
        EXPECT_EQ(hooks.journal, c.asked ? std::vector<std::string>{"ask u1"} : std::vector<std::string>{});
        ASSERT_NE(m_local->GetPlayerData(), nullptr);
        EXPECT_EQ(m_local->GetPlayerData()->level(), c.level);
        EXPECT_EQ(m_local->GetPlayerData()->user_id(), kUserId) << "a synced copy carries the asked user id";
        ASSERT_NE(m_local->GetVersionData(), nullptr);
        EXPECT_EQ(m_local->GetVersionData()->version(), c.stampVersion);
        // Only the unanswered question leaves the save dirty: the local changes were neither
        // posted nor given up, so a later upload still has them to deal with.
        EXPECT_EQ(m_local->IsPlayerDataDirty(), c.dirtyAfter);
        if (!c.posted.empty() || c.synced) {
            ASSERT_EQ(m_local->Record()->account_data_size(), 1) << "the server's account list is kept";
        }
    }
}

// An empty user id sends the upload down a different path: CreatePack instead of a version check
// and PostPack. The reply's id is then written into the local record, together with a first stamp
// of version 1 from this device.
TEST_F(CloudSaveTest, AFirstUploadCreatesTheUser) {
    SaveUser("");
    Orvel::PBRRespUserId created;
    created.set_user_id("new-1");
    m_server.AccountAnswer(PBReq::CreatePack, 0, &created);
    const Upload upload = UploadNow();
    EXPECT_EQ(upload.userId, "new-1");
    // Taking the last request also shows that no other account request followed the creation.
    const PBReq sent = m_server.AccountRequests().back();
    EXPECT_EQ(sent.type(), PBReq::CreatePack);
    EXPECT_EQ(sent.user_id(), "");
    Orvel::PBPack pack;
    ASSERT_TRUE(pack.ParseFromString(sent.data()));
    cfg::PBPlayerVersion stamp;
    ASSERT_TRUE(stamp.ParseFromString(pack.version()));
    EXPECT_EQ(stamp.version(), 1);
    EXPECT_EQ(stamp.device(), m_device->DeviceId());

    EXPECT_EQ(m_local->GetPlayerData()->user_id(), "new-1");
    EXPECT_EQ(m_local->GetPlayerData()->create_user_id_time().seconds(), 1'700'000'123);
    EXPECT_EQ(m_local->GetVersionData()->version(), 1);
    EXPECT_FALSE(m_local->IsPlayerDataDirty());
    EXPECT_TRUE(m_local->NeedFirstSession15());
    // The order counts: the login goes out under the new id before the first launch event.
    EXPECT_THAT(hooks.journal, ::testing::ElementsAre("SendLogin new-1", "SendFirstLaunchEvent"));
}

TEST_F(CloudSaveTest, OverlappingUploadsPostOnceAndASaveDuringThePostKeepsTheDirtyMark) {
    LocalSave(Stamp("other-device", 7), true);
    const cfg::PBPlayerVersion cloud = Stamp("other-device", 7);
    m_server.AccountAnswer(PBReq::GetVersion, 0, &cloud);
    // The delay holds the reply back long enough for a local save to land between the sending of
    // the post and its answer.
    m_server.AccountAnswer(PBReq::PostPack, 0, nullptr, "", std::chrono::milliseconds(400));
    Upload first, second;
    RunUpload(m_network.get(), &first);
    // Started before any frame has run for the first upload, so the two calls overlap.
    RunUpload(m_network.get(), &second);
    // Once the server has the post, its content is fixed, so the level 6 saved next can't be part
    // of it.
    ASSERT_TRUE(RunUntil([&] { return Sent(PBReq::PostPack) == 1; }));
    m_local->GetPlayerData()->set_level(6);
    m_local->SavePlayerData(*m_local->GetPlayerData()); // a save while the post is under way
    ASSERT_TRUE(RunUntil([&] { return first.done && second.done; }));
    EXPECT_EQ(first.userId, kUserId);
    EXPECT_EQ(second.userId, kUserId);
    EXPECT_EQ(Sent(PBReq::GetVersion), 1u) << "the second call awaited the first run";
    EXPECT_THAT(PostedVersions(), ::testing::ElementsAre(8));
    // The stamp moves from 7 to 8 because the post succeeded, but this must not clear the mark set
    // by the later save, or level 6 would never be uploaded.
    EXPECT_EQ(m_local->GetVersionData()->version(), 8);
    EXPECT_TRUE(m_local->IsPlayerDataDirty()) << "the level-6 save was not in the post";
    EXPECT_EQ(m_local->GetPlayerData()->level(), 6);
}

// Three uploads run on the same save: a refused post, a sync that breaks off halfway, and a sync
// that succeeds. The first two must leave level 5 and stamp 5 in place, which is why the question
// comes up again each time.
TEST_F(CloudSaveTest, FailuresStoreNothingAndTakingTheCloudCopyInTheGameReturnsToLogin) {
    LocalSave(Stamp("other-device", 5), true);
    const cfg::PBPlayerVersion cloud = Stamp("other-device", 9);
    m_server.AccountAnswer(PBReq::GetVersion, 0, &cloud);
    hooks.useClient = true;
    m_server.AccountAnswer(PBReq::PostPack, 4, nullptr, "full");
    Upload failed = UploadNow();
    // The failure text is made of the request type, the reply's code and its message.
    EXPECT_EQ(failed.failure, "PostPack 4 full");
    EXPECT_TRUE(m_local->IsPlayerDataDirty());
    EXPECT_EQ(m_local->GetVersionData()->version(), 5);
    EXPECT_EQ(Sent(PBReq::GetPlayer), 0u) << "no sync after a failed post";

    hooks.useClient = false;
    hooks.inGame = true;
    // GetPlayer still succeeds here and only the account list fails, so this shows that the cloud
    // player is not stored until both answers have arrived.
    m_server.AccountAnswer(PBReq::GetAccounts, 2, nullptr, "down");
    Upload syncFailed = UploadNow();
    EXPECT_EQ(syncFailed.failure, "GetAccounts 2 down");
    EXPECT_EQ(m_local->GetPlayerData()->level(), 5) << "a failed sync stores nothing";
    // The journal already holds the questions from both uploads, so only the absence of the return
    // to login is checked.
    EXPECT_THAT(hooks.journal, ::testing::Not(::testing::Contains("ReturnToLogin")));

    // Puts the good account list back. The choice of the cloud copy and the in-game flag stay as
    // set above.
    Install();
    hooks.journal.clear();
    Upload synced = UploadNow();
    EXPECT_EQ(synced.failure, "");
    EXPECT_EQ(m_local->GetPlayerData()->level(), 30);
    EXPECT_THAT(hooks.journal, ::testing::ElementsAre("ask u1", "ReturnToLogin"));
}

TEST_F(CloudSaveTest, BindingAndUnbindingKeepTheStoredAccountList) {
    // The first field receives the account string given to the callback, "fb-9" here, and not the
    // EAccount value.
    struct Reply {
        std::string type;
        int32_t code;
    };
    std::vector<Reply> replies;
    // The lambda captures nothing and takes pointers as parameters: a coroutine keeps copies of
    // its parameters in its frame, while captures would live in the closure object.
    const auto bind = [](Network* network, std::vector<Reply>* replies, bool* done) -> Task<void> {
        co_await network->BindAccount(EAccount::Facebook, "fb-9", kUserId,
                                      [replies](EAccount type, const std::string& account, const Orvel::PBResp& r) {
                                          replies->push_back({account, r.code()});
                                      });
        *done = true;
    };
    // A refused bind still reaches the callback with its code and does not throw, since done would
    // otherwise stay false. The stored list stays empty.
    m_server.AccountAnswer(PBReq::BindAccount, 5, nullptr, "taken");
    bool done = false;
    bind(m_network.get(), &replies, &done);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(m_local->Record()->account_data_size(), 0);
    m_server.AccountAnswer(PBReq::BindAccount, 0, nullptr);
    for (int i = 0; i < 2; ++i) {
        done = false;
        bind(m_network.get(), &replies, &done);
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].code, 5);
    EXPECT_EQ(replies[0].type, "fb-9");
    EXPECT_EQ(m_local->Record()->account_data_size(), 1) << "bound twice, listed once";

    bool failed = false;
    // Unlike a bind, an unbind with a nonzero code throws, so the exception is caught here and
    // done is set on both paths.
    const auto unbind = [](Network* network, bool* done, bool* failed) -> Task<void> {
        try {
            co_await network->UnbindAccount(EAccount::Facebook, "fb-9");
        } catch (const HttpException&) {
            *failed = true;
        }
        *done = true;
    };
    // Code 6 must leave the entry in the list; only the later answer with code 0 removes it,
    // taking the count from 1 to 0.
    m_server.AccountAnswer(PBReq::UnbindAccount, 6, nullptr);
    done = false;
    unbind(m_network.get(), &done, &failed);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(m_local->Record()->account_data_size(), 1);
    m_server.AccountAnswer(PBReq::UnbindAccount, 0, nullptr);
    done = false;
    unbind(m_network.get(), &done, &failed);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(m_local->Record()->account_data_size(), 0);

    SaveUser("");
    const size_t before = m_server.AccountRequests().size();
    done = false;
    // Without a user id the call finishes at once, so done is checked without running any frames.
    unbind(m_network.get(), &done, &failed);
    EXPECT_TRUE(done);
    EXPECT_EQ(m_server.AccountRequests().size(), before) << "no user id: nothing sent";
}

// A nonzero code is raised as an event and leaves the save file alone; code 0 deletes the file and
// then asks the application to quit.
TEST_F(CloudSaveTest, DeletingTheAccountWipesTheSaveOnlyOnCodeZero) {
    std::vector<int32_t> events;
    m_network->OnGameResponseError.Add([&](int32_t code, const std::string&) { events.push_back(code); });
    const auto remove = [](Network* network, bool* done) -> Task<void> {
        co_await network->DeleteAccount(EAccount::Google, "g", {}, {});
        *done = true;
    };
    pb::DeleteAccountReply reply;
    reply.mutable_commonreply()->set_code(3);
    m_server.Respond("brindle/deleteuser", GameServerFake::Reply(reply));
    bool done = false;
    remove(m_network.get(), &done);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_THAT(events, ::testing::ElementsAre(3));
    EXPECT_TRUE(std::filesystem::exists(m_local->GetLocalDataPath()));
    EXPECT_TRUE(hooks.journal.empty());

    reply.mutable_commonreply()->set_code(0);
    m_server.Respond("brindle/deleteuser", GameServerFake::Reply(reply));
    done = false;
    remove(m_network.get(), &done);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_FALSE(std::filesystem::exists(m_local->GetLocalDataPath()));
    EXPECT_THAT(hooks.journal, ::testing::ElementsAre("QuitApplication"));
    // The request identifies the account by the stored user id, not by the "g" passed to the call.
    EXPECT_EQ(m_server.Last<pb::DeleteAccountRequest>("brindle/deleteuser").accountid(), kUserId);
}

TEST_F(CloudSaveTest, TheAppleRevocationNeedsItsThreeSettingsAndSendsTheForm) {
    // The address is answered from the start, so a count of zero means that no request was made,
    // not that one failed.
    m_server.Respond("auth/revoke", GameServerFake::Status(200));
    const auto revoke = [](Network* network, bool* done) -> Task<void> {
        co_await network->RevokeAppleToken();
        *done = true;
    };
    bool done = false;
    revoke(m_network.get(), &done);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(m_server.Count("auth/revoke"), 0u) << "no settings: nothing is sent";

    platform::device::Settings settings = ServerSettings(m_server.Host());
    settings.sdk["apple_client_id"] = "com.orvel.game";
    // The plus sign has to arrive as %2B, since a bare plus in a form body reads as a space; the
    // dot needs no escaping.
    settings.sdk["apple_client_secret"] = "a.b+c";
    settings.sdk["apple_revoke_url"] = "http://" + m_server.Host() + "/auth/revoke";
    Rebuild(settings);
    Install();
    // An empty token is still sent, as an empty field. In "t&1" the ampersand must become %26, or
    // it would end the token field early.
    for (const std::string token : {"", "t&1"}) {
        hooks.appleToken = token;
        done = false;
        revoke(m_network.get(), &done);
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    const std::vector<GameServerFake::Received> received = m_server.Requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].body, "client_id=com.orvel.game&client_secret=a.b%2Bc&token=");
    EXPECT_EQ(received[1].body, "client_id=com.orvel.game&client_secret=a.b%2Bc&token=t%261");
}

} // namespace
} // namespace orvel::net::test
