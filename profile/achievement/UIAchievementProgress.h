#pragma once
// The small notice of a collection's progress ("UI_AchievementProgress"): the group's name and a bar that
// fills from the old to the new count over `m_Duration` seconds, then shows the new count and closes
// `m_DelayCloseDuration` seconds later. It takes no input.
//
//   UIAchievementProgress::Announce(panels, {.Achievement = group, .FromProgress = 1, .ToProgress = 2});
//
// An announcement made while the notice is up waits and shows once it has closed (one after another, in
// order). Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "profile/achievement/AchievementController.h"
#include "ui/framework/UIBase.h"

#include <deque>
#include <string_view>

namespace orvel::platform::ui {
class RectTransform;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class UIManager;
}

namespace orvel::profile::achievement {

class UIAchievementProgress : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIAchievementProgress";
    static constexpr std::string_view kUIName = "UI_AchievementProgress";

    struct OpenParam {
        AchievementData Achievement;
        int32_t FromProgress = 0;
        int32_t ToProgress = 0;
    };

    // Opens the notice, or queues the announcement while one is up.
    static void Announce(ui::UIManager& panels, OpenParam param);
    static size_t Queued();

    // Set in the panel asset.
    float m_Duration = 0.6f;
    float m_DelayCloseDuration = 1.0f;

    void OnOpen() override;
    void OnCloseCompleted() override;
    void Update() override;
    void UpdateProgressBar(float fraction);
    // The bar's fill, 0 to 1.
    float Fill() const { return m_Fill; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    platform::Routine DelayClose();

    float m_Time = -1.0f;
    int32_t m_FromProgress = 0, m_ToProgress = 0, m_TotalProgress = 0;
    float m_Fill = 0.0f;
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_ProgressText;
    platform::ObjectRef<platform::ui::RectTransform> m_ProgressBar;
};

} // namespace orvel::profile::achievement
