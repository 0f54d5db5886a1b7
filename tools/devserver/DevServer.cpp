/*
 * Runs the development game server on a GameServerFake, with its users, sessions and verified
 * payments in memory. The constructor completes the world, turns seeded users into m_users
 * entries, registers its own handlers, gives the other operations a fixed reply, then adds the
 * routes of the event, guild, contest and other worlds. Game requests arrive through Route and
 * lock m_mutex where they need it, while account requests run entirely under the lock RouteAccount
 * takes. EnterGame issues the session token that ChargeVerify resolves to an account, and a spin
 * verified there is what GetRandNum spends.
 */
#include "DevServer.h"
#include "RouteReplies.h"
#include "EventRoutes.h"
#include "LimitMakeUpRoutes.h"
#include "BigExchangeRoutes.h"
#include "PveRoutes.h"
#include "RankPvpRoutes.h"
#include "RankRewardRoutes.h"
#include "NewPveRoutes.h"

#include "GuildRoutes.h"
#include "GvgRoutes.h"
#include "InfiniteLevelRoutes.h"
#include "GuildCollectRoutes.h"

#include "LiveRoomRoutes.h"
#include "PlayerRankRoutes.h"
#include "ContestRoutes.h"
#include "LotteryRoutes.h"

#include "FlipCardRoutes.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "net/OperationTable.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "schema/protocol/PaymentRules.h"

#include "PBActivity.pb.h"
#include "PBCharge.pb.h"

#include <algorithm>
#include <chrono>

