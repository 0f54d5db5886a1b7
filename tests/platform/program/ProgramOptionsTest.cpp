// The parts of the command line the table over the programs cannot show one by one.

#include "platform/program/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::platform::program {
namespace {

// Builds an argv as main would get it, with the program name first. The name is inserted before
// the pointers are collected, because inserting can move the strings and leave earlier pointers
// dangling. The vector is taken by value, so the strings live until Parse returns. No value means
// the program may go on; a number is its exit code.
std::optional<int> Parse(ProgramOptions& options, std::vector<std::string> arguments, int badExit = 2) {
    arguments.insert(arguments.begin(), "program");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return options.Parse(static_cast<int>(argv.size()), argv.data(), badExit);
}

TEST(ProgramOptions, ReadsBothFormsKeepsTheLastValueAndTheWordsInOrder) {
    std::string text;
    int64_t number = 0;
    bool flag = false;
    std::vector<std::string> list, words;
    ProgramOptions options("program", "usage\n");
    options.Text("--text", text);
    options.Number("--number", number, -10, 10, "a number");
    options.Flag("--flag", flag);
    options.List("--list", list);
    options.Words(words);
    // "-3" follows --number and is its value, while "-5" stands alone and counts as a word. After
    // "--" everything is a word, so the last "--text" does not ask for a value.
    EXPECT_EQ(Parse(options, {"a", "--text=x", "--number", "-3", "--text", "y", "-5", "--list", "1", "--flag",
                              "--list=2", "b", "--", "--text"}),
              std::nullopt);
    EXPECT_EQ(text, "y");
    EXPECT_EQ(number, -3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(list, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(words, (std::vector<std::string>{"a", "-5", "b", "--text"}));
}

TEST(ProgramOptions, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<std::string> arguments;
    };
    // 11 is just past the limit of 10, and "5x" and " 5" are not cut down to 5. No words are
    // registered here, so "stray" and "-7" have nowhere to go.
    for (const Case& c :
         {Case{{"--number", "11"}}, Case{{"--number", "5x"}}, Case{{"--number", ""}}, Case{{"--number", " 5"}},
          Case{{"--number"}}, Case{{"stray"}}, Case{{"-7"}}, Case{{"--unknown"}}}) {
        int64_t number = 0;
        ProgramOptions options("program", "usage\n");
        options.Number("--number", number, -10, 10, "a number");
        SCOPED_TRACE(c.arguments.back());
        // Passes 3 instead of the helper's default 2, to show that the caller's own exit code
        // comes back.
        EXPECT_EQ(Parse(options, c.arguments, 3), 3);
    }
}

TEST(ProgramOptions, NearestNameIsALikelyTypoOrNothing) {
    const std::vector<std::string> names = {"--frames", "--frame-times", "--headless", "--help", "--data-dir"};
    EXPECT_EQ(NearestName("--frams", names), "--frames");
    // Upper case alone does not make a name distant; all six letters differ in case and the match
    // is still found.
    EXPECT_EQ(NearestName("--FRAMES", names), "--frames");
    EXPECT_EQ(NearestName("--headles", names), "--headless");
    EXPECT_EQ(NearestName("--datadir", names), "--data-dir");
    EXPECT_EQ(NearestName("--frame-time", names), "--frame-times");
    // No listed name is close enough, and a far-fetched suggestion would mislead more than none.
    EXPECT_EQ(NearestName("--volume", names), "");
    EXPECT_EQ(NearestName("--x", names), "");
}

} // namespace
} // namespace orvel::platform::program
