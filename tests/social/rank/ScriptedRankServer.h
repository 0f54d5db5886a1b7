#pragma once
// A ladder server for tests: each operation records what it sent in `sent` and answers at once with the reply
// set for it (a transport failure when `fail` is set); with `hold` the answers wait in `held` until Release.

#include "social/rank/PlayerRankController.h"

#include "PBCommon.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel::social::rank::test {

template <class Reply> Reply Accepted() {
    Reply reply;
    reply.mutable_commonreply()->set_code(0);
    return reply;
}

template <class Reply> Reply Refused(int32_t code) {
    Reply reply;
    reply.mutable_commonreply()->set_code(code);
    return reply;
}

template <class Reply> struct Scripted {
    std::optional<Reply> reply;
    bool fail = false;
};

class ScriptedRankServer final : public IPlayerRankServer {
public:
    bool IsOffline() const override { return offline; }
    platform::Task<bool> UploadScore(int32_t total, uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                                     RankReply<::pb::UpdateUserRankReply> onReply) override {
        return Answer(fmt("upload", total, rankId, secondRankId), upload, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> GetActivityState(int32_t activityId, net::ErrorCallback onError,
                                          RankReply<::pb::GetActivityStateReply> onReply) override {
        return Answer("state " + std::to_string(activityId), state, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType, net::ErrorCallback onError,
                                 RankReply<::pb::GetUserRankDataReply> onReply) override {
        return Answer(fmt("rank", static_cast<int64_t>(rankId), secondRankId, rankType), rank, std::move(onError),
                      std::move(onReply));
    }
    platform::Task<bool> TakeRankReward(int32_t activityId, int32_t rewardType, net::ErrorCallback onError,
                                        RankReply<::pb::TakeActivityRankRewardReply> onReply) override {
        return Answer(fmt("take", activityId, rewardType), take, std::move(onError), std::move(onReply));
    }

    // Sends the held answers in the order they were asked for.
    void Release() {
        std::vector<std::function<void()>> answers = std::move(held);
        held.clear();
        for (auto& answer : answers) {
            answer();
        }
    }

    bool offline = false;
    bool hold = false;
    Scripted<::pb::UpdateUserRankReply> upload;
    Scripted<::pb::GetActivityStateReply> state;
    Scripted<::pb::GetUserRankDataReply> rank;
    Scripted<::pb::TakeActivityRankRewardReply> take;
    std::vector<std::string> sent;
    std::vector<std::function<void()>> held;

private:
    template <class... Args> static std::string fmt(std::string name, Args... args) {
        ((name += " " + std::to_string(args)), ...);
        return name;
    }

    template <class Reply>
    platform::Task<bool> Answer(std::string name, const Scripted<Reply>& script, net::ErrorCallback onError,
                                RankReply<Reply> onReply) {
        sent.push_back(std::move(name));
        std::function<void()> answer = [fail = script.fail, reply = script.reply, onError, onReply] {
            if (fail || !reply) {
                if (onError) {
                    onError("scripted failure");
                }
            } else if (onReply) {
                onReply(*reply);
            }
        };
        if (hold) {
            held.push_back(std::move(answer));
        } else {
            answer();
        }
        return Done(!script.fail && script.reply.has_value());
    }

    static platform::Task<bool> Done(bool sent) { co_return sent; }
};

} // namespace orvel::social::rank::test
