/*
 * Draws a panel's event entries in two passes and answers their buttons. RefreshInitActivity shows
 * the total pass and pinata bars with the level's gain taken off and reports whether the column
 * has enough to show; RefreshAllActivities then writes the live totals and starts the plus-count
 * cards. Event providers decide visibility, controllers give totals, and the open param carries
 * the level's gains. Listeners and server replies later redraw single entries. Panel and server
 * callbacks that use the column test only m_Self, the panel, so the column must live at least as
 * long as its panel.
 */
#include "ui/level/events/UIWelldoneActivityColumn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/events/UIWelldownEventCards.h"
#include "ui/level/seams/LevelServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvel::ui::level {

namespace {

using platform::GameObject;
using platform::ui::Text;

constexpr std::string_view kTotalPassPanel = "TotalPassPanel";
constexpr std::string_view kPinataPanel = "PinataPanel";
constexpr std::string_view kGVGPanel = "UIActivityGVGPanel";
constexpr std::string_view kGVGInfo = "UIGVGInfo";
constexpr std::string_view kPlayerRankPanel = "UIPlayerRankPanel";
constexpr std::string_view kClosedKey = "ERRORCODE_139";

ILevelEventControllers& Events() {
    return LevelEventServices::Controllers();
}

ILevelEventProvider& Event(std::string_view id) {
    return LevelEventProviders::Get(id);
}

// A bar towards a goal: `have` of `need`, the text never above the goal.
void ShowProgress(const platform::ObjectRef<platform::ui::Image>& fill, const platform::ObjectRef<Text>& text,
                  int32_t have, int32_t need) {
    if (platform::ui::Image* image = fill.Get()) {
        // A goal of zero or less gives an empty bar instead of a division by zero. Otherwise the
        // share is held within 0 to 1: 3 of 4 fills 0.75, while 12 of 10 fills 1.0 and the text
        // reads "10/10".
        image->SetFillAmount(need > 0 ? std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f)
                                      : 0.0f);
    }
    SetText(text, fmt::format("{}/{}", std::min(need, have), need));
}

// Reads back what SetActive wrote, so RefreshInitActivity must set its entries before it works out
// its result.
bool ShownSelf(const platform::ObjectRef<GameObject>& object) {
    return IsActive(object);
}

template <class T> bool ShownSelf(const platform::ObjectRef<T>& widget) {
    return IsActive(widget);
}

void PromptOffline() {
    if (UIManager* manager = LevelPanelServices::Manager()) {
        manager->PromptOffline(true, true);
    }
}

} // namespace

