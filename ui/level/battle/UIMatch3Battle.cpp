/*
 * Settles a level played against an opponent or as a rob, and fills the battle's labels and
 * pictures. A win enters through PvpLevelSettlement and a loss through ExitFromPVP, which hands a
 * rob on to ExitFromLivingRoom. Robs end in FinishRob, while other battles save their record and
 * then open a result panel. Panels and live room calls go through Services(), which SetServices
 * can replace. The opening parameters are mostly read, but the live argument inside them, op.op,
 * is also written to.
 */
#include "ui/level/battle/UIMatch3Battle.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/FeatureInterfaces.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIReference.h"
#include "ui/framework/counters/DoTweenExtension.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/seams/UIServices.h"
#include "schema/protocol/LiveRoomRules.h"
#include "ui/level/seams/LevelServices.h"

#include "PBUser.pb.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace orvel::ui::level {

namespace log = platform::log;

namespace {

ILevelBattleServices g_defaultServices;
struct UIMatch3BattleSeam {
    ILevelBattleServices* services = nullptr;
};
UIMatch3BattleSeam& UIMatch3BattleState() {
    return platform::ContextSlot<UIMatch3BattleSeam>();
}

PvpResultOpenParam ResultParam(const UIMatch3::OpenParam& op, bool success) {
    PvpResultOpenParam param;
    param.IsSuccess = success;
    param.MakeUpData = op.makeUpData;
    param.OpponentMakeUpData = op.opponentMakeUpData;
    param.Match3Param = op;
    param.Level = op.level;
    param.MovesOrigin = op.baseSteps;
    // 20 base steps and a limit of 25 give a buff of 5; the comparison gives 0 instead of a
    // difference below zero when the limit is smaller or is 0.
    param.MovesBuff = op.limitSteps > op.baseSteps ? op.limitSteps - op.baseSteps : 0;
    return param;
}

// The rob's coins and its report: the live argument records them, the live room hears of it and the rob
// result opens.
// The loot as the result panel grants it (an int32 item count).
int32_t ClampedLoot(int64_t loot) {
    return static_cast<int32_t>(std::min<int64_t>(loot, std::numeric_limits<int32_t>::max()));
}

void FinishRob(const UIMatch3::OpenParam& op, bool success, int32_t robCoins) {
    ILevelBattleServices& services = UIMatch3Battle::Services();
    // The live argument, which callers have tested for null, is filled in before the panel gets
    // it. Its codes run opposite to the event's: robed is 2 for a win and 1 for a loss, while the
    // event's last argument is 1 for a win and 2 for a loss.
    op.op->robed = success ? 2 : 1;
    op.op->robedCoins = robCoins;
    services.PostLivingRoomEvent(UIMatch3Battle::kLootEndEvent, robCoins, success ? 1 : 2);
    services.PushPanel(UIMatch3Battle::kLiveRobFinish,
                       LiveRobFinishOpenParam{.op = op.op, .IsSuccess = success, .robCoins = robCoins});
    services.DoRobSuccess(robCoins);
}

// The ranked battle's end: its record and its make-up money are one claim of the battle's controller. Without
// the controller the record is saved alone and nothing is paid.
int32_t SettleRankedBattle(player::PlayerData& player, bool won, const std::function<void()>& record) {
    auto* ranked = player.Controllers().Get<player::IRankedBattleRewards>(player::FeatureSlot::RankPvpCtrl);
    if (ranked != nullptr) {
        return ranked->SettleBattle(won, record);
    }
    log::Warning("[Match3] no ranked battle controller: the battle's make-up money is not paid");
    record();
    return 0;
}

} // namespace

void ILevelBattleServices::PushPanel(std::string_view uiName, std::any param) {
    if (UIManager* panels = LevelServices::Panels()) {
        panels->Push(uiName, std::move(param));
    } else {
        log::Warning("[Match3] no panel manager: the battle's {} is not shown", uiName);
    }
}

ILevelBattleServices& UIMatch3Battle::Services() {
    return UIMatch3BattleState().services != nullptr ? *UIMatch3BattleState().services : g_defaultServices;
}

// Keeps the bare pointer: the services must outlive their use here, and null brings the default
// back.
void UIMatch3Battle::SetServices(ILevelBattleServices* services) {
    UIMatch3BattleState().services = services;
}

int32_t UIMatch3Battle::RobCoinsWon(int32_t canRobCoins, int32_t buffType) {
    return ClampedLoot(schema::protocol::RobLoot(canRobCoins, true, buffType == kDoubleRoamCoin));
}

int32_t UIMatch3Battle::RobCoinsLost(int32_t canRobCoins, int32_t buffType) {
    // A lost rob always pays its consolation, even of a room that had nothing left.
    return std::max(1, ClampedLoot(schema::protocol::RobLoot(canRobCoins, false, buffType == kDoubleRoamCoin)));
}

