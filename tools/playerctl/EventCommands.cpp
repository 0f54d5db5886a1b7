#include "EventCommands.h"

#include "liveops/lucky_draw/LuckyDrawController.h"
#include "liveops/lucky_draw/LuckyDrawNetwork.h"
#include "liveops/pinata/PinataControler.h"
#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"

#include <memory>

namespace orvel::tools::playerctl {

namespace {

namespace log = platform::log;
namespace lucky = liveops::lucky_draw;
namespace pinata = liveops::pinata;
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

// The pinata's entry as the activity list of a running edition gives it (one fixed window: every command
// finds the same run).
::pb::ActivityEntry PinataEntry() {
    ::pb::ActivityEntry entry;
    entry.set_aid(pinata::PinataControler::kActivityId);
    entry.set_type(pinata::PinataControler::kActivityId);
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
    event->RefreshActivity(PinataEntry());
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
    factories.Set(player::FeatureSlot::PinataControler, [&configs](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<pinata::PinataControler>(
            pinata::PinataContext{.activity = {.player = player, .configs = configs}}));
    });
}

bool IsEventCommand(std::string_view command) {
    return command == "lucky-draw" || command == "lucky-draw-state" || command == "pinata-win" ||
           command == "pinata-break" || command == "pinata";
}

bool RunEventCommand(std::string_view command, const EventCommandContext& context, ordered_json& extra) {
    if (!context.ensureSession()) {
        return context.report("the server did not answer in time");
    }
    if (command.starts_with("pinata")) {
        return RunPinata(command, context, extra);
    }
    return RunLuckyDraw(command, context, extra);
}

} // namespace orvel::tools::playerctl
