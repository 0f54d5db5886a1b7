#pragma once
// The live room's small pieces: the robbery record item of the live room screen (`UIPlayerLiveViewItem`,
// names a player who robbed this player and visits that room), the description panel ("UI_LiveDesPanel"),
// the suit change confirmation ("UI_SuitChangeTipsPanel") and the rob result ("UI_LiveRobFinishPanel").
//
//   item->ShowViewItem("u-7", "Mira", 12, [&](const std::string& id) { Visit(id); });
//   panels.Open("UI_LiveDesPanel");
//   panels.Push("UI_SuitChangeTipsPanel", UISuitChangeTipsPanel::OpenParam{.fromSpeed = 10, .toSpeed = 30,
//                                                                         .sureAction = [&] { Wear(suit); }});
//   UIMatch3Battle::Services().PushPanel("UI_LiveRobFinishPanel", ui::level::LiveRobFinishOpenParam{...});
//
// The rob result shows the robbed coins (the live room's controller grants them when the rob ends, whether
// or not this panel opens), and on close goes back to the meta game and into the robbed room with the same
// room argument. Other players' names are shown as plain text. Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::live_room {

class UIPlayerLiveViewItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIPlayerLiveViewItem";
    static void RegisterType();

    // "Been_Robbed" with {name} = the robber's name and {coins} = the coins taken; shows the item.
    void ShowViewItem(std::string id, std::string name, int32_t tokenNum,
                      std::function<void(const std::string&)> viewCallback);
    void HideViewItem();
    // The view button: hides the item, then visits the robber.
    void OnViewClick();
    const std::string& accountID() const { return m_accountID; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::string m_accountID;
    std::function<void(const std::string&)> _viewCallback;
};

class LiveDesPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "LiveDesPanel";
    static constexpr std::string_view kUIName = "UI_LiveDesPanel";
    static void RegisterType();
    void OnOpen() override;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UISuitChangeTipsPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UISuitChangeTipsPanel";
    static constexpr std::string_view kUIName = "UI_SuitChangeTipsPanel";

    struct OpenParam {
        int32_t fromSpeed = 0;
        int32_t toSpeed = 0;
        std::function<void()> sureAction{};
    };

    // "+{0}%".
    static std::string SpeedText(int32_t percent);
    static void RegisterType();
    void OnOpen() override;
    void OnconfirmBtnClick();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::optional<OpenParam> openParam;
};

class UILiveRobFinishPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILiveRobFinishPanel";
    static constexpr std::string_view kUIName = ui::level::UIMatch3Battle::kLiveRobFinish;
    static void RegisterType();
    void OnOpen() override;
    void OnClose() override;
    void OncloseBtnClick();
    const std::vector<int32_t>& PlayerLook() const { return m_playerLook; }
    const std::vector<int32_t>& OpponentLook() const { return m_opponentLook; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::optional<ui::level::LiveRobFinishOpenParam> openParam;
    std::vector<int32_t> m_playerLook;
    std::vector<int32_t> m_opponentLook;
    liveops::makeup_battle::BattleFigure m_playerFigure;
    liveops::makeup_battle::BattleFigure m_opponentFigure;
};

} // namespace orvel::social::live_room
