/*
 * Wires a player, the ladder's controller and the panel to a server that stores callbacks instead
 * of replying. A panel's request passes through the controller into one of the server's deques;
 * Answer or Fail takes the oldest entry and runs its callback on the spot, and the next Settle
 * lets the screen catch up. Opened panels, posted events and queued views go out through service
 * callbacks, which record them in the screen's members for the tests to compare. The static
 * builders supply ready replies. The constructor installs static resolvers that capture the
 * fixture, and the destructor takes them away after closing the panels.
 */
#pragma once
// The ladder's rank panel from the game's built content over a player state with the ladder's controller
// (activity 16 running, division 2, the player "QTself" named Ava), its server held by the test: every
// request waits until the test answers or fails it, oldest first per kind.

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "platform/core/GameObject.h"
#include "player/PlayerData.h"
#include "shell/storage/LocalData.h"
#include "social/rank/PlayerRankController.h"
#include "social/rank/PlayerRankPanels.h"
#include "social/rank/RankComposition.h"
#include "social/rank/panel/UIPlayerRankPanel.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <deque>
#include <string>
#include <vector>

namespace orvel::test {

namespace cfg = Orvel::Match3::Config;
namespace rank = social::rank;

inline constexpr std::string_view kPanel = "UI_PlayerRankPanel";
inline constexpr std::string_view kSelf = "QTself";
inline constexpr int32_t kVersion = 3;
// The make-up money item, paid by every bracket of the sample table.
inline constexpr int32_t kMakeUpMoney = 56;

// The task's result says only that the request went out. The reply travels separately through the
// held callback, so this finishes without awaiting anything.
inline platform::Task<bool> Sent() {
    co_return true;
}

// A kind whose reply matters has two members: a vector with the argument worth checking and a
// deque with the callbacks. The vectors only grow, while answering shrinks the deques, so an empty
// deque means nothing is waiting, not that nothing was asked.
class HeldRankServer final : public rank::IPlayerRankServer {
public:
    // Both callbacks of one request; answering runs one of them and drops the other.
    template <class Reply> struct Held {
        net::ErrorCallback error;
        rank::RankReply<Reply> reply;
    };
    // Reads the flag at call time, so a test can go offline after the fixture is built, as long as
    // it does so before pushing the panel.
    bool IsOffline() const override { return offline; }
    platform::Task<bool> UploadScore(int32_t total, uint32_t, uint32_t, net::ErrorCallback,
                                     rank::RankReply<::pb::UpdateUserRankReply>) override {
        // Upload callbacks are dropped, not held: a score upload is recorded here but gets no
        // reply.
        uploads.push_back(total);
        return Sent();
    }
    platform::Task<bool> GetActivityState(int32_t activityId, net::ErrorCallback e,
                                          rank::RankReply<::pb::GetActivityStateReply> r) override {
        stateIds.push_back(activityId);
        states.push_back({std::move(e), std::move(r)});
        return Sent();
    }
    platform::Task<bool> GetRank(uint32_t, int32_t, int32_t rankType, net::ErrorCallback e,
                                 rank::RankReply<::pb::GetUserRankDataReply> r) override {
        rankTypes.push_back(rankType);
        ranks.push_back({std::move(e), std::move(r)});
        return Sent();
    }
    platform::Task<bool> TakeRankReward(int32_t, int32_t rewardType, net::ErrorCallback e,
                                        rank::RankReply<::pb::TakeActivityRankRewardReply> r) override {
        takeTypes.push_back(rewardType);
        takes.push_back({std::move(e), std::move(r)});
        return Sent();
    }

    // The entry leaves the queue before its callback runs, so a callback that sends another
    // request of this kind finds only waiting ones there. The ASSERT returns from this helper
    // alone: on an empty queue the failure is recorded and the calling test goes on.
    template <class Reply> static void Answer(std::deque<Held<Reply>>& queue, const Reply& reply) {
        ASSERT_FALSE(queue.empty()) << "no request of " << reply.GetTypeName() << " waits";
        Held<Reply> held = std::move(queue.front());
        queue.pop_front();
        held.reply(reply);
    }
    // Stands for a request that never got a reply. A refusal by the server is different: that is
    // an Answer whose common reply carries a non-zero code.
    template <class Reply> static void Fail(std::deque<Held<Reply>>& queue, const std::string& error) {
        ASSERT_FALSE(queue.empty()) << "no request waits";
        Held<Reply> held = std::move(queue.front());
        queue.pop_front();
        held.error(error);
    }

