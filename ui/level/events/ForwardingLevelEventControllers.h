/*
 * Builds a chain of controllers in which the front link answers what it overrides and passes other
 * calls to the next link. A call travels along the inner pointers until a link overrides it or the
 * last link hands it to its own default object. A feature can therefore join or leave without the
 * callers of LevelEventServices::Controllers() knowing. The chain is read afresh on each call and
 * no answer is kept.
 */
#pragma once
// Event controllers placed in front of others: every call goes on to `inner` (null: the do-nothing
// defaults); a feature overrides the answers it gives and leaves the rest to the controllers behind it.
//
//   class PassAnswers final : public ForwardingLevelEventControllers {
//       std::string BattlePassMainPrefab() const override { return ...; }
//   };
//   answers.inner = LevelEventServices::InstalledControllers();   // whoever was installed before
//   LevelEventServices::SetControllers(&answers);
//
// Main thread only.

#include "ui/level/events/LevelEventServices.h"

namespace orvel::ui::level {

// Each virtual of ILevelEventControllers needs a forwarder here. Without one, a call to the front
// would stop at the interface's default and the links behind it would never be asked.
class ForwardingLevelEventControllers : public ILevelEventControllers {
public:
    void OpenPanel(std::string_view className, std::any param, bool push) override {
        Inner().OpenPanel(className, std::move(param), push);
    }
    platform::Task<std::optional<RankRows>> InfiniteLevelGetRankAsync(bool prevRankData) override {
        return Inner().InfiniteLevelGetRankAsync(prevRankData);
    }
    int32_t InfiniteLevelGetLastRank() const override { return Inner().InfiniteLevelGetLastRank(); }
    void InfiniteLevelUpdateLastRank(int32_t rank) override { Inner().InfiniteLevelUpdateLastRank(rank); }
    // An inner object that keeps the default opens the panel through its own OpenPanel. An
    // OpenPanel override in this front therefore does not see that call; to change it, override
    // this method too.
    platform::Task<void> OpenInfiniteRankChange(const InfiniteRankChange& change,
                                                std::function<void()> loaded) override {
        return Inner().OpenInfiniteRankChange(change, std::move(loaded));
    }
    RankRows LightningRushGetRankData() const override { return Inner().LightningRushGetRankData(); }
    platform::Task<bool> LightningRushFireStart() override { return Inner().LightningRushFireStart(); }
    bool PlayerRankIsShowActivity() const override { return Inner().PlayerRankIsShowActivity(); }
    bool PlayerRankIsValid() const override { return Inner().PlayerRankIsValid(); }
    int32_t PlayerRankActivityId() const override { return Inner().PlayerRankActivityId(); }
    int32_t PlayerRankState() const override { return Inner().PlayerRankState(); }
    void PlayerRankRefreshActivityState(int32_t state) override { Inner().PlayerRankRefreshActivityState(state); }
    int32_t PlayerRankCurRankIndex() const override { return Inner().PlayerRankCurRankIndex(); }
    void PlayerRankSetCurRankData(const ::pb::GetUserRankDataReply& reply) override {
        Inner().PlayerRankSetCurRankData(reply);
    }
    void PlayerRankGetNewPlayerReward() override { Inner().PlayerRankGetNewPlayerReward(); }
    bool TotalPassIsValid() const override { return Inner().TotalPassIsValid(); }
    int32_t TotalPassLevel() const override { return Inner().TotalPassLevel(); }
    int32_t TotalPassNextRewardLevelNum() const override { return Inner().TotalPassNextRewardLevelNum(); }
    bool TotalPassAllReached() const override { return Inner().TotalPassAllReached(); }
    int32_t GVGState() const override { return Inner().GVGState(); }
    int32_t PinataNextCollectNum() const override { return Inner().PinataNextCollectNum(); }
    int32_t PinataSavedScore() const override { return Inner().PinataSavedScore(); }
    // With no inner, the three guild calls still reach the installed guild, because the defaults
    // in m_none ask LevelEventServices::Guild().
    bool IsJoinAnyGuild() const override { return Inner().IsJoinAnyGuild(); }
    int32_t GuildId() const override { return Inner().GuildId(); }
    void EnterGuild() override { Inner().EnterGuild(); }
    bool LimitMakeUpIsInRewardProtectTime() const override { return Inner().LimitMakeUpIsInRewardProtectTime(); }
    std::string BattlePassMainPrefab() const override { return Inner().BattlePassMainPrefab(); }
    bool BigExchangeHasChosenTarget() const override { return Inner().BigExchangeHasChosenTarget(); }
    void BigExchangeOpenInfoPanel() override { Inner().BigExchangeOpenInfoPanel(); }
    void OpenPlayerRankPanel() override { Inner().OpenPlayerRankPanel(); }
    void TryPopPlayerRankEnter() override { Inner().TryPopPlayerRankEnter(); }
    void CheckTotalPassOpening() override { Inner().CheckTotalPassOpening(); }
    void UpdatePveShopRecommand() override { Inner().UpdatePveShopRecommand(); }

    // Not owned, so the object must outlive its use here. Set it before installing this front:
    // afterwards InstalledControllers() returns the front itself, and Inner() would lead back to
    // the same forwarder without end.
    ILevelEventControllers* inner = nullptr;

protected:
    ILevelEventControllers& Inner() const { return inner != nullptr ? *inner : m_none; }

private:
    // Mutable because the const Inner() returns a non-const reference, which const getters and
    // changing calls share.
    mutable ILevelEventControllers m_none;
};

} // namespace orvel::ui::level
