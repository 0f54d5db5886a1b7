/*
 * Shows the panel before a level, for a first try or a retry, and carries the player's choices
 * into the level. `Enter` decides whether the panel or the life purchase opens; `OnOpen` then
 * picks title, goals, tag and boosters from the level type and the open parameter. The start
 * button checks lives, then diamonds, then pays the stake, and `IntoLevel` hands the chosen
 * boosters to the level screen. Chosen boosters survive being covered by another panel through the
 * manager's stack state: `State` gives them out, `Init` keeps them and `OnOpen` switches them on
 * again.
 */
#include "ui/level/start/UIMatch3StartPanel.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/events/ActivityRankChoice.h"
#include "ui/level/screen/InfinityLevel.h"
#include "ui/level/start/LevelBettingData.h"
#include "ui/level/start/UIMatch3StartGoalsWidget.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"
#include "ui/level/start/UIMatch3StartTagWidget.h"
#include "ui/level/start/UIMatch3StartWinningStreakWidget.h"

namespace orvel::ui::level {

namespace {

using match3::ELevelType;
using match3::EPropId;
using platform::ui::Text;

// One list shared by the whole process. `GetUseProps` returns a reference to it and refills it on
// the next call, so a caller that needs the boosters for longer must copy them.
std::vector<EPropId>& UseProps() {
    static std::vector<EPropId> props;
    return props;
}
// Shared in the same way by `GetWinningStreakProps`; a later call replaces the contents behind
// references already handed out.
std::vector<EPropId>& StreakProps() {
    static std::vector<EPropId> props;
    return props;
}

bool HasUnlimitedLives(player::PlayerData& player) {
    return player.HaveCurItemLimit(kLifeItem) != nullptr;
}

// Opens a panel known here only by its class name. The name table turns that into the panel name
// the manager expects; if the manager or the name is missing, a warning is logged and nothing
// opens.
void PushPanelByClass(std::string_view className, std::any param = {}) {
    UIManager* manager = LevelPanelServices::Manager();
    const PanelNames* names = PanelNameTable::Find(className);
    if (manager == nullptr || names == nullptr || names->Name.empty()) {
        platform::log::Warning("[UIMatch3StartPanel] cannot open {}", className);
        return;
    }
    manager->Push(names->Name, std::move(param));
}

// Ties each booster child in the prefab to its prop id. `Awake` goes through this table, so a
// booster without an entry here is neither restored nor passed to the level.
const struct {
    const char* child;
    EPropId id;
} kPropSlots[] = {{"HRocketProp", EPropId::HRocket},
                  {"VRocketProp", EPropId::VRocket},
                  {"BombProp", EPropId::Bomb},
                  {"RainbowProp", EPropId::Rainbow}};

} // namespace

void UIMatch3StartPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartPanel>("UIMatch3StartPanel", "UIBase");
}

void UIMatch3StartPanel::Enter() {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr || LevelPanelServices::Manager() == nullptr) {
        platform::log::Error("[UIMatch3StartPanel] Enter without a player state or panel manager");
        return;
    }
    // For whole lives this is the same as `Life() >= kEnterLives`. Unlimited lives let the player
    // in whatever the count is.
    if (player->Life() > kEnterLives - 1 || HasUnlimitedLives(*player)) {
        LevelPanelServices::Manager()->Push<UIMatch3StartPanel>();
    } else {
        PushPanelByClass(kLifePurchaseClass);
    }
}

// Adds a booster to the choice kept for a panel that is not loaded at the moment, so that it is
// switched on when the panel comes back. While the panel is loaded nothing is stored, because its
// own toggles hold the choice then. Ids outside 1 to 4 are ignored.
void UIMatch3StartPanel::UpdateStackUIStateIfNeed(EPropId propId) {
    UIManager* manager = LevelPanelServices::Manager();
    const int32_t id = static_cast<int32_t>(propId);
    if (manager == nullptr || id < 1 || id > 4 || manager->IsLoaded<UIMatch3StartPanel>()) {
        return;
    }
    const std::any kept = manager->GetStackUIState<UIMatch3StartPanel>();
    // The pointer form of `any_cast` gives null for an empty state or another type, and the list
    // then starts empty. A booster already kept is not added twice: {1} plus 3 becomes {1, 3}, and
    // a second 3 changes nothing.
    const auto* list = std::any_cast<std::vector<EPropId>>(&kept);
    std::vector<EPropId> props = list != nullptr ? *list : std::vector<EPropId>{};
    if (std::find(props.begin(), props.end(), propId) == props.end()) {
        props.push_back(propId);
    }
    manager->SetStackUIState<UIMatch3StartPanel>(std::move(props));
}