// The panel is kept twice: m_Panel for direct calls, and m_Self as a ref that late callbacks can
// test once the panel may be gone.
UIWelldoneActivityColumn::UIWelldoneActivityColumn(UIBase& panel) : m_Panel(panel), m_Self(&panel) {
    totalpass = panel.GetUIRef<GameObject>("totalpass");
    totalpass_progress = panel.GetUIRef<platform::ui::Image>("totalpass_progress");
    totalpass_text = panel.GetUIRef<Text>("totalpass_text");
    totalPasssProcessRoot = panel.GetUIRef<GameObject>("totalPasssProcessRoot");
    totalPasssRedRoot = panel.GetUIRef<GameObject>("totalPasssRedRoot");
    totalPasssRedNum = panel.GetUIRef<Text>("totalPasssRedNum");
    TotalPassIconFinished = panel.GetUIRef<GameObject>("TotalPassIconFinished");
    TotalPassAni = panel.GetUIRef<platform::ui::Animation>("TotalPassAni");
    playerRankRoot = panel.GetUIRef<GameObject>("playerRankRoot");
    playerRankTimer = panel.GetUIRef<GameObject>("playerRankTimer");
    playerRankFinish = panel.GetUIRef<GameObject>("playerRankFinish");
    playerRank = panel.GetUIRef<Text>("playerRank");
    PlayerRankCard = panel.GetUIRef<UIWelldownPlayerRankWidget>("PlayerRankCard");
    GVGRoot = panel.GetUIRef<GameObject>("GVGRoot");
    GVGTimer = panel.GetUIRef<GameObject>("GVGTimer");
    GVGFinish = panel.GetUIRef<GameObject>("GVGFinish");
    GVGCard = panel.GetUIRef<UIWelldownGVGWidget>("GVGCard");
    pinataRoot = panel.GetUIRef<GameObject>("pinataRoot");
    pinataFinish = panel.GetUIRef<GameObject>("pinataFinish");
    pinataProcessRoot = panel.GetUIRef<GameObject>("pinataProcessRoot");
    pinata_progress = panel.GetUIRef<platform::ui::Image>("pinata_progress");
    pinata_text = panel.GetUIRef<Text>("pinata_text");
    pinataRedRoot = panel.GetUIRef<GameObject>("pinataRedRoot");
    pinataRedNum = panel.GetUIRef<Text>("pinataRedNum");
    pinataCard = panel.GetUIRef<UIWelldownPinataWidget>("pinataCard");
    BattlePassCard = panel.GetUIRef<GameObject>("BattlePassCard");
    BigExchangeCard = panel.GetUIRef<GameObject>("BigExchangeCard");
    LimitMakeUpEntry = panel.GetUIRef<GameObject>("LimitMakeUpEntry");
    GuildCollectCard = panel.GetUIRef<UIWelldownGuildCollectWidget>("GuildCollectCard");
    LightningRust = panel.GetUIRef<UIWelldoneLightningRustWidget>("LightningRust");
    flipCardEntry = panel.GetUIRef<UIWelldownLimitMakeUpWidget>("flipCardEntry");
    GuildUI = panel.GetUIRef<GameObject>("GuildUI");

    // The entries the asset lists.
    const auto bind = [&panel](std::string_view name, std::function<void()> onClick) {
        // A button the asset does not list is skipped, so an asset with only some of the entries
        // still works.
        if (panel.GetUIRef<platform::ui::Button>(name) != nullptr) {
            panel.BindButton(name, std::move(onClick));
        }
    };
    bind("totalpass_button", [this] { OnTotalPassButton(); });
    bind("playerRankEnter", [this] { OnPlayerRankEnter(); });
    bind("pinataEnter", [this] { OnPinataEnter(); });
    bind("flipCardEntryBtn", [this] { OnFlipCardEntry(); });
    bind("GVGEnter", [this] { OnGVGEnter(); });
}

// The listeners capture `this`, so they must be gone before the column is. Loaded cards are not
// given back here; that is the job of Release.
UIWelldoneActivityColumn::~UIWelldoneActivityColumn() {
    Unsubscribe();
}

void UIWelldoneActivityColumn::Subscribe() {
    // Without this, a second Subscribe would overwrite the two ids, and the first pair of
    // listeners could no longer be removed.
    Unsubscribe();
    m_RankListener = LevelEventServices::OnPlayerRankChange().AddListener([this] { OnPlayRankChangeAnima(); });
    m_TotalPassListener = LevelEventServices::OnTotalPassUpdate().AddListener([this] { RefreshTotalPass(); });
}

void UIWelldoneActivityColumn::Unsubscribe() {
    // Id 0 means "not subscribed", so a repeated call does nothing. Subscribe and the destructor
    // both rely on that.
    if (m_RankListener != 0) {
        LevelEventServices::OnPlayerRankChange().RemoveListener(m_RankListener);
        m_RankListener = 0;
    }
    if (m_TotalPassListener != 0) {
        LevelEventServices::OnTotalPassUpdate().RemoveListener(m_TotalPassListener);
        m_TotalPassListener = 0;
    }
}

