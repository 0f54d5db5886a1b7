// The features' operations: every row of the operation table against the scripted server and at the HTTP
// client seam, and every form through every transport outcome.
#include "NetFixture.h"

#include "net/NetworkHooks.h"
#include "net/OperationTable.h"
#include "platform/http/FakeHttpClient.h"
#include "schema/protocol/RequestIdentity.h"
#include "schema/protocol/UnpackReply.h"

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvel::net::test {
namespace {

using orvel::test::GameServerFake;
using platform::Task;
using platform::http::HttpMethod;

// The id the live-user callback gives. Expected() picks it or the fixture's kUserId by the row's
// user id source, so the two have to differ for a mix-up to show.
constexpr const char* kLiveUserId = "u-live";
constexpr const char* kToken = "tok-1";

// Supplies the values that requests take from the game instead of from their arguments. Language 7
// and the Gala suit with item 110000 reappear in the expected text of UpdateUserDataRequest in
// Cases(), so a change here needs one there.
class OperationHooks final : public INetworkHooks {
public:
    int32_t SettingLanguage() override { return 7; }
    std::string UserName() override { return userName; }
    std::vector<pb::CustomizeSuit> CustomizeSuits() override {
        pb::CustomizeSuit suit;
        suit.set_suitname("Gala");
        suit.add_item(110000);
        return {suit};
    }
    void ShowTip(std::string_view table, std::string_view key, std::string_view arg) override {
        tips.push_back(std::string(table) + "/" + std::string(key) + ": " + std::string(arg));
    }

    // While this is empty, requests carry the name "Player", as the expected texts of SetAvatar
    // and the rank uploads show; a test sets it to see the real name sent.
    std::string userName;
    std::vector<std::string> tips;
};

// Counts the replies of any operation.
struct CountReplies {
    // A pointer, so copies of this object made by an operation count into the same Seen, which has
    // to outlive the operation.
    Seen* seen;
    template <class Reply> void operator()(const Reply&) const { ++seen->finishes; }
};

// A value-form operation as a task of "a reply came".
template <class Reply> Task<bool> Yielded(Task<Reply> operation, Seen* seen) {
    // A failure is thrown out of this co_await, which skips the count and faults the outer task;
    // that is why the value form ends as kReply or kFails in the outcome table and has no error
    // callback to count.
    co_await operation;
    ++seen->finishes;
    co_return true;
}

// One operation started with sample arguments, and the fields its request must carry besides the identity.
struct OperationCase {
    std::string_view name;
    std::function<Task<bool>(Network&, Seen&)> start;
    // Parsed into the row's own request message, so a misspelt field fails in Expected(). Empty
    // text means the request carries the identity alone.
    const char* fields; // protobuf text format
};

// Holds the Seen by reference: it must stay where it is until the operation can no longer report.
ErrorCallback Errors(Seen& seen) {
    return [&seen](const std::string& error) { seen.errors.push_back(error); };
}

google::protobuf::Map<std::string, int32_t> MakeUps() {
    google::protobuf::Map<std::string, int32_t> makeUps;
    makeUps["17"] = 2;
    return makeUps;
}

// The map key, 77, differs from the badge id inside, 500, so sending one for the other would show
// in the comparison.
google::protobuf::Map<std::string, pb::BadgeDetail> Badges() {
    google::protobuf::Map<std::string, pb::BadgeDetail> badges;
    badges["77"].set_badgeid(500);
    return badges;
}

// Expands to two arguments, the error callback and the finish callback, and needs a Seen named `s`
// in scope. It is undefined again after the table, so it stays local to these cases.
#define ERR_FIN                                                                                                        \
    Errors(s), CountReplies {                                                                                          \
        &s                                                                                                             \
    }

// The order is free, since tests look rows up by name, but each row of kOperations needs an entry.
// When a row is added, its case goes here and the row count in the first test changes too.
const std::vector<OperationCase>& Cases() {
    // Mind the argument order, which differs between neighbours: UploadIncrUserRankListRequest(15,
    // 53) takes the score first and gives RankID 53, while IncrRankScoreAsync(54, 16) takes the
    // rank first and gives RankID 54. Large values also show narrowing: 4000000000 is above the
    // int32 limit of 2147483647, and 8000000001 above the uint32 limit of 4294967295.
    static const std::vector<OperationCase> cases = {
        // --- the player record and player cards
        {"GetUserCaculateResultRequest", [](Network& n, Seen& s) { return n.GetUserCaculateResultRequest(ERR_FIN); },
         ""},
        {"GetUserCaculateResultRankListRequest",
         [](Network& n, Seen& s) { return n.GetUserCaculateResultRankListRequest(3000, 4000000000u, ERR_FIN); },
         "RankID: 3000 SecondRankID: 4000000000"},
        {"TakeUserCaculateResultRewardRequest",
         [](Network& n, Seen& s) { return n.TakeUserCaculateResultRewardRequest(3001, 2, ERR_FIN); },
         "RankID: 3001 SecondRankID: 2"},
        {"GetUserPVERankRequest", [](Network& n, Seen& s) { return n.GetUserPVERankRequest(27, ERR_FIN); },
         "RankID: 27"},
        {"UpdateUserDataRequest",
         [](Network& n, Seen& s) { return n.UpdateUserDataRequest(12, 3, true, 44, MakeUps(), ERR_FIN); },
         R"(Level: 12 UnlimitLevel: 3 EndLevel: true TaskID: 44 PlayerMakeUps { key: "17" value: 2 }
            CustomizeSuits { Item: 110000 SuitName: "Gala" } SettingLanguage: 7)"},
        {"UpdateUserPropDataRequest",
         [](Network& n, Seen& s) { return n.UpdateUserPropDataRequest(Badges(), ERR_FIN); },
         R"(BadgeData { key: "77" value { BadgeID: 500 } })"},
        {"SetAvatar", [](Network& n, Seen& s) { return n.SetAvatar("d41d8", "110000,150001", "live-look", ERR_FIN); },
         R"(HeadUrl: "d41d8" HeadUrlSdk: "d41d8" Name: "Player" Avatar: "110000,150001" AvatarLiveStream: "live-look")"},
        {"SetPveAvatar", [](Network& n, Seen& s) { return n.SetPveAvatar("d41d8", "battle-look", ERR_FIN); },
         R"(HeadUrl: "d41d8" HeadUrlSdk: "d41d8" Name: "Player" AvatarSpecial: "battle-look")"},
        {"GetSimpleUserData", [](Network& n, Seen& s) { return n.GetSimpleUserData("u9", ERR_FIN); },
         R"(TargetID: "u9")"},
        {"GetSimpleUserDataByRangeAsync",
         [](Network& n, Seen& s) {
             // Not in ascending order, so a sender that sorted the list would fail: the comparison
             // treats repeated fields as ordered.
             return Yielded(n.GetSimpleUserDataByRangeAsync({3, 1, 2}), &s);
         },
         "RangeType: [3, 1, 2]"},
        {"UploadPraiseData", [](Network& n, Seen& s) { return n.UploadPraiseData("u9", 5, ERR_FIN); },
         R"(TargetID: "u9" Praise: 5)"},
        // --- activities and the daily theme
        {"GetAllActivitysRequest", [](Network& n, Seen& s) { return n.GetAllActivitysRequest(ERR_FIN); }, ""},
        {"GetActivityStateRequest", [](Network& n, Seen& s) { return n.GetActivityStateRequest(901, ERR_FIN); },
         "ActivityID: 901"},
        {"GetActivityStateAsync", [](Network& n, Seen& s) { return Yielded(n.GetActivityStateAsync(902), &s); },
         "ActivityID: 902"},
        {"GetActivitySignUpRequest", [](Network& n, Seen& s) { return n.GetActivitySignUpRequest(903, ERR_FIN); },
         "ActivityID: 903"},
        {"TakeActivityRankRewardRequst",
         [](Network& n, Seen& s) { return n.TakeActivityRankRewardRequst(904, 1, ERR_FIN, true); },
         "ActivityID: 904 RewardType: 1"},
        {"GetEveryDaySuitThemeRequest", [](Network& n, Seen& s) { return n.GetEveryDaySuitThemeRequest(ERR_FIN); }, ""},
        // --- rank lists
        {"GetRank", [](Network& n, Seen& s) { return n.GetRank(27, ERR_FIN, 0, 1); },
         "RankID: 27 SecondRankID: 0 RankType: 1"},
        {"GetRankAsync", [](Network& n, Seen& s) { return Yielded(n.GetRankAsync(28, 1), &s); },
         "RankID: 28 RankType: 1"},
        {"UploadRankInfo", [](Network& n, Seen& s) { return n.UploadRankInfo(350, ERR_FIN); },
         R"(RankID: 1000001 RankData { Base { UserID: "u-live" Score: 350 Name: "Player" } })"},
        {"UploadPveRankInfo",
         [](Network& n, Seen& s) { return n.UploadPveRankInfo(120, 51, "110000,160002", 4, ERR_FIN); },
         R"(RankID: 51 SecondRankID: 4
            RankData { Base { UserID: "u-live" Score: 120 Name: "Player" } OtherData: "110000,160002" })"},
        {"UpdateRankScoreAsync", [](Network& n, Seen& s) { return Yielded(n.UpdateRankScoreAsync(52, 60), &s); },
         R"(RankID: 52 RankData { Base { UserID: "u-live" Score: 60 Name: "Player" } })"},
        {"UploadIncrUserRankListRequest",
         [](Network& n, Seen& s) { return n.UploadIncrUserRankListRequest(15, 53, ERR_FIN); },
         R"(RankID: 53 RankData { Base { UserID: "u-live" Score: 15 Name: "Player" } })"},
        {"IncrRankScoreAsync", [](Network& n, Seen& s) { return Yielded(n.IncrRankScoreAsync(54, 16), &s); },
         R"(RankID: 54 RankData { Base { UserID: "u-live" Score: 16 Name: "Player" } })"},
        // --- guilds (the save record's level is 5)
        {"GetApplyGuildRequest", [](Network& n, Seen& s) { return n.GetApplyGuildRequest(71, ERR_FIN); },
         "GuildID: 71 Level: 5"},
        {"GetGuildApplyListRequest", [](Network& n, Seen& s) { return n.GetGuildApplyListRequest(72, ERR_FIN); },
         "GuildID: 72"},
        {"GetCreateGuildRequest",
         [](Network& n, Seen& s) { return n.GetCreateGuildRequest(10, 1, 6, "Ateliers", "sew", ERR_FIN); },
         R"(RequareLevel: 10 NeedApply: 1 BadgeID: 6 Name: "Ateliers" Desc: "sew" City: 0)"},
        {"GetUserGuildRequest", [](Network& n, Seen& s) { return n.GetUserGuildRequest(ERR_FIN); }, ""},
        {"GetDealGuildApplyRequest",
         [](Network& n, Seen& s) { return n.GetDealGuildApplyRequest(73, "u5", 1, ERR_FIN); },
         R"(GuildID: 73 MemberID: "u5" OPType: 1)"},
        {"GetGuildDetailRequest", [](Network& n, Seen& s) { return n.GetGuildDetailRequest(74, ERR_FIN); },
         "GuildID: 74"},
        {"GetGuildMsgsRequest", [](Network& n, Seen& s) { return n.GetGuildMsgsRequest(75, ERR_FIN); }, "GuildID: 75"},
        {"GetGuildGiftPackRequest", [](Network& n, Seen& s) { return n.GetGuildGiftPackRequest(-2, ERR_FIN); },
         "MsgID: -2"},
        {"GetHelpSendLifeRequest", [](Network& n, Seen& s) { return n.GetHelpSendLifeRequest(76, "u6", ERR_FIN); },
         R"(GuildID: 76 MemberID: "u6")"},
        {"GetKickGuildMemberRequest",
         [](Network& n, Seen& s) { return n.GetKickGuildMemberRequest(77, "u7", ERR_FIN); },
         R"(GuildID: 77 MemberID: "u7")"},
        {"GetGuildMemberListRequest", [](Network& n, Seen& s) { return n.GetGuildMemberListRequest(78, 1, ERR_FIN); },
         "GuildID: 78 GVGFlag: 1"},
        {"GetQuitForGuildRequest", [](Network& n, Seen& s) { return n.GetQuitForGuildRequest(79, ERR_FIN); },
         "GuildID: 79"},
        {"GetQuitAndApplyGuildRequest",
         [](Network& n, Seen& s) { return n.GetQuitAndApplyGuildRequest(7, 9, 30, ERR_FIN); },
         "GuildID: 7 JoinGuildID: 9 Level: 30"},
        {"GetGuildRankListRequest", [](Network& n, Seen& s) { return n.GetGuildRankListRequest(1, ERR_FIN); },
         "Language: 1"},
        {"GetRecommendGuildListRequest", [](Network& n, Seen& s) { return n.GetRecommendGuildListRequest(ERR_FIN); },
         "Level: 5"},
        {"GetSearchGuildRequest", [](Network& n, Seen& s) { return n.GetSearchGuildRequest("ab", ERR_FIN); },
         R"(SearchInfo: "ab" Pos: 0 Level: 0)"},
        {"GetSendGuildLifeMsgRequest", [](Network& n, Seen& s) { return n.GetSendGuildLifeMsgRequest(80, ERR_FIN); },
         "GuildID: 80"},
        {"GetSendGuildMsgRequest",
         [](Network& n, Seen& s) { return n.GetSendGuildMsgRequest(81, pb::SuitGet, "5012", ERR_FIN); },
         R"(GuildID: 81 MsgType: 6 Content: "5012")"},
        {"GetUpdateGuildInfoRequest",
         [](Network& n, Seen& s) { return n.GetUpdateGuildInfoRequest(82, 11, 0, 4, "Ateliers", "", ERR_FIN); },
         R"(GuildID: 82 RequareLevel: 11 NeedApply: 0 BadgeID: 4 Name: "Ateliers" City: 0)"},
        // --- lives
        {"GetSendLifeRequest", [](Network& n, Seen& s) { return n.GetSendLifeRequest(ERR_FIN); }, ""},
        {"GetConsumeSendLifeRequest",
         [](Network& n, Seen& s) {
             // One id appears twice and does not fit in 32 bits. The expected text repeats it, so
             // the request must neither drop duplicates nor narrow the ids.
             return n.GetConsumeSendLifeRequest({9000000000, 3, 9000000000}, ERR_FIN);
         },
         "MsgIDS: [9000000000, 3, 9000000000]"},
        // --- mail
        {"GetMailStatus", [](Network& n, Seen& s) { return n.GetMailStatus(ERR_FIN); }, ""},
        {"GetAllMail", [](Network& n, Seen& s) { return n.GetAllMail(ERR_FIN); }, ""},
        {"TakeMailRewards", [](Network& n, Seen& s) { return n.TakeMailRewards(8000000001, ERR_FIN); },
         "MailID: 8000000001"},
        {"TakeAllMailRewards",
         [](Network& n, Seen& s) {
             return n.TakeAllMailRewards({5, 4, 6}, ERR_FIN);
         },
         "Mails: [5, 4, 6]"},
        {"DeleteAllUsedMails", [](Network& n, Seen& s) { return n.DeleteAllUsedMails({}, ERR_FIN); }, ""},
        // --- the outfit contest
        {"GetMatchContestDataRequest", [](Network& n, Seen& s) { return n.GetMatchContestDataRequest(ERR_FIN); }, ""},
        {"GetMatchContestSignUpRequest",
         [](Network& n, Seen& s) { return n.GetMatchContestSignUpRequest("110000,150001,160002", ERR_FIN); },
         R"(MakeUps: "110000,150001,160002")"},
        {"TakeMatchContestRewardRequest", [](Network& n, Seen& s) { return n.TakeMatchContestRewardRequest(ERR_FIN); },
         ""},
        {"GetMatchContestPartnerRequest",
         [](Network& n, Seen& s) { return n.GetMatchContestPartnerRequest(1, ERR_FIN); }, "PraiseType: 1"},
        {"GetMatchContestPraiseRequest",
         [](Network& n, Seen& s) { return n.GetMatchContestPraiseRequest("u8", 1, ERR_FIN); },
         R"(TargetID: "u8" PraiseType: 1)"},
        // --- the lucky draw
        // --- the share code
        {"GetSharedTokenDataRequest", [](Network& n, Seen& s) { return n.GetSharedTokenDataRequest(ERR_FIN); }, ""},
        {"GenSharedTokenRequest", [](Network& n, Seen& s) { return n.GenSharedTokenRequest(ERR_FIN); }, ""},
        {"ConfirmSharedTokenRequest",
         [](Network& n, Seen& s) { return n.ConfirmSharedTokenRequest("amber birch coral", ERR_FIN); },
         R"(Token: "amber birch coral")"},
        {"ActivitySharedTokenRequest",
         [](Network& n, Seen& s) { return n.ActivitySharedTokenRequest("dune ember fern", ERR_FIN); },
         R"(Token: "dune ember fern")"},
        {"TakeSharedTokenRequest", [](Network& n, Seen& s) { return n.TakeSharedTokenRequest(3, "dune", ERR_FIN); },
         R"(Index: 3 Token: "dune")"},
        {"GetLotteryDataRequest", [](Network& n, Seen& s) { return n.GetLotteryDataRequest(ERR_FIN); }, ""},
        {"DrawLotteryRequest", [](Network& n, Seen& s) { return n.DrawLotteryRequest(1, 10, "", ERR_FIN); },
         "LotteryType: 1 LotteryTimes: 10"},
        {"GetLotteryLuckyGuysRequest", [](Network& n, Seen& s) { return n.GetLotteryLuckyGuysRequest(1, ERR_FIN); },
         "LotteryType: 1"},
        // --- the live room
        {"GetBuyAttackTimesRequest", [](Network& n, Seen& s) { return n.GetBuyAttackTimesRequest(ERR_FIN); }, ""},
        {"GetLiveStreamingDataRequest",
         [](Network& n, Seen& s) { return n.GetLiveStreamingDataRequest(ERR_FIN, false); }, ""},
        {"GetBeAttackedRequest", [](Network& n, Seen& s) { return n.GetBeAttackedRequest(ERR_FIN); }, ""},
        {"GetAttackPersonRequest", [](Network& n, Seen& s) { return n.GetAttackPersonRequest(ERR_FIN); }, ""},
        {"GetLiveStreamingRoomRequest",
         [](Network& n, Seen& s) { return n.GetLiveStreamingRoomRequest("u3", ERR_FIN); }, R"(TargetID: "u3")"},
        {"TakeLiveStreamScoreRequest", [](Network& n, Seen& s) { return n.TakeLiveStreamScoreRequest(ERR_FIN); }, ""},
    };
    return cases;
}

#undef ERR_FIN

const OperationCase& CaseOf(std::string_view name) {
    for (const OperationCase& c : Cases())
        if (c.name == name)
            return c;
    // The failure is recorded first; the first case is then returned so that the reference is
    // valid, and anything reported after this message may concern the wrong operation.
    ADD_FAILURE() << "no case for " << name;
    return Cases().front();
}

const OperationRow& RowOf(std::string_view name) {
    for (const OperationRow& row : kOperations)
        if (row.name == name)
            return row;
    ADD_FAILURE() << "no row for " << name;
    return kOperations.front();
}

// The request the row must send: the case's fields plus the identity of the row's user id source.
std::unique_ptr<google::protobuf::Message> Expected(const OperationRow& row, const OperationCase& c,
                                                    const std::string& token) {
    std::unique_ptr<google::protobuf::Message> expected = NewMessage(row.request);
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(c.fields, expected.get())) << c.fields;
    // Stamped after the case's fields and chosen by the row, so the cases need not spell it out.
    // The UserID "u-live" inside RankData.Base is a separate field and part of the case's own
    // text.
    schema::protocol::StampIdentity(
        *expected, {.accountId = row.userId == UserIdSource::LivePlayer ? kLiveUserId : kUserId, .userToken = token});
    return expected;
}

// A reply body of the row's reply type: with a status of `code` and `msg`, or without a status.
std::string ReplyBody(const OperationRow& row, std::optional<int32_t> code, const std::string& msg = {}) {
    // Without a code the status submessage stays absent, which is not the same as code 0: the
    // outcome table expects kReply for GetGuildDetailRequest with code 0 and kFails with no
    // status.
    std::unique_ptr<google::protobuf::Message> reply = NewMessage(row.reply);
    if (code) {
        pb::CommonReply* status = schema::protocol::MutableCommonReply(*reply);
        status->set_code(*code);
        status->set_msg(msg);
    }
    // Replies need PackReply, the counterpart of UnpackReply, whereas the tests read requests
    // straight from the body with ParseFromString.
    return schema::protocol::PackReply(*reply);
}

class RecordingOverlay final : public INetworkLoading {
public:
    void SetUrlLoading(std::string_view url, bool isActive) override {
        seen.push_back(std::string(url) + (isActive ? " on" : " off"));
    }
    std::vector<std::string> seen;
};

// Starts each test with a prepared request layer and an open session. Rebuild() replaces that
// layer, so a test that calls it has to call Prepare again to connect the hooks, the live user and
// the error events.
class OperationTableTest : public NetFixture {
protected:
    OperationTableTest() { Prepare(); }

    // The hooks, the live user and the error journal of the current request layer; a session when `session`.
    void Prepare(bool session = true) {
        m_network->SetHooks(&hooks);
        m_network->SetLiveUserId([] { return std::string(kLiveUserId); });
        // Written as "msg code". These tests give ReplyBody the operation's name as the message,
        // so an entry such as "GetQuitForGuildRequest 8" tells which operation raised it.
        m_network->OnGameResponseError.Add(
            [this](int32_t code, const std::string& msg) { events.push_back(msg + " " + std::to_string(code)); });
        if (session)
            OpenSession(*m_network);
    }
    // Static and given the network, because one test builds a Network of its own. The reply goes
    // into the session directly, so no enter-game request is added to the counts the tests check.
    static void OpenSession(Network& network) {
        pb::EntergameReply entered;
        entered.mutable_commonreply();
        entered.set_usertoken(kToken);
        entered.mutable_user();
        network.Session().ApplyEntergameReply(entered, 0.0);
    }

    OperationHooks hooks;
    std::vector<std::string> events;
};

TEST_F(OperationTableTest, TheTableHoldsEachOperationOnceAndEveryRowHasACase) {
    std::set<std::string_view> rows, cases;
    for (const OperationRow& row : kOperations) {
        // insert() gives false for a name already there; without unique names RowOf would return
        // the first of the pair for both.
        EXPECT_TRUE(rows.insert(row.name).second) << "twice: " << row.name;
        EXPECT_TRUE(row.ServerPath().starts_with("brindle/")) << row.name;
        // The senders that append the path directly need its slash; Post and its kin put one in.
        EXPECT_EQ(row.path.starts_with('/'), row.sender == Sender::Mail || row.sender == Sender::Rank) << row.name;
    }
    for (const OperationCase& c : Cases())
        cases.insert(c.name);
    // Goes up or down with the table. The set comparison below catches a row without a case and a
    // case without a row; the count catches a row and its case removed together.
    EXPECT_EQ(rows.size(), 69u);
    EXPECT_EQ(rows, cases);
    // Rows that share a server path share their messages, so a server can answer by path alone.
    for (const OperationRow& row : kOperations) {
        // Several rows can use one path: UploadRankInfo and UploadPveRankInfo both go to
        // brindle/updateranklist. For a path used once the lookup gives the row itself and the
        // checks are trivially met.
        const OperationRow* first = FindOperationByPath(row.path);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->request, row.request) << row.name;
        EXPECT_EQ(first->reply, row.reply) << row.name;
    }
    EXPECT_EQ(FindOperationByPath("brindle/nowhere"), nullptr);
}