void UIMatch3StartPanel::ResetStackUIStateIfNeed() {
    UIManager* manager = LevelPanelServices::Manager();
    if (manager != nullptr && !manager->IsLoaded<UIMatch3StartPanel>()) {
        // Stores an empty list of the same type that `State` and `OnOpen` use, so the next open
        // finds a valid state with no boosters chosen.
        manager->SetStackUIState<UIMatch3StartPanel>(std::vector<EPropId>{});
    }
}

void UIMatch3StartPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_LevelLabel = GetUIRef<Text>("LevelLabel");
    m_StartText = GetUIRef<Text>("StartText");
    m_Boosters = GetUIRef<platform::GameObject>("Boosters");
    m_BonusIcon = GetUIRef<platform::GameObject>("BonusIcon");
    m_WinningStreak = GetUIRef<UIMatch3StartWinningStreakWidget>("WinningStreak");
    m_Tag = GetUIRef<UIMatch3StartTagWidget>("Tag");
    m_Goals = GetUIRef<UIMatch3StartGoalsWidget>("Goals");
    if (auto* video = GetUIRef<platform::ui::Button>("rewardVideoButton")) {
        m_RewardVideoButton = platform::ObjectRef<platform::GameObject>(video->GetGameObject());
    }
    m_GrayVideoButton = GetUIRef<platform::GameObject>("grayVideoButton");
    if (auto* slot = GetUIRef<platform::GameObject>("ActivityRank")) {
        m_ActivityRank = slot->GetComponent<PrefabLoader>();
    }
    BindButton("StartButton", [this] { OnStartButton(); });
    BindButton("CloseButton", [this] { OnCloseButton(); });
    BindButton("CloseMask", [this] { OnCloseButton(); });
    // This button is optional in the prefab, so it is bound only when it was found.
    if (m_RewardVideoButton.Get() != nullptr) {
        BindButton("rewardVideoButton", [this] { OnClickRewardVideo(); });
    }
    InitGiftPageRefs();
}

void UIMatch3StartPanel::Awake() {
    UIBase::Awake();
    for (const auto& slot : kPropSlots) {
        if (auto* widget = GetUIRef<UIMatch3StartPropWidget>(slot.child)) {
            widget->PropId = slot.id;
            // The map is keyed by the number of the prop id, which `GetUseProps` casts back to
            // `EPropId`.
            m_PropWidgets[static_cast<int>(slot.id)] = platform::ObjectRef<UIMatch3StartPropWidget>(widget);
        }
    }
}

void UIMatch3StartPanel::Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle,
                              std::any param, std::any state) {
    // Copied before the line below moves `state` into the base class; afterwards the parameter
    // could no longer be relied on. `OnOpen` reads this copy.
    m_KeptState = state;
    UIBase::Init(std::move(onCloseEnd), std::move(uiName), std::move(handle), std::move(param), std::move(state));
}

std::any UIMatch3StartPanel::State() const {
    // The `std::any` takes its own copy of the list, so later calls of `GetUseProps` do not change
    // a state already handed out.
    return GetUseProps();
}

const std::vector<EPropId>& UIMatch3StartPanel::GetUseProps() const {
    std::vector<EPropId>& props = UseProps();
    props.clear();
    for (const auto& [id, widget] : m_PropWidgets) {
        if (widget.Get() != nullptr && widget->IsOn()) {
            props.push_back(static_cast<EPropId>(id));
        }
    }
    return props;
}

const std::vector<EPropId>& UIMatch3StartPanel::GetWinningStreakProps(int32_t& winningStreak) const {
    std::vector<EPropId>& props = StreakProps();
    props = LevelPanelServices::Events().WinningStreakProps(winningStreak);
    return props;
}

