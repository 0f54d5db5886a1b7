// purchasekill: the store purchase road stopped dead at random points, a few hundred times, with the figures
// of what happened. Each run buys one product with `playerctl buy` (the missed-order check, then the store
// stand-in's sheet, the development server's verification, the grant and its save, the consume) and kills
// it with SIGKILL at a random moment of the road; a clean `playerctl check-orders` then finishes what was
// left. After every run each purchase the store ever made must be granted exactly once: the save's order
// ids are the store's orders, none twice, the diamonds grew by one product's worth per new order, and the
// store holds nothing unconsumed.
//
//   purchasekill --playerctl build/release/tools/playerctl/playerctl --assets build/release/assets --runs 300
//
// The development server runs inside this program on a loopback port. Exit codes: 0 every run held,
// 1 a run lost or doubled a purchase (or a tool failed), 2 bad command line.

#include "DevServer.h"
#include "KillRun.h"

#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/program/ProgramOptions.h"
#include "platform/program/ProgressLines.h"

#include <nlohmann/json.hpp>

#include <signal.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace orvel::tools::purchasekill {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr const char* UsageText = R"(usage: purchasekill --playerctl PATH [options]
  --playerctl PATH   the playerctl program
  --assets DIR       its built asset folder (default: playerctl's own default)
  --runs N           killed runs (default 300)
  --product PAYID    the pay row bought (default 1002)
  --seed N           the random seed (default: from the clock; printed)
  --keep DIR         work in DIR and keep it (default: a temporary folder, removed)
  --help             show this text
  --version          show the program's version
On a terminal each run's outcome is a line on stderr as it ends.
)";

struct CommandLine : killrun::KillToolOptions {
    CommandLine() { runs = 300; }
    int product = 1002;
};

// nullopt when the program ends here, with `exitCode` (--help, --version, a bad command line).
std::optional<CommandLine> Parse(int argc, char** argv, int& exitCode) {
    CommandLine line;
    platform::program::ProgramOptions options("purchasekill", UsageText);
    line.AddTo(options);
    options.Number("--product", line.product, INT32_MIN, INT32_MAX, "a pay row id");
    if (const std::optional<int> exit = options.Parse(argc, argv)) {
        exitCode = *exit;
        return std::nullopt;
    }
    if (line.playerctl.empty()) {
        exitCode = options.Refuse("--playerctl PATH is required (see --help)");
        return std::nullopt;
    }
    return line;
}

// Where a run was when it stopped, by the last line of the road it wrote.
enum class Stage { BeforeSheet, SheetOpen, Purchased, Verified, Saved, Consumed, Ended, Finished };
constexpr const char* kStageNames[] = {"before the store sheet", "sheet open, not bought", "bought, not verified",
                                       "verified, not saved",    "saved, not consumed",    "consumed, not ended",
                                       "ended, not exited",      "exited before the kill"};

Stage StageOf(const std::string& line, Stage stage) {
    if (line.find("[product]: ") != std::string::npos) {
        return Stage::SheetOpen;
    }
    if (line.find("[services] store: ") != std::string::npos && line.find(" bought, order ") != std::string::npos) {
        return Stage::Purchased;
    }
    if (line.find("charge verify productId success") != std::string::npos) {
        return Stage::Verified;
    }
    if (line.find("granted and saved; consuming") != std::string::npos) {
        return Stage::Saved;
    }
    if (line.find("[services] store: order ") != std::string::npos && line.find(" consumed") != std::string::npos) {
        return Stage::Consumed;
    }
    if (line.find("支付流程结束") != std::string::npos) {
        return Stage::Ended;
    }
    return stage;
}

struct Run {
    int status = -1; // exit status, or 128 + signal
    Stage stage = Stage::BeforeSheet;
    double sheetToExitMs = 0.0;
};

