// The bare board host drawn headless by the program itself and compared with stored pictures: a board just
// after its fade-in, and a board in the middle of the cascade a swap set off (the swap the program names as
// its first hint, played by a scripted drag). Regenerate after an intended change of the board's look:
// ORVEL_UPDATE_GOLDEN=1 ctest -R BoardScreenshot

#include "support/ImageDiff.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

// Runs the program headless for `frames` frames on main level `level`; its last frame is `shots`/last.png.
void RunBoard(const TempDir& dir, const std::string& name, int level, int frames, const std::string& script = {}) {
    RunProgram({.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"}, dir, name,
               "--board " + std::to_string(level), frames, script);
}

std::string ReadLog(const TempDir& dir, const std::string& name) {
    return ReadProgramLog(dir, name);
}

void ExpectMatchesGolden(const fs::path& actualPath, const std::string& goldenName) {
    const fs::path golden = fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (goldenName + ".png");
    const char* update = std::getenv("ORVEL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        fs::copy_file(actualPath, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden image written to " << golden;
    }
    const auto actual = LoadImageFile(actualPath);
    const auto expected = LoadImageFile(golden);
    ASSERT_TRUE(actual.has_value()) << actualPath;
    ASSERT_TRUE(expected.has_value()) << "no golden image at " << golden;
    const ImageDiff diff = CompareImages(*actual, *expected, 24);
    if (!diff.Matches(0.002, actual->argb.size())) {
        const fs::path out = fs::path(ORVEL_BINARY_DIR) / "board-diff";
        fs::create_directories(out);
        SavePng(*actual, out / (goldenName + ".actual.png"));
        SavePng(diff.highlight, out / (goldenName + ".diff.png"));
        ADD_FAILURE() << diff.differingPixels << " pixels differ (largest channel delta " << diff.maxChannelDelta
                      << "); see " << out;
    }
}

TEST(BoardScreenshotTest, ABoardAfterItsFadeIn) {
    TempDir dir;
    RunBoard(dir, "fade", 4, 90);
    ASSERT_NE(ReadLog(dir, "fade").find("[Board] play started"), std::string::npos);
    ExpectMatchesGolden(dir / "fade" / "last.png", "Board_Level4_AfterFadeIn");
}

TEST(BoardScreenshotTest, ABoardInTheMiddleOfACascade) {
    TempDir dir;
    RunBoard(dir, "hint", 5, 100);
    std::smatch hint;
    const std::string log = ReadLog(dir, "hint");
    ASSERT_TRUE(std::regex_search(log, hint, std::regex(R"(\[Board\] hint .* at window (\d+) (\d+) (\d+) (\d+))")))
        << "the program named no hint";
    const std::string drag =
        "100 drag " + hint[1].str() + " " + hint[2].str() + " " + hint[3].str() + " " + hint[4].str() + " 8\n";
    RunBoard(dir, "cascade", 5, 132, drag);
    ASSERT_NE(ReadLog(dir, "cascade").find("[Board] moves 27"), std::string::npos) << "the drag made no move";
    ExpectMatchesGolden(dir / "cascade" / "last.png", "Board_Level5_MidCascade");
}

} // namespace
} // namespace orvel::test
