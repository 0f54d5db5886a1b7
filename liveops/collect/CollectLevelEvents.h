#pragma once
// The level panels' collect calls over the live collect controller; every other call is the default's (no
// event runs). A panel-events object of the program derives from it to answer the collect event.
//
//   class LocalSaveLevelEvents final : public CollectLevelEvents { ... };
//   LocalSaveLevelEvents events([&] { return player ? CollectController::Of(*player) : nullptr; });
//
// Without a controller (no player state yet) the collect answers are the defaults: none runs. The event's
// id and level gate come through LevelServices::LiveOps(), which the collect composition answers. Main
// thread only.

#include "ui/level/LevelPanelServices.h"

#include <functional>

namespace orvel::liveops::collect {

class CollectController;

class CollectLevelEvents : public ui::level::ILevelEvents {
public:
    explicit CollectLevelEvents(std::function<CollectController*()> controller) : m_controller(std::move(controller)) {}

    bool IsCollectOpen() const override;
    int32_t CollectCurrentStage() const override;
    int32_t CollectNeedNum() const override;
    int32_t CollectCurrentNum() const override;
    bool CollectAllCompleted() const override;
    std::vector<::Orvel::Match3::Config::PBEVCollectReward> CollectRewards() const override;
    CollectClaim ClaimCollect(int32_t level, int32_t count, bool x2, match3::ELevelMode mode) override;

private:
    CollectController* Controller() const { return m_controller ? m_controller() : nullptr; }
    std::function<CollectController*()> m_controller;
};

} // namespace orvel::liveops::collect
