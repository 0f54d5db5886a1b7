/*
 * Runs two player actions of the live room that go through the server: collecting the room's coins
 * and buying more rob attempts. A collection locks the panel until the controller answers, and
 * PlayRewardAnima then locks it again while m_sequence empties the bubbles, bar and counter. The
 * end of that sequence may start RevealRoutine, which shows a changed buff or an extra gift and
 * waits for the tap that starts ContinueRoutine. A purchase goes from a confirmation panel through
 * a diamond check and the request to a redraw of the view. Delayed callbacks hold the panel
 * through an ObjectRef and test it first, since it can be gone by then.
 */
#include "social/live_room/panel/UIPlayerLivePanel.h"

#include "analytics/records/SocialEvents.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/widgets/Slider.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/protocol/ReplyStatus.h"
#include "shop/token/UITokenPurchaseView.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "social/live_room/panel/UIPlayerLivePanelShared.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/DoTweenExtension.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/reward/CommonRewardItem.h"

namespace orvel::social::live_room {

using namespace livepanel;

// ===== collecting =====

void UIPlayerLivePanel::OngetRewardBtnClick() {
    // Collecting works only in the player's own room, and not while AutoFlyCoins is still moving
    // bubbles or while a request or sequence holds lockPanel.
    if (op == nullptr || !IsSelfRoom() || autoFlying || lockPanel) {
        return;
    }
    // Either amount is enough: 0 settled coins with 5 in the bubbles still sends the request,
    // while 0 and 0 only shows the tip.
    if (op->increaseCoins == 0 && op->bubbleCoins == 0) {
        ShowTip("Live_NotEnoughResource");
        return;
    }
    PlayerLiveCtrl* live = Live();
    if (live == nullptr || LivePanelServices::Server() == nullptr) {
        return;
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    // One collection at a time: the screen is locked until the reply. The controller journals, grants and
    // saves the collection, whether or not the room is still up; the room only shows it.
    lockPanel = true;
    live->TakeCoins(LivePanelServices::Random(), [self](const pb::TakeLiveStreamScoreReply* reply,
                                                        const PlayerLiveCtrl::Collected& collected) {
        UIPlayerLivePanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        // Released for a refused or absent reply too, or the collect button would stay dead. After
        // an applied collection PlayRewardAnima takes the lock again.
        panel->lockPanel = false;
        // A null reply shows no error code here; a refusal that carries no code is shown as -1.
        if (reply != nullptr && !schema::protocol::ReplySucceeded(*reply) && panel->Manager() != nullptr) {
            panel->Manager()->ShowErrCode(schema::protocol::ReplyCode(*reply).value_or(-1));
        }
        if (reply != nullptr && collected.applied) {
            panel->PlayRewardAnima(*reply, collected);
        }
    });
}

void UIPlayerLivePanel::PlayRewardAnima(const pb::TakeLiveStreamScoreReply& reply,
                                        const PlayerLiveCtrl::Collected& collected) {
    PlayerLiveCtrl* live = Live();
    if (live == nullptr || op == nullptr) {
        return;
    }
    // Kept so that the end of the sequence can tell whether the collection changed the buff.
    const int32_t preBuffType = collected.buffBefore;
    // Must stay ahead of the lines that overwrite op->dt, because the event reports the take time
    // from before this collection.
    PostLivingRoomEvent(static_cast<int32_t>(analytics::ELivingRoomReason::LiveStream_Collect), reply.score(), op->dt);
    if (const pb::LiveStream* room = live->playerLiveRoomData()) {
        op->dt = room->lasttakentime();
        op->maxCoins = room->maxscore();
    }
    m_extraGift = collected.extraGift;
    const int32_t coins = collected.coins;
    // The counter never reads above the room's capacity, as the coin texts do.
    const auto counted = [this](int32_t value) { return static_cast<int32_t>(LiveCounterCoins(value, op->maxCoins)); };
    // The lambda reads op->maxCoins when it is called, so both counts have to follow the capacity
    // update above. With a capacity of 100, 120 collected coins are shown as 100.
    const int32_t originalNum = counted(collected.coinsBefore);
    const int32_t shownCoins = counted(coins);
    // Read before the zeroing below, since it decides whether the bubble part of the sequence is
    // built. The coins are already taken, so the view data drops to zero at once and only the
    // drawing lags behind.
    const int32_t hadBubbles = op->bubbleCoins;
    op->bubbleCoins = 0;
    op->increaseCoins = 0;
    lockPanel = true;
    // AutoFlyCoins drives the same m_sequence, bar and counter, so the old sequence is stopped
    // before a new one is built.
    m_sequence.Kill();
    m_sequence = platform::ui::Tweens::Sequence();
    if (hadBubbles > 0) {
        for (const auto& ref : flys) {
            if (ui::UIFlyAnimation* fly = ref.Get()) {
                // The flights are appended, not joined, so the bubbles leave one after another:
                // three of them take 3 x (0.15 + 1.0) = 3.45 seconds before the 0.6 second pause.
                m_sequence.AppendInterval(0.15f);
                platform::ObjectRef<platform::GameObject> bubble(fly->GetGameObject());
                m_sequence.Append(
                    FlyTo(*fly, rewardTransform.Get(), 1.0f).OnComplete([bubble] { SetActive(bubble.Get(), false); }));
            }
        }
        m_sequence.AppendInterval(0.6f);
        if (slider.Get() != nullptr) {
            m_sequence.Append(platform::ui::Tweens::DOValue(slider.Get(), LiveBarFill(coins, op->maxCoins), 1.0f));
        }
        if (rewardNum.Get() != nullptr) {
            m_sequence.Join(ui::DoTweenExtension::DoCounter(*rewardNum.Get(), originalNum, shownCoins, 1.0f));
        }
        m_sequence.AppendInterval(1.0f);
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    // With no bubbles the sequence begins here. The callback takes no time in m_sequence: the coin
    // icon is hidden by a sequence of its own while the counter and bar below run down to zero.
    m_sequence.AppendCallback([self] {
        UIPlayerLivePanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (platform::GameObject* icon = panel->flyIcon.Get()) {
            SetAnchored(icon, kMoneyAnchorX, kCollectFlyAnchorY);
            icon->SetActive(true);
            auto* animation = icon->GetComponent<platform::ui::Animation>();
            // Used when the animation or its clip is missing; otherwise the icon stays up for the
            // clip's own length.
            float length = 0.8f;
            if (animation != nullptr) {
                animation->Play("UI_lipcoin_collect");
                if (auto clip = animation->GetClip("UI_lipcoin_collect")) {
                    length = clip->length;
                }
            }
            platform::ObjectRef<platform::GameObject> ref(icon);
            platform::ui::Tweens::Sequence()
                .AppendInterval(length)
                .AppendCallback([ref] { SetActive(ref.Get(), false); })
                .SetLink(icon);
        }
    });
    if (rewardNum.Get() != nullptr) {
        m_sequence.Append(ui::DoTweenExtension::DoCounter(*rewardNum.Get(), shownCoins, 0, 1.0f));
    }
    if (slider.Get() != nullptr) {
        m_sequence.Join(platform::ui::Tweens::DOValue(slider.Get(), 0.0f, 1.0f));
    }
    m_sequence.AppendInterval(1.0f);
    const bool extraGift = m_extraGift.has_value();
    m_sequence.AppendCallback([self, preBuffType, extraGift] {
        UIPlayerLivePanel* panel = self.Get();
        if (panel == nullptr || panel->op == nullptr) {
            return;
        }
        // op was zeroed before the animation, so these refreshes draw the emptied room.
        panel->ResetBubbles();
        panel->RefreshCoinInfos();
        panel->RefreshTime();
        panel->RefreshFxShow();
        // Set before the reveal starts, because ContinueRoutine reads it after the tap to choose
        // its branch. A changed buff goes ahead of a gift: moving from buff 0 to 2 with a gift
        // present reveals the buff.
        panel->isBuffAnima = false;
        if (ActiveBuff() != preBuffType) {
            panel->isBuffAnima = true;
            panel->StartRoutine(panel->RevealRoutine(true));
        } else if (extraGift) {
            panel->StartRoutine(panel->RevealRoutine(false));
        }
    });
    // The lock ends with the sequence, not with the reveal, which guards its own taps through
    // canTapToContinue.
    m_sequence.OnComplete([self] {
        if (UIPlayerLivePanel* panel = self.Get()) {
            panel->lockPanel = false;
        }
    });
    m_sequence.SetLink(GetGameObject());
}

platform::Routine UIPlayerLivePanel::RevealRoutine(bool buffReveal) {
    // Taps are ignored until the reveal has been up for kRewardRevealSeconds; without a reward
    // root the flag stays false.
    canTapToContinue = false;
    platform::GameObject* root = uiRewardRoot.Get();
    if (root == nullptr) {
        co_return;
    }
    root->SetActive(true);
    if (auto* animation = root->GetComponent<platform::ui::Animation>()) {
        animation->Play("UI_PlayerLivePanel_reward_open");
    }
    if (buffReveal) {
        // Both branches set the same three objects, in opposite ways, so nothing of an earlier
        // reveal stays visible.
        SetActive(itemObj, false);
        SetActive(getBuffSp, true);
        SetActive(buffGetDes, true);
        const int32_t buffType = ActiveBuff();
        if (const cfg::FarmingRewardItem* settings = Settings()) {
            const std::string key(sc::LiveBuffDescription(*settings, buffType));
            // The empty fallback makes an unknown key leave the text blank instead of showing the
            // key itself.
            SetText(buffGetDes, key.empty() ? std::string() : Localize(key, ""));
            if (ui::SpriteLoader* sprite = getBuffSp.Get()) {
                sprite->Load("Live/" + std::string(sc::LiveBuffIcon(*settings, buffType)));
            }
        }
    } else {
        if (auto* cell = itemObj.Get() != nullptr ? itemObj->GetComponent<ui::CommonRewardItem>() : nullptr;
            cell != nullptr && m_extraGift) {
            cell->SetData(m_extraGift->first, m_extraGift->second, false);
        }
        SetActive(itemObj, true);
        SetActive(getBuffSp, false);
        SetActive(buffGetDes, false);
    }
    co_await platform::Seconds{kRewardRevealSeconds};
    canTapToContinue = true;
}

void UIPlayerLivePanel::OntapContinueClick() {
    if (!canTapToContinue) {
        return;
    }
    // Cleared before the routine starts, so a second tap cannot run ContinueRoutine twice for one
    // reveal.
    canTapToContinue = false;
    StartRoutine(ContinueRoutine());
}

platform::Routine UIPlayerLivePanel::ContinueRoutine() {
    platform::GameObject* root = uiRewardRoot.Get();
    if (auto* animation = root != nullptr ? root->GetComponent<platform::ui::Animation>() : nullptr) {
        animation->Play("UI_PlayerLivePanel_reward_continue");
    }
    if (isBuffAnima) {
        co_await platform::Seconds{0.15};
        platform::GameObject* flying = buffFly.Get();
        auto* fly = flying != nullptr ? flying->GetComponent<ui::UIFlyAnimation>() : nullptr;
        if (fly != nullptr) {
            if (const cfg::FarmingRewardItem* settings = Settings();
                settings != nullptr && buffFlyIcon.Get() != nullptr) {
                buffFlyIcon->Load("Live/" + std::string(sc::LiveBuffIcon(*settings, ActiveBuff())));
            }
            flying->SetActive(true);
            platform::ObjectRef<UIPlayerLivePanel> self(this);
            // The room's buff icon is refreshed on landing, so it changes as the flying icon
            // arrives.
            FlyTo(*fly, liveBuffBtn.Get(), 1.0f).OnComplete([self] {
                if (UIPlayerLivePanel* panel = self.Get()) {
                    SetActive(panel->buffFly, false);
                    panel->RefreshBuffIcon();
                }
            });
        }
        // Outlasts the one second flight by 0.6 seconds, so the reward root is not switched off
        // while the icon is still moving.
        co_await platform::Seconds{1.6};
    } else {
        co_await platform::Seconds{0.6};
    }
    SetActive(uiRewardRoot, false);
}

// ===== buying rob attempts =====

int32_t UIPlayerLivePanel::GetBuyLootTimesPrice() const {
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    // The price depends on the purchases already recorded in the room; a missing room counts as
    // none.
    return sc::RobAttemptPrice(Settings(), room != nullptr ? room->buytimes() : 0);
}

void UIPlayerLivePanel::OnlootBuyBtnClick() {
    ui::UIManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    const platform::l10n::FormatArg price[] = {platform::l10n::Format("{0}", GetBuyLootTimesPrice())};
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    manager->Open<ui::UIKxMakeSurePanel>(
        ui::UIKxMakeSurePanel::OpenParam{.title = Localize("UI_BuyLootTimes", "Buy Loot Times"),
                                         .content = ui::Match3Text("UI_BuyLootTimesContent", price),
                                         .sureAction = [self] {
                                             if (UIPlayerLivePanel* panel = self.Get()) {
                                                 panel->OnSureBuyLootTimes();
                                             }
                                         }});
}

void UIPlayerLivePanel::OnSureBuyLootTimes() {
    player::PlayerData* player = Player();
    if (player == nullptr) {
        return;
    }
    // Priced again on confirmation, since the dialog may have been open for a while. Holding
    // exactly the price is enough: 60 diamonds pass a price of 60, while 59 lead to the mall.
    const int32_t price = GetBuyLootTimesPrice();
    if (player->Diamond() < price) {
        ShowTip("UI_lackdiamond");
        if (ui::UIManager* manager = Manager()) {
            manager->PanelManager().PushMall(static_cast<int32_t>(sdk::EPaymentSource::ExtraStep));
        }
        return;
    }
    ILiveRoomServer* server = LivePanelServices::Server();
    if (server == nullptr) {
        return;
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    (void)server->BuyAttempts(
        [](const std::string& error) { log::Warning("GetBuyAttackTimesRequest  error :{}", error); },
        [self](const pb::BuyAttackTimesReply& reply) {
            UIPlayerLivePanel* panel = self.Get();
            if (!schema::protocol::ReplySucceeded(reply)) {
                if (panel != nullptr && panel->Manager() != nullptr) {
                    panel->Manager()->ShowErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
                }
                return;
            }
            // Reaches the controller through the player and not the panel, so a successful
            // purchase is applied even when the room was closed in the meantime.
            PlayerLiveCtrl* live = Live();
            if (live == nullptr || Player() == nullptr || !live->BuyAttackTimes(reply).applied) {
                return;
            }
            // RefreshView dereferences op, hence the test. It rereads the attempt count, which
            // chooses between the buy and claim buttons, and the next price.
            if (panel != nullptr && panel->op != nullptr) {
                panel->RefreshView(panel->IsSelfRoom());
            }
        });
}

} // namespace orvel::social::live_room
