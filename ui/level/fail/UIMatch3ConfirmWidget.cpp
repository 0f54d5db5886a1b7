/*
 * Works out what a player would lose by leaving the level and shows it as a second question.
 * IsNeed and Init both build on LostEntries, which reads the level screen, the running events and
 * the player afresh at each call and keeps nothing. Init fills one of two layouts, a collect stage
 * about to be completed or up to two losses, and shows or hides only the children, so the caller
 * must also call Show. An animator-driven inner panel and a skeletal goal animation live here too.
 */
#include "ui/level/fail/UIMatch3ConfirmWidget.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/win/UICollectProgressWidget.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace orvel::ui::level {

namespace {

using match3::ELevelType;
using platform::ui::Text;

// The icons of what a quit loses: the streak's buff by its stage, the collect event's piece, the ladder's
// trophy and the guild collect's donut.
constexpr const char* kStreakIcons[] = {"Buff1_190px", "Buff2_190px", "Buff3_190px"};
// These four names are used by both LostEntries and LostIcons; an icon added to the one must be
// added to the other, or the full list no longer covers what an entry may show.
constexpr const char* kHeartIcon = "Heart_190px";
constexpr const char* kPropellerIcon = "190px_Propeller";
constexpr const char* kTrophyIcon = "Trophy_190px";
constexpr const char* kDonutIcon = "Donut_190px";

// Does nothing for a null object or one without a loader, so callers can pass the result of a
// child lookup unchecked.
void LoadSprite(platform::GameObject* object, const std::string& key) {
    if (auto* loader = object != nullptr ? object->GetComponent<SpriteLoader>() : nullptr) {
        loader->Load(key);
    }
}

} // namespace

bool UIMatch3ConfirmWidget::IsNeed() {
    const ILevelScreen& screen = LevelPanelServices::LevelScreen();
    const player::PlayerData* player = UIServices::Player();
    // The null test on the player has to stand before GetLevelType. A battle or a Gold level skips
    // the question whatever the events hold.
    if (!screen.IsLoaded() || screen.IsPVPBattle() || player == nullptr || player->GetLevelType() == ELevelType::Gold) {
        return false;
    }
    return !LostEntries().empty();
}

// The order of the checks is the display order, and Init shows only the first two entries. With a
// streak, collected pieces and rank points all at stake, the rank points stay out of icons and
// text.
std::vector<UIMatch3ConfirmWidget::Entry> UIMatch3ConfirmWidget::LostEntries() {
    std::vector<Entry> entries;
    const ILevelScreen& screen = LevelPanelServices::LevelScreen();
    const ILevelEvents& events = LevelPanelServices::Events();
    const player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return entries;
    }
    const int32_t streak = player->GetWinningStreakNum();
    if (events.IsWinningStreakRewardRunning() && streak > 0) {
        // The streak is above 0 here, so the index starts at 0; the cap at 3 keeps long streaks on
        // the last icon. A streak of 1 gives index 0, a streak of 7 gives index 2.
        const char* icon = kStreakIcons[std::min(streak, 3) - 1];
        // The -1 marks an entry without a figure: Init shows the cross for it and leaves the
        // number text empty.
        entries.push_back({icon, -1, "UI_Match3_lose_winningstreak"});
    }
    if (events.IsCollectOpen() && screen.CollectNum() > 0) {
        if (events.CollectId() == kHeartCollectId) {
            entries.push_back({kHeartIcon, screen.CollectNum(), "UI_Match3_lose_collectpiece"});
        } else {
            entries.push_back({kPropellerIcon, screen.CollectNum(), "UI_Match3_lose_collectpropeller"});
        }
    }
    const match3::ELevelMode mode = screen.LevelMode();
    if (events.PlayerRankValid() && events.PlayerRankScore(mode) > 0) {
        entries.push_back({kTrophyIcon, events.PlayerRankScore(mode), "UI_Match3_lose_indrank"});
    }
    // The score is fetched before the event is known to be open, but it counts only when
    // GuildCollectOpen agrees.
    const int32_t guild = events.GuildCollectScore(player->GetLevelType(), mode);
    if (events.GuildCollectOpen() && guild > 0) {
        entries.push_back({kDonutIcon, guild, "UI_Match3_lose_teamreward"});
    }
    return entries;
}

std::vector<std::string> UIMatch3ConfirmWidget::LostIcons() {
    std::vector<std::string> icons(std::begin(kStreakIcons), std::end(kStreakIcons));
    // GCC 12 false positive: the inlined copies of the four strings here are in bounds.
    ORVEL_GCC12_STRING_COPY_BEGIN
    icons.insert(icons.end(), {kHeartIcon, kPropellerIcon, kTrophyIcon, kDonutIcon});
    ORVEL_WARNINGS_END
    return icons;
}

void UIMatch3ConfirmWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3ConfirmWidget>("UIMatch3ConfirmWidget", "UIWidget");
    platform::ui::ComponentRegistry::Register<UIMatch3InnerPanel>("UIMatch3InnerPanel", "UIWidget");
    platform::ui::ComponentRegistry::Register<UIMatch3GoalSpine>("UIMatch3GoalSpine")
        .Field("m_Animation", &UIMatch3GoalSpine::m_Animation);
}

void UIMatch3ConfirmWidget::InitUIRefs() {
    m_IsInit = true;
}

// Looks at the object's own active flag. The fail panel uses it to tell the first press of its
// close button from the second.
bool UIMatch3ConfirmWidget::IsShown() const {
    return GetGameObject()->IsActiveSelf();
}

void UIMatch3ConfirmWidget::Show(bool show) {
    SetActive(GetGameObject(), show);
}