// Every operation against the server answering from the table's default replies: the path and method the
// server sees, the fields of the request, and the reply reaching the caller.
TEST_F(OperationTableTest, EveryOperationSendsItsFieldsToItsPathAndHandsOnTheReply) {
    for (const OperationRow& row : kOperations)
        m_server.Respond(row.ServerPath(), {.body = DefaultReplyBody(row)});
    for (const OperationCase& c : Cases()) {
        SCOPED_TRACE(std::string(c.name));
        const OperationRow& row = RowOf(c.name);
        const size_t before = m_server.Requests().size();
        Seen seen;
        Watch(c.start(*m_network, seen), &seen);
        // Each operation is run to its end before the next starts, so the last request on record
        // is its own and `seen` outlives its callbacks.
        ASSERT_TRUE(RunUntilDone({&seen}));
        EXPECT_FALSE(seen.faulted);
        EXPECT_TRUE(seen.sent);
        EXPECT_EQ(seen.finishes, 1);
        EXPECT_THAT(seen.errors, ::testing::IsEmpty());

        const std::vector<GameServerFake::Received> all = m_server.Requests();
        // Exactly one: the session opened by Prepare spares the session-first rows an enter-game
        // request, and nothing is sent twice.
        ASSERT_EQ(all.size(), before + 1);
        const GameServerFake::Received& got = all.back();
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.path, row.ServerPath());
        EXPECT_EQ(got.contentType, "application/x-protobuf");
        std::unique_ptr<google::protobuf::Message> sent = NewMessage(row.request);
        ASSERT_TRUE(sent->ParseFromString(got.body));
        const auto expected = Expected(row, c, kToken);
        // Compares whole messages, so a field the request sets beyond the case's text and the
        // identity fails just as a missing one does.
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*sent, *expected))
            << "sent " << sent->ShortDebugString() << "\nwanted " << expected->ShortDebugString();
    }
    EXPECT_THAT(events, ::testing::IsEmpty());
}

