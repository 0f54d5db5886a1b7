// Byte-exact encodings of the protocol messages: field-number order whatever the declaration order, present
// but empty sub-messages, long varints of negative numbers, packed repeated numbers, map entries.

#include "ProtocolTestSupport.h"

#include "PBActivity.pb.h"
#include "PBActivitySharedToken.pb.h"
#include "PBCharge.pb.h"
#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "PBHttp.pb.h"
#include "PBLive.pb.h"
#include "PBMail.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
using schema::MessageEquals;
using schema::ParseBinary;
using schema::SerializeDeterministic;

// The ten-byte varint of -1.
constexpr const char* kMinusOne = "FF FF FF FF FF FF FF FF FF 01";

// One golden encoding: a builder and the bytes it must give. The builder is a function rather than
// a finished message, so a Case stays copyable, which the initializer list in Cases() needs.
struct Case {
    // Shown through SCOPED_TRACE when a check in the loop fails, so it should tell the cases
    // apart.
    const char* name;
    std::function<std::unique_ptr<gp::Message>()> build;
    // Hex pairs split by spaces for reading. A tag byte is field number times 8 plus wire type: 12
    // is field 2 with a length, 20 is field 4 as a varint.
    std::string hex;
};

// T is named by the caller, not deduced, so a generic lambda can convert to the std::function and
// its auto& becomes T&. The result is handed over as the base class, which lets messages of
// different types share one table.
template <class T> std::unique_ptr<gp::Message> Make(const std::function<void(T&)>& fill) {
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

// To add a case, write the expected bytes by ascending field number, whatever order the lambda
// sets the fields in. Many lambdas set them in another order on purpose, so tidying the setters
// would weaken the case.
std::vector<Case> Cases() {
    return {
        {"new CommonReply is empty", [] { return Make<pb::CommonReply>([](auto&) {}); }, ""},
        {"empty CommonReply in field 2",
         [] { return Make<pb::DealGuildApplyReply>([](auto& m) { m.mutable_commonreply(); }); }, "12 00"},
        {"CommonReply code 5", [] { return Make<pb::CommonReply>([](auto& m) { m.set_code(5); }); }, "20 05"},
        {"CommonReply code -1", [] { return Make<pb::CommonReply>([](auto& m) { m.set_code(-1); }); },
         std::string("20 ") + kMinusOne},
        {"Reward with Num 0 writes only ID", [] { return Make<pb::Reward>([](auto& m) { m.set_id(7); }); }, "08 07"},
        {"activity list: CommonReply before the entries though declared after",
         [] {
             // 12 00 is the empty CommonReply in field 2. Each entry then is 1A 02 08 aid: field
             // 3, two bytes long, holding field 1.
             return Make<pb::GetAllActivitysReply>([](auto& m) {
                 m.add_activitys()->set_aid(1);
                 m.add_activitys()->set_aid(2);
                 m.mutable_commonreply();
             });
         },
         "12 00 1A 02 08 01 1A 02 08 02"},
        {"negative enum value ActivityClose",
         [] {
             // Enums travel as signed varints widened to 64 bits, so -1 takes ten bytes after the
             // tag 08, not five.
             return Make<pb::GetActivityStateReply>(
                 [](auto& m) { m.set_state(pb::GetActivityStateReply::ActivityClose); });
         },
         std::string("08 ") + kMinusOne},
        {"share record: ActiveIDs after Rewards",
         [] {
             // 20 02 is Rewards in field 4. 2A 05 opens a map entry of five bytes in field 5: key
             // 0A 01 61 ("a") and value 10 01.
             return Make<pb::ActivitySharedToken>([](auto& m) {
                 (*m.mutable_activeids())["a"] = 1;
                 m.set_rewards(2);
             });
         },
         "20 02 2A 05 0A 01 61 10 01"},
        {"consume-lives request: packed ids first, then fields 2 and 4",
         [] {
             // Packed numbers share one tag and one byte length: 0A 03 covers 05 and AC 02. The
             // latter is 300, since 0x2C + 2 * 128 = 44 + 256.
             return Make<pb::ConsumeSendLifeRequest>([](auto& m) {
                 m.set_accountid("a");
                 m.set_usertoken("t");
                 m.add_msgids(5);
                 m.add_msgids(300);
             });
         },
         "0A 03 05 AC 02 12 01 61 22 01 74"},
        {"user record: guild gift pack map entry",
         [] { return Make<pb::UserBaseDB>([](auto& m) { (*m.mutable_guildgiftpack())["12"] = 1; }); },
         "62 06 0A 02 31 32 10 01"},
        {"guild gift pack claim reply map",
         [] {
             // The map entry is field 1, six bytes long: 0A 02 31 32 is the key "12" as text, 10
             // 01 the value. The empty CommonReply follows as 1A 00, field 3.
             return Make<pb::TakeGuildGiftPackRewardReply>([](auto& m) {
                 (*m.mutable_guildgiftpack())["12"] = 1;
                 m.mutable_commonreply();
             });
         },
         "0A 06 0A 02 31 32 10 01 1A 00"},
        {"user record: field 16 takes a two-byte tag",
         [] { return Make<pb::UserBaseDB>([](auto& m) { m.set_headurlsdk("ab"); }); }, "82 01 02 61 62"},
        {"UserDB with an empty Base", [] { return Make<pb::UserDB>([](auto& m) { m.mutable_base(); }); }, "12 00"},
        {"live room: field 6 before field 7",
         [] {
             // The setters run against the field order: 30 02 is AttackTimes in field 6, 38 01 is
             // LastTakenTime in field 7.
             return Make<pb::LiveStream>([](auto& m) {
                 m.set_lasttakentime(1);
                 m.set_attacktimes(2);
             });
         },
         "30 02 38 01"},
        {"live room: SuitBuff alone", [] { return Make<pb::LiveStream>([](auto& m) { m.set_suitbuff(1); }); },
         "80 01 01"},
        {"contest: VoteTimes before Partners",
         [] {
             // VoteTimes is field 5 (28 03) and Partners field 6 (32 01 61), so the scalar goes
             // first although it is set last.
             return Make<pb::MatchContest>([](auto& m) {
                 m.add_partners("a");
                 m.set_votetimes(3);
             });
         },
         "28 03 32 01 61"},
        {"lottery machine: FreeTimes 10", [] { return Make<pb::LotteryByType>([](auto& m) { m.set_freetimes(10); }); },
         "20 0A"},
        {"entry request: Version only",
         [] { return Make<pb::GetEntryRequest>([](auto& m) { m.set_version("1.2.3.4"); }); },
         "1A 07 31 2E 32 2E 33 2E 34"},
        {"enter-game request: platID and SettingLanguage -1",
         [] {
             // SettingLanguage is field 6 and comes first with its ten-byte -1; platID follows in
             // field 7 as 38 01.
             return Make<pb::EntergameRequest>([](auto& m) {
                 m.set_platid(1);
                 m.set_settinglanguage(-1);
             });
         },
         std::string("30 ") + kMinusOne + " 38 01"},
        {"enter-game reply: field 4 before 5, empty CommonReply",
         [] {
             // Expected order is CommonReply in field 3 (1A 00), the server time in field 4 (20
             // 64, with 0x64 = 100), then the guild id in field 5 (28 07).
             return Make<pb::EntergameReply>([](auto& m) {
                 m.set_guildid(7);
                 m.set_servertimenowstamp(100);
                 m.mutable_commonreply();
             });
         },
         "1A 00 20 64 28 07"},
        {"A/B reply: Results before CommonReply",
         [] {
             // Calling a mutable_ accessor is enough to make a sub-message present, so both appear
             // with length 0: Results in field 1, CommonReply in field 3.
             return Make<pb::GetABTestReply>([](auto& m) {
                 m.mutable_commonreply();
                 m.mutable_results();
             });
         },
         "0A 00 1A 00"},
        {"A/B test: ExpiredTime -1", [] { return Make<pb::ABTest>([](auto& m) { m.set_expiredtime(-1); }); },
         std::string("10 ") + kMinusOne},
        {"A/B collection: entries in the order added",
         [] {
             // Key "2" is added before "1" and must stay first, so the entries may not be sorted
             // by key on the way out. The first entry is 3 key bytes plus 4 value bytes (0A 07),
             // the second 3 plus 2 (0A 05).
             return Make<pb::AbTestCollection>([](auto& m) {
                 schema::OrderedMapRef tests(m.mutable_testcollection());
                 tests.SetEntry("2")->mutable_value()->set_id(1);
                 tests.Set("1", pb::ABTest()); // like a map<> entry, the empty value is written
             });
         },
         "0A 07 0A 01 32 12 02 08 01 0A 05 0A 01 31 12 00"},
        {"user data update: EndLevel, SettingLanguage last",
         [] {
             // 28 01 is EndLevel in field 5, a bool written as 1. 50 is 10 * 8, so SettingLanguage
             // is field 10 and ends the message.
             return Make<pb::UpdateUserDataRequest>([](auto& m) {
                 m.set_settinglanguage(3);
                 m.set_endlevel(true);
             });
         },
         "28 01 50 03"},
        {"bag pack update: one badge entry",
         [] {
             // The entry in field 8 is 0A bytes long, which is ten: four for the key "13" and six
             // for the badge, whose own four bytes are 08 05 10 02.
             return Make<pb::UpdateUserBagPackDataRequest>([](auto& m) {
                 auto& badge = (*m.mutable_badgedata())["13"];
                 badge.set_badgeid(5);
                 badge.set_version(2);
             });
         },
         "42 0A 0A 02 31 33 12 04 08 05 10 02"},
        {"lucky number reply: Num, CommonReply, then User",
         [] {
             // Num is field 1, CommonReply field 2 and User field 4. The two sub-messages are left
             // empty but still take two bytes each.
             return Make<pb::GetRandNumReply>([](auto& m) {
                 m.mutable_user();
                 m.mutable_commonreply();
                 m.set_num(3);
             });
         },
         "08 03 12 00 22 00"},
        {"App Store verification carries field 5",
         [] {
             // ProductId is field 3 (1A 01 78) and ChargeType field 5 (28 01).
             return Make<pb::PayVarifyRequest>([](auto& m) {
                 m.set_productid("x");
                 m.set_chargetype(1);
             });
         },
         "1A 01 78 28 01"},
        {"account channel: GetVersion envelope",
         [] {
             // The type is set yet leaves no bytes, because GetVersion is the enum's default
             // value. The rest is user_id in field 2, platid in field 4 and country in field 9,
             // seven characters long.
             return Make<Orvel::PBReq>([](auto& m) {
                 m.set_type(Orvel::PBReq::GetVersion);
                 m.set_user_id("u");
                 m.set_platid(1);
                 m.set_country("unKnown");
             });
         },
         "12 01 75 20 01 4A 07 75 6E 4B 6E 6F 77 6E"},
        {"guild help: MemberID (field 1) first",
         [] {
             // MemberID takes field 1 and AccountID field 2, so swapping the two strings would
             // still parse but name the wrong person.
             return Make<pb::HelpSendLifeRequest>([](auto& m) {
                 m.set_accountid("a");
                 m.set_memberid("m");
             });
         },
         "0A 01 6D 12 01 61"},
        {"quit-and-apply reply: Guild before CommonReply",
         [] {
             // Guild is field 1 and CommonReply field 2, the reverse of the order they are set in
             // here.
             return Make<pb::QuitAndApplyGuildReply>([](auto& m) {
                 m.mutable_commonreply();
                 m.mutable_guild();
             });
         },
         "0A 00 12 00"},
        {"guild refusal carries OPType",
         [] { return Make<pb::DealGuildApplyRequest>([](auto& m) { m.set_optype(1); }); }, "28 01"},
        {"guild member scores packed",
         [] {
             // Both scores fit one byte each, so field 3 is a single block of length 2.
             return Make<pb::GetGuildMemberListReply>([](auto& m) {
                 m.add_gvgscores(1);
                 m.add_gvgscores(2);
             });
         },
         "1A 02 01 02"},
        {"visited room: CommonReply field 3 between 2 and 4",
         [] {
             // The byte 20 appears at two levels: inside the CommonReply (1A 02) it tags the code,
             // field 4 of that message, and after it the room's own field 4, MaxScore.
             return Make<pb::GetLiveStreamingRoomReply>([](auto& m) {
                 m.set_maxscore(9);
                 m.mutable_commonreply()->set_code(1);
                 m.set_attackscores(4);
             });
         },
         "10 04 1A 02 20 01 20 09"},
        {"rank update: SecondRankID (6) after RankData (5)",
         [] {
             // Lengths nest: RankData (2A) holds 4 bytes, which are Base (0A) with its 2 bytes 10
             // 01, the score in field 2. SecondRankID closes with 30 02.
             return Make<pb::UpdateUserRankRequest>([](auto& m) {
                 m.set_secondrankid(2);
                 m.mutable_rankdata()->mutable_base()->set_score(1);
             });
         },
         "2A 04 0A 02 10 01 30 02"},
        {"mail ids packed", [] { return Make<pb::TakeAllMailRewardsRequest>([](auto& m) { m.add_mails(300); }); },
         "1A 02 AC 02"},
    };
}

TEST(ProtocolGoldenBytes, EncodingsMatchAndParseBack) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<gp::Message> message = c.build();
        const std::string bytes = SerializeDeterministic(*message);
        // The expected text goes through FromHex and back, so its spacing doesn't matter and a
        // failure prints readable hex on both sides.
        EXPECT_EQ(ToHex(bytes), ToHex(FromHex(c.hex)));

        // New() makes an empty message of the same concrete type; the unique_ptr takes ownership
        // of it.
        std::unique_ptr<gp::Message> parsed(message->New());
        // ASSERT leaves the whole test, so cases after a failed parse are not run, while the
        // EXPECT checks let the loop go on.
        ASSERT_TRUE(ParseBinary(bytes, *parsed));
        EXPECT_TRUE(MessageEquals(*parsed, *message));
    }
}