// Runs playerctl with `args`; stdout to `out`. With `killAfterSheetMs`, SIGKILL that many milliseconds after
// the store sheet's line (or at once when it exits first).
Run Spawn(const CommandLine& line, const fs::path& data, const fs::path& settings, std::vector<std::string> args,
          const fs::path& out, std::optional<double> killAfterSheetMs) {
    std::vector<std::string> argv = {line.playerctl, "--data-dir", data.string(), "--settings", settings.string()};
    if (!line.assets.empty()) {
        argv.insert(argv.end(), {"--assets", line.assets});
    }
    argv.insert(argv.end(), args.begin(), args.end());
    Run run;
    const killrun::KillRun done =
        killrun::RunKillable({.argv = std::move(argv),
                              .out = out,
                              // the store sheet's line is a debug line
                              .env = {{"ORVEL_LOG_LEVEL", "debug"}},
                              .marker = "[product]: ",
                              .killAfterMarkMs = killAfterSheetMs,
                              .onLine = [&run](const std::string& text) { run.stage = StageOf(text, run.stage); }});
    run.status = done.status;
    if (run.status == 0 && killAfterSheetMs) {
        run.stage = Stage::Finished;
    }
    run.sheetToExitMs = done.markToExitMs;
    return run;
}

// What the save and the store hold after a clean check.
struct Books {
    int64_t diamonds = 0;
    std::vector<std::string> orders; // the save's granted order ids
    int64_t storeOrders = 0;         // purchases the store ever made
    size_t unconsumed = 0;
};

std::optional<Books> ReadBooks(const fs::path& state, const fs::path& store) {
    const auto player = killrun::ReadJsonFile(state);
    if (!player) {
        return std::nullopt;
    }
    Books books;
    books.diamonds = player->value("diamonds", 0);
    books.orders = player->value("google_orders", std::vector<std::string>());
    if (const auto owned = killrun::ReadJsonFile(store)) {
        books.storeOrders = owned->value("next_order", 1) - 1;
        books.unconsumed = owned->contains("purchases") ? owned->at("purchases").size() : 0;
    }
    return books;
}

