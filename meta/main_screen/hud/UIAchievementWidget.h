#pragma once
// The achievements button with its red dot and count, and the chapter caption. The button opens the
// achievements, or their opening page while they are locked.
//
// Children of the achievements button: "Button", "Red" (an image: the plain dot without a count, the
// numbered dot with one), "RedText". Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/widgets/Sprite.h"
#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <memory>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::main_screen {

class UIAchievementWidget : public ui::UIWidget {
public:
    platform::ObjectRef<platform::ui::Button> Button;
    platform::ObjectRef<platform::ui::Image> Red;
    platform::ObjectRef<platform::ui::Text> RedText;
    // The red dot's two sprites (prefab settings): without and with a count.
    std::shared_ptr<const platform::ui::Sprite> RedPlain, RedCount;

    void OnRewardNumChanged();
    void OnButtonClick();
    bool ShowsCountSprite() const { return m_CountSprite; }

    // Registers "UIAchievementWidget" and "UIChapterWidget" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_IsInit = false;
    bool m_CountSprite = false;
    platform::Subscription m_Subscription;
};

// A chapter caption that follows chapter starts (its text stays as the asset has it).
class UIChapterWidget : public ui::UIWidget {
public:
    platform::ObjectRef<platform::ui::Text> Text;
    void OnUpdateChapterID(int32_t chapter) {}

protected:
    void InitUIRefs() override;
    void Start() override;
    void OnDestroy() override;

private:
    player::Event<int32_t>* m_Event = nullptr;
    platform::Subscription m_Subscription;
};

} // namespace orvel::meta::main_screen