// At the HTTP client seam: the exact address (one slash between host and path whichever sender), the method,
// the body, the time-out, and which paths switch the loading overlays.
TEST_F(OperationTableTest, EveryOperationGoesOutAtTheClientSeamToItsExactAddress) {
    // This second request layer talks to the fake client; the fixture's server lends just its host
    // for the address.
    platform::http::FakeHttpClient fake;
    Http http({.client = fake, .device = *m_device, .localData = m_local.get(), .country = {}});
    Network network({.http = http,
                     .localData = m_local.get(),
                     .liveUserId = [] { return std::string(kLiveUserId); },
                     .hooks = &hooks});
    // With a session open, rows that would enter the game first send their own request straight
    // away, as the count below requires.
    OpenSession(network);
    RecordingOverlay overlay;
    std::vector<std::string> paths;
    for (const OperationRow& row : kOperations)
        paths.emplace_back(row.path);
    http.Loading().RegisterNetworkLoading(paths, &overlay);
    // With the replies held, no operation finishes, so an overlay entry can only be the "on" of
    // its start.
    fake.HoldReplies(true);
    // A deque, because emplace_back leaves references to earlier elements valid; a growing vector
    // would move the objects the callbacks point to.
    std::deque<Seen> seen; // the held operations keep their callbacks
    for (const OperationCase& c : Cases()) {
        SCOPED_TRACE(std::string(c.name));
        const OperationRow& row = RowOf(c.name);
        const size_t before = fake.Requests().size();
        overlay.seen.clear();
        // The returned task is not watched and no frame runs: the request must have reached the
        // client by the time start returns.
        c.start(network, seen.emplace_back());
        ASSERT_EQ(fake.Requests().size(), before + 1);
        const platform::http::HttpRequest& request = fake.Requests().back();
        EXPECT_EQ(request.method, HttpMethod::Post);
        // ServerPath() starts without a slash in every row, so one is put in here. A path that the
        // table writes with a leading slash must not go out with two.
        EXPECT_EQ(request.url, "http://" + m_server.Host() + "/" + std::string(row.ServerPath()));
        // The outcome test's late answer, sent after 6500 ms, depends on this limit being shorter.
        EXPECT_EQ(request.timeout, std::chrono::seconds(5));
        std::unique_ptr<google::protobuf::Message> sent = NewMessage(row.request);
        ASSERT_TRUE(sent->ParseFromString(request.body));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*sent, *Expected(row, c, kToken)));
        // The mail sender leaves the overlays alone although its paths are registered too; the
        // other senders switch them on, under the table's spelling of the path.
        const bool marks = row.sender != Sender::Mail;
        EXPECT_EQ(overlay.seen,
                  marks ? std::vector<std::string>{std::string(row.path) + " on"} : std::vector<std::string>{});
    }
    // `overlay` is declared after `http` and so destroyed before it; it is taken off the list so
    // that no pointer to it is left.
    http.Loading().UnRegisterNetworkLoading(&overlay);
}

