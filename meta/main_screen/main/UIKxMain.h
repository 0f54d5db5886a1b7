#pragma once
// The home screen "UI_KxMain": the HUD (currencies, lives, the player card, Play and the task entry), the
// feature entries and the pop-ups released when it becomes the top screen again. One panel, opened once
// after the login screen and kept for the whole run; other screens open over it.
//
//   UIKxMain* main = UIKxMain::Instance();      // null when there is no main screen
//   main->SetMatch3Mode();                      // the level screen was created (canvas as an overlay)
//   main->SetupCamera();                        // ... and destroyed (canvas through the UI camera)
//   main->PlayFlyText(sprite, "+5");            // a short flying text, gone after 2 s
//   main->GetIconTransfrom(EUIMainIcon::Star);  // where flyers land; std::invalid_argument for other kinds
//
// Creation hides it (component, animator and canvas off) until the open step's Active routine turns it on
// a frame later. The named children are bound once by InitUIRefs; a child the prefab lacks stays null and its
// press is not wired. Its parts are split by concern: this file and UIKxMain.cpp (life and display modes),
// UIKxMainHud.cpp (HUD, icon spots, fly text, player card), UIKxMainEntries.cpp (feature entries, pop-ups,
// version poll, lock overlays), UIKxMainPlay.cpp (Play, task entry and hints), UIKxMainPresses.cpp (entry
// presses). Main thread only.

#include "meta/main_screen/main/UIMainBase.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/prefab/UIRef.h"

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class Button;
class Canvas;
class HorizontalLayoutGroup;
class Image;
class RawImage;
class RectTransform;
class Text;
struct Sprite;
} // namespace orvel::platform::ui
namespace orvel::ui {
class ExpandableUIController;
class ExpandableUIWidget;
class FlyTarget;
class InputEffectProfile;
class SpriteLoader;
class UIDirtyNumberAnimation;
class UIHUDWidget;
class UIKxConnectSign;
class UITaskIndicator;
class UnlockViewWidget;
namespace level {
class UICollectProgressWidget;
}
} // namespace orvel::ui
namespace Orvel::Match3::Config {
class PBKxTask;
}

namespace orvel::meta::main_screen {

class MainScreenEntries;
class MainScreenPopups;

class UIKxMain : public UIMainBase {
public:
    static constexpr std::string_view kClassName = "UIKxMain";
    static constexpr std::string_view kLastLoginKey = "last_login_date";
    static constexpr std::string_view kReactionAsset = "MetaPlay/1110801";
    static constexpr float kFlyTextSeconds = 2.0f;
    // A safe area that starts at the screen's edge puts the left anchor this far in.
    static constexpr float kDefaultLeftInset = 100.0f;

    // The one main screen; null when there is none.
    static UIKxMain* Instance();
    // The next story task to point at (written by the task runner, read by the task hint).
    static std::shared_ptr<const ::Orvel::Match3::Config::PBKxTask> hintTask;

    // --- prefab settings ---
    // Destinations of flying reward icons on this panel (FlyTarget components).
    platform::ui::ObjectRefList flyTargets;
    // Extra currency counters (UIHUDWidget components).
    platform::ui::ObjectRefList hudWidgets;
    std::shared_ptr<const platform::ui::Sprite> DefaultMoneySprite;
    // The lock overlays of four entries (UnlockViewWidget components).
    platform::ui::ObjectRefList UnlockViewWidgets;
    float _4ItemSpace = -210.0f;
    float _5ItemSpace = 0.0f;
    // The picture of the story scene the panel draws behind its HUD (in place of a room); hidden in level
    // mode, where the canvas is an overlay and would cover the board.
    platform::ObjectRef<platform::GameObject> sceneBackdrop;

