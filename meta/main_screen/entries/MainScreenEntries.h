#pragma once
// The main screen's feature entries: the subscriptions to every feature's change event, the group refreshes
// and the show rules of each entry, the progress entries and the once-per-season opening pop-ups.
//
//   MainScreenEntries entries(views, host);   // the main screen's children and its own refreshers
//   entries.RegisterActivitysActions();       // at open: 27 subscriptions, the token text
//   entries.RefreshView();                    // every entry
//   entries.PlayerDataOnOnLevelChanged();     // the level group, once after the subscriptions
//   ...                                       // features raise their events: one refresher each
//   entries.OnReturnMainPanel();              // the main screen is the top screen again
//   entries.UnRegisterActivitysActions();     // when the screen is destroyed
//
// Features come from MainScreenFeatures::Current() at each call; an empty slot hides its entry and its
// event is not subscribed. A plain entry is shown or hidden; an expandable one (an object with an
// ExpandableUIWidget) only gets its control flag, and its button group decides. Pop-ups go to the pop-up
// queue of ViewManagerInstall, each guarded by a save field (or the total pass's last seen state) so that it
// is queued once per season. Panels are opened by class name only when the class has a panel asset in the
// catalog; otherwise one log line. Main thread only.

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "player/Event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Image;
class Text;
class HorizontalLayoutGroup;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::main_screen {

// The main screen's children that the entries drive; a null child is skipped.
struct MainScreenEntryViews {
    using GameObject = platform::GameObject;
    // Simple entries.
    GameObject* guildBtn = nullptr;
    GameObject* mailBtn = nullptr;
    GameObject* activityEntryButton = nullptr;
    GameObject* Achievement = nullptr;
    GameObject* limitMakeUpEntry = nullptr;
    GameObject* acculumatechargeButton = nullptr;
    GameObject* MakeUpMoneyBtn = nullptr;
    GameObject* themePack = nullptr;
    GameObject* luckyDrawRoot = nullptr;
    GameObject* luckyDrawRedDot = nullptr;
    GameObject* luckyguysTag = nullptr;
    GameObject* LimitedRoomButton = nullptr;
    GameObject* LimitedShopButton = nullptr;
    GameObject* LimitedRoomMoney = nullptr;
    GameObject* LimitedPackButton = nullptr;
    GameObject* EndlessGiftButton = nullptr;
    GameObject* endlessRed = nullptr;
    GameObject* weekPackButton = nullptr;
    GameObject* GuildCollectIcon = nullptr;
    GameObject* PersonalSkillsButton = nullptr;
    GameObject* sevendaysBtn = nullptr;
    GameObject* LightningRustIcon = nullptr;
    GameObject* flipCardRoot = nullptr;
    GameObject* gachaBtn = nullptr;
    GameObject* gachaRedDot = nullptr;
    GameObject* BigExchangeBtn = nullptr;
    GameObject* suitgamesRed = nullptr;
    GameObject* makeupgiftButton = nullptr;
    GameObject* liveRedPoint = nullptr;
    // The live room's and ranked PVP's entries: shown while their feature is installed (locked or not).
    GameObject* liveBtn = nullptr;
    GameObject* pveEnterBtn = nullptr;
    platform::ui::Text* LimitedRoomMoneyText = nullptr;
    platform::ui::Text* makegiftupname = nullptr;
    ui::SpriteLoader* makeupgifticon = nullptr;
    // Progress entries.
    GameObject* totalpassButton = nullptr;
    GameObject* totalpassProcessRoot = nullptr;
    GameObject* totalpassFinish = nullptr;
    platform::ui::Image* totalpass_progress = nullptr;
    platform::ui::Text* totalpass_label = nullptr;
    GameObject* pinataButton = nullptr;
    GameObject* pinataProcessRoot = nullptr;
    GameObject* pinataFinish = nullptr;
    platform::ui::Image* pinata_progress = nullptr;
    platform::ui::Text* pinata_label = nullptr;
    GameObject* collectProgressRoot = nullptr;
    GameObject* TaskButton = nullptr;
    GameObject* centerRoot = nullptr;
    GameObject* leftTaskRoot = nullptr;
    platform::ui::HorizontalLayoutGroup* centerLayout = nullptr;
    GameObject* gvgRoot = nullptr;
    GameObject* gvgTimerRoot = nullptr;
    GameObject* gvgFinishTips = nullptr;
    GameObject* playerRankRoot = nullptr;
    GameObject* playerRankTimer = nullptr;
    GameObject* playerRankFinish = nullptr;
    platform::ui::Text* playerRank = nullptr;
    GameObject* pvpRedDot = nullptr;
    // Parents of the event icons loaded from the catalog.
    GameObject* battlepassRoot = nullptr;
    GameObject* bigExchangeRoot = nullptr;
};

// What the entries ask of the main screen itself and of the world around it; an empty function does
// nothing (and a query answers no).
struct MainScreenEntryHost {
    // The main screen's own refreshers (its player card, top-screen handler and connection sign).
    std::function<void()> SetPlayerPortrait;
    std::function<void()> OnPlayerProfileUpdate;
    std::function<void(bool forceUpdate)> UpdateAvatarFrame;
    std::function<void(bool isInMain)> OnMainUpdate;
    std::function<void()> RefreshConnectStatus;
    std::function<void()> SaveLoginTimestamp;
    // `UIMainBase.OnStateUpdate`, the main screen's top-screen event.
    platform::ui::UIEvent<bool>* OnStateUpdate = nullptr;
    // Pushes a panel by its asset name (the catalog has it).
    std::function<void(std::string_view uiName)> PushPanel;
    // Re-checks the seven-day login pop-up (`PopSevenDayRewardPanel`).
    std::function<void()> PopSevenDayRewardPanel;
    // Start-up pop-up processing (`ProcessPopWindow`).
    std::function<void()> ProcessPopWindow;
    // Contest results on return (`TryCalculateSuitGame`).
    std::function<void()> TryCalculateSuitGame;
    // Spacings of the centre row with four and five members.
    float _4ItemSpace = -210.0f;
    float _5ItemSpace = 0.0f;
};

// The name a panel opens under when it is known: a registered class's panel name, else `name` itself when
// its asset is in the catalog. Nothing (one log line) when it is unknown or `canOpen` is false.
std::optional<std::string> KnownPanelName(std::string_view name, bool canOpen);

class MainScreenEntries {
public:
    MainScreenEntries(MainScreenEntryViews views, MainScreenEntryHost host);
    ~MainScreenEntries();
    MainScreenEntries(const MainScreenEntries&) = delete;
    MainScreenEntries& operator=(const MainScreenEntries&) = delete;

