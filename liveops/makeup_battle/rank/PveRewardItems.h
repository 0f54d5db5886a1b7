#pragma once
// The battle's reward widgets: a row of the final-rank reward table (PVERankRewardItem), a crown milestone
// of the phase track (PVERewardItem: locked, claimable or claimed) and the reward detail box
// (PveRewardDetail: the common reward tooltip's grid, shown inside a panel and hidden by its close button).
//
//   rewardRow->SetData(table.rewards(3));      // "4-10" and the reward's icon
//   phase->SetData(phases.rewards(0));         // its state from the crowns and the claimed marks
//   detail->OnShowRewards({800}, {1}, anchor, 4, 50, 70, 1.0f, 4);
//
// A claim marks the milestone taken before its items are granted, so the save that grants them holds the
// mark too. Main thread only.

#include "liveops/makeup_battle/rank/PveRankRules.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"
#include "ui/framework/tooltip/Tooltip.h"

#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <span>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::makeup_battle {

class PVERankRewardItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "PVERankRewardItem";
    static void RegisterType();

    void SetData(const ::Orvel::Match3::Config::PveRankReward& row);

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> rankTop, playerSecond, rankThird;
    platform::ObjectRef<platform::ui::Text> rankText;
    platform::ObjectRef<ui::SpriteLoader> sp;
};

class PVERewardItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "PVERewardItem";
    static void RegisterType();

    void SetData(const ::Orvel::Match3::Config::PvePhaseReward& row);
    void RefreshStatus();
    void OnClick();

    PhaseStatus status = PhaseStatus::cantRecv;
    ::Orvel::Match3::Config::PvePhaseReward reward;

protected:
    void InitUIRefs() override;

private:
    void ShowTip(std::string title);

    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> claimButton, canRecv, recved, valueGroup;
    platform::ObjectRef<ui::SpriteLoader> sp;
    platform::ObjectRef<platform::ui::Text> valueText;
};

// Fills the crown track: a copy of `templ` (hidden) under `root` per row of the phase reward table, placed
// along the track for `crowns`, and the slider filled to match. The copies of an earlier fill (`made`) go
// first. Returns the new copies; none without the table, the template or the root.
std::vector<PVERewardItem*> FillMilestoneTrack(PVERewardItem* templ, platform::GameObject* root,
                                               platform::ui::Slider* slider, int32_t crowns,
                                               std::span<PVERewardItem* const> made);

// Registered in prefabs as "PveRewardDetail", with the fields of the common "Tooltip".
class PveRewardDetail : public ui::Tooltip {
public:
    static constexpr std::string_view kClassName = "PveRewardDetail";
    static void RegisterType();

    void OnShowRewards(std::span<const int> rewards, std::span<const int> nums, const platform::GameObject* root,
                       int limitW, int offsetW, int offsetH, float scale, int constraintCount);
    void OnCloseDetail();

protected:
    void Awake() override;
};

} // namespace orvel::liveops::makeup_battle
