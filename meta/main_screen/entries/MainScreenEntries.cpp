/*
 * Keeps the main screen's entry buttons, red dots and counters in step with the features behind
 * them. RegisterActivitysActions subscribes to the player, the task seam, the features and the
 * entry providers; an event then runs one entry's refresh or a group of them. A refresh reads the
 * current state and writes it to the views, and the groups are id lists run through one table.
 * Work outside the entries, such as the portrait or the pop-up windows, goes to the host's
 * callbacks. The handlers hold this object's address, so the subscriptions have to end before it
 * does.
 */
#include "meta/main_screen/entries/MainScreenEntries.h"

#include "meta/main_screen/entries/EntryViewHelpers.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxActivityBoard.pb.h"
#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace orvel::meta::main_screen {

using entryview::SetControl;
using ui::SetActive;

namespace {

// The string table of the make-up gift names.
constexpr std::string_view kGiftNameTable = "Meta";
constexpr std::string_view kGiftIconFolder = "UI/";

// The set is fetched through this call and its members are pointers that may be null, so each use
// checks the feature first.
const MainScreenFeatures& F() {
    return MainScreenFeatures::Current();
}

// Gives a reference, so the refreshes can ask an entry without a null check. SubscribeEntry uses
// Find instead, because there an absent provider means that there is nothing to subscribe to.
IMainScreenEntryProvider& Entry(std::string_view id) {
    return MainScreenEntryProviders::Get(id);
}

// Without player data the level counts as 1, so entries with a higher level threshold stay hidden.
int32_t Level() {
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? player->Level() : 1;
}

// Each entry's refresh by its id: what its feature's change event also runs.
struct EntryRefresh {
    std::string_view id;
    // A plain function pointer: the lambdas in the table capture nothing and convert to it, which
    // lets the whole table be constexpr.
    void (*refresh)(MainScreenEntries& entries);
};
// One row per entry id. The group lists and the providers' change events both find their refresh
// here, so an entry behaves the same whichever way it is reached.
constexpr std::array kEntryRefreshes = {
    EntryRefresh{main_entries::kLimitMakeUp, [](MainScreenEntries& e) { e.UpdateLimitMakeUpOpen(); }},
    EntryRefresh{main_entries::kGacha, [](MainScreenEntries& e) { e.UpdateGachaOpen(); }},
    EntryRefresh{main_entries::kBigExchange, [](MainScreenEntries& e) { e.UpdateBigExchangeOpen(); }},
    EntryRefresh{main_entries::kSuitGames, [](MainScreenEntries& e) { e.UpdateSuitGameTips(); }},
    EntryRefresh{main_entries::kMakeUpGift, [](MainScreenEntries& e) { e.UpdateMakeUpGiftPackOpen(); }},
    EntryRefresh{main_entries::kGuild, [](MainScreenEntries& e) { e.OnUpdateClub(); }},
    EntryRefresh{main_entries::kLimitedRoom,
                 [](MainScreenEntries& e) {
                     // A table refresh takes no open flag. Where the feature's own event would
                     // deliver one, the row asks the provider's IsShown in its place.
                     e.UpdateLimitedRoomUI(Entry(main_entries::kLimitedRoom).IsShown());
                     e.UpdateLimitRoomToken();
                 }},
    EntryRefresh{main_entries::kEndlessGift,
                 [](MainScreenEntries& e) { e.UpdateEndlessGiftUI(Entry(main_entries::kEndlessGift).IsShown()); }},
    EntryRefresh{main_entries::kRankPvp, [](MainScreenEntries& e) { e.UpdatePveActivityOpen(); }},
    EntryRefresh{main_entries::kLiveRoom, [](MainScreenEntries& e) { e.UpdateLivingRoomOpen(); }},
    EntryRefresh{main_entries::kGvg, [](MainScreenEntries& e) { e.UpdateGVGOpen(); }},
    EntryRefresh{main_entries::kLuckyDraw, [](MainScreenEntries& e) { e.UpdateLuckyDrawStatus(); }},
    EntryRefresh{main_entries::kPveShop, [](MainScreenEntries& e) { e.UpdatePveShopRecommand(); }},
    EntryRefresh{main_entries::kPlayerRank, [](MainScreenEntries& e) { e.UpdatePRankOpen(); }},
    EntryRefresh{
        main_entries::kWeekGiftPack,
        [](MainScreenEntries& e) { e.UpdateWeekGiftPackActivity(Entry(main_entries::kWeekGiftPack).IsShown()); }},
    EntryRefresh{main_entries::kCollect,
                 [](MainScreenEntries& e) { e.OnCollectActivityChanged(Entry(main_entries::kCollect).IsShown()); }},
    EntryRefresh{
        main_entries::kPersonalSkills,
        [](MainScreenEntries& e) { e.OnPersonalSkillsChanged(Entry(main_entries::kPersonalSkills).IsShown()); }},
    EntryRefresh{main_entries::kTotalPass, [](MainScreenEntries& e) { e.RefreshTotalPass(); }},
    EntryRefresh{main_entries::kPinata, [](MainScreenEntries& e) { e.RefreshPinata(); }},
    EntryRefresh{main_entries::kAccumulateCharge, [](MainScreenEntries& e) { e.RefreshAcculumateChagrge(); }},
    EntryRefresh{main_entries::kThemePack, [](MainScreenEntries& e) { e.UpdateLimitedThemePack(); }},
    EntryRefresh{main_entries::kSevenDays, [](MainScreenEntries& e) { e.UpdateSevenDaysOpen(); }},
    EntryRefresh{main_entries::kMail, [](MainScreenEntries& e) { e.UpdateMailEntry(); }},
    EntryRefresh{
        main_entries::kGuildCollect,
        [](MainScreenEntries& e) { e.OnGuildCollectActivityChanged(Entry(main_entries::kGuildCollect).IsShown()); }},
    EntryRefresh{main_entries::kLightningRush, [](MainScreenEntries& e) { e.UpdateLightningRushOpen(); }},
    EntryRefresh{main_entries::kFlipCard, [](MainScreenEntries& e) { e.UpdateFlipCardOpen(); }},
};

// A linear search that can run at compile time, as the asserts below need; at run time it serves
// SubscribeEntry and RefreshEntries. Null when the id has no row.
constexpr const EntryRefresh* FindRefresh(std::string_view id) {
    for (const EntryRefresh& entry : kEntryRefreshes) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

template <size_t N> constexpr bool EveryEntryRefreshes(const std::array<std::string_view, N>& ids) {
    for (std::string_view id : ids) {
        if (FindRefresh(id) == nullptr) {
            return false;
        }
    }
    return true;
}
// These checks are what allows RefreshEntries to use the search result without a null test. An id
// added to one of the lists without a row in the table stops the build, and a new list needs its
// own assert here.
static_assert(EveryEntryRefreshes(main_entries::kRefreshViewEntries));
static_assert(EveryEntryRefreshes(main_entries::kLevelChangeEntries));
static_assert(EveryEntryRefreshes(main_entries::kTaskEndEntries));
static_assert(EveryEntryRefreshes(main_entries::kActivityEntries));
static_assert(EveryEntryRefreshes(main_entries::kReturnEntries));
static_assert(EveryEntryRefreshes(main_entries::kReturnLastEntries));

// Runs the refreshes of `ids` in their order.
template <size_t N> void RefreshEntries(MainScreenEntries& entries, const std::array<std::string_view, N>& ids) {
    for (std::string_view id : ids) {
        // Not null for the lists asserted above.
        FindRefresh(id)->refresh(entries);
    }
}

// The task seam hands out ids and outlives the screen: the subscription watches a lifetime of its own.
platform::Subscription SubscribeEndTask(std::function<void()> ended) {
    // The id may be 0: StoryTasksPort returns that when it has no task manager, and unsubscribing
    // 0 there finds nothing to erase. The listener drops the task's id, since the refresh does not
    // depend on which task ended.
    const uint64_t id = ui::UIServices::Tasks().SubscribeEndTask([ended = std::move(ended)](int32_t) { ended(); });
    // The token exists only to be watched. It moves into the subscription together with the watch
    // on it; if it stayed a local, it would die with this function and the watch would have
    // expired before the removal was due.
    auto lifetime = std::make_shared<const char>();
    std::weak_ptr<const void> watch = lifetime;
    return platform::Subscription(
        std::move(watch), [id] { ui::UIServices::Tasks().UnsubscribeEndTask(id); }, std::move(lifetime));
}

// Host callbacks are optional, and an empty one is skipped.
template <class Fn> void Call(const Fn& fn) {
    if (fn) {
        fn();
    }
}
template <class Fn, class Arg> void Call(const Fn& fn, Arg arg) {
    if (fn) {
        fn(arg);
    }
}

} // namespace

// Subscribes to nothing yet: events reach the entries only after RegisterActivitysActions.
MainScreenEntries::MainScreenEntries(MainScreenEntryViews views, MainScreenEntryHost host)
    : m_views(views), m_host(std::move(host)) {}

MainScreenEntries::~MainScreenEntries() {
    // Comes first, since a handler running later would reach a destroyed object.
    UnRegisterActivitysActions();
    ReleaseIcons();
}

// --- registry ---

template <class... Args, class Handler> void MainScreenEntries::Subscribe(Event<Args...>* event, Handler handler) {
    // A null event stands for an absent source, so callers can pass the player's events without
    // testing for a player.
    if (event == nullptr) {
        return;
    }
    m_subscriptions.push_back(event->Subscribe(std::move(handler)));
}

template <class... Args, class Handler>
void MainScreenEntries::Subscribe(platform::ui::UIEvent<Args...>* event, Handler handler) {
    if (event == nullptr) {
        return;
    }
    m_subscriptions.push_back(event->Subscribe(std::move(handler)));
}

void MainScreenEntries::SubscribeEntry(std::string_view id, platform::GameObject* entry,
                                       void (*changed)(MainScreenEntries& entries)) {
    // Subscribes to a provider's change event. Without an explicit `changed` the refresh comes
    // from the table, so an id with neither a provider nor a row is left out quietly. The entry
    // object, when there is one, is handed to the provider after the subscription.
    IMainScreenEntryProvider* provider = MainScreenEntryProviders::Find(id);
    if (provider == nullptr) {
        return;
    }
    if (changed == nullptr) {
        const EntryRefresh* refresh = FindRefresh(id);
        if (refresh == nullptr) {
            return;
        }
        changed = refresh->refresh;
    }
    m_subscriptions.push_back(provider->SubscribeChanged([this, changed] { changed(*this); }));
    if (entry != nullptr) {
        provider->AttachEntry(*entry);
    }
}

// Makes the subscriptions. Each call appends to the list, so a second call without
// UnRegisterActivitysActions in between would run the handlers twice per event.
void MainScreenEntries::RegisterActivitysActions() {
    const MainScreenFeatures& f = F();
    player::PlayerData* player = ui::UIServices::Player();
    // The address of an event inside the player data, or null when there is no player; Subscribe
    // skips the null ones.
    auto* levelChanged = player != nullptr ? &player->OnLevelChanged : nullptr;
    auto* propChanged = player != nullptr ? &player->OnPropChanged : nullptr;
    auto* profileUpdate = player != nullptr ? &player->OnPlayerProfileUpdate : nullptr;
    // 1, 2
    Subscribe(levelChanged, [this] { PlayerDataOnLevelChanged(); });
    Subscribe(propChanged, [this](int32_t id, int32_t num) { PlayerDataOnOnPropChanged(id, num); });
    // 3: the task manager's ended tasks.
    m_subscriptions.push_back(SubscribeEndTask([this] { PlayerDataOnEndTask(); }));
    // 4
    Subscribe(profileUpdate, [this] { Call(m_host.OnPlayerProfileUpdate); });
    // 5 .. 26
    if (f.limitMakeUp != nullptr) {
        Subscribe(&f.limitMakeUp->UpdateLimitMakeUpEntry, [this] { UpdateLimitMakeUpOpen(); });
    }
    SubscribeEntry(main_entries::kThemePack, nullptr);
    if (f.gacha != nullptr) {
        Subscribe(&f.gacha->UpdateGachaEntry, [this] { UpdateGachaOpen(); });
    }
    SubscribeEntry(main_entries::kBigExchange, nullptr);
    if (f.suitGames != nullptr) {
        Subscribe(&f.suitGames->UpdateSuitGamesEntry, [this] { UpdateSuitGameTips(); });
    }
    // This feature's event, like several below, brings the new open state with it. The handler
    // uses that flag directly and does not ask the provider.
    if (f.limitedRoom != nullptr) {
        Subscribe(&f.limitedRoom->OnActivityUpdate, [this](bool activated) { UpdateLimitedRoomUI(activated); });
    }
    if (f.endlessGift != nullptr) {
        Subscribe(&f.endlessGift->OnEndlessGiftChanged, [this](bool activated) { UpdateEndlessGiftUI(activated); });
    }
    SubscribeEntry(main_entries::kRankPvp, nullptr);
    // The live room's change is its red-dot signal: it moves the dot alone.
    SubscribeEntry(main_entries::kLiveRoom, nullptr, [](MainScreenEntries& e) { e.UpdateLiveRedTips(); });
    SubscribeEntry(main_entries::kGvg, nullptr);
    if (f.luckyDraw != nullptr) {
        Subscribe(&f.luckyDraw->luckyDrawStatusAction, [this] { UpdateLuckyDrawStatus(); });
    }
    if (f.weekGiftPack != nullptr) {
        Subscribe(&f.weekGiftPack->OnWeekGiftPackChanged, [this](bool open) { UpdateWeekGiftPackActivity(open); });
    }
    if (f.collect != nullptr) {
        Subscribe(&f.collect->OnChanged, [this](bool open) { OnCollectActivityChanged(open); });
    }
    if (f.personalSkills != nullptr) {
        Subscribe(&f.personalSkills->OnChanged, [this](bool open) { OnPersonalSkillsChanged(open); });
    }
    SubscribeEntry(main_entries::kTotalPass, nullptr);
    SubscribeEntry(main_entries::kPinata, nullptr);
    if (f.accumulateCharge != nullptr) {
        Subscribe(&f.accumulateCharge->OnUpdate, [this] { RefreshAcculumateChagrge(); });
    }
    SubscribeEntry(main_entries::kPlayerRank, nullptr);
    if (f.guildCollect != nullptr) {
        Subscribe(&f.guildCollect->OnChanged, [this](bool open) { OnGuildCollectActivityChanged(open); });
        // The feature is given the icon only when the screen has one; the subscription above does
        // not depend on it.
        if (m_views.GuildCollectIcon != nullptr) {
            f.guildCollect->AttachIcon(*m_views.GuildCollectIcon);
        }
    }
    // The one SubscribeEntry call here that passes an object, so this provider also gets the icon
    // to attach to.
    SubscribeEntry(main_entries::kLightningRush, m_views.LightningRustIcon);
    if (f.playerRank != nullptr) {
        Subscribe(&f.playerRank->OnRankResult, [this] { CheckPlayerRankCalculateResult(); });
    }
    if (f.birthdayGift != nullptr) {
        Subscribe(&f.birthdayGift->OnBirthdayGiftChanged,
                  [this](bool active) { BirthdayGiftControllerOnOnBirthdayGiftChanged(active); });
    }
    // 27
    Subscribe(m_host.OnStateUpdate, [this](bool isInMain) { Call(m_host.OnMainUpdate, isInMain); });
    // The property event reports changes only, so the count is written once here to start from the
    // held amount.
    UpdateLimitRoomToken();
}

void MainScreenEntries::UnRegisterActivitysActions() {
    // Taken out first: a removal may run while the list is read. Ended in the order they were made.
    std::vector<platform::Subscription> subscriptions;
    // Leaves the member list empty, so a second call, such as the destructor's after an explicit
    // one, has nothing to end.
    subscriptions.swap(m_subscriptions);
    for (platform::Subscription& subscription : subscriptions) {
        subscription.Reset();
    }
}

// --- group refreshes ---

void MainScreenEntries::RefreshView() {
    Call(m_host.SetPlayerPortrait);
    Call(m_host.OnPlayerProfileUpdate);
    // The id list decides both which entries a full refresh covers and their order, so entries are
    // added or moved there and not here.
    RefreshEntries(*this, main_entries::kRefreshViewEntries);
    Call(m_host.UpdateAvatarFrame, true);
    Call(m_host.RefreshConnectStatus);
}

void MainScreenEntries::PlayerDataOnOnLevelChanged() {
    // Only the listed entries. The steps that belong to a real level change are added by
    // PlayerDataOnLevelChanged, the handler subscribed to the event.
    RefreshEntries(*this, main_entries::kLevelChangeEntries);
}

void MainScreenEntries::PlayerDataOnLevelChanged() {
    PlayerDataOnOnLevelChanged();
    UpdateFlipCardOpen();
    UpdateMakeUpGiftPackOpen();
    // Checked after the entries have been refreshed for the new level.
    if (ILimitMakeUpFeature* limitMakeUp = F().limitMakeUp) {
        limitMakeUp->CheckPopActivityEntryPanel();
    }
}

void MainScreenEntries::PlayerDataOnEndTask() {
    RefreshEntries(*this, main_entries::kTaskEndEntries);
    Call(m_host.UpdateAvatarFrame, true);
    Call(m_host.PopSevenDayRewardPanel);
}

void MainScreenEntries::PlayerDataOnOnPropChanged(int32_t propId, int32_t num) {
    // Of all properties only the limited room's token matters here; the callee filters out the
    // rest.
    UpdateLimitMakeUpToken(propId, num);
}

void MainScreenEntries::OnReturnMainPanel() {
    // Goes first, and handles its own exceptions, so a failing gift pack does not stop the rest of
    // the return to the main screen.
    UpdateGiftBox();
    RefreshEntries(*this, main_entries::kReturnEntries);
    Call(m_host.TryCalculateSuitGame);
    Call(m_host.UpdateAvatarFrame, false);
    // The total pass's opening pop-up, queued ahead of those the last entries queue.
    CheckTotalPassOpening();
    RefreshEntries(*this, main_entries::kReturnLastEntries);
    // Comes last, once the entries are refreshed and the opening pop-ups have had their turn.
    if (IActivityReminderFeature* reminders = F().activityReminder) {
        reminders->PopReminder();
    }
}

void MainScreenEntries::RefreshActivityWidget() {
    // The entries are brought up to date before the host handles its pop-up windows; the login
    // timestamp is saved after both.
    RefreshEntries(*this, main_entries::kActivityEntries);
    Call(m_host.ProcessPopWindow);
    Call(m_host.SaveLoginTimestamp);
}

// --- simple entries ---

void MainScreenEntries::OnUpdateClub() {
    IGuildFeature* guild = F().guild;
    // The threshold is inclusive: with a notice level of 10 the button is hidden at 9 and shown at
    // 10. Without the guild feature it is hidden at any level.
    SetActive(m_views.guildBtn, guild != nullptr && Level() >= guild->ActivityNoticeLevel());
}

void MainScreenEntries::UpdateMailEntry() {
    IMailFeature* mail = F().mail;
    SetActive(m_views.mailBtn, mail != nullptr);
    // The activity board's entry, while its table has a poster.
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* board = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBKxActivityBoard>() : nullptr;
    // Independent of the mail feature: without a config manager or a table, or with an empty one,
    // the button is hidden.
    SetActive(m_views.activityEntryButton, board != nullptr && board->boards_size() > 0);
    SetControl(m_views.Achievement, story::StoryServices::HasAchievements());
    // Runs at each update, so the mail feature must accept the same button more than once.
    if (mail != nullptr && m_views.mailBtn != nullptr) {
        mail->AttachEntry(*m_views.mailBtn);
    }
}

void MainScreenEntries::UpdateLimitMakeUpOpen() {
    ILimitMakeUpFeature* limitMakeUp = F().limitMakeUp;
    if (limitMakeUp == nullptr) {
        SetControl(m_views.limitMakeUpEntry, false);
        return;
    }
    const bool show = Entry(main_entries::kLimitMakeUp).IsShown();
    // Only a change re-lays the group out.
    if (m_views.limitMakeUpEntry != nullptr && show != entryview::IsInUse(m_views.limitMakeUpEntry)) {
        SetControl(m_views.limitMakeUpEntry, show);
    }
    // Done even when visibility did not change, as the count can move on its own.
    limitMakeUp->RefreshRewardCount();
}

void MainScreenEntries::RefreshAcculumateChagrge() {
    SetControl(m_views.acculumatechargeButton, Entry(main_entries::kAccumulateCharge).IsShown());
}

void MainScreenEntries::UpdateLivingRoomOpen() {
    IMainScreenEntryProvider& live = Entry(main_entries::kLiveRoom);
    // Two conditions side by side: this button needs the live room unlocked, while the live button
    // below needs its entry shown, which is asked only after Refreshed.
    SetActive(m_views.MakeUpMoneyBtn, live.IsUnlocked());
    live.Refreshed(); // an unlocked room fetches its data
    SetActive(m_views.liveBtn, live.IsShown());
}

void MainScreenEntries::UpdateLimitedThemePack() {
    SetControl(m_views.themePack, Entry(main_entries::kThemePack).IsShown());
}

void MainScreenEntries::UpdateLuckyDrawStatus() {
    ILuckyDrawFeature* draw = F().luckyDraw;
    IMainScreenEntryProvider& entry = Entry(main_entries::kLuckyDraw);
    const bool show = draw != nullptr && entry.IsShown();
    SetControl(m_views.luckyDrawRoot, show);
    // Without the feature only the root is hidden; the dot and the tag keep their state. The red
    // state is also set as a badge, so that it can be seen on the group's toggle while the entry
    // is folded.
    if (draw != nullptr) {
        SetActive(m_views.luckyDrawRedDot, entry.IsRed());
        entryview::SetBadge(m_views.luckyDrawRoot, entry.IsRed());
        SetActive(m_views.luckyguysTag, draw->IsFreeTimes());
    }
}

void MainScreenEntries::UpdateLimitedRoomUI(bool isActivated) {
    SetControl(m_views.LimitedRoomButton, isActivated);
    SetControl(m_views.LimitedShopButton, isActivated);
    SetActive(m_views.LimitedRoomMoney, isActivated);
    // The pack button needs both conditions: with the room active and the birthday gift not shown,
    // the room and shop buttons appear and the pack stays hidden.
    SetControl(m_views.LimitedPackButton, isActivated && Entry(main_entries::kBirthdayGift).IsShown());
}

void MainScreenEntries::BirthdayGiftControllerOnOnBirthdayGiftChanged(bool active) {
    SetControl(m_views.LimitedPackButton, active);
}

void MainScreenEntries::UpdateEndlessGiftUI(bool isActivated) {
    SetControl(m_views.EndlessGiftButton, isActivated);
    // A closed activity is never red, so closing it also clears a dot or badge left from before.
    const bool red = isActivated && Entry(main_entries::kEndlessGift).IsRed();
    SetActive(m_views.endlessRed, red);
    entryview::SetBadge(m_views.EndlessGiftButton, red);
}

void MainScreenEntries::UpdateWeekGiftPackActivity(bool open) {
    // The flag comes from the feature's event or, in a group refresh, from the provider's IsShown.
    SetControl(m_views.weekPackButton, open);
}

void MainScreenEntries::OnGuildCollectActivityChanged(bool isOpen) {
    SetControl(m_views.GuildCollectIcon, isOpen);
}

void MainScreenEntries::OnPersonalSkillsChanged(bool isOpen) {
    SetControl(m_views.PersonalSkillsButton, isOpen);
}

void MainScreenEntries::UpdateSevenDaysOpen() {
    SetControl(m_views.sevendaysBtn, Entry(main_entries::kSevenDays).IsShown());
}

void MainScreenEntries::UpdateLightningRushOpen() {
    SetControl(m_views.LightningRustIcon, Entry(main_entries::kLightningRush).IsShown());
}

void MainScreenEntries::UpdateFlipCardOpen() {
    SetControl(m_views.flipCardRoot, Entry(main_entries::kFlipCard).IsShown());
}

void MainScreenEntries::UpdateGachaOpen() {
    IMainScreenEntryProvider& gacha = Entry(main_entries::kGacha);
    SetControl(m_views.gachaBtn, gacha.IsShown());
    // Read once, so the dot on the button and the badge on the toggle cannot disagree.
    const bool red = gacha.IsRed();
    SetActive(m_views.gachaRedDot, red);
    entryview::SetBadge(m_views.gachaBtn, red); // folded, its group's toggle carries the dot
}

void MainScreenEntries::UpdateBigExchangeOpen() {
    SetControl(m_views.BigExchangeBtn, Entry(main_entries::kBigExchange).IsShown());
}

void MainScreenEntries::UpdateSuitGameTips() {
    // Moves the red dot only; the visibility of the entry itself is not touched here.
    SetActive(m_views.suitgamesRed, Entry(main_entries::kSuitGames).IsRed());
}

void MainScreenEntries::UpdateMakeUpGiftPackOpen() {
    SetControl(m_views.makeupgiftButton, Entry(main_entries::kMakeUpGift).IsShown());
    // Name and picture are renewed even while the button is hidden, so they are current when it
    // appears.
    UpdateMakeUpGiftPackIcon();
}

void MainScreenEntries::UpdateMakeUpGiftPackIcon() {
    const std::optional<EntryCaption> gift = Entry(main_entries::kMakeUpGift).Caption();
    // Without a caption the previous name and picture stay.
    if (!gift) {
        return;
    }
    if (m_views.makegiftupname != nullptr) {
        m_views.makegiftupname->SetLocalizedString(
            platform::l10n::LocalizedString(std::string(kGiftNameTable), gift->nameKey));
    }
    // An empty icon name would make a path of the folder alone, so the picture is kept then. An
    // icon named "gift_a" is loaded as "UI/gift_a".
    if (m_views.makeupgifticon != nullptr && !gift->icon.empty()) {
        m_views.makeupgifticon->Load(std::string(kGiftIconFolder) + gift->icon);
    }
}

void MainScreenEntries::UpdateLiveRedTips() {
    // Used for the live room's change event in place of UpdateLivingRoomOpen, so a red-dot signal
    // does not call Refreshed on the provider.
    SetActive(m_views.liveRedPoint, Entry(main_entries::kLiveRoom).IsRed());
}

void MainScreenEntries::UpdateGiftBox() {
    IGiftPackIcon* pack = F().giftPack;
    if (pack == nullptr) {
        return;
    }
    // The exception is logged and ends here, which lets OnReturnMainPanel carry on with its
    // remaining steps.
    try {
        pack->ForceRefresh();
    } catch (const std::exception& e) {
        platform::log::Error("{0}", e.what());
    }
}

void MainScreenEntries::UpdateLimitRoomToken() {
    ILimitedRoomFeature* room = F().limitedRoom;
    const player::PlayerData* player = ui::UIServices::Player();
    // A token id of 0 stands for no token. With token 501 and 12 of them held the text is "12";
    // without the feature, the token or a player it is "0".
    const int32_t token = room != nullptr ? room->TokenId() : 0;
    const int32_t count = token != 0 && player != nullptr ? player->GetProp(token) : 0;
    if (m_views.LimitedRoomMoneyText != nullptr) {
        m_views.LimitedRoomMoneyText->SetText(fmt::format("{}", count));
    }
}

void MainScreenEntries::UpdateLimitMakeUpToken(int32_t propId, int32_t num) {
    ILimitedRoomFeature* room = F().limitedRoom;
    // The test for 0 keeps a change of property 0 from matching a room that has no token. With
    // token 501, a change (501, 7) writes "7" and (502, 7) writes nothing.
    if (room == nullptr || room->TokenId() == 0 || room->TokenId() != propId) {
        return;
    }
    // `num` is shown as it comes, as the whole count and not as a difference to add.
    if (m_views.LimitedRoomMoneyText != nullptr) {
        m_views.LimitedRoomMoneyText->SetText(fmt::format("{}", num));
    }
}

// --- panels ---

std::optional<std::string> KnownPanelName(std::string_view name, bool canOpen) {
    // A registered class opens its own asset; an unregistered name opens only an asset of that very name.
    const ui::PanelNames* names = ui::PanelNameTable::Find(name);
    // A row with an empty name counts as unregistered, and the given name is then tried as the
    // asset name.
    const bool registered = names != nullptr && !names->Name.empty();
    std::string uiName = registered ? names->Name : std::string(name);
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    const bool inCatalog =
        catalog != nullptr && catalog->Find(fmt::format("{}{}", ui::UIManager::kAssetFolder, uiName)) != nullptr;
    // A registered panel passes without a catalog check, so its asset may still be absent. An
    // unregistered one, say "UIFoo", passes only when the asset folder plus "UIFoo" is in the
    // catalog. Either fails when the caller has no way to open panels.
    if ((!registered && !inCatalog) || !canOpen) {
        platform::log::Warning("[UIKxMain] no panel \"{}\" to open", uiName);
        return std::nullopt;
    }
    return uiName;
}

bool MainScreenEntries::OpenPanel(std::string_view className) {
    // Whether the host's PushPanel is set goes in as `canOpen`, so a name that comes back also
    // means the callback below can be called.
    std::optional<std::string> uiName = KnownPanelName(className, static_cast<bool>(m_host.PushPanel));
    if (!uiName) {
        return false;
    }
    // Receives the resolved asset name, which can differ from the class name. The true that
    // follows says that the request was passed on, not that the panel is already showing.
    m_host.PushPanel(*uiName);
    return true;
}

} // namespace orvel::meta::main_screen