UIMatch3StartPropWidget* UIMatch3StartPanel::PropWidget(EPropId id) const {
    const auto found = m_PropWidgets.find(static_cast<int>(id));
    return found != m_PropWidgets.end() ? found->second.Get() : nullptr;
}

void UIMatch3StartPanel::RefreshItemsStatus() {
    for (const auto& [id, widget] : m_PropWidgets) {
        if (widget.Get() != nullptr) {
            widget->RefreshItemStatus();
        }
    }
}

void UIMatch3StartPanel::OnOpen() {
    UIBase::OnOpen();
    player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    if (player == nullptr || configs == nullptr) {
        platform::log::Error("[UIMatch3StartPanel] opened without a player state or config tables");
        return;
    }
    // `OnStartButton` sets the guard and switches off the raycaster, even when it ends by opening
    // another panel. Without this reset a reopened panel would take no taps.
    m_Starting = false;
    if (auto* raycaster = GetGameObject()->GetComponent<platform::ui::GraphicRaycaster>()) {
        raycaster->SetEnabled(true);
    }
    // Any other parameter, or none, means a first try. `m_Retry` is then set back to an empty
    // value so that the goals of an earlier retry do not linger.
    const auto* retry = std::any_cast<RetryOpenParam>(&UIBase::Param());
    m_IsRetry = retry != nullptr;
    m_Retry = retry != nullptr ? *retry : RetryOpenParam{};

    // The title and the level whose goals show.
    m_LevelType = player->GetLevelType();
    int32_t levelMode = 0;
    std::string title;
    switch (m_LevelType) {
    case ELevelType::Infinity: {
        const int32_t infinity = player->GetValidInfinityLevel();
        title = Match3TextOf("UI_InfinityLevel_Title", infinity);
        SetActive(m_Boosters, true);
        levelMode = static_cast<int32_t>(match3::ELevelMode::Infinity);
        // The goals of the level the screen will load.
        m_GoalsLevel = InfinityLevelToPlay(player, configs);
        break;
    }
    case ELevelType::Gold:
        title = Match3Text("UI_BonusLevel_Button");
        SetActive(m_Boosters, false);
        levelMode = 3;
        m_GoalsLevel = 0;
        break;
    case ELevelType::Main: {
        const auto info = configs->GetLevelInfo(ELevelType::Main, player->Level());
        // A level without info counts as mode 0 and gets the plain "UI_Level" title. Mode 1 gives
        // "UI_HardLeveltitle" and mode 2 "UI_SuperHardtitle".
        levelMode = info ? info->mode() : 0;
        const char* key = levelMode == 1 ? "UI_HardLeveltitle" : levelMode == 2 ? "UI_SuperHardtitle" : "UI_Level";
        title = Match3TextOf(key, player->Level());
        SetActive(m_Boosters, true);
        m_GoalsLevel = player->Level();
        break;
    }
    }
    SetText(m_LevelLabel, title);
    platform::log::Info("[UIMatch3StartPanel] open: {}{}", title, m_IsRetry ? " (retry)" : "");

    // Goals, the streak bar or the gold mark.
    if (m_IsRetry) {
        SetActive(m_WinningStreak, false);
        SetActive(m_Goals, true);
        SetActive(m_BonusIcon, false);
        if (m_Goals.Get() != nullptr) {
            m_Goals->InitRetry(m_Retry.GoalChipIds, m_Retry.LeftNumbers);
        }
    } else if (m_LevelType == ELevelType::Gold) {
        SetActive(m_WinningStreak, false);
        SetActive(m_Goals, false);
        SetActive(m_BonusIcon, true);
    } else {
        SetActive(m_BonusIcon, false);
        if (LevelPanelServices::Events().IsWinningStreakRewardRunning()) {
            SetActive(m_WinningStreak, true);
            SetActive(m_Goals, false);
            if (m_WinningStreak.Get() != nullptr) {
                m_WinningStreak->Init();
            }
        } else {
            SetActive(m_WinningStreak, false);
            SetActive(m_Goals, true);
            // Missing level info leaves the goals object visible but not filled for this level;
            // only the log tells of it.
            const auto info = configs->GetLevelInfo(m_LevelType, m_GoalsLevel);
            if (info && m_Goals.Get() != nullptr) {
                m_Goals->InitPlay(*info);
            } else if (!info) {
                platform::log::Error("[UIMatch3StartPanel] no level info for level {} of type {}", m_GoalsLevel,
                                     static_cast<int>(m_LevelType));
            }
        }
    }
    UpdateAdRewardButton();
    InitTag(m_LevelType, levelMode);
    InitActivityRank();
    SetKey(m_StartText, m_IsRetry ? "UI_Retry" : "UI_Play");
    if (m_IsRetry) {
        shell::SoundSystem::Post("SE_UI_Retry", platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }

    // The boosters chosen before another panel covered this one.
    if (const auto* kept = std::any_cast<std::vector<EPropId>>(&m_KeptState)) {
        for (EPropId id : *kept) {
            if (UIMatch3StartPropWidget* widget = PropWidget(id)) {
                // The toggle is switched on first, then its animator is stepped forward by 100 in
                // one go, so a restored booster appears already chosen instead of playing its
                // change on open. `playAnimation` is set last, for the player's own taps after
                // that.
                widget->SetIsOn(true);
                if (auto* animator = widget->GetGameObject()->GetComponent<platform::ui::Animator>()) {
                    animator->Update(100.0f);
                }
                widget->playAnimation = true;
            }
        }
    }
    GiftPacksInit();
    UIServices::MainScreen().EnableIcon(EUIMainIcon::Life, true);
}

void UIMatch3StartPanel::OnClose() {
    UIBase::OnClose();
    // Undoes the last step of `OnOpen`, so the life icon does not stay enabled after the panel has
    // gone.
    UIServices::MainScreen().EnableIcon(EUIMainIcon::Life, false);
}

// Only main levels can carry a tag. A running `kBuffx2Item` asks for one even at mode 0; without
// it, mode 0 gives no tag and any other mode does.
bool UIMatch3StartPanel::IsNeedTag(ELevelType levelType, int32_t levelMode) const {
    if (levelType != ELevelType::Main) {
        return false;
    }
    player::PlayerData* player = UIServices::Player();
    if (player != nullptr && player->HaveCurItemLimit(kBuffx2Item) != nullptr) {
        return true;
    }
    return levelMode != 0;
}

void UIMatch3StartPanel::InitTag(ELevelType levelType, int32_t levelMode) {
    const bool need = IsNeedTag(levelType, levelMode);
    SetActive(m_Tag, need);
    if (need && m_Tag.Get() != nullptr) {
        m_Tag->Init(levelType, levelMode);
    }
}

void UIMatch3StartPanel::InitActivityRank() {
    if (PrefabLoader* slot = m_ActivityRank.Get()) {
        slot->Load(ActivityRankAsset(m_LevelType));
    }
}

// Chooses between no video button, the live one and the gray one. Retries, gold levels and times
// without a streak reward hide the whole group, parent included. Otherwise exactly one of the two
// is switched on: with a streak of 2 and a video ready the live button shows, with a streak of 3
// the gray one. `OnClickRewardVideo` calls this again because the streak may have reached that
// limit.
void UIMatch3StartPanel::UpdateAdRewardButton() {
    platform::GameObject* button = m_RewardVideoButton.Get();
    if (button == nullptr) {
        return;
    }
    const player::PlayerData* player = UIServices::Player();
    if (m_IsRetry || m_LevelType == ELevelType::Gold || !LevelPanelServices::Events().IsWinningStreakRewardRunning()) {
        SetActive(button, false);
        SetActive(button->GetParent(), false);
        SetActive(m_GrayVideoButton, false);
        return;
    }
    const bool offered =
        player != nullptr && player->GetWinningStreakNum() < 3 && LevelPanelServices::Ads().IsRewardVideoAvailable(1);
    SetActive(button->GetParent(), true);
    SetActive(button, offered);
    SetActive(m_GrayVideoButton, !offered);
}

void UIMatch3StartPanel::OnClickRewardVideo() {
    // The callback may run after the panel is gone, so it holds an `ObjectRef` and not `this`. The
    // streak is added to the player either way; only the redraw needs a living panel.
    LevelPanelServices::Ads().TryShowRewardVideo(1, [self = platform::ObjectRef<UIMatch3StartPanel>(this)] {
        if (player::PlayerData* player = UIServices::Player()) {
            player->AddWinningStreak();
        }
        if (UIMatch3StartPanel* panel = self.Get(); panel != nullptr && panel->m_WinningStreak.Get() != nullptr) {
            panel->m_WinningStreak->Init();
            panel->UpdateAdRewardButton();
        }
    });
}

// The order of the checks matters: lives and diamonds are tested before anything is paid, so a
// player sent to the life purchase or the mall has lost nothing.
void UIMatch3StartPanel::OnStartButton() {
    player::PlayerData* player = UIServices::Player();
    // The guard is set before any payment, so a second tap cannot take the stake twice.
    if (player == nullptr || m_Starting) {
        return;
    }
    m_Starting = true;
    if (auto* raycaster = GetGameObject()->GetComponent<platform::ui::GraphicRaycaster>()) {
        raycaster->SetEnabled(false);
    }
    if (player->Life() == 0 && !HasUnlimitedLives(*player)) {
        PushPanelByClass(kLifePurchaseClass);
        return;
    }
    LevelBettingData* betting = LevelBettingData::Of(*player);
    // Read once, so the amount compared with the player's diamonds is the amount paid below.
    // Without betting data the stake is 0.
    const int stake = betting != nullptr ? betting->GetCurrPhasePiece() : 0;
    // A stake equal to the balance is accepted: with 100 diamonds a stake of 100 goes on, and one
    // of 101 opens the mall.
    if (player->Diamond() < stake) {
        // The mall takes its payment source (Betting) as its open parameter.
        PushPanelByClass(kMallClass, std::any(int32_t{13}));
        return;
    }
    // A free start skips both the payment and the flight. Past this point `betting` cannot be
    // null, because a null one gave a stake of 0.
    if (stake < 1) {
        IntoLevel();
        return;
    }
    betting->PayStake(stake);
    StartRoutine(FlyThenEnter());
}

// Runs only after the stake is paid. The wait is the same length when the panel has no animator,
// so the level is entered in either case.
platform::Routine UIMatch3StartPanel::FlyThenEnter() {
    if (auto* animator = GetGameObject()->GetComponent<platform::ui::Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("fly");
    }
    co_await platform::Seconds{1.2};
    IntoLevel();
}

// Gathers the boosters while the toggles still exist, then closes the stacked panels, enters the
// level and closes this panel last. Reading the toggles after the close could find their widgets
// gone and lose the choice.
void UIMatch3StartPanel::IntoLevel() {
    if (m_IsRetry) {
        shell::SoundSystem::Post("BGM_Battle_Restart", platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }
    // Copies: closing the stack and the level's entry must not see the shared lists change.
    const std::vector<EPropId> props = GetUseProps();
    int32_t winningStreak = 0;
    const std::vector<EPropId> streakProps = GetWinningStreakProps(winningStreak);
    if (UIManager* manager = Manager()) {
        manager->CloseAllUIInStack();
    }
    LevelPanelServices::LevelScreen().Enter(props, winningStreak, streakProps);
    // The level start is reported for main levels only, going by the type stored in `OnOpen` and
    // not by the player's type after the entry.
    if (const player::PlayerData* player = UIServices::Player(); player != nullptr && m_LevelType == ELevelType::Main) {
        sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetLevelStartToken(player->Level()), true);
    }
    Close();
}

void UIMatch3StartPanel::OnCloseButton() {
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    // With a level loaded behind the panel, as after a failed try, closing also drops the stacked
    // panels and leaves that level through `BackMeta`. Otherwise only this panel closes.
    if (screen.IsLoaded()) {
        if (UIManager* manager = Manager()) {
            manager->CloseAllUIInStack();
        }
        screen.BackMeta();
    }
    Close();
}

} // namespace orvel::ui::level
