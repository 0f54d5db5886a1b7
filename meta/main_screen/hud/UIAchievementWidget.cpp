/*
 * Drives the achievements button and its red dot from the achievements service, and ties the
 * chapter caption to the chapter event. Awake binds the children, subscribes to the reward count
 * and then draws the first state by calling the handler itself. Clicks go to the panel manager.
 * Both widgets drop their subscriptions in OnDestroy because the handlers capture this.
 */
#include "meta/main_screen/hud/UIAchievementWidget.h"

#include "meta/story/pages/OpeningPages.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/UIManager.h"

#include <fmt/format.h>

namespace orvel::meta::main_screen {

void UIAchievementWidget::RegisterType() {
    using R = platform::ui::ComponentRegistry;
    R::Register<UIAchievementWidget>("UIAchievementWidget", "UIWidget")
        .Field("RedPlain", &UIAchievementWidget::RedPlain)
        .Field("RedCount", &UIAchievementWidget::RedCount);
    R::Register<UIChapterWidget>("UIChapterWidget", "UIWidget");
}

void UIAchievementWidget::InitUIRefs() {
    // Awake calls this directly too, and a second pass would add the click listener again, so one
    // click would push two panels.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    Button = GetUIRef<platform::ui::Button>("Button");
    Red = GetUIRef<platform::ui::Image>("Red");
    RedText = GetUIRef<platform::ui::Text>("RedText");
    if (platform::ui::Button* button = Button.Get()) {
        button->OnClick().AddListener([this] { OnButtonClick(); });
    }
}

void UIAchievementWidget::Awake() {
    UIWidget::Awake();
    InitUIRefs();
    m_Subscription =
        story::StoryServices::Achievements().OnRewardNumChanged.Subscribe([this] { OnRewardNumChanged(); });
    // The event reports changes only, so the current count is drawn once here.
    OnRewardNumChanged();
}

void UIAchievementWidget::OnDestroy() {
    m_Subscription.Reset();
}

void UIAchievementWidget::OnRewardNumChanged() {
    story::IAchievements& achievements = story::StoryServices::Achievements();
    const int32_t count = achievements.GetRewardNum();
    if (platform::ui::Image* red = Red.Get()) {
        // The dot has two causes. With 3 rewards it shows the RedCount sprite and the text "3";
        // with 0 rewards but a new achievement config it shows RedPlain and the text is hidden.
        red->GetGameObject()->SetActive(count >= 1 || achievements.HasNewAchievementConfig());
        m_CountSprite = count >= 1;
        red->SetSprite(m_CountSprite ? RedCount : RedPlain);
    }
    if (platform::ui::Text* text = RedText.Get()) {
        text->GetGameObject()->SetActive(count > 0);
        if (count >= 1) {
            text->SetText(fmt::format("{}", count));
        }
    }
}

void UIAchievementWidget::OnButtonClick() {
    ui::UIManager* panels = story::MainScreenServices::Current().panels;
    // Without a panel manager the click does nothing.
    if (panels == nullptr) {
        return;
    }
    if (story::StoryServices::Achievements().IsUnlock()) {
        panels->Push("UI_Achievement");
    } else {
        panels->Push<story::AchievementOpeningPage>();
    }
}

void UIChapterWidget::InitUIRefs() {
    Text = GetUIRef<platform::ui::Text>("Text");
}

void UIChapterWidget::Start() {
    m_Event = story::StoryServices::Tasks().OnBeginChapter();
    // The task service may give no event; the widget then stays unsubscribed, and OnDestroy has
    // nothing to reset.
    if (m_Event != nullptr) {
        m_Subscription = m_Event->Subscribe([this](int32_t chapter) { OnUpdateChapterID(chapter); });
    }
}

void UIChapterWidget::OnDestroy() {
    if (m_Event != nullptr) {
        m_Subscription.Reset();
        m_Event = nullptr;
    }
}

} // namespace orvel::meta::main_screen
