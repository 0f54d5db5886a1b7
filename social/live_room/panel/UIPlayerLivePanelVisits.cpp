/*
 * Runs visits to other players' live rooms, the robbing of a visited room, and the records and
 * emoji effects that go with robberies. A visit sends a request, and its reply replaces op, the
 * room the panel shows; the claim button then reads op to build a match-3 level and leaves the
 * panel. The viewing, lockPanel, m_closing and isPopRobRecord flags keep these flows from
 * overlapping. Work that spans a request, a timer or a tween can outlast the panel or the room, so
 * callbacks hold an ObjectRef and coroutines look at their state again after a wait.
 */
#include "social/live_room/panel/UIPlayerLivePanel.h"

#include "analytics/records/SocialEvents.h"
#include "platform/core/Time.h"
#include "platform/ui/widgets/Slider.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/config/PveTables.h"
#include "schema/player/LiveRoomRecord.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/live_room/LiveRoomPanels.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "social/live_room/panel/UIPlayerLivePanelShared.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/counters/DoTweenExtension.h"

namespace orvel::social::live_room {

using namespace livepanel;

// ===== visiting =====

void UIPlayerLivePanel::OnviewBtnClick() {
    // The time gap is tested before the lock, so a press that comes too soon gets the tip even
    // while the panel is locked.
    if (!m_visitGap.TryVisit(GetTime().ScaledTime())) {
        ShowTip("Operate_Frequency");
        return;
    }
    if (lockPanel) {
        return;
    }
    // An open box is toggled through its own click handler before the panel moves on to another
    // room.
    if (isBoxOpen) {
        OnliveBoxClick();
    }
    OnViewPlayerLiveByID(std::string());
    PostLivingRoomEvent(static_cast<int32_t>(analytics::ELivingRoomReason::LiveStream_Roam), 0, 0);
}

// Shared entry for the view button and the record rows. The viewing flag admits one visit at a
// time: it is raised here and lowered by OnViewRoomInfoByID when the request cannot be sent, fails
// or is answered.
void UIPlayerLivePanel::OnViewPlayerLiveByID(const std::string& id) {
    if (viewing) {
        return;
    }
    // A visit with an id comes from a tapped record row, so the rows are put away before the room
    // behind them changes.
    if (!id.empty()) {
        HideRecords();
    }
    viewing = true;
    OnViewRoomInfoByID(id);
}

// Expects viewing to be raised already. A path added here must lower it again, or
// OnViewPlayerLiveByID would turn down later visits.
void UIPlayerLivePanel::OnViewRoomInfoByID(const std::string& id) {
    ILiveRoomServer* server = LivePanelServices::Server();
    if (server == nullptr) {
        viewing = false;
        return;
    }
    // The reply may come after the panel is destroyed. The callbacks therefore keep a reference
    // they can test and not a bare this pointer.
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    (void)server->VisitRoom(
        id,
        [self](const std::string& error) {
            log::Warning("GetLiveStreamingRoomRequest  error :{}", error);
            if (UIPlayerLivePanel* panel = self.Get()) {
                panel->viewing = false;
            }
        },
        [self, id](const pb::GetLiveStreamingRoomReply& reply) {
            if (UIPlayerLivePanel* panel = self.Get()) {
                // Lowered before the reply is examined, so a refused reply also leaves the panel
                // ready for another visit.
                panel->viewing = false;
                panel->OnViewRoom(reply, id);
            }
        });
}

// Turns a visit reply into the room on display. A refused reply shows its error code, and a visit
// that ApplyVisit does not take is dropped; in both cases op stays as it was, so the panel keeps
// its present room. After that the view is counted in the save, and a fresh OpenParam is filled
// and swapped in as a whole.
void UIPlayerLivePanel::OnViewRoom(const pb::GetLiveStreamingRoomReply& reply, const std::string& id) {
    if (!schema::protocol::ReplySucceeded(reply)) {
        if (ui::UIManager* manager = Manager()) {
            // A reply that carries no code is shown as -1.
            manager->ShowErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
        }
        return;
    }
    PlayerLiveCtrl* live = Live();
    if (live == nullptr || !live->Room().ApplyVisit(reply, id).applied) {
        return;
    }
    // The view is counted after ApplyVisit has taken the reply, so refused or ignored visits do
    // not add to the count.
    if (cfg::PBKxPlayer* save = Save()) {
        schema::player::AddLiveView(*save);
        Player()->SaveAndUpload();
    }
    auto room = std::make_shared<OpenParam>();
    room->liveOwnerName = reply.user().name();
    room->liveOwnerID = reply.user().accountid();
    // The displayed coins and the bubble both start from the room's score, while the amount open
    // to robbing is a separate number in the reply.
    room->increaseCoins = reply.score();
    room->bubbleCoins = reply.score();
    room->canRobCoins = reply.attackscores();
    room->beAttackedCoins = 0;
    room->maxCoins = reply.maxscore();
    room->suitID = reply.user().suitid();
    room->buffLv = 0;
    // The buff level stays at 0 when the suit table is missing or does not list the owner's suit.
    if (const auto* suits = Table<cfg::PBKxMakeUpSuits>()) {
        if (const cfg::PBKxMakeUpSuit* suit = sc::FindSuit(*suits, room->suitID)) {
            room->buffLv = sc::LiveRoomBuffLevel(true, suit->rare(), sc::SuitFitsTheme(*suit, live->themeId));
        }
    }
    // Zero marks the room as not robbed yet, which is what OnclaimBtnClick and
    // RefreshLiveRoomRobNums test before offering the loot.
    room->robed = 0;
    room->ownerMakeups = liveops::makeup_battle::ParseLookText(reply.user().avatar());
    // The effect on screen belongs to the previous room, so it is hidden before op changes.
    HideEmoji();
    op = std::move(room);
    StartRoutine(RefreshInfo(true, true));
}

// Needs a room in op, which is read without a null test. The coins argument is what the label
// shows, and op->robed decides between the loot and looted states.
void UIPlayerLivePanel::RefreshLiveRoomRobNums(int32_t coins) {
    // Floored at zero, so 7 attacks against a limit of 5 would show 0 left and not -2.
    const int32_t remaining = std::max(0, kFreeRobs - OwnAttackTimes());
    SetText(canClaimTimes, fmt::format("{} {}/{}", Localize("Rob_RestTimes", ""), remaining, kFreeRobs));
    // The double coin buff changes the wording and colour, not the number: 200 coins read "200
    // (+100%)" and not 400.
    const bool doubled = ActiveBuff() == static_cast<int32_t>(LiveBuffType::DoubleRoamCoin);
    if (platform::ui::Text* label = canClaimNums.Get()) {
        label->SetText(doubled ? fmt::format("{} (+100%)", coins) : Plain(coins));
        label->SetColor(doubled ? platform::ui::Color{251 / 255.0f, 178 / 255.0f, 1.0f, 1.0f}
                                : platform::ui::Color{1.0f, 1.0f, 1.0f, 1.0f});
        label->GetGameObject()->SetActive(coins >= 1 && op->robed == 0);
    }
    // The grey button covers both reasons a robbery is refused: no attempts left, or this room
    // robbed already.
    SetActive(grayBtn, remaining < 1 || op->robed > 0);
    SetActive(loot, op->robed == 0);
    SetActive(looted, op->robed > 0);
}

// ===== robbing =====

int32_t UIPlayerLivePanel::GetRandomLevel() const {
    const auto* levels = Table<cfg::PveLevels>();
    player::PlayerData* player = Player();
    // Without player data the level counts as 1, and without the level table the player's own
    // level is used directly as the level to play.
    const int32_t level = player != nullptr ? player->Level() : 1;
    if (levels == nullptr) {
        return level;
    }
    // The device's UTC date decides the day of the week.
    const int64_t deviceNow = player != nullptr ? player->LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp() : 0;
    return sc::ChoosePveLevel(*levels, sc::PveWeekdayKey(deviceNow), level, LivePanelServices::Random());
}

// The step drawer is built on the first call and reused for later draws. A missing table gives it
// an empty one, and the caller raises low results to at least 1.
int32_t UIPlayerLivePanel::GetRandomSteps(int32_t level) {
    if (!m_robSteps) {
        const auto* steps = Table<cfg::PveLevelConfigs>();
        m_robSteps.emplace(steps != nullptr ? *steps : cfg::PveLevelConfigs());
    }
    return m_robSteps->Draw(level, LivePanelServices::Random());
}

// Checks that a robbery is allowed, then starts the match-3 level. The checks run from silent ones
// (no room, own room, already leaving) to ones that explain themselves with a tip. Nothing is
// changed until all of them pass.
void UIPlayerLivePanel::OnclaimBtnClick() {
    if (op == nullptr || IsSelfRoom() || m_closing) {
        return;
    }
    const int32_t attacks = OwnAttackTimes();
    // Same limit as the grey button: attacks equal to kFreeRobs already means none are left.
    if (attacks > kFreeRobs - 1) {
        ShowTip("Live_NoRobTimes");
        return;
    }
    if (op->canRobCoins == 0 || op->robed > 0) {
        ShowTip("UI_Live_AlreadyRobbed");
        return;
    }
    // The event carries the attack count from before this robbery and the coins at stake.
    PostLivingRoomEvent(static_cast<int32_t>(analytics::ELivingRoomReason::LiveStream_LootStart), attacks,
                        op->canRobCoins);
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(true);
    }
    player::PlayerData* player = Player();
    ui::level::UIMatch3::OpenParam param;
    param.level = GetRandomLevel();
    // The more-steps buff replaces the draw with a fixed number of moves. Otherwise the draw is
    // raised to at least 1 before the cast, because a negative value would turn into a huge
    // unsigned limit.
    param.limitSteps = static_cast<uint32_t>(ActiveBuff() == static_cast<int32_t>(LiveBuffType::MoreSteps)
                                                 ? kMoreStepsMoves
                                                 : std::max(1, GetRandomSteps(param.level)));
    param.match3Bg = std::string(kRobBackground);
    if (const PlayerLiveCtrl* live = Live()) {
        param.selfTex = liveops::makeup_battle::CaptureLookPicture(live->LiveOutfit()).address;
    }
    param.selfName = player != nullptr ? player->UserName() : std::string();
    param.opponentName = op->liveOwnerName;
    param.opponentTex = liveops::makeup_battle::CaptureLookPicture(op->ownerMakeups).address;
    // The level and s_robbedRoom get the same room object that op points to, so the room remains
    // reachable after this panel has closed.
    param.op = op;
    s_robbedRoom = op;
    // Raised before the level is entered, so a second tap during the frames before DelayClose
    // finishes is turned away at the top.
    m_closing = true;
    LivePanelServices::Enter(std::move(param));
    StartRoutine(DelayClose());
}

