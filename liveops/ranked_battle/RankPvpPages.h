#pragma once
// The small pages around the ranked battle: the rank-rise page after the win that reaches a new tier, the
// rules page, the preview of the still locked event and the season's opening pop-up.
//
//   panels.Open("UI_ActivityRankPVP_RankRise");    // the home panel, after such a win
//   screens.Push("RankPVPPreviewPage");            // the main screen's battle button, event locked
//
// The rank-rise page starts on the old tier and shows the new one when its animation ends (EndAnimation; the
// layout without an animation ends it after kRiseSeconds). Main thread only.

#include "liveops/makeup_battle/match/UIPveMatchResult.h"
#include "liveops/ranked_battle/RankPvpRules.h"
#include "ui/framework/UIBase.h"

#include <optional>
#include <string_view>

namespace orvel::liveops::ranked_battle {

class UIRankPvpRankRise : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIRankPvpRankRise";
    static constexpr double kRiseSeconds = 1.2;

    void OnOpen() override;
    void Update() override;
    void EndAnimation();
    const std::optional<RankPvpRise>& Rise() const { return m_rise; }

protected:
    void InitUIRefs() override;

private:
    void ShowTier(const std::string& name, int32_t frameStars);

    bool m_IsInit = false;
    std::optional<RankPvpRise> m_rise;
    int32_t m_stars = 0;
    std::optional<double> m_endAt;
};

class UIActivityRankPvpInfo : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityRankPvpInfo";

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class RankPVPPreviewPage : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "RankPVPPreviewPage";

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

// The buttons and the shown line as the weekly battle's opening pop-up's.
class UIRankPVPOpeningPanel : public makeup_battle::UIPVPOpeningPanel {
public:
    static constexpr std::string_view kClassName = "UIRankPVPOpeningPanel";
    // Leaves an open level for the meta screens first, then pushes the home panel.
    void OnClickOpen() override;

protected:
    std::string_view LogName() const override { return "ranked battle opening"; }
};

void RegisterRankPvpPageTypes();

} // namespace orvel::liveops::ranked_battle
