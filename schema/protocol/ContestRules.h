#pragma once
// The outfit voting contest: the player's contest record and own entry as the client holds them, what each
// contest reply does to them, and the small rules (season change, tickets, votes, the look string).

#include "schema/protocol/RequestIdentity.h"

#include "PBKxMakeupContest.pb.h"
#include "PBMatchContest.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::protocol {

namespace cfg = ::Orvel::Match3::Config;

// The data reply's code for "no season is open".
inline constexpr int32_t kContestNoSeasonCode = 139;
inline constexpr int64_t kContestSignUpCooldownSeconds = 600;
inline constexpr int32_t kContestTicketRedDot = 10;

inline constexpr std::string_view kContestNoTicketsTip = "Tips_NotEnoughVotes";
inline constexpr std::string_view kContestMateVotedTip = "MakeupCompetition_ClubVoted";
inline constexpr std::string_view kContestRewardNotReadyTip = "Tooltips_VoteGetItem";
inline constexpr std::string_view kContestSignUpCooldownTip = "MakeupCompetition_CD";

enum class ContestDataOutcome {
    Applied = 0,
    NewSeason = 1,    // applied; the season changed, so its config and shop are loaded anew
    Locked = 2,       // the season's unlock task is not complete: nothing used, the preview opens
    NoSeasonOpen = 3, // code 139: nothing stored (see ContestClosedNotice)
    Failed = 4,       // any other failure: nothing stored
};

class ContestState {
public:
    const pb::MatchContest* Record() const { return m_record ? &*m_record : nullptr; }
    int32_t SeasonInUse() const { return m_season; }
    int32_t Rank() const { return m_rank; }
    const pb::PackRankData* OwnEntry() const { return m_ownEntry ? &*m_ownEntry : nullptr; }
    int32_t Likes() const { return m_likes; }
    const std::vector<int32_t>& Look() const { return m_look; }

    // The contest is initialised once per run, from the first enter-game reply that carries a record.
    void TakeFromLogin(const pb::MatchContest* contest);

    // A data reply: a changed season clears the own entry, look and likes before the reply's Rank and
    // RankData are applied.
    ContestDataOutcome ApplyDataReply(const pb::GetMatchContestDataReply& reply,
                                      const cfg::MakeupContestConfig& seasons,
                                      const std::function<bool(int32_t taskId)>& taskDone); // empty: no task check
    // A sign-up takes the sent look and writes it into the own entry when one is held.
    bool ApplySignUpReply(const pb::MatchContestSignUpReply& reply, const pb::MatchContestSignUpRequest& sent);
    bool ApplyPartnerReply(const pb::GetMatchContestPartnerReply& reply);
    bool ApplyPraiseReply(const pb::MatchContestPraiseReply& reply);
    bool ApplyRewardReply(const pb::TakeMatchContestRewardReply& reply);

private:
    bool Store(const google::protobuf::Message& reply, bool has, const pb::MatchContest& contest);

    std::optional<pb::MatchContest> m_record;
    bool m_initialised = false;
    int32_t m_season = 0;
    int32_t m_rank = 0;
    std::optional<pb::PackRankData> m_ownEntry;
    int32_t m_likes = 0;
    std::vector<int32_t> m_look;
};

// After code 139: a prompt naming the next season's start when the table has a later season, else a toast.
struct ContestClosedNotice {
    const cfg::MakeupContestConfigItem* nextSeason = nullptr; // set: the prompt ("ERRORCODE_151" with its start)
    std::string_view toast;                                   // otherwise "ERRORCODE_139"
};
ContestClosedNotice ContestClosed(const cfg::MakeupContestConfig& seasons, int64_t serverNow);

// "--" below place 1.
std::string ContestRankText(int32_t rank);
// A red dot from 10 tickets on while the season runs.
bool ContestRedDot(const pb::MatchContest& record, bool seasonRunning);
// The countdown to the next ticket while Tickets is below TicketNum: LastCaculateTime + RecoverTime minus the
// server time as "mm:ss", "00:00" once not positive; nothing at the ticket limit.
std::optional<std::string> TicketCountdownText(const pb::MatchContest& record,
                                               const cfg::MakeupContestConfigItem& season, int64_t serverNow);
// The edit button waits 10 minutes after the last sign-up.
bool SignUpCoolingDown(int64_t lastSignUpUnix, int64_t nowUnix);
bool GuildMateVoted(const pb::MatchContest& record, std::string_view mateId);

pb::MatchContestSignUpRequest BuildContestSignUpRequest(const RequestIdentity& identity, std::string_view look);
// PraiseType 0: the public vote, 1: the guild mates.
pb::GetMatchContestPartnerRequest BuildContestPartnerRequest(const RequestIdentity& identity, int32_t praiseType);
// Nothing without tickets (kContestNoTicketsTip) or for a guild mate voted for this season
// (kContestMateVotedTip).
std::optional<pb::MatchContestPraiseRequest> BuildContestVoteRequest(const RequestIdentity& identity,
                                                                     const pb::MatchContest& record,
                                                                     std::string_view targetId, int32_t praiseType,
                                                                     std::string_view* refusalTip = nullptr);

} // namespace orvel::schema::protocol