// Waits two frames after the level is entered before it closes the stacked panels, and closes this
// panel last.
platform::Routine UIPlayerLivePanel::DelayClose() {
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    if (ui::UIManager* manager = Manager()) {
        manager->CloseAllUIInStack();
    }
    Close();
}

// ===== robbery records and emoji =====

void UIPlayerLivePanel::HideRecords() {
    SetActive(viewRoot, false);
    SetActive(viewItem, false);
    SetActive(view1Item, false);
}

void UIPlayerLivePanel::OnviewRootClick() {
    HideRecords();
}

namespace {

// The robbers of the own room in account id order, with the coins each took.
std::vector<std::pair<std::string, int32_t>> Robbers(const pb::LiveStream& room) {
    std::map<std::string, int32_t> sorted;
    // Copying into a std::map sets the order by id text, whatever order the room data yields. Ids
    // compare as strings, so "10" comes before "9".
    for (const auto& [id, attack] : room.beattackers()) {
        sorted[id] = attack.scores();
    }
    return {sorted.begin(), sorted.end()};
}

} // namespace

// Slot 0 fills the first row, and any other slot fills the second. Tapping a row visits the robber
// it names, provided the panel still exists by then.
void UIPlayerLivePanel::ShowViewItem(int slot, const std::string& id, const std::string& name, int32_t coins) {
    UIPlayerLiveViewItem* item = slot == 0 ? viewItem.Get() : view1Item.Get();
    if (item == nullptr) {
        return;
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    item->ShowViewItem(id, name, coins, [self](const std::string& robber) {
        if (UIPlayerLivePanel* panel = self.Get()) {
            panel->OnViewPlayerLiveByID(robber);
        }
    });
}

// Shows the robbers the save has not recorded as seen. It compares the room's attackers with
// recordrobed, waits a moment, shows and records the ones whose names are known, and later hides
// the rows.
platform::Routine UIPlayerLivePanel::TryPopRobRecord() {
    PlayerLiveCtrl* live = Live();
    cfg::PBKxPlayer* save = Save();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    if (live == nullptr || save == nullptr || room == nullptr) {
        co_return;
    }
    std::vector<std::pair<std::string, int32_t>> needShow;
    for (auto& robber : Robbers(*room)) {
        const auto& seen = save->livedata().recordrobed();
        if (std::find(seen.begin(), seen.end(), robber.first) == seen.end()) {
            // The id and coins are moved into a list of its own, so the list stays valid over the
            // waits below even if the room data is replaced.
            needShow.push_back(std::move(robber));
        }
    }
    const bool haveNew = !needShow.empty();
    // Started as a separate routine, so the emoji effect does not hold up the record rows.
    StartRoutine(RefreshEmojiFx(haveNew));
    if (!haveNew) {
        co_await platform::NextFrame{};
    }
    // Blocks the record button until the new robbers are listed, so that both flows do not fill
    // the same rows at once.
    isPopRobRecord = true;
    co_await platform::Seconds{1.5};
    // The pointers are fetched again because the controller or the save may have gone during the
    // wait.
    live = Live();
    save = Save();
    if (live == nullptr || save == nullptr) {
        isPopRobRecord = false;
        co_return;
    }
    for (const auto& [id, coins] : needShow) {
        const auto name = live->robNames().find(id);
        // A robber whose name is not known yet is skipped without being recorded, so a later call
        // can still show them.
        if (name == live->robNames().end()) {
            continue;
        }
        SetActive(viewRoot, true);
        ShowViewItem(0, id, name->second, coins);
        save->mutable_livedata()->add_recordrobed(id);
    }
    if (Player() != nullptr) {
        Player()->SaveAndUpload();
    }
    // Lowered before the rows' display time, so the record button works while they are visible.
    isPopRobRecord = false;
    // With no row on screen there is nothing to time out, and the routine ends here.
    if (viewItem.Get() == nullptr || !viewItem->GetGameObject()->IsActiveSelf()) {
        co_return;
    }
    co_await platform::Seconds{3.0};
    // The root goes with its items: an empty record root would take every tap.
    HideRecords();
}

// Lists the robbers on request, whether or not they were seen before, and marks new ones as seen
// so that TryPopRobRecord does not bring them up again.
void UIPlayerLivePanel::OnrecordBtnClick() {
    if (isPopRobRecord) {
        return;
    }
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    // A room that is not null implies that live is not null, which the loop below relies on.
    if (room == nullptr || room->beattackers().empty()) {
        ShowTip("Live_NotBeenRobbed");
        return;
    }
    cfg::PBKxPlayer* save = Save();
    bool first = true;
    for (const auto& [id, coins] : Robbers(*room)) {
        const auto name = live->robNames().find(id);
        if (name == live->robNames().end()) {
            continue;
        }
        SetActive(viewRoot, true);
        ShowViewItem(first ? 0 : 1, id, name->second, coins);
        // Cleared after a row has been filled, so skipped robbers with unknown names do not use up
        // the first slot.
        first = false;
        if (save != nullptr) {
            const auto& seen = save->livedata().recordrobed();
            // The search keeps an id from being added to the seen list twice when the button is
            // pressed again.
            if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
                save->mutable_livedata()->add_recordrobed(id);
            }
        }
    }
}

