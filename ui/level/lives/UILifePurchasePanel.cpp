/*
 * Shows the life count and routes the buttons to the ways of getting more lives. Opening draws the
 * whole view, subscribes to life changes and asks the server for guild gifts; afterwards the
 * listener redraws the lives, and Update refreshes the video cooldown and the refills left.
 * Closing or destruction drops the subscription, and m_Listening records whether one is held, so
 * opening and Update never subscribe twice. Answers that arrive later, from the network, the video
 * or the gift pack, reach the panel through an ObjectRef, because it may be gone by then.
 */
#include "ui/level/lives/UILifePurchasePanel.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/LifeTables.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/lives/LifePurchases.h"
#include "ui/level/lives/UILifeFacebookPanel.h"
#include "ui/level/seams/LevelServices.h"

#include "LifeConfig.pb.h"
#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

namespace orvel::ui::level {

namespace {

namespace cfg = ::Orvel::Match3::Config;

// Null when the config manager, the table or the row is missing. The price then shows 0, the
// refills text keeps its last value and a tap on buy does nothing.
const cfg::LifePurchaseConfig* RefillRow() {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::LifePurchase>() : nullptr;
    return table != nullptr ? schema::config::LifeRefill(*table) : nullptr;
}

// Resolves a class name to the panel name the manager expects. With no manager, no entry or an
// empty name it logs a warning and opens nothing.
void PushByClass(std::string_view className, std::any param = {}) {
    UIManager* manager = LevelPanelServices::Manager();
    const PanelNames* names = PanelNameTable::Find(className);
    if (manager == nullptr || names == nullptr || names->Name.empty()) {
        platform::log::Warning("[UILifePurchasePanel] cannot open {}", className);
        return;
    }
    manager->Push(names->Name, std::move(param));
}

} // namespace

void UILifePurchasePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILifePurchasePanel>("UILifePurchasePanel", "UIBase");
}

// With a maximum of 5 and 2 bought, left is 3 and the text ends in "3/5". Zero or a negative
// remainder gives the exhausted text.
std::string UILifePurchasePanel::PurchaseText(int32_t left, int32_t max) {
    if (left > 0) {
        return fmt::format("{}: {}/{}", Match3Text("UI_LifePurchase_buylives"), left, max);
    }
    return Match3Text("UI_LimitedNumRecoveredTips");
}

// OnOpen calls this on each opening, so the flag keeps the references from being fetched and the
// buttons from being bound a second time.
void UILifePurchasePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_LifeText = GetUIRef<platform::ui::Text>("LifeText");
    m_FreeLifeNumText = GetUIRef<platform::ui::Text>("FreeLifeNumText");
    m_BuyButton = GetUIRef<platform::ui::Button>("BuyButton");
    m_FreeLifeButton = GetUIRef<platform::ui::Button>("FreeLifeButton");
    m_PriceText = GetUIRef<platform::ui::Text>("PriceText");
    m_PurchaseCooldownText = GetUIRef<platform::ui::Text>("PurchaseCooldownText");
    m_FallGameObject = GetUIRef<platform::GameObject>("FallGameObject");
    m_TimeGameObject = GetUIRef<platform::GameObject>("TimeGameObject");
    m_LimitFull = GetUIRef<platform::GameObject>("limitFull");
    m_LimitLife = GetUIRef<platform::GameObject>("limitLife");
    m_BattlePassShow = GetUIRef<platform::GameObject>("BattlePassShow");
    m_CooldownText = GetUIRef<platform::ui::Text>("CooldownText");
    m_GiftPackRoot = GetUIRef<platform::GameObject>("giftPackRoot");
    // Kept as a game object, not a button, because it is shown and hidden in turn with
    // RewardVideoDisableButton.
    if (auto* video = GetUIRef<platform::ui::Button>("RewardVideoButton")) {
        m_RewardVideoButton = platform::ObjectRef<platform::GameObject>(video->GetGameObject());
    }
    m_RewardVideoDisableButton = GetUIRef<platform::GameObject>("RewardVideoDisableButton");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("BuyButton", [this] { OnBuyButtonClick(); });
    BindButton("RewardVideoButton", [this] { OnRewardVideoButtonClick(); });
    BindButton("UseFreeLives", [this] { OnUseFreeLivesClick(); });
    BindButton("FreeLifeButton", [this] {
        LevelEventServices::Guild().EnterGuild();
        // Made inactive to taps after the guild is entered; the reference is checked again at tap
        // time since the button may no longer exist.
        if (platform::ui::Button* button = m_FreeLifeButton.Get()) {
            button->SetInteractable(false);
        }
    });
    // The free-lives gift's panel, through the event that owns it.
    BindButton("PowerGiftButton", [] {
        if (player::PlayerData* player = UIServices::Player(); player != nullptr && player->Services().hooks != nullptr) {
            player->Services().hooks->PushPowerGiftUI();
        }
    });
    BindButton("FacebookButton", [] {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->Push<UILifeFacebookPanel>();
        }
    });
    BindButton("GoBattlePassBtn", [] { platform::log::Info("[UILifePurchasePanel] no battle pass runs"); });
}