namespace orvel::tools::devserver {

namespace {

namespace log = platform::log;
namespace cfg = ::Orvel::Match3::Config;
using Orvel::PBReq;
using test::GameServerFake;

// Account channel codes of this server.
constexpr int32_t kNoSuchUser = 1;
// Also used in game API replies, for an unreadable or empty payment verification and for a slot
// draw without an order.
constexpr int32_t kBadRequest = 2;
constexpr int32_t kAccountTaken = 3;
constexpr int32_t kNotBound = 4;
// The content's pay row 777 (the slot machine's spin) and the multipliers of PBKxActivityOnedollar.
constexpr std::string_view kSlotSpinProduct = "orvel.pay.777";
// Both bounds can be drawn, so a spin gives 3, 4 or 5.
constexpr int32_t kSlotMinMultiplier = 3;
constexpr int32_t kSlotMaxMultiplier = 5;

// Sets the reply's CommonReply (every game API reply has one; the client reads its code).
void SetStatus(google::protobuf::Message& reply, int32_t code, std::string_view msg = {}) {
    // The field is looked up by name through reflection because the reply types share no base
    // class that has it. A message without such a field is left as it is.
    const auto* field = reply.GetDescriptor()->FindFieldByName("CommonReply");
    if (field == nullptr || field->type() != google::protobuf::FieldDescriptor::TYPE_MESSAGE)
        return;
    // The cast relies on the field named CommonReply being a pb::CommonReply. The type test above
    // only shows that it is some message.
    auto& status = static_cast<pb::CommonReply&>(*reply.GetReflection()->MutableMessage(&reply, field));
    status.set_code(code);
    status.set_msg(std::string(msg));
}

// The reply is taken by value, so a caller's half-filled reply can be passed on and still carries
// its proper message type.
template <class Reply> GameServerFake::Answer NoSuchUser(Reply reply) {
    SetStatus(reply, kNoSuchUser, "no such user");
    return GameServerFake::Reply(reply);
}

GameServerFake::AccountResult Fail(int32_t code, std::string msg) {
    return {.code = code, .msg = std::move(msg), .data = {}};
}

GameServerFake::AccountResult Data(const google::protobuf::Message& inner) {
    return {.code = 0, .msg = {}, .data = inner.SerializeAsString()};
}

// Opens the two layers of an upload: the request's data is a pack, and the pack holds the version
// and the player record as serialized bytes. It stops at the first part that does not parse, so
// the outputs are usable only when it returns true.
bool ReadPack(const Orvel::PBReq& request, Orvel::PBPack& pack, cfg::PBPlayerVersion& version,
              cfg::PBKxPlayer& record) {
    return pack.ParseFromString(request.data()) && version.ParseFromString(pack.version()) &&
           record.ParseFromString(pack.data());
}

// The type is part of the identity: the same account text under two types is two different
// accounts.
bool SameAccount(const Orvel::PBAccount& a, const Orvel::PBAccount& b) {
    return a.type() == b.type() && a.account() == b.account();
}

int64_t NowUnix() {
    return platform::RunClockUnixSeconds();
}

} // namespace

// The anchor is the real run clock without the shift, taken once. The world's activity windows
// hang on it, so changing the shift moves the server's time through fixed windows and does not
// drag the windows along.
DevServer::DevServer(GameServerFake& server, DevSeed seed, int64_t clockShift)
    : m_server(server), m_seed(std::move(seed)), m_clockShift(clockShift), m_worldAnchor(NowUnix()) {
    // These calls complete the world with their activities and other data. They have to come
    // before the route functions below are given the world, and an activity the seed lists keeps
    // the seed's row where they go through AddActivity.
    AddLimitMakeUpWorld(m_seed.world);
    AddFlipCardActivity(m_seed.world);
    AddGvgActivity(m_seed.world);
    for (SeedUser& seeded : m_seed.users) {
        // A user_id that the seed lists twice ends up as one user with the values of the later
        // entry, since each field is assigned again.
        User& user = m_users[seeded.userId];
        user.record = seeded.player.SerializeAsString();
        user.version = seeded.version;
        user.accounts = seeded.accounts;
        user.server.set_accountid(seeded.userId);
        // Name and level are kept twice, inside the serialized record and in the game API's user.
        // They are copied here so both sides agree from the start, as PostPack and CreatePack do
        // later.
        user.server.mutable_base()->set_name(seeded.player.user_name());
        user.server.mutable_base()->set_level(seeded.player.level());
    }
    // From here on m_users is the only place that holds users. The seed's list would go stale with
    // the first upload.
    m_seed.users.clear();
    AddBigExchangeWorld(m_seed.world);
    AddGuildCollectActivity(m_seed.world);

    Route("brindle/getentry", &DevServer::Entry);
    Route("brindle/entergame", &DevServer::EnterGame);
    Route("brindle/abtest", &DevServer::AbTest);
    Route("brindle/user/notices", &DevServer::Notices);
    Route("brindle/getallactivitys", &DevServer::Activities);
    Route("brindle/activity/state", &DevServer::ActivityState);
    Route("brindle/activity/signup", &DevServer::ActivitySignUp);
    Route("brindle/getranklist", &DevServer::RankList);
    Route("brindle/user/caculateresult", &DevServer::Results);
    Route("brindle/updateuser", &DevServer::UpdateUser);
    Route("brindle/user/simpledata", &DevServer::SimpleUser);
    Route("brindle/user/praise", &DevServer::Praise);
    Route("brindle/setheadurl", &DevServer::SetHeadUrl);
    Route("brindle/chargeverify", &DevServer::ChargeVerify);
    Route("brindle/deleteuser", &DevServer::DeleteUser);
    Route("brindle/getrandnum", &DevServer::GetRandNum);
    AddMailRoutes();

    RouteAccount(PBReq::GetVersion, &DevServer::GetVersion);
    RouteAccount(PBReq::GetPlayer, &DevServer::GetPlayer);
    RouteAccount(PBReq::PostPack, &DevServer::PostPack);
    RouteAccount(PBReq::CreatePack, &DevServer::CreatePack);
    RouteAccount(PBReq::GetUserId, &DevServer::GetUserId);
    RouteAccount(PBReq::BindAccount, &DevServer::BindAccount);
    RouteAccount(PBReq::UnbindAccount, &DevServer::UnbindAccount);
    RouteAccount(PBReq::GetAccounts, &DevServer::GetAccounts);

    // Every other operation of the game API: its reply with code 0.
    for (const net::OperationRow& row : net::kOperations)
        AnswerDefaultBody(row.ServerPath(), net::DefaultReplyBody(row));
    // Each path returned by these functions goes into m_storePaths, so a later AnswerDefault for
    // it does not replace the live answer with a fixed one.
    for (std::string_view path :
         AddEventRoutes(m_server, m_seed.world, [this](std::string_view token) { return SessionAccount(token); }))
        m_storePaths.insert(std::string(path));
    for (std::string_view path : AddPveRoutes(m_server, m_seed.world)) m_storePaths.insert(std::string(path));
    for (std::string_view path : AddRankPvpRoutes(m_server, m_seed.world)) m_storePaths.insert(std::string(path));
    // The ladder answers its own lists, takes and states before the guild events wrap those paths.
    for (const std::string& path : AddPlayerRankRoutes(
             m_server, m_seed.world,
             {.rankList = [this](const Received& r) { return RankList(r); },
              .activityState = [this](const Received& r) { return ActivityState(r); }}))
        m_storePaths.insert(path);
    // The guild world answers its paths itself.
    const GuildWorldOptions guilds{.now = [this] { return Now(); },
                                   .nameOf = [this](std::string_view id) {
                                       // The guild world calls this while it holds its own lock,
                                       // so the order is guild lock first, then m_mutex. Calling
                                       // into the guild world with m_mutex held would reverse that
                                       // order and could deadlock. An unknown id gives an empty
                                       // name.
                                       std::lock_guard lock(m_mutex);
                                       const User* user = FindUser(id);
                                       return user != nullptr ? user->server.base().name() : std::string();
                                   },
                                   .chatEntries = m_seed.world.clubChatEntries};
    // The address of m_guildEnterGame is passed along with the routes, and EnterGame calls it to
    // fill the guild part of its reply.
    for (std::string& path : AddGuildRoutes(m_server, guilds, &m_guildEnterGame))
        m_storePaths.insert(std::move(path));
    for (std::string& path : AddGuildCollectRoutes(m_server)) m_storePaths.insert(std::move(path));
    for (const std::string& path : AddLotteryRoutes(
             m_server, [this] { return Now(); }, &m_lotteryTallies))
        m_storePaths.insert(path);
    for (const std::string& path :
         AddLiveRoomRoutes(m_server, {.now = [this] { return Now(); }, .robots = m_seed.world.robots}))
        m_storePaths.insert(path);
    for (const std::string& path : AddGvgRoutes(m_server)) m_storePaths.insert(path);
    for (const std::string& path : AddInfiniteLevelRoutes(m_server)) m_storePaths.insert(path);
    for (const std::string& path : AddRankRewardRoutes(m_server)) m_storePaths.insert(path);
    // The contest gets its own copy of the robots, so it has to be built after the calls that
    // complete the world. EnterGame, RankList and Results use m_contest without a null test.
    m_contest = std::make_shared<ContestWorld>(ContestWorldOptions{
        .now = [this] { return Now(); }, .robots = m_seed.world.robots, .startVotes = m_seed.world.contestStartVotes});
    for (const std::string& path : AddContestRoutes(m_server, *m_contest)) m_storePaths.insert(path);
}

// No lock is taken here, unlike in RouteAccount: a game handler locks for itself, because
// EnterGame has to let go of m_mutex in between and SessionAccount locks on its own.
void DevServer::Route(std::string_view path, Answer (DevServer::*answer)(const Received&)) {
    m_storePaths.insert(std::string(path));
    m_server.Handle(path, [this, answer](const Received& request) { return (this->*answer)(request); });
}

void DevServer::RouteAccount(PBReq::EType type, AccountResult (DevServer::*answer)(const PBReq&)) {
    m_server.AccountHandle(type, [this, answer](const PBReq& request) {
        // The lock covers the whole account handler, so these handlers must not call Player,
        // Version, UserCount or SessionAccount, which lock m_mutex again.
        std::lock_guard lock(m_mutex);
        const AccountResult result = (this->*answer)(request);
        log::Info("[devserver] account {} for '{}': code {}", PBReq::EType_Name(request.type()), request.user_id(),
                  result.code);
        return result;
    });
}

void DevServer::AnswerDefault(std::string_view path, const google::protobuf::Message& reply) {
    // The caller's message is constant and known only by its base type, so New() makes an empty
    // one of the same type to copy into before the code is set.
    std::unique_ptr<google::protobuf::Message> answer(reply.New());
    answer->CopyFrom(reply);
    SetStatus(*answer, 0);
    AnswerDefaultBody(path, GameServerFake::Reply(*answer).body);
}

void DevServer::AnswerDefaultBody(std::string_view path, std::string body) {
    // The lookup uses the normalized path, so entries of m_storePaths have to be stored in that
    // form to be found.
    if (m_storePaths.contains(GameServerFake::Normal(path)))
        return;
    // The body is serialized once and captured by value, so each request to this path gets the
    // same bytes whatever it asks.
    const Answer fixed{.kind = Answer::Kind::Body, .status = 200, .body = std::move(body)};
    m_server.Handle(path, [fixed](const Received&) { return fixed; });
}

std::optional<cfg::PBKxPlayer> DevServer::Player(std::string_view userId) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_users.find(userId);
    if (it == m_users.end())
        return std::nullopt;
    // Parsed anew on each call from the stored bytes, so the caller gets a copy that later uploads
    // do not touch.
    cfg::PBKxPlayer player;
    player.ParseFromString(it->second.record);
    return player;
}