    bool offline = false;
    std::vector<int32_t> uploads;
    // Ids in the order asked. Answering does not trim them, so front() is the test's first
    // request, not the one now waiting.
    std::vector<int32_t> stateIds;
    std::deque<Held<::pb::GetActivityStateReply>> states;
    std::vector<int32_t> rankTypes;
    std::deque<Held<::pb::GetUserRankDataReply>> ranks;
    std::vector<int32_t> takeTypes;
    std::deque<Held<::pb::TakeActivityRankRewardReply>> takes;
};

// The service callbacks capture this and use the server and the record vectors, which are
// constructed after the base class. They may therefore be stored during base construction but not
// called until it is over.
class RankPanelScreen : public LevelPanelContentTest {
protected:
    // A derived fixture may pass its own source of the server; an empty function falls back to the
    // held one.
    explicit RankPanelScreen(std::function<rank::IPlayerRankServer*()> serverOf = {})
        : LevelPanelContentTest([this, serverOf](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                                 platform::prefs::Preferences& prefs) {
              rank::PlayerRankServices services{
                  .server = serverOf ? serverOf : std::function<rank::IPlayerRankServer*()>([this] { return &server; }),
                  .configs = &configs,
                  .prefs = &prefs,
                  .push = [this](std::string_view name, std::any param) { m_manager->Push(name, std::move(param)); },
                  .open =
                      [this](std::string_view name, std::any param) {
                          // The pointer form of any_cast gives null for another parameter type, so
                          // such a panel is recorded by name alone. The result panel gives, for
                          // example, "UI_PlayerRankResultPanel division 2".
                          const auto* result = std::any_cast<rank::PlayerRankResultPanel::OpenParam>(&param);
                          opened.push_back(fmt::format(
                              "{}{}", name,
                              result != nullptr ? fmt::format(" division {}", result->divisionConfig.division())
                                                : std::string()));
                      },
                  .isOpen = [this](std::string_view name) { return m_manager->IsLoaded(name); },
                  .registerView =
                      [this](ui::ViewSourceType, ui::ViewType, std::function<void()>) {
                          // The view's callback is dropped and success reported, so a queued
                          // pop-up is counted but never shown.
                          ++queued;
                          return true;
                      },
                  .postEvent =
                      [this](rank::EPRankReason reason, int32_t activityId, int32_t division, int32_t change,
                             int32_t players) {
                          posted.push_back(fmt::format("{} {} division {} change {} players {}", rank::ToString(reason),
                                                       activityId, division, change, players));
                      }};
              rank::RankComposition::AddFactories(factories, std::move(services));
          }) {
        rank::RegisterRankTypes();
        liveops::activity::RegisterActivityTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        cfg::PBKxPlayer& save = *Player().Data();
        save.set_user_id(std::string(kSelf));
        Player().SetUserName("Ava");
        save.set_level(30);
        save.set_pranklv(2);
        // Server time is set from the local clock first, because the end time below is counted
        // from it.
        Player().RefreshServerTime(Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp());
        ::pb::ActivityEntry entry;
        entry.set_aid(16);
        entry.set_version(kVersion);
        // 2 days and 3 hours ahead: 172800 + 10800 = 183600 seconds.
        entry.set_etime(Player().SeverTimeNow() + 2 * 86400 + 3 * 3600);
        Ladder().InitData(entry);
        Ladder().RefreshActivityState(16, rank::PlayerRankController::kActivityOpen);
        Ladder().UpdateSelfRankIndex(7, 7);
        liveops::activity::UIActivityCountdown::SetSourceResolver(
            [this](liveops::activity::CountdownType type) -> const player::IActivitySurplusTime* {
                return type == liveops::activity::CountdownType::PlayerRank ? &Ladder() : nullptr;
            });
    }
    // The panels close and settle while the server and record vectors still exist, since closing
    // may call back into them. The two static hooks capture this and would outlive the fixture, so
    // they are emptied last.
    ~RankPanelScreen() override {
        m_manager->CloseAll();
        Settle(5);
        liveops::activity::UIActivityCountdown::SetSourceResolver({});
        meta::makeup::looks::LooksServices::Install({});
    }

    rank::PlayerRankController& Ladder() { return *rank::PlayerRankController::Of(Player()); }
    // Null once the panel has closed, which the tests use as the sign that it is gone.
    rank::UIPlayerRankPanel* Panel() { return m_manager->Get<rank::UIPlayerRankPanel>(kPanel); }