// The completed stage takes precedence: when it applies, the method returns before the list of
// losses is built. Both branches set both roots, so a layout left over from an earlier call is
// switched off.
void UIMatch3ConfirmWidget::Init() {
    const ILevelScreen& screen = LevelPanelServices::LevelScreen();
    const ILevelEvents& events = LevelPanelServices::Events();
    player::PlayerData* player = UIServices::Player();
    auto* collect = GetUIRef<platform::GameObject>("Collect");
    auto* activity = GetUIRef<platform::GameObject>("Activity");
    const bool x2 = player != nullptr && player->HaveCurItemLimit(kBuffx2Item) != nullptr;
    const int32_t need = events.CollectNeedNum();
    // What the level brought is turned into points by CollectScore, with the doubling buff and the
    // level mode, before it is added to the current number and held against the need.
    const bool completesStage =
        events.IsCollectOpen() &&
        need < events.CollectCurrentNum() + events.CollectScore(screen.CollectNum(), x2, screen.LevelMode());
    if (completesStage) {
        SetActive(collect, true);
        SetActive(activity, false);
        LoadSprite(GetUIRef<platform::GameObject>("CollectIcon"),
                   "Item_90/" + std::string(events.CollectId() == 4 ? "heart_90hpx" : "Propeller_h90px"));
        const auto rewards = events.CollectRewards();
        if (!rewards.empty()) {
            const int32_t stage = events.CollectCurrentStage();
            // Stages count from 1 and rewards from 0. Testing for a stage below 1 first keeps the
            // subtraction from wrapping to a huge size_t, and the cap keeps late stages on the
            // last reward: with 5 rewards, stage 3 gives index 2 and stage 9 gives index 4.
            const size_t index = stage < 1 ? 0 : std::min(static_cast<size_t>(stage - 1), rewards.size() - 1);
            UICollectProgressWidget::InitGoal(GetUIRef<platform::GameObject>("CollectGoal"),
                                              GetUIRef<Text>("CollectGoalText"), rewards[index]);
        }
        // The need stands on both sides, so a need of 20 reads "20/20": the stage as it would be
        // when full.
        SetText(platform::ObjectRef<Text>(GetUIRef<Text>("CollectNumText")), fmt::format("{0}/{0}", need));
        SetKey(platform::ObjectRef<Text>(GetUIRef<Text>("CollectDesc")),
               events.CollectId() == kHeartCollectId ? "UI_Match3_lose_redpiece" : "UI_Match3_lose_propeller");
        return;
    }
    SetActive(activity, true);
    SetActive(collect, false);
    // Both slots are hidden first because the loop below only switches slots on; with a single
    // loss the second slot would otherwise keep its earlier state.
    SetActive(GetUIRef<platform::GameObject>("ActivityIcon1"), false);
    SetActive(GetUIRef<platform::GameObject>("ActivityIcon2"), false);
    const std::vector<Entry> entries = LostEntries();
    if (entries.empty()) {
        return;
    }
    // Child names count from 1, so entry 0 goes to ActivityIcon1 and its matching cross and
    // number.
    for (size_t i = 0; i < std::min<size_t>(entries.size(), 2); ++i) {
        const Entry& entry = entries[i];
        auto* icon = GetUIRef<platform::GameObject>(fmt::format("ActivityIcon{}", i + 1));
        SetActive(icon, true);
        LoadSprite(icon, "Item_190/" + entry.icon);
        SetActive(GetUIRef<platform::GameObject>(fmt::format("ActivityCorss{}", i + 1)), entry.number < 0);
        SetText(platform::ObjectRef<Text>(GetUIRef<Text>(fmt::format("ActivityNum{}", i + 1))),
                entry.number < 0 ? std::string() : fmt::format("{}", entry.number));
    }
    const std::string text = entries.size() == 1 ? Match3TextOf("UI_Match3_lose_aonly", Match3Text(entries[0].key))
                                                 : Match3TextOf("UI_Match3_lose_anb", Match3Text(entries[0].key),
                                                                Match3Text(entries[1].key));
    SetText(platform::ObjectRef<Text>(GetUIRef<Text>("ActivityDesc")), text);
}

void UIMatch3InnerPanel::Awake() {
    UIWidget::Awake();
    // Looked up once for Open and Close; without an animator both fall back to plain activation.
    m_Animator = platform::ObjectRef<platform::ui::Animator>(GetGameObject()->GetComponent<platform::ui::Animator>());
}

void UIMatch3InnerPanel::Open() {
    SetActive(GetGameObject(), true);
    if (platform::ui::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger("open");
        // A zero time step runs the animator right after the trigger, without moving any clip
        // forward.
        animator->Update(0.0f);
    }
}

void UIMatch3InnerPanel::Close() {
    if (platform::ui::Animator* animator = m_Animator.Get()) {
        // The object stays active so that the close clip can play; OnAnimationEnd switches it off.
        animator->SetTrigger("close");
    } else {
        SetActive(GetGameObject(), false);
    }
}

void UIMatch3InnerPanel::OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) {
    // Other states end here as well and must leave the panel visible.
    if (stateType == UIStateMachineBehaviour::EStateType::Close) {
        SetActive(GetGameObject(), false);
    }
}

void UIMatch3GoalSpine::OnCollect() {
    auto* spine = GetGameObject()->GetComponent<platform::ui::SkeletonGraphic>();
    // An empty animation name or a missing skeleton makes the call a no-op.
    if (spine != nullptr && !m_Animation.empty()) {
        spine->GetAnimationState().SetAnimation(0, m_Animation, false);
    }
}

} // namespace orvel::ui::level