// References must be bound before anything is drawn. The player may still be missing here; the
// view then waits for Update to find one and subscribe.
void UILifePurchasePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    player::PlayerData* player = UIServices::Player();
    ApplyVideoRule();
    if (player != nullptr && !m_Listening) {
        m_Listening = true;
        m_LifeListener = player->OnLifeChanged.Subscribe([this](int32_t lives) { ApplyLifeView(lives); });
    }
    // Draws the first view at once instead of waiting for the next change of the life count.
    ApplyLifeView(player != nullptr ? player->Life() : 0);
    // Gifts from an earlier opening are forgotten before the new request goes out, so the count
    // stays hidden and UseFreeLives does nothing until a good reply arrives.
    m_FreeLifeCount = 0;
    lifeList.reset();
    ShowFreeLives();
    RequestGuildLives();
    // No battle pass runs in this build: the advert stays hidden, offline or not.
    SetActive(m_BattlePassShow, false);
    ShowGiftPack();
}

void UILifePurchasePanel::OnDestroy() {
    m_LifeListener.Reset();
    m_Listening = false;
    UIBase::OnDestroy();
}

// The flag is cleared together with the subscription; left set, it would stop the next opening
// from subscribing.
void UILifePurchasePanel::OnClose() {
    m_LifeListener.Reset();
    m_Listening = false;
    ClearGiftPack();
    UIBase::OnClose();
}

// The argument decides just the full or recovering state; the number shown is read from the
// player. The refills text, price and buy button are refreshed as well, since a purchase changes
// them along with the lives.
void UILifePurchasePanel::ApplyLifeView(int32_t lives) {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return;
    }
    RefreshPurchaseText();
    const cfg::LifePurchaseConfig* row = RefillRow();
    SetText(m_PriceText, fmt::format("{}", row != nullptr ? row->price() : 0));
    if (platform::ui::Button* buy = m_BuyButton.Get()) {
        buy->SetInteractable(player->CanPurchaseLife());
    }
    SetText(m_LifeText, fmt::format("{}", player->Life()));
    // While a time limit on the life item runs, its two markers replace both the full sign and the
    // recovery timer, so the full test below is skipped.
    if (player->HaveCurItemLimit(kLifeItem) != nullptr) {
        SetActive(m_LimitFull, true);
        SetActive(m_LimitLife, true);
        SetActive(m_TimeGameObject, false);
        SetActive(m_FallGameObject, false);
        return;
    }
    SetActive(m_LimitFull, false);
    SetActive(m_LimitLife, false);
    // With a recovery maximum of 5, a count of 5 or 7 shows the full sign and 4 shows the timer.
    const bool full = lives >= player->MaxRecoveryLife();
    SetActive(m_FallGameObject, full);
    SetActive(m_TimeGameObject, !full);
}

void UILifePurchasePanel::RefreshPurchaseText() {
    player::PlayerData* player = UIServices::Player();
    const cfg::LifePurchaseConfig* row = RefillRow();
    // Without player data or a refill row the text is left as it was.
    if (player == nullptr || player->Data() == nullptr || row == nullptr) {
        return;
    }
    const int32_t bought = player->Data()->life_purchase_record().purchase_count();
    SetText(m_PurchaseCooldownText, PurchaseText(row->max_purchase_count() - bought, row->max_purchase_count()));
}

