// The program's start to its login screen, headless, as a whole process: `orvel --headless --frames N` on a
// fresh data folder, from its spawn to its exit after N frames (the first frame that shows the login
// screen, found once before the timed runs). Wall time is the figure; "cpu_ms" (user and system) and
// "peak_rss_mb" come from the child's resource usage. A run whose log lacks the login screen is an error.
// ORVEL_BENCH_PROGRAM in the environment names another program to start (an earlier build, for a pair).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvel::bench {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    bool ok = false;
    std::string log;
    double cpuMs = 0;
    double peakMb = 0;
};

// Runs the program for `frames` frames on a new data folder inside `work`; its stderr is the returned log.
ProgramRun RunProgram(const fs::path& work, int frames) {
    ProgramRun run;
    const fs::path data = work / "data";
    const fs::path logPath = work / "orvel.err";
    fs::remove_all(data);
    const char* other = std::getenv("ORVEL_BENCH_PROGRAM");
    std::vector<std::string> args = {other != nullptr ? other : ORVEL_BENCH_PROGRAM, "--headless", "--frames", std::to_string(frames),
                                     "--assets", ORVEL_BENCH_ASSETS, "--data-dir", data.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

bool ShowsLogin(const ProgramRun& run) {
    return run.ok && run.log.find("[UI] login screen shown") != std::string::npos;
}

void BM_StartToLoginScreen(benchmark::State& state) {
    const fs::path work = fs::temp_directory_path() / ("orvel_start_bench_" + std::to_string(getpid()));
    fs::create_directories(work);
    int frames = 1;
    while (frames < 600 && !ShowsLogin(RunProgram(work, frames))) {
        frames *= 2;
    }
    // The first frame count that shows it, between the last one that did not and the one that did.
    for (int low = frames / 2; frames - low > 1;) {
        const int middle = (low + frames) / 2;
        (ShowsLogin(RunProgram(work, middle)) ? frames : low) = middle;
    }
    double cpuMs = 0;
    double peakMb = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const ProgramRun run = RunProgram(work, frames);
        if (!ShowsLogin(run)) {
            state.SkipWithError("the run did not show the login screen");
            break;
        }
        cpuMs += run.cpuMs;
        peakMb = std::max(peakMb, run.peakMb);
        ++runs;
    }
    fs::remove_all(work);
    if (runs > 0) {
        state.counters["frames"] = frames;
        state.counters["cpu_ms"] = cpuMs / static_cast<double>(runs);
        state.counters["peak_rss_mb"] = peakMb;
    }
}
BENCHMARK(BM_StartToLoginScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
} // namespace orvel::bench