    // --- life and display modes ---
    void OnOpen() override;
    void OnMainUpdate(bool isInMain);
    void DisplayMetaScene();
    // Level mode: the canvas as a screen overlay, fly targets without a camera.
    void SetMatch3Mode();
    // Story mode: the canvas through the UI camera, which the fly targets use.
    void SetupCamera();
    void EnableHUDInteractive(bool interactive);
    void EnablePlayButton(bool enable);
    void EnableRaycaster(bool enable);
    void UpdateRoomView(bool status);
    void UpdateConnectSign(bool show);
    void RefreshConnectStatus();
    // The last login (local time); read from the preference when never set in this run.
    std::chrono::system_clock::time_point LastLogin();
    void SaveLoginTimestamp();
    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool pause);
    bool IsInit() const { return m_IsInit; }
    // It has shown a frame since it was opened (visible, its icons set).
    bool HasShown() const { return m_Reported; }
    float RequestUserCaculateResultTimer() const { return _requestUserCaculateResultTimer; }

    // --- HUD, icon spots and the player card ---
    platform::GameObject* GetIconTransfrom(EUIMainIcon icon) override;
    platform::ui::Transform* GetMakeUpToolRootTransform() override;
    ui::UIDirtyNumberAnimation* GetNumberAnimation(EUIMainIcon icon) override;
    void PlayAnimateText(EUIMainIcon icon) override;
    void OnPurchaseSuccess();
    // A copy of FlyText with the sprite and text, destroyed after 2 s; the copy.
    platform::GameObject* PlayFlyText(std::shared_ptr<const platform::ui::Sprite> sprite, std::string_view text);
    void SetPlayerPortrait();
    void Notification(std::shared_ptr<const platform::render::Texture2D> texture);
    void OnPlayerProfileUpdate();
    void UpdateAvatarFrame(bool forceUpdate);
    void UpdateRankPvpOpen();

    // --- entries, pop-ups and lock overlays (UIKxMainEntries.cpp) ---
    void RefreshView();
    // The mail entry while a mailbox is installed.
    ui::EUIMainIcon FeatureIcons() const override;
    void RegisterActivitysActions();
    void UnRegisterActivitysActions();
    void PlayerDataOnOnLevelChanged();
    void InitUnlockWidget();
    void TryResumePurchasedOrder();
    void PlayUnlockSystem(float delaySeconds);
    void PlayUnlockEffect() override;
    // The return-to-main refresh and the pop-up release; the task hint calls both when the screen is the
    // top screen again with no story task running.
    void OnReturnMainPanel();
    void StartPopWindow();
    void PopSevenDayRewardPanel();
    void RefreshActivityWidget();
    // The entries and pop-ups, made on first use (and gone with the screen).
    UIKxMain();
    ~UIKxMain() override;
    MainScreenEntries& Entries();
    MainScreenPopups& Popups();

    // --- Play, task entry and hints (UIKxMainPlay.cpp) ---
    static constexpr std::string_view kLimitMakeUpRewardPanel = "UI_LimitMakeUpRewardPanel";
    static constexpr float kHintDelaySeconds = 1.0f;
    static constexpr float kContinueSoundSeconds = 3.0f;
    // A running story task is stopped first; then the level start panel or, below the lives gate, the
    // lives purchase panel.
    void OnPlayButtonClick();
    void OnTaskButtonClick();
    void OnTaskClick();
    // Closes the limited make-up reward panel when it is open.
    void TryClosePanels();
    // Run when the screen becomes (true) or stops being the top screen: hides the play hints and, when on
    // top, runs the return steps and shows a pending task hint 1 s later (once per pushed hint).
    void PlayTaskHint(bool isInMain);
    platform::Routine PlayHint(float delaySeconds);
    void PlayHintTask(const ::Orvel::Match3::Config::PBKxTask& task);
    // A bubble or make-up step without enough stars: "UI_Needtips" and the cost fly from the sprite (the
    // default money sprite when null), Play is usable again and a tap-to-remove copy of the play hint shows.
    void ShowLackOfStar(std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost);
    // A bubble's price the player cannot pay, said over the screen the bubble is on (the fly text above stays
    // under it): stars open the lack-of-star panel (its Go leads into a level), another token (make-up
    // tokens, room keys) a tip naming it and saying that levels bring more.
    void ShowLackOfPrice(int32_t token, std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost);
    static constexpr std::string_view kLackOfStarPanel = "UI_LackofStar";
    // "BGM_Battle_Continue", then "BGM_Battle_Resume" 3 s later.
    void PlayMatch3ContinueSFX();
    // The return steps of the top-screen handler: StartPopWindow (the queued pop-up release) and
    // OnReturnMainPanel (the entries' refresh) unless replaced; empty: nothing.
    std::function<void()> popWindowStep, returnMainPanelStep;
    // Creates the reaction bubbles ("UI/UI_ReactDialog") under the UI root once.
    void PreloadReactDialogs();
    // Task hints shown so far (each shows the indicator once).
    int32_t TaskHintsShown() const { return m_TaskHintsShown; }