// Offers the video below the recovery maximum when an ad is available. A cooldown is not looked at
// here; RefreshCooldown applies it from Update.
void UILifePurchasePanel::ApplyVideoRule() {
    player::PlayerData* player = UIServices::Player();
    const bool offered = player != nullptr && player->Life() < player->MaxRecoveryLife() &&
                         LevelPanelServices::Ads().IsRewardVideoAvailable(kVideoAdId);
    SetActive(m_RewardVideoButton, offered);
    SetActive(m_RewardVideoDisableButton, !offered);
    if (!offered) {
        SetText(m_CooldownText, Match3Text("UI_LuckyDrawPanel_ADtips"));
    }
}

void UILifePurchasePanel::Update() {
    const double now = GetTime().RealtimeSinceStartup();
    // Update runs far more often than the texts need, so work is done when more than one second
    // has passed since the last refresh.
    if (now - _lastUpdate <= 1.0) {
        return;
    }
    _lastUpdate = now;
    // Opened before the player state had loaded (a debug entry during start-up): it follows the lives from
    // the first refresh on.
    // Not once closing has begun: the panel may be destroyed before it opens again.
    const bool closing = GetUIState() == EUIState::Closing || GetUIState() == EUIState::Closed;
    if (player::PlayerData* player = UIServices::Player(); player != nullptr && !m_Listening && !closing) {
        m_Listening = true;
        m_LifeListener = player->OnLifeChanged.Subscribe([this](int32_t lives) { ApplyLifeView(lives); });
        ApplyLifeView(player->Life());
        ApplyVideoRule();
    }
    RefreshCooldown();
    RefreshPurchaseText();
}

// Swaps the video button for its disabled twin while the cooldown runs. With no player data or no
// available ad it returns early, leaving the buttons as ApplyVideoRule set them.
void UILifePurchasePanel::RefreshCooldown() {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr || player->Data() == nullptr ||
        !LevelPanelServices::Ads().IsRewardVideoAvailable(kVideoAdId)) {
        return;
    }
    const auto& records = player->Data()->adrewardrecord().recorddata();
    const auto record = records.find(kVideoAdId);
    // Stays 0 when the ad has no record or the record has no next time, which counts as ready.
    int64_t left = 0;
    if (record != records.end() && record->second.has_next_available_time()) {
        const platform::DateTime next = schema::player::FromTimestamp(record->second.next_available_time());
        // Both sides are UTC times, and the cast drops fractions: 0.6 seconds left becomes 0 and
        // brings the button back.
        left = static_cast<int64_t>((next - schema::player::AsUtc(player->UtcNow())).TotalSeconds());
    }
    if (left > 0) {
        SetActive(m_RewardVideoButton, false);
        SetActive(m_RewardVideoDisableButton, true);
        // 3725 seconds left shows as "01:02:05".
        SetText(m_CooldownText, fmt::format("{:02}:{:02}:{:02}", left / 3600 % 24, left / 60 % 60, left % 60));
    } else {
        SetActive(m_RewardVideoButton, true);
        SetActive(m_RewardVideoDisableButton, false);
    }
}

// A tap ends in one of three ways: at the stacking maximum nothing is bought, with too few
// diamonds the diamond offer opens, otherwise the refill is granted. The limit tested is
// MaxStackLife, not the recovery maximum, so lives can be bought above the point where recovery
// counts as full.
void UILifePurchasePanel::OnBuyButtonClick() {
    player::PlayerData* player = UIServices::Player();
    const cfg::LifePurchaseConfig* row = RefillRow();
    if (player == nullptr || row == nullptr || !player->CanPurchaseLife()) {
        return;
    }
    // The life listener stays: the count keeps following recovery and other grants after a refill.
    if (player->Life() < player->MaxStackLife()) {
        if (player->Diamond() < row->price()) {
            PushByClass("UIKxGiftPack2", std::any(m_GiftPackId));
        } else {
            // The result needs no check, because the price was compared with the diamonds just
            // above, the same test Refill makes.
            LifePurchases::Refill(*player, *row);
            shell::SoundSystem::Post("SE_UI_Battle_Result_Fly",
                                     platform::ObjectRef<platform::GameObject>(GetGameObject()));
            SetText(m_LifeText, fmt::format("{}", player->Life()));
        }
    }
    // Redrawn on every path that gets this far, so the refills left and the buy button match the
    // purchase record.
    ApplyLifeView(player->Life());
}