// The first pass only switches entries and writes the earlier numbers; it loads no card and starts
// no animation. The result is true when at least one entry that may open the column is on.
bool UIWelldoneActivityColumn::RefreshInitActivity(const WelldoneOpenParam& param) {
    ILevelEventControllers& events = Events();
    SetActive(BattlePassCard, param.BattlepassRewardNum > 0);
    SetActive(BigExchangeCard, param.BigExchangeReward > 0);
    // Unlike the cards around it, this one follows the event alone and not the points won. The
    // same flag goes into the result.
    const bool guildCollect = Event(level_events::kGuildCollect).IsOpenInMatch();
    SetActive(GuildCollectCard, guildCollect);
    SetActive(LightningRust, param.LightningRustScore > 0);

    // The level's points are in the player state already: the bars show them taken off.
    const bool totalPassShown = Event(level_events::kTotalPass).IsOpenInMatch();
    SetActive(totalpass, totalPassShown);
    if (totalPassShown) {
        // One level is taken off for the win, never below zero. With pass level 8 and the next
        // reward at 10 the bar reads "7/10" here, and RefreshTotalPass later moves it to "8/10".
        const int32_t before = std::max(events.TotalPassLevel() - 1, 0);
        ShowProgress(totalpass_progress, totalpass_text, before, events.TotalPassNextRewardLevelNum());
    }

    const bool rankShown = Event(level_events::kPlayerRank).IsOpenInMatch();
    SetActive(playerRankRoot, rankShown);
    if (rankShown) {
        // Kept as the number from which CountRank starts when the rank changes later.
        _pRankFromCounter = events.PlayerRankCurRankIndex();
        SetText(playerRank, fmt::format("{}", _pRankFromCounter));
    }

    const bool gvg = Event(level_events::kGVG).IsOpenInMatch();
    SetActive(GVGRoot, gvg);
    SetActive(GVGTimer, gvg);
    SetActive(GVGFinish, !gvg);

    ILevelEventProvider& pinata = Event(level_events::kPinata);
    const bool pinataShown = pinata.IsOpenInMatch();
    SetActive(pinataRoot, pinataShown);
    if (pinataShown) {
        // The saved score already holds this level's points. With 30 saved, 12 of them from this
        // level, and a goal of 40, the bar starts at "18/40" (0.45); RefreshPinataOpen later
        // brings it to "30/40" (0.75).
        const int32_t before = std::max(events.PinataSavedScore() - param.PinataPoint, 0);
        ShowProgress(pinata_progress, pinata_text, before, events.PinataNextCollectNum());
        // A level that gave no pinata points shows the finish mark in place of the bar.
        // RefreshPinataOpen applies the same rule, so the two passes agree.
        const bool finished = pinata.IsFinished() || param.PinataPoint < 1;
        SetActive(pinataFinish, finished);
        SetActive(pinataProcessRoot, !finished);
    }

    const ILevelEventProvider& makeUp = Event(level_events::kLimitMakeUp);
    // Two ways lead to a visible entry once the event is unlocked: it is open and unfinished, or
    // rewards still wait within the protect time. A finished event with 2 unclaimed rewards
    // therefore stays visible until that time is over.
    const bool limitMakeUp =
        makeUp.IsUnlocked() && ((makeUp.IsOpenInMatch() && !makeUp.IsFinished()) ||
                                (makeUp.RewardCount() > 0 && events.LimitMakeUpIsInRewardProtectTime()));
    SetActive(LimitMakeUpEntry, limitMakeUp);
    // Needs both an open event and points from this level; RefreshCards repeats the same test
    // before it fills the card.
    SetActive(flipCardEntry, Event(level_events::kFlipCard).IsOpenInMatch() && param.flipCardScore > 0);

    // Guild versus guild and lightning rush alone do not open the column.
    return ShownSelf(totalpass) || ShownSelf(playerRankRoot) || ShownSelf(pinataRoot) || ShownSelf(BattlePassCard) ||
           ShownSelf(LimitMakeUpEntry) || ShownSelf(BigExchangeCard) || ShownSelf(flipCardEntry) || guildCollect;
}

// The second pass. It takes its numbers live from the controllers, so the level's results must
// have reached them before this is called.
void UIWelldoneActivityColumn::RefreshAllActivities(const WelldoneOpenParam& param) {
    RefreshTotalPass();
    RefreshPlayerRank(true, param.PlayerRankScore);
    RefreshGVG(true, param.GVGScores);
    // This refresh may wait for the card's clip, so it runs as a routine, and the calls below do
    // not wait for it.
    m_Panel.StartRoutine(RefreshPinataOpen(true, param.PinataPoint));
    // The main screen's opening checks (they do nothing while there is no main screen).
    TryRegisterPlayerRankOpenView();
    TryRegisterTotalpass();
    TryRegisterPveShop();
    RefreshCards(param);
    SetActive(GuildUI, true);
}