// Entries that are not whole int32 numbers are dropped silently: "12,,7x,30" gives 12 and 30.
std::vector<int32_t> UIMatch3Battle::ParseMakeUpIds(std::string_view text) {
    std::vector<int32_t> ids;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        int32_t id = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        // from_chars stops at the first character it cannot use and skips no leading spaces. The
        // end test therefore rejects 7x, and the error test rejects an entry that starts with a
        // space or is too large for int32.
        if (error == std::errc() && end == entry.data() + entry.size() && !entry.empty()) {
            ids.push_back(id);
        }
        // Ends at the last entry: npos + 1 wraps to 0, so remove_prefix would take nothing and the
        // loop would not end.
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return ids;
}

std::string_view UIMatch3Battle::ResultPanel(uint32_t rankId) {
    return rankId == kRankedBattle ? kRankPvpResult : kPveMatchResult;
}

// Prepares the label to count up to fullSteps when a fly to it completes. A call with baseSteps 0
// cancels what an earlier call set up, and a FlyTarget already on the label is reused instead of
// adding a second.
void UIMatch3Battle::AwaitMoveBonus(platform::ui::Text& label, platform::ui::Camera* boardCamera, uint32_t baseSteps,
                                    int32_t fullSteps) {
    platform::GameObject& object = *label.GetGameObject();
    FlyTarget* target = object.GetComponent<FlyTarget>();
    if (baseSteps == 0) {
        if (target != nullptr) {
            target->Unregister();
            target->id = 0;
            target->onFlyComplete = nullptr;
        }
        return;
    }
    if (target == nullptr) {
        target = FlyTarget::AddFlyTarget(object, kMoveBonusFlyId, boardCamera);
    } else {
        target->targetCamera = boardCamera;
        target->Register(kMoveBonusFlyId);
    }
    // The fly may complete after the label is gone, so the callback tests a reference instead of
    // keeping a pointer.
    const platform::ObjectRef<platform::ui::Text> ref(&label);
    target->onFlyComplete = [ref, fullSteps](int) {
        if (platform::ui::Text* text = ref.Get()) {
            CountUpMoveBonus(*text, fullSteps);
        }
    };
}

void UIMatch3Battle::CountUpMoveBonus(platform::ui::Text& label, int32_t fullSteps) {
    int32_t shown = 0;
    const std::string text = label.GetText();
    std::string digits;
    // Takes the start value out of the shown text: "+15" starts at 15. All digits are joined, so
    // the label should hold one number; without digits the count starts at 0.
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), shown);
    DoTweenExtension::DoCounter(label, shown, fullSteps, kMoveBonusSeconds);
    if (auto* transform = label.GetGameObject()->GetComponent<platform::ui::Transform>()) {
        transform->SetLocalScale({kMoveBonusScale, kMoveBonusScale, 1.0f});
        platform::ui::Tweens::DOScale(transform, 1.0f, kMoveBonusSeconds);
    }
}

void UIMatch3Battle::CountUpAddedMoves(platform::ui::Text* label, platform::GameObject* effect, int32_t steps) {
    // Hidden first, so an effect left on by a count that is cut off below does not stay up while
    // the new one waits.
    if (effect != nullptr) {
        effect->SetActive(false);
    }
    if (label == nullptr) {
        return;
    }
    const platform::ObjectRef<platform::GameObject> shown(effect);
    // Two counters on one label would overwrite each other's text.
    platform::ui::Tweens::Kill(label);
    DoTweenExtension::DoCounter(*label, 0, steps, 1.0f)
        .SetEase(platform::ui::Ease::InOutCubic)
        .SetDelay(0.1f)
        .OnStart([shown] {
            if (platform::GameObject* object = shown.Get()) {
                object->SetActive(true);
            }
        })
        .OnComplete([shown] {
            if (platform::GameObject* object = shown.Get()) {
                object->SetActive(false);
            }
        });
}

void UIMatch3Battle::ShowBattleBackground(platform::GameObject& background, const UIMatch3::OpenParam& op) {
    const UIReference* refs = background.GetComponentInChildren<UIReference>(true);
    if (refs == nullptr) {
        // The step frame shows both players' pictures; a background may add its own, or not.
        log::Info("[Match3] the battle background {} has no portraits of its own", op.match3Bg);
        return;
    }
    // Slots 0 and 1 of the references hold the pictures and 2 and 3 the names, the player's own
    // first in both pairs.
    const std::string* textures[] = {&op.selfTex, &op.opponentTex};
    for (int i = 0; i < 2; ++i) {
        if (auto* image = refs->Get<platform::ui::RawImage>(i)) {
            image->SetTexture(*textures[i]);
            image->SetNativeSize();
        }
    }
    // Names players wrote (the opponent's comes from the server).
    const std::string* names[] = {&op.selfName, &op.opponentName};
    for (int i = 0; i < 2; ++i) {
        platform::ui::SetPlainName(refs->Get<platform::ui::Text>(i + 2), *names[i]);
    }
}