void UIPlayerLivePanel::HideEmoji() {
    SetActive(emojiFX, false);
}

platform::Routine UIPlayerLivePanel::RefreshEmojiFx(bool haveNew) {
    PlayerLiveCtrl* live = Live();
    if (live == nullptr) {
        co_return;
    }
    const bool shielded = live->buffType() == static_cast<int32_t>(LiveBuffType::SheledAttack);
    // With the shield active and no new robber, the current effect is left untouched.
    if (!haveNew && shielded) {
        co_return;
    }
    HideEmoji();
    // A new robbery draws a new effect and stores its name on the controller. Without one, the
    // stored name is used again, so the same emoji comes back when the panel refreshes.
    if (haveNew && live->liveRewardConfig != nullptr) {
        live->showedEmojiTime = kEmojiSeconds;
        live->showedEmoji = std::string(sc::DrawLiveEmojiEffect(*live->liveRewardConfig, LivePanelServices::Random()));
    }
    if (live->showedEmoji.empty()) {
        co_return;
    }
    platform::GameObject* emoji = GetEffectByName(live->showedEmoji);
    if (emoji == nullptr) {
        co_return;
    }
    emoji->SetActive(true);
    emojiFX = emoji;
    if (IsSelfRoom() && shielded) {
        // Setting an active object active again changes nothing, so it is switched off first to
        // make the face effect start over.
        SetActive(faceFx, false);
        SetActive(faceFx, true);
        co_await platform::Seconds{1.5};
        HideEmoji();
    }
}

