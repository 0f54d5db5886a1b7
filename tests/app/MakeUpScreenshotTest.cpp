// The --makeup debug entry drawn headless by the program itself and compared with stored pictures: a look
// whose lips carry a colour profile (the same lips picture turns coral or berry by its profile), and an
// item list the tool cannot draw, and the same look captured off screen by the capture rig. Regenerate after an
// intended change of the looks: ORVEL_UPDATE_GOLDEN=1 ctest -R MakeUpScreenshot

#include "support/GoldenImage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

std::string RunLook(const TempDir& dir, const std::string& name, const std::string& look) {
    RunProgram({.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"}, dir, name,
               "--makeup " + look, 40);
    return ReadProgramLog(dir, name);
}

void ExpectShot(const TempDir& dir, const std::string& name, const std::string& golden) {
    const auto actual = LoadImageFile(dir / name / "last.png");
    ASSERT_TRUE(actual.has_value()) << "no picture from " << name;
    ExpectMatchesGolden(*actual, fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (golden + ".png"), golden);
}

TEST(MakeUpScreenshotTest, LooksWithAColourProfileOnTheirLips) {
    const struct {
        const char* look;
        const char* golden;
    } cases[] = {
        {"3021,3031,3032", "MakeUp_Look_CoralLips"},
        {"3011,3012,3022,3041", "MakeUp_Look_BerryLips"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string log = RunLook(dir, "look", c.look);
        EXPECT_NE(log.find(std::string("[MakeUp] --makeup ") + c.look + ": "), std::string::npos) << c.look;
        EXPECT_EQ(log.find("colour profile"), std::string::npos) << "every profile loads";
        EXPECT_EQ(log.find("[Assets] Texture2D"), std::string::npos) << "every picture loads";
        ExpectShot(dir, "look", c.golden);
    }
}

TEST(MakeUpScreenshotTest, TheCaptureRigDrawsTheLookOffScreen) {
    TempDir dir;
    const std::string log = RunLook(dir, "capture", "3021,3031,3032");
    const size_t at = log.find("[MakeUp] capture 240 x 600: ");
    ASSERT_NE(at, std::string::npos) << log;
    const int drawn = std::stoi(log.substr(at + std::string("[MakeUp] capture 240 x 600: ").size()));
    EXPECT_GT(drawn, 10) << "the figure fills a good part of the picture";
    EXPECT_LT(drawn, 60) << "around it the picture stays transparent";
    const auto picture = LoadImageFile(dir / "capture_data" / "makeup_capture.png");
    ASSERT_TRUE(picture.has_value());
    ExpectMatchesGolden(*picture, fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/MakeUp_Capture_CoralLips.png",
                        "MakeUp_Capture_CoralLips");
}

TEST(MakeUpScreenshotTest, ItemsWithoutALookDrawOnlyTheBareFigure) {
    TempDir dir;
    const std::string log = RunLook(dir, "bare", "11,x,3100");
    EXPECT_NE(log.find("[MakeUp] --makeup 11,x,3100: 0 of 2 items drawn"), std::string::npos) << log;
}

} // namespace
} // namespace orvel::test
