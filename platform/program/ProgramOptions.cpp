/*
 * Ties option names to the caller's variables, then reads a command line into them and turns the
 * first problem into one line on stderr and an exit code. The registering methods give the parser
 * a handler per option and record its main name in m_names. Parse looks for help and version
 * itself, lets the parser run the handlers, then goes through the arguments nobody claimed.
 * Options are registered before Parse, and their targets are held by reference, so they must live
 * until it returns.
 */
#include "platform/program/ProgramOptions.h"

#include "platform/device/AppVersion.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

namespace orvel::platform::program {
namespace {

// A value refused by its option's handler: the line to print after "program: ".
struct Refusal {
    // Already names the option, so Parse prints it as it stands. The type is unrelated to
    // CLI::ParseError, which keeps its catch separate.
    std::string line;
};

// The long name of "-n,--name" ("--name"), else its first name.
std::string MainName(const std::string& names) {
    // In "-n,--name" the last comma is at 2, so the name starts at 3. The long name therefore has
    // to be written last.
    const size_t comma = names.rfind(',');
    return comma == std::string::npos ? names : names.substr(comma + 1);
}

// Drops the dashes and the case, so that NearestName compares letters alone: "--Asets" becomes
// "asets".
std::string Bare(std::string_view name) {
    while (name.starts_with('-')) {
        name.remove_prefix(1);
    }
    std::string bare(name);
    // The unsigned char parameter is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(bare.begin(), bare.end(), bare.begin(), [](unsigned char c) { return std::tolower(c); });
    return bare;
}

// The least number of letters to add, drop or replace to turn a into b, kept in a single row:
// after round i, row[j] is the distance from the first i letters of a to the first j of b. Two
// swapped neighbours count as 2, as in "bto" and "bot".
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since it is the diagonal of the next column.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The handler of a number option: the whole value within [low, high] goes to `set`, anything else is refused
// as "NAME needs WHAT, not 'VALUE'".
std::function<std::string(const std::string&)> NumberTaker(std::string name, int64_t low, int64_t high,
                                                           std::string what, std::function<void(int64_t)> set) {
    // Copies its captures, because the handler runs during Parse, when the parameters of
    // NumberTaker are gone. An empty text returned means the value was accepted.
    return [=](const std::string& value) {
        const std::optional<int64_t> number = WholeNumber(value, low, high);
        if (!number) {
            return name + " needs " + what + ", not '" + value + "'";
        }
        set(*number);
        return std::string();
    };
}

} // namespace

struct ProgramOptions::Parser {
    CLI::App app;
};

// --help and --version are listed as names although the parser never learns them, so that "--hlep"
// still gets "did you mean --help?".
ProgramOptions::ProgramOptions(std::string program, std::string usage)
    : m_parser(std::make_unique<Parser>()), m_program(std::move(program)), m_usage(std::move(usage)),
      m_names({"--help", "--version"}) {
    CLI::App& app = m_parser->app;
    app.name(m_program);
    // --help and --version are read before the parser runs (Parse); unknown arguments are named here, with
    // the nearest option.
    app.set_help_flag();
    app.allow_extras(true);
}

// Defined here because unique_ptr can delete Parser only where the type is complete; the header
// just declares it.
ProgramOptions::~ProgramOptions() = default;

void ProgramOptions::Flag(const std::string& names, bool& target) {
    m_parser->app.add_flag(names, target);
    m_names.push_back(MainName(names));
}

void ProgramOptions::Text(const std::string& names, std::string& target) {
    // Each occurrence overwrites the target, so the last one wins, and an option that is not given
    // leaves the caller's default in place.
    Value(names, [&target](const std::string& value) {
        target = value;
        return std::string();
    });
}

// A target that stays empty tells the caller the option was not given, which a default text could
// not show.
void ProgramOptions::Text(const std::string& names, std::optional<std::string>& target) {
    Value(names, [&target](const std::string& value) {
        target = value;
        return std::string();
    });
}

void ProgramOptions::List(const std::string& names, std::vector<std::string>& target) {
    m_parser->app.add_option(names)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->each([&target](const std::string& value) { target.push_back(value); });
    m_names.push_back(MainName(names));
}

void ProgramOptions::Number(const std::string& names, int64_t& target, int64_t low, int64_t high, std::string what) {
    Value(names, NumberTaker(MainName(names), low, high, std::move(what), [&target](int64_t n) { target = n; }));
}

void ProgramOptions::Number(const std::string& names, int32_t& target, int32_t low, int32_t high, std::string what) {
    // The cast loses nothing, as low and high are themselves int32_t.
    Value(names, NumberTaker(MainName(names), low, high, std::move(what),
                             [&target](int64_t n) { target = static_cast<int32_t>(n); }));
}

void ProgramOptions::Number(const std::string& names, std::optional<int64_t>& target, int64_t low, int64_t high,
                            std::string what) {
    Value(names, NumberTaker(MainName(names), low, high, std::move(what), [&target](int64_t n) { target = n; }));
}

// TakeAll lets an option be repeated, which the parser refuses by default, and passes each value
// to `take` in order. A bad value is thus refused even when a good one follows it.
void ProgramOptions::Value(const std::string& names, std::function<std::string(const std::string& value)> take) {
    m_parser->app.add_option(names)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->each([take = std::move(take)](const std::string& value) {
            if (std::string refusal = take(value); !refusal.empty()) {
                // The parser's per-value hook returns nothing, so a refusal can leave only as an
                // exception, caught in Parse.
                throw Refusal{std::move(refusal)};
            }
        });
    m_names.push_back(MainName(names));
}

void ProgramOptions::Words(std::vector<std::string>& target) {
    // A name without dashes makes this a positional argument. It stays out of m_names, so it is
    // never suggested as an option.
    m_parser->app.add_option("words", target)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::optional<int> ProgramOptions::Parse(int argc, char** argv, int badExit) {
    // Comes before any output, because setvbuf may only be called on a stream not yet used.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Runs ahead of the parser, so "--bad --help" prints the usage instead of a complaint. After
    // "--" the arguments are plain words and are not looked at.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(m_usage.c_str(), stdout);
            return 0;
        }
        if (arg == "--version") {
            const std::string_view version = device::ApplicationVersion();
            std::printf("%s %.*s\n", m_program.c_str(), static_cast<int>(version.size()), version.data());
            return 0;
        }
    }
    CLI::App& app = m_parser->app;
    try {
        app.parse(argc, argv);
    } catch (const Refusal& refusal) {
        // Refusal and ArgumentMismatch have their own wording. The latter derives from ParseError,
        // so its handler has to stand before the general one.
        return Refuse(refusal.line, badExit);
    } catch (const CLI::ArgumentMismatch& error) {
        const std::string what = error.what();
        // Keeps the part of the message before the first colon as the option's name; without a
        // colon the whole message stays.
        return Refuse(what.substr(0, what.find(':')) + " needs a value", badExit);
    } catch (const CLI::ParseError& error) {
        return Refuse(std::string(error.what()) + " (see --help)", badExit);
    }
    for (const std::string& extra : app.remaining()) {
        if (extra == "--") {
            continue; // the parser keeps the end of the options among the extras
        }
        // A lone "-" and a negative number such as "-5" start with a dash but are reported as
        // stray arguments, not as unknown options.
        if (!extra.starts_with('-') || extra == "-" ||
            WholeNumber(extra, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max())) {
            return Refuse("unexpected argument '" + extra + "' (see --help)", badExit);
        }
        // Cut at '=', so that in "--asets=data" the value does not count towards the distance.
        const std::string name = extra.substr(0, extra.find('='));
        const std::string nearest = NearestName(name, m_names);
        return Refuse("unknown option '" + name + "'" + (nearest.empty() ? "" : ", did you mean " + nearest + "?") +
                          " (see --help)",
                      badExit);
    }
    return std::nullopt;
}

int ProgramOptions::Refuse(std::string_view line, int exit) const {
    std::fprintf(stderr, "%s: %.*s\n", m_program.c_str(), static_cast<int>(line.size()), line.data());
    return exit;
}

std::optional<int64_t> WholeNumber(std::string_view text, int64_t low, int64_t high) {
    int64_t number = 0;
    // from_chars accepts neither leading spaces nor "+", and stops at the first character that
    // does not fit: for "5x" end points at the x, which the test below refuses. A number too large
    // for int64_t comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

std::string NearestName(std::string_view name, std::span<const std::string> names) {
    const std::string bare = Bare(name);
    // A likely typo: a third of the name's letters wrong at most (two for short names).
    const size_t limit = std::max<size_t>(2, bare.size() / 3);
    std::string nearest;
    // One above the limit, so only distances within it are taken. For "asets" the limit is 2 and
    // "assets" at distance 1 passes; twelve letters allow 4. On a tie the name registered first
    // stays.
    size_t best = limit + 1;
    for (const std::string& candidate : names) {
        const size_t distance = EditDistance(bare, Bare(candidate));
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

} // namespace orvel::platform::program