// Readers accept repeated numbers written one by one as well as packed.
TEST(ProtocolGoldenBytes, UnpackedRepeatedNumbersParseLikePacked) {
    pb::ConsumeSendLifeRequest lives;
    // 08 is field 1 as a plain varint, written once per number. The packed form of the same field
    // starts with 0A, so the reader has to go by the wire type.
    ASSERT_TRUE(ParseBinary(FromHex("08 05 08 AC 02 12 01 61 22 01 74"), lives));
    EXPECT_EQ(std::vector<int64_t>(lives.msgids().begin(), lives.msgids().end()), (std::vector<int64_t>{5, 300}));
    EXPECT_EQ(lives.accountid(), "a");
    EXPECT_EQ(lives.usertoken(), "t");

    pb::GetGuildMemberListReply members;
    // 18 is field 3 as a varint, against 1A for the packed block.
    ASSERT_TRUE(ParseBinary(FromHex("18 01 18 02"), members));
    EXPECT_EQ(std::vector<int32_t>(members.gvgscores().begin(), members.gvgscores().end()),
              (std::vector<int32_t>{1, 2}));
}

TEST(ProtocolGoldenBytes, NegativeNumbersParseBack) {
    pb::CommonReply status;
    // The reader keeps the low 32 bits of the ten-byte varint, which gives -1 again.
    ASSERT_TRUE(ParseBinary(FromHex(std::string("20 ") + kMinusOne), status));
    EXPECT_EQ(status.code(), -1);

    pb::GetActivityStateReply state;
    ASSERT_TRUE(ParseBinary(FromHex(std::string("08 ") + kMinusOne), state));
    EXPECT_EQ(state.state(), pb::GetActivityStateReply::ActivityClose);

    // uint32 ids of 2^31 and more travel bit for bit.
    pb::CaculateResult result;
    // Five bytes hold seven bits each: in 80 80 80 80 08 only the last adds a value, 8 << 28 =
    // 2^31. Being unsigned, the ids are not widened to ten bytes.
    ASSERT_TRUE(ParseBinary(FromHex("08 80 80 80 80 08 10 FF FF FF FF 0F"), result));
    EXPECT_EQ(result.rankid(), 0x80000000u);
    EXPECT_EQ(result.secondrankid(), 0xFFFFFFFFu);
}

