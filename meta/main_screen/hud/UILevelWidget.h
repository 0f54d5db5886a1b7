#pragma once
// The caption of the next level ("Level 12", the bonus or the infinite level) and the remaining time of the
// double-reward buff, on the main screen and the level start panel.
//
//   UILevelWidget::CaptionOf(player);    // the entry key of table "Match3" and its "level" variable
//
// Children: "Text" (the caption), "X2" (the buff badge), "X2LeftTime" (its time). The caption's number fills
// both its "level" variable and a positional "{0}" (the shared table writes "UI_Level" as "Level {0}"); it
// is rendered again when the locale changes. Main thread only.

#include "meta/main_screen/hud/LocalizedCaption.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::meta::main_screen {

class UILevelWidget : public ui::UIWidget {
public:
    // The double-reward buff item.
    static constexpr int32_t kBuffItem = 80;
    static constexpr std::string_view kTable = "Match3";

    struct Caption {
        std::string_view key;
        std::optional<int32_t> level; // none: the key takes no number
    };
    static Caption CaptionOf(const player::PlayerData& player);

    platform::ObjectRef<platform::ui::Text> Text;
    platform::ObjectRef<platform::GameObject> X2;
    platform::ObjectRef<platform::ui::Text> X2LeftTime;

    void UpdateText();
    // Shows the badge with the time for a whole-second count of 1 or more, hides it below; only when the
    // count changed since the last call.
    void ShowBuffSeconds(int64_t seconds);

    // Registers "UILevelWidget" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_IsInit = false;
    bool m_Started = false;
    int64_t m_LastSeconds = -1;
    player::PlayerData* m_Subscribed = nullptr;
    platform::Subscription m_LevelSubscription;
    LocalizedCaption m_Caption;
};

} // namespace orvel::meta::main_screen
