#pragma once
// The theme pop-up of the live room ("UI_PlayerLiveThemePanel"): the outfit themes as tiles, a highlight
// running round them like a wheel until it stops on the theme of the day, the outfit recommended for that
// theme on a make-up figure, and the live button that leads on to the live room once the highlight stopped.
//
//   panels.Push("UI_PlayerLiveThemePanel", UIPlayerLiveThemePanel::OpenParam{[&] { live.EnterLiveRoom(); }});
//
// The themes and the theme of the day come from the player state's live room controller. The close button
// leads on as the live button does (the callback runs once, whichever is pressed first); the pop-up closed
// by the framework runs none. Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBKxLive.pb.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}

namespace orvel::social::live_room {

class PlayerLiveCtrl;

// One theme tile of the pop-up.
class UIPlayerLiveThemeItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIPlayerLiveThemeItem";
    static constexpr float kSpacing = 25.0f;
    static void RegisterType();

    // Name, icon "Live/" + Icon and background "Live/" + Background of the row; the tile is named by the row's
    // ID and, at the end of the frame, as wide as its icon and content plus 25.
    void SetData(const ::Orvel::Match3::Config::SuitThemeItem& row);
    void ShowAnima(bool on);
    bool IsHighlighted() const;
    const ::Orvel::Match3::Config::SuitThemeItem* themeData = nullptr;

protected:
    void InitUIRefs() override;

private:
    platform::Routine FitWidth();
    bool m_IsInit = false;
};

class UIPlayerLiveThemePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPlayerLiveThemePanel";
    static constexpr std::string_view kUIName = "UI_PlayerLiveThemePanel";

    struct OpenParam {
        // Run when the player moves on (the live room, the weekly battle): the live or the close button.
        std::function<void()> callback;
    };

    // The highlight's stop index for a tile count and the theme's index: one lap more when the theme lies
    // in the second half, two otherwise.
    static int StopStep(int matchThemeIndex, int tileCount);
    // Seconds the highlight stays on step i of a run ending at s.
    static float StepSeconds(int i, int stop);
    // The items of the outfit recommended for the theme of the day, which the pop-up's figure wears; empty
    // while the theme or its suit is unknown.
    static std::vector<int32_t> RecommendedLook(const PlayerLiveCtrl& live, shell::ConfigManager& configs);

    static void RegisterType();
    void OnOpen() override;
    void OnClose() override;
    // The live button: only once the highlight stopped.
    void OnliveBtnClick();

    std::vector<UIPlayerLiveThemeItem*> items;
    int matchThemeIndex = 0;
    bool canLive = false;

protected:
    void InitUIRefs() override;

private:
    // Closes the pop-up and runs the callback, once.
    void LeadOn();
    platform::Routine Highlight();
    void DressRecommended();

    bool m_IsInit = false;
    std::optional<OpenParam> openParam;
    liveops::makeup_battle::BattleFigure m_figure;
};

} // namespace orvel::social::live_room