// Plays the coins flying from the robbed room to the player. With 500 coins in the room and 120
// robbed, op drops to 380 at once and the counter then runs from 500 down to 380.
platform::Routine UIPlayerLivePanel::PlayEmojiAnima() {
    if (op == nullptr) {
        co_return;
    }
    // While this is raised, OnviewBtnClick does not start a visit that would replace op in the
    // middle of the animation.
    lockPanel = true;
    const int32_t start = op->increaseCoins;
    op->increaseCoins = std::max(0, op->increaseCoins - op->robedCoins);
    // The purse first shows the total without the loot: 1000 held with 120 robbed reads 880, so
    // the flying coins appear to add the rest.
    SetText(moneyNum, Plain(std::max(0, LiveCoinCount() - op->robedCoins)));
    co_await platform::Seconds{0.5};
    if (op == nullptr) {
        co_return;
    }
    if (rewardNum.Get() != nullptr) {
        ui::DoTweenExtension::DoCounter(*rewardNum.Get(), start, op->increaseCoins, 1.0f);
    }
    if (slider.Get() != nullptr) {
        platform::ui::Tweens::DOValue(slider.Get(), LiveBarFill(op->increaseCoins, op->maxCoins), 1.0f);
    }
    if (platform::GameObject* icon = flyIcon.Get()) {
        auto* fly = icon->GetComponent<ui::UIFlyAnimation>();
        SetAnchored(icon, kMoneyAnchorX, kReturnFlyAnchorY);
        icon->SetActive(true);
        if (fly != nullptr) {
            // The completion callback may run after the icon is destroyed, so it goes through a
            // reference it can test.
            platform::ObjectRef<platform::GameObject> ref(icon);
            FlyTo(*fly, moneyTransform.Get(), 1.0f).OnComplete([ref] {
                if (platform::GameObject* shown = ref.Get()) {
                    shown->SetActive(false);
                    SetAnchored(shown, kMoneyAnchorX, kReturnFlyAnchorY);
                    if (auto* f = shown->GetComponent<ui::UIFlyAnimation>()) {
                        f->ResetPosition();
                    }
                }
            });
        }
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    // The one second delay matches the length of the counter, slider and fly tweens, so the real
    // totals appear as those end.
    platform::ui::Tweens::Sequence()
        .AppendInterval(1.0f)
        .AppendCallback([self] {
            if (UIPlayerLivePanel* panel = self.Get(); panel != nullptr && panel->op != nullptr) {
                panel->RefreshCoinInfos();
            }
        })
        .SetLink(GetGameObject());
    co_await platform::Seconds{1.5};
    lockPanel = false;
    // The wait may have outlasted the room, so op is tested again before the emoji is chosen.
    if (op == nullptr || op->robed < 2) {
        co_return;
    }
    const cfg::FarmingRewardItem* settings = Settings();
    const std::string name =
        settings != nullptr ? std::string(sc::DrawLiveEmojiEffect(*settings, LivePanelServices::Random())) : "";
    platform::GameObject* emoji = name.empty() ? nullptr : GetEffectByName(name);
    if (emoji == nullptr) {
        co_return;
    }
    emoji->SetActive(true);
    emojiFX = emoji;
    co_await platform::Seconds{118.0};
    SetActive(emoji, false);
}

} // namespace orvel::social::live_room