    // A group of `rows` with the player at `selfPlace` (0: not listed), scores falling by 10 from 300.
    static ::pb::GetUserRankDataReply Group(int rows, int selfPlace) {
        static const char* const kNames[] = {"Nour Haddad", "Layla", "Omar", "Rania", "Chloé", "Lucas",
                                             "Inès",        "Hugo",  "Lily", "Max",   "Mia",   "Leo"};
        ::pb::GetUserRankDataReply reply;
        reply.mutable_commonreply()->set_code(0);
        for (int i = 1; i <= rows; ++i) {
            ::pb::PackRankData* row = reply.add_rankdata();
            // Places count from 1, so a selfPlace of 0 matches no row.
            const bool self = i == selfPlace;
            row->mutable_base()->set_userid(self ? std::string(kSelf) : "QT" + std::to_string(1000 + i));
            // Names repeat every 12 rows: row 13 is "Nour Haddad" again. The player's row uses up
            // its name, so with her at place 7 "Inès" is skipped.
            row->mutable_base()->set_name(self ? std::string("Ava") : std::string(kNames[(i - 1) % 12]));
            // Place 7 scores 300 - 60 = 240 and place 30 scores 10, so 30 rows stay above zero.
            row->mutable_base()->set_score(300 - 10 * (i - 1));
            row->set_otherdata(i % 2 == 1 ? "3001,3002,3003" : "3021,3022,3023");
        }
        // The reply's own rank field stays unset; the player's place shows only in the rows.
        return reply;
    }
    static ::pb::GetActivityStateReply State(int32_t state, std::string record, int32_t code = 0) {
        ::pb::GetActivityStateReply reply;
        reply.mutable_commonreply()->set_code(code);
        // The tests use 0 for running, -1 for closed and 2 for rewards open.
        reply.set_state(static_cast<::pb::GetActivityStateReply::ActivityState>(state));
        reply.set_activitydata(std::move(record));
        return reply;
    }
    // The first flag marks the reward of claim type 0 as taken, the second that of type 1.
    static ::pb::PersonRank Record(int32_t hasCaculate, int32_t lastHasCaculate) {
        ::pb::PersonRank record;
        record.set_groupid(7);
        record.set_hascaculate(hasCaculate);
        record.set_lasthascaculate(lastHasCaculate);
        return record;
    }
    static ::pb::TakeActivityRankRewardReply Taken(int32_t hasCaculate, int32_t lastHasCaculate, int32_t code = 0) {
        ::pb::TakeActivityRankRewardReply reply;
        reply.mutable_commonreply()->set_code(code);
        // A refusal carries no record, so the flags passed along with a non-zero code are ignored.
        if (code == 0) {
            *reply.mutable_personrank() = Record(hasCaculate, lastHasCaculate);
        }
        return reply;
    }

    // Runs the panel's running view through both requests with this list.
    void OpenRunning(const ::pb::GetUserRankDataReply& group) {
        m_manager->Push(kPanel);
        Settle(5);
        // The list is requested only after this answer, so the order of the two answers cannot be
        // swapped.
        HeldRankServer::Answer(server.states, State(0, R"({"GroupID": 7})"));
        Settle(2);
        HeldRankServer::Answer(server.ranks, group);
        Settle(60);
    }
    // The record as the save file holds it now.
    cfg::PBKxPlayer SavedRecord() {
        // A second LocalData over the same device and preferences reads what was written, so a
        // change that lives only in the player's memory does not show up here.
        shell::LocalData disk(shell::LocalDataServices{.device = *m_device, .prefs = *m_prefs, .clock = m_clock});
        disk.InitData();
        const cfg::PBKxPlayer* saved = disk.GetPlayerData();
        // Without a save this is a default record, whose prankversion reads 0.
        return saved != nullptr ? *saved : cfg::PBKxPlayer{};
    }
    static int32_t SavedProp(const cfg::PBKxPlayer& saved, int32_t id) {
        const auto it = saved.props().find(id);
        return it != saved.props().end() ? it->second : 0;
    }
    // Taps the reward pop-up through until it has closed.
    void CloseReward() {
        // Ten taps at most: a pop-up that does not close fails the check below instead of looping
        // forever.
        for (int i = 0; i < 10 && m_manager->IsLoaded("UI_Reward"); ++i) {
            m_ui.GetTestInput().Tap("Canvas/UI_Reward/CloseBtn");
            Settle(40);
        }
        EXPECT_FALSE(m_manager->IsLoaded("UI_Reward"));
    }
    ui::Tooltip* LastTooltip() {
        platform::GameObject* host = ui::TooltipManager::Instance()->GetGameObject();
        // Walks from the newest child back. The index is unsigned, so it stops at 1 and reads i -
        // 1; counting down to 0 inclusive would wrap around.
        for (size_t i = host->GetChildCount(); i > 0; --i) {
            if (auto* tip = host->GetChild(i - 1)->GetComponent<ui::Tooltip>()) {
                return tip;
            }
        }
        return nullptr;
    }

    HeldRankServer server;
    // Panels asked for through the open service are only written down here, not loaded.
    std::vector<std::string> opened;
    std::vector<std::string> posted;
    int queued = 0;
};

} // namespace orvel::test
