/*
 * Stands in for the contest server so that a test decides when, and in what order, replies arrive.
 * Vote, data and claim calls are parked in vectors in the order they were made; a test then fires
 * a parked callback by its index, through the answer helpers or directly. The remaining requests
 * drop their callbacks, so code waiting on one of them hears nothing. The two flags are read at
 * the moment of a call, so set them before it.
 */
#pragma once
// The contest's server operations as a test drives them: every call is recorded with its callbacks, which
// the test answers when it likes (`AnswerVote`, `AnswerClaim`); the pop-up and tip side as a recording.

#include "social/contest/SuitGamesCtrl.h"

#include "liveops/activity/ActivitySeams.h"

#include "PBCommon.pb.h"

#include <string>
#include <vector>

namespace orvel::social::contest::test {

// Fills only the id, name, score and look; the entry's other fields keep their protobuf defaults.
inline pb::PackRankData Entry(std::string id, std::string name, int32_t score, std::string look) {
    pb::PackRankData entry;
    entry.mutable_base()->set_userid(std::move(id));
    entry.mutable_base()->set_name(std::move(name));
    entry.mutable_base()->set_score(score);
    entry.set_otherdata(std::move(look));
    return entry;
}

class ScriptedVoteServer final : public ISuitGamesServer {
public:
    struct VoteCall {
        std::string target;
        int32_t praiseType = 0;
        net::ErrorCallback onError;
        ContestReply<pb::MatchContestPraiseReply> onReply;
    };
    struct ClaimCall {
        net::ErrorCallback onError;
        ContestReply<pb::TakeMatchContestRewardReply> onReply;
    };

    bool IsOffline() const override { return offline; }
    // The error callback is dropped here, so a parked data call can only be answered with a reply,
    // by invoking its entry in `dataCalls`.
    void GetData(net::ErrorCallback, ContestReply<pb::GetMatchContestDataReply> onReply) override {
        dataCalls.push_back(std::move(onReply));
    }
    void SignUp(std::string, net::ErrorCallback, ContestReply<pb::MatchContestSignUpReply>) override {}
    void Lookup(int32_t, net::ErrorCallback, ContestReply<pb::GetMatchContestPartnerReply>) override {}
    void Vote(std::string targetId, int32_t praiseType, net::ErrorCallback onError,
              ContestReply<pb::MatchContestPraiseReply> onReply) override {
        votes.push_back({std::move(targetId), praiseType, std::move(onError), std::move(onReply)});
    }
    platform::Task<bool> TakeVoteReward(net::ErrorCallback onError,
                                        ContestReply<pb::TakeMatchContestRewardReply> onReply) override {
        // The error runs inside the call itself and nothing is parked, so indices into `claims`
        // count only the claims that got out.
        if (unsentClaims) { // as the request layer without a network: the failure before the call returns
            onError("No Network");
            return {};
        }
        claims.push_back({std::move(onError), std::move(onReply)});
        return {};
    }
    void GetResultRankList(uint32_t, uint32_t, net::ErrorCallback,
                           ContestReply<pb::GetUserCaculateResultRankListReply>) override {}
    void TakeResultReward(uint32_t, uint32_t, net::ErrorCallback,
                          ContestReply<pb::TakeUserCaculateResultRewardReply>) override {}
    void GetRank(uint32_t, net::ErrorCallback, ContestReply<pb::GetUserRankDataReply>) override {}

    // Answers the vote at `index` with code `code`, the record and the next pair.
    void AnswerVote(size_t index, int32_t code, const pb::MatchContest* record,
                    std::vector<pb::PackRankData> partners = {}) {
        pb::MatchContestPraiseReply reply;
        reply.mutable_commonreply()->set_code(code);
        // A null record leaves the field unset in the reply, which is different from sending an
        // empty record.
        if (record != nullptr) {
            *reply.mutable_matchcontest() = *record;
        }
        for (auto& partner : partners) {
            *reply.add_partners() = std::move(partner);
        }
        // The entry stays in the list after its answer, so later indices do not shift. `at` throws
        // if the vote was never made.
        votes.at(index).onReply(reply);
    }
    void AnswerClaim(size_t index, int32_t code, const pb::MatchContest* record) {
        pb::TakeMatchContestRewardReply reply;
        reply.mutable_commonreply()->set_code(code);
        if (record != nullptr) {
            *reply.mutable_matchcontest() = *record;
        }
        claims.at(index).onReply(reply);
    }

    bool offline = false;
    bool unsentClaims = false;
    std::vector<ContestReply<pb::GetMatchContestDataReply>> dataCalls;
    std::vector<VoteCall> votes;
    std::vector<ClaimCall> claims;
};

class TipRecordingScreens final : public liveops::activity::IActivityScreens {
public:
    // Only the key is kept, as an owned string, since the view may not outlive the call; the
    // format arguments are dropped.
    void ShowTip(std::string_view key, std::vector<std::string>) override { tips.emplace_back(key); }
    std::vector<std::string> tips;
};

} // namespace orvel::social::contest::test
