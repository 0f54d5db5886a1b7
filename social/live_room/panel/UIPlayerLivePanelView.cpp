/*
 * Draws the live room from op, the controller and the config tables, and moves coin bubbles into
 * the counter. RefreshInfo is the full redraw: it runs the partial refreshes in order, lets
 * TryRefreshBubble lay out the bubbles and ends with a log line of button positions.
 * TryRefreshBubble fills flys, the list that AutoFlyCoins and the collect animation later fly to
 * the counter and ResetBubbles puts back. Most partial refreshes read op without a test, so
 * callers make sure that it is set. AutoFlyCoins writes the coins to the save first and animates
 * afterwards, holding autoFlying and lockPanel meanwhile.
 */
#include "social/live_room/panel/UIPlayerLivePanel.h"

#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/Slider.h"
#include "schema/config/LiveRoomTables.h"
#include "social/live_room/LiveRoomPanels.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "social/live_room/panel/UIPlayerLivePanelShared.h"
#include "ui/framework/counters/DoTweenExtension.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include "PBKxPlayer.pb.h"

namespace orvel::social::live_room {

using namespace livepanel;

// ===== the room view =====

platform::Routine UIPlayerLivePanel::RefreshInfo(bool reRandom, bool anima) {
    // The transition gets half a second to cover the room before its contents change.
    if (anima) {
        SetActive(transition, true);
        co_await platform::Seconds{0.5};
    }
    // Tested after the wait, because op can change while the routine is suspended; everything down
    // to the bubbles relies on it.
    if (op == nullptr) {
        co_return;
    }
    const bool isSelf = IsSelfRoom();
    platform::ui::SetPlainName(title, NumberedText("Live_Title", "{1}", {op->liveOwnerName})); // the owner's name
    RefreshSuitSpeed(isSelf);
    RefreshView(isSelf);
    MakeUp();
    // Draws the count before TryRefreshBubble, which may start AutoFlyCoins; the counter then
    // climbs from the number already on screen.
    RefreshCoinInfos();
    if (isSelf) {
        RefreshTime();
        if (VisitingOpen()) {
            StartRoutine(TryPopRobRecord());
        }
    }
    TryRefreshBubble(reRandom);
    // Has to follow TryRefreshBubble, which sets the loveFxSpeed that this routine reads.
    StartRoutine(LoveFxRoutine());
    if (anima) {
        co_await platform::Seconds{0.6};
        SetActive(transition, false);
    }
    // op is tested again because the transition may have suspended the routine since the first
    // test. The emoji belongs to a visited room that has already been robbed.
    if (op != nullptr && op->robed > 0 && !IsSelfRoom()) {
        StartRoutine(PlayEmojiAnima());
    }
    // The positions are read a frame after the last changes to the view.
    co_await platform::NextFrame{};
    ReportShown();
}

void UIPlayerLivePanel::ReportShown() const {
    if (op == nullptr) {
        return;
    }
    // For the scripts that tap by the log.
    const auto at = [](const platform::ObjectRef<platform::GameObject>& object) {
        // An object that is missing or inactive, itself or through a parent, is logged as "off
        // screen" and not with a stale position.
        platform::GameObject* shown = object.Get();
        return shown != nullptr && shown->IsActiveInHierarchy() ? platform::ui::WindowPosition(*shown)
                                                                : std::string("off screen");
    };
    const auto atPath = [this](std::string_view path) {
        const platform::GameObject* shown = GetGameObject()->Find(path);
        return shown != nullptr && shown->IsActiveInHierarchy() ? platform::ui::WindowPosition(*shown)
                                                                : std::string("off screen");
    };
    const std::string closeAt = atPath("Root/closeBtn");
    if (IsSelfRoom()) {
        log::Info("[UI] live room shown: own room, {} coins, {} bubbles, viewBtn {}, getRewardBtn {}, closeBtn {}",
                  op->increaseCoins, flys.size(), at(viewBtn), atPath("Root/collectRoot/getRewardBtn"), closeAt);
    } else {
        log::Info("[UI] live room shown: visited {}, robed {}, claimBtn {}, viewBtn {}, closeBtn {}", op->liveOwnerName,
                  op->robed, at(claimBtn), at(viewBtn), closeAt);
    }
}

void UIPlayerLivePanel::RefreshSuitSpeed(bool isSelf) {
    const PlayerLiveCtrl* live = Live();
    const auto* suits = Table<cfg::PBKxMakeUpSuits>();
    // A suit id of 0 means no suit. suitItem then stays null, which below gives no theme match and
    // rarity 0.
    suitItem = op->suitID != 0 && suits != nullptr ? sc::FindSuit(*suits, op->suitID) : nullptr;
    const int32_t themeId = live != nullptr ? live->themeId : 0;
    isMatchTheme = suitItem != nullptr && sc::SuitFitsTheme(*suitItem, themeId);
    SetActive(styleActive, isMatchTheme);
    SetActive(styleInActive, !isMatchTheme);
    // The speed buff counts only in the player's own room; in a visited room it does not raise the
    // bonus shown.
    const bool speed = isSelf && ActiveBuff() == static_cast<int32_t>(LiveBuffType::BuffSpeed);
    const int32_t rare = suitItem != nullptr ? suitItem->rare() : 0;
    const cfg::FarmingRewardItem* settings = Settings();
    // Without settings the suit and theme add nothing, and the speed buff alone gives a flat 100.
    // scoreSpeedNoBuff is the same sum with the buff left out.
    scoreSpeed = settings != nullptr ? sc::LiveRoomSpeedBonus(*settings, speed, isMatchTheme, rare) : (speed ? 100 : 0);
    scoreSpeedNoBuff = settings != nullptr ? sc::LiveRoomSpeedBonus(*settings, false, isMatchTheme, rare) : 0;
    if (const cfg::SuitThemeItem* theme = live != nullptr ? live->FindTheme(themeId) : nullptr) {
        if (ui::SpriteLoader* icon = styleIcon.Get()) {
            icon->Load("Live/" + (isMatchTheme ? theme->icon() : theme->empty_icon()));
        }
    }
    const std::string styleText = isMatchTheme ? Localize("Theme_Yes", "Themed") : Localize("Theme_No", "Theme_No");
    SetText(styleName, styleText);
    SetText(styleNameActive, styleText);
    if (ui::SpriteLoader* rarity = suitRare.Get()) {
        // Rarity 3 loads "Makeup/SquareLv3"; rarity 0, which includes wearing no suit, loads the
        // "NA" square.
        rarity->Load(rare > 0 ? fmt::format("Makeup/SquareLv{}", rare) : std::string("Live/SquareNA"));
    }
    // increaseFx is indexed by case: 0 for no bonus at all, 1 to 4 for the suit's rarity without a
    // theme match, 5 for a match. A rarity 3 suit lights entry 3, but once it fits the theme it
    // lights entry 5 instead. The array needs at least six entries.
    SetActive(increaseFx[0], scoreSpeed == 0);
    for (int r = 1; r <= 4; ++r) {
        SetActive(increaseFx[r], !isMatchTheme && rare == r);
    }
    SetActive(increaseFx[5], isMatchTheme);
    SetText(buff, fmt::format("+{}%", scoreSpeed));
    SetActive(buffTipFx, scoreSpeed > 0);
}

void UIPlayerLivePanel::RefreshView(bool isSelf) {
    const bool roam = VisitingOpen();
    const int32_t attacks = OwnAttackTimes();
    const int32_t buffType = ActiveBuff();
    SetActive(recordBtn, isSelf && roam);
    SetActive(claimRoot, !isSelf);
    for (const auto* own : {&shopBtn, &selfBack, &collectRoot, &buffRoot, &rewardTime, &liveBox, &matchStyle}) {
        SetActive(*own, isSelf);
    }
    // -1 matches none of the three backgrounds, so the player's own room hides them all. In a
    // visited room the draw is made anew on every call, so a refresh can change the background.
    const int32_t back = isSelf ? -1 : LivePanelServices::Random().Range(0, 3);
    SetActive(otherBack, back == 0);
    SetActive(otherBack1, back == 1);
    SetActive(otherBack2, back == 2);
    SetActive(viewBtn, roam);
    // The rob buttons belong to another player's room.
    SetActive(lootBuyBtn, !isSelf && attacks >= kFreeRobs);
    // The exact complement of the buy button's test in a visited room: one of the two shows, never
    // both. Reaching kFreeRobs attempts swaps claim for buy.
    SetActive(claimBtn, !isSelf && attacks < kFreeRobs);
    // Also requires that this room has not been robbed yet, unlike the claim button.
    SetActive(lootRed, attacks <= kFreeRobs - 1 && op->robed == 0);
    SetActive(roamRedTips, isSelf && attacks < kFreeRobs);
    SetActive(lootStepsBuff, !isSelf && buffType == static_cast<int32_t>(LiveBuffType::MoreSteps));
    SetActive(speedBuff, isSelf && buffType == static_cast<int32_t>(LiveBuffType::BuffSpeed));
    RefreshBuffIcon();
    SetText(buyUse, Plain(GetBuyLootTimesPrice()));
    if (!isSelf) {
        RefreshLiveRoomRobNums(op->canRobCoins);
    }
    RefreshFxShow();
}

void UIPlayerLivePanel::RefreshBuffIcon() {
    const int32_t buffType = ActiveBuff();
    // The icon shows the player's own buff, so it is hidden in visited rooms and when the buff
    // type is 0.
    const bool shown = IsSelfRoom() && buffType > 0;
    SetActive(liveBuffIconObject, shown);
    const cfg::FarmingRewardItem* settings = Settings();
    if (shown && settings != nullptr && liveBuffIcon.Get() != nullptr) {
        liveBuffIcon->Load("Live/" + std::string(sc::LiveBuffIcon(*settings, buffType)));
    }
}

void UIPlayerLivePanel::RefreshFxShow() {
    const FillEffects fx = FillEffectsOf(op->increaseCoins, op->maxCoins, op->robed, OwnAttackTimes());
    SetActive(canRobFx, fx.canRob);
    SetActive(ClaimTipFx, fx.claimTip);
    SetActive(fullCoinFx, fx.full);
    // The previous fill effect goes off before the early returns below, so an old one cannot
    // linger when no new one is found.
    SetActive(curShowFx, false);
    curShowFx = nullptr;
    const auto* effects = Table<cfg::GiftEffect>();
    // A capacity of zero or less gives no meaningful fill percentage, so no effect is chosen.
    if (effects == nullptr || op->maxCoins <= 0) {
        return;
    }
    const std::optional<std::string> effect =
        sc::LiveRoomFillEffect(*effects, sc::LiveRoomFillPercent(op->increaseCoins, op->maxCoins));
    if (effect && !effect->empty()) {
        if (platform::GameObject* shown = GetEffectByName(*effect)) {
            shown->SetActive(true);
            curShowFx = shown;
        }
    }
}

platform::GameObject* UIPlayerLivePanel::GetEffectByName(const std::string& name) {
    // An entry may outlive its object. A dead reference counts as a miss, and the new instance
    // replaces it further down.
    if (auto it = effectCache.find(name); it != effectCache.end() && it->second.Get() != nullptr) {
        return it->second.Get();
    }
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    const std::string address = "UIFX/" + name;
    // Failures are not cached, so the next refresh tries again and logs again.
    if (catalog == nullptr || catalog->Find(address) == nullptr || fxRoot.Get() == nullptr) {
        log::Warning("[Live] no effect {}", address);
        return nullptr;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, fxRoot.Get());
    // Blocks until the instance exists, because the caller switches it on right away. Later calls
    // for the same name take it from effectCache.
    platform::GameObject* made = handle.WaitForCompletion().Get();
    if (made == nullptr) {
        log::Warning("[Live] the effect {} could not be made", address);
        return nullptr;
    }
    if (auto* transform = made->GetComponent<platform::ui::Transform>()) {
        transform->SetLocalScale({1.0f, 1.0f, 1.0f});
        transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    effectCache[name] = made;
    return made;
}

void UIPlayerLivePanel::RefreshCoinInfos() {
    // The text is held to the capacity while op->increaseCoins keeps the full amount.
    SetText(rewardNum, ui::DoTweenExtension::FormatCount(
                           static_cast<int32_t>(LiveCounterCoins(op->increaseCoins, op->maxCoins)), nullptr));
    SetText(allRewardNum, fmt::format("/{}", op->maxCoins));
    if (platform::ui::Slider* bar = slider.Get()) {
        bar->SetValue(LiveBarFill(op->increaseCoins, op->maxCoins));
    }
    UpdateMoneyNum();
}

void UIPlayerLivePanel::MakeUp() {
    // The figure is borrowed once and kept; later calls only dress it again in the current owner's
    // makeup.
    if (!m_figure) {
        m_figure = std::make_unique<liveops::makeup_battle::BattleFigure>();
        m_figure->Borrow(makeupToolRoot.Get(), UIName().empty() ? kUIName : UIName());
    }
    liveops::makeup_battle::DressFigure(m_figure->Tool(), op->ownerMakeups);
}

// ===== bubbles =====

void UIPlayerLivePanel::TryRefreshBubble(bool reRandom) {
    // flys still holds the bubbles of the previous call. On the first call it is empty, so the
    // whole pool is hidden before the plan switches on its own bubbles. This runs ahead of the row
    // lookup, so it happens even when no row is found.
    for (size_t i = flys.size(); i < bubbleitems.size(); ++i) {
        SetActive(bubbleitems[i], false);
    }
    const auto* rows = Table<cfg::BubbleContent>();
    const cfg::BubbleContentItem* row = rows != nullptr ? sc::FindBubbleRow(*rows, op->buffLv) : nullptr;
    if (row == nullptr) {
        return;
    }
    loveFxSpeed = static_cast<float>(row->effectspeed());
    const bool isSelf = IsSelfRoom();
    const BubblePlan plan = PlanBubbles(*row, op->bubbleCoins, isSelf);
    flys.clear();
    platform::GameObject* templ = bubbleitem.Get();
    for (int32_t i = 0; i < plan.count; ++i) {
        platform::GameObject* bubble = static_cast<size_t>(i) < bubbleitems.size() ? bubbleitems[i].Get() : nullptr;
        // A new bubble always needs a position; a reused one keeps its place unless reRandom asks
        // for another.
        const bool made = bubble == nullptr;
        if (made) {
            if (templ == nullptr || bubbleRoot.Get() == nullptr) {
                break;
            }
            bubble = platform::ui::Instantiate(*templ, bubbleRoot.Get());
            if (bubble == nullptr) {
                break;
            }
            ui::PrefabLoader::PlaceAtOrigin(*bubble);
            // A slot whose object is gone is refilled in place; past the end the pool grows by
            // one, so index i keeps meaning the i-th bubble.
            if (static_cast<size_t>(i) < bubbleitems.size()) {
                bubbleitems[i] = bubble;
            } else {
                bubbleitems.emplace_back(bubble);
            }
        }
        auto* fly = bubble->GetComponent<ui::UIFlyAnimation>();
        if (made || reRandom) {
            SetLocalPosition(bubble, RandomBubblePosition(LivePanelServices::Random()));
            if (fly != nullptr) {
                fly->ResetPosition();
                fly->m_Percent = 0.0f;
            }
        }
        bubble->SetActive(true);
        if (fly != nullptr) {
            // Bubbles head for the room's counter in the player's own room and for the money
            // display in a visited one.
            fly->m_EndTransfrom = isSelf ? rewardTransform.Get() : moneyTransform.Get();
            flys.emplace_back(fly);
        }
    }
    // Gathers only when every planned bubble exists and can fly: a plan of 3 that produced 2
    // entries in flys leaves the bubbles hanging and the save untouched.
    if (plan.gather && static_cast<int32_t>(flys.size()) == plan.count) {
        AutoFlyCoins();
    }
}

void UIPlayerLivePanel::ResetBubbles() {
    for (const auto& ref : flys) {
        if (ui::UIFlyAnimation* fly = ref.Get()) {
            // Hidden bubbles stay in flys with a fresh place and percent 0, ready to be shown
            // again. The move comes before ResetPosition, as in TryRefreshBubble.
            fly->GetGameObject()->SetActive(false);
            SetLocalPosition(fly->GetGameObject(), RandomBubblePosition(LivePanelServices::Random()));
            fly->ResetPosition();
            fly->m_Percent = 0.0f;
        }
    }
}

platform::ui::Tween UIPlayerLivePanel::FlyTo(ui::UIFlyAnimation& fly, platform::GameObject* target, float duration) {
    // A null target keeps the end point that TryRefreshBubble set.
    if (target != nullptr) {
        fly.m_EndTransfrom = target;
    }
    fly.ResetPosition();
    // Takes effect when the tween is built, not when its turn in a sequence comes.
    SetFly(fly, 0.0f);
    platform::ObjectRef<ui::UIFlyAnimation> ref(&fly);
    // If the bubble is gone, the getter reports the end value 1 and the setter does nothing. With
    // InQuad the flight starts slowly: halfway through its time, percent is 0.25.
    return platform::ui::Tweens::To<float>([ref] { return ref.Get() != nullptr ? ref->m_Percent : 1.0f; },
                                           [ref](float p) {
                                               if (ui::UIFlyAnimation* f = ref.Get()) {
                                                   SetFly(*f, p);
                                               }
                                           },
                                           1.0f, duration)
        .SetLink(fly.GetGameObject())
        .SetEase(platform::ui::Ease::InQuad);
}

void UIPlayerLivePanel::AutoFlyCoins() {
    cfg::PBKxPlayer* save = Save();
    if (save == nullptr || op == nullptr) {
        return;
    }
    autoFlying = true;
    const int32_t before = save->livedata().livecoins();
    const int32_t after = before + op->bubbleCoins;
    // The save is changed and uploaded before anything moves, so closing the room mid-flight costs
    // no coins. With 40 live coins and 15 in bubbles, the save and op->increaseCoins become 55.
    save->mutable_livedata()->set_livecoins(after);
    if (player::PlayerData* player = Player()) {
        player->SaveAndUpload();
    }
    op->increaseCoins = after;
    // Zeroed along with the transfer, or a later gather would add the same coins again.
    op->bubbleCoins = 0;
    lockPanel = true;
    m_sequence.Kill();
    m_sequence = platform::ui::Tweens::Sequence();
    for (const auto& ref : flys) {
        if (ui::UIFlyAnimation* fly = ref.Get()) {
            m_sequence.AppendInterval(0.15f);
            platform::ObjectRef<platform::GameObject> bubble(fly->GetGameObject());
            m_sequence.Append(
                FlyTo(*fly, rewardTransform.Get(), 1.0f).OnComplete([bubble] { SetActive(bubble.Get(), false); }));
        }
    }
    // With three bubbles the whole run lasts 3.45 + 0.8 + 1.0 + 1.0 = 6.25 seconds, and lockPanel
    // is held for all of it.
    m_sequence.AppendInterval(0.8f);
    const float fill = LiveBarFill(after, op->maxCoins);
    if (slider.Get() != nullptr) {
        m_sequence.Append(platform::ui::Tweens::DOValue(slider.Get(), fill, 1.0f));
    }
    if (rewardNum.Get() != nullptr) {
        // Only the displayed numbers are capped: going from 40 to 55 in a room that holds 50
        // counts up to 50, while the save keeps 55.
        m_sequence.Join(ui::DoTweenExtension::DoCounter(
            *rewardNum.Get(), static_cast<int32_t>(LiveCounterCoins(before, op->maxCoins)),
            static_cast<int32_t>(LiveCounterCoins(after, op->maxCoins)), 1.0f));
    }
    m_sequence.AppendInterval(1.0f);
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    m_sequence.AppendCallback([self] {
        if (UIPlayerLivePanel* panel = self.Get(); panel != nullptr && panel->op != nullptr) {
            // The flown bubbles are put back before autoFlying is cleared, so collecting cannot
            // begin while they are still at the counter.
            panel->ResetBubbles();
            panel->RefreshCoinInfos();
            panel->RefreshFxShow();
            panel->autoFlying = false;
        }
    });
    m_sequence.OnComplete([self] {
        if (UIPlayerLivePanel* panel = self.Get()) {
            panel->lockPanel = false;
        }
    });
    m_sequence.SetLink(GetGameObject());
}

platform::Routine UIPlayerLivePanel::LoveFxRoutine() {
    SetActive(loveFx, true);
    // loveFxSpeed only decides whether the effect is switched off again; its value does not change
    // the five seconds.
    if (loveFxSpeed > 0.0f) {
        co_await platform::Seconds{5.0};
        SetActive(loveFx, false);
    }
}

} // namespace orvel::social::live_room
