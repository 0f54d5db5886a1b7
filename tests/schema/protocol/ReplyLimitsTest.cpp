// What a reply may carry once parsed: texts cut to what a server keeps (at a character boundary, in every
// nested record), negative counts shown as 0, one warning line, and replies within the limits left as sent.

#include "schema/protocol/ReplyLimits.h"
#include "schema/protocol/UnpackReply.h"

#include "PBGuild.pb.h"
#include "PBMail.pb.h"
#include "PBMatchContest.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"
#include "platform/core/Log.h"
#include "schema/MessageEquality.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::test {
namespace {

using schema::protocol::CapText;
using schema::protocol::kMaxContentCharacters;
using schema::protocol::kMaxNameCharacters;
using schema::protocol::kMaxTitleCharacters;
using schema::protocol::LimitReply;
using schema::protocol::ReplyError;
using schema::protocol::UnpackReply;

// CapText edits the text in place and returns whether it cut anything. The limit counts
// characters, not bytes: "ab", a heart and "cd" with limit 3 keep "ab" and the whole heart, which
// is 5 bytes.
TEST(ReplyLimits, TextsAreCutAtACharacterBoundary) {
    struct Case {
        const char* what;
        std::string text;
        size_t limit;
        std::string kept;
        bool cut;
    };
    const std::string e = "\xC3\xA9";         // é, 2 bytes
    const std::string heart = "\xE2\x9D\xA4"; // 3 bytes
    // Malformed input must not stop the count or be read past its end. Each stray continuation
    // byte takes one place, so five with limit 3 leave three; in the last case a, b and c use up
    // the limit and the broken sequence goes.
    const Case cases[] = {
        {"within the limit", "Lina", 4, "Lina", false},
        {"ASCII", "Linalina", 4, "Lina", true},
        {"two-byte characters count once", e + e + e + e + e, 4, e + e + e + e, true},
        {"a multi-byte character is not split", "ab" + heart + "cd", 3, "ab" + heart, true},
        {"more bytes than the limit but few characters", heart + heart, 2, heart + heart, false},
        {"stray bytes count one each", std::string("\x80\x81\x82\x83\x84"), 3, std::string("\x80\x81\x82"), true},
        {"a sequence cut short by the end", "abc\xE2\x9D", 3, "abc", true},
    };
    for (const Case& c : cases) {
        // A copy, because CapText changes its argument and the cases are const.
        std::string text = c.text;
        EXPECT_EQ(CapText(text, c.limit), c.cut) << c.what;
        EXPECT_EQ(text, c.kept) << c.what;
    }
}

TEST(ReplyLimits, EveryNameAndTextOfTheNestedRecordsIsCappedWithOneWarningLine) {
    pb::GetUserRankDataReply ranks;
    for (int i = 0; i < 3; ++i) {
        pb::PackRankData* row = ranks.add_rankdata();
        row->mutable_base()->set_name(std::string(1'000'000, 'n'));
        row->mutable_base()->set_userid(std::string(200, '7')); // an id: not a text this caps
        row->set_otherdata(std::string(10'000, '1'));           // a look: data
    }
    // The middle row gets a short name again, so two cuts are expected from three rows, and the
    // last row shows that the walk goes on past a record it leaves alone.
    ranks.mutable_rankdata(1)->mutable_base()->set_name("Lina");
    // Stays in place for the whole test, so its counts add up over the three replies limited
    // below.
    platform::log::Capture capture;
    const auto limited = LimitReply(ranks);
    EXPECT_EQ(limited.textsCut, 2u);
    EXPECT_EQ(ranks.rankdata(0).base().name().size(), kMaxNameCharacters);
    EXPECT_EQ(ranks.rankdata(1).base().name(), "Lina");
    EXPECT_EQ(ranks.rankdata(2).base().name().size(), kMaxNameCharacters);
    EXPECT_EQ(ranks.rankdata(0).base().userid().size(), 200u);
    EXPECT_EQ(ranks.rankdata(0).otherdata().size(), 10'000u);
    // Two names were cut, yet the reply logs a single line.
    EXPECT_EQ(capture.Count("longer than a server keeps"), 1u);

    pb::GetUserMailReply mails;
    pb::Mail* mail = mails.add_mails();
    mail->set_title(std::string(5000, 't'));
    mail->set_content(std::string(1 << 20, 'c'));
    mail->set_sendername(std::string(300, 's'));
    pb::GetGuildMsgsReply chat;
    chat.add_msgs()->mutable_msg()->set_content(std::string(70'000, 'x'));
    chat.mutable_msgs(0)->set_name(std::string(65, 'm'));
    // The third cut expected for the chat reply: the status message is limited along with the
    // rows.
    chat.mutable_commonreply()->set_msg(std::string(600, 'e'));
    EXPECT_EQ(LimitReply(mails).textsCut, 3u);
    EXPECT_EQ(mail->title().size(), kMaxTitleCharacters);
    // size() counts bytes and can be compared with a character limit only because the fill text is
    // ASCII.
    EXPECT_EQ(mail->content().size(), kMaxContentCharacters);
    EXPECT_EQ(mail->sendername().size(), kMaxNameCharacters);
    EXPECT_EQ(LimitReply(chat).textsCut, 3u);
    EXPECT_EQ(chat.msgs(0).msg().content().size(), kMaxContentCharacters);
    EXPECT_EQ(chat.msgs(0).name().size(), kMaxNameCharacters);
    // One line from the rank list above, one from the mails and one from the chat.
    EXPECT_EQ(capture.Count("longer than a server keeps"), 3u) << "one line per reply";
}

// Whether a negative number is raised depends on what the field means. Scores, level and praise
// are amounts and go to 0, while a suit id or language below 0 carries a meaning of its own and
// must come through unchanged.
TEST(ReplyLimits, NegativeCountsAreShownAsZeroAndOtherNumbersKeepTheirSign) {
    pb::GetUserRankDataReply ranks;
    pb::PackRankData* row = ranks.add_rankdata();
    row->mutable_base()->set_score(-6);
    row->mutable_base()->set_pvestagescores(-4);
    ranks.add_rankdata()->mutable_base()->set_score(12);
    pb::GetSimpleUserDataReply card;
    card.mutable_usercard()->set_level(-2);
    card.mutable_usercard()->set_praise(-9);
    card.mutable_usercard()->set_suitid(-3);          // an id: no suit
    card.mutable_usercard()->set_settinglanguage(-1); // no language chosen yet
    platform::log::Capture capture;
    // The -6 and the -4 of the first row; the 12 of the second is not touched or counted.
    EXPECT_EQ(LimitReply(ranks).countsRaised, 2u);
    EXPECT_EQ(ranks.rankdata(0).base().score(), 0);
    EXPECT_EQ(ranks.rankdata(0).base().pvestagescores(), 0);
    EXPECT_EQ(ranks.rankdata(1).base().score(), 12);
    EXPECT_EQ(LimitReply(card).countsRaised, 2u);
    EXPECT_EQ(card.usercard().level(), 0);
    EXPECT_EQ(card.usercard().praise(), 0);
    EXPECT_EQ(card.usercard().suitid(), -3);
    EXPECT_EQ(card.usercard().settinglanguage(), -1);
    // Four numbers were raised in two replies, and again each reply logs one line.
    EXPECT_EQ(capture.Count("outside their range kept at its bound"), 2u);
    // The line names the field by its full protobuf name and gives the value as sent, which can no
    // longer be read from the changed reply.
    EXPECT_TRUE(capture.Contains("pb.BaseRankData.Score -6"));
}

// The numbers the contest, the new battle and guild collect show: places, percentiles, likes, tickets, votes,
// own scores and a guild's total.
TEST(ReplyLimits, RankListsResultsAndTheContestKeepTheirNumbersWithinTheirMeaning) {
    struct Case {
        const char* field;
        int32_t sent;
        int32_t kept;
    };
    // Rank, OtherData and SelfScore have only a lower bound here, while Percent is held between 0
    // and 100. A value brought down counts in countsRaised too: Percent 250 becomes 100 and is
    // expected to count as 1.
    const Case rankCases[] = {
        {"Rank", -16, 0},     {"Rank", 0, 0},        {"Rank", 7, 7},         {"Percent", -100, 0},
        {"Percent", 40, 40},  {"Percent", 250, 100}, {"OtherData", -184, 0}, {"OtherData", 3000, 3000},
        {"SelfScore", -5, 0}, {"SelfScore", 5, 5},
    };
    for (const Case& c : rankCases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.sent));
        pb::GetUserRankDataReply ranks;
        // Reflection lets one loop set fields chosen by name. SetInt32 and GetInt32 accept only
        // int32 fields, so a new row must name one of those.
        const auto* field = ranks.GetDescriptor()->FindFieldByName(c.field);
        // Stops here on a misspelt name, before the null field reaches reflection.
        ASSERT_NE(field, nullptr);
        ranks.GetReflection()->SetInt32(&ranks, field, c.sent);
        // New for each case, so the line count starts from 0 every time.
        platform::log::Capture capture;
        EXPECT_EQ(LimitReply(ranks).countsRaised, c.sent == c.kept ? 0u : 1u);
        EXPECT_EQ(ranks.GetReflection()->GetInt32(ranks, field), c.kept);
        EXPECT_EQ(capture.Count("[Protocol]"), c.sent == c.kept ? 0u : 1u);
    }

    pb::GetUserCaculateResultReply results;
    pb::CaculateResult* result = results.add_results();
    result->set_rank(-3);
    result->set_percent(-100);
    result->mutable_rankdata()->mutable_base()->set_score(-40);
    result->set_extradata(-1); // a version: kept
    // Rank, percent and the score two levels down make 3; the extra data of -1 is neither changed
    // nor counted.
    EXPECT_EQ(LimitReply(results).countsRaised, 3u);
    EXPECT_EQ(result->rank(), 0);
    EXPECT_EQ(result->percent(), 0);
    EXPECT_EQ(result->rankdata().base().score(), 0);
    EXPECT_EQ(result->extradata(), -1);

    pb::GetMatchContestDataReply contest;
    contest.mutable_matchcontest()->set_tickets(-2);
    contest.mutable_matchcontest()->set_votetimes(-9);
    contest.mutable_matchcontest()->set_seasonid(-1);
    contest.mutable_rankdata()->mutable_base()->set_score(-30); // the player's likes
    // The field of the same name in GetUserRankDataReply is raised to 0 above, so the rule depends
    // on the message as well as the field name.
    contest.set_rank(-1);                                       // below 1: not ranked
    EXPECT_EQ(LimitReply(contest).countsRaised, 3u);
    EXPECT_EQ(contest.matchcontest().tickets(), 0);
    EXPECT_EQ(contest.matchcontest().votetimes(), 0);
    EXPECT_EQ(contest.rankdata().base().score(), 0);
    EXPECT_EQ(contest.matchcontest().seasonid(), -1);
    EXPECT_EQ(contest.rank(), -1);
}

TEST(ReplyLimits, ServerTextsLoseTheirBidiControls) {
    pb::GetUserMailReply mails;
    pb::Mail* mail = mails.add_mails();
    mail->set_title("\u202Etfig a");
    mail->set_sendername("\u2067Lina\u2069");
    // The control character sits inside the part that is kept, which makes the order of cutting
    // and removing visible in the result.
    mail->set_content("Hello \u202D" + std::string(5000, 'c'));
    mail->set_senderid("\u202E7"); // an id: not a text this reads
    platform::log::Capture capture;
    const auto limited = LimitReply(mails);
    // One control in the title, two around the sender's name and one in the content; the one in
    // the sender id is left in place and not counted.
    EXPECT_EQ(limited.bidiControlsRemoved, 4u);
    EXPECT_EQ(limited.textsCut, 1u);
    EXPECT_EQ(mail->title(), "tfig a");
    EXPECT_EQ(mail->sendername(), "Lina");
    // The cut comes first and counts the control as a character; removing it afterwards leaves one
    // character less than the limit. Removing first would leave the full limit.
    EXPECT_EQ(mail->content(), ("Hello " + std::string(5000, 'c')).substr(0, kMaxContentCharacters - 1));
    EXPECT_EQ(mail->senderid(), "\u202E7");
    EXPECT_EQ(capture.Count("4 bidi control(s) removed"), 1u);
}

TEST(ReplyLimits, UnpackReplyLimitsWhatItParsesAndLeavesAReplyWithinTheLimits) {
    pb::GetSimpleUserDataReply sent;
    sent.mutable_usercard()->set_name("Lina");
    sent.mutable_usercard()->set_guildname("Rose Club");
    sent.mutable_usercard()->set_level(42);
    sent.mutable_commonreply()->set_code(0);
    pb::GetSimpleUserDataReply reply;
    {
        // The inner scope ends this capture before the second reply is unpacked, so the count of 0
        // speaks only for the reply within the limits.
        platform::log::Capture capture;
        ASSERT_EQ(UnpackReply(schema::protocol::PackReply(sent), reply), ReplyError::None);
        EXPECT_TRUE(schema::MessageEquals(reply, sent));
        EXPECT_EQ(capture.Count("[Protocol]"), 0u);
    }
    // The same message now goes over one text limit and below one count. Unpacking must still
    // report no error: limits change the values and don't reject the reply.
    sent.mutable_usercard()->set_name(std::string(1 << 20, 'n'));
    sent.mutable_usercard()->set_level(-5);
    ASSERT_EQ(UnpackReply(schema::protocol::PackReply(sent), reply), ReplyError::None);
    EXPECT_EQ(reply.usercard().name(), std::string(kMaxNameCharacters, 'n'));
    EXPECT_EQ(reply.usercard().level(), 0);
    EXPECT_EQ(reply.usercard().guildname(), "Rose Club");
}

} // namespace
} // namespace orvel::test