// The outcome of one operation: callbacks, the error event, the failure tip and how its task ended.
struct Outcome {
    int errors = 0;
    int finishes = 0;
    bool event = false;
    bool faulted = false;
    bool tip = false;
};
// A reply with an error code is still a reply: kReported differs from kReply just by the event,
// and finishCallBack runs in both.
constexpr Outcome kReply{.finishes = 1};
constexpr Outcome kReported{.finishes = 1, .event = true};
constexpr Outcome kFails{.faulted = true};
// The caller hears the error and the task throws as well, whereas with kErrorOnce and kErrorAndTip
// the error ends at the callback and the task returns normally.
constexpr Outcome kTransportFails{.errors = 1, .faulted = true};
constexpr Outcome kErrorOnce{.errors = 1};
constexpr Outcome kErrorAndTip{.errors = 1, .tip = true};
// Ends normally with neither callback called, so the task's false result is the one sign that no
// reply was handled.
constexpr Outcome kNothing{};

// One operation of each form (and both kinds of plain row).
constexpr std::array<std::string_view, 7> kForms = {
    "GetGuildDetailRequest",         // plain, reported
    "GetQuitAndApplyGuildRequest",   // plain, not reported
    "GetAllActivitysRequest",        // session first
    "GetRank",                       // caught, rank sender
    "TakeMailRewards",               // caught, mail sender, failure tip
    "UploadIncrUserRankListRequest", // silent
    "GetActivityStateAsync",         // value
};

