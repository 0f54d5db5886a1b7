#pragma once
// Event controllers placed in front of others: every call goes on to `inner` (null: the do-nothing
// defaults); a feature overrides the answers it gives and leaves the rest to the controllers behind it.
//
//   class PassAnswers final : public ForwardingLevelEventControllers {
//       int32_t BattlePassCurrentRewardCount() const override { return ...; }
//   };
//   answers.inner = LevelEventServices::InstalledControllers();   // whoever was installed before
//   LevelEventServices::SetControllers(&answers);
//
// Main thread only.

#include "ui/level/events/LevelEventServices.h"

namespace orvel::ui::level {

class ForwardingLevelEventControllers : public ILevelEventControllers {
public:
    void OpenPanel(std::string_view className, std::any param, bool push) override {
        Inner().OpenPanel(className, std::move(param), push);
    }
    bool InfiniteLevelIsOpen() const override { return Inner().InfiniteLevelIsOpen(); }
    platform::Task<std::optional<RankRows>> InfiniteLevelGetRankAsync(bool prevRankData) override {
        return Inner().InfiniteLevelGetRankAsync(prevRankData);
    }
    int32_t InfiniteLevelGetLastRank() const override { return Inner().InfiniteLevelGetLastRank(); }
    void InfiniteLevelUpdateLastRank(int32_t rank) override { Inner().InfiniteLevelUpdateLastRank(rank); }
    platform::Task<void> OpenInfiniteRankChange(const InfiniteRankChange& change,
                                                std::function<void()> loaded) override {
        return Inner().OpenInfiniteRankChange(change, std::move(loaded));
    }
    RankRows LightningRushGetRankData() const override { return Inner().LightningRushGetRankData(); }
    platform::Task<bool> LightningRushFireStart() override { return Inner().LightningRushFireStart(); }
    bool PlayerRankIsShowActivity() const override { return Inner().PlayerRankIsShowActivity(); }
    bool PlayerRankIsValid() const override { return Inner().PlayerRankIsValid(); }
    bool PlayerRankIsShowInMatch() const override { return Inner().PlayerRankIsShowInMatch(); }
    int32_t PlayerRankActivityId() const override { return Inner().PlayerRankActivityId(); }
    int32_t PlayerRankState() const override { return Inner().PlayerRankState(); }
    void PlayerRankRefreshActivityState(int32_t state) override { Inner().PlayerRankRefreshActivityState(state); }
    int32_t PlayerRankCurRankIndex() const override { return Inner().PlayerRankCurRankIndex(); }
    void PlayerRankSetCurRankData(const ::pb::GetUserRankDataReply& reply) override {
        Inner().PlayerRankSetCurRankData(reply);
    }
    void PlayerRankGetNewPlayerReward() override { Inner().PlayerRankGetNewPlayerReward(); }
    bool TotalPassIsOpenInMatch() const override { return Inner().TotalPassIsOpenInMatch(); }
    bool TotalPassIsValid() const override { return Inner().TotalPassIsValid(); }
    int32_t TotalPassLevel() const override { return Inner().TotalPassLevel(); }
    int32_t TotalPassNextRewardLevelNum() const override { return Inner().TotalPassNextRewardLevelNum(); }
    int32_t TotalPassGetRewardNum(bool& allReached) const override { return Inner().TotalPassGetRewardNum(allReached); }
    bool TotalPassIsActivityEnd() const override { return Inner().TotalPassIsActivityEnd(); }
    bool GVGIsValid() const override { return Inner().GVGIsValid(); }
    int32_t GVGState() const override { return Inner().GVGState(); }
    bool PinataIsOpenInMatch() override { return Inner().PinataIsOpenInMatch(); }
    bool PinataIsFinished() const override { return Inner().PinataIsFinished(); }
    int32_t PinataNextCollectNum() const override { return Inner().PinataNextCollectNum(); }
    int32_t PinataGetRewardNum() const override { return Inner().PinataGetRewardNum(); }
    int32_t PinataSavedScore() const override { return Inner().PinataSavedScore(); }
    bool GuildCollectIsOpenInMatch() const override { return Inner().GuildCollectIsOpenInMatch(); }
    bool GuildCollectIsFinish() const override { return Inner().GuildCollectIsFinish(); }
    int32_t GuildCollectGetCouldRewardCount() const override { return Inner().GuildCollectGetCouldRewardCount(); }
    bool IsJoinAnyGuild() const override { return Inner().IsJoinAnyGuild(); }
    int32_t GuildId() const override { return Inner().GuildId(); }
    void EnterGuild() override { Inner().EnterGuild(); }
    bool LimitMakeUpIsActivityValid() const override { return Inner().LimitMakeUpIsActivityValid(); }
    bool LimitMakeUpFinishAllAndGetAllReward() const override { return Inner().LimitMakeUpFinishAllAndGetAllReward(); }
    int32_t LimitMakeUpHaveRewardGet() const override { return Inner().LimitMakeUpHaveRewardGet(); }
    bool LimitMakeUpIsInRewardProtectTime() const override { return Inner().LimitMakeUpIsInRewardProtectTime(); }
    bool LimitMakeUpIsUnLockActivity() const override { return Inner().LimitMakeUpIsUnLockActivity(); }
    void LimitMakeUpOpenActivity() override { Inner().LimitMakeUpOpenActivity(); }
    std::string LimitMakeUpWelldoneIcon() const override { return Inner().LimitMakeUpWelldoneIcon(); }
    bool FlipCardIsWellDoneShowEntry() const override { return Inner().FlipCardIsWellDoneShowEntry(); }
    void FlipCardOpenActivity() override { Inner().FlipCardOpenActivity(); }
    int32_t BattlePassCurrentRewardCount() const override { return Inner().BattlePassCurrentRewardCount(); }
    std::string BattlePassMainPrefab() const override { return Inner().BattlePassMainPrefab(); }
    std::string BattlePassWelldoneIcon() const override { return Inner().BattlePassWelldoneIcon(); }
    bool BigExchangeExists() const override { return Inner().BigExchangeExists(); }
    bool BigExchangeIsUnLockActivity() const override { return Inner().BigExchangeIsUnLockActivity(); }
    bool BigExchangeHasChosenTarget() const override { return Inner().BigExchangeHasChosenTarget(); }
    void BigExchangeOpenMainPanel() override { Inner().BigExchangeOpenMainPanel(); }
    void BigExchangeOpenInfoPanel() override { Inner().BigExchangeOpenInfoPanel(); }
    std::string BigExchangeWelldoneIcon() const override { return Inner().BigExchangeWelldoneIcon(); }
    bool HasPuzzleController() const override { return Inner().HasPuzzleController(); }
    bool IsPuzzleRunning() const override { return Inner().IsPuzzleRunning(); }
    void OnOpenPuzzleActivity() override { Inner().OnOpenPuzzleActivity(); }
    void OpenPlayerRankPanel() override { Inner().OpenPlayerRankPanel(); }
    void TryPopPlayerRankEnter() override { Inner().TryPopPlayerRankEnter(); }
    void CheckTotalPassOpening() override { Inner().CheckTotalPassOpening(); }
    void UpdatePveShopRecommand() override { Inner().UpdatePveShopRecommand(); }

    ILevelEventControllers* inner = nullptr;

protected:
    ILevelEventControllers& Inner() const { return inner != nullptr ? *inner : m_none; }

private:
    mutable ILevelEventControllers m_none;
};

} // namespace orvel::ui::level
