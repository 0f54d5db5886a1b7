#pragma once
// The infinite level event's screens: the board ("UI_InfiniteLevelMainPanel", opened with the board rows),
// the position change notice ("UI_InfiniteLevelChangePanel", opened with an InfiniteRankChange), the rules
// and opening pages, the board's rows with their reward boxes, and the renaming panel
// ("UI_InfiniteLevel_Renaming", which the battles open too).
//
//   ui.Push("UI_InfiniteLevelMainPanel", ui::level::RankRows{...});
//   ui.Push("UI_InfiniteLevel_Renaming");
//
// Other players' names are shown as written (rich text off); in the change notice's colour tag a name is
// escaped. A new name goes through the one name rule of the player card. Main thread only.

#include "liveops/infinite_level/RankRowView.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/events/LevelEventServices.h"

#include "PBInfiniteLevel.pb.h"
#include "PBRanklist.pb.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class InputField;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
class SpriteLoader;
} // namespace orvel::ui

namespace orvel::liveops::infinite_level {

void RegisterInfiniteLevelPanelTypes();

// The tooltip of a row's reward box: its key of the "Match3" table and its argument (none: -1).
struct RewardTip {
    std::string key;
    int32_t argument = -1;
    bool operator==(const RewardTip&) const = default;
};
// The player's own row counts the places to climb out of its tier; other rows count from the player. The
// count jumps between the tiers' range ends, with the result of counting rank by rank (a rank of 2^31 - 1
// takes as long as any other).
RewardTip RewardTipOf(int32_t rankIndex, int32_t selfRankIndex,
                      const ::Orvel::Match3::Config::PBInfiniteLevelRewardConfig* tiers);

// "<color=\"red\">" + the escaped name + "</color>": the change notice's highlighted name.
std::string HighlightedName(std::string_view name);

class UIInfiniteLevelRankItemWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIInfiniteLevelRankItemWidget";

    void Init(int32_t rankIndex, int32_t selfRankIndex, const ::pb::PackRankData& rankData);
    RewardTip GetTitleText() const;
    bool HasReward() const { return m_HasReward; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    int32_t m_RankIndex = 0;
    int32_t m_SelfRankIndex = 0;
    bool m_HasReward = false;
    RankRowView m_View;
    platform::ObjectRef<ui::SpriteLoader> m_RewardBox;
    platform::ObjectRef<platform::ui::Button> m_RewardBoxButton;
};

class UIInfiniteLevelMainPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIInfiniteLevelMainPanel";
    static constexpr std::string_view kUIName = "UI_InfiniteLevelMainPanel";

    void OnOpen() override;

protected:
    void InitUIRefs() override;

private:
    void FillBoard();
    void FillTopFive();
    // The figure of a top place in the row's look (item ids joined by ",").
    static void DressFigure(platform::GameObject* figure, const std::string& otherData);

    bool m_IsInit = false;
    ui::level::RankRows m_RankData;
    platform::ObjectRef<UIInfiniteLevelRankItemWidget> m_RankItem;
    platform::ObjectRef<platform::GameObject> m_Content;
    platform::ObjectRef<platform::ui::Text> m_Time;
    platform::ObjectRef<platform::GameObject> m_NoExist;
    platform::ObjectRef<platform::GameObject> m_PreviewButton;
    platform::ObjectRef<platform::ui::Text> m_LeftName[5];
    platform::ObjectRef<platform::GameObject> m_LeftEmpty[5];
    platform::ObjectRef<platform::GameObject> m_LeftFigure[5];
};

class UIInfiniteLevelChangePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIInfiniteLevelChangePanel";
    static constexpr std::string_view kUIName = "UI_InfiniteLevelChangePanel";

    void OnOpen() override;
    // Runs once when the panel is closed by its button.
    void SetOnClosed(std::function<void()> onClosed) { m_OnClosed = std::move(onClosed); }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::function<void()> m_OnClosed;
    platform::ObjectRef<platform::ui::Text> m_Title;
    platform::ObjectRef<ui::AvatarLoader> m_AvatarLoader;
    platform::ObjectRef<platform::ui::Text> m_Name;
    platform::ObjectRef<platform::ui::Text> m_Desc;
    platform::ObjectRef<platform::GameObject> m_Arrow;
};

class UIInfiniteLevelInfoPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIInfiniteLevelInfoPanel";
    static constexpr std::string_view kUIName = "UI_InfiniteLevelInfoPanel";

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UIInfiniteLevelOpeningPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIInfiniteLevelOpeningPanel";
    static constexpr std::string_view kUIName = "UI_InfiniteLevelOpeningPanel";

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UIInfiniteLevelRenaming : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIInfiniteLevelRenaming";
    static constexpr std::string_view kUIName = "UI_InfiniteLevel_Renaming";

    void OnOpen() override;
    void OnClose() override;
    const std::string& InputName() const { return m_InputName; }

protected:
    void InitUIRefs() override;

private:
    void OnConfirm();

    bool m_IsInit = false;
    std::string m_InputName;
    platform::ObjectRef<platform::ui::InputField> m_InputText;
};

} // namespace orvel::liveops::infinite_level
