// content_builder <source folder> <output folder> [--cache <file>] [--art-scale <s>] [--png-pages]
//                 [--page-report <file>] [--quiet]
// Builds the asset folder from the content folder (see ContentBuilder.h). --art-scale: output pixels per
// authored pixel of the art (default 0.5, the 540 x 960 window of the 1080 x 1920 layout; 1 for a phone-sized
// build). Atlas pages are stored as packed pixels (--png-pages: as PNG). --page-report: writes each atlas
// page's size and the screens that use it. Exit code 0 on success, 1 when the content has errors (one line
// each on stderr), 2 for bad arguments.

#include "tools/content_builder/ContentBuilder.h"

#include "platform/core/AtomicFile.h"
#include "schema/MessageCodec.h"
#include "schema/config/DirtyWordTable.h"
#include "schema/config/ItemTables.h"

#include "PBItem.pb.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr double kDefaultArtScale = 0.5;

// The game's own steps around the generic build: the item catalogue is stored sorted by `order` with unique
// ids (so the preload path, which keeps stored order, and the on-demand path, which sorts, agree), and the
// word filter is built from its plain word list, since its tree is deeper than the JSON reader allows.
void AddGameSteps(orvel::tools::BuildOptions& options) {
    namespace cfg = ::Orvel::Match3::Config;
    namespace config = orvel::schema::config;
    options.stepsVersion = "items-sorted-1";
    options.prepare = [](google::protobuf::Message& table) -> std::string {
        if (auto* items = dynamic_cast<cfg::PBItems*>(&table)) {
            std::string error;
            if (!config::NormalizeItems(*items, &error))
                return error.empty() ? "the item catalogue cannot be sorted" : error;
        }
        return {};
    };
    options.converters["PBDirtyWord.txt"] = orvel::tools::TableConverter{
        cfg::PBDirtyWord::descriptor()->full_name(),
        [](std::string_view text, std::string&) -> std::optional<std::string> {
            std::vector<std::string> words = config::ParseDirtyWordList(text);
            return orvel::schema::SerializeDeterministic(config::BuildDirtyWordTable(words));
        }};
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path paths[2];
    int count = 0;
    orvel::tools::BuildOptions options;
    options.artScale = kDefaultArtScale;
    options.packedPages = true;
    bool quiet = false;
    std::filesystem::path pageReport;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--cache" && i + 1 < argc) {
            options.cacheFile = argv[++i];
        } else if (arg == "--art-scale" && i + 1 < argc) {
            char* end = nullptr;
            options.artScale = std::strtod(argv[++i], &end);
            if (end == nullptr || *end != '\0' || !(options.artScale > 0.0 && options.artScale <= 4.0)) {
                std::fprintf(stderr, "content_builder: --art-scale takes a number above 0, at most 4\n");
                return 2;
            }
        } else if (arg == "--png-pages") {
            options.packedPages = false;
        } else if (arg == "--page-report" && i + 1 < argc) {
            pageReport = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (!arg.starts_with("--") && count < 2) {
            paths[count++] = arg;
        } else {
            count = -1;
            break;
        }
    }
    if (count != 2) {
        std::fprintf(stderr, "usage: content_builder <source folder> <output folder> [--cache <file>] [--art-scale <s>] "
                             "[--png-pages] [--page-report <file>] [--quiet]\n");
        return 2;
    }

    AddGameSteps(options);
    orvel::tools::BuildResult result = orvel::tools::BuildContent(paths[0], paths[1], options);
    for (const std::string& error : result.errors)
        std::fprintf(stderr, "content_builder: error: %s\n", error.c_str());
    if (!result.ok)
        return 1;
    if (!pageReport.empty() && !orvel::platform::WriteFileAtomic(pageReport, result.pageReport))
        std::fprintf(stderr, "content_builder: cannot write the page report %s\n", pageReport.string().c_str());
    if (!quiet)
        std::printf("content_builder: %zu assets, %zu files written, %zu removed, %zu tables parsed\n", result.assets,
                    result.written.size(), result.removed.size(), result.parsed);
    return 0;
}
