// content_builder: builds the asset folder from the content folder (see ContentBuilder.h and --help).

#include "tools/content_builder/ContentBuilder.h"

#include "platform/core/AtomicFile.h"
#include "platform/program/ProgramOptions.h"
#include "schema/MessageCodec.h"
#include "schema/config/DirtyWordTable.h"
#include "schema/config/ItemTables.h"
#include "schema/config/LevelValidation.h"

#include "PBItem.pb.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The help text below states this default too, so the two must change together.
constexpr double kDefaultArtScale = 0.5;

// Given to the option parser and also printed to stderr when the number of folders is wrong. The
// limits and exit codes in it repeat what main does.
constexpr const char* UsageText = R"(usage: content_builder <source folder> <output folder> [options]
Builds the asset folder (the game's --assets) from the content folder: every table checked against its
schema and the game's own rules, the art rasterized and packed into atlas pages, the catalog written.
Only what changed is written again; the output folder must not lie inside the source folder.
  --cache FILE        remembers what each input built, so that an unchanged input is not built again
  --art-scale S       output pixels per authored pixel of the art, above 0 and at most 4 (default 0.5:
                      the 540 x 960 window of the 1080 x 1920 layout; 1 for a phone-sized build)
  --png-pages         stores the atlas pages as PNG (default: packed pixels)
  --page-report FILE  writes each atlas page's size and the screens that use it
  --quiet             no summary line
  --help              show this text
  --version           show the program's version
Exit codes: 0 built, 1 the content has errors (one line each on stderr, nothing written) or the output
cannot be written, 2 a bad command line.
)";

// Null both for an address that is absent and for a table of another message type, so callers need
// a single null test.
template <class T>
const T* TableAt(const std::map<std::string, const google::protobuf::Message*>& tables, const char* address) {
    const auto it = tables.find(address);
    return it != tables.end() ? dynamic_cast<const T*>(it->second) : nullptr;
}

// The game's own steps around the generic build: the item catalogue is stored sorted by `order` with unique
// ids (so the preload path, which keeps stored order, and the on-demand path, which sorts, agree), and the
// word filter is built from its plain word list, since its tree is deeper than the JSON reader allows.
void AddGameSteps(orvel::tools::BuildOptions& options) {
    namespace cfg = ::Orvel::Match3::Config;
    namespace config = orvel::schema::config;
    options.stepsVersion = "items-sorted-1";
    // Acts on the item catalogue alone, changing it in place; any other table passes through
    // untouched. The returned text is the problem, and empty means there is none.
    options.prepare = [](google::protobuf::Message& table) -> std::string {
        if (auto* items = dynamic_cast<cfg::PBItems*>(&table)) {
            std::string error;
            // The fallback text matters: a failure that left `error` empty would otherwise be
            // returned as an empty string and read as success.
            if (!config::NormalizeItems(*items, &error))
                return error.empty() ? "the item catalogue cannot be sorted" : error;
        }
        return {};
    };
    // The engine's own checks of the chip table and of every level against it: a level it refuses fails the
    // build here, not when a player opens it.
    options.check = [](const std::map<std::string, const google::protobuf::Message*>& tables) {
        // Pairs of asset address and problem, so that each message can be tied to the asset it is
        // about.
        std::vector<std::pair<std::string, std::string>> problems;
        const auto* chips = TableAt<cfg::PBChipDefs>(tables, "Configs/PBChipDefs");
        const auto* properties = TableAt<cfg::PBPropertyDefs>(tables, "Configs/PBPropertyDefs");
        const auto* groups = TableAt<cfg::PBGroupDef>(tables, "Configs/PBGroupDef");
        // The checks need all three tables; if one is absent or of another type, neither the chips
        // nor the levels are checked here.
        if (chips == nullptr || properties == nullptr || groups == nullptr)
            return problems;
        for (const std::string& problem : config::ValidateChipTable(*chips, *properties, *groups))
            problems.emplace_back("Configs/PBChipDefs", problem);
        // Levels are recognised by message type, not by address, and the map's order makes their
        // problems come out sorted by address.
        for (const auto& [address, message] : tables) {
            if (const auto* level = dynamic_cast<const cfg::PBLevelDef*>(message)) {
                for (const std::string& problem : config::ValidateLevel(*level, *chips, *groups))
                    problems.emplace_back(address, "the engine refuses this level: " + problem);
            }
        }
        return problems;
    };
    // Turns the plain word list into a serialized PBDirtyWord. The type name comes from the
    // generated descriptor, so it follows the schema, and deterministic serialization keeps the
    // bytes the same for the same table.
    options.converters["PBDirtyWord.txt"] = orvel::tools::TableConverter{
        cfg::PBDirtyWord::descriptor()->full_name(),
        [](std::string_view text, std::string&) -> std::optional<std::string> {
            std::vector<std::string> words = config::ParseDirtyWordList(text);
            return orvel::schema::SerializeDeterministic(config::BuildDirtyWordTable(words));
        }};
}

} // namespace

