/*
 * Pauses a failed level and offers to carry on with extra steps for diamonds, a reward video or a
 * gift pack, or to give the level up. Opening picks a ladder of packages by the challenge times,
 * and the earlier continues decide the rung. The successful offers meet in Continue, which closes
 * the panel, resumes the level and adds the steps. The close button may first raise the confirm
 * widget, then books the failure and leads on to the next screen. m_Done is shared by these paths:
 * the first outcome sets it and later clicks or callbacks stop at it.
 */
#include "ui/level/fail/UIMatch3FailPanel.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UISpriteList.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/fail/UIMatch3ConfirmWidget.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;
using match3::ELevelType;
using match3::EPropId;

namespace {

// The package's items 1 to 8 as (id, count) pairs.
std::vector<std::pair<int32_t, int32_t>> PackageItems(const cfg::PBItemPackage& p) {
    // All eight slots come back, unused ones included, so callers must filter by id and count
    // themselves.
    return {{p.item_id1(), p.item_num1()}, {p.item_id2(), p.item_num2()}, {p.item_id3(), p.item_num3()},
            {p.item_id4(), p.item_num4()}, {p.item_id5(), p.item_num5()}, {p.item_id6(), p.item_num6()},
            {p.item_id7(), p.item_num7()}, {p.item_id8(), p.item_num8()}};
}

// 259200 seconds, the window for the repeated-purchase event in OnBuyButtonClick.
constexpr int64_t kThreeDaysSeconds = 3 * 24 * 3600;
constexpr int32_t kMallExtraStep = 4;

} // namespace

// Rows of the wanted type are grouped by their slide value, and the group with the highest slide
// not above challengeTimes wins. With slides 0, 3 and 6, a challengeTimes of 4 selects 3. The
// result keeps the table's row order, which matters because PackageAt uses the position as the
// rung.
std::vector<UIMatch3FailPanel::ItemPackage> UIMatch3FailPanel::ChooseLadder(const std::vector<ItemPackage>& rows,
                                                                            bool battle, int32_t challengeTimes) {
    const auto type = battle ? cfg::PBItemPackage::Add3Steps : cfg::PBItemPackage::Add5Steps;
    // Sorted from high to low, so the first slide that challengeTimes reaches is also the greatest
    // one and the loop can stop there.
    std::set<int32_t, std::greater<>> slides;
    for (const ItemPackage& row : rows) {
        if (row.type() == type) {
            slides.insert(row.slide());
        }
    }
    // Stays 0 when no slide is reached; the ladder then comes out empty unless the type has rows
    // with slide 0.
    int32_t chosen = 0;
    for (int32_t slide : slides) {
        if (challengeTimes >= slide) {
            chosen = slide;
            break;
        }
    }
    std::vector<ItemPackage> ladder;
    for (const ItemPackage& row : rows) {
        if (row.type() == type && row.slide() == chosen) {
            ladder.push_back(row);
        }
    }
    return ladder;
}

// Each earlier continue moves one rung up, and the last rung repeats from then on. With three
// rows, 0 gives the first, 2 the third and 7 still the third; a negative count is read as 0. The
// pointer refers into the ladder, so it lasts only until that vector is changed or destroyed.
const UIMatch3FailPanel::ItemPackage* UIMatch3FailPanel::PackageAt(const std::vector<ItemPackage>& ladder,
                                                                   int32_t add5StepsTimes) {
    if (ladder.empty()) {
        return nullptr;
    }
    const size_t index = std::min(static_cast<size_t>(std::max(add5StepsTimes, 0)), ladder.size() - 1);
    return &ladder[index];
}

// Only ids 1 to 4 become props, each repeated by its count: the pair (2, 3) adds prop 2 three
// times. The lower bound of 0 matters because a negative count cast to size_t would ask for an
// enormous insert.
std::vector<EPropId> UIMatch3FailPanel::PackageProps(const ItemPackage& package) {
    std::vector<EPropId> props;
    for (const auto& [id, count] : PackageItems(package)) {
        if (id >= 1 && id <= 4) {
            props.insert(props.end(), static_cast<size_t>(std::max(count, 0)), static_cast<EPropId>(id));
        }
    }
    return props;
}

