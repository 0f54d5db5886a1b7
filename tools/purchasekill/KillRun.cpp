/*
 * Runs a child program with its stderr on a pipe and, when asked, kills it a set delay after a
 * marker line. The spawn sets up the child's descriptors, then one loop both reads lines and
 * watches the kill deadline, and it ends at the kill or at the end of stderr. The child is reaped
 * after either, so a started run reports a real exit status. The rest reads command-line options
 * and JSON files.
 */
#include "KillRun.h"

#include "platform/program/ProgramOptions.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace orvel::tools::killrun {

namespace {
using Clock = std::chrono::steady_clock;
} // namespace

KillRun RunKillable(const KillRunArgs& args) {
    KillRun run;
    if (args.argv.empty()) {
        return run;
    }
    // The spawn call wants writable, null-terminated pointer arrays, so the strings are copied
    // here and must not be resized or moved while cargv points into them.
    std::vector<std::string> argv = args.argv;
    std::vector<char*> cargv;
    for (std::string& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);
    // The environment with the extra entries in place of any of the same name.
    std::vector<std::string> envText;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const auto& [name, value] : args.env) {
            // The "=" keeps an entry named FOO from also removing FOOBAR.
            replaced = replaced || text.rfind(name + "=", 0) == 0;
        }
        if (!replaced) {
            envText.push_back(text);
        }
    }
    for (const auto& [name, value] : args.env) {
        envText.push_back(name + "=" + value);
    }
    std::vector<char*> cenv;
    for (std::string& e : envText) {
        cenv.push_back(e.data());
    }
    cenv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, args.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data());
    // The parent gives up its write end as well, since the read below would not reach end of file
    // while that stayed open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // A failed spawn leaves status at -1, as an empty argv or a failed pipe does.
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    std::optional<Clock::time_point> markAt;
    std::optional<Clock::time_point> killAt;
    std::string pending;
    while (true) {
        int waitMs = 200;
        // The deadline is checked before each read, so a child that keeps writing cannot put off
        // its own kill.
        if (killAt) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(*killAt - Clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                break;
            }
            // Rounded up to whole milliseconds: 300 microseconds left waits 1 ms, where rounding
            // down would give 0 and spin.
            waitMs = static_cast<int>((left.count() + 999) / 1000);
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
        if (n <= 0) {
            break;
        }
        pending.append(buffer, static_cast<size_t>(n));
        // A read can end in the middle of a line; the tail stays in pending until its newline
        // arrives.
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string text = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (args.onLine) {
                args.onLine(text);
            }
            // Only the first match sets the clock, and an empty marker is skipped because it would
            // match any line.
            if (!markAt && !args.marker.empty() && text.find(args.marker) != std::string::npos) {
                markAt = Clock::now();
                run.marked = true;
                if (args.killAfterMarkMs) {
                    // Microseconds keep the fraction: 12.5 ms becomes 12500.
                    killAt = *markAt + std::chrono::microseconds(static_cast<int64_t>(*args.killAfterMarkMs * 1000));
                }
            }
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by SIGKILL (9) gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (markAt) {
        run.markToExitMs = std::chrono::duration<double, std::milli>(Clock::now() - *markAt).count();
    }
    return run;
}

void KillToolOptions::AddTo(platform::program::ProgramOptions& options) {
    options.Text("--playerctl", playerctl);
    options.Text("--assets", assets);
    options.Number("--runs", runs, 1, INT32_MAX, "a count of runs (1 or more)");
    options.Value("--seed", [this](const std::string& value) {
        const std::optional<int64_t> number = platform::program::WholeNumber(value, 0, UINT32_MAX);
        seed = number ? std::optional<unsigned>(static_cast<unsigned>(*number)) : std::nullopt;
        return number ? std::string()
                      : "--seed needs a whole number of 0 to " + std::to_string(UINT32_MAX) + ", not '" + value + "'";
    });
    options.Value("--keep", [this](const std::string& value) {
        keep = std::filesystem::path(value);
        return std::string();
    });
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    try {
        // A file that cannot be opened leaves the text empty, which fails to parse and so also
        // returns nothing.
        return nlohmann::json::parse(text.str());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace orvel::tools::killrun
