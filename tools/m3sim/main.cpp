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
// Used when the build defines no folder of its own. It must be a string literal or similar, since
// it serves both as the default in Arguments and as the text shown in the help.
#define ORVEL_DEFAULT_ASSETS "assets"
#endif

using namespace orvel;
using namespace orvel::tools::m3sim;

namespace {

// The raw string is a format string: its single pair of braces takes the default asset folder, and
// a literal brace added to the text would have to be doubled. The script help is appended after
// formatting, so braces in it need no such care.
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

// Prints to stderr, apart from the summary on stdout, and returns 2 so that callers can pass the
// result straight on as the exit code.
int Fail(const std::string& message) {
    std::fprintf(stderr, "m3sim: %s\n", message.c_str());
    return 2;
}

// One row of the --mode table: the word on the command line and the level type and mode it stands
// for.
struct Mode {
    const char* Name;
    match3::ELevelType Type;
    match3::ELevelMode Mode;
};
// The hard modes stay main levels and differ only in the level mode, while gold and infinity
// change the type as well.
constexpr Mode kModes[] = {
    {"main", match3::ELevelType::Main, match3::ELevelMode::Normal},
    {"hard", match3::ELevelType::Main, match3::ELevelMode::Hard},
    {"superhard", match3::ELevelType::Main, match3::ELevelMode::SuperHard},
    {"gold", match3::ELevelType::Gold, match3::ELevelMode::Endless},
    {"infinity", match3::ELevelType::Infinity, match3::ELevelMode::Infinity},
};

// The initial values are the defaults the help text gives. `mode` stays null until ReadArguments
// has resolved `modeName`; it then points into kModes, which lives as long as the program, so
// copies of this struct stay valid.
struct Arguments {
    std::string levelArg, assets = ORVEL_DEFAULT_ASSETS, scriptPath, replayPath, recordPath;
    bool bot = false, scanBot = false, printHashes = false, quiet = false, force = false;
    std::string modeName = "main";
    int32_t challenge = 1, hostSeed = 1, maxTicks = 20000;
    const Mode* mode = nullptr;
};

// The command line read and checked; an exit code when the program ends here (help, version, a bad
// argument).
std::optional<int> ReadArguments(int argc, char** argv, Arguments& args) {
    std::vector<std::string> words;
    platform::program::ProgramOptions commandLine("m3sim", UsageText());
    // Each option is bound to its field in `args`, so Parse below writes the values there
    // directly. All of them must be registered before Parse runs.
    commandLine.Text("--assets", args.assets);
    commandLine.Text("--script", args.scriptPath);
    commandLine.Text("--replay", args.replayPath);
    commandLine.Text("--record", args.recordPath);
    commandLine.Flag("--bot", args.bot);
    commandLine.Flag("--scan-bot", args.scanBot);
    commandLine.Number("--challenge", args.challenge, INT32_MIN, INT32_MAX, "a whole number");
    commandLine.Number("--host-seed", args.hostSeed, INT32_MIN, INT32_MAX, "a whole number");
    commandLine.Number("--max-ticks", args.maxTicks, 1, INT32_MAX, "a count of ticks (1 or more)");
    commandLine.Flag("--hashes", args.printHashes);
    commandLine.Flag("--quiet", args.quiet);
    commandLine.Flag("--force", args.force);
    commandLine.Text("--mode", args.modeName);
    commandLine.Words(words);
    // A value means the program ends here, and it becomes the exit code; without one the checks
    // below go on.
    if (const std::optional<int> exit = commandLine.Parse(argc, argv)) {
        return *exit;
    }
    if (words.size() > 1) {
        return Fail(fmt::format("bad argument '{}': one level at most (see --help)", words[1]));
    }
    args.levelArg = words.empty() ? std::string() : words[0];
    // Each chosen input source counts as 1, so --bot with --replay gives 2 and is refused. A sum
    // of 0 is allowed: the level then runs without inputs.
    if (static_cast<int>(args.bot) + args.scanBot + !args.scriptPath.empty() + !args.replayPath.empty() > 1) {
        return Fail("choose one of --script, --replay, --bot and --scan-bot");
    }
    if (args.levelArg.empty() && args.replayPath.empty()) {
        return Fail("no level given (see --help)");
    }
    // The loop runs through the whole table without stopping; a row that doesn't match keeps the
    // pointer found earlier. The names are distinct, so at most one row matches, and null
    // afterwards means an unknown word.
    for (const Mode& m : kModes) {
        args.mode = args.modeName == m.Name ? &m : args.mode;
    }
    if (args.mode == nullptr) {
        return Fail(fmt::format("unknown --mode '{}' (main, hard, superhard, gold or infinity)", args.modeName));
    }
    return std::nullopt;
}

// The level LEVEL names, or the recording's own; false with `error` when it cannot be had or, without
// --force, differs from the recording's.
bool ReadLevel(const Arguments& args, Environment& environment, const match3::PBLevelReplayDef& replay,
               match3::PBLevelDef& level, std::string& levelName, std::string& error) {
    // ReadArguments lets an empty LEVEL through only together with --replay, so the recording has
    // been read by now. Its level has no asset name here, hence the fixed one.
    if (args.levelArg.empty()) {
        level = replay.level();
        levelName = "replay";
        return true;
    }
    std::optional<match3::PBLevelDef> loaded = environment.Assets().LoadLevel(args.levelArg, error);
    if (!loaded) {
        return false;
    }
    level = std::move(*loaded);
    levelName = AssetFolder::LevelName(args.levelArg);
    // The comparison covers the level's content, not its name, so the same level read from another
    // path is accepted. Without --replay the recording is empty and isn't compared.
    if (!args.replayPath.empty() && !schema::MessageEquals(level, replay.level())) {
        if (!args.force) {
            error = fmt::format("{} was recorded on another level than {}; --force plays it anyway", args.replayPath,
                                levelName);
            return false;
        }
        // Written directly to stderr rather than through the log, so --quiet doesn't hide it.
        std::fprintf(stderr, "m3sim: warning: %s was recorded on another level than %s\n", args.replayPath.c_str(),
                     levelName.c_str());
    }
    return true;
}

// Adapts a ReplayDriver to the input interface RunLevel calls. It doesn't own the driver: `Driver`
// must be set before the first call and must point to an object that lives through the run.
struct ReplayInput final : IInputSource {
    ReplayDriver* Driver = nullptr;
    bool BeforeTick(LevelSession& session) override { return Driver->Feed(session.Ctx()); }
    bool IsDone() const override { return Driver->IsDone(); }
};

// The run's inputs: a script, a bot or a recording played through `driver`; none when nothing was chosen.
// False with `error` for a script that cannot be read.
bool MakeInput(const Arguments& args, const match3::PBLevelReplayDef& replay, ReplayDriver& driver,
               std::unique_ptr<IInputSource>& input, std::string& error) {
    if (!args.scriptPath.empty()) {
        const std::optional<std::string> text = platform::ReadWholeFile(args.scriptPath);
        if (!text) {
            error = "cannot read " + args.scriptPath;
            return false;
        }
        std::optional<std::vector<ScriptStep>> steps = ParseInputScript(*text, error);
        if (!steps) {
            // The parser's message is kept and the file's path put in front, so the user sees
            // which script was refused.
            error = args.scriptPath + ": " + error;
            return false;
        }
        input = std::make_unique<ScriptInput>(std::move(*steps));
    } else if (args.bot) {
        input = std::make_unique<HintPlayer>();
    } else if (args.scanBot) {
        input = std::make_unique<ScanBot>();
    }
    // This stands apart from the chain above and would replace an input made there; ReadArguments
    // has already refused such combinations.
    if (!args.replayPath.empty()) {
        // The recording is loaded into the caller's driver and the adapter points at that object.
        // A driver local to this function would be gone before the first tick.
        driver = ReplayDriver(replay);
        auto replayInput = std::make_unique<ReplayInput>();
        replayInput->Driver = &driver;
        input = std::move(replayInput);
    }
    return true;
}

// Needs a session that was started, since Ctx() dereferences the context Start creates.
void PrintSummary(bool printHashes, const std::string& levelName, LevelSession& session, const RunResult& result) {
    const match3::Context& context = session.Ctx();
    const match3::Chessboard& board = context.GetChessboard();
    if (printHashes) {
        std::printf("hash[start] %s\n", HashText(session.StartHash()).c_str());
        // Index i is the state after tick i + 1, so hash[0] follows the first tick and the state
        // before it is hash[start].
        for (size_t i = 0; i < session.Hashes().size(); ++i) {
            std::printf("hash[%zu] %s\n", i, HashText(session.Hashes()[i]).c_str());
        }
    }
    std::printf("level %s\n", levelName.c_str());
    // Taken from the run's own recording, so it shows the seed there and not the --challenge or
    // --host-seed given.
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
    // Computed from the final state here instead of taken from Hashes(), which is filled only with
    // --hashes, so this line is printed in every summary.
    std::printf("hash %s\n", HashText(StateHash(context)).c_str());
}

} // namespace