void UIMatch3FailPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3FailPanel>("UIMatch3FailPanel", "UIBase");
}

void UIMatch3FailPanel::InitUIRefs() {
    // A repeated call must not look up the children and bind the button handlers a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_BuyButton = GetUIRef<platform::GameObject>("BuyButton");
    m_BuyNumText = GetUIRef<platform::ui::Text>("BuyNumText");
    m_AddIcon = GetUIRef<platform::GameObject>("AddIconGameObject");
    m_AddIcon2 = GetUIRef<platform::GameObject>("AddIcon2GameObject");
    m_Item2 = GetUIRef<platform::GameObject>("Item2GameObject");
    m_Item3 = GetUIRef<platform::GameObject>("Item3GameObject");
    m_ItemIcon2 = GetUIRef<platform::GameObject>("ItemIcon2");
    m_ItemIcon3 = GetUIRef<platform::GameObject>("ItemIcon3");
    m_Confirm = GetUIRef<UIMatch3ConfirmWidget>("Confirm");
    m_Content = GetUIRef<platform::GameObject>("Content");
    m_AddStepIcon = GetUIRef<platform::GameObject>("AddStepIcon");
    m_AddStepText = GetUIRef<platform::ui::Text>("AddStepText");
    m_DescText = GetUIRef<platform::ui::Text>("DescText");
    // Listed as its button.
    auto* videoButton = GetUIRef<platform::ui::Button>("RewardVideoButton");
    m_RewardVideoButton =
        platform::ObjectRef<platform::GameObject>(videoButton != nullptr ? videoButton->GetGameObject() : nullptr);
    m_GiftPackRoot = GetUIRef<platform::GameObject>("giftPackRoot");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("BuyButton", [this] { OnBuyButtonClick(); });
    // The video button is optional; without it the panel still offers the purchase and the close
    // button.
    if (m_RewardVideoButton.Get() != nullptr) {
        BindButton("RewardVideoButton", [this] { OnRewardVideoClick(); });
    }
}

void UIMatch3FailPanel::UpdateRewardVideoButton() {
    if (platform::GameObject* button = m_RewardVideoButton.Get()) {
        // Switches the button's parent, so whatever is grouped with the button appears and
        // disappears with it.
        SetActive(button->GetParent(), LevelPanelServices::Ads().IsRewardVideoAvailable(kContinueAdId));
    }
}

void UIMatch3FailPanel::ListenForVideo() {
    // Dropping any earlier subscription first keeps the panel at one listener however often it is
    // opened.
    StopListeningForVideo();
    // The listener holds an object reference instead of a bare this and tests it at each call,
    // since an update may arrive when the panel is gone.
    m_AdSubscription =
        LevelPanelServices::Ads().AddUpdateListener([self = platform::ObjectRef<UIMatch3FailPanel>(this)] {
            if (UIMatch3FailPanel* panel = self.Get()) {
                panel->UpdateRewardVideoButton();
            }
        });
    // Unlocks a button that an earlier opening may have left waiting for its video. The
    // availability is then read once by hand, as the listener reports only later updates.
    SetVideoPending(false);
    UpdateRewardVideoButton();
}

void UIMatch3FailPanel::StopListeningForVideo() {
    // 0 stands for no subscription, which makes repeated calls harmless.
    if (m_AdSubscription != 0) {
        LevelPanelServices::Ads().RemoveUpdateListener(m_AdSubscription);
        m_AdSubscription = 0;
    }
}

// Changes only whether the button can be pressed; whether it is visible is up to
// UpdateRewardVideoButton.
void UIMatch3FailPanel::SetVideoPending(bool pending) {
    platform::GameObject* object = m_RewardVideoButton.Get();
    if (auto* button = object != nullptr ? object->GetComponent<platform::ui::Button>() : nullptr) {
        button->SetInteractable(!pending);
    }
}

