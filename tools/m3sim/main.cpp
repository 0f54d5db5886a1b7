// m3sim: runs one match-three level headless and prints how it ended. See --help.

#include "match3/engine/board/chessboard/Chessboard.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/program/ProgramOptions.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "tools/m3sim/Environment.h"
#include "tools/m3sim/HintPlayer.h"
#include "tools/m3sim/InputScript.h"
#include "tools/m3sim/LevelSession.h"
#include "tools/m3sim/ReplayDriver.h"
#include "tools/m3sim/StateHash.h"

#include <fmt/format.h>

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>

#ifndef ORVEL_DEFAULT_ASSETS
#define ORVEL_DEFAULT_ASSETS "assets"
#endif

using namespace orvel;
using namespace orvel::tools::m3sim;

namespace {

std::string UsageText() {
    return fmt::format(R"(Usage: m3sim [LEVEL] [options]
Runs one match-three level headless and prints the result, the moves, the goals, the ticks and a
state hash (board, goals, moves, generator and spawn state: what a resumed level restores).

  LEVEL              a level of the asset folder by name (PBLevelDef_main_3, main_3, or 3 for a
                     main level), or the path of a level file (.pb or .json); with --replay the
                     recording's own level is played when LEVEL is left out
  --assets DIR       the asset folder (default: {}, the built content; a content
                     folder with .json tables works too)
  --script FILE      scripted inputs (format below)
  --replay FILE      plays a recording (the JSON of a PBLevelReplayDef) back from its seed
  --bot              plays the engine's own move hints (and serves tutorial steps) until the
                     level ends
  --scan-bot         plays by trying every neighbouring swap in turn whenever the board takes
                     a move
  --record FILE      writes the run's recording as JSON
  --challenge N      the attempt number, which picks among the level's fixed seeds (default 1)
  --host-seed N      the host random source's seed, for levels that name no seed (default 1)
  --mode MODE        plays the level as its level set does: main (default), hard, superhard,
                     gold or infinity
  --force            plays a --replay on the LEVEL given even when it was recorded on another
                     level (with a warning); without it that is refused
  --max-ticks N      stops after N ticks (default 20000)
  --hashes           prints the state hash after every tick
  --quiet            only the summary lines, no engine log
  --help             show this text
  --version          show the program's version

Replays: a recording holds the level, the seed, the pre-level boosters and every input by tick.
Boosters queued for the board together with bought moves are not recorded, so a replay is
faithful only for runs that bought no boosters on the board. A run started from a recording
appends its own inputs to it: --record then writes the recording with both.

)",
                       ORVEL_DEFAULT_ASSETS) +
           InputScriptHelp();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "m3sim: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string levelArg, assets = ORVEL_DEFAULT_ASSETS, scriptPath, replayPath, recordPath;
    bool bot = false, scanBot = false, printHashes = false, quiet = false, force = false;
    std::string modeName = "main";
    int32_t challenge = 1, hostSeed = 1, maxTicks = 20000;
    std::vector<std::string> words;
    platform::program::ProgramOptions commandLine("m3sim", UsageText());
    commandLine.Text("--assets", assets);
    commandLine.Text("--script", scriptPath);
    commandLine.Text("--replay", replayPath);
    commandLine.Text("--record", recordPath);
    commandLine.Flag("--bot", bot);
    commandLine.Flag("--scan-bot", scanBot);
    commandLine.Number("--challenge", challenge, INT32_MIN, INT32_MAX, "a whole number");
    commandLine.Number("--host-seed", hostSeed, INT32_MIN, INT32_MAX, "a whole number");
    commandLine.Number("--max-ticks", maxTicks, 1, INT32_MAX, "a count of ticks (1 or more)");
    commandLine.Flag("--hashes", printHashes);
    commandLine.Flag("--quiet", quiet);
    commandLine.Flag("--force", force);
    commandLine.Text("--mode", modeName);
    commandLine.Words(words);
    if (const std::optional<int> exit = commandLine.Parse(argc, argv)) {
        return *exit;
    }
    if (words.size() > 1) {
        return Fail(fmt::format("bad argument '{}': one level at most (see --help)", words[1]));
    }
    levelArg = words.empty() ? std::string() : words[0];
    if (static_cast<int>(bot) + scanBot + !scriptPath.empty() + !replayPath.empty() > 1) {
        return Fail("choose one of --script, --replay, --bot and --scan-bot");
    }
    if (levelArg.empty() && replayPath.empty()) {
        return Fail("no level given (see --help)");
    }
    struct Mode {
        const char* Name;
        match3::ELevelType Type;
        match3::ELevelMode Mode;
    };
    constexpr Mode kModes[] = {
        {"main", match3::ELevelType::Main, match3::ELevelMode::Normal},
        {"hard", match3::ELevelType::Main, match3::ELevelMode::Hard},
        {"superhard", match3::ELevelType::Main, match3::ELevelMode::SuperHard},
        {"gold", match3::ELevelType::Gold, match3::ELevelMode::Endless},
        {"infinity", match3::ELevelType::Infinity, match3::ELevelMode::Infinity},
    };
    const Mode* mode = nullptr;
    for (const Mode& m : kModes) {
        mode = modeName == m.Name ? &m : mode;
    }
    if (mode == nullptr) {
        return Fail(fmt::format("unknown --mode '{}' (main, hard, superhard, gold or infinity)", modeName));
    }
    if (quiet) {
        platform::log::SetLevel(platform::log::Level::Error);
    }

