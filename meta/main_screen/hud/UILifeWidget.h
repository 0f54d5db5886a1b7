#pragma once
// The main screen's life counter: "lives/cap", the refill countdown with its frame, the plus badge, and the
// unlimited-lives badge with its remaining time.
//
//   life->showTotalTime = false;   // prefab settings: count to the next life ...
//   life->timeConflict = true;     // ... and hide the countdown frame while unlimited lives run
//   AnimateRewardProcess::SetAutoSync(false);
//   grants.AddLife(1, ...);        // the texts stay as they are
//   life->PlayNumberAnimation();   // count, badges and countdown catch up, whatever AutoSync says
//
// The children are bound by name when created: "LifeText", "TimeText" (its parent is the countdown's
// frame), "PlusGameObject", "LimitTimeText", "LimitObj"; the scene's "bg02" is the plus sign of the life
// button. A missing child is skipped. The count keeps LifeText's own type size while it fits the text's box;
// a longer one ("100/100") takes the largest smaller size that fits, down to kMinCountFontSize. The countdown frame shows only below 5 lives (fixed, not the refill
// cap) unless `showTotalTime`. While AutoSync is on the countdown runs every frame. Reads the player state
// and configs of UIServices. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/l10n/CallbackList.h"
#include "player/Event.h"
#include "ui/framework/counters/UIHUDWidget.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::platform::l10n {
class Localization;
}
namespace orvel::player {
class PlayerData;
}
namespace Orvel::Match3::Config {
class PBItem;
}

namespace orvel::meta::main_screen {

class UILifeWidget : public platform::Component, public ui::IStatusBarUI {
public:
    static constexpr std::string_view kFullKey = "UI_Common_Full";
    // The countdown frame shows below this many lives, whatever the refill cap.
    static constexpr int32_t kFrameLifeLimit = 5;
    // The unlimited-lives item family.
    static constexpr int32_t kLimitLifeItem = 13;
    // The smallest type the count shrinks to.
    static constexpr int kMinCountFontSize = 20;

    bool showTotalTime = false;
    bool timeConflict = true;

    platform::ObjectRef<platform::ui::Text> LifeText;
    platform::ObjectRef<platform::ui::Text> TimeText;
    platform::ObjectRef<platform::GameObject> PlusGameObject;
    platform::ObjectRef<platform::ui::Text> LimitTimeText;
    platform::ObjectRef<platform::GameObject> LimitObj;

    void UpdateText(int32_t life);
    void OnUpdateLif(int32_t life);
    void UpdateLimitLifeStatus();
    void OnUpdateLimiteLifeStatus();
    void RefreshText(bool forceUpdate);
    void OnUpdate() { RefreshText(false); }
    void PlayNumberAnimation() override;
    void EnableLifeWidget(bool interactable, bool displayPlus);

    // The running unlimited-lives item; null when none runs.
    const ::Orvel::Match3::Config::PBItem* propItem() const { return m_propItem; }
    int64_t beginOffsetTime() const { return m_beginOffsetTime; }

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitUIRefs();
    void SetFrameActive(bool active);
    void FitCount(platform::ui::Text& text) const;
    void UpdateUnLimitItemTime();
    // The catalogue's unlimited-lives entry: the last item of type 2, sub type 3 with a negative validity.
    const ::Orvel::Match3::Config::PBItem* FindUnlimitedLifeEntry() const;

    bool m_IsInit = false;
    int m_countFontSize = 0; // LifeText's own size
    platform::ObjectRef<platform::ui::Button> _button;
    platform::ObjectRef<platform::GameObject> _plus;
    int64_t m_LastSeconds = -1;
    const ::Orvel::Match3::Config::PBItem* m_propItem = nullptr;
    int64_t m_beginOffsetTime = 0;
    double m_timer = 0.0;

    player::PlayerData* m_player = nullptr;
    platform::Subscription m_lifeListener;
    platform::Subscription m_limitListener;
    platform::l10n::Localization* m_localization = nullptr;
    uint64_t m_localeListener = 0;
};

} // namespace orvel::meta::main_screen