void UIMatch3FailPanel::OnOpen() {
    ListenForVideo();
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    // Continue undoes this pause before it adds the steps.
    screen.Pause();
    UIBase::OnOpen();
    // OnClose leaves the flag set, so a reopened panel would ignore its buttons without this
    // reset.
    m_Done = false;
    const auto* param = std::any_cast<OpenParam>(&UIBase::Param());
    // The pointer form of any_cast gives null for a missing or different parameter, and the
    // defaults of OpenParam then apply.
    const OpenParam open = param != nullptr ? *param : OpenParam{};
    m_LevelType = open.LevelType;
    m_Add5StepsTimes = open.Add5StepsTimes;
    m_ChallengeTimes = open.ChallengeTimes;

    std::vector<ItemPackage> rows;
    // Without configs or the table the rows stay empty, the ladder does too, and the panel ends in
    // the branch with nothing to sell.
    shell::ConfigManager* configs = UIServices::Configs();
    if (const auto* table = configs != nullptr ? configs->Get<cfg::PBItemPackages>() : nullptr) {
        rows.assign(table->item_packages().begin(), table->item_packages().end());
    }
    const bool battle = screen.IsPVPBattle();
    // The ladder must be in place before the gift pack is tried, because TryTriggerGiftPack reads
    // the current package for the number of steps to show.
    m_ItemPackages = ChooseLadder(rows, battle, m_ChallengeTimes);
    TryTriggerGiftPack();
    const ItemPackage* package = CurrentPackage();
    if (package == nullptr) {
        // Nothing to sell: only giving up remains.
        platform::log::Error("[UIMatch3FailPanel] no continue package of type {}: the level can only be given up",
                             battle ? "Add3Steps" : "Add5Steps");
        SetActive(m_BuyButton, false);
        SetActive(m_Item2, false);
        SetActive(m_Item3, false);
        SetActive(m_AddIcon, false);
        SetActive(m_AddIcon2, false);
        SetActive(m_AddStepText.Get() ? m_AddStepText->GetGameObject()->GetParent() : nullptr, false);
        SetActive(m_Confirm, false);
        return;
    }
    SetActive(m_BuyButton, true);
    // The package's boosters. Their slots are shown before the icons load (a loader under a hidden slot
    // never finishes), and the icons are the items' own: the content has no 190-pixel booster icons. Either
    // left the "+" of a second offer without its booster.
    std::vector<int32_t> boosters;
    for (const auto& [id, count] : PackageItems(*package)) {
        if (id > 0 && count > 0) {
            boosters.push_back(id);
        }
    }
    const size_t counted = boosters.size();
    // One booster uses the first slot and its own plus sign; two or more use both slots and the
    // other plus sign. A third booster gets no icon here.
    SetActive(m_Item2, counted >= 1);
    SetActive(m_Item3, counted >= 2);
    SetActive(m_AddIcon, counted == 1);
    SetActive(m_AddIcon2, counted >= 2);
    for (size_t i = 0; i < std::min<size_t>(counted, 2); ++i) {
        const platform::ObjectRef<platform::GameObject>& icon = i == 0 ? m_ItemIcon2 : m_ItemIcon3;
        if (auto* loader = icon.Get() != nullptr ? icon->GetComponent<SpriteLoader>() : nullptr) {
            loader->Load(boosters[i], shell::EIconSize::Default);
        }
    }

    SetText(m_BuyNumText, fmt::format("{}", package->price()));
    // Outside a battle the description names 5 steps and the badge carries the rest: a package of
    // 8 reads 5 with "+3". At 5 or fewer the badge is hidden, so a zero or negative difference is
    // not seen. A battle names the package's full count instead.
    const bool bonus = package->get_steps() > 5;
    SetActive(m_AddStepText.Get() ? m_AddStepText->GetGameObject()->GetParent() : nullptr, bonus);
    SetText(m_AddStepText, fmt::format("+{}", package->get_steps() - 5));
    const int32_t shownSteps = battle ? package->get_steps() : 5;
    SetText(m_DescText, Match3TextOf("UI_Match3_Fail_Desc", shownSteps));
    if (battle) {
        ShowStepIcon(package->get_steps());
    }
    // Undoes what a first press of the close button did in an earlier opening, when the confirm
    // widget took the content's place.
    SetActive(m_Confirm, false);
    SetActive(m_Content, true);
}

