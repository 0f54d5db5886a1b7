#pragma once
// A live room server for tests: each operation records its name in `sent` and answers at once with the reply
// set for it (a transport failure when `fail` is set, nothing at all when `hold` is set: the answer is kept
// in `held` and sent by Release).

#include "social/live_room/PlayerLiveCtrl.h"

#include "PBCommon.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel::social::live_room::test {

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

class ScriptedLiveServer final : public ILiveRoomServer {
public:
    bool IsOffline() const override { return offline; }
    platform::Task<bool> GetTheme(net::ErrorCallback onError,
                                  LiveReply<pb::GetEveryDaySuitThemeReply> onReply) override {
        return Answer("theme", theme, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> GetRoomData(bool quiet, net::ErrorCallback onError,
                                     LiveReply<pb::GetLiveStreamingDataReply> onReply) override {
        return Answer(quiet ? "room quiet" : "room", room, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> ReportRobbed(net::ErrorCallback onError, LiveReply<pb::BeAttackedReply> onReply) override {
        return Answer("robbed", robbed, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> ReportRob(net::ErrorCallback onError, LiveReply<pb::AttackPersonReply> onReply) override {
        return Answer("rob", rob, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> VisitRoom(std::string targetId, net::ErrorCallback onError,
                                   LiveReply<pb::GetLiveStreamingRoomReply> onReply) override {
        return Answer("visit " + targetId, visit, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> TakeCoins(net::ErrorCallback onError,
                                   LiveReply<pb::TakeLiveStreamScoreReply> onReply) override {
        return Answer("take", take, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> BuyAttempts(net::ErrorCallback onError, LiveReply<pb::BuyAttackTimesReply> onReply) override {
        return Answer("buy", buy, std::move(onError), std::move(onReply));
    }

    // Sends the answers kept while `hold` was set, in order.
    void Release() {
        auto answers = std::move(held);
        held.clear();
        for (auto& answer : answers) {
            answer();
        }
    }

    std::vector<std::string> sent;
    bool offline = false;
    bool hold = false;
    std::vector<std::function<void()>> held;
    Scripted<pb::GetEveryDaySuitThemeReply> theme;
    Scripted<pb::GetLiveStreamingDataReply> room;
    Scripted<pb::BeAttackedReply> robbed;
    Scripted<pb::AttackPersonReply> rob;
    Scripted<pb::GetLiveStreamingRoomReply> visit;
    Scripted<pb::TakeLiveStreamScoreReply> take;
    Scripted<pb::BuyAttackTimesReply> buy;

private:
    static platform::Task<bool> Done(bool sent) { co_return sent; }

    template <class Reply>
    platform::Task<bool> Answer(std::string name, const Scripted<Reply>& script, net::ErrorCallback onError,
                                LiveReply<Reply> onReply) {
        sent.push_back(std::move(name));
        std::function<void()> answer = [script, onError = std::move(onError), onReply = std::move(onReply)] {
            if (script.fail || !script.reply) {
                if (onError) {
                    onError("scripted failure");
                }
            } else if (onReply) {
                onReply(*script.reply);
            }
        };
        if (hold) {
            held.push_back(std::move(answer));
        } else {
            answer();
        }
        return Done(!script.fail);
    }
};

} // namespace orvel::social::live_room::test