    // --- entry presses bound in the prefab (UIKxMainPresses.cpp; the others are wired there) ---
    void OnClickGlamroom();
    void OnClickRankPvp();

    // Registers "UIKxMain" (base "UIMainBase") with its prefab fields.
    static void RegisterType();

    // --- named children (117) ---
    // Buttons.
    platform::ObjectRef<platform::ui::Button> PlayButton, GoldButton, LifeButton, TaskButton, SettingButton, StarButton,
        pveEnterBtn, connectSignButton, activityEntryButton, weekPackButton, LimitedRoomButton, guildBtn, mailBtn, gvgBtn,
        CollectProgressButton, totalpassButton, EndlessGiftButton, LimitedPackButton, LimitedShopButton,
        playerRankEnter, PersonalSkillsButton, BeautyIcon, limitMakeUpBtn, gachaBtn, makeupgiftButton, BigExchangeBtn,
        pinataButton, liveBtn, themePack, MakeUpMoneyBtn, suitgamesRoot, sevendaysBtn, luckyDrawEntry, flipCardEntry,
        acculumatechargeButton;
    // Plain objects.
    platform::ObjectRef<platform::GameObject> playLevelHint, FlyText, LimitedRoomMoney, gvgRoot, gvgTimerRoot,
        totalpassProcessRoot, totalpassRed, gvgFinishTips, totalpassFinish, playerRankRoot, playerRankTimer,
        playerRankFinish, endlessRed, DefaultHeadIcon, limitMakeUpEntry, LightningRustIcon, pinataProcessRoot,
        liveRedPoint, pinataFinish, newVersion, Achievement, collectProgressRoot, leftTaskRoot, centerTaskIcon,
        centerRoot, suitgamesRed, livestreamLock, pageantLock, pvpLock, glamroomLock, luckyDrawRoot, luckyDrawRedDot,
        RankPvp, luckyguysTag, gachaRedDot, MakeUpToolRoot, pvpRedDot;
    // Rectangles.
    platform::ObjectRef<platform::ui::RectTransform> DiamondIcon, LifeIcon, PlayIcon, SettingIcon, StarIcon, LeftAnchor,
        makeUpMoneyIcon, glamroomRoot, contestRoot, battlepassRoot, bigExchangeRoot, purpleMoneyRoot, starCoinRoot,
        LuckyCharmRoot;
    // Texts.
    platform::ObjectRef<platform::ui::Text> GoldLabel, totalpass_label, totalpassRedNum, LimitedRoomMoneyText,
        playerRank, pinata_label, PlayerName;
    // Fill images and the head picture.
    platform::ObjectRef<platform::ui::Image> totalpass_progress, pinata_progress;
    platform::ObjectRef<platform::ui::RawImage> HeadIcon;
    // Number animations.
    platform::ObjectRef<ui::UIDirtyNumberAnimation> DiamondTextAnimation, StarTextAnimation;
    // Expandable entries and their groups.
    platform::ObjectRef<ui::ExpandableUIWidget> gachaRoot, flipCardRoot;
    platform::ObjectRef<ui::ExpandableUIController> leftExpandController, rightExpandController;
    // Widgets. The four HUD counters are held by their status-bar face (ui::IStatusBarUI, and
    // ui::UIHUDWidget for their plus signs), so that each counter class plugs in from its own file; the
    // widgets of features are the components of their kind.
    platform::ObjectRef<ui::UITaskIndicator> taskHint;
    platform::ObjectRef<platform::Component> diamondWidget, lifeWidget, moneyWidget, makeUpMoneyWidget;
    platform::ObjectRef<platform::Component> GuildCollectIcon, GiftPackGameObject;
    platform::ObjectRef<ui::UIKxConnectSign> connectSign;
    platform::ObjectRef<ui::level::UICollectProgressWidget> CollectProgress;
    platform::ObjectRef<platform::Component> LimitedRoomTimer;
    platform::ObjectRef<ui::SpriteLoader> makeupgifticon;
    platform::ObjectRef<platform::Component> makegiftupname;
    platform::ObjectRef<platform::ui::HorizontalLayoutGroup> centerLayout;
    platform::ObjectRef<platform::Component> avatarframeRoot;
    platform::ObjectRef<platform::GameObject> BuyMakeUpMoneyBtn;

protected:
    void Awake() override;
    void InitUIRefs() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Initilize();
    void SetupSafaArea();
    void Setup();
    void StartActive();
    platform::Routine Active();
    // The canvas, animator and this component on (true) or off.
    void ShowPanel(bool visible);
    void ShowSceneBackdrop(bool show);
    // The last opened panel stands over the room as its scene.
    bool TopPanelShowsMetaScene() const;
    // Binds the named children; the presses are wired by WirePresses.
    void BindUIRefs();
    void WirePresses();
    // The feature-entry presses (UIKxMainPresses.cpp).
    void WireEntryPresses();
    // Pushes the panel of that class; false (one log line) when it has no name or is not in the catalog.
    bool PushPanel(std::string_view className, std::any param = {});
    // Once per opening, after its first shown frame: "[UI] main screen shown: level <n>, restart at <x> <y>,
    // play at <x> <y>".
    void ReportShown();
    // While it takes touches, each new text of the star and diamond counters: "[UI] main screen star counter:
    // <text>", "[UI] main screen diamond counter: <text>".
    void ReportStarCounter();
    // While it takes touches, each entry of the two columns that shows or moves: "[UI] main screen entry <name>
    // at <x> <y>" (window pixels), so that scripts find an entry wherever the columns placed it.
    void ReportEntries();
    std::map<std::string, std::string, std::less<>> m_ReportedEntries;
    std::string m_ReportedStars;
    std::string m_ReportedDiamonds;
    platform::Routine PlayContinueSounds();
    int32_t m_TaskHintsShown = 0;

    static platform::ObjectRef<UIKxMain> _instance;
    platform::ObjectRef<ui::InputEffectProfile> _inputEffectProfile;
    std::chrono::system_clock::time_point _lastLogin{};
    float _requestUserCaculateResultTimer = 0.0f;
    int32_t _score = -1;
    bool m_IsInit = false;
    bool m_Reported = false;
    int m_ReadyFrames = 0;
    bool totalpassOpen = true;
    uint64_t m_AvatarSubscription = 0;
    std::string m_AvatarKey;
    uint64_t m_PurchaseListener = 0;
    platform::ObjectRef<platform::ui::Canvas> m_MainCanvas;

    // --- entries and pop-ups (UIKxMainEntries.cpp; the forced-update flag is the pop-ups') ---
    std::unique_ptr<MainScreenEntries> m_Entries;
    std::unique_ptr<MainScreenPopups> m_Popups;
};

} // namespace orvel::meta::main_screen