TEST_F(OperationTableTest, EachFormEndsEveryOutcomeAsItPromises) {
    // What is changed before the operations start. Under each setup but Server they have to end
    // before a request goes out, which the last check of the loop confirms.
    enum class Setup { Server, NoNetwork, NoUserId, NoRecord };
    struct Case {
        const char* name;
        Setup setup;
        std::function<GameServerFake::Answer(const OperationRow&)> answer;
        // Entry f belongs to kForms[f]. A list that is too short still compiles and fills up with
        // default outcomes, equal to kNothing, so a new form needs a new entry in each case.
        std::array<Outcome, kForms.size()> outcomes;
    };
    const auto reply = [](int32_t code) {
        // The message is the row's name, so GetRank with code 9 raises an event recorded as
        // "GetRank 9".
        return [code](const OperationRow& row) -> GameServerFake::Answer {
            return {.body = ReplyBody(row, code, std::string(row.name))};
        };
    };
    const auto noStatus = [](const OperationRow& row) -> GameServerFake::Answer {
        return {.body = ReplyBody(row, std::nullopt)};
    };
    const auto fixed = [](GameServerFake::Answer answer) { return [answer](const OperationRow&) { return answer; }; };
    const auto truncated = [](const OperationRow& row) -> GameServerFake::Answer {
        // Half of the packed reply is sent. The message gives the body bytes to lose, since the
        // reply has no field set besides its status.
        const std::string whole = ReplyBody(row, 0, "a message long enough to cut");
        return {.body = whole.substr(0, whole.size() / 2)};
    };
    // Shared by the five conditions in which no usable reply arrives. In kForms order: the two
    // plain forms and the session-first form call errCallBack and fault, GetRank stops at
    // errCallBack, the mail take adds its tip, the silent form stops at errCallBack, and the value
    // form can only fault.
    const auto transport =
        std::array{kTransportFails, kTransportFails, kTransportFails, kErrorOnce, kErrorAndTip, kErrorOnce, kFails};
    // The codes part the reported rows from the rest: with code 9 GetGuildDetailRequest raises the
    // event, while GetQuitAndApplyGuildRequest and GetActivityStateAsync hand on the reply as they
    // do with code 0. With no status the reported plain and session-first rows fault without
    // calling errCallBack, the caught ones call it once, and the silent one ends with nothing. The
    // timed-out answer has one fixed reply type for all forms, because it comes too late to be
    // parsed.
    const std::vector<Case> cases = {
        {"code 0", Setup::Server, reply(0), {kReply, kReply, kReply, kReply, kReply, kReply, kReply}},
        {"code 9", Setup::Server, reply(9), {kReported, kReply, kReported, kReported, kReported, kReported, kReply}},
        {"no status", Setup::Server, noStatus, {kFails, kReply, kFails, kErrorOnce, kErrorAndTip, kNothing, kReply}},
        {"5xx", Setup::Server, fixed(GameServerFake::Status(503)), transport},
        // A body cut short or spoiled fails as the transport fails: the error callback of every form hears it.
        {"truncated", Setup::Server, truncated, transport},
        {"garbage", Setup::Server, fixed(GameServerFake::Garbage()), transport},
        {"refused connection", Setup::Server, fixed(GameServerFake::Closed()), transport},
        {"no network",
         Setup::NoNetwork,
         {},
         {kErrorOnce, kErrorOnce, kErrorOnce, kErrorOnce, kErrorOnce, kErrorOnce, kFails}},
        {"no user id", Setup::NoUserId, {}, {kNothing, kNothing, kNothing, kNothing, kNothing, kNothing, kFails}},
        {"no local record", Setup::NoRecord, {}, {kFails, kFails, kFails, kErrorOnce, kErrorAndTip, kNothing, kFails}},
        {"time-out", Setup::Server,
         fixed(GameServerFake::Reply(pb::GetGuildDetailReply()).After(std::chrono::milliseconds(6500))), transport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new request layer for each condition, so a lost network or an emptied user id does not
        // carry over. NoRecord leaves the local player record out.
        Rebuild(ServerSettings(m_server.Host()), c.setup != Setup::NoRecord);
        Prepare();
        hooks.tips.clear();
        events.clear();
        // errCallBack gets the text "No Network" and the task ends normally; the mail take shows
        // no tip here, unlike after a transport failure. The value form has no callback and
        // faults.
        if (c.setup == Setup::NoNetwork)
            m_device->SetReachability(platform::device::NetworkReachability::NotReachable);
        // Keeps a record but empties its id. The callback forms then end with no callback at all,
        // unlike NoRecord, where the plain ones fault.
        if (c.setup == Setup::NoUserId)
            SaveUser("");
        const size_t before = m_server.Requests().size();
        // A fixed array, so the addresses given to Watch and the callbacks stay valid until all
        // have ended.
        std::array<Seen, kForms.size()> seen;
        for (size_t f = 0; f < kForms.size(); ++f) {
            const OperationRow& row = RowOf(kForms[f]);
            if (c.answer)
                m_server.Respond(row.ServerPath(), c.answer(row));
            Watch(CaseOf(kForms[f]).start(*m_network, seen[f]), &seen[f]);
        }
        // Lists the entries by hand: a form added to kForms has to be added here too, or its
        // checks may run before it has ended.
        ASSERT_TRUE(RunUntilDone({&seen[0], &seen[1], &seen[2], &seen[3], &seen[4], &seen[5], &seen[6]}));

        std::vector<std::string> wantedEvents;
        size_t wantedTips = 0;
        for (size_t f = 0; f < kForms.size(); ++f) {
            SCOPED_TRACE(std::string(kForms[f]));
            const Outcome& want = c.outcomes[f];
            EXPECT_EQ(seen[f].errors.size(), size_t(want.errors)) << ::testing::PrintToString(seen[f].errors);
            EXPECT_EQ(seen[f].finishes, want.finishes);
            EXPECT_EQ(seen[f].faulted, want.faulted);
            // `sent` holds the task's result, which a faulted task does not have.
            if (!seen[f].faulted) {
                EXPECT_EQ(seen[f].sent, want.finishes == 1) << "the task reports whether a reply was handled";
            }
            if (c.setup == Setup::NoNetwork && want.errors == 1) {
                EXPECT_EQ(seen[f].errors[0], "No Network");
            }
            if (want.event)
                wantedEvents.push_back(std::string(kForms[f]) + " 9");
            wantedTips += want.tip ? 1 : 0;
        }
        // The forms run side by side, so their events may come in any order.
        EXPECT_THAT(events, ::testing::UnorderedElementsAreArray(wantedEvents));
        ASSERT_EQ(hooks.tips.size(), wantedTips);
        for (const std::string& tip : hooks.tips) {
            EXPECT_THAT(tip, ::testing::StartsWith("Match3/ui_mail_getReward_Fail_msg: "));
            EXPECT_GT(tip.size(), std::string("Match3/ui_mail_getReward_Fail_msg: ").size()) << "the failure's text";
        }
        // A request whose connection is closed or whose answer is late still counts as received,
        // so each condition on Server has one per form, without retries.
        EXPECT_EQ(m_server.Requests().size() - before, c.setup == Setup::Server ? kForms.size() : 0u);
    }
}

// The mailbox's failures: every one reaches errCallBack once; the two takes also show the failure tip, with
// or without an errCallBack, and every task ends normally.
TEST_F(OperationTableTest, FailedMailOperationsReportOnceAndOnlyTheTakesShowTheTip) {
    using Start = std::function<Task<bool>(Network&, ErrorCallback)>;
    struct Case {
        const char* name;
        Start start;
        bool tip;
    };
    const std::vector<Case> cases = {
        {"GetMailStatus", [](Network& n, ErrorCallback e) { return n.GetMailStatus(e, {}); }, false},
        {"GetAllMail", [](Network& n, ErrorCallback e) { return n.GetAllMail(e, {}); }, false},
        {"TakeMailRewards", [](Network& n, ErrorCallback e) { return n.TakeMailRewards(1, e, {}); }, true},
        {"TakeAllMailRewards",
         [](Network& n, ErrorCallback e) {
             return n.TakeAllMailRewards({1, 2}, e, {});
         },
         true},
        {"DeleteAllUsedMails", [](Network& n, ErrorCallback e) { return n.DeleteAllUsedMails({3}, e, {}); }, false},
    };
    for (const Case& c : cases)
        m_server.Respond(RowOf(c.name).ServerPath(), GameServerFake::Status(500));
    for (const Case& c : cases) {
        // Calling an empty std::function throws, so the second pass shows that a failure with no
        // errCallBack still ends its task normally.
        for (const bool withErrCallBack : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withErrCallBack ? "" : ", no errCallBack"));
            hooks.tips.clear();
            Seen seen;
            Watch(c.start(*m_network, withErrCallBack ? Errors(seen) : ErrorCallback()), &seen);
            ASSERT_TRUE(RunUntilDone({&seen}));
            EXPECT_FALSE(seen.faulted);
            EXPECT_EQ(seen.errors.size(), withErrCallBack ? 1u : 0u);
            EXPECT_EQ(hooks.tips.size(), c.tip ? 1u : 0u);
        }
    }
}

