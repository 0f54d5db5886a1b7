/*
 * Lets a test decide what the live room server says to the code under test. Each request hands
 * Answer, inherited from ScriptedAnswers, its name, the Scripted member for its reply type and
 * both callbacks, so the operations hold no logic of their own. A test therefore works on two
 * sides: it sets the member of an operation, and it checks the names that were recorded.
 */
#pragma once
// A live room server for tests: its operations answer through ScriptedAnswers (names in `sent`, replies, failures and
// held answers).

#include "social/live_room/PlayerLiveCtrl.h"

#include "support/ScriptedAnswers.h"

#include <string>

namespace orvel::social::live_room::test {

using orvel::test::Accepted;
using orvel::test::Refused;
using orvel::test::Scripted;

class ScriptedLiveServer final : public ILiveRoomServer, public orvel::test::ScriptedAnswers {
public:
    // Reads the flag of the base, so one switch in a test takes the whole server offline.
    bool IsOffline() const override { return offline; }
    platform::Task<bool> GetTheme(net::ErrorCallback onError,
                                  LiveReply<pb::GetEveryDaySuitThemeReply> onReply) override {
        return Answer("theme", theme, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> GetRoomData(bool quiet, net::ErrorCallback onError,
                                     LiveReply<pb::GetLiveStreamingDataReply> onReply) override {
        // The quiet flag is recorded only through the name. Both kinds of request draw on the same
        // script, `room`.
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
        // The id becomes part of the name, so VisitRoom("u_1") is recorded as "visit u_1" and an
        // empty id leaves "visit " with its trailing space.
        return Answer("visit " + targetId, visit, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> TakeCoins(net::ErrorCallback onError,
                                   LiveReply<pb::TakeLiveStreamScoreReply> onReply) override {
        return Answer("take", take, std::move(onError), std::move(onReply));
    }
    platform::Task<bool> BuyAttempts(net::ErrorCallback onError, LiveReply<pb::BuyAttackTimesReply> onReply) override {
        return Answer("buy", buy, std::move(onError), std::move(onReply));
    }

    Scripted<pb::GetEveryDaySuitThemeReply> theme;
    Scripted<pb::GetLiveStreamingDataReply> room;
    Scripted<pb::BeAttackedReply> robbed;
    Scripted<pb::AttackPersonReply> rob;
    Scripted<pb::GetLiveStreamingRoomReply> visit;
    Scripted<pb::TakeLiveStreamScoreReply> take;
    Scripted<pb::BuyAttackTimesReply> buy;
};

} // namespace orvel::social::live_room::test