    Environment environment(assets, static_cast<uint32_t>(hostSeed));
    if (!environment.IsValid()) {
        return Fail(fmt::format("the asset folder {} cannot run levels: {}", assets, environment.Error()));
    }

    match3::PBLevelReplayDef replay;
    if (!replayPath.empty()) {
        std::string error;
        if (!AssetFolder::ReadMessage(replayPath, replay, error)) {
            return Fail(error);
        }
    }
    match3::PBLevelDef level;
    std::string levelName;
    if (!levelArg.empty()) {
        std::string error;
        std::optional<match3::PBLevelDef> loaded = environment.Assets().LoadLevel(levelArg, error);
        if (!loaded) {
            return Fail(error);
        }
        level = std::move(*loaded);
        levelName = AssetFolder::LevelName(levelArg);
        if (!replayPath.empty() && !schema::MessageEquals(level, replay.level())) {
            if (!force) {
                return Fail(fmt::format("{} was recorded on another level than {}; --force plays it anyway", replayPath,
                                        levelName));
            }
            std::fprintf(stderr, "m3sim: warning: %s was recorded on another level than %s\n", replayPath.c_str(),
                         levelName.c_str());
        }
    } else {
        level = replay.level();
        levelName = "replay";
    }

    std::unique_ptr<IInputSource> input;
    if (!scriptPath.empty()) {
        const std::optional<std::string> text = platform::ReadWholeFile(scriptPath);
        if (!text) {
            return Fail("cannot read " + scriptPath);
        }
        std::string error;
        std::optional<std::vector<ScriptStep>> steps = ParseInputScript(*text, error);
        if (!steps) {
            return Fail(scriptPath + ": " + error);
        }
        input = std::make_unique<ScriptInput>(std::move(*steps));
    } else if (bot) {
        input = std::make_unique<HintPlayer>();
    } else if (scanBot) {
        input = std::make_unique<ScanBot>();
    }
    ReplayDriver driver;
    struct ReplayInput final : IInputSource {
        ReplayDriver* Driver = nullptr;
        bool BeforeTick(LevelSession& session) override { return Driver->Feed(session.Ctx()); }
        bool IsDone() const override { return Driver->IsDone(); }
    };
    if (!replayPath.empty()) {
        driver = ReplayDriver(replay);
        auto replayInput = std::make_unique<ReplayInput>();
        replayInput->Driver = &driver;
        input = std::move(replayInput);
    }

    LevelSession session(environment.Config());
    SessionOptions options;
    options.levelName = levelName;
    options.challengeTimes = challenge;
    options.levelType = mode->Type;
    options.levelMode = static_cast<int32_t>(mode->Mode);
    options.replay = replayPath.empty() ? nullptr : &replay;
    options.keepHashes = printHashes;
    options.keepTrace = false;
    std::string error;
    if (!session.Start(level, options, error)) {
        return Fail(error);
    }
    const RunResult result = RunLevel(session, input.get(), maxTicks);

    const match3::Context& context = session.Ctx();
    const match3::Chessboard& board = context.GetChessboard();
    if (printHashes) {
        std::printf("hash[start] %s\n", HashText(session.StartHash()).c_str());
        for (size_t i = 0; i < session.Hashes().size(); ++i) {
            std::printf("hash[%zu] %s\n", i, HashText(session.Hashes()[i]).c_str());
        }
    }
    std::printf("level %s\n", levelName.c_str());
    std::printf("seed %u\n", context.Replay().seed());
    std::printf("result %s\n", EndName(result.End));
    std::printf("moves left %u used %u total %u\n", board.LeftSteps(), board.UseStepCount, board.TotalSteps());
    for (const match3::LevelGoal& goal : board.LevelGoals()) {
        std::printf("goal %d chip %u left %u of %u\n", goal.Index, goal.ChipId, goal.Number, goal.OriginNumber);
    }
    std::printf("ticks %d\n", result.Ticks);
    std::printf("board state %d stable %s settled %s delayed calls %zu\n", static_cast<int32_t>(board.GetBoardState()),
                board.IsStable() ? "yes" : "no", session.IsSettled() ? "yes" : "no",
                session.Ctx().GetTickSchedule().Count());
    std::printf("records %d\n", context.Replay().records_size());
    std::printf("hash %s\n", HashText(StateHash(context)).c_str());

    if (!recordPath.empty() && !platform::WriteFileAtomic(recordPath, schema::ToJson(context.Replay()))) {
        return Fail("cannot write " + recordPath);
    }
    return 0;
}
