/*
 * Keeps the player's contest record, own entry, look and likes in step with the server's replies,
 * and derives texts, cooldowns and vote requests from them. The data reply is the richest path and
 * goes through lock and season checks; the sign-up, partner, praise and reward replies share
 * Store. Builders and text helpers only read what they are given, so a vote changes the held
 * record only once its reply is applied.
 */
#include "schema/protocol/ContestRules.h"

#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "schema/config/ContestTables.h"
#include "schema/protocol/ReplyStatus.h"
#include "schema/protocol/UserRules.h"

#include <algorithm>

namespace orvel::schema::protocol {

namespace log = platform::log;

void ContestState::TakeFromLogin(const pb::MatchContest* contest) {
    // Later logins are ignored, so they cannot put an older record over one that contest replies
    // have updated since. m_season is not set here, so the first data reply with a non-zero season
    // still counts as a new season.
    if (m_initialised || contest == nullptr) {
        return;
    }
    m_record = *contest;
    m_initialised = true;
}

bool ContestState::Store(const google::protobuf::Message& reply, bool has, const pb::MatchContest& contest) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    // The caller passes the presence flag because the accessor of an unset field returns a default
    // message; storing that would wipe the held record. A successful reply without a record still
    // returns true.
    if (has) {
        m_record = contest;
    }
    return true;
}

ContestDataOutcome ContestState::ApplyDataReply(const pb::GetMatchContestDataReply& reply,
                                                const cfg::MakeupContestConfig& seasons,
                                                const std::function<bool(int32_t taskId)>& taskDone) {
    const std::optional<int32_t> code = ReplyCode(reply);
    if (code == kContestNoSeasonCode) {
        return ContestDataOutcome::NoSeasonOpen;
    }
    // This has to follow the test for 139, which would otherwise end up here. An empty optional is
    // also unequal to 0, so a reply without a code counts as Failed.
    if (code != 0) {
        return ContestDataOutcome::Failed;
    }
    // A reply without a record is checked against the season in use. The lock test runs before any
    // member is written, which is what lets Locked leave the state untouched. A season with no
    // row, or with task id 0, is never locked.
    const int32_t season = reply.has_matchcontest() ? reply.matchcontest().seasonid() : m_season;
    if (const cfg::MakeupContestConfigItem* row = config::FindContestSeason(seasons, season)) {
        if (row->taskid() > 0 && taskDone && !taskDone(row->taskid())) {
            return ContestDataOutcome::Locked;
        }
    }
    ContestDataOutcome outcome = ContestDataOutcome::Applied;
    if (reply.has_matchcontest()) {
        m_record = reply.matchcontest();
        // The old season's entry, look and likes must go before RankData is read, or a new season
        // in which the player has no entry yet would show the previous one.
        if (reply.matchcontest().seasonid() != m_season) {
            m_season = reply.matchcontest().seasonid();
            m_ownEntry.reset();
            m_look.clear();
            m_likes = 0;
            outcome = ContestDataOutcome::NewSeason;
        }
    }
    // The rank is overwritten on each applied reply, while the entry changes only when one is
    // sent. Within the same season, a reply without RankData thus keeps the earlier entry, likes
    // and look.
    m_rank = reply.rank();
    if (reply.has_rankdata()) {
        m_ownEntry = reply.rankdata();
        m_likes = reply.rankdata().base().score();
        m_look = ParseLookText(reply.rankdata().otherdata());
    }
    return outcome;
}

bool ContestState::ApplySignUpReply(const pb::MatchContestSignUpReply& reply,
                                    const pb::MatchContestSignUpRequest& sent) {
    if (!Store(reply, reply.has_matchcontest(), reply.matchcontest())) {
        return false;
    }
    // The look comes from the request, so `sent` must be the request this reply answers.
    m_look = ParseLookText(sent.makeups());
    if (m_ownEntry) {
        m_ownEntry->set_otherdata(sent.makeups());
    }
    return true;
}

bool ContestState::ApplyPartnerReply(const pb::GetMatchContestPartnerReply& reply) {
    return Store(reply, reply.has_matchcontest(), reply.matchcontest());
}

