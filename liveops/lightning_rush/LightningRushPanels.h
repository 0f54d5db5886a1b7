#pragma once
// The lightning rush's screens: the start panel ("UI_LightningRushStart"), the rank panel with its rows
// ("UI_LightningRushRank"), the rules page ("UI_LightningRushInfo"). They keep no race state: every decision
// reads the player state's LightningRushController.
//
//   ui.Push("UI_LightningRushStart");    // the icon in Unstart, the opening pop-up
//   ui.Push("UI_LightningRushRank");     // the icon in Start or Reward, the winner's result pop-up
//
// A result (Reward) ends only through the rank panel's buttons; the winner is paid on "PlayButton". Names of
// other players are shown as written (rich text off). Main thread only.

#include "liveops/infinite_level/RankRowView.h"
#include "liveops/lightning_rush/LightningRushController.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBRanklist.pb.h"

#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
}

namespace orvel::liveops::lightning_rush {

void RegisterLightningRushPanelTypes();

// One row of the race ranking.
class UILightningRustRankItemWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UILightningRustRankItemWidget";

    // `index` is the 1-based rank (2147483647: shown as "-").
    void Init(int32_t index, const ::pb::PackRankData& rankData);
    const std::vector<int32_t>& RewardItemTypes() const { return m_RewardItemTypes; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::vector<int32_t> m_RewardItemTypes;
    std::vector<int32_t> m_RewardItemNums;
    infinite_level::RankRowView m_View;
    platform::ObjectRef<platform::ui::Button> m_RewardBoxButton;
};

class UILightningRushRank : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILightningRushRank";
    static constexpr std::string_view kUIName = "UI_LightningRushRank";

    void OnOpen() override;
    void InitRank();
    void OnPlayButtonClick();
    void OnCloseButtonClick();
    void OnInfoButtonClick();
    ELightningRushState RushState() const { return m_State; }
    bool HasReward() const { return m_HasReward; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    ELightningRushState m_State = ELightningRushState::Unknown;
    bool m_HasReward = false;
    platform::ObjectRef<UILightningRustRankItemWidget> m_RankItem;
    std::vector<platform::ObjectRef<platform::GameObject>> m_Rows;
    platform::ObjectRef<platform::ui::Text> m_DescText;
    platform::ObjectRef<platform::ui::Text> m_PlayText;
    platform::ObjectRef<platform::ui::Button> m_CloseButton;
};

class UILightningRushStart : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILightningRushStart";
    static constexpr std::string_view kUIName = "UI_LightningRushStart";

    void OnStartButtonClick();
    void OnCloseButtonClick() { Close(); }

protected:
    void InitUIRefs() override;
    void OnOpenCompleted() override;

private:
    void AfterStart();
    bool m_IsInit = false;
    bool m_Starting = false;
};

// The main screen's icon: offline the offline notice; in Unstart the start panel, in Start or Reward the
// rank panel; nothing otherwise. The main screen shows its holder in Unstart, Start and Reward only.
//
//   UILightningRushIconWidget::AttachTo(holder);   // holder: the main screen's icon, with its "IconButton"
class UILightningRushIconWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UILightningRushIconWidget";

    UILightningRushIconWidget() = default;
    explicit UILightningRushIconWidget(platform::ui::UIRefList refs) { m_UIRefs = std::move(refs); }
    // Adds the widget to `holder` (the expandable holder itself) unless it has one; null when the holder has no
    // "IconButton" child with a button.
    static UILightningRushIconWidget* AttachTo(platform::GameObject& holder);
    void OnIconButtonClick();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UILightningRushInfo : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILightningRushInfo";
    static constexpr std::string_view kUIName = "UI_LightningRushInfo";

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::liveops::lightning_rush
