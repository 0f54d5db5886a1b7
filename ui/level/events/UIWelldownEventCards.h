#pragma once
// The event cards of the level-won panel's activity column: each shows the points the won level brought
// ("+{0}"), plays the card clip whose variant tells whether the double-points buff (item 80) runs
// ("card_anima_icon_x2_L", else "card_anima_icon_x1_L"), and may carry a red dot with rewards waiting and
// a button into its event.
//
//   card->Init(120);               // the column, once the level's points are known
//   float wait = pinata->Init(40); // the pinata and guild-versus-guild cards: the clip's length in seconds
//
// The battle-pass, big-exchange and limited make-up cards are copies of the event assets the config names
// (`welldoneIcon`); the others are children of the panel. The guild-collect card listens to guild
// collect's change event from its creation to its destruction. The puzzle card sets itself up on creation.
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class Animation;
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

// What the cards share: the bound children of the pattern (each under its name on the card).
class UIWelldownEventCard : public UIWidget {
public:
    static constexpr std::string_view kClipX1 = "card_anima_icon_x1_L";
    static constexpr std::string_view kClipX2 = "card_anima_icon_x2_L";

    // The double-points buff runs (its time-limited period, item 80).
    static bool IsBuffActive();

    static void RegisterTypes();

protected:
    struct Names {
        std::string_view numText = "NumText";
        std::string_view numTextX2 = "NumTextX2";
        std::string_view animation = "Animation";
        std::string_view animationIcon = "AnimationIcon";
        std::string_view pointText = "PointText";
    };
    void BindCard(const Names& names);
    // "+{0}" with `num` into the plain and the doubled number.
    void WriteBoth(int32_t num);
    // Shows the card clip's object and plays the buff's variant; the clip's length in seconds.
    float PlayBuffClip();
    // Plays the icon animation's default clip (showing its object first when `show`).
    void PlayIcon(bool show);
    // The red dot is the parent of the count text: hidden below 1, else shown with the count.
    void ShowRedDot(int32_t count);

    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_NumText;
    platform::ObjectRef<platform::ui::Text> m_NumTextX2;
    platform::ObjectRef<platform::ui::Animation> m_Animation;
    platform::ObjectRef<platform::ui::Animation> m_AnimationIcon;
    platform::ObjectRef<platform::ui::Text> m_PointText;
};

class UIWelldownBattlePassWidget : public UIWelldownEventCard {
public:
    void Init(int32_t num);
    void OnBattlePassButton();

protected:
    void InitUIRefs() override;
};

class UIWelldownBigExchangeWidget : public UIWelldownEventCard {
public:
    void Init(int32_t num);
    void OnBigExchangeButton();

protected:
    void InitUIRefs() override;
};

class UIWelldownGVGWidget : public UIWelldownEventCard {
public:
    float Init(int32_t num);

protected:
    void InitUIRefs() override;
};

class UIWelldownPinataWidget : public UIWelldownGVGWidget {};

class UIWelldownPlayerRankWidget : public UIWelldownEventCard {
public:
    void Init(int32_t num);

protected:
    void InitUIRefs() override;
};

class UIWelldownLimitMakeUpWidget : public UIWelldownEventCard {
public:
    static constexpr std::string_view kWonPanelClass = "UIWelldonePanel";

    void Init(int32_t num);
    // Leaves the level-won panel for the main screen, then opens the event.
    void OnlimitMakeupBtnClick();
    void RefreshRedDot();

protected:
    void InitUIRefs() override;

private:
    platform::ObjectRef<platform::GameObject> m_Red;
    platform::ObjectRef<platform::ui::Text> m_RedNum;
};

class UIWelldownGuildCollectWidget : public UIWelldownEventCard {
public:
    static constexpr std::string_view kMainPanelClass = "UIGuildCollectMain";

    void Init(int32_t num);
    void RefreshRedDot();
    void OnIconButton();

protected:
    void InitUIRefs() override;
    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t m_Listener = 0;
};

class UIWelldoneLightningRustWidget : public UIWelldownEventCard {
public:
    static constexpr std::string_view kRankPanelClass = "UILightningRushRank";

    void Init(int32_t num);

protected:
    void InitUIRefs() override;
};

// Shows the puzzle activity's wins towards its next piece ("{0}/3") instead of points.
class UIWelldownPuzzleWidget : public UIWidget {
public:
    static constexpr int32_t kWinsPerPiece = 3;

    void DisableClick();

protected:
    void InitUIRefs() override;
    void Awake() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Button> m_PuzzleButton;
    platform::ObjectRef<platform::ui::Image> m_PuzzleProgress;
    platform::ObjectRef<platform::ui::Text> m_PuzzleText;
    platform::ObjectRef<platform::GameObject> m_PuzzleIconAnimation;
};

} // namespace orvel::ui::level