bool ContestState::ApplyPraiseReply(const pb::MatchContestPraiseReply& reply) {
    return Store(reply, reply.has_matchcontest(), reply.matchcontest());
}

bool ContestState::ApplyRewardReply(const pb::TakeMatchContestRewardReply& reply) {
    return Store(reply, reply.has_matchcontest(), reply.matchcontest());
}

ContestClosedNotice ContestClosed(const cfg::MakeupContestConfig& seasons, int64_t serverNow) {
    ContestClosedNotice notice;
    // The pointer comes from a lookup in `seasons`, so keep that table alive while the notice is
    // in use.
    notice.nextSeason = config::NextContestSeason(seasons, serverNow);
    if (notice.nextSeason == nullptr) {
        notice.toast = "ERRORCODE_139";
    }
    return notice;
}

std::string ContestRankText(int32_t rank) {
    return rank < 1 ? std::string("--") : std::to_string(rank);
}

bool ContestRedDot(const pb::MatchContest& record, bool seasonRunning) {
    return seasonRunning && record.tickets() >= kContestTicketRedDot;
}

std::optional<std::string> TicketCountdownText(const pb::MatchContest& record,
                                               const cfg::MakeupContestConfigItem& season, int64_t serverNow) {
    if (record.tickets() >= season.ticketnum()) {
        return std::nullopt;
    }
    // With a last calculation at 1000, a recover time of 300 and server time 1175, 125 seconds are
    // left and the text is "02:05". Minutes are not wrapped into hours: 3900 seconds give "65:00".
    const int64_t left = record.lastcaculatetime() + season.recovertime() - serverNow;
    if (left <= 0) {
        return std::string("00:00");
    }
    return platform::l10n::Format("{0:D2}:{1:D2}", left / 60, left % 60);
}

bool SignUpCoolingDown(int64_t lastSignUpUnix, int64_t nowUnix) {
    // A time of 0 or less means no sign-up is known, so there is no wait. After a sign-up at 1000,
    // 1599 still waits and 1600 does not.
    return lastSignUpUnix > 0 && nowUnix - lastSignUpUnix < kContestSignUpCooldownSeconds;
}

bool GuildMateVoted(const pb::MatchContest& record, std::string_view mateId) {
    // Only the presence of the key counts, not the value stored under it.
    return record.guildpraises().contains(std::string(mateId));
}

pb::MatchContestSignUpRequest BuildContestSignUpRequest(const RequestIdentity& identity, std::string_view look) {
    auto request = MakeRequest<pb::MatchContestSignUpRequest>(identity);
    request.set_makeups(std::string(look));
    return request;
}

pb::GetMatchContestPartnerRequest BuildContestPartnerRequest(const RequestIdentity& identity, int32_t praiseType) {
    auto request = MakeRequest<pb::GetMatchContestPartnerRequest>(identity);
    request.set_praisetype(praiseType);
    return request;
}

std::optional<pb::MatchContestPraiseRequest> BuildContestVoteRequest(const RequestIdentity& identity,
                                                                     const pb::MatchContest& record,
                                                                     std::string_view targetId, int32_t praiseType,
                                                                     std::string_view* refusalTip) {
    std::string_view tip;
    // Tickets are tested first, so a player without any gets that tip even for a mate already
    // voted for. The mate test applies to PraiseType 1 alone; public votes skip it.
    if (record.tickets() <= 0) {
        tip = kContestNoTicketsTip;
    } else if (praiseType == 1 && GuildMateVoted(record, targetId)) {
        tip = kContestMateVotedTip;
    }
    // An empty tip means the vote may go ahead, and refusalTip is then left as the caller set it.
    if (!tip.empty()) {
        if (refusalTip != nullptr) {
            *refusalTip = tip;
        }
        return std::nullopt;
    }
    auto request = MakeRequest<pb::MatchContestPraiseRequest>(identity);
    request.set_targetid(std::string(targetId));
    request.set_praisetype(praiseType);
    return request;
}

} // namespace orvel::schema::protocol
