#pragma once
// The celebration of a complete collection ("UI_AchievementComplete"): the group's suits on figures or its
// rooms' finished pictures under a title with the group's name. "SaveButton" saves a 2048 x 917 picture of
// the pop-up (laid out at 2532 x 1170 on the capture rig, without its buttons) to the album; "ShareButton"
// shares it through Facebook, and the first successful share of a complete group pays 50 diamonds.
// UIAchievementShareButtonWidget is the share button's label: the diamond reward until the group was shared,
// the plain share text afterwards (also on the group widgets of the collections panel).
//
//   panels.Open("UI_AchievementComplete", UIAchievementComplete::OpenParam{.AchievementType = type, .Data = group});
//
// Main thread only.

#include "meta/story/gameplot/ICaptureTarget.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "profile/achievement/AchievementController.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <memory>
#include <string_view>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::profile::achievement {

class UIAchievementShareButtonWidget : public ui::UIWidget {
public:
    void Init(EAchievementType type, int32_t id);
    void UpdateText();

    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    EAchievementType m_AchievementType = EAchievementType::Suit;
    int32_t m_AchievementId = 0;
    AchievementController* m_Subscribed = nullptr;
    platform::Subscription m_Subscription;
};

class UIAchievementComplete : public ui::UIBase, public meta::story::gameplot::ICaptureTarget {
public:
    static constexpr std::string_view kClassName = "UIAchievementComplete";
    static constexpr std::string_view kUIName = "UI_AchievementComplete";
    static constexpr float kCaptureWidth = 2532.0f;
    static constexpr float kCaptureHeight = 1170.0f;
    static constexpr float kCaptureOrthographicSize = 560.0f;

    struct OpenParam {
        EAchievementType AchievementType = EAchievementType::Suit;
        AchievementData Data;
    };

    void OnOpen() override;
    void OnOpenCompleted() override;
    void SetupCapture(meta::story::gameplot::UIKxGamePlotCameraScreenshot& captureTool) override;
    std::unique_ptr<platform::render::Texture2D> CaptureScreenshot();
    void OnShareButtonClick();
    void OnSaveButtonClick();
    void OnCloseButtonClick() { Close(); }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void InitSuits(const std::vector<int32_t>& suits);
    void InitRooms(const std::vector<std::string>& pictures);
    void InitTitle(const AchievementData& data);
    platform::Routine SaveFlow();
    platform::Routine ShareFlow();

    EAchievementType m_AchievemenetType = EAchievementType::Suit;
    int32_t m_AchievementId = 0;
    bool m_IsInit = false;
};

} // namespace orvel::profile::achievement
