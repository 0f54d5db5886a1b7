/*
 * Carries the player state's server calls through a real request layer and HTTP client to a
 * scripted server, while the test decides when the held ones are answered. A pull or rank upload
 * goes through SendHeld, and a server thread parks its request in m_held; a callback filed for the
 * test later passes an answer to AnswerHeld, which wakes that thread and runs frames until the
 * player's wrapped callback has set `delivered`. User data and praise are answered at once from
 * canned replies. Held requests and their answers cross threads in m_held, under its mutex.
 */
#include "NetworkSeamServer.h"

#include "NetFixture.h"

#include "platform/device/Environment.h"

#include "PBRanklist.pb.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

namespace orvel::net::test {

namespace {

using orvel::test::GameServerFake;
using namespace std::chrono_literals;

const std::string kActivitys = "brindle/getallactivitys";
const std::string kResults = "brindle/user/caculateresult";
const std::string kRankUpload = "brindle/updateranklist";
const std::string kUpdateUser = "brindle/updateuser";
const std::string kPraise = "brindle/user/praise";

template <class T>
std::function<void(const T&)> Delivering(std::shared_ptr<bool> delivered, std::function<void(const T&)> then) {
    // The flag is shared because the callback runs frames later. It is set even when the player
    // passed no callback, so AnswerHeld's wait still ends.
    return [delivered, then](const T& value) {
        *delivered = true;
        if (then)
            then(value);
    };
}

// A failure counts as delivered too; otherwise a 503 from AnswerHeld would run frames until the
// time limit.
std::function<void(std::string_view)> DeliveringError(std::shared_ptr<bool> delivered,
                                                      std::function<void(std::string_view)> then) {
    return [delivered, then](std::string_view error) {
        *delivered = true;
        if (then)
            then(error);
    };
}

} // namespace

// Order matters: answers are scripted before the server starts, its host then goes into the device
// settings, and Device, LocalData, Http and Network are built in the order in which they refer to
// one another.
NetworkSeamServer::NetworkSeamServer(std::vector<std::string>& journal) : m_journal(journal) {
    // The activity pull enters the game first when there is no session, so this reply has to be
    // there. Its account is the u1 of the local record and the live user id.
    pb::EntergameReply entered;
    entered.mutable_user()->set_accountid("u1");
    entered.set_usertoken("seam-session");
    entered.mutable_commonreply();
    m_server.Respond("brindle/entergame", GameServerFake::Reply(entered));
    pb::UpdateUserDataReply updated;
    updated.mutable_commonreply();
    m_server.Respond(kUpdateUser, GameServerFake::Reply(updated));
    pb::PraiseUserCardReply praised;
    praised.mutable_commonreply();
    m_server.Respond(kPraise, GameServerFake::Reply(praised));
    for (const std::string& path : {kActivitys, kResults, kRankUpload})
        Hold(path);
    EXPECT_TRUE(m_server.Start());

    // The client is pumped once a frame, which is why waits on the test's side run frames instead
    // of blocking the thread.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
    platform::device::Settings settings;
    settings.gameHost = m_server.Host();
    settings.aesKey = platform::device::Secret(std::string(GameServerFake::kAccountKey));
    m_device = std::make_unique<platform::device::Device>(
        platform::device::DeviceOptions{.dataDir = m_dir.Path(),
                                        .settingsPath = std::nullopt,
                                        .settings = std::move(settings),
                                        .env = platform::device::FixedEnvironment({})});
    m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    m_prefs = std::make_unique<platform::prefs::Preferences>(m_dir / "prefs.json");
    m_local = std::make_unique<shell::LocalData>(
        shell::LocalDataServices{.device = *m_device, .prefs = *m_prefs, .clock = m_clock});
    m_local->InitData();
    ::Orvel::Match3::Config::PBKxPlayer record;
    // Without a local record, or with an empty user id in it, operations end before they send.
    record.set_user_id("u1");
    m_local->SavePlayerData(record);
    m_http = std::make_unique<Http>(
        HttpOptions{.client = m_client, .device = *m_device, .localData = m_local.get(), .country = {}});
    m_network = std::make_unique<Network>(NetworkOptions{
        .http = *m_http, .localData = m_local.get(), .liveUserId = [] { return std::string("u1"); }, .hooks = nullptr});
    m_seam.Bind(*m_network, m_local.get());
}

NetworkSeamServer::~NetworkSeamServer() {
    // Requests still held are let go, so the server's threads can stop.
    std::lock_guard lock(m_held->mutex);
    // Set under the mutex, so a handler about to wait cannot miss it. The lock is released when
    // this body ends, before m_server is destroyed, so held handlers can wake and answer 503.
    m_held->closing = true;
    m_held->changed.notify_all();
}

void NetworkSeamServer::Hold(const std::string& path) {
    // Runs on a server thread. It captures the shared m_held, not `this`, so the state stays valid
    // for a handler that finishes late.
    m_server.Handle(path, [held = m_held, path](const GameServerFake::Received& request) {
        std::unique_lock lock(held->mutex);
        std::vector<Held>& onPath = held->byPath[path];
        // Kept as an index because another request on the path may reallocate the vector during
        // the wait.
        const size_t index = onPath.size();
        onPath.push_back({request.body, std::nullopt});
        held->changed.notify_all();
        // The wait releases the mutex, so other requests can arrive and AnswerHeld can store.
        // After 10 seconds, or at closing, an unanswered request gets the 503 below.
        held->changed.wait_for(lock, 10s,
                               [&] { return held->closing || held->byPath[path][index].answer.has_value(); });
        return held->byPath[path][index].answer.value_or(GameServerFake::Status(503));
    });
}

bool NetworkSeamServer::RunUntil(const std::function<bool()>& done) {
    // Shorter than the handler's 10 seconds. The client's own 5-second time-out is shorter still,
    // so a held request has to be answered within that.
    return RunFramesUntil(m_engine, done, 8s);
}

size_t NetworkSeamServer::SendHeld(const std::string& path, const std::function<void()>& send) {
    const auto arrived = [this, &path] {
        std::lock_guard lock(m_held->mutex);
        return m_held->byPath[path].size();
    };
    // The count before sending is the new request's index: with two already held it is 2, and the
    // wait ends once the count is 3. This needs one send at a time on a path.
    const size_t index = arrived();
    send();
    EXPECT_TRUE(RunUntil([&] { return arrived() > index; })) << path << " did not reach the server";
    return index;
}

void NetworkSeamServer::AnswerHeld(const std::string& path, size_t index, Answer answer,
                                   const std::shared_ptr<bool>& delivered) {
    {
        // The lock ends with this block: the handler needs the mutex to wake and answer, so
        // running frames under it would stall the reply.
        std::lock_guard lock(m_held->mutex);
        std::vector<Held>& onPath = m_held->byPath[path];
        // Leaves without waiting, as when onError is called after onReply, or when the request
        // failed to arrive.
        if (index >= onPath.size() || onPath[index].answer)
            return;
        onPath[index].answer = std::move(answer);
        m_held->changed.notify_all();
    }
    EXPECT_TRUE(RunUntil([&] { return *delivered; })) << "the answer on " << path << " did not reach the player";
}

std::string NetworkSeamServer::HeldBody(const std::string& path, size_t index) {
    std::lock_guard lock(m_held->mutex);
    const std::vector<Held>& onPath = m_held->byPath[path];
    // Copies the body under the lock, since later requests may move the entries; an index without
    // an entry gives an empty string.
    return index < onPath.size() ? onPath[index].body : std::string();
}

void NetworkSeamServer::UploadPlayerData() {
    m_journal.push_back("upload");
    if (throwOnUpload)
        throw std::runtime_error("no session");
    m_seam.UploadPlayerData();
}

template <class Reply, class Send>
void NetworkSeamServer::SendHeldPull(const std::string& path, std::string_view journalLine, Send send,
                                     std::vector<std::function<void(const Reply&)>>& replies,
                                     std::vector<std::function<void(std::string_view)>>& errors) {
    m_journal.emplace_back(journalLine);
    // One flag joins the player's two callbacks with the two filed for the test, so either outcome
    // ends the wait. Both vectors grow together, so entry i of each answers the same pull.
    auto delivered = std::make_shared<bool>(false);
    const size_t index = SendHeld(path, [&] { send(delivered); });
    replies.push_back([this, path, index, delivered](const Reply& reply) {
        AnswerHeld(path, index, GameServerFake::Reply(reply), delivered);
    });
    // The text passed in is dropped: the failure is made on the wire by a 503, and the player
    // hears the request layer's own error.
    errors.push_back([this, path, index, delivered](std::string_view) {
        AnswerHeld(path, index, GameServerFake::Status(503), delivered);
    });
}

void NetworkSeamServer::GetAllActivitys(std::function<void(const ::pb::GetAllActivitysReply&)> onReply,
                                        std::function<void(std::string_view)> onError) {
    SendHeldPull(
        kActivitys, "pull activities",
        [&](const std::shared_ptr<bool>& delivered) {
            m_seam.GetAllActivitys(Delivering(delivered, std::move(onReply)), DeliveringError(delivered, onError));
        },
        activityReplies, activityErrors);
}

void NetworkSeamServer::GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)> onReply,
                                              std::function<void(std::string_view)> onError) {
    SendHeldPull(
        kResults, "pull results",
        [&](const std::shared_ptr<bool>& delivered) {
            m_seam.GetUserCaculateResult(Delivering(delivered, std::move(onReply)),
                                         DeliveringError(delivered, onError));
        },
        resultReplies, resultErrors);
}

