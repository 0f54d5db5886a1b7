/*
 * Answers the ladder's requests from scripts that a test fills in, with no network behind them.
 * Each request method works the same way: it writes the operation and its arguments as one text,
 * picks that operation's script and passes both to Answer with the two callbacks. A test can then
 * read from sent what was asked. The offline state is a switch of its own, which the test turns
 * and IsOffline reports.
 */
#pragma once
// A ladder server for tests: its operations answer through ScriptedAnswers (names in `sent`, replies, failures and
// held answers).

#include "social/rank/PlayerRankController.h"

#include "support/ScriptedAnswers.h"

#include <string>

namespace orvel::social::rank::test {

using orvel::test::Accepted;
using orvel::test::Refused;
using orvel::test::Scripted;

class ScriptedRankServer final : public IPlayerRankServer, public orvel::test::ScriptedAnswers {
public:
    bool IsOffline() const override { return offline; }
    platform::Task<bool> UploadScore(int32_t total, uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                                     RankReply<::pb::UpdateUserRankReply> onReply) override {
        // The arguments are joined in call order: total 45, rank id 16 and second rank id 2 read
        // "upload 45 16 2".
        return Answer(Named("upload", total, rankId, secondRankId), upload, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> GetActivityState(int32_t activityId, net::ErrorCallback onError,
                                          RankReply<::pb::GetActivityStateReply> onReply) override {
        return Answer("state " + std::to_string(activityId), state, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType, net::ErrorCallback onError,
                                 RankReply<::pb::GetUserRankDataReply> onReply) override {
        return Answer(Named("rank", static_cast<int64_t>(rankId), secondRankId, rankType), rank, std::move(onError),
                      std::move(onReply));
    }
    platform::Task<bool> TakeRankReward(int32_t activityId, int32_t rewardType, net::ErrorCallback onError,
                                        RankReply<::pb::TakeActivityRankRewardReply> onReply) override {
        return Answer(Named("take", activityId, rewardType), take, std::move(onError), std::move(onReply));
    }

    // One script per operation, so a test can set the answer of one without touching the others.
    Scripted<::pb::UpdateUserRankReply> upload;
    Scripted<::pb::GetActivityStateReply> state;
    Scripted<::pb::GetUserRankDataReply> rank;
    Scripted<::pb::TakeActivityRankRewardReply> take;
};

} // namespace orvel::social::rank::test