std::optional<cfg::PBPlayerVersion> DevServer::Version(std::string_view userId) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_users.find(userId);
    return it == m_users.end() ? std::nullopt : std::optional<cfg::PBPlayerVersion>(it->second.version);
}

size_t DevServer::UserCount() const {
    std::lock_guard lock(m_mutex);
    return m_users.size();
}

// Searches the rank list robots only, not pveRobots. The pointer leads into the seed's vector and
// holds as long as that vector is not changed.
const WorldRobot* DevServer::FindRobot(std::string_view userId) const {
    const auto& robots = m_seed.world.robots;
    const auto it = std::find_if(robots.begin(), robots.end(), [&](const WorldRobot& r) { return r.userId == userId; });
    return it == robots.end() ? nullptr : &*it;
}

// A robot's card: its name, level, look, likes and badges (keyed by activity id, as players' are).
void DevServer::RobotCard(const WorldRobot& robot, pb::SimpleUser& card) {
    card.set_accountid(robot.userId);
    card.set_name(robot.name);
    card.set_level(robot.level);
    card.set_avatar(fmt::format("{}", fmt::join(robot.look, ",")));
    card.set_praise(robot.praise);
    for (const auto& [activity, badge] : robot.badges) {
        (*card.mutable_badgedata())[std::to_string(activity)].set_badgeid(badge);
    }
}

