#pragma once
// The command line of a program, read the same way by every program of the project:
//
//   ProgramOptions options("m3sim", UsageText);
//   options.Flag("--bot", bot);
//   options.Text("--assets", assets);
//   options.Number("--max-ticks", maxTicks, 1, 1'000'000'000, "a count of ticks (1 or more)");
//   options.Words(levels);                                  // the arguments that are no option
//   if (const std::optional<int> exit = options.Parse(argc, argv)) return *exit;
//
// "--name value" and "--name=value" alike; a repeated option keeps its last value (a List keeps them all).
// --help prints the usage text on stdout and --version the program's version, both exit 0. A bad command line
// is one line on stderr, "program: reason", and the exit code given to Parse: an unknown option names the
// nearest option there is, a number must be the whole argument and within its range, a value refused by its
// handler says why. Parse also makes stdout line-buffered, so it is the first thing a program's main does.
//
// The parser itself (CLI11) stays inside ProgramOptions.cpp: this header is all a program includes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::program {

class ProgramOptions {
public:
    ProgramOptions(std::string program, std::string usage);
    ~ProgramOptions();
    ProgramOptions(const ProgramOptions&) = delete;
    ProgramOptions& operator=(const ProgramOptions&) = delete;

    // Names are "--name" or "-n,--name".
    void Flag(const std::string& names, bool& target);
    void Text(const std::string& names, std::string& target);
    void Text(const std::string& names, std::optional<std::string>& target);
    // Every value of a repeated option, in order.
    void List(const std::string& names, std::vector<std::string>& target);
    // A whole number in [low, high]; otherwise "NAME needs WHAT, not 'VALUE'".
    void Number(const std::string& names, int64_t& target, int64_t low, int64_t high, std::string what);
    void Number(const std::string& names, int32_t& target, int32_t low, int32_t high, std::string what);
    void Number(const std::string& names, std::optional<int64_t>& target, int64_t low, int64_t high, std::string what);
    // Each value through `take`, which returns "" or the reason it refuses the value (the whole line after
    // "program: ").
    void Value(const std::string& names, std::function<std::string(const std::string& value)> take);
    // The arguments that are no option, in order; without it such an argument is refused.
    void Words(std::vector<std::string>& target);

    // nullopt: the program goes on; otherwise the exit code: 0 after --help or --version, `badExit` after a
    // bad command line.
    std::optional<int> Parse(int argc, char** argv, int badExit = 2);

    // Prints "program: line" on stderr (a refusal the program finds after Parse) and returns `exit`.
    int Refuse(std::string_view line, int exit = 2) const;

private:
    struct Parser;
    std::unique_ptr<Parser> m_parser;
    std::string m_program;
    std::string m_usage;
    std::vector<std::string> m_names;
};

// The whole of `text` as a number in [low, high], or nullopt ("5x", "", " 5" and out-of-range values).
std::optional<int64_t> WholeNumber(std::string_view text, int64_t low, int64_t high);

// The name of `names` nearest to `name` (by edits), or "" when none is near enough to be a likely typo.
std::string NearestName(std::string_view name, std::span<const std::string> names);

} // namespace orvel::platform::program
