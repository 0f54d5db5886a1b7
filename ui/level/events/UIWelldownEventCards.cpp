/*
 * Gives each event card its texts, clips, red dot and button on top of one shared base. A card
 * binds its children once through InitUIRefs and BindCard, then Init writes the level's points and
 * plays the clip that fits the double-points buff. The puzzle card stands apart: it takes no
 * points and fills itself in Awake from the player's wins. Red dots count unclaimed rewards from
 * the event providers, and button handlers open panels through the controllers or the provider.
 */
#include "ui/level/events/UIWelldownEventCards.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::ui::level {

namespace {

using platform::ui::Animation;
using platform::ui::Text;

std::string Plus(int32_t num) {
    return fmt::format("+{}", num);
}

// An optional button of the card's asset: bound when the asset lists it.
void BindIfListed(UIWidget& card, std::string_view name, std::function<void()> onClick) {
    if (card.GetUIRef<platform::ui::Button>(name) != nullptr) {
        card.BindButton(name, std::move(onClick));
    }
}

} // namespace

// The names are plain strings, so renaming a C++ class does not change the name it is registered
// under.
void UIWelldownEventCard::RegisterTypes() {
    using platform::ui::ComponentRegistry;
    ComponentRegistry::Register<UIWelldownBattlePassWidget>("UIWelldownBattlePassWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldownBigExchangeWidget>("UIWelldownBigExchangeWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldownGVGWidget>("UIWelldownGVGWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldownPinataWidget>("UIWelldownPinataWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldownPlayerRankWidget>("UIWelldownPlayerRankWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldownLimitMakeUpWidget>("UIWelldownLimitMakeUpWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldownGuildCollectWidget>("UIWelldownGuildCollectWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldoneLightningRustWidget>("UIWelldoneLightningRustWidget", "UIWidget");
    ComponentRegistry::Register<UIWelldownPuzzleWidget>("UIWelldownPuzzleWidget", "UIWidget");
}

// With no player loaded the buff counts as off, so cards fall back to the plain clip and number.
bool UIWelldownEventCard::IsBuffActive() {
    player::PlayerData* player = UIServices::Player();
    return player != nullptr && player->HaveCurItemLimit(kBuffx2Item) != nullptr;
}

// Sets the flag that every InitUIRefs here tests, which makes binding a one-time step. A field
// left out of the caller's braces keeps the default from Names, so BindCard({}) takes all
// defaults, while `= {}` replaces a default with an empty name.
void UIWelldownEventCard::BindCard(const Names& names) {
    m_IsInit = true;
    m_NumText = GetUIRef<Text>(names.numText);
    m_NumTextX2 = GetUIRef<Text>(names.numTextX2);
    m_Animation = GetUIRef<Animation>(names.animation);
    m_AnimationIcon = GetUIRef<Animation>(names.animationIcon);
    m_PointText = GetUIRef<Text>(names.pointText);
}

// Both texts get the same number because the points passed in are not split; the big-exchange
// card, which does split them, writes its texts itself.
void UIWelldownEventCard::WriteBoth(int32_t num) {
    SetText(m_NumText, Plus(num));
    SetText(m_NumTextX2, Plus(num));
}

// Returns the clip's length in seconds so that a caller can wait for it. No animation, or no clip
// of that name, gives 0, which means no wait.
float UIWelldownEventCard::PlayBuffClip() {
    Animation* animation = m_Animation.Get();
    if (animation == nullptr) {
        return 0.0f;
    }
    SetActive(animation->GetGameObject(), true);
    const std::string_view clip = IsBuffActive() ? kClipX2 : kClipX1;
    animation->Play(clip);
    const platform::ui::AnimationClipPtr played = animation->GetClip(clip);
    return played != nullptr ? played->length : 0.0f;
}

// With `show` false the icon's object keeps its present state; with true it is switched on first.
// The lightning-rush card is the one that passes true.
void UIWelldownEventCard::PlayIcon(bool show) {
    if (Animation* icon = m_AnimationIcon.Get()) {
        if (show) {
            SetActive(icon->GetGameObject(), true);
        }
        icon->Play();
    }
}

// The dot is the text's parent object, so number and background go on and off together. A count of
// 3 shows the dot with "3"; a count of 0 hides it and leaves the old number in the hidden text.
void UIWelldownEventCard::ShowRedDot(int32_t count) {
    Text* text = m_PointText.Get();
    if (text == nullptr) {
        return;
    }
    SetActive(text->GetGameObject()->GetParent(), count > 0);
    if (count > 0) {
        text->SetText(fmt::format("{}", count));
    }
}

// --- battle pass ---

void UIWelldownBattlePassWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    // BindCard sets m_IsInit, so the button below is bound once. This card has no doubled text,
    // which is why its Init writes m_NumText alone.
    BindCard({.numTextX2 = {}, .animation = "Ani", .animationIcon = "AniIcon", .pointText = "pointNum"});
    BindIfListed(*this, "BattlePassButton", [this] { OnBattlePassButton(); });
}

void UIWelldownBattlePassWidget::Init(int32_t num) {
    // Called here too, so Init works whether or not the refs have been bound already; the guard
    // makes the extra call free.
    InitUIRefs();
    SetText(m_NumText, Plus(num));
    PlayBuffClip();
    PlayIcon(false);
    ShowRedDot(LevelEventProviders::Get(level_events::kBattlePass).RewardCount());
}

// The panel name comes from the controllers, since it depends on the battle pass. No player, no
// pass or a pass that is not running makes the press do nothing.
void UIWelldownBattlePassWidget::OnBattlePassButton() {
    const player::PlayerData* player = UIServices::Player();
    const player::IBattlePass* pass = player != nullptr ? player->CurrentBattlePass() : nullptr;
    if (pass != nullptr && pass->IsRunning()) {
        ILevelEventControllers& controllers = LevelEventServices::Controllers();
        controllers.OpenPanel(controllers.BattlePassMainPrefab(), {}, false);
    }
}

// --- big exchange ---

void UIWelldownBigExchangeWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    BindCard({.animation = "Ani", .animationIcon = "AniIcon", .pointText = "pointNum"});
    BindIfListed(*this, "BigExchangeButton", [this] { OnBigExchangeButton(); });
}

void UIWelldownBigExchangeWidget::Init(int32_t num) {
    InitUIRefs();
    // With the buff the plain number is the level's own share, the doubled number the points credited.
    if (IsBuffActive()) {
        // Credited points of 30 show as "+15" and "+30". Integer division drops the remainder, so
        // 15 shows as "+7" and "+15".
        SetText(m_NumText, Plus(num / 2));
        SetText(m_NumTextX2, Plus(num));
    } else {
        // The doubled text is left alone here, as PlayBuffClip then picks the plain clip.
        SetText(m_NumText, Plus(num));
    }
    PlayBuffClip();
    PlayIcon(false);
}

// Find can return null, unlike the Get used elsewhere, so an unknown event is ruled out along with
// a locked one. Without a chosen target the press leads to the info panel and not to the event.
void UIWelldownBigExchangeWidget::OnBigExchangeButton() {
    ILevelEventProvider* event = LevelEventProviders::Find(level_events::kBigExchange);
    if (event == nullptr || !event->IsUnlocked()) {
        return;
    }
    if (LevelEventServices::Controllers().BigExchangeHasChosenTarget()) {
        event->Open();
    } else {
        LevelEventServices::Controllers().BigExchangeOpenInfoPanel();
    }
}

// --- guild versus guild and pinata ---

void UIWelldownGVGWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    BindCard({});
}

float UIWelldownGVGWidget::Init(int32_t num) {
    InitUIRefs();
    WriteBoth(num);
    // Hands the clip's length on, for callers that want to hold back the next step until the card
    // has played.
    return PlayBuffClip();
}

// --- player rank ---

void UIWelldownPlayerRankWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    BindCard({.animationIcon = {}});
}