void UIWelldoneActivityColumn::TryRegisterPlayerRankOpenView() {
    Events().TryPopPlayerRankEnter();
}
void UIWelldoneActivityColumn::TryRegisterTotalpass() {
    Events().CheckTotalPassOpening();
}
void UIWelldoneActivityColumn::TryRegisterPveShop() {
    Events().UpdatePveShopRecommand();
}

// Also the listener for total-pass updates, so it can run many times and at any moment between
// Subscribe and Unsubscribe.
void UIWelldoneActivityColumn::RefreshTotalPass() {
    ILevelEventControllers& events = Events();
    // With the event closed the entry stays as the first pass left it.
    if (!Event(level_events::kTotalPass).IsOpenInMatch()) {
        return;
    }
    ShowProgress(totalpass_progress, totalpass_text, events.TotalPassLevel(), events.TotalPassNextRewardLevelNum());
    // Switched off first, so the animation stays hidden unless the pass is valid; a valid pass
    // switches it on again and plays it from here.
    SetActive(TotalPassAni, false);
    if (events.TotalPassIsValid()) {
        SetActive(TotalPassAni, true);
        if (platform::ui::Animation* animation = TotalPassAni.Get()) {
            animation->Play();
        }
    }
    RefreshTotalPassTips();
}

// Split from RefreshTotalPass so that the pass panel's reward callback can update the marks
// without replaying the animation.
void UIWelldoneActivityColumn::RefreshTotalPassTips() {
    const ILevelEventProvider& pass = Event(level_events::kTotalPass);
    const bool allReached = Events().TotalPassAllReached();
    const int32_t waiting = pass.RewardCount();
    const bool ended = pass.IsFinished();
    // The bar and the finished icon exclude each other: either all levels reached or an ended
    // event swaps one for the other.
    SetActive(totalPasssProcessRoot, !allReached && !ended);
    // Unclaimed rewards show on their own terms, so a finished pass can still carry a red dot.
    SetActive(totalPasssRedRoot, waiting > 0);
    SetText(totalPasssRedNum, fmt::format("{}", waiting));
    SetActive(TotalPassIconFinished, ended || allReached);
}

// Redraws the rank entry and, with `withCard`, starts the plus-count card as well. The server
// reply path passes false and 0, so that a press on the entry does not play the card a second
// time.
void UIWelldoneActivityColumn::RefreshPlayerRank(bool withCard, int32_t score) {
    ILevelEventControllers& events = Events();
    const bool valid = events.PlayerRankIsValid();
    const bool shown = Event(level_events::kPlayerRank).IsOpenInMatch();
    SetActive(playerRankRoot, shown);
    // At most one of the two marks is on: the timer in the open state, the finish mark in any
    // other state, and neither when the activity is not valid.
    SetActive(playerRankTimer, valid && events.PlayerRankState() == kActivityOpen);
    SetActive(playerRankFinish, valid && events.PlayerRankState() != kActivityOpen);
    // Moves the start of the next count to the rank shown now, so a later change counts on from
    // the number the player sees.
    _pRankFromCounter = events.PlayerRankCurRankIndex();
    SetText(playerRank, fmt::format("{}", _pRankFromCounter));
    // The card plays only for a visible entry, a positive score and an asset that has the card.
    if (withCard && shown && score > 0 && PlayerRankCard.Get() != nullptr) {
        PlayerRankCard->Init(score);
    }
}

// Same pattern as RefreshPlayerRank, but the event's open state serves both as visibility and as
// validity.
void UIWelldoneActivityColumn::RefreshGVG(bool withCard, int32_t score) {
    ILevelEventControllers& events = Events();
    const bool valid = Event(level_events::kGVG).IsOpenInMatch();
    SetActive(GVGRoot, valid);
    SetActive(GVGTimer, valid && events.GVGState() == kActivityOpen);
    SetActive(GVGFinish, valid && events.GVGState() != kActivityOpen);
    if (withCard && valid && score > 0 && GVGCard.Get() != nullptr) {
        GVGCard->Init(score);
    }
}

