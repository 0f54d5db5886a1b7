// The main screen's feature entries, the pop-ups it releases, the version poll, pending orders and the lock
// overlays of its entries.
#include "meta/main_screen/entries/MainScreenEntries.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/main_screen/entries/MainScreenPopups.h"
#include "meta/main_screen/entries/MainScreenUnlocks.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/version/VersionUpdateMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/anim/UnlockViewWidget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ExpandableUIController.h"

namespace orvel::meta::main_screen {

namespace {

// Gets the game object behind a bound child whatever type it was bound as: a GameObject reference
// is returned as it is, a component gives the object it sits on. An unbound reference gives null,
// so a child the prefab lacks reaches the entries as a null view and not as a failure here.
template <class T> platform::GameObject* ObjectOf(const platform::ObjectRef<T>& ref) {
    T* item = ref.Get();
    if constexpr (std::is_same_v<T, platform::GameObject>) {
        return item;
    } else {
        return item != nullptr ? item->GetGameObject() : nullptr;
    }
}

// A reference that is empty or holds another component type becomes a null item and is not
// dropped, so positions stay those of the prefab list. With four references of which the second is
// empty, the result still has four items and the second is null.
MainScreenUnlocks::Widgets UnlockWidgets(const platform::ui::ObjectRefList& list) {
    MainScreenUnlocks::Widgets widgets;
    for (const auto& ref : list) {
        widgets.emplace_back(dynamic_cast<ui::UnlockViewWidget*>(ref.Get()));
    }
    return widgets;
}

} // namespace

// The top-screen handler's return steps are the screen's own pop-up release and return refresh.
UIKxMain::UIKxMain()
    : popWindowStep([this] { StartPopWindow(); }), returnMainPanelStep([this] { OnReturnMainPanel(); }) {}
// Defined here and not in the header because the header only forward-declares the two owned
// classes, and unique_ptr needs their full types to delete them. The pop-ups are declared after
// the entries and so are destroyed first, which suits them: their callbacks reach back into the
// entries.
UIKxMain::~UIKxMain() = default;

// Built on the first call and kept. The views and the spacing values are read from the screen
// once, at that moment, so a later change to those fields does not pass through here again.
MainScreenEntries& UIKxMain::Entries() {
    if (m_Entries != nullptr) {
        return *m_Entries;
    }
    // The children must be bound before the views are filled: the views take what the references
    // hold now, and unbound references would leave them null for good. When binding has already
    // run, this returns at once.
    InitUIRefs();
    MainScreenEntryViews v;
    v.guildBtn = ObjectOf(guildBtn);
    v.mailBtn = ObjectOf(mailBtn);
    v.activityEntryButton = ObjectOf(activityEntryButton);
    v.Achievement = ObjectOf(Achievement);
    v.limitMakeUpEntry = ObjectOf(limitMakeUpEntry);
    v.acculumatechargeButton = ObjectOf(acculumatechargeButton);
    v.MakeUpMoneyBtn = ObjectOf(MakeUpMoneyBtn);
    v.themePack = ObjectOf(themePack);
    v.luckyDrawRoot = ObjectOf(luckyDrawRoot);
    v.luckyDrawRedDot = ObjectOf(luckyDrawRedDot);
    v.luckyguysTag = ObjectOf(luckyguysTag);
    v.LimitedRoomButton = ObjectOf(LimitedRoomButton);
    v.LimitedShopButton = ObjectOf(LimitedShopButton);
    v.LimitedRoomMoney = ObjectOf(LimitedRoomMoney);
    v.LimitedPackButton = ObjectOf(LimitedPackButton);
    v.EndlessGiftButton = ObjectOf(EndlessGiftButton);
    v.endlessRed = ObjectOf(endlessRed);
    v.weekPackButton = ObjectOf(weekPackButton);
    v.GuildCollectIcon = ObjectOf(GuildCollectIcon);
    v.PersonalSkillsButton = ObjectOf(PersonalSkillsButton);
    v.sevendaysBtn = ObjectOf(sevendaysBtn);
    v.LightningRustIcon = ObjectOf(LightningRustIcon);
    v.flipCardRoot = ObjectOf(flipCardRoot);
    // The expandable root stands for the whole gacha entry when the prefab has one; a prefab
    // without it falls back to the bare button.
    v.gachaBtn = ObjectOf(gachaRoot) != nullptr ? ObjectOf(gachaRoot) : ObjectOf(gachaBtn);
    v.gachaRedDot = ObjectOf(gachaRedDot);
    v.BigExchangeBtn = ObjectOf(BigExchangeBtn);
    v.suitgamesRed = ObjectOf(suitgamesRed);
    v.makeupgiftButton = ObjectOf(makeupgiftButton);
    v.liveRedPoint = ObjectOf(liveRedPoint);
    v.liveBtn = ObjectOf(liveBtn);
    v.pveEnterBtn = ObjectOf(pveEnterBtn);
    v.LimitedRoomMoneyText = LimitedRoomMoneyText.Get();
    v.makeupgifticon = makeupgifticon.Get();
    // This child is bound as a plain Component, so its label has to be looked up on the object.
    // When the child is missing, the view keeps its default.
    if (platform::GameObject* name = ObjectOf(makegiftupname)) {
        v.makegiftupname = name->GetComponent<platform::ui::Text>();
    }
    v.totalpassButton = ObjectOf(totalpassButton);
    v.totalpassProcessRoot = ObjectOf(totalpassProcessRoot);
    v.totalpassFinish = ObjectOf(totalpassFinish);
    v.totalpass_progress = totalpass_progress.Get();
    v.totalpass_label = totalpass_label.Get();
    v.pinataButton = ObjectOf(pinataButton);
    v.pinataProcessRoot = ObjectOf(pinataProcessRoot);
    v.pinataFinish = ObjectOf(pinataFinish);
    v.pinata_progress = pinata_progress.Get();
    v.pinata_label = pinata_label.Get();
    v.collectProgressRoot = ObjectOf(collectProgressRoot);
    v.TaskButton = ObjectOf(TaskButton);
    v.centerRoot = ObjectOf(centerRoot);
    v.leftTaskRoot = ObjectOf(leftTaskRoot);
    v.centerLayout = centerLayout.Get();
    v.gvgRoot = ObjectOf(gvgRoot);
    v.gvgTimerRoot = ObjectOf(gvgTimerRoot);
    v.gvgFinishTips = ObjectOf(gvgFinishTips);
    v.playerRankRoot = ObjectOf(playerRankRoot);
    v.playerRankTimer = ObjectOf(playerRankTimer);
    v.playerRankFinish = ObjectOf(playerRankFinish);
    v.playerRank = playerRank.Get();
    v.pvpRedDot = ObjectOf(pvpRedDot);
    v.battlepassRoot = ObjectOf(battlepassRoot);
    v.bigExchangeRoot = ObjectOf(bigExchangeRoot);

    MainScreenEntryHost host;
    host.SetPlayerPortrait = [this] { SetPlayerPortrait(); };
    host.OnPlayerProfileUpdate = [this] { OnPlayerProfileUpdate(); };
    host.UpdateAvatarFrame = [this](bool force) { UpdateAvatarFrame(force); };
    host.OnMainUpdate = [this](bool isInMain) { OnMainUpdate(isInMain); };
    host.RefreshConnectStatus = [this] { RefreshConnectStatus(); };
    host.SaveLoginTimestamp = [this] { SaveLoginTimestamp(); };
    // Hands over the address of the event that the base class returns, not a copy, so the entries
    // work with the same event as its other users.
    host.OnStateUpdate = &UIMainBase::OnStateUpdate();
    // The panel manager is looked up at each call and not captured, so it may be installed or
    // replaced after the entries were built. Without one, the call does nothing.
    host.PushPanel = [](std::string_view uiName) {
        if (ui::UIManager* panels = story::MainScreenServices::Current().panels) {
            panels->Push(uiName);
        }
    };
    host.PopSevenDayRewardPanel = [this] { PopSevenDayRewardPanel(); };
    // Popups() is called when the callback runs, not while the entries are being built. The
    // pop-ups' callbacks treat Entries() the same way, so neither object needs the other during
    // its construction.
    host.ProcessPopWindow = [this] { Popups().ProcessPopWindow(*this); };
    host.TryCalculateSuitGame = [this] { MainScreenPopups::TryCalculateSuitGame(_requestUserCaculateResultTimer); };
    host._4ItemSpace = _4ItemSpace;
    host._5ItemSpace = _5ItemSpace;
    // m_Entries is set only after the constructor has returned. Until then Entries() would start a
    // second build, so the host's callbacks are meant for use after construction.
    m_Entries = std::make_unique<MainScreenEntries>(v, std::move(host));
    return *m_Entries;
}

MainScreenPopups& UIKxMain::Popups() {
    if (m_Popups == nullptr) {
        MainScreenPopupHost host;
        host.openPanel = [this](std::string_view className) { Entries().OpenPanel(className); };
        host.showNewVersion = [this] {
            if (platform::GameObject* mark = newVersion.Get()) {
                mark->SetActive(true);
            }
        };
        host.updateSevenDaysOpen = [this] { Entries().UpdateSevenDaysOpen(); };
        // A panel that is still loading also counts as company, so the main screen is alone only
        // when nothing is open over it and nothing is on its way. Without a panel manager only the
        // first test applies.
        host.isMainAlone = [this] {
            const ui::UIManager* panels = story::MainScreenServices::Current().panels;
            return GetIsOnlyMain() && (panels == nullptr || !panels->IsAnyLoading());
        };
        m_Popups = std::make_unique<MainScreenPopups>(std::move(host));
    }
    return *m_Popups;
}

ui::EUIMainIcon UIKxMain::FeatureIcons() const {
    return MainScreenFeatures::Current().mail != nullptr ? ui::EUIMainIcon::Mail : ui::EUIMainIcon::None;
}

void UIKxMain::RefreshView() {
    Entries().RefreshView();
}

// Subscribes the entry refreshers and runs the open-time steps: the start-up pop-ups, the login time, the
// level-change refresh, the Active routine and the version poll.
void UIKxMain::RegisterActivitysActions() {
    // This call also binds the named children if that has not happened yet, so the steps below can
    // rely on them.
    MainScreenEntries& entries = Entries();
    entries.RegisterActivitysActions();
    Popups().ProcessPopWindow(*this);
    SaveLoginTimestamp();
    PlayerDataOnOnLevelChanged();
    StartActive();
    shell::VersionUpdateMgr& versions = shell::VersionUpdateMgr::Instance();
    // The handlers are attached before the poll starts, so a result the poll produces finds them
    // in place.
    Popups().SubscribeVersion(versions);
    StartRoutine(Popups().PullVersionProcess(versions));
}

// Tests the members and does not call Entries() or Popups(), since those would build the objects
// just to take them down again.
void UIKxMain::UnRegisterActivitysActions() {
    // The version events outlive the screen: their handlers go with it.
    if (m_Popups != nullptr) {
        m_Popups->UnsubscribeVersion();
    }
    if (m_Entries != nullptr) {
        m_Entries->ReleaseIcons();
        m_Entries->UnRegisterActivitysActions();
    }
}

void UIKxMain::PlayerDataOnOnLevelChanged() {
    Entries().PlayerDataOnOnLevelChanged();
}

void UIKxMain::OnReturnMainPanel() {
    Entries().OnReturnMainPanel();
}

// The release is a routine run by this screen, so it may still be going on when this returns.
void UIKxMain::StartPopWindow() {
    StartRoutine(Popups().PopWindow());
}

void UIKxMain::PopSevenDayRewardPanel() {
    Popups().PopSevenDayRewardPanel();
}

void UIKxMain::RefreshActivityWidget() {
    Entries().RefreshActivityWidget();
}

void UIKxMain::InitUnlockWidget() {
    MainScreenUnlocks::InitUnlockWidget(UnlockWidgets(UnlockViewWidgets));
}

void UIKxMain::TryResumePurchasedOrder() {
    MainScreenPopups::TryResumePurchasedOrder();
}

// The test for the main screen being alone is passed as a function, not as a value, so the routine
// can ask again after the delay, when another panel may have opened. The widget list is built anew
// for each run.
void UIKxMain::PlayUnlockSystem(float delaySeconds) {
    StartRoutine(MainScreenUnlocks::PlayUnlockSystem(delaySeconds, UnlockWidgets(UnlockViewWidgets),
                                                     [this] { return GetIsOnlyMain(); }));
}

void UIKxMain::PlayUnlockEffect() {
    PlayUnlockSystem(0.0f);
}

} // namespace orvel::meta::main_screen