int Main(const CommandLine& line) {
    const unsigned seed = line.seed.value_or(static_cast<unsigned>(Clock::now().time_since_epoch().count()));
    std::mt19937 random(seed);
    const fs::path work = line.keep ? *line.keep : fs::temp_directory_path() / ("purchasekill-" + std::to_string(seed));
    fs::create_directories(work);
    const fs::path data = work / "data";

    std::string error;
    std::optional<devserver::DevSeed> devSeed = devserver::DevSeed::Parse("{}", error);
    // The account channel's key is the game's default, as the settings below leave it.
    test::GameServerFake server({.accountKey = platform::device::Settings().aesKey, .record = false});
    devserver::DevServer dev(server, std::move(*devSeed));
    if (!server.Start()) {
        std::fprintf(stderr, "purchasekill: the development server did not start\n");
        return 1;
    }
    const fs::path settings = work / "settings.json";
    {
        std::ofstream out(settings);
        out << Json{{"game_host", server.Host()}}.dump() << "\n";
    }
    const fs::path state = work / "state.json";
    const fs::path store = data / "services" / "store.json";
    const std::string product = std::to_string(line.product);

    if (Spawn(line, data, settings, {"upload"}, state, std::nullopt).status != 0) {
        std::fprintf(stderr, "purchasekill: playerctl upload failed\n");
        return 1;
    }
    // Two clean purchases: the second gives the plain gain (a first shop purchase may be doubled) and the
    // time the road takes from the store sheet on.
    Spawn(line, data, settings, {"buy", product}, state, std::nullopt);
    const auto first = ReadBooks(state, store);
    const Run timed = Spawn(line, data, settings, {"buy", product}, state, std::nullopt);
    auto books = ReadBooks(state, store);
    if (!first || !books || timed.status != 0 || books->orders.size() != 2) {
        std::fprintf(stderr, "purchasekill: the clean purchases failed (see %s)\n", data.c_str());
        return 1;
    }
    if (timed.sheetToExitMs <= 0.0) {
        std::fprintf(stderr, "purchasekill: the clean purchase logged no store sheet line: no kill can be timed\n");
        return 1;
    }
    const int64_t gain = books->diamonds - first->diamonds;
    const double window = timed.sheetToExitMs * 1.2;
    std::printf("purchasekill: seed %u, product %s (%lld diamonds), the road from the sheet to exit %.1f ms; "
                "kills uniformly in 0..%.1f ms after the sheet\n",
                seed, product.c_str(), static_cast<long long>(gain), timed.sheetToExitMs, window);

    std::map<Stage, int> stages;
    int killed = 0, lost = 0, doubled = 0, leftOwned = 0, badDiamonds = 0, checksFailed = 0;
    std::uniform_real_distribution<double> delay(0.0, window);
    const platform::program::ProgressLines progress(stderr);
    for (int i = 0; i < line.runs; ++i) {
        const Books before = *books;
        const Run run = Spawn(line, data, settings, {"buy", product}, work / "buy.json", delay(random));
        killed += run.status == 128 + SIGKILL ? 1 : 0;
        ++stages[run.stage];
        const Run check = Spawn(line, data, settings, {"check-orders"}, state, std::nullopt);
        books = ReadBooks(state, store);
        if (check.status != 0 || !books) {
            ++checksFailed;
            std::fprintf(stderr, "run %d: the check after the kill failed (exit %d)\n", i + 1, check.status);
            books = before;
            continue;
        }
        const std::set<std::string> unique(books->orders.begin(), books->orders.end());
        const int64_t granted = static_cast<int64_t>(books->orders.size());
        if (unique.size() != books->orders.size()) {
            ++doubled;
            std::fprintf(stderr, "run %d (%s): an order granted twice\n", i + 1, kStageNames[int(run.stage)]);
        }
        if (granted < books->storeOrders) {
            ++lost;
            std::fprintf(stderr, "run %d (%s): %lld store orders, %lld granted\n", i + 1, kStageNames[int(run.stage)],
                         static_cast<long long>(books->storeOrders), static_cast<long long>(granted));
        }
        if (books->diamonds - before.diamonds != gain * (granted - static_cast<int64_t>(before.orders.size()))) {
            ++badDiamonds;
            std::fprintf(stderr, "run %d (%s): %lld diamonds for %lld new orders\n", i + 1, kStageNames[int(run.stage)],
                         static_cast<long long>(books->diamonds - before.diamonds),
                         static_cast<long long>(granted - static_cast<int64_t>(before.orders.size())));
        }
        if (books->unconsumed != 0) {
            ++leftOwned;
        }
        progress.Line("run " + std::to_string(i + 1) + "/" + std::to_string(line.runs) + ": " +
                      (run.status == 128 + SIGKILL ? "killed " : "exited ") + kStageNames[int(run.stage)] + ", " +
                      std::to_string(books->orders.size()) + " orders granted");
    }

    std::printf("runs %d, killed %d; where the kills landed:\n", line.runs, killed);
    for (const auto& [stage, count] : stages) {
        std::printf("  %-26s %d\n", kStageNames[int(stage)], count);
    }
    std::printf("store orders %lld, granted %zu; lost %d, granted twice %d, wrong diamonds %d, left unconsumed %d, "
                "checks failed %d\n",
                static_cast<long long>(books->storeOrders), books->orders.size(), lost, doubled, badDiamonds, leftOwned,
                checksFailed);
    if (!line.keep) {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    return lost + doubled + badDiamonds + leftOwned + checksFailed == 0 ? 0 : 1;
}

} // namespace
} // namespace orvel::tools::purchasekill

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto line = orvel::tools::purchasekill::Parse(argc, argv, exitCode);
    if (!line) {
        return exitCode;
    }
    orvel::platform::log::SetLevel(orvel::platform::log::Level::Warning);
    return orvel::tools::purchasekill::Main(*line);
}