// Counts from the rank last stored by RefreshInitActivity or RefreshPlayerRank to the rank the
// controllers report now.
void UIWelldoneActivityColumn::OnPlayRankChangeAnima() {
    m_Panel.StartRoutine(CountRank(_pRankFromCounter, Events().PlayerRankCurRankIndex()));
}

// Runs as a routine of the panel and takes both ends by value, so a rank that changes during the
// count does not bend it.
platform::Routine UIWelldoneActivityColumn::CountRank(int32_t from, int32_t to) {
    float passed = 0.0f;
    while (passed < kRankCountSeconds) {
        // Linear over kRankCountSeconds, and it works in both directions. From 120 to 100, after
        // 0.25 s of 1 s: 120 + (-20) * 0.25 = 115. The first frame shows `from` itself, as
        // `passed` is still 0.
        const double shown = from + (to - from) * static_cast<double>(passed / kRankCountSeconds);
        SetText(playerRank, platform::l10n::Format("{0:N0}", static_cast<int64_t>(std::lround(shown))));
        co_await platform::NextFrame{};
        passed += static_cast<float>(m_Panel.GetTime().DeltaTime());
    }
    // The loop ends without drawing the last step, since the frame that reaches the full time
    // fails the condition. This line puts the exact end value on screen.
    SetText(playerRank, platform::l10n::Format("{0:N0}", to));
}

// Plays the pinata card first and moves the bar only when the card's wait is over, so the points
// seem to flow from the card into the bar.
platform::Routine UIWelldoneActivityColumn::RefreshPinataOpen(bool withCard, int32_t points) {
    if (!Event(level_events::kPinata).IsOpenInMatch()) {
        co_return;
    }
    const bool finishedBefore = Event(level_events::kPinata).IsFinished();
    // Taken before the wait, while the score below is read after it: the bar fills towards the
    // goal that stood when the refresh began.
    const int32_t need = Events().PinataNextCollectNum();
    // An event that was finished already, or a level without points, skips both card and wait, and
    // the bar is written at once.
    if (withCard && !finishedBefore && points > 0 && pinataCard.Get() != nullptr) {
        const float wait = pinataCard->Init(points);
        co_await platform::Seconds{wait};
    }
    // Asked again after the wait: the event may have gone meanwhile.
    const ILevelEventProvider& pinata = Event(level_events::kPinata);
    ShowProgress(pinata_progress, pinata_text, Events().PinataSavedScore(), need);
    SetActive(pinataRoot, true);
    const bool finished = pinata.IsFinished() || points < 1;
    SetActive(pinataFinish, finished);
    SetActive(pinataProcessRoot, !finished);
    const int32_t waiting = pinata.RewardCount();
    SetActive(pinataRedRoot, waiting > 0);
    SetText(pinataRedNum, fmt::format("{}", waiting));
}

template <class Card>
Card* UIWelldoneActivityColumn::LoadCard(const std::string& address, GameObject* holder,
                                         platform::assets::InstantiateHandle& handle) {
    platform::assets::AssetCatalog* catalog = UIServices::Catalog();
    // An empty address comes from an event whose provider names no icon. It is logged and treated
    // like a missing holder: the caller gets null and leaves the card out.
    if (catalog == nullptr || holder == nullptr || address.empty()) {
        platform::log::Error("[UIWelldonePanel] no card asset '{}' to load", address);
        return nullptr;
    }
    // A repeated load gives the earlier instance back first. Otherwise the handle would be
    // overwritten and that card would stay under its holder with nothing left to release it.
    if (handle.IsValid()) {
        catalog->Release(handle);
    }
    handle = catalog->InstantiateAsync(address, holder);
    // Blocks until the asset is there, so callers can fill the card in the same call. The handle
    // is stored before this, so Release can return the instance even when the steps below give
    // null.
    GameObject* card = handle.WaitForCompletion().Get();
    if (card == nullptr) {
        return nullptr;
    }
    PrefabLoader::PlaceAtOrigin(*card);
    auto* widget = card->GetComponent<Card>();
    // The object stays loaded and visible in this case, but without a widget nobody can write its
    // numbers.
    if (widget == nullptr) {
        platform::log::Error("[UIWelldonePanel] the card asset '{}' has no card on its root", address);
    }
    return widget;
}

