#pragma once
// The collections panel ("UI_Achievement"): a suits tab and a rooms tab, each a vertical list with one
// group widget per collection group (its name, content items, progress bar with the reward gift and the
// claim button, and once complete a share button that opens the completion pop-up). Tab red dots follow
// the claimable groups. The first opening shows the first claimable group at the top; the tab and scroll
// position come back after a pushed panel closed and, through a process-wide snapshot, after any close
// that was not the back button's. "UI_AchievementInfo" is its help panel.
//
//   panels.Push("UI_Achievement");
//
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "profile/achievement/AchievementController.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class ScrollRect;
class Toggle;
} // namespace orvel::platform::ui

namespace orvel::profile::achievement {

class UIAchievementSuitItemWidget;
class UIAchievementRoomItemWidget;

// The vertical position (1: top) that brings group `index` of `count` groups, each `height` high and 40
// apart, to the top of a view `viewHeight` high; 1 when the list cannot scroll.
float AchievementScrollPosition(int count, float height, float viewHeight, int index);

class UIAchievementItemProgressWidget : public ui::UIWidget {
public:
    void Init(EAchievementType type, int32_t id, int32_t progress, int32_t total);
    bool ShowsGetButton() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    void RefreshState();

    EAchievementType m_AchievementType = EAchievementType::Suit;
    int32_t m_AchievementId = 0;
    int32_t m_Progress = 0, m_Total = 0;
    bool m_IsCompleted = false;
    bool m_IsInit = false;
    AchievementController* m_Subscribed = nullptr;
    platform::Subscription m_Subscription;
};

// One suit group: "Name", "LimitName", "Bg", "SuitItem" (template), "ProgressWidget", "ShareButton",
// "ShareButtonWidget", "SuitWidget" (the row that holds the suits, as wide as its suits).
class UIAchievementSuitWidget : public ui::UIWidget {
public:
    float suitWidth = 300.0f;
    float suitOriginWidth = 320.0f;

    void Init(const cfg::PBAchievementSuitGroup& config, std::string_view uiName);
    void LoadItem();
    void OnShareButtonClick();
    const std::vector<UIAchievementSuitItemWidget*>& Items() const { return _suitItemList; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    std::vector<UIAchievementSuitItemWidget*> _suitItemList;
    std::string _uiName;
    cfg::PBAchievementSuitGroup m_Config;
    bool m_IsCompleted = false;
    bool m_IsInit = false;
};

// One room group: "Name", "RoomItem" (template), "ShareButton", "ProgressWidget", "ShareButtonWidget".
class UIAchievementRoomWidget : public ui::UIWidget {
public:
    void Init(const cfg::PBAchievementRoomGroup& config);
    void OnShareButtonClick();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    std::vector<UIAchievementRoomItemWidget*> _roomItemList;
    cfg::PBAchievementRoomGroup m_Config;
    bool m_IsCompleted = false;
    bool m_IsInit = false;
};

class UIAchievement : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIAchievement";
    static constexpr std::string_view kUIName = "UI_Achievement";
    static constexpr float kSpacing = 40.0f;

    struct UIState {
        EAchievementType ShowContent = EAchievementType::Suit;
        float ScrollPosition = 1.0f;
    };
    struct SnapshotData {
        EAchievementType AchievementType = EAchievementType::Suit;
        bool IsValid = false;
        platform::ui::Vector2 ScrollPosition{0, 1};
    };
    static SnapshotData Snapshot;

    void Awake() override;
    void OnDestroy() override;
    std::any State() const override;
    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnCloseCompleted() override;

    void ShowContent(EAchievementType type, const UIState* state);
    void UpdateRedPoints();
    void LazyInitSuits();
    void LazyInitRooms();
    void ScrollTo(int achievementIndex);
    void ScrollTo(platform::ui::Vector2 normalizedPosition);
    void SaveSnapshot();
    void OnGetCompletedRewardEvent(EAchievementType type, int32_t id);
    void OnBackButtonClick();
    void OnInfoButtonClick();

    // --- what tests read ---
    EAchievementType Shown() const;
    const std::vector<UIAchievementSuitWidget*>& SuitWidgets() const { return m_SuitWidgets; }
    const std::vector<UIAchievementRoomWidget*>& RoomWidgets() const { return m_RoomWidgets; }
    float ScrollPosition() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    platform::ui::ScrollRect* ShownScroll() const;

    std::vector<UIAchievementSuitWidget*> m_SuitWidgets;
    std::vector<UIAchievementRoomWidget*> m_RoomWidgets;
    bool m_SuitsBuilt = false, m_RoomsBuilt = false;
    bool _autoSaveSnapshot = true;
    bool m_IsInit = false;
    bool m_ListenersAdded = false;
    AchievementController* m_Subscribed = nullptr;
    platform::Subscription m_RewardNum, m_Completed;
};

// The help panel ("UI_AchievementInfo"): its text and a close button.
class UIAchievementInfo : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIAchievementInfo";
    static constexpr std::string_view kUIName = "UI_AchievementInfo";
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::profile::achievement