void NetworkSeamServer::UpdateUserData(const schema::protocol::UserDataArgs& args,
                                       std::function<void(int32_t)> onReply) {
    m_journal.push_back("update user data");
    // Last() below needs this request to have arrived, so the wait checks that the count has
    // passed this value as well as the callback.
    const size_t before = m_server.Count(kUpdateUser);
    auto delivered = std::make_shared<bool>(false);
    m_seam.UpdateUserData(args, [delivered, onReply](int32_t code) {
        *delivered = true;
        if (onReply)
            onReply(code);
    });
    EXPECT_TRUE(RunUntil([&] { return *delivered && m_server.Count(kUpdateUser) > before; }));
    const auto sent = m_server.Last<pb::UpdateUserDataRequest>(kUpdateUser);
    UserDataUpload upload;
    upload.level = sent.level();
    upload.infinityLevel = sent.unlimitlevel();
    upload.lastTaskId = sent.taskid();
    upload.makeUps = {sent.playermakeups().begin(), sent.playermakeups().end()};
    upload.customizeSuits = static_cast<size_t>(sent.customizesuits_size());
    userData.push_back(std::move(upload));
    userDataReplies.push_back([](int32_t) {}); // answered over the wire already
}

void NetworkSeamServer::UploadPraiseData(std::string_view targetId, int32_t count,
                                         std::function<void(int32_t)> onReply) {
    m_journal.push_back(fmt::format("praise {} {}", targetId, count));
    const size_t before = m_server.Count(kPraise);
    m_seam.UploadPraiseData(targetId, count, std::move(onReply));
    // Waits for the arrival, not for the reply, so onReply may still be outstanding on return.
    EXPECT_TRUE(RunUntil([&] { return m_server.Count(kPraise) > before; }));
    const auto sent = m_server.Last<pb::PraiseUserCardRequest>(kPraise);
    EXPECT_EQ(sent.targetid(), targetId);
    EXPECT_EQ(sent.praise(), count);
}

