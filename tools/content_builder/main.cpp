// content_builder <source folder> <output folder> [--cache <file>] [--quiet]
// Builds the asset folder from the content folder (see ContentBuilder.h). Exit code 0 on success, 1 when the
// content has errors (one line each on stderr), 2 for bad arguments.

#include "tools/content_builder/ContentBuilder.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    std::filesystem::path paths[2];
    int count = 0;
    orvel::tools::BuildOptions options;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--cache" && i + 1 < argc) {
            options.cacheFile = argv[++i];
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
        std::fprintf(stderr, "usage: content_builder <source folder> <output folder> [--cache <file>] [--quiet]\n");
        return 2;
    }

    orvel::tools::BuildResult result = orvel::tools::BuildContent(paths[0], paths[1], options);
    for (const std::string& error : result.errors)
        std::fprintf(stderr, "content_builder: error: %s\n", error.c_str());
    if (!result.ok)
        return 1;
    if (!quiet)
        std::printf("content_builder: %zu assets, %zu files written, %zu removed, %zu tables parsed\n", result.assets,
                    result.written.size(), result.removed.size(), result.parsed);
    return 0;
}