    // --- registry ---
    void RegisterActivitysActions();
    void UnRegisterActivitysActions();
    // How many subscriptions are held (27 with every slot filled).
    size_t SubscriptionCount() const { return m_subscriptions.size(); }

    // --- group refreshes ---
    void RefreshView();
    void PlayerDataOnOnLevelChanged();
    void PlayerDataOnLevelChanged();
    void PlayerDataOnEndTask();
    void PlayerDataOnOnPropChanged(int32_t propId, int32_t num);
    void OnReturnMainPanel();
    void RefreshActivityWidget();

    // --- simple entries ---
    void OnUpdateClub();
    // The mail entry is shown while a mailbox is installed, which then hosts its polling on it; the
    // achievements button while the achievements are installed.
    void UpdateMailEntry();
    void UpdateLimitMakeUpOpen();
    void RefreshAcculumateChagrge();
    void UpdateLivingRoomOpen();
    void UpdateLimitedThemePack();
    void UpdateLuckyDrawStatus();
    void UpdateLimitedRoomUI(bool isActivated);
    void BirthdayGiftControllerOnOnBirthdayGiftChanged(bool active);
    void UpdateEndlessGiftUI(bool isActivated);
    void UpdateWeekGiftPackActivity(bool open);
    void OnGuildCollectActivityChanged(bool isOpen);
    void OnPersonalSkillsChanged(bool isOpen);
    void UpdateSevenDaysOpen();
    void UpdateLightningRushOpen();
    void UpdateFlipCardOpen();
    void UpdateGachaOpen();
    void UpdateBigExchangeOpen();
    void UpdateSuitGameTips();
    void UpdateMakeUpGiftPackOpen();
    void UpdateMakeUpGiftPackIcon();
    // The live room's red dot, as its feature last signalled it.
    void UpdateLiveRedTips();
    void UpdateGiftBox();
    void UpdateLimitRoomToken();
    void UpdateLimitMakeUpToken(int32_t propId, int32_t num);

    // --- progress entries and their pop-ups ---
    void RefreshTotalPass();
    void CheckTotalPassOpening();
    void RefreshPinata();
    void OnCollectActivityChanged(bool isOpen);
    void UpdateGVGOpen();
    void UpdatePRankOpen();
    void TryPopPlayerRankEnter();
    void CheckPlayerRankCalculateResult();
    void UpdatePveShopRecommand();
    void UpdatePveActivityOpen();
    void LoadBattlepassIcon();
    void LoadLimitedExchangeIcon();
    void LoadLimitedMakeupIcon();
    // Gives back the loaded event icons (when the screen is destroyed).
    void ReleaseIcons();

    // Opens the panel of a class by its asset name when the panel is known (KnownPanelName); else one log line.
    bool OpenPanel(std::string_view className);

    bool totalpassOpen = true;

private:
    template <class... Args, class Handler> void Subscribe(Event<Args...>* event, Handler handler);
    template <class... Args, class Handler> void Subscribe(platform::ui::UIEvent<Args...>* event, Handler handler);
    // Follows the changes of the entry provider under `id` (with `changed`, else its entry refresh) and hands
    // it `entry`; nothing without a provider.
    void SubscribeEntry(std::string_view id, platform::GameObject* entry,
                        void (*changed)(MainScreenEntries& entries) = nullptr);
    // Loads the icon at `address` once under `parent`; with `showParent`, the parent shows once it is in.
    void LoadIcon(int slot, const std::string& address, platform::GameObject* parent, bool showParent = false);

    MainScreenEntryViews m_views;
    MainScreenEntryHost m_host;
    // Ended by UnRegisterActivitysActions, in the order they were made.
    std::vector<platform::Subscription> m_subscriptions;
    // Battle pass, big exchange, limited make-up.
    std::array<platform::assets::InstantiateHandle, 3> m_iconHandles;
};

} // namespace orvel::meta::main_screen
