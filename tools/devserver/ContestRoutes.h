#pragma once
// The development server's outfit contest world: the running season (the sample content's seasons by their
// time windows), each player's contest record (tickets recovered over time, votes towards the vote reward,
// the guild mates voted for), the entry look and its likes, the robots' looks as vote partners, the season
// list (rank 3000, robots by their likes with the player's entry among them), and one settled result of the
// previous season for each player who has entered a look, until its reward is taken. Every "brindle/contest/*" path
// answers from it, and the settled result's list and claim ("brindle/user/caculateranklist",
// "brindle/user/takecaculaterwd").
//
//   ContestWorld contest({.now = [&] { return dev.Now(); }, .robots = world.robots});
//   for (const std::string& path : AddContestRoutes(server, contest)) storePaths.insert(path);
//   contest.FillEnterGame(userId, *reply.mutable_user());      // the enter-game reply's MatchContest
//   contest.AddResults(userId, resultsReply);                  // "brindle/user/caculateresult"
//
// Rules: 10 tickets at most, one back every 600 s; a vote costs one ticket (none left: code 140) and counts
// towards the vote reward, which needs 20 votes (fewer: code 141); a guild mate takes one vote per season
// (again: code 142); outside every season the data call answers 139. Thread-safe.

#include "DevSeed.h"
#include "schema/protocol/ContestRules.h"
#include "support/GameServerFake.h"

#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kContestRankId = 3000;
inline constexpr int32_t kContestTicketCap = 10;
inline constexpr int64_t kContestRecoverSeconds = 600;
inline constexpr int32_t kContestVotesPerReward = 20;
inline constexpr int32_t kContestClosedCode = schema::protocol::kContestNoSeasonCode;
inline constexpr int32_t kContestNoTicketsCode = 140;
inline constexpr int32_t kContestRewardNotReadyCode = 141;
inline constexpr int32_t kContestMateVotedCode = 142;

struct ContestWorldOptions {
    // The server clock, Unix seconds.
    std::function<int64_t()> now{};
    // The vote partners and the season list's other entries, in seed order.
    std::vector<WorldRobot> robots{};
    // Votes counted toward the vote reward when a season starts for a player.
    int32_t startVotes = 0;
};

// The season running at a time (the sample content's MakeupContestConfig windows), 0 for none.
int32_t ContestSeasonAt(int64_t unixSeconds);

class ContestWorld {
public:
    explicit ContestWorld(ContestWorldOptions options);
    ~ContestWorld();

    void FillEnterGame(const std::string& userId, pb::UserDB& user);
    void AddResults(const std::string& userId, pb::GetUserCaculateResultReply& reply);
    // The running season's list; a player's own place, percent and likes when they entered.
    pb::GetUserRankDataReply RankList(const std::string& userId);

    struct State;

private:
    friend std::vector<std::string> AddContestRoutes(test::GameServerFake& server, ContestWorld& world);
    std::unique_ptr<State> m_state;
};

std::vector<std::string> AddContestRoutes(test::GameServerFake& server, ContestWorld& world);

} // namespace orvel::tools::devserver
