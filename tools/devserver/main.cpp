// devserver: the game server of development, on 127.0.0.1 over plain http: the store of users, cloud
// saves and bound accounts, pay verifications and activities of a seed file, answering the game API and
// the account channel until SIGINT or SIGTERM.
//
//   devserver                                  port 8380, the sample seed, the settings' cipher key
//   devserver --port 9000 --seed my-seed.json --settings ~/.local/share/orvel/settings.json
//   devserver --fault brindle/chargeverify=drop --fault '*=slow:6000'
//   devserver --markup                         every name and free text of the world in rich-text markup
//   devserver --club-chat 500                  the Rose Garden's chat holds 500 entries
//
// Point the game at it with "game_host": "127.0.0.1:8380" in its settings.json (see the README).
// Exit codes: 0 stopped by a signal, 1 start-up failed, 2 bad command line.

#include "DevServer.h"
#include "GuildRoutes.h"
#include "WorldMarkup.h"

#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/program/ProgramOptions.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace orvel::tools::devserver {
namespace {

namespace log = platform::log;

// Handwritten, so it must be kept in step with the options registered in ParseCommandLine, the
// defaults in CommandLine and the chat limit, which is written out here as a number.
constexpr const char* UsageText = R"(usage: devserver [options]
  --port N            listen on 127.0.0.1:N (default 8380; 0: a free port, printed)
  --seed FILE         the seed of users, saves, accounts, pay verifications and activities
                      (default: the sample seed of the source tree)
  --settings FILE     the game's settings file, for its "aes_key" (default: the game's default key)
  --fault PATH=KIND   every request on PATH (e.g. brindle/chargeverify; pb/v1/handle is the account
                      channel; * is every path) gets a fault, KIND one of:
                        500      answers 500 without handling the request
                        slow:MS  handles it and answers MS milliseconds later
                        late:MS  handles it MS milliseconds after it came, then answers
                        garbage  handles it and answers bytes that are no reply
                        drop     handles it and closes the connection before the reply is complete
                        half     handles it and sends half of the reply
                        doubled  handles it and answers, then answers the path's next request
                                 with the same reply without handling it
                        repeat   handles it and sends the reply with its lists' entries repeated
                      (may be given more than once; a path's own fault goes before *)
  --clock-shift S     the server's clock runs S seconds ahead (negative: behind) of the run's clock
                      (the wall clock, or ORVEL_CLOCK's); the seed's world activities run from 3 days
                      before the start to 10 days after, then give their results for a day: -300000
                      shows their preview, 900000 their reward tail, 1000000 their end
  --club-chat N       the Rose Garden's chat holds N entries (at most 5000): its members' earlier
                      lines before its four seeded ones, for a player who joins a busy club
  --markup            every name and free text the replies carry (players', guilds', chat lines, mails)
                      comes wrapped in rich-text markup, a 90 unit red word: the game shows it as written
  --help              show this text
  --version           show the program's version
)";

// The initial values are the program's defaults; parsing overwrites the ones given on the command
// line.
struct CommandLine {
    int32_t port = 8380;
    // The default path is fixed at compile time by a macro.
    std::filesystem::path seed = ORVEL_DEVSERVER_SEED;
    // Empty means that no settings file is read and default settings are used.
    std::optional<std::filesystem::path> settings;
    // Pairs of path and fault, in command line order.
    std::vector<std::pair<std::string, test::GameServerFake::Fault>> faults;
    // In seconds, and may be negative. By the usage text the activities start 3 days (259200 s)
    // before the run, so -300000 lands 40800 s ahead of their start. They end after 10 days
    // (864000 s), so 900000 falls 36000 s into the result day, and 1000000 is past its end at
    // 950400.
    int64_t clockShift = 0;
    // 0 leaves the seed's own chat setting alone.
    int32_t clubChat = 0;
    bool markup = false;
};

// nullopt when the program ends here, with `exitCode` (--help, --version, a bad command line).
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    // The options below write into this object by reference, so it must be in place before they
    // are registered and until Parse has returned.
    CommandLine result;
    platform::program::ProgramOptions options("devserver", UsageText);
    // 0 is allowed and asks for a free port.
    options.Number("--port", result.port, 0, 65535, "a port number");
    options.Number("--clock-shift", result.clockShift, std::numeric_limits<int64_t>::min(),
                   std::numeric_limits<int64_t>::max(), "whole seconds");
    // The limit and its message both come from the constant, so they cannot drift apart.
    options.Number("--club-chat", result.clubChat, 0, kMaxClubChatEntries,
                   "a count of 0 to " + std::to_string(kMaxClubChatEntries));
    // A value callback returns an empty text to accept the value, or the message to show when it
    // refuses it.
    options.Value("--seed", [&result](const std::string& value) {
        result.seed = value;
        return std::string();
    });
    options.Value("--settings", [&result](const std::string& value) {
        result.settings = value;
        return std::string();
    });
    options.Value("--fault", [&result](const std::string& value) {
        auto fault = test::GameServerFake::ParsePathFault(value);
        if (!fault) {
            // The kinds are listed here by hand and need updating along with the usage text.
            return "--fault needs PATH=500|slow:MS|late:MS|garbage|drop|half|doubled|repeat, not '" + value + "'";
        }
        // Appended rather than replaced, which is what lets the option be given more than once.
        result.faults.push_back(std::move(*fault));
        return std::string();
    });
    options.Flag("--markup", result.markup);
    // A value from Parse means the program ends here, be it after help or after a mistake; no
    // value means carry on.
    if (const std::optional<int> exit = options.Parse(argc, argv)) {
        exitCode = *exit;
        return std::nullopt;
    }
    return result;
}