TEST_F(OperationTableTest, ARequestSentTwiceGoesOutTwiceAndEachReplyReachesItsCaller) {
    for (const std::string_view name : kForms)
        m_server.Respond(RowOf(name).ServerPath(), {.body = DefaultReplyBody(RowOf(name))});
    std::vector<Seen> seen(kForms.size() * 2);
    // Each form starts twice in a row: i of 0 and 1 give kForms[0], 12 and 13 give kForms[6]. The
    // test does not wait between the two, so merged requests would show as a count below 2.
    for (size_t i = 0; i < seen.size(); ++i)
        Watch(CaseOf(kForms[i / 2]).start(*m_network, seen[i]), &seen[i]);
    std::vector<Seen*> all;
    for (Seen& s : seen)
        all.push_back(&s);
    ASSERT_TRUE(RunUntilDone(all));
    for (const Seen& s : seen)
        EXPECT_EQ(s.finishes, 1);
    for (const std::string_view name : kForms)
        EXPECT_EQ(m_server.Count(RowOf(name).ServerPath()), 2u) << name;
}

TEST_F(OperationTableTest, TheBackEndFlagOfAPerCallRowDecidesTheErrorEvent) {
    for (const char* name : {"TakeActivityRankRewardRequst", "GetLiveStreamingDataRequest"})
        m_server.Respond(RowOf(name).ServerPath(), {.body = ReplyBody(RowOf(name), 4, name)});
    struct Case {
        bool isBackEnd;
        std::vector<std::string> events;
    };
    // With isBackEnd true the code stays between the operation and its caller; with false the same
    // code also raises the event.
    for (const Case& c :
         {Case{true, {}}, Case{false, {"TakeActivityRankRewardRequst 4", "GetLiveStreamingDataRequest 4"}}}) {
        SCOPED_TRACE(c.isBackEnd);
        events.clear();
        Seen take, live;
        Watch(m_network->TakeActivityRankRewardRequst(1, 0, Errors(take), CountReplies{&take}, c.isBackEnd), &take);
        Watch(m_network->GetLiveStreamingDataRequest(Errors(live), CountReplies{&live}, c.isBackEnd), &live);
        ASSERT_TRUE(RunUntilDone({&take, &live}));
        EXPECT_EQ(take.finishes + live.finishes, 2) << "the reply reaches the caller whatever its code";
        EXPECT_THAT(events, ::testing::UnorderedElementsAreArray(c.events));
    }
}