// Fills the cards for this level's points. Three are loaded on demand under their holders; guild
// collect, lightning rush and flip card are part of the panel's own asset.
void UIWelldoneActivityColumn::RefreshCards(const WelldoneOpenParam& param) {
    const player::PlayerData* player = UIServices::Player();
    // Without a player or a current battle pass the holder is not touched and keeps the state
    // RefreshInitActivity gave it.
    if (player != nullptr && player->CurrentBattlePass() != nullptr) {
        SetActive(BattlePassCard, param.BattlepassRewardNum > 0);
        if (param.BattlepassRewardNum > 0) {
            if (auto* card = LoadCard<UIWelldownBattlePassWidget>(Event(level_events::kBattlePass).WelldoneIcon(),
                                                                  BattlePassCard.Get(), _battlePassLoader)) {
                card->Init(param.BattlepassRewardNum);
            }
        }
    }
    SetActive(BigExchangeCard, param.BigExchangeReward > 0);
    if (param.BigExchangeReward > 0) {
        if (auto* card = LoadCard<UIWelldownBigExchangeWidget>(Event(level_events::kBigExchange).WelldoneIcon(),
                                                               BigExchangeCard.Get(), _bigExchangeLoader)) {
            card->Init(param.BigExchangeReward);
        }
    }
    const ILevelEventProvider& guildCollect = Event(level_events::kGuildCollect);
    // There is no test for points here, so an open, unfinished event shows its card even with a
    // score of 0, as "+0".
    if (guildCollect.IsOpenInMatch() && !guildCollect.IsFinished() && GuildCollectCard.Get() != nullptr) {
        GuildCollectCard->Init(param.GuildCollectScore);
    }
    // Keeps a failure of this one card from cutting off the lightning rush and flip-card steps
    // below.
    try {
        const ILevelEventProvider& makeUp = Event(level_events::kLimitMakeUp);
        if (makeUp.IsOpenInMatch() && !makeUp.IsFinished() && param.LimitMakeupPoint > 0) {
            if (auto* card = LoadCard<UIWelldownLimitMakeUpWidget>(makeUp.WelldoneIcon(), LimitMakeUpEntry.Get(),
                                                                   _limitedMakeupLoader)) {
                card->Init(param.LimitMakeupPoint);
            }
        }
    } catch (const std::exception& e) {
        platform::log::Error("[UIWelldonePanel] the limited make-up card failed: {}", e.what());
    }
    if (param.LightningRustScore > 0 && LightningRust.Get() != nullptr) {
        LightningRust->Init(param.LightningRustScore);
    }
    // The flag is worked out again because the event can have closed since the first pass; the
    // entry is then switched off here.
    const bool flipCard = Event(level_events::kFlipCard).IsOpenInMatch() && param.flipCardScore > 0;
    SetActive(flipCardEntry, flipCard);
    if (flipCard && flipCardEntry.Get() != nullptr) {
        flipCardEntry->Init(param.flipCardScore);
    }
}

// Gives back the cards that LoadCard keeps in the three handles. Each handle is emptied even when
// there is no catalog, so a second call has nothing left to release.
void UIWelldoneActivityColumn::Release() {
    platform::assets::AssetCatalog* catalog = UIServices::Catalog();
    for (platform::assets::InstantiateHandle* handle :
         {&_battlePassLoader, &_bigExchangeLoader, &_limitedMakeupLoader}) {
        if (catalog != nullptr && handle->IsValid()) {
            catalog->Release(*handle);
        }
        *handle = {};
    }
}

// --- entries ---

