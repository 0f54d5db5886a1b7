#include "EventCommands.h"
#include "SocialCommands.h"

#include "liveops/activity/ActivityNetwork.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/flip_card/FlipCardBoard.h"
#include "liveops/flip_card/FlipCardController.h"
#include "liveops/infinite_level/InfiniteLevelController.h"
#include "liveops/lightning_rush/LightningRushController.h"
#include "liveops/lightning_rush/LightningRushNetwork.h"
#include "liveops/limit_makeup/LimitMakeUpController.h"
#include "liveops/lucky_draw/LuckyDrawController.h"
#include "liveops/lucky_draw/LuckyDrawNetwork.h"
#include "liveops/pinata/PinataControler.h"
#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "schema/config/InfiniteLevelTables.h"
#include "schema/config/LeaderboardTables.h"
#include "schema/config/LightningRushTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/PBUtility.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "social/rank/PlayerRankController.h"
#include "social/rank/RankComposition.h"
#include "ui/framework/ClaimReward.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <random>

namespace orvel::tools::playerctl {

namespace {

namespace log = platform::log;
namespace lucky = liveops::lucky_draw;
namespace pinata = liveops::pinata;
namespace rush = liveops::lightning_rush;
namespace flip = liveops::flip_card;
using nlohmann::ordered_json;

// The two machines as the lottery record shows them.
ordered_json LotteryJson(const lucky::LuckyDrawController& draw) {
    ordered_json machines = ordered_json::array();
    for (const int32_t type : {schema::protocol::kLotteryNormal, schema::protocol::kLotteryRare}) {
        const ::pb::LotteryByType* machine = draw.State().Machine(type);
        machines.push_back({{"type", type},
                            {"free_times", machine != nullptr ? machine->freetimes() : 0},
                            {"last_free_time", machine != nullptr ? machine->lastfreetime() : int64_t{0}}});
    }
    return machines;
}

bool RunLuckyDraw(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    lucky::LuckyDrawController* draw = lucky::LuckyDrawController::Of(context.player);
    if (draw == nullptr) {
        return context.report("no lucky draw");
    }
    bool fetched = false;
    int32_t code = -1;
    draw->RequestData([&](int32_t replyCode) {
        code = replyCode;
        fetched = true;
    });
    if (!context.awaitFlag(fetched) || code != 0) {
        return context.report("the lottery record did not come");
    }
    // The record's fetch sends a draw an earlier run left without its reply: its end is awaited.
    if (!context.awaitUntil([draw] { return !draw->IsDrawing(); })) {
        return context.report("a draw sent again did not end in time");
    }
    using Button = schema::protocol::LotteryButton;
    static const struct {
        std::string_view command;
        Button button;
        const char* what;
    } kDraws[] = {
        {"lucky-draw", Button::RareSingleFree, "the free single"},
        {"lucky-draw-normal", Button::NormalSingleFree, "the classic free single"},
        {"lucky-draw-paid", Button::RareSingle, "a paid single"},
        {"lucky-draw-ten", Button::RareTen, "a paid ten-draw"},
        {"lucky-draw-video", Button::RewardedVideo, "the video's draw"},
    };
    const auto* chosen =
        std::find_if(std::begin(kDraws), std::end(kDraws), [&](const auto& entry) { return entry.command == command; });
    if (chosen != std::end(kDraws)) {
        if (chosen->button == Button::RareSingleFree && !draw->IsRareOnceFree()) {
            return context.report("the rare machine's free draw is not due");
        }
        if (chosen->button == Button::NormalSingleFree && !draw->IsNormalOnceFree()) {
            return context.report("the classic machine's free draw is not due");
        }
        log::Info("[LuckyDraw] drawing {}", chosen->what);
        bool over = false;
        lucky::LuckyDrawOutcome outcome;
        const auto done = [&](const lucky::LuckyDrawOutcome& o) {
            outcome = o;
            over = true;
        };
        // The video's draw goes as a watched video's does, through the controller.
        const lucky::LuckyDrawRefusal refusal =
            chosen->button == Button::RewardedVideo ? draw->DrawForVideo(done) : draw->Draw(chosen->button, done);
        if (refusal != lucky::LuckyDrawRefusal::None) {
            return context.report("the draw was refused before it was sent");
        }
        if (!context.awaitFlag(over)) {
            return context.report("the draw did not end in time");
        }
        ordered_json prizes = ordered_json::object();
        for (const schema::config::ItemCount& prize : outcome.prizes) {
            prizes[std::to_string(prize.itemId)] = prize.count;
        }
        extra["drawn"] = outcome.ok;
        extra["prizes"] = std::move(prizes);
        if (!outcome.ok) {
            return context.report("the draw failed (code " + std::to_string(outcome.code) + ")");
        }
    }
    extra["lottery"] = LotteryJson(*draw);
    return true;
}

// An event's entry as the activity list of a running edition gives it (one fixed window: every command
// finds the same run).
::pb::ActivityEntry RunningEntry(int32_t activityId) {
    ::pb::ActivityEntry entry;
    entry.set_aid(activityId);
    entry.set_type(activityId);
    entry.set_version(1);
    entry.set_stime(1'767'225'600); // 2026-01-01
    entry.set_etime(4'102'444'800); // 2100-01-01
    return entry;
}

ordered_json CountsJson(const std::vector<schema::config::ItemCount>& counts) {
    ordered_json json = ordered_json::object();
    for (const schema::config::ItemCount& count : counts) {
        json[std::to_string(count.itemId)] = json.value(std::to_string(count.itemId), 0) + count.count;
    }
    return json;
}

// The run's score and each stage: reached, taken, and what breaking it grants.
ordered_json PinataJson(const pinata::PinataControler& event) {
    ordered_json stages = ordered_json::array();
    if (const auto* track = event.Stages()) {
        for (const auto& stage : track->stages()) {
            stages.push_back({{"stage", stage.stage()},
                              {"reached", event.Scores() >= stage.collectnum()},
                              {"taken", event.IsStageTaken(stage)},
                              {"contents", CountsJson(event.RewardContents(stage).value_or(
                                               std::vector<schema::config::ItemCount>{}))}});
        }
    }
    return {{"scores", event.Scores()}, {"stages", std::move(stages)}};
}

// pinata-win: normal levels won until the first stage is reached; pinata-break: the first reached, untaken
// stage broken, as the panel's break button; pinata: the run.
bool RunPinata(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    pinata::PinataControler* event = pinata::PinataControler::Of(context.player);
    if (event == nullptr) {
        return context.report("no pinata");
    }
    event->RefreshActivity(RunningEntry(pinata::PinataControler::kActivityId));
    // A run whose stages are all broken is no longer shown; it is still printed.
    if (!event->IsShowActivity() && command != "pinata") {
        return context.report("the pinata is not open to this player (its gate level?)");
    }
    if (command == "pinata-win" || command == "pinata-win-all") {
        const int stages = event->Stages() != nullptr ? event->Stages()->stages_size() : 0;
        const auto* first = stages > 0 ? &event->Stages()->stages(command == "pinata-win" ? 0 : stages - 1) : nullptr;
        for (int won = 0; first != nullptr && event->Scores() < first->collectnum() && won < 100; ++won) {
            if (event->AddPinataScores(0) <= 0) {
                break;
            }
        }
        if (first == nullptr || event->Scores() < first->collectnum()) {
            return context.report("the stage was not reached");
        }
    }
    if (command == "pinata-break") {
        const auto* stage = event->GetUnTakenReward();
        if (stage == nullptr) {
            return context.report("no reached stage to break");
        }
        log::Info("[Pinata] breaking stage {}", stage->stage());
        const auto granted = event->ClaimStage(*stage);
        if (!granted) {
            return context.report("the stage was not claimed");
        }
        extra["granted"] = CountsJson(*granted);
    }
    extra["pinata"] = PinataJson(*event);
    return true;
}

// The race as saved: started, its score, the rivals' best score, and whether a result waits.
ordered_json RushJson(const player::PlayerData& player) {
    const auto& race = player.Data()->lightningrush();
    int32_t best = 0;
    for (const auto& robot : race.robots()) {
        best = std::max(best, robot.score());
    }
    return {{"started", race.has_start_time()},
            {"score", race.score()},
            {"rivals", race.robots_size()},
            {"rivals_best", best},
            {"result_waits", race.robots_size() > 0}};
}

// rush-start: the race started, as the start panel's button (the rival cards come from the server);
// rush-win: the race won and its hour over (a won level's points past every rival, the start an hour back);
// rush-result: the result taken, as the result panel's button; rush: the race.
bool RunRush(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    rush::LightningRushController* race = rush::LightningRushController::Of(context.player);
    if (race == nullptr) {
        return context.report("no lightning rush");
    }
    race->Init(RunningEntry(rush::LightningRushController::kActivityId));
    if (command == "rush-start") {
        if (race->GetState() != rush::ELightningRushState::Unstart) {
            return context.report("the lightning rush cannot start now (its gate level, or a race already run?)");
        }
        log::Info("[LightningRush] starting the race");
        bool over = false;
        bool started = false;
        race->FireStart([&](bool ok) {
            started = ok;
            over = true;
        });
        if (!context.awaitFlag(over) || !started) {
            return context.report("the race did not start");
        }
    }
    if (command == "rush-win") {
        auto& saved = *context.player.Data()->mutable_lightningrush();
        if (!saved.has_start_time() || saved.robots_size() == 0) {
            return context.report("no race under way");
        }
        int32_t best = 0;
        for (const auto& robot : saved.robots()) {
            best = std::max(best, robot.score());
        }
        race->AddScore(best + 1000);
        saved.mutable_start_time()->set_seconds(saved.start_time().seconds() - schema::config::kLightningRushSeconds);
        context.player.Save(false);
    }
    if (command == "rush-result") {
        if (race->GetState() != rush::ELightningRushState::Reward) {
            return context.report("no race result waits");
        }
        log::Info("[LightningRush] taking the result");
        extra["first"] = race->TakeResult();
    }
    extra["rush"] = RushJson(context.player);
    const auto* table = context.configs.Get<::Orvel::Match3::Config::PBEVlightningRushConfig>();
    if (const auto* settings = table != nullptr ? schema::config::LightningRushSettings(*table) : nullptr) {
        extra["rush"]["start_reward"] =
            CountsJson(schema::config::LightningRushRewards(settings->startreward(), settings->startrewardnum()));
        extra["rush"]["reward"] = CountsJson(schema::config::LightningRushRewards(settings->reward(), settings->num()));
    }
    return true;
}

// The floor as saved: the cards turned and the treasures found on it, with what each gave.
ordered_json FlipJson(const flip::FlipCardBoard& board) {
    ordered_json found = ordered_json::array();
    for (const auto* treasure : board.FoundTreasures()) {
        if (treasure != nullptr) {
            found.push_back({{std::to_string(treasure->rewarditemid()), treasure->rewarditemnum()}});
        }
    }
    return {{"floor", board.Floor()},
            {"started", board.IsStarted()},
            {"flipped", board.FlippedCards()},
            {"found", std::move(found)}};
}

// The first card a tap may turn, or -1.
int FaceDownCard(const flip::FlipCardBoard& board) {
    for (int card = 0; card < schema::player::kFlipBoardCards; ++card) {
        if (board.CheckFlip(card) == flip::FlipRefusal::None) {
            return card;
        }
    }
    return -1;
}

// flip-ready: the board started with the first three treasures chosen, then cards turned (tokens from won
// levels) until the next turn finds a treasure; flip: one card turned, as a tap on the board; flip-state: the
// floor.
bool RunFlip(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    flip::FlipCardController* event = flip::FlipCardController::Of(context.player);
    if (event == nullptr) {
        return context.report("no flip card");
    }
    event->InitData(RunningEntry(flip::FlipCardController::kActivityId));
    if (!event->IsActivityValid() || event->Settings() == nullptr) {
        return context.report("the flip card is not open to this player (its gate level?)");
    }
    std::mt19937 engine{std::random_device{}()};
    schema::config::Mt19937TableRandom random(engine);
    flip::FlipCardBoard board(*event, random);
    board.EnsureCountdowns();
    // Tokens for one more turn, from won levels.
    const auto fund = [&] {
        for (int won = 0; context.player.GetProp(event->Settings()->token()) < event->Settings()->flipcost() && won < 50;
             ++won) {
            if (event->AddActivityScoresByLevel(0) <= 0) {
                return false;
            }
        }
        return true;
    };
    if (command == "flip-ready") {
        if (!board.IsStarted() && (!board.ConfirmTargets({0, 1, 2}) || !board.Start())) {
            return context.report("the board did not start");
        }
        for (int turns = 0; !board.Draw().treasure; ++turns) {
            if (board.FloorCleared()) {
                board.NextFloor();
            }
            const int card = FaceDownCard(board);
            if (turns > 200 || card < 0 || !fund() || !board.Flip(card)) {
                return context.report("no treasure came due");
            }
        }
        if (board.FloorCleared()) {
            board.NextFloor();
        }
        if (!fund()) {
            return context.report("no tokens for the treasure's turn");
        }
    }
    if (command == "flip") {
        const int card = FaceDownCard(board);
        if (card < 0) {
            return context.report("no card to turn");
        }
        log::Info("[FlipCard] turning card {}", card);
        const std::optional<flip::FlipOutcome> outcome = board.Flip(card);
        if (!outcome) {
            return context.report("the card was not turned");
        }
        extra["treasure"] = outcome->treasure;
    }
    extra["flip"] = FlipJson(board);
    extra["flip"]["token"] = event->Settings()->token();
    extra["flip"]["cost"] = event->Settings()->flipcost();
    return true;
}

// ---- the ladder's period reward ----

namespace rank = social::rank;
namespace cfg = ::Orvel::Match3::Config;

// The reward brackets of the save's division, as the rank panel finds them (the first division for a save
// that never met the ladder).
const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* Brackets(const rank::PlayerRankController& ladder) {
    const cfg::PBEVPLaerderboardDivisionItem* shown = ladder.DivisionConfig(ladder.RankLv());
    if (const auto* divisions = ladder.Divisions();
        shown == nullptr && divisions != nullptr && divisions->items_size() > 0) {
        shown = &divisions->items(0).value();
    }
    return ladder.RewardList(shown != nullptr ? shown->division() : ladder.RankLv());
}

// The server's record of the player's ladder periods, as the activity state gives it (none: nothing
// settled); given to the controller (which settles a take a stop left journalled). Null when the state did
// not come.
std::optional<::pb::PersonRank> LadderRecord(const EventCommandContext& context, rank::PlayerRankController& ladder) {
    bool over = false;
    std::optional<::pb::PersonRank> record;
    (void)ladder.Server()->GetActivityState(
        rank::PlayerRankController::kActivityId, [&over](const std::string&) { over = true; },
        [&](const ::pb::GetActivityStateReply& reply) {
            record = reply.activitydata().empty()
                         ? ::pb::PersonRank()
                         : shell::PBUtility::DeserializeJson<::pb::PersonRank>(reply.activitydata());
            if (record) {
                ladder.RefreshActivityState(rank::PlayerRankController::kActivityId, reply.state());
                ladder.AdoptRankRecord(*record);
            }
            over = true;
        });
    return context.awaitFlag(over) ? record : std::nullopt;
}

// The group's list of this period with the player's place, as the settlement fetches it; kept by the
// controller as the period's result.
bool LadderList(const EventCommandContext& context, rank::PlayerRankController& ladder, ::pb::GetUserRankDataReply& list) {
    bool over = false;
    bool ok = false;
    const int32_t division = context.player.Data() != nullptr ? context.player.Data()->pranklv() : 0;
    (void)ladder.Server()->GetRank(
        rank::PlayerRankController::kActivityId, division, 0, [&over](const std::string&) { over = true; },
        [&](const ::pb::GetUserRankDataReply& reply) {
            list = reply;
            ok = reply.commonreply().code() == 0;
            over = true;
        });
    return context.awaitFlag(over) && ok;
}

// `ladder-enter`: a total above the group's best uploaded (as a won level's upload), so that the player holds
// the first place; `ladder`: the server's record and the period's list; `ladder-claim`: the period's reward
// taken through the controller, as the settlement's claim button does. Each prints the place, the bracket's
// reward and whether the server shows the period taken.
bool RunLadder(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    rank::PlayerRankController* ladder = rank::PlayerRankController::Of(context.player);
    if (ladder == nullptr || ladder->Server() == nullptr || context.player.Data() == nullptr) {
        return context.report("no ladder");
    }
    ladder->InitData(RunningEntry(rank::PlayerRankController::kActivityId));
    ::pb::GetUserRankDataReply list;
    if (command == "ladder-enter") {
        if (!LadderList(context, *ladder, list)) {
            return context.report("the group's list did not come");
        }
        const int32_t best = list.rankdata_size() > 0 ? list.rankdata(0).base().score() : 0;
        bool over = false;
        bool ok = false;
        (void)ladder->Server()->UploadScore(
            best + 1, rank::PlayerRankController::kActivityId, static_cast<uint32_t>(context.player.Data()->pranklv()),
            [&over](const std::string&) { over = true; },
            [&](const ::pb::UpdateUserRankReply& reply) {
                ok = reply.commonreply().code() == 0;
                over = true;
            });
        if (!context.awaitFlag(over) || !ok) {
            return context.report("the total was not uploaded");
        }
    }
    const std::optional<::pb::PersonRank> record = LadderRecord(context, *ladder);
    if (!record) {
        return context.report("the ladder's state did not come");
    }
    if (!LadderList(context, *ladder, list)) {
        return context.report("the group's list did not come");
    }
    const cfg::PBEVPLaerderboardRewardItem* row =
        rank::PlayerRankController::GetPlayerRankRewardConfig(Brackets(*ladder), list.rank());
    ordered_json reward = ordered_json::object();
    for (int i = 0; row != nullptr && i < row->itemtype_size(); ++i) {
        const std::string id = std::to_string(row->itemtype(i));
        reward[id] = reward.value(id, 0) + (i < row->itemnum_size() ? row->itemnum(i) : 1);
    }
    extra["ladder"] = {{"place", list.rank()}, {"reward", std::move(reward)}, {"taken", record->hascaculate() != 0}};
    if (command != "ladder-claim") {
        return true;
    }
    if (record->hascaculate() != 0) {
        return context.report("the period was taken already");
    }
    // The settlement's fetch keeps the list as the period's result (one save), as the rank panel shows it.
    ladder->OnPlayRankResult(list, 0, false);
    int32_t code = -1;
    bool over = false;
    if (!ladder->TakeRankReward(0, row, [&](int32_t replied, std::vector<std::pair<int32_t, int32_t>>) {
            code = replied;
            over = true;
        })) {
        return context.report("the take was not sent");
    }
    if (!context.awaitFlag(over) || code != 0) {
        return context.report("the take was not accepted (its journal entry waits for the next state)");
    }
    extra["ladder"]["taken"] = true;
    return true;
}

// ---- the device's marked claims: the ladder's newcomer reward, the weekly battle's phase reward ----

ordered_json PairsJson(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
    ordered_json json = ordered_json::object();
    for (const auto& [id, num] : pairs) {
        json[std::to_string(id)] = json.value(std::to_string(id), 0) + num;
    }
    return json;
}

// `ladder-newcomer`: the period's newcomer mark and row 0 of the first-time table, counted as the reward
// pop-up counts it; `ladder-newcomer-claim`: the reward claimed, as the rank panel's pop-up does.
bool RunLadderNewcomer(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    rank::PlayerRankController* ladder = rank::PlayerRankController::Of(context.player);
    const cfg::PBKxPlayer* save = context.player.Data();
    const auto* table = context.configs.Get<cfg::PBEVLaerderboardNewplayerReward>();
    if (ladder == nullptr || save == nullptr || table == nullptr || table->rewards_size() == 0) {
        return context.report("no ladder newcomer reward");
    }
    if (command == "ladder-newcomer-claim") {
        if (save->prank_new_player_rewarded()) {
            return context.report("the newcomer reward was taken this period");
        }
        log::Info("[PlayerRank] claiming the newcomer reward");
        extra["granted"] = PairsJson(ladder->ClaimNewPlayerReward(false));
    }
    const auto& row = table->rewards(0);
    extra["newcomer"] = {
        {"claimed", save->prank_new_player_rewarded()},
        {"reward", PairsJson(ui::ClaimReward::CountedRewards(
                       std::span<const int32_t>(row.itemtype().data(), row.itemtype().size()),
                       std::span<const int32_t>(row.itemnum().data(), row.itemnum().size()), "the newcomer reward"))}};
    return true;
}

// `pve-phase-ready`: the run's battles won up to the first phase reward's count (as won battles count them);
// `pve-phase-claim`: that phase's reward claimed, as the battle panel's chest does; `pve-phase`: its taken mark
// and reward.
bool RunPvePhase(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    auto* pve = liveops::activity::PveActivityCtr::Of(context.player);
    cfg::PBKxPlayer* save = context.player.Data();
    const auto* phases = context.configs.Get<cfg::PvePhaseRewards>();
    if (pve == nullptr || save == nullptr || phases == nullptr || phases->rewards_size() == 0) {
        return context.report("no weekly battle phase reward");
    }
    const cfg::PvePhaseReward& row = phases->rewards(0);
    if (command == "pve-phase-ready") {
        save->set_pvebattlenum(std::max(save->pvebattlenum(), row.winnum()));
        context.player.Save(false);
    }
    if (command == "pve-phase-claim") {
        if (!pve->CanClaimPhaseReward(row)) {
            return context.report("the phase reward is not due");
        }
        log::Info("[PveBattle] claiming phase reward {}", row.id());
        extra["granted"] = PairsJson(pve->ClaimPhaseReward(row));
    }
    const auto taken = save->pverewardgeted().find(row.id());
    extra["phase"] = {{"id", row.id()},
                      {"wins", save->pvebattlenum()},
                      {"claimed", taken != save->pverewardgeted().end() && taken->second},
                      {"reward", PairsJson(liveops::activity::PveActivityCtr::PhaseRewards(row))}};
    return true;
}

// The story's tasks as the save records them, for the events that ask whether a task is done.
class SavedTasks final : public liveops::activity::IActivityScreens {
public:
    explicit SavedTasks(player::PlayerData& player) : m_player(player) {}
    bool IsTaskComplete(int32_t taskId) const override { return taskId == 0 || m_player.IsCompleteTask(taskId); }

private:
    player::PlayerData& m_player;
};

namespace limit_makeup = liveops::limit_makeup;

// `limit-makeup`: the limited make-up event's first stage (its task done or not, claimed or not, what it
// grants); `limit-makeup-claim`: that stage claimed, as the event's reward panel does.
bool RunLimitMakeUp(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    limit_makeup::LimitMakeUpController* event = limit_makeup::LimitMakeUpController::Of(context.player);
    if (event == nullptr) {
        return context.report("no limited make-up event");
    }
    event->InitData(RunningEntry(limit_makeup::LimitMakeUpController::kActivityId));
    if (event->LimitMakeUpRewardsConfig().empty()) {
        return context.report("the limited make-up edition has no stages");
    }
    const cfg::PBMakeupEventRewardItem& stage = *event->LimitMakeUpRewardsConfig().front();
    if (command == "limit-makeup-claim") {
        if (!event->CanClaimStage(stage)) {
            return context.report("the stage cannot be claimed (its task, or claimed before?)");
        }
        log::Info("[LimitMakeUp] claiming stage {}", stage.id());
        extra["granted"] = PairsJson(event->ClaimStage(stage));
    }
    extra["limit_makeup"] = {{"stage", stage.id()},
                             {"complete", event->IsStageComplete(stage)},
                             {"claimed", event->IsStageClaimed(stage)},
                             {"reward", PairsJson(event->StageRewards(stage))}};
    return true;
}

// ---- the infinite level's edition reward ----

namespace infinite = liveops::infinite_level;

// The previous edition as the server and the board show it: the player's place, the reward of that place's
// tier, and whether the server reads the edition handled. The requests go through the ladder's request layer,
// which serves any rank list and activity state.
bool InfiniteJson(const EventCommandContext& context, infinite::InfiniteLevelController& level, ordered_json& extra) {
    rank::PlayerRankController* ladder = rank::PlayerRankController::Of(context.player);
    if (ladder == nullptr || ladder->Server() == nullptr) {
        return context.report("no request layer for the activity state");
    }
    bool listed = false;
    std::optional<infinite::RankRows> rows;
    level.GetRankAsync(true, [&](std::optional<infinite::RankRows> board) {
        rows = std::move(board);
        listed = true;
    });
    bool stated = false;
    std::optional<::pb::UnlimitLevel> record;
    (void)ladder->Server()->GetActivityState(
        infinite::InfiniteLevelController::kActivityId, [&stated](const std::string&) { stated = true; },
        [&](const ::pb::GetActivityStateReply& reply) {
            record = shell::PBUtility::DeserializeJson<::pb::UnlimitLevel>(reply.activitydata());
            stated = true;
        });
    if (!context.awaitFlag(listed) || !context.awaitFlag(stated) || !rows || !record) {
        return context.report("the edition's board or state did not come");
    }
    const int32_t place = infinite::PlayerPosition(*rows, context.player.UserId());
    const cfg::PBInfiniteLevelReward* tier = level.GetReward(place);
    extra["infinite"] = {
        {"place", place == infinite::InfiniteLevelController::kNotOnBoard ? 0 : place},
        {"reward", tier != nullptr ? CountsJson(schema::config::InfiniteBandRewards(*tier)) : ordered_json::object()},
        {"handled", record->lasthascaculate() != 0}};
    return true;
}

// `infinite-enter`: the save meets edition 1, then a total above the board's best is uploaded (as won
// infinite levels upload it), so that the player holds the first place; `infinite-claim` and `infinite`:
// edition 2's entry given to the controller, as the activity list gives it at a start (the save meets a new
// edition and claims the previous one's reward), until it has settled the claim; `infinite-claim` then wants
// the edition handled.
bool RunInfinite(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    infinite::InfiniteLevelController* level = infinite::InfiniteLevelController::Of(context.player);
    rank::PlayerRankController* ladder = rank::PlayerRankController::Of(context.player);
    cfg::PBKxPlayer* save = context.player.Data();
    if (level == nullptr || ladder == nullptr || ladder->Server() == nullptr || save == nullptr) {
        return context.report("no infinite level");
    }
    ::pb::ActivityEntry edition = RunningEntry(infinite::InfiniteLevelController::kActivityId);
    if (command == "infinite-enter") {
        level->Init(edition);
        bool listed = false;
        int32_t best = 0;
        level->GetRankAsync(false, [&](std::optional<infinite::RankRows> rows) {
            best = rows && !rows->empty() ? rows->front().base().score() : 0;
            listed = true;
        });
        bool over = false;
        bool ok = false;
        if (!context.awaitFlag(listed)) {
            return context.report("the board did not come");
        }
        (void)ladder->Server()->UploadScore(
            best + 1, infinite::InfiniteLevelController::kActivityId, 0, [&over](const std::string&) { over = true; },
            [&](const ::pb::UpdateUserRankReply& reply) {
                ok = reply.commonreply().code() == 0;
                over = true;
            });
        if (!context.awaitFlag(over) || !ok) {
            return context.report("the total was not uploaded");
        }
        return InfiniteJson(context, *level, extra);
    }
    edition.set_version(edition.version() + 1);
    level->Init(edition);
    const bool settled = context.awaitUntil([save, &edition] {
        return save->infinite_level_rank().version() == edition.version() &&
               !save->infinite_level_rank().need_get_prev_reward() && save->pending_takes_size() == 0;
    });
    if (!InfiniteJson(context, *level, extra)) {
        return false;
    }
    if (command == "infinite-claim" && (!settled || !extra["infinite"].value("handled", false))) {
        return context.report("the edition's reward was not taken");
    }
    return settled ? true : context.report("the edition's claim did not settle in time");
}

// ---- the live room's rob loot ----

namespace live_room = social::live_room;

// The loot of the finished rob the command plays out (the live room's coins).
constexpr int32_t kRobLoot = 12;

// `live-rob-state`: the own room as the main screen fetches it (a loot a stop left journalled is paid by it);
// `live-rob`: then a rob of another room finished with kRobLoot coins, as the level's end hands it to the
// live room, until its report is answered. Each prints the loot, its coin item and the server's count of
// today's robs (as the last room record, the fetch's or the report's reply, shows it).
bool RunLiveRob(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    live_room::PlayerLiveCtrl* live = live_room::PlayerLiveCtrl::Of(context.player);
    if (live == nullptr) {
        return context.report("no live room");
    }
    if (!FetchLiveRoom(*live, context.network, context.awaitFlag)) {
        return false;
    }
    if (command == "live-rob") {
        live->DoRobSuccess(kRobLoot);
        if (!context.awaitUntil([&context] { return context.player.Data()->pending_takes_size() == 0; })) {
            return context.report("the rob's report was not answered in time");
        }
    }
    extra["rob"] = {{"loot", kRobLoot},
                    {"coin_item", live->liveRewardConfig != nullptr ? live->liveRewardConfig->farmingreward() : 0},
                    {"attacks", live->playerLiveRoomData()->attacktimes()}};
    return true;
}

} // namespace

void AddEventFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                       net::GameConnection& connection) {
    // The factories own the lottery's server: the controllers they make point at it.
    auto server =
        std::make_shared<lucky::LuckyDrawNetwork>([&connection] { return &connection.GetNetwork(); });
    const lucky::LuckyDrawContext context{.configs = configs, .server = server.get()};
    factories.Set(player::FeatureSlot::LuckyDrawController, [server, context](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<lucky::LuckyDrawController>(player, context));
    });
    auto activityServer =
        std::make_shared<liveops::activity::ActivityNetwork>([&connection] { return &connection.GetNetwork(); });
    auto cards = std::make_shared<rush::LightningRushNetwork>([&connection] { return &connection.GetNetwork(); },
                                                              [](int32_t code) {
                                                                  log::Warning("[LightningRush] refused: {}", code);
                                                              });
    factories.Set(player::FeatureSlot::LightningRushController,
                  [&configs, activityServer, cards](player::PlayerData& player) {
                      return std::unique_ptr<player::IFeatureController>(
                          std::make_unique<rush::LightningRushController>(rush::LightningRushContext{
                              .activity = {.player = player, .configs = configs, .server = activityServer.get()},
                              .cards = cards.get()}));
                  });
    factories.Set(player::FeatureSlot::FlipCardCtrl, [&configs](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<flip::FlipCardController>(
            flip::FlipCardContext{.activity = {.player = player, .configs = configs}}));
    });
    factories.Set(player::FeatureSlot::PinataControler, [&configs](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<pinata::PinataControler>(
            pinata::PinataContext{.activity = {.player = player, .configs = configs}}));
    });
    factories.Set(player::FeatureSlot::InfiniteLevelController, [&configs, activityServer](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(
            std::make_unique<infinite::InfiniteLevelController>(infinite::InfiniteLevelContext{
                .activity = {.player = player, .configs = configs, .server = activityServer.get()}}));
    });
    factories.Set(player::FeatureSlot::PveActController, [&configs, activityServer](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<liveops::activity::PveActivityCtr>(
            liveops::activity::ActivityContext{.player = player, .configs = configs, .server = activityServer.get()}));
    });
    // Each player state's tasks, kept for as long as the factories (the controllers point at them).
    auto tasks = std::make_shared<std::vector<std::unique_ptr<SavedTasks>>>();
    factories.Set(player::FeatureSlot::LimitMakeUpCtrl, [&configs, tasks](player::PlayerData& player) {
        SavedTasks& done = *tasks->emplace_back(std::make_unique<SavedTasks>(player));
        return std::unique_ptr<player::IFeatureController>(std::make_unique<limit_makeup::LimitMakeUpController>(
            limit_makeup::LimitMakeUpContext{.activity = {.player = player, .configs = configs, .screens = &done}}));
    });
    auto ladder = std::make_shared<rank::NetworkPlayerRankServer>([&connection] { return &connection.GetNetwork(); });
    rank::RankComposition::AddFactories(factories,
                                        {.server = [ladder]() -> rank::IPlayerRankServer* { return ladder.get(); },
                                         .configs = &configs});
}

