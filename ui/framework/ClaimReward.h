#pragma once
// The shared claim-reward flow: grants items to the player and shows them in the reward pop-up
// ("UI_Reward"); the returned task completes 100 ms after that pop-up has closed.
//
//   co_await GameLogic::GetFlow<ClaimReward>().Execute({31, 40}, {2, 0}, EItemReason::Mail);
//   co_await GameLogic::GetFlow<ClaimReward>().Execute(rewards, EItemReason::Shop, "UI_Reward_Title", true);
//
// Unless the fly animation is skipped, the screen's counters are frozen first (the pop-up unfreezes them when
// it closes; a grant or an open that fails unfreezes them before the task fails). Calls that overlap grant at once but
// show their pop-ups one after another, each call waiting for the pop-up its own open created. A pop-up that closes
// while it opens (nothing to show) ends the wait at once. Main thread only.

#include "platform/core/Task.h"
#include "player/ItemEnums.h"
#include "ui/framework/GameLogic.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::ui {

class UIManager;

class ClaimReward : public GameFlow {
public:
    using Reward = std::pair<int32_t, int32_t>;
    using EItemReason = player::EItemReason;

    // What the reward pop-up is opened with (the pop-up's own parameter is made from it).
    struct OpenParam {
        std::vector<Reward> Rewards{};
        // Unset: the pop-up's default title.
        std::optional<std::string> TitleKey{};
        bool IgnoreFlyAnim = false;
        std::function<void()> CloseCallBack{};
    };

    struct Services {
        UIManager* ui = nullptr;
        // PlayerData.AddItem for the whole list, in one save; empty: `addItem` for each item.
        std::function<void(std::span<const Reward> rewards, EItemReason reason)> addItems{};
        // PlayerData.AddItem for one item.
        std::function<void(int32_t id, int32_t count, EItemReason reason)> addItem{};
        // The reward sync switch of the screen's counters; empty: AnimateRewardProcess::SetAutoSync.
        std::function<void(bool autoSync)> setRewardAutoSync{};
        // The pop-up's open parameter; empty: the OpenParam itself.
        std::function<std::any(const OpenParam&)> makeRewardParam{};
    };

    static constexpr std::string_view kRewardPopClass = "CommonRewardPopPanel";
    static constexpr int64_t kAfterCloseMs = 100;

    explicit ClaimReward(Services services) : m_services(std::move(services)) {}

    // Ids with counts; a count of 0 or a missing count is 1. A count list longer than the id list fails
    // (std::invalid_argument) before anything is granted.
    platform::Task<void> Execute(std::vector<int32_t> rewardId, std::vector<int32_t> rewardNumConfig,
                                 EItemReason reason, std::string title = "", std::function<void()> callback = {},
                                 bool ignoreFlyAnim = false);
    platform::Task<void> Execute(std::vector<Reward> rewards, EItemReason reason, std::string title = "",
                                 bool push = false, bool ignoreFlyAnim = false);
    platform::Task<void> Execute(int32_t id, int32_t num, EItemReason reason, std::string title = "",
                                 bool ignoreFlyAnim = false);
    platform::Task<void> Execute(OpenParam param, EItemReason reason);
    // Several pop-ups of one claim: every reward is granted first, in one go, then the pop-ups show in turn.
    platform::Task<void> Execute(std::vector<OpenParam> popups, EItemReason reason);
    // The pop-up of rewards a feature's controller grants itself (its mark and items in one save): `grant`
    // runs once, after the counters froze and before the pop-up opens; nothing else is granted.
    //
    //   co_await flow.ShowGranted({.Rewards = contents, .TitleKey = "UI_pinataReward"}, [&] { pinata.Claim(stage); });
    platform::Task<void> ShowGranted(OpenParam param, const std::function<void()>& grant = {});

    // The counts for ids and configured counts, as the id-list call grants them (mismatched lengths log an
    // error once).
    static std::vector<int32_t> BuildCounts(std::span<const int32_t> rewardId,
                                            std::span<const int32_t> rewardNumConfig);
    // The rewards of ids with configured counts, counted as the id-list call counts them; nothing, with one
    // log line naming `what`, for more counts than ids. For controllers that grant a configured row themselves.
    static std::vector<Reward> CountedRewards(std::span<const int32_t> rewardId,
                                              std::span<const int32_t> rewardNumConfig, std::string_view what);
    // The pop-up of ids with configured counts, as the id-list call makes it (throws as BuildCounts does).
    static OpenParam ParamOf(std::span<const int32_t> rewardId, std::span<const int32_t> rewardNumConfig,
                             std::string title = "");

private:
    static platform::Task<void> Run(ClaimReward* self, OpenParam param, EItemReason reason, bool push,
                                    platform::Task<void> previous);
    platform::Task<void> Start(OpenParam param, EItemReason reason, bool push);
    // Freezes the counters (when `freeze`) and grants; a failed grant unfreezes them and rethrows.
    void Grant(std::span<const Reward> rewards, EItemReason reason, bool freeze);
    void Frozen(bool freeze, const std::function<void()>& grant);
    void SetRewardAutoSync(bool autoSync) const;

    Services m_services;
    // The last call's showing: the next one opens its pop-up after it.
    platform::Task<void> m_last;
};

} // namespace orvel::ui