void NetworkSeamServer::UploadPveRankInfo(int32_t score, uint32_t rankId, std::string_view otherData,
                                          uint32_t secondRankId, std::function<void(std::optional<int32_t>)> onReply,
                                          std::function<void(std::string_view)> onError) {
    m_journal.push_back(fmt::format("rank {} {}", rankId, score));
    auto delivered = std::make_shared<bool>(false);
    const size_t index = SendHeld(kRankUpload, [&] {
        m_seam.UploadPveRankInfo(
            score, rankId, otherData, secondRankId,
            [delivered, onReply](std::optional<int32_t> code) {
                *delivered = true;
                if (onReply)
                    onReply(code);
            },
            DeliveringError(delivered, onError));
    });
    pb::UpdateUserRankRequest sent;
    sent.ParseFromString(HeldBody(kRankUpload, index));
    RankUpload upload;
    upload.score = sent.rankdata().base().score();
    upload.rankId = sent.rankid();
    upload.otherData = sent.rankdata().otherdata();
    upload.secondRankId = sent.secondrankid();
    upload.onReply = [this, index, delivered](std::optional<int32_t> code) {
        pb::UpdateUserRankReply reply;
        // No code leaves the status out of the reply altogether, which is not the same as code 0.
        if (code)
            reply.mutable_commonreply()->set_code(*code);
        AnswerHeld(kRankUpload, index, GameServerFake::Reply(reply), delivered);
    };
    upload.onError = [this, index, delivered](std::string_view) {
        AnswerHeld(kRankUpload, index, GameServerFake::Status(503), delivered);
    };
    rankUploads.push_back(std::move(upload));
}

} // namespace orvel::net::test