// The guild switch is the one guild row whose codes are the caller's to show; without a finishCallBack a
// reported code still raises the event.
TEST_F(OperationTableTest, WithoutAFinishCallBackAReportedCodeStillRaisesTheEvent) {
    for (const char* name : {"GetQuitForGuildRequest", "GetQuitAndApplyGuildRequest"})
        m_server.Respond(RowOf(name).ServerPath(), {.body = ReplyBody(RowOf(name), 8, name)});
    Seen quit, switching;
    // Both callbacks are left empty: the reported row must raise its event even though nobody
    // takes the reply, and `sent` is still true.
    Watch(m_network->GetQuitForGuildRequest(7, {}, {}), &quit);
    Watch(m_network->GetQuitAndApplyGuildRequest(7, 9, 30, {}, {}), &switching);
    ASSERT_TRUE(RunUntilDone({&quit, &switching}));
    EXPECT_TRUE(quit.sent);
    EXPECT_TRUE(switching.sent);
    // The switch got code 8 as well, yet adds no entry.
    EXPECT_THAT(events, ::testing::ElementsAre("GetQuitForGuildRequest 8"));
}

TEST_F(OperationTableTest, WithoutASessionOnlyTheMailboxWaitsAndTheSessionFirstRowsEnterFirst) {
    // The fixture has already opened a session in its constructor, so a new layer is needed to
    // start without one.
    Rebuild(ServerSettings(m_server.Host()));
    Prepare(false);
    pb::EntergameReply entered;
    entered.mutable_commonreply();
    entered.set_usertoken("tok-fresh");
    entered.mutable_user();
    // Scripted from the start, so that an early enter-game request would be answered and show up
    // in the count below.
    m_server.Respond("brindle/entergame", GameServerFake::Reply(entered));
    m_server.Respond("brindle/abtest", GameServerFake::Reply(pb::GetABTestReply()));
    for (const char* name : {"GetGuildDetailRequest", "GetAllMail", "GetMailStatus"})
        m_server.Respond(RowOf(name).ServerPath(), {.body = DefaultReplyBody(RowOf(name))});

    Seen detail, mail, status;
    Watch(CaseOf("GetGuildDetailRequest").start(*m_network, detail), &detail);
    Watch(CaseOf("GetAllMail").start(*m_network, mail), &mail);
    Watch(CaseOf("GetMailStatus").start(*m_network, status), &status);
    ASSERT_TRUE(RunUntilDone({&detail, &mail, &status}));
    // These two go out without a session and so carry an empty token.
    EXPECT_EQ(m_server.Last<pb::GetGuildDetailRequest>("brindle/guild/detail").usertoken(), "");
    EXPECT_EQ(m_server.Last<pb::GetUserMailStatusRequest>("brindle/getmailsstatus").usertoken(), "");
    // The mailbox sends nothing, and this is not an error: its task ends with false, without a
    // fault or a callback.
    EXPECT_EQ(m_server.Count("brindle/getmails"), 0u);
    EXPECT_FALSE(mail.faulted);
    EXPECT_FALSE(mail.sent);
    EXPECT_EQ(mail.finishes, 0);
    EXPECT_THAT(mail.errors, ::testing::IsEmpty());

    m_server.Respond("brindle/getallactivitys", {.body = DefaultReplyBody(RowOf("GetAllActivitysRequest"))});
    Seen activities;
    Watch(CaseOf("GetAllActivitysRequest").start(*m_network, activities), &activities);
    ASSERT_TRUE(RunUntilDone({&activities}));
    // One in the whole test: the three operations before did not enter the game, and this one did
    // so before sending.
    EXPECT_EQ(m_server.Count("brindle/entergame"), 1u);
    // The token comes from the enter-game reply, so the operation's request was built after that
    // reply was applied.
    EXPECT_EQ(m_server.Last<pb::GetAllActivitysRequest>("brindle/getallactivitys").usertoken(), "tok-fresh");
    EXPECT_EQ(activities.finishes, 1);
}