int main(int argc, char** argv) {
    orvel::tools::BuildOptions options;
    // Set before parsing, so that an option missing from the command line leaves the default in
    // place.
    options.artScale = kDefaultArtScale;
    options.packedPages = true;
    bool quiet = false;
    bool pngPages = false;
    std::string cacheFile, pageReport;
    std::vector<std::string> paths;
    orvel::platform::program::ProgramOptions commandLine("content_builder", UsageText);
    commandLine.Text("--cache", cacheFile);
    // The handler returns the error text, or an empty string to accept the value. It writes to
    // `options` by reference, so `options` must live until Parse is done.
    commandLine.Value("--art-scale", [&options](const std::string& value) {
        char* end = nullptr;
        options.artScale = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it cannot use, so the whole value counts only if
        // `end` reaches its end: "0.5x" and an empty value are refused. NaN fails the range
        // comparisons that follow.
        const bool whole = !value.empty() && end == value.c_str() + value.size();
        return whole && options.artScale > 0.0 && options.artScale <= 4.0
                   ? std::string()
                   : "--art-scale takes a number above 0, at most 4, not '" + value + "'";
    });
    commandLine.Flag("--png-pages", pngPages);
    commandLine.Text("--page-report", pageReport);
    commandLine.Flag("--quiet", quiet);
    commandLine.Words(paths);
    // A value from Parse ends the program with that exit code; nullopt means carry on with the
    // build.
    if (const std::optional<int> exit = commandLine.Parse(argc, argv)) {
        return *exit;
    }
    // Exactly two words are needed, the source folder first and the output folder second.
    if (paths.size() != 2) {
        std::fputs(UsageText, stderr);
        return 2;
    }
    // The option asks for PNG and the build setting for packed pixels, hence the negation, which
    // has to wait until parsing is over.
    options.packedPages = !pngPages;
    options.cacheFile = cacheFile;

    AddGameSteps(options);
    orvel::tools::BuildResult result = orvel::tools::BuildContent(paths[0], paths[1], options);
    // Errors are printed before `ok` is looked at, so they appear whatever the outcome.
    for (const std::string& error : result.errors)
        std::fprintf(stderr, "content_builder: error: %s\n", error.c_str());
    if (!result.ok)
        return 1;
    // Reached only after a successful build, so exit code 1 from here means that just the report
    // could not be written.
    if (!pageReport.empty() && !orvel::platform::WriteFileAtomic(pageReport, result.pageReport)) {
        std::fprintf(stderr, "content_builder: cannot write the page report %s\n", pageReport.c_str());
        return 1;
    }
    if (!quiet)
        std::printf("content_builder: %zu assets, %zu files written, %zu removed, %zu tables parsed\n", result.assets,
                    result.written.size(), result.removed.size(), result.parsed);
    return 0;
}