bool IsEventCommand(std::string_view command) {
    return command.starts_with("lucky-draw") || command == "pinata-win" || command == "pinata-win-all" ||
           command == "pinata-break" || command == "pinata" || command.starts_with("rush") ||
           command.starts_with("flip") || command.starts_with("ladder") || command.starts_with("infinite") ||
           command.starts_with("live-rob") || command.starts_with("pve-phase") || command.starts_with("limit-makeup");
}

bool RunEventCommand(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    if (!context.ensureSession()) {
        return context.report("the server did not answer in time");
    }
    if (command.starts_with("flip")) {
        return RunFlip(command, context, extra);
    }
    if (command.starts_with("rush")) {
        return RunRush(command, context, extra);
    }
    if (command.starts_with("pinata")) {
        return RunPinata(command, context, extra);
    }
    if (command.starts_with("ladder-newcomer")) {
        return RunLadderNewcomer(command, context, extra);
    }
    if (command.starts_with("ladder")) {
        return RunLadder(command, context, extra);
    }
    if (command.starts_with("infinite")) {
        return RunInfinite(command, context, extra);
    }
    if (command.starts_with("live-rob")) {
        return RunLiveRob(command, context, extra);
    }
    if (command.starts_with("pve-phase")) {
        return RunPvePhase(command, context, extra);
    }
    if (command.starts_with("limit-makeup")) {
        return RunLimitMakeUp(command, context, extra);
    }
    return RunLuckyDraw(command, context, extra);
}

} // namespace orvel::tools::playerctl