void UIWelldownPlayerRankWidget::Init(int32_t num) {
    InitUIRefs();
    WriteBoth(num);
    PlayBuffClip();
}

// --- limited make-up (also the flip-card card) ---

void UIWelldownLimitMakeUpWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    BindCard({.pointText = {}});
    m_Red = GetUIRef<platform::GameObject>("limitMakeUpRed");
    m_RedNum = GetUIRef<Text>("limitMakeUpRedNum");
    BindIfListed(*this, "limitMakeupBtn", [this] { OnlimitMakeupBtnClick(); });
}

void UIWelldownLimitMakeUpWidget::Init(int32_t num) {
    InitUIRefs();
    // An asset without the number text gets no clip and no red dot either.
    if (m_NumText.Get() == nullptr) {
        return;
    }
    WriteBoth(num);
    PlayBuffClip();
    RefreshRedDot();
}

void UIWelldownLimitMakeUpWidget::RefreshRedDot() {
    // The column uses this class for the flip-card entry as well. An asset without
    // "limitMakeUpRed" gets no dot, and the reward count is not asked for.
    if (m_Red.Get() == nullptr) {
        return;
    }
    const int32_t waiting = LevelEventProviders::Get(level_events::kLimitMakeUp).RewardCount();
    SetActive(m_Red, waiting > 0);
    SetText(m_RedNum, fmt::format("{}", waiting));
}