// An absent sub-message is a meaning of its own (no guild, no entry, no record), distinct from an empty one.
TEST(ProtocolGoldenBytes, AbsentAndEmptySubMessagesDiffer) {
    struct PresenceCase {
        const char* name;
        // Parses the bytes into a fresh message and tells whether the sub-message is there. A
        // failed parse also answers false.
        std::function<bool(std::string_view bytes)> present;
        const char* emptyField; // the field written with length 0
    };
    // The second byte of emptyField is the length 0, and the first gives the field: 42 is 66 = 8 *
    // 8 + 2, so RankData is field 8.
    const std::vector<PresenceCase> cases = {
        {"guild data reply: Guild",
         [](std::string_view b) {
             pb::GetGuildDataReply m;
             return ParseBinary(b, m) && m.has_guild();
         },
         "0A 00"},
        {"settlement result: RankData",
         [](std::string_view b) {
             pb::CaculateResult m;
             return ParseBinary(b, m) && m.has_rankdata();
         },
         "42 00"},
        {"user record: Lottery",
         [](std::string_view b) {
             pb::UserDB m;
             return ParseBinary(b, m) && m.has_lottery();
         },
         "32 00"},
        {"user record: MatchContest",
         [](std::string_view b) {
             pb::UserDB m;
             return ParseBinary(b, m) && m.has_matchcontest();
         },
         "2A 00"},
        {"enter-game reply: User",
         [](std::string_view b) {
             pb::EntergameReply m;
             return ParseBinary(b, m) && m.has_user();
         },
         "0A 00"},
    };
    for (const PresenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.present(""));
        // Tag and zero length alone must set the presence bit, though the sub-message has no
        // content.
        EXPECT_TRUE(c.present(FromHex(c.emptyField)));
    }
}

} // namespace
} // namespace orvel::test
