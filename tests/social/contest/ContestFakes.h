/*
 * Stands in for the contest's server and screens, so that tests can script replies and read back
 * what was asked for. Each server operation turns its arguments into a line of text and passes it
 * with its scripted reply to one private helper, which logs the line, picks the success or failure
 * callback and hands the result to the shared delivery code. A claim told to drop its answer skips
 * that path. The screens double opens nothing: it writes a note for each call, and keeps queued
 * actions and the last panel parameter for the test to use.
 */
#pragma once
// Test doubles of the contest: a server that records each operation and answers at once with the reply set
// for it (a transport failure when `fail` is set; nothing when `hold` is set, the answer kept for Release),
// and activity screens that record pushes, opens, tips and queued pop-ups.

#include "liveops/activity/ActivitySeams.h"
#include "social/contest/SuitGamesCtrl.h"
#include "support/ScriptedAnswers.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvel::social::contest::test {

// Sets the code even when it is 0, so the reply carries a commonreply message instead of lacking
// one.
template <class Reply> Reply Coded(int32_t code) {
    Reply reply;
    reply.mutable_commonreply()->set_code(code);
    return reply;
}

// A test changes a public reply or flag before it triggers an operation, then reads the log. The
// log text is the operation's name followed by its arguments: Vote("u_1", 0) is logged as "vote
// u_1 0".
class FakeContestServer final : public ISuitGamesServer, public orvel::test::ScriptedAnswers {
public:
    bool IsOffline() const override { return offline; }
    void GetData(net::ErrorCallback onError, ContestReply<pb::GetMatchContestDataReply> onReply) override {
        Answer("data", data, onError, onReply);
    }
    void SignUp(std::string look, net::ErrorCallback onError,
                ContestReply<pb::MatchContestSignUpReply> onReply) override {
        Answer("signup " + look, signUp, onError, onReply);
    }
    void Lookup(int32_t praiseType, net::ErrorCallback onError,
                ContestReply<pb::GetMatchContestPartnerReply> onReply) override {
        Answer("lookup " + std::to_string(praiseType), lookup, onError, onReply);
    }
    void Vote(std::string targetId, int32_t praiseType, net::ErrorCallback onError,
              ContestReply<pb::MatchContestPraiseReply> onReply) override {
        Answer("vote " + targetId + " " + std::to_string(praiseType), vote, onError, onReply);
    }
    // With `dropVoteReward` the claim is ended unanswered, as a request layer that sent nothing.
    platform::Task<bool> TakeVoteReward(net::ErrorCallback onError,
                                        ContestReply<pb::TakeMatchContestRewardReply> onReply) override {
        // Neither callback runs and nothing is handed to Deliver, so the false result is the
        // caller's one sign that the claim ended. The request is still logged.
        if (dropVoteReward) {
            sent.push_back("takerwd");
            return platform::Task<bool>::FromResult(false);
        }
        Answer("takerwd", voteReward, onError, onReply);
        return {};
    }
    void GetResultRankList(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                           ContestReply<pb::GetUserCaculateResultRankListReply> onReply) override {
        Answer("caculateranklist " + std::to_string(rankId) + " " + std::to_string(secondRankId), resultList, onError,
               onReply);
    }
    void TakeResultReward(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                          ContestReply<pb::TakeUserCaculateResultRewardReply> onReply) override {
        Answer("takecaculaterwd " + std::to_string(rankId) + " " + std::to_string(secondRankId), resultReward, onError,
               onReply);
    }
    void GetRank(uint32_t rankId, net::ErrorCallback onError, ContestReply<pb::GetUserRankDataReply> onReply) override {
        Answer("getrank " + std::to_string(rankId), rank, onError, onReply);
    }

    // Read when the operation is called, not when its answer is delivered: switching it while an
    // answer is held leaves that answer as it was.
    bool fail = false;
    bool dropVoteReward = false;
    // The scripted replies start as successes with code 0 and otherwise empty. A test replaces or
    // fills the one it needs.
    pb::GetMatchContestDataReply data = Coded<pb::GetMatchContestDataReply>(0);
    pb::MatchContestSignUpReply signUp = Coded<pb::MatchContestSignUpReply>(0);
    pb::GetMatchContestPartnerReply lookup = Coded<pb::GetMatchContestPartnerReply>(0);
    pb::MatchContestPraiseReply vote = Coded<pb::MatchContestPraiseReply>(0);
    pb::TakeMatchContestRewardReply voteReward = Coded<pb::TakeMatchContestRewardReply>(0);
    pb::GetUserCaculateResultRankListReply resultList = Coded<pb::GetUserCaculateResultRankListReply>(0);
    pb::TakeUserCaculateResultRewardReply resultReward = Coded<pb::TakeUserCaculateResultRewardReply>(0);
    pb::GetUserRankDataReply rank = Coded<pb::GetUserRankDataReply>(0);

private:
    // The line is logged before the outcome is chosen, so failed and held operations appear in the
    // log as well.
    template <class Reply>
    void Answer(std::string name, const Reply& reply, const net::ErrorCallback& onError,
                const ContestReply<Reply>& onReply) {
        sent.push_back(std::move(name));
        std::function<void()> answer;
        if (fail) {
            // The callback is copied into the answer, which may run long after this call has
            // returned and its reference parameters are gone.
            answer = [onError] {
                if (onError) {
                    onError("connection refused");
                }
            };
        } else {
            // The reply is copied too. A test may script the next reply while this one is held
            // without changing it.
            answer = [onReply, reply] {
                if (onReply) {
                    onReply(reply);
                }
            };
        }
        Deliver(std::move(answer));
    }
};

// Opens no real panel, so a test that wants to see one must open it through its own panel manager.
class RecordingScreens final : public liveops::activity::IActivityScreens {
public:
    // The action is kept, not run; a test plays the queue's part by calling it. The note holds
    // both enum values as numbers, such as "queue 23/2".
    bool RegisterView(ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) override {
        notes.push_back("queue " + std::to_string(static_cast<int>(source)) + "/" +
                        std::to_string(static_cast<int>(type)));
        queued.push_back(std::move(action));
        return true;
    }
    // Leaves a note but does not take the action out of queued, whose size therefore counts
    // registrations and not what is still waiting.
    void UnregisterFromView(ui::ViewSourceType source, ui::ViewType type) override {
        notes.push_back("unqueue " + std::to_string(static_cast<int>(source)) + "/" +
                        std::to_string(static_cast<int>(type)));
    }
    bool HasPanel(std::string_view) const override { return true; }
    // Each Push or Open replaces lastParam, so a pointer got from it by any_cast holds until the
    // next of these calls.
    void Push(std::string_view panel, std::any param) override {
        notes.push_back("push " + std::string(panel));
        lastParam = std::move(param);
    }
    void Open(std::string_view panel, std::any param) override {
        notes.push_back("open " + std::string(panel));
        lastParam = std::move(param);
    }
    // The arguments of the tip are dropped; the note has its key alone.
    void ShowTip(std::string_view key, std::vector<std::string>) override {
        notes.push_back("tip " + std::string(key));
    }
    bool IsTaskComplete(int32_t taskId) const override { return done.contains(taskId); }

    std::vector<std::string> notes;
    std::vector<std::function<void()>> queued;
    std::any lastParam;
    std::set<int32_t> done;
};

} // namespace orvel::social::contest::test