// Returns to the meta screen first, then closes the level-won panel, then opens the event. The
// card holds no pointer to that panel, so it finds the name through the panel table; with no
// manager or no entry the close is skipped, and the event still opens.
void UIWelldownLimitMakeUpWidget::OnlimitMakeupBtnClick() {
    LevelPanelServices::LevelScreen().BackMeta();
    if (UIManager* manager = LevelPanelServices::Manager()) {
        if (const PanelNames* names = PanelNameTable::Find(kWonPanelClass); names != nullptr) {
            manager->Close(names->Name);
        }
    }
    LevelEventProviders::Get(level_events::kLimitMakeUp).Open();
}

// --- guild collect ---

void UIWelldownGuildCollectWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    BindCard({});
    BindIfListed(*this, "IconButton", [this] { OnIconButton(); });
}

// The first refresh is done by hand, because the listener reports only changes that come after it
// was added. Its bool is ignored: RefreshRedDot asks the provider for the count.
void UIWelldownGuildCollectWidget::Awake() {
    UIWelldownEventCard::Awake();
    m_Listener = LevelEventServices::OnGuildCollectChanged().AddListener([this](bool) { RefreshRedDot(); });
    RefreshRedDot();
}

// The listener captures `this`, so it has to be removed before the card goes, or the next
// guild-collect change would call into a destroyed object.
void UIWelldownGuildCollectWidget::OnDestroy() {
    LevelEventServices::OnGuildCollectChanged().RemoveListener(m_Listener);
    m_Listener = 0;
}

void UIWelldownGuildCollectWidget::RefreshRedDot() {
    ShowRedDot(LevelEventProviders::Get(level_events::kGuildCollect).RewardCount());
}

void UIWelldownGuildCollectWidget::Init(int32_t num) {
    InitUIRefs();
    WriteBoth(num);
    // Without a guild the card shows its numbers still, and no clip plays.
    if (LevelEventServices::Controllers().IsJoinAnyGuild()) {
        PlayBuffClip();
    }
}

// A guild id below 1 means no guild: the press then leads to joining one, and otherwise to the
// main panel.
void UIWelldownGuildCollectWidget::OnIconButton() {
    ILevelEventControllers& controllers = LevelEventServices::Controllers();
    if (controllers.GuildId() < 1) {
        controllers.EnterGuild();
    } else {
        controllers.OpenPanel(kMainPanelClass, {}, false);
    }
}

// --- lightning rush ---

void UIWelldoneLightningRustWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    BindCard({.pointText = {}});
    BindIfListed(*this, "IconButton", [] { LevelEventServices::Controllers().OpenPanel(kRankPanelClass, {}, true); });
}

void UIWelldoneLightningRustWidget::Init(int32_t num) {
    InitUIRefs();
    WriteBoth(num);
    PlayBuffClip();
    // True, because the icon's object may be off when the card starts.
    PlayIcon(true);
}

// --- puzzle ---

void UIWelldownPuzzleWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    // Set by hand, since this widget binds its own children and does not go through BindCard.
    m_IsInit = true;
    m_PuzzleButton = GetUIRef<platform::ui::Button>("PuzzleButton");
    m_PuzzleProgress = GetUIRef<platform::ui::Image>("PuzzleProgress");
    m_PuzzleText = GetUIRef<Text>("PuzzleText");
    m_PuzzleIconAnimation = GetUIRef<platform::GameObject>("PuzzleIconAnimation");
    BindIfListed(*this, "PuzzleButton", [] { LevelEventProviders::Get(level_events::kPuzzle).Open(); });
}

void UIWelldownPuzzleWidget::Awake() {
    UIWidget::Awake();
    const player::PlayerData* player = UIServices::Player();
    // The widget hides its whole object when the puzzle event is not open in the match or there is
    // no player to read wins from.
    if (!LevelEventProviders::Get(level_events::kPuzzle).IsOpenInMatch() || player == nullptr) {
        SetActive(GetGameObject(), false);
        return;
    }
    const int32_t wins = player->GetPuzzleWinNum();
    SetText(m_PuzzleText, fmt::format("{}/{}", wins, kWinsPerPiece));
    if (platform::ui::Image* progress = m_PuzzleProgress.Get()) {
        // The fill stops at 1.0, while the text above shows the raw count. If a piece took 5 wins,
        // 3 wins would read "3/5" and fill 0.6.
        progress->SetFillAmount(std::clamp(static_cast<float>(wins) / kWinsPerPiece, 0.0f, 1.0f));
    }
    // For whole numbers this is the same as wins >= kWinsPerPiece: the icon animation shows once
    // the piece is earned.
    SetActive(m_PuzzleIconAnimation, wins > kWinsPerPiece - 1);
}

// The button stays visible and its handler stays bound; it just stops reacting. Before InitUIRefs
// has run there is no button to switch, so the call has no effect.
void UIWelldownPuzzleWidget::DisableClick() {
    if (platform::ui::Button* button = m_PuzzleButton.Get()) {
        button->SetInteractable(false);
    }
}

} // namespace orvel::ui::level