// Everything a run needs is read and checked before the session starts, so a bad file or option
// ends the program without a tick. The exit code tells only whether the program did its work: a
// level that ends in Fail or reaches the tick limit still gives 0.
int main(int argc, char** argv) {
    Arguments args;
    if (const std::optional<int> exit = ReadArguments(argc, argv, args)) {
        return *exit;
    }
    // Set before the environment is built, so messages logged while the assets load are filtered
    // as well.
    if (args.quiet) {
        platform::log::SetLevel(platform::log::Level::Error);
    }

    // The seed is read as a signed number and converted modulo 2^32, so --host-seed -1 becomes
    // 4294967295.
    Environment environment(args.assets, static_cast<uint32_t>(args.hostSeed));
    if (!environment.IsValid()) {
        return Fail(fmt::format("the asset folder {} cannot run levels: {}", args.assets, environment.Error()));
    }

    // Declared ahead of the session because the options hold a pointer to it; without --replay it
    // stays empty and that pointer is null.
    match3::PBLevelReplayDef replay;
    if (std::string error; !args.replayPath.empty() && !AssetFolder::ReadMessage(args.replayPath, replay, error)) {
        return Fail(error);
    }
    // The session requires the level to outlive it. Locals are destroyed in reverse order, so this
    // must stay declared above `session`.
    match3::PBLevelDef level;
    std::string levelName;
    if (std::string error; !ReadLevel(args, environment, replay, level, levelName, error)) {
        return Fail(error);
    }
    // Stays null when no source was chosen. RunLevel then counts the inputs as done and stops at
    // the first rest.
    std::unique_ptr<IInputSource> input;
    ReplayDriver driver;
    if (std::string error; !MakeInput(args, replay, driver, input, error)) {
        return Fail(error);
    }

    LevelSession session(environment.Config());
    SessionOptions options;
    options.levelName = levelName;
    options.challengeTimes = args.challenge;
    options.levelType = args.mode->Type;
    options.levelMode = static_cast<int32_t>(args.mode->Mode);
    options.replay = args.replayPath.empty() ? nullptr : &replay;
    options.keepHashes = args.printHashes;
    // Nothing here prints the trace, so the run doesn't collect it.
    options.keepTrace = false;
    if (std::string error; !session.Start(level, options, error)) {
        return Fail(error);
    }
    const RunResult result = RunLevel(session, input.get(), args.maxTicks);
    PrintSummary(args.printHashes, levelName, session, result);

    // Written after the run, so the recording includes its inputs, and after the summary, so a
    // failed write still leaves the result printed.
    if (!args.recordPath.empty() &&
        !platform::WriteFileAtomic(args.recordPath, schema::ToJson(session.Ctx().Replay()))) {
        return Fail("cannot write " + args.recordPath);
    }
    return 0;
}
