/*
 * Lets a test play the server by hand: a request only stores its callbacks and writes a journal
 * line, and nothing comes back until an Answer or Drop helper is called. The screens double
 * journals what it is asked and, while it accepts views, keeps their actions until the queue is
 * run. ActivityTest joins both to one player and one manager through ActivityContext. A test calls
 * MakePlayer before it uses the manager, which is null until then.
 */
#pragma once
// The activity framework over the player fixture: its config tables, a server whose replies the test hands
// back when it likes (requests are fire-and-forget), screens that record what they were asked, and recording
// controllers in the event slots the dispatcher routes to.

#include "liveops/activity/ActivityContext.h"
#include "liveops/activity/NewPVPCtrl.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::liveops::activity::test {

namespace cfg = ::Orvel::Match3::Config;
using player::test::PlayerFixture;
using player::test::Table;

// In Unix seconds; the default entry window is laid around it.
inline constexpr int64_t kNow = 1'800'000'000; // server time of the tests
// Written into the PVE config row; a test that wants the battle's task done adds this id to
// completeTasks.
inline constexpr int32_t kPveOpenTask = 11105;
inline constexpr int32_t kPveRewardFirst = 501;
inline constexpr int32_t kPveRewardBand = 502;

// Requests kept with their reply callbacks; the test answers them in any order.
class HeldServer final : public IActivityServer {
public:
    struct State {
        int32_t id;
        OnReply<::pb::GetActivityStateReply> reply;
        OnError error;
    };
    // Holds no error callback, because SignUp drops the one it is given.
    struct HeldSignUp {
        int32_t id;
        OnReply<::pb::ActivitySignUpReply> reply;
    };
    struct Rank {
        uint32_t rankId;
        int32_t rankType;
        OnReply<::pb::GetUserRankDataReply> reply;
        OnError error;
    };
    struct Claim {
        int32_t id;
        int32_t rewardType;
        OnReply<::pb::TakeActivityRankRewardReply> reply;
        OnError error;
    };

    // Only reports the flag. Requests made while it is true are still journaled and held.
    bool IsOffline() const override { return offline; }
    void GetActivityState(int32_t id, OnReply<::pb::GetActivityStateReply> reply, OnError error) override {
        journal.push_back(fmt::format("state {}", id));
        states.push_back({id, std::move(reply), std::move(error)});
    }
    void SignUp(int32_t id, OnReply<::pb::ActivitySignUpReply> reply, OnError) override {
        journal.push_back(fmt::format("signup {}", id));
        signUps.push_back({id, std::move(reply)});
    }
    // The unnamed second argument is neither journaled nor held, so a test cannot check it here.
    void GetRank(uint32_t rankId, int32_t, int32_t rankType, OnReply<::pb::GetUserRankDataReply> reply,
                 OnError error) override {
        journal.push_back(fmt::format("rank {} type {}", rankId, rankType));
        ranks.push_back({rankId, rankType, std::move(reply), std::move(error)});
    }
    void TakeRankReward(int32_t id, int32_t rewardType, OnReply<::pb::TakeActivityRankRewardReply> reply,
                        OnError error) override {
        journal.push_back(fmt::format("claim {} type {}", id, rewardType));
        claims.push_back({id, rewardType, std::move(reply), std::move(error)});
    }

    // Answers the oldest held state request of `id` with `state` and `json`; false when none is held.
    bool AnswerState(int32_t id, ::pb::GetActivityStateReply::ActivityState state, std::string json = {},
                     int32_t code = 0) {
        for (auto it = states.begin(); it != states.end(); ++it) {
            if (it->id == id) {
                // Moved out and erased before the callback runs: a callback that sends another
                // state request pushes onto this deque, which would invalidate the iterator. The
                // same order is kept in the other helpers.
                const State held = std::move(*it);
                states.erase(it);
                ::pb::GetActivityStateReply reply;
                reply.set_state(state);
                reply.set_activitydata(json);
                // A code other than 0 makes a refusal that still carries its state and data, so a
                // test can show that they are ignored.
                reply.mutable_commonreply()->set_code(code);
                held.reply(reply);
                return true;
            }
        }
        return false;
    }
    // Matches on rankId alone, so two held requests for one id with different rank types are
    // answered oldest first. The default reply has one empty row; rows = 0 gives an empty list.
    bool AnswerRank(uint32_t rankId, int32_t rank, int rows = 1, int32_t code = 0) {
        for (auto it = ranks.begin(); it != ranks.end(); ++it) {
            if (it->rankId == rankId) {
                const Rank held = std::move(*it);
                ranks.erase(it);
                ::pb::GetUserRankDataReply reply;
                reply.set_rank(rank);
                for (int i = 0; i < rows; ++i) {
                    reply.add_rankdata();
                }
                reply.mutable_commonreply()->set_code(code);
                held.reply(reply);
                return true;
            }
        }
        return false;
    }
    // The oldest held claim's exchange breaks (a time-out); false when none is held.
    bool DropClaim() {
        if (claims.empty()) {
            return false;
        }
        // Off the queue before the error callback, so a claim retried inside that callback is held
        // as a new one.
        const Claim held = std::move(claims.front());
        claims.pop_front();
        held.error("timed out");
        return true;
    }
    // Answers the oldest claim whatever its id or reward type; false when none is held.
    bool AnswerClaim(int32_t code = 0) {
        if (claims.empty()) {
            return false;
        }
        const Claim held = std::move(claims.front());
        claims.pop_front();
        ::pb::TakeActivityRankRewardReply reply;
        reply.mutable_commonreply()->set_code(code);
        held.reply(reply);
        return true;
    }
    // Needs a held sign-up, since front() on an empty deque is undefined. The group id is written
    // to both the PVE and the GVG field, so one helper serves either battle.
    void AnswerSignUp(int32_t groupId) {
        const HeldSignUp held = std::move(signUps.front());
        signUps.pop_front();
        ::pb::ActivitySignUpReply reply;
        reply.mutable_pvedata()->set_groupid(groupId);
        reply.set_gvggroupid(groupId);
        held.reply(reply);
    }

