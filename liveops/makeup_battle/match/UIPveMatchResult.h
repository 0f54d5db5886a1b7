#pragma once
// The battle result page ("UI_PveMatchResult"), pushed by the level screen at a battle's end: both figures,
// the victory or defeat banner, on a victory the crowns of the battle's score, the battle count's progress
// toward the next phase reward, and a tap that goes back to the battle screens (the main panel, then the
// match screen with the same opponent).
//
//   UIMatch3Battle::Services().PushPanel("UI_PveMatchResult", ui::level::PvpResultOpenParam{...});
//
// It changes no player state and sends no request; it posts "PVP_BattleEnd" (result 1 on a victory). The
// crowns and the bar play once the page has opened. Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

// The crowns a victory page shows for a score: none for 1 or less, then one per point above 1, at most 3.
int32_t ResultCrowns(int32_t score);

// The bar of the battle count toward its phase: the first phase whose `winNum` is above the count. Past the
// last phase's goal the last phase shows, full.
class PveCollectProgress {
public:
    // The count before the battle (`battleNum` - `addScore`).
    void Init(const cfg::PvePhaseRewards& phases, int32_t battleNum, int32_t addScore);
    // One frame toward `target`: 2 % of the goal a frame, never past the target (the bar may pass full).
    // False once the target is reached.
    bool Step(int32_t target);
    float Current() const { return m_current; }
    int32_t Goal() const { return m_goal; }
    // The shown phase's index; none for a table without phases.
    std::optional<size_t> Index() const { return m_index; }
    bool IsLastPhase() const { return m_last; }
    float Fill() const { return m_goal > 0 ? m_current / static_cast<float>(m_goal) : 0.0f; }
    // "{whole count}/{goal}".
    std::string Text() const;
    const cfg::PvePhaseReward* Phase() const { return m_phase; }

private:
    const cfg::PvePhaseReward* m_phase = nullptr;
    std::optional<size_t> m_index;
    bool m_last = false;
    float m_current = 0.0f;
    int32_t m_goal = 0;
};

class UIPveResultCollectWidget : public ui::UIWidget {
public:
    static void RegisterType();
    void Init(int32_t addScore);
    // Moves the bar up to the current battle count, a step per frame, then to the phase it falls in.
    void StartAnimation();
    void Update() override;
    const PveCollectProgress& Progress() const { return m_progress; }

protected:
    void InitUIRefs() override;

private:
    void Show();

    bool m_IsInit = false;
    bool m_playing = false;
    PveCollectProgress m_progress;
    platform::ObjectRef<ui::SpriteLoader> goalReward;
    platform::ObjectRef<platform::ui::Text> ProgressText;
    platform::ObjectRef<platform::ui::Image> ProgressImage;
};

class UIPveMatchResult : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPveMatchResult";
    static constexpr std::string_view kUIName = "UI_PveMatchResult";
    static constexpr std::string_view kMainPanelAsset = "UI_ActivityPVEPanel";
    static constexpr std::string_view kMatchPanelAsset = "UI_ActivityPVEMatchPanel";
    // The crowns and the bar start this long after the page opened.
    static constexpr float kCrownDelaySeconds = 0.6f;

    static void RegisterTypes();

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    void TapToClose();

    const std::vector<int32_t>& PlayerLook() const { return _playerMakeUpDataList; }
    const std::vector<int32_t>& OpponentLook() const { return _opponentMakeUpDataList; }

protected:
    void InitUIRefs() override;

private:
    void PlayCrownFly();

    bool m_IsInit = false;
    std::optional<ui::level::PvpResultOpenParam> _openParam;
    std::vector<int32_t> _playerMakeUpDataList;
    std::vector<int32_t> _opponentMakeUpDataList;
    std::optional<double> m_crownsAt;
    int m_reportFrames = 0;
    BattleFigure m_playerFigure;
    BattleFigure m_opponentFigure;
};

// The battle's opening pop-up ("UI_PVP_OpeningPanel"): its open button enters the battle. Other battles'
// opening pop-ups derive from it with their own open action and log name.
class UIPVPOpeningPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPVPOpeningPanel";
    void OnOpen() override;
    virtual void OnClickOpen();

protected:
    void InitUIRefs() override;
    void LateUpdate() override;
    // What the shown line of the log calls the pop-up.
    virtual std::string_view LogName() const { return "make-up battle opening"; }

private:
    bool m_IsInit = false;
    bool m_Reported = false;
};

// The battle's preview page ("UI_PVP_PreviewPanel"): its content is all in its asset.
class PVPPreviewPage : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "PVPPreviewPage";

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::liveops::makeup_battle