void UILifePurchasePanel::OnRewardVideoButtonClick() {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return;
    }
    // At or above the recovery maximum a tip is shown and no video starts.
    if (player->Life() >= player->MaxRecoveryLife()) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->ShowTip(Match3Text("UI_ADreward_tips"));
        }
        return;
    }
    // The callback looks the player up again, as time passes while the video plays. The lives are
    // granted even if the panel has gone; just the text update needs it.
    const platform::ObjectRef<UILifePurchasePanel> self(this);
    LevelPanelServices::Ads().TryShowRewardVideo(kVideoAdId, [self] {
        player::PlayerData* rewarded = UIServices::Player();
        if (rewarded == nullptr) {
            return;
        }
        LifePurchases::AddVideoLives(*rewarded, kVideoLives);
        if (UILifePurchasePanel* panel = self.Get()) {
            SetText(panel->m_LifeText, fmt::format("{}", rewarded->Life()));
        }
    });
}

void UILifePurchasePanel::RequestGuildLives() {
    const platform::ObjectRef<UILifePurchasePanel> self(this);
    // A missing reply or a vanished panel ends quietly. A nonzero code shows its error and leaves
    // lifeList null, so the gifts button stays without effect.
    LevelServices::Network().GetSendLifeRequest([self](std::optional<GuildLivesReply> reply) {
        UILifePurchasePanel* panel = self.Get();
        if (!reply || panel == nullptr) {
            return;
        }
        if (reply->code != 0) {
            if (UIManager* manager = LevelPanelServices::Manager()) {
                manager->ShowErrCode(reply->code);
            }
            return;
        }
        // The size is taken before the ids are moved out on the next line; afterwards it could no
        // longer be relied on.
        panel->m_FreeLifeCount = static_cast<int32_t>(reply->messageIds.size());
        panel->lifeList = std::make_shared<std::vector<std::string>>(std::move(reply->messageIds));
        panel->ShowFreeLives();
    });
}

// Three messages show 36; with none the number is hidden instead of showing 0.
void UILifePurchasePanel::ShowFreeLives() {
    SetText(m_FreeLifeNumText, fmt::format("{}", m_FreeLifeCount * kLivesPerGuildMessage));
    SetActive(m_FreeLifeNumText, m_FreeLifeCount > 0);
}

// Hands over the shared pointer, so the receiving panel works on this same list. A reply without
// gifts gives an empty list, not a null one, and still opens the panel.
void UILifePurchasePanel::OnUseFreeLivesClick() {
    if (lifeList) {
        PushByClass("UILiveGetPanel", std::any(lifeList));
    }
}

// m_GiftPack is a plain pointer that does not keep the pack alive, so it is nulled before the
// hosted object is cleared.
void UILifePurchasePanel::ClearGiftPack() {
    m_GiftPack = nullptr;
    ClearLevelGiftPack(m_GiftPackObject);
}

// The old pointer is dropped first, so GiftPack() returns null if no pack is hosted this time.
void UILifePurchasePanel::ShowGiftPack() {
    m_GiftPack = nullptr;
    const HostedGiftPack hosted = ShowLevelGiftPack(static_cast<int32_t>(Match3GiftPackPopType::AddLifes),
                                                    m_GiftPackRoot.Get(), m_GiftPackObject);
    if (hosted.panel == nullptr) {
        return;
    }
    SetActive(m_BattlePassShow, false);
    m_GiftPack = hosted.pack;
    // The pack panel gets a callback that closes this one; the ObjectRef makes a late call
    // harmless once the lives panel has gone.
    hosted.panel->Init(
        hosted.pack,
        [self = platform::ObjectRef<UILifePurchasePanel>(this)] {
            if (UILifePurchasePanel* lives = self.Get()) {
                lives->Close();
            }
        },
        nullptr, 0);
}

// Over a loaded level screen the whole panel stack is closed before the return to the meta game.
// Close then runs in both cases.
void UILifePurchasePanel::OnCloseButtonClick() {
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    if (screen.IsLoaded()) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->CloseAllUIInStack();
        }
        screen.BackMeta();
    }
    Close();
}

} // namespace orvel::ui::level