    bool offline = false;
    // One list for the four kinds of request, so it shows their order across kinds. Answering a
    // request takes it out of its deque but leaves its line here.
    std::vector<std::string> journal;
    std::deque<State> states;
    std::deque<HeldSignUp> signUps;
    std::deque<Rank> ranks;
    std::deque<Claim> claims;
};

class RecordingScreens final : public IActivityScreens {
public:
    // The line is written before the decision, so a refused view shows in the journal too, while
    // its action is dropped.
    bool RegisterView(ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) override {
        journal.push_back(fmt::format("view {} {}", static_cast<int>(source), static_cast<int>(type)));
        if (!queueTakes) {
            return false;
        }
        queued.push_back(std::move(action));
        return true;
    }
    // Gives one answer for whatever panel is asked about; clear the flag to act out missing
    // panels.
    bool HasPanel(std::string_view) const override { return panelsExist; }
    void Push(std::string_view panelClass, std::any) override { journal.push_back("push " + std::string(panelClass)); }
    void Open(std::string_view panelClass, std::any) override { journal.push_back("open " + std::string(panelClass)); }
    void ShowTip(std::string_view key, std::vector<std::string> args) override {
        journal.push_back(fmt::format("tip {} {}", key, fmt::join(args, ",")));
    }
    void PromptOffline() override { journal.push_back("offline"); }
    // Writes one line per item, such as "reward 502 x1 UI_PVPReward"; an empty list leaves no
    // trace.
    void ShowReward(std::span<const std::pair<int32_t, int32_t>> rewards, std::string_view title) override {
        for (const auto& [itemId, count] : rewards) {
            journal.push_back(fmt::format("reward {} x{} {}", itemId, count, title));
        }
    }
    bool IsTaskComplete(int32_t taskId) const override { return completeTasks.contains(taskId); }
    // Ids 1 to 89999 exist, which covers kPveOpenTask; 0 and 90000 do not.
    bool TaskExists(int32_t taskId) const override { return taskId > 0 && taskId < 90000; }
    // Runs the queued pop-ups in order.
    void RunQueue() {
        // The list is moved out first, so an action that registers another view adds to the
        // emptied queue and not to the vector being walked. That new action waits for the next
        // RunQueue.
        auto actions = std::move(queued);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        queued.clear();
        for (auto& action : actions) {
            action();
        }
    }

    bool queueTakes = true;
    bool panelsExist = true;
    std::set<int32_t> completeTasks;
    std::vector<std::string> journal;
    std::vector<std::function<void()>> queued;
};

// An event controller in its slot: notes each entry; one built to throw throws on every entry.
class RecordingTaker final : public player::IFeatureController, public IActivityEntryTaker {
public:
    RecordingTaker(std::vector<std::string>& journal, std::string name, bool throws)
        : m_journal(journal), m_name(std::move(name)), m_throws(throws) {}
    // The line is written before the throw, so a broken taker still counts as reached: taker 18
    // with version 2 notes "18 v2" and then throws "18 broke".
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override {
        m_journal.push_back(fmt::format("{} v{}", m_name, entry.version()));
        if (m_throws) {
            throw std::runtime_error(m_name + " broke");
        }
    }

private:
    // Refers to the test's own list, so the takers of one player share a single order of arrival.
    std::vector<std::string>& m_journal;
    std::string m_name;
    bool m_throws;
};

std::vector<orvel::test::FixtureAsset> ActivityTables();

::pb::ActivityEntry Entry(int32_t aid, int32_t version = 1, int64_t start = kNow - 3600, int64_t end = kNow + 86400);

class ActivityTest : public ::testing::Test {
protected:
    explicit ActivityTest(std::vector<orvel::test::FixtureAsset> extraTables = {});
    // The player made, loaded and at the server time kNow, with the three battle controllers in their slots
    // and, when asked, recording controllers in the plain event slots.
    void MakePlayer(bool withTakers = false, int32_t throwingAid = 0);
    // The next case's start: a new player over a server and screens that hold nothing yet.
    void MakeFreshPlayer() {
        // Assigning to server and screens keeps their addresses while dropping held callbacks,
        // queued actions and changed flags. routed is not cleared, and the new player gets no
        // recording takers.
        fixture.player.reset();
        server = HeldServer();
        screens = RecordingScreens();
        MakePlayer();
    }

    // Dereferences the player, so one must exist. The server and screens go in by address, which
    // ties the context to this test object.
    ActivityContext Context() { return {.player = *fixture.player, .configs = *fixture.configs, .server = &server,
                                        .screens = &screens}; }
    player::PlayerData& Player() { return *fixture.player; }
    cfg::PBKxPlayer& Save() { return *fixture.player->Data(); }
    ::pb::GetAllActivitysReply List(std::vector<::pb::ActivityEntry> entries);

    PlayerFixture fixture;
    HeldServer server;
    RecordingScreens screens;
    std::vector<std::string> routed;
    // Declared last and so destroyed first, while the player, server and screens it was built over
    // still exist.
    std::unique_ptr<PVEManager> manager;
};

} // namespace orvel::liveops::activity::test