void UIMatch3Battle::ShowPortrait(platform::ui::RawImage* image, const std::string& texture) {
    if (image == nullptr) {
        return;
    }
    image->SetTexture(texture);
    image->SetNativeSize();
    if (auto* rect = image->GetRectTransform()) {
        // SetNativeSize has just set this size, so a repeated call starts from the picture again
        // and does not shrink it further.
        const platform::ui::Vector2 native = rect->GetSizeDelta();
        const float longest = std::max(native.x, native.y);
        // Scales by kPortraitScale, or by less when the longer side would then exceed
        // kPortraitSlot. Were the scale 0.5 and the slot 100, a 400 by 200 picture would take 0.25
        // and become 100 by 50. A picture without a size skips the division.
        const float scale = longest > 0.0f ? std::min(kPortraitScale, kPortraitSlot / longest) : kPortraitScale;
        rect->SetSizeDelta({native.x * scale, native.y * scale});
    }
}

void UIMatch3Battle::PvpLevelSettlement(const UIMatch3::OpenParam& op) {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return;
    }
    // Captures locals by reference, so it has to run before this function returns. A battle with a
    // move limit also clears the saved opponent, which ExitFromPVP stores on a loss.
    const auto record = [&] {
        player->AddPveNum(op.rankId, op.makeUpData, op.PvpScore);
        if (op.limitSteps != 0) {
            player->ClearPveOpponentData();
        }
    };
    // A ranked battle's result pays: only one that shows it (a move limit, no rob).
    int32_t money = 0;
    if (op.rankId == kRankedBattle && op.limitSteps != 0 && !op.op) {
        money = SettleRankedBattle(*player, true, record);
    } else {
        record();
    }
    // Without a move limit the win is recorded but shows no result.
    if (op.limitSteps == 0) {
        return;
    }
    if (op.op) {
        const int32_t robCoins = RobCoinsWon(op.op->canRobCoins, Services().LiveBuffType());
        FinishRob(op, true, robCoins);
        return;
    }
    if (op.rankId != kMakeUpBattle && op.rankId != kRankedBattle) {
        // A kind without a result panel of its own still ends on a result, as a lost battle does.
        log::Info("[Match3] battle kind {} won: the battle result shows", op.rankId);
    }
    PvpResultOpenParam param = ResultParam(op, true);
    param.PveScore = op.PvpScore;
    param.MakeUpMoney = money;
    Services().PushPanel(ResultPanel(op.rankId), std::move(param));
}

void UIMatch3Battle::ExitFromPVP(bool exit) {
    const UIMatch3* screen = UIMatch3::Current();
    if (screen == nullptr || !screen->openParam() || screen->openParam()->level <= 0) {
        return;
    }
    // A copy, because the screen's parameters may change or go away while the calls below run.
    const UIMatch3::OpenParam op = *screen->openParam();
    if (op.op) {
        ExitFromLivingRoom(exit);
        return;
    }
    int32_t money = 0;
    // Without a player nothing is saved or paid, but the result panel is still pushed;
    // PvpLevelSettlement returns early in that case.
    if (player::PlayerData* player = UIServices::Player()) {
        const auto record = [&] {
            player->SavePveOpponentData(::pb::SimpleUser(), ParseMakeUpIds(op.opponentMakeUpData), op.opponentName,
                                        op.level, static_cast<int32_t>(op.baseSteps));
        };
        if (op.rankId == kRankedBattle) {
            money = SettleRankedBattle(*player, false, record);
        } else {
            record();
        }
    }
    PvpResultOpenParam param = ResultParam(op, false);
    param.SimpleUser = op.simpleUser;
    param.MakeUpMoney = money;
    Services().PushPanel(ResultPanel(op.rankId), std::move(param));
}

void UIMatch3Battle::ExitFromLivingRoom(bool exit) {
    const UIMatch3* screen = UIMatch3::Current();
    if (screen == nullptr || !screen->openParam()) {
        return;
    }
    const UIMatch3::OpenParam op = *screen->openParam();
    // Leaving makes no loot report: BackMeta runs first, then the live panel is pushed with the
    // same live argument. Otherwise the rob counts as lost and pays its consolation.
    if (exit) {
        UIMatch3::BackMeta();
        if (op.op) {
            Services().PushPanel(kPlayerLive, op.op);
        }
        return;
    }
    if (!op.op) {
        return;
    }
    FinishRob(op, false, RobCoinsLost(op.op->canRobCoins, Services().LiveBuffType()));
}

} // namespace orvel::ui::level
