#include "EventCommands.h"

#include "liveops/activity/ActivityNetwork.h"
#include "liveops/flip_card/FlipCardBoard.h"
#include "liveops/flip_card/FlipCardController.h"
#include "liveops/lightning_rush/LightningRushController.h"
#include "liveops/lightning_rush/LightningRushNetwork.h"
#include "liveops/lucky_draw/LuckyDrawController.h"
#include "liveops/lucky_draw/LuckyDrawNetwork.h"
#include "liveops/pinata/PinataControler.h"
#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "schema/config/LightningRushTables.h"

#include <memory>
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
    if (command == "lucky-draw") {
        if (!draw->IsRareOnceFree()) {
            return context.report("the rare machine's free draw is not due");
        }
        log::Info("[LuckyDraw] drawing the free single");
        bool over = false;
        lucky::LuckyDrawOutcome outcome;
        const lucky::LuckyDrawRefusal refusal =
            draw->Draw(schema::protocol::LotteryButton::RareSingleFree, [&](const lucky::LuckyDrawOutcome& o) {
                outcome = o;
                over = true;
            });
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
    if (!event->IsShowActivity()) {
        return context.report("the pinata is not open to this player (its gate level?)");
    }
    if (command == "pinata-win") {
        const auto* first = event->Stages() != nullptr && event->Stages()->stages_size() > 0
                                ? &event->Stages()->stages(0)
                                : nullptr;
        for (int won = 0; first != nullptr && event->Scores() < first->collectnum() && won < 100; ++won) {
            if (event->AddPinataScores(0) <= 0) {
                break;
            }
        }
        if (first == nullptr || event->Scores() < first->collectnum()) {
            return context.report("the first stage was not reached");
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
}

bool IsEventCommand(std::string_view command) {
    return command == "lucky-draw" || command == "lucky-draw-state" || command == "pinata-win" ||
           command == "pinata-break" || command == "pinata" || command.starts_with("rush") ||
           command.starts_with("flip");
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
    return RunLuckyDraw(command, context, extra);
}

} // namespace orvel::tools::playerctl