void UIWelldoneActivityColumn::OnTotalPassButton() {
    // The pass panel may call back after this panel has gone, so the lambda carries its own ref
    // and tests it before it touches the column.
    const platform::ObjectRef<UIBase> self = m_Self;
    Events().OpenPanel(kTotalPassPanel,
                       TotalPassOpenParam{.GetRewardCallBack =
                                              [this, self] {
                                                  if (self.Get() != nullptr) {
                                                      RefreshTotalPassTips();
                                                  }
                                              }},
                       true);
}

void UIWelldoneActivityColumn::OnPinataEnter() {
    Events().OpenPanel(kPinataPanel, PinataOpenParam{}, true);
}

// Leaves the level before the event opens: back to the meta screen, close this panel, open flip
// card. Nothing after Close uses a member of the column, and it should stay so.
void UIWelldoneActivityColumn::OnFlipCardEntry() {
    LevelPanelServices::LevelScreen().BackMeta();
    m_Panel.Close();
    Event(level_events::kFlipCard).Open();
}

// Offline play stops at the prompt. Online, a guild id other than 0 leads to the event panel, and
// id 0 to the info panel.
void UIWelldoneActivityColumn::OnGVGEnter() {
    if (LevelServices::Network().IsOffline()) {
        PromptOffline();
        return;
    }
    if (Events().GuildId() != 0) {
        Events().OpenPanel(kGVGPanel, {}, true);
    } else {
        Events().OpenPanel(kGVGInfo, {}, false);
    }
}

void UIWelldoneActivityColumn::OnPlayerRankEnter() {
    if (LevelServices::Network().IsOffline()) {
        PromptOffline();
        return;
    }
    // The id is read once and passed through both requests, so the rank list belongs to the same
    // activity as the state, even if the current activity changes in between.
    const int32_t activityId = Events().PlayerRankActivityId();
    const platform::ObjectRef<UIBase> self = m_Self;
    LevelEventServices::RankRequests().GetActivityState(
        activityId,
        [this, self, activityId](std::optional<::pb::GetActivityStateReply> reply, const std::string& error) {
            // An empty reply means the request itself failed. It is logged without looking at the
            // panel, as logging needs nothing from the column.
            if (!reply) {
                platform::log::Error("GetActivityStateRequest PlayerRank error :{}", error);
                return;
            }
            // The reply can arrive after the panel has closed; it is then dropped, and no rank
            // request follows.
            if (self.Get() != nullptr) {
                OnActivityState(activityId, *reply);
            }
        });
}

void UIWelldoneActivityColumn::OnActivityState(int32_t activityId, const ::pb::GetActivityStateReply& reply) {
    // A reply can arrive and still carry an error code. Any code but 0 is shown to the player and
    // ends the entry, with the stored state unchanged.
    if (const int32_t code = reply.commonreply().code(); code != 0) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->ShowErrCode(code);
        }
        return;
    }
    const int32_t state = static_cast<int32_t>(reply.state());
    // Must come before RefreshPlayerRank, which reads the state back from the controllers to
    // choose between timer and finish mark.
    Events().PlayerRankRefreshActivityState(state);
    RefreshPlayerRank(false, 0);
    // A closed activity gets a tip instead of the rank panel. The entry has been redrawn by now,
    // so it already shows the new state.
    if (state == kActivityClose) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->ShowTip(platform::l10n::LocalizedString("Match3", std::string(kClosedKey)));
        }
        return;
    }
    // This second callback captures the id alone and works through static services, so the rank
    // panel can open even when the level-won panel has closed meanwhile.
    LevelEventServices::RankRequests().GetRank(
        static_cast<uint32_t>(activityId), 0, 0,
        [activityId](std::optional<::pb::GetUserRankDataReply> rank, const std::string& error) {
            if (!rank) {
                platform::log::Error("activity {} get all rank info error :{}", activityId, error);
                return;
            }
            // An error code or an empty list ends here without a message, and no panel opens.
            if (rank->commonreply().code() != 0 || rank->rankdata_size() < 1) {
                return;
            }
            // Stored first, so the data is in the controllers by the time the panel opens.
            Events().PlayerRankSetCurRankData(*rank);
            Events().OpenPanel(kPlayerRankPanel, {}, true);
        });
}

} // namespace orvel::ui::level