// The same string is the sprite's name and the label: 3 steps select the sprite "+3" and write
// "+3". The sprite list and the label are each optional.
void UIMatch3FailPanel::ShowStepIcon(int32_t steps) {
    platform::GameObject* icon = m_AddStepIcon.Get();
    if (icon == nullptr) {
        return;
    }
    const std::string name = fmt::format("+{}", steps);
    if (auto* sprites = icon->GetComponent<UISpriteList>()) {
        sprites->SetSprite(name);
    }
    // The badge's own figure, drawn over its art.
    if (platform::GameObject* plus = icon->Find("Plus")) {
        SetText(plus->GetComponent<platform::ui::Text>(), name);
    }
}

void UIMatch3FailPanel::OnClose() {
    StopListeningForVideo();
    UIBase::OnClose();
    // Set for closings that did not come through Continue or the close button as well, so that a
    // late video reward finds the panel finished.
    m_Done = true;
    ClearGiftPack();
}

Match3BaseGiftPackPanel* UIMatch3FailPanel::GiftPackPanel() const {
    platform::GameObject* object = m_GiftPackObject.Get();
    return object != nullptr ? object->GetComponent<Match3BaseGiftPackPanel>() : nullptr;
}

void UIMatch3FailPanel::ClearGiftPack() {
    giftPackConfig = nullptr;
    ClearLevelGiftPack(m_GiftPackObject);
}

void UIMatch3FailPanel::TryTriggerGiftPack() {
    // Reset first so that a pack from an earlier opening cannot pass for the current one when
    // nothing is hosted this time.
    giftPackConfig = nullptr;
    const HostedGiftPack hosted = ShowLevelGiftPack(static_cast<int32_t>(Match3GiftPackPopType::AddSteps),
                                                    m_GiftPackRoot.Get(), m_GiftPackObject);
    if (hosted.panel == nullptr) {
        return;
    }
    giftPackConfig = hosted.pack;
    SetActive(m_GiftPackRoot, true);
    const ItemPackage* package = CurrentPackage();
    // Only an add-steps gift is given the step count of the current package; other packs, or an
    // empty ladder, get 0.
    const int32_t steps = hosted.pack->IsAddStepsGift() && package != nullptr ? package->get_steps() : 0;
    hosted.panel->Init(
        hosted.pack, [this] { OnBuySuccess(); }, nullptr, steps);
}

void UIMatch3FailPanel::OnBuySuccess() {
    SetActive(m_GiftPackRoot, false);
    // A pack that adds no steps just disappears and leaves the panel open, so the player still has
    // to continue or give up. An add-steps gift carries on like a purchase.
    if (m_Done || giftPackConfig == nullptr || !giftPackConfig->IsAddStepsGift()) {
        return;
    }
    const ItemPackage* package = CurrentPackage();
    Continue(package != nullptr ? package->get_steps() : 0);
}

// The props come from the current package whichever offer led here, so callers differ only in the
// steps. They are collected before Close, and the level is resumed before the steps are added to
// it.
void UIMatch3FailPanel::Continue(int32_t steps) {
    m_Done = true;
    const ItemPackage* package = CurrentPackage();
    const std::vector<EPropId> props = package != nullptr ? PackageProps(*package) : std::vector<EPropId>{};
    Close();
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    screen.Resume();
    screen.AddStep(steps, props);
}

void UIMatch3FailPanel::OnBuyButtonClick() {
    player::PlayerData* player = UIServices::Player();
    const ItemPackage* package = CurrentPackage();
    if (m_Done || player == nullptr || package == nullptr) {
        return;
    }
    // Too few diamonds leads to the mall without setting m_Done, so the panel stays usable and the
    // purchase can be tried again afterwards.
    if (player->Diamond() < package->price()) {
        if (const PanelNames* mall = PanelNameTable::Find("UIKxMall"); mall != nullptr && Manager() != nullptr) {
            Manager()->Push(mall->Name, std::any(kMallExtraStep));
        }
        return;
    }
    // Copied out first, because Continue closes the panel and the payment below still needs both
    // values.
    const int32_t price = package->price();
    const int32_t steps = package->get_steps();
    Continue(steps);
    LevelRewards::PayMoves(*player, price, steps);
    int32_t bought = 0;
    int64_t firstUnix = 0;
    ILevelEvents& events = LevelPanelServices::Events();
    // The stored count covers earlier continues, so adding 1 gives this purchase's number: the
    // first one asks for token 1.
    sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetPayStepsToken(m_Add5StepsTimes + 1), false);
    // Both variables are handed over to be filled; the three-day check below reads them as the
    // number bought and the time of the first.
    events.AddExtraStep5(bought, firstUnix);
    // The deployment's tokens of these two events come from the token table.
    sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken("Extra_step"), false);
    const int64_t now = player->UtcNow().ToUnixSeconds();
    // The limit is inclusive and measured from the first purchase: with a first one at second
    // 1000, a fifth at 260200 still counts and one at 260201 does not.
    if (bought >= 5 && now - firstUnix <= kThreeDaysSeconds) {
        sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken("Day3_Extrastep_5"), true);
    }
}