// Written by the signal handler and read by the waiting loop; volatile sig_atomic_t is the type
// the standard allows for that.
volatile std::sig_atomic_t g_stop = 0;

// Sets the flag and nothing more, since logging or locking is not allowed inside a signal handler.
// The log line and the shutdown follow in Run.
extern "C" void OnStopSignal(int) {
    g_stop = 1;
}

// Loads the data, sets up the server, then waits for a signal; returns the exit code. The order
// matters: the seed is adjusted before it is moved into the DevServer, and the markup is added
// after the DevServer is built, because it wraps just the handlers that exist by then.
int Run(const CommandLine& commandLine) {
    const platform::device::Settings settings = commandLine.settings
                                                    ? platform::device::Settings::Load(*commandLine.settings, true)
                                                    : platform::device::Settings();
    std::string error;
    std::optional<DevSeed> seed = DevSeed::Load(commandLine.seed, error);
    if (!seed) {
        log::Error("devserver: the seed cannot be used: {}", error);
        return 1;
    }
    // Counted now because the seed is moved from below, while the log line that needs the number
    // comes after the start.
    const size_t seededUsers = seed->users.size();
    if (commandLine.clubChat > 0) {
        seed->world.clubChatEntries = commandLine.clubChat;
        log::Info("devserver: the Rose Garden's chat is filled up to {} entries", commandLine.clubChat);
    }
    test::GameServerFake server({.accountKey = settings.aesKey, .record = false});
    DevServer dev(server, std::move(*seed), commandLine.clockShift);
    if (commandLine.clockShift != 0) {
        log::Info("devserver: the clock runs {} s off the real one", commandLine.clockShift);
    }
    if (commandLine.markup) {
        AddWorldMarkup(server);
        log::Info("devserver: the world's names and texts come in markup");
    }
    // A path given twice is set twice, in the order of the command line.
    for (const auto& [path, fault] : commandLine.faults) {
        server.SetFault(path, fault);
        log::Info("devserver: {} answers with a fault", path);
    }
    // Started last, so no request can arrive before the markup and faults are in place.
    if (!server.Start(commandLine.port)) {
        log::Error("devserver: cannot listen on 127.0.0.1:{}", commandLine.port);
        return 1;
    }
    log::Info("devserver: {} users from {}", seededUsers, commandLine.seed.string());
    // The one line a script waits for.
    std::printf("devserver listening on %s\n", server.Host().c_str());
    // Output to a pipe is normally buffered in full, and the program keeps running, so without the
    // flush a waiting script might not see the line until the end.
    std::fflush(stdout);
    // The main thread has nothing else to do and looks at the flag every 50 ms, so a stop is
    // noticed about that late at most.
    while (g_stop == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    log::Info("devserver: stopped");
    return 0;
}

} // namespace
} // namespace orvel::tools::devserver

int main(int argc, char** argv) {
    using namespace orvel::tools::devserver;
    // Set by ParseCommandLine when it returns nothing, and not used otherwise.
    int exitCode = 0;
    const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv, exitCode);
    if (!commandLine)
        return exitCode;
    // Installed before Run, so a signal during start-up is not lost: the flag is already set when
    // the waiting loop first tests it, and the program ends with 0.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    return Run(*commandLine);
}