// The caller must hold m_mutex, and may use the pointer only while it does, since DeleteUser can
// remove the user as soon as the lock is free. An unknown id gives null.
DevServer::User* DevServer::FindUser(std::string_view userId) {
    const auto it = m_users.find(userId);
    return it == m_users.end() ? nullptr : &it->second;
}

// Goes through the accounts of all users, as no index is kept. BindAccount refuses an account that
// another user has, so among accounts bound there the first match is the only one. An empty string
// means that nobody has it.
std::string DevServer::BoundUser(const Orvel::PBAccount& account) const {
    for (const auto& [id, user] : m_users) {
        if (std::any_of(user.accounts.begin(), user.accounts.end(),
                        [&](const Orvel::PBAccount& bound) { return SameAccount(bound, account); }))
            return id;
    }
    return {};
}

std::string DevServer::NewUserId() {
    std::string id;
    do {
        // The counter moves on even when an id is taken, so seeded ids are stepped over: with the
        // counter at 100001 and QT100001 in the seed, the new user becomes QT100002.
        id = "QT" + std::to_string(m_nextUser++);
    } while (m_users.contains(id));
    return id;
}

// ===== game API =====

std::optional<std::string> DevServer::SessionAccount(std::string_view userToken) const {
    // Locks m_mutex itself, so code that holds the lock must not call it. A token that was never
    // issued, or was replaced by a later entry to the game, gives no account.
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(userToken);
    return it != m_sessions.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

DevServer::Answer DevServer::Entry(const Received&) {
    pb::GetEntryReply reply;
    // The client is sent back to this same server for the game API.
    reply.set_serverurl(m_server.Host());
    return Ok(reply);
}

DevServer::Answer DevServer::EnterGame(const Received& request) {
    const auto entry = Parsed<pb::EntergameRequest>(request);
    pb::EntergameReply reply;
    {
        // Only an account this server holds (seeded, or signed up through the account channel) gets a session.
        std::lock_guard lock(m_mutex);
        if (FindUser(entry.accountid()) == nullptr) {
            log::Warning("[devserver] '{}' is not an account of this server: no session", entry.accountid());
            return NoSuchUser(reply);
        }
    }
    // The guild world's part first: it asks this server for names under its own lock.
    m_guildEnterGame(entry.accountid(), *reply.mutable_user());
    // The lock was released for the guild call, so the user is looked up again: the earlier check
    // says nothing about what happened since.
    std::lock_guard lock(m_mutex);
    User* user = FindUser(entry.accountid());
    if (user == nullptr) {
        return NoSuchUser(reply); // deleted meanwhile
    }
    // The stored user is merged over the guild part, not assigned, because an assignment would
    // wipe what the guild world has just written. A plain field set on both sides takes the stored
    // user's value.
    reply.mutable_user()->MergeFrom(user->server);
    m_contest->FillEnterGame(entry.accountid(), *reply.mutable_user());
    // One session per account: entering again ends the one before.
    std::erase_if(m_sessions, [&](const auto& session) { return session.second == entry.accountid(); });
    // The counter makes each token new, so a token from an earlier entry cannot match the session
    // created now.
    reply.set_usertoken("dev-session-" + std::to_string(m_nextToken++));
    m_sessions[reply.usertoken()] = entry.accountid();
    // The client is given the shifted time, the same one the activity windows and the contest are
    // measured by.
    reply.set_servertimenowstamp(Now());
    for (const auto& [key, value] : m_seed.serverConfig) {
        pb::ServerConfigDetail& detail = (*reply.mutable_serverconfig())[key];
        detail.set_key(key);
        detail.set_value(value);
    }
    log::Info("[devserver] {} entered the game", entry.accountid());
    return Ok(reply);
}

DevServer::Answer DevServer::AbTest(const Received&) {
    pb::GetABTestReply reply;
    *reply.mutable_results() = m_seed.abTests;
    return Ok(reply);
}

DevServer::Answer DevServer::Notices(const Received&) {
    return Ok(pb::GetNoticesReply());
}

int64_t DevServer::Now() const {
    // No lock is needed for this, so the worlds can use it as their clock while m_mutex is held,
    // as it is around the contest's FillEnterGame.
    return NowUnix() + m_clockShift.load();
}

void DevServer::SetClockShift(int64_t clockShift) {
    m_clockShift.store(clockShift);
}

DevServer::Answer DevServer::Activities(const Received&) {
    pb::GetAllActivitysReply reply;
    for (const pb::ActivityEntry& activity : m_seed.activities)
        *reply.add_activitys() = activity;
    // The world's activities are listed until their reward tail is over.
    const int64_t start = m_worldAnchor - DevWorld::kBeforeSeconds;
    const int64_t end = m_worldAnchor + DevWorld::kAfterSeconds;
    // The list outlives the window by the reward day, so the client can still find an activity
    // whose results are due. With the server just started, a shift of 864000 s reaches the end and
    // stays listed, while 950400 s is past the tail and drops the world's rows.
    if (Now() < end + DevWorld::kRewardTailSeconds) {
        for (const WorldActivity& world : m_seed.world.activities) {
            pb::ActivityEntry& entry = *reply.add_activitys();
            entry.set_aid(world.aid);
            // The activity id doubles as the type, as the world's rows carry no type of their own.
            entry.set_type(world.aid);
            entry.set_seqid(1);
            entry.set_status(1);
            entry.set_stime(start);
            // The end time sent is the end of play. The reward tail is not part of it and shows
            // only in the state reply.
            entry.set_etime(end);
            entry.set_version(world.version);
            entry.set_show(1);
        }
    }
    return Ok(reply);
}

DevServer::Answer DevServer::ActivityState(const Received& request) {
    const auto asked = Parsed<pb::GetActivityStateRequest>(request);
    pb::GetActivityStateReply reply;
    reply.mutable_commonreply()->set_code(0);
    const int64_t now = Now();
    const int64_t start = m_worldAnchor - DevWorld::kBeforeSeconds;
    const int64_t end = m_worldAnchor + DevWorld::kAfterSeconds;
    // Closed is the starting point, so an activity the world does not list, and one outside its
    // window and tail, both get this answer.
    reply.set_state(pb::GetActivityStateReply::ActivityClose);
    for (const WorldActivity& world : m_seed.world.activities) {
        if (world.aid != asked.activityid()) {
            continue;
        }
        // The window includes its start and excludes its end, so at the very second of the end the
        // state is already ActivityRwd. The seed's state and data count only inside the window.
        if (now >= start && now < end) {
            reply.set_state(static_cast<pb::GetActivityStateReply::ActivityState>(world.state));
            reply.set_activitydata(world.data);
        } else if (now >= end && now < end + DevWorld::kRewardTailSeconds) {
            reply.set_state(pb::GetActivityStateReply::ActivityRwd);
            reply.set_activitydata(R"({"HasCaculate": 0})");
        }
    }
    return Ok(reply);
}

DevServer::Answer DevServer::ActivitySignUp(const Received&) {
    pb::ActivitySignUpReply reply;
    // The sign-up is not stored: each player is put into group 1 for both kinds of battle,
    // whichever activity was asked for.
    reply.mutable_commonreply()->set_code(0);
    reply.mutable_pvedata()->set_groupid(1);
    reply.set_gvggroupid(1);
    return Ok(reply);
}

DevServer::Answer DevServer::RankList(const Received& request) {
    const auto asked = Parsed<pb::GetUserRankDataRequest>(request);
    // These three lists have their own sources and must be answered before the general list, which
    // knows only the robots' seeded scores. The casts are there because the request's rank id is
    // unsigned.
    if (asked.rankid() == static_cast<uint32_t>(kPveRankId)) {
        return Ok(PveRankList(m_seed.world, asked));
    }
    if (asked.rankid() == static_cast<uint32_t>(kNewPveRankId)) {
        return Ok(NewPveRankList(m_seed.world, asked));
    }
    if (asked.rankid() == static_cast<uint32_t>(kContestRankId)) {
        return Ok(m_contest->RankList(asked.accountid()));
    }
    // No lock is taken here, nor in Activities and ActivityState, so the seed's world must not be
    // changed once requests are served.
    std::vector<const WorldRobot*> ranked;
    for (const WorldRobot& robot : m_seed.world.robots) {
        if (robot.scores.contains(static_cast<int32_t>(asked.rankid()))) {
            ranked.push_back(&robot);
        }
    }
    // Looks up with at(), which throws on a missing key. It may be used only on the robots kept by
    // the filter above.
    const auto score = [&](const WorldRobot* robot) { return robot->scores.at(static_cast<int32_t>(asked.rankid())); };
    // A stable sort keeps the seed's order among equal scores: 12, 40 and 12 become 40, then the
    // first 12, then the second.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const WorldRobot* a, const WorldRobot* b) { return score(a) > score(b); });
    pb::GetUserRankDataReply reply;
    reply.mutable_commonreply()->set_code(0);
    for (const WorldRobot* robot : ranked) {
        pb::PackRankData& row = *reply.add_rankdata();
        row.mutable_base()->set_userid(robot->userId);
        row.mutable_base()->set_name(robot->name);
        row.mutable_base()->set_score(score(robot));
        row.set_otherdata(fmt::format("{}", fmt::join(robot->look, ",")));
    }
    // The player, below every robot.
    reply.set_rank(static_cast<int32_t>(ranked.size()) + 1);
    return Ok(reply);
}

DevServer::Answer DevServer::Results(const Received& request) {
    pb::GetUserCaculateResultReply reply;
    m_contest->AddResults(Parsed<pb::GetUserCaculateResultRequest>(request).accountid(), reply);
    return Ok(reply);
}

DevServer::Answer DevServer::UpdateUser(const Received& request) {
    const auto update = Parsed<pb::UpdateUserDataRequest>(request);
    std::lock_guard lock(m_mutex);
    // An unknown account changes nothing and is answered like a known one. The level written here
    // holds until the next PostPack, which sets it from the uploaded record.
    if (User* user = FindUser(update.accountid())) {
        pb::UserBaseDB& base = *user->server.mutable_base();
        base.set_level(update.level());
        base.set_unlimitlevel(update.unlimitlevel());
        base.set_endlevel(update.endlevel());
        base.set_taskid(update.taskid());
    }
    return Ok(pb::UpdateUserDataReply());
}

DevServer::Answer DevServer::SimpleUser(const Received& request) {
    const auto query = Parsed<pb::GetSimpleUserDataRequest>(request);
    std::lock_guard lock(m_mutex);
    pb::GetSimpleUserDataReply reply;
    // Users are searched before robots, so a seeded user with a robot's id hides that robot's
    // card.
    const User* user = FindUser(query.targetid());
    if (user == nullptr) {
        if (const WorldRobot* robot = FindRobot(query.targetid())) {
            RobotCard(*robot, *reply.mutable_usercard());
            return Ok(reply);
        }
        return NoSuchUser(reply);
    }
    pb::SimpleUser& card = *reply.mutable_usercard();
    card.set_accountid(query.targetid());
    card.set_name(user->server.base().name());
    card.set_level(user->server.base().level());
    card.set_unlimitlevel(user->server.base().unlimitlevel());
    card.set_avatar(user->server.base().avatar());
    card.set_headurl(user->server.base().headurl());
    // The likes are kept beside the server user and not in it, so they have to be added to the
    // card separately.
    card.set_praise(user->praise);
    return Ok(reply);
}

// Likes given on a card: added to its owner's count, which the card then shows.
DevServer::Answer DevServer::Praise(const Received& request) {
    const auto praise = Parsed<pb::PraiseUserCardRequest>(request);
    std::lock_guard lock(m_mutex);
    pb::PraiseUserCardReply reply;
    // Only users collect likes here. A robot's card has a fixed count from the seed, and liking
    // one is answered as no such user.
    User* user = FindUser(praise.targetid());
    if (user == nullptr)
        return NoSuchUser(reply);
    // Zero or a negative number is answered like any other but leaves the count alone, so likes
    // cannot be taken away.
    if (praise.praise() > 0)
        user->praise += praise.praise();
    log::Info("[devserver] {} likes for '{}': {} in all", praise.praise(), praise.targetid(), user->praise);
    return Ok(reply);
}

// A player's head: the look (and its digest) that other players' cards are drawn from, and the name.
DevServer::Answer DevServer::SetHeadUrl(const Received& request) {
    const auto head = Parsed<pb::SetUserHeadUrlRequest>(request);
    std::lock_guard lock(m_mutex);
    pb::SetUserHeadUrlReply reply;
    User* user = FindUser(head.accountid());
    if (user == nullptr)
        return NoSuchUser(reply);
    pb::UserBaseDB& base = *user->server.mutable_base();
    // An empty field means no change, so a client can send just the part it wants to set. The name
    // is also written by PostPack, which replaces it with the one in the uploaded record.
    if (!head.avatar().empty())
        base.set_avatar(head.avatar());
    if (!head.headurl().empty())
        base.set_headurl(head.headurl());
    if (!head.name().empty())
        base.set_name(head.name());
    log::Info("[devserver] head of '{}' set", head.accountid());
    return Ok(reply);
}

// A store server's verdict: a Google Play token the seed does not list gets the seed's Google Play verdict,
// an App Store receipt it does not list is refused, an empty body, one that does not parse or one that no
// session of this server signs is refused. The player is the session's account (never the AccountID written).
// A token or receipt verified once belongs to that player: the same player asking again is answered that it was
// verified already (valid, "verified before": whether the goods were granted is the client's record; a receipt with the
// App Store's also-verified code, a Google Play token with code 0, the only one its client takes), anyone else is
// refused, and nothing is counted twice.
DevServer::Answer DevServer::ChargeVerify(const Received& request) {
    pb::PayVarifyRequest verify;
    pb::PayVarifyReply reply;
    if (!verify.ParseFromString(request.body)) {
        log::Warning("[devserver] a pay verification whose body does not parse: refused");
        SetStatus(reply, kBadRequest, "unreadable request");
        return GameServerFake::Reply(reply);
    }
    // An empty body needs its own check after the parse, because protobuf reads zero bytes as a
    // valid message with each field unset.
    if (request.body.empty()) {
        log::Warning("[devserver] a pay verification without a body: refused");
        SetStatus(reply, kBadRequest, "empty request");
        return GameServerFake::Reply(reply);
    }
    const bool appStore = verify.chargetype() == 1;
    // The order belongs to the account of the session that sends it, whatever AccountID says.
    const std::optional<std::string> owner = SessionAccount(verify.usertoken());
    // The session is resolved before m_mutex is taken below, since SessionAccount locks it itself.
    if (!owner) {
        log::Warning("[devserver] a pay verification that no session signs: refused");
        SetStatus(reply, kNoSuchUser, "no session");
        return GameServerFake::Reply(reply);
    }
    std::lock_guard lock(m_mutex);
    // Earlier verifications are looked at before any verdict, so a repeated order returns here and
    // never reaches the slot order count again.
    if (const auto earlier = m_verified.find(verify.token()); earlier != m_verified.end()) {
        if (earlier->second != *owner) {
            log::Info("[devserver] pay verification of '{}' refused: verified before for another player",
                      verify.productid());
            reply.set_isvaild(0);
            return Ok(reply);
        }
        log::Info("[devserver] pay verification of '{}': verified before for this player", verify.productid());
        reply.set_isvaild(1);
        SetStatus(reply, appStore ? schema::protocol::kAppStoreAlsoVerifiedCode : 0, "verified before");
        return GameServerFake::Reply(reply);
    }
    // The two stores differ when the seed does not list the token: a receipt starts as refused, a
    // Google Play token with the seed's general verdict. A listed token then overrides either, in
    // both directions.
    bool valid = appStore ? false : m_seed.googlePlayVerdict;
    if (const auto it = m_seed.payVerdicts.find(verify.token()); it != m_seed.payVerdicts.end()) {
        valid = it->second;
    }
    // Only a valid verdict is remembered. A refused token stays open and is judged afresh the next
    // time it is sent.
    if (valid) {
        m_verified.emplace(verify.token(), *owner);
        if (verify.productid() == kSlotSpinProduct) {
            if (User* user = FindUser(*owner)) {
                // Counts a paid spin that has not been drawn yet. GetRandNum takes one off for
                // each draw, so two verified orders allow two draws.
                ++user->slotOrders;
            }
        }
    }
    reply.set_isvaild(valid ? 1 : 0);
    log::Info("[devserver] pay verification of '{}': {}", verify.productid(), valid ? "valid" : "not valid");
    return Ok(reply);
}

// A draw only against a verified order of the spin, one draw per order: the multiplier is the server's.
DevServer::Answer DevServer::GetRandNum(const Received& request) {
    const auto draw = Parsed<pb::GetRandNumRequest>(request);
    std::lock_guard lock(m_mutex);
    pb::GetRandNumReply reply;
    User* user = FindUser(draw.accountid());
    if (user == nullptr)
        return NoSuchUser(reply);
    if (user->slotOrders <= 0) {
        log::Info("[devserver] slot draw of {} refused: no verified order of {}", draw.accountid(), kSlotSpinProduct);
        SetStatus(reply, kBadRequest, "no verified order of the spin");
        return GameServerFake::Reply(reply);
    }
    // The order is used up under the same lock that checked it, so two requests at once cannot
    // both draw on the last one.
    --user->slotOrders;
    // The distribution includes both ends, and the shared generator m_random is used only with
    // m_mutex held here.
    reply.set_num(std::uniform_int_distribution<int32_t>(kSlotMinMultiplier, kSlotMaxMultiplier)(m_random));
    *reply.mutable_user() = user->server;
    log::Info("[devserver] slot draw of {}: x{}", draw.accountid(), reply.num());
    return Ok(reply);
}

DevServer::Answer DevServer::DeleteUser(const Received& request) {
    const auto deletion = Parsed<pb::DeleteAccountRequest>(request);
    std::lock_guard lock(m_mutex);
    pb::DeleteAccountReply reply;
    // erase returns the number of users removed, so 0 means that there was no such account, and a
    // second deletion gets that answer.
    if (m_users.erase(deletion.accountid()) == 0)
        return NoSuchUser(reply);
    log::Info("[devserver] {} deleted", deletion.accountid());
    return Ok(reply);
}

// ===== account channel (called under m_mutex) =====

DevServer::AccountResult DevServer::GetVersion(const PBReq& request) {
    const User* user = FindUser(request.user_id());
    return user == nullptr ? Fail(kNoSuchUser, "no such user") : Data(user->version);
}

DevServer::AccountResult DevServer::GetPlayer(const PBReq& request) {
    const User* user = FindUser(request.user_id());
    if (user == nullptr)
        return Fail(kNoSuchUser, "no such user");
    // The stored bytes go out as they were uploaded, without being parsed and written again.
    return {.code = 0, .msg = {}, .data = user->record};
}

DevServer::AccountResult DevServer::PostPack(const PBReq& request) {
    User* user = FindUser(request.user_id());
    if (user == nullptr)
        return Fail(kNoSuchUser, "no such user");
    Orvel::PBPack pack;
    cfg::PBPlayerVersion version;
    cfg::PBKxPlayer record;
    // All three parts have to parse before anything is stored, so a broken upload leaves the
    // previous save as it was.
    if (!ReadPack(request, pack, version, record))
        return Fail(kBadRequest, "the pack does not parse");
    // The original bytes are kept, not the parsed record written out again. The parsed record only
    // supplies the name and level for the game API's user.
    user->record = pack.data();
    user->version = version;
    user->server.mutable_base()->set_name(record.user_name());
    user->server.mutable_base()->set_level(record.level());
    return {};
}

DevServer::AccountResult DevServer::CreatePack(const PBReq& request) {
    Orvel::PBPack pack;
    cfg::PBPlayerVersion version;
    cfg::PBKxPlayer record;
    if (!ReadPack(request, pack, version, record))
        return Fail(kBadRequest, "the pack does not parse");
    const std::string id = NewUserId();
    // The new id is written into the record, so this path has to serialize it again. Storing the
    // uploaded bytes would leave the player without the id just assigned.
    record.set_user_id(id);
    User& user = m_users[id];
    user.record = record.SerializeAsString();
    user.version = version;
    user.server.set_accountid(id);
    user.server.mutable_base()->set_name(record.user_name());
    user.server.mutable_base()->set_level(record.level());
    Orvel::PBRRespUserId reply;
    reply.set_user_id(id);
    return Data(reply);
}

DevServer::AccountResult DevServer::GetUserId(const PBReq& request) {
    Orvel::PBAccount account;
    if (!account.ParseFromString(request.data()))
        return Fail(kBadRequest, "the account does not parse");
    Orvel::PBRRespUserId reply;
    // An account that nobody has bound is not an error: the reply has code 0 and an empty user id.
    reply.set_user_id(BoundUser(account));
    return Data(reply);
}

std::optional<DevServer::AccountResult> DevServer::UserAndAccount(const PBReq& request, User*& user,
                                                                  Orvel::PBAccount& account) {
    // No value returned means success, with user and account both filled. Otherwise the result is
    // the failure to send back, and the caller must not go on to use them.
    user = FindUser(request.user_id());
    if (user == nullptr)
        return Fail(kNoSuchUser, "no such user");
    if (!account.ParseFromString(request.data()))
        return Fail(kBadRequest, "the account does not parse");
    return std::nullopt;
}

DevServer::AccountResult DevServer::BindAccount(const PBReq& request) {
    User* user = nullptr;
    Orvel::PBAccount account;
    if (auto failed = UserAndAccount(request, user, account))
        return *failed;
    const std::string bound = BoundUser(account);
    // Binding is repeatable: an account that is free gets added, one this user already has is
    // accepted without a second entry, and one held by another user is refused.
    if (!bound.empty() && bound != request.user_id())
        return Fail(kAccountTaken, "the account is bound to another user");
    if (bound.empty())
        user->accounts.push_back(account);
    return {};
}

DevServer::AccountResult DevServer::UnbindAccount(const PBReq& request) {
    User* user = nullptr;
    Orvel::PBAccount account;
    if (auto failed = UserAndAccount(request, user, account))
        return *failed;
    // remove_if only moves the accounts to keep to the front. If it returns the end, nothing
    // matched and the list is unchanged, and otherwise the erase below cuts off the rest.
    const auto gone = std::remove_if(user->accounts.begin(), user->accounts.end(),
                                     [&](const Orvel::PBAccount& bound) { return SameAccount(bound, account); });
    if (gone == user->accounts.end())
        return Fail(kNotBound, "the account is not bound to this user");
    user->accounts.erase(gone, user->accounts.end());
    return {};
}

DevServer::AccountResult DevServer::GetAccounts(const PBReq& request) {
    const User* user = FindUser(request.user_id());
    if (user == nullptr)
        return Fail(kNoSuchUser, "no such user");
    // A user with no bound account gets an empty list and code 0.
    Orvel::PBRespAccounts reply;
    for (const Orvel::PBAccount& account : user->accounts)
        *reply.add_accounts() = account;
    return Data(reply);
}

} // namespace orvel::tools::devserver