TEST_F(OperationTableTest, RequestsCarryTheLivePlayersNameAndOutfitsAndEveryListInOrder) {
    hooks.userName = "Ada";
    for (const OperationRow& row : kOperations)
        m_server.Respond(row.ServerPath(), {.body = DefaultReplyBody(row)});
    Seen avatar, rank, consume, empty;
    Watch(m_network->SetPveAvatar("m", "b", {}, {}), &avatar);
    Watch(m_network->UploadRankInfo(350, {}, {}), &rank);
    Watch(m_network->GetConsumeSendLifeRequest({}, {}, {}), &empty);
    ASSERT_TRUE(RunUntilDone({&avatar, &rank, &empty}));
    EXPECT_EQ(m_server.Last<pb::SetUserHeadUrlRequest>("brindle/setheadurl").name(), "Ada");
    EXPECT_EQ(m_server.Last<pb::UpdateUserRankRequest>("brindle/updateranklist").rankdata().base().name(), "Ada");
    EXPECT_EQ(m_server.Count("brindle/user/consumelife"), 1u) << "an empty list still sends";
    EXPECT_EQ(m_server.Last<pb::ConsumeSendLifeRequest>("brindle/user/consumelife").msgids_size(), 0);

    // The suits and the language come from the hooks, not from these arguments, so the empty
    // make-up map must not suppress them.
    Watch(m_network->UpdateUserDataRequest(1, 0, false, 0, {}, {}, {}), &consume);
    ASSERT_TRUE(RunUntilDone({&consume}));
    const auto user = m_server.Last<pb::UpdateUserDataRequest>("brindle/updateuser");
    EXPECT_EQ(user.customizesuits_size(), 1) << "an empty make-up map still sends the suits";
    EXPECT_EQ(user.settinglanguage(), 7);
}

TEST_F(OperationTableTest, TheDefaultReplyOfEveryRowParsesAsItsReplyWithTheGivenCode) {
    for (const OperationRow& row : kOperations) {
        SCOPED_TRACE(std::string(row.name));
        std::unique_ptr<google::protobuf::Message> reply = NewMessage(row.reply);
        // Finding the 12 again shows that the argument reached the status of the packed reply. The
        // tests that answer from DefaultReplyBody rest on this for every row.
        ASSERT_EQ(schema::protocol::UnpackReply(DefaultReplyBody(row, 12), *reply), schema::protocol::ReplyError::None);
        const pb::CommonReply* status = schema::protocol::FindCommonReply(*reply);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->code(), 12);
    }
}

} // namespace
} // namespace orvel::net::test