void UIMatch3FailPanel::OnRewardVideoClick() {
    if (m_Done) {
        return;
    }
    const platform::ObjectRef<UIMatch3FailPanel> self(this);
    // Pending before the call: a video that cannot play closes within it.
    SetVideoPending(true);
    const bool started = LevelPanelServices::Ads().TryShowRewardVideo(
        kContinueAdId,
        [self] {
            // A reward that arrives after the panel has finished by another path adds no second
            // set of steps.
            if (UIMatch3FailPanel* panel = self.Get(); panel != nullptr && !panel->m_Done) {
                panel->Continue(kVideoSteps);
            }
        },
        [self] {
            // Closing the video frees the button again, so a player who broke it off can start
            // another.
            if (UIMatch3FailPanel* panel = self.Get()) {
                panel->SetVideoPending(false);
            }
        });
    // A video that did not start must not leave the button locked.
    if (!started) {
        SetVideoPending(false);
    }
}

void UIMatch3FailPanel::OnCloseButtonClick() {
    if (m_Done) {
        return;
    }
    UIMatch3ConfirmWidget* confirm = m_Confirm.Get();
    // The first press swaps the content for the confirm widget and returns; on the second press
    // the widget is already shown, so the code goes on to give up. With nothing to lose, the first
    // press gives up at once.
    if (confirm != nullptr && !confirm->IsShown() && UIMatch3ConfirmWidget::IsNeed()) {
        confirm->Show(true);
        SetActive(m_Content, false);
        confirm->Init();
        return;
    }
    m_Done = true;
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    // Read before anything closes: the level screen's goals of this run.
    const LevelRetryParam retry = screen.GetRetryParam();
    Close();
    UIManager* manager = Manager();
    // The quit panel may still be loaded and is closed too, before the next screen is pushed.
    if (manager != nullptr && manager->IsLoaded<UIMatch3QuitPanel>()) {
        manager->Close<UIMatch3QuitPanel>();
    }
    if (player::PlayerData* player = UIServices::Player()) {
        // A Gold level leaves the winning streak alone, while the puzzle wins are cleared for
        // every level type.
        if (m_LevelType != ELevelType::Gold) {
            player->GiveupWinningStreak();
        }
        player->ClearPuzzleWin();
    }
    const bool battle = screen.IsPVPBattle();
    // Only a main level outside a battle adds to the run of failures.
    if (!battle && m_LevelType == ELevelType::Main) {
        screen.AddConsecutiveFailureTimes();
    }
    // The level screen sends FailEnd once per failure: after the out-of-moves road this one is dropped.
    screen.SendLevelEvent(match3::ELevelEventType::FailEnd);
    // A battle and the personal skills event each have their own way out and return here, so
    // neither reaches the start panel or the pop-up call below.
    if (battle) {
        screen.ExitFromPVP(false);
        return;
    }
    ILevelEvents& events = LevelPanelServices::Events();
    if (events.PersonalSkillsOpen()) {
        screen.FailInPersonalSkills();
        return;
    }
    if (manager != nullptr) {
        // The parameter read before closing lets the start panel offer the same level again.
        manager->Push<UIMatch3StartPanel>(UIMatch3StartPanel::RetryOpenParam(retry));
    }
    events.PopView(ILevelEvents::kPopFailedPage);
}

} // namespace orvel::ui::level
