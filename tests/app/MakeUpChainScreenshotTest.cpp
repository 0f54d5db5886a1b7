// The story's make-up chain panel on the task road, run headless by the program itself over a seeded save:
// the player enters, opens the task map from the Tasks button, plays episode 1-2, drags the lipstick bubble
// onto the face and brushes the lips with synthetic drags; after the phase's tap the blush bubble and the
// cheeks follow. Compared with a stored picture mid-brush.
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R MakeUpChainScreenshot

#include "support/GoldenImage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

const ProgramPaths kPaths{.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"};

// playerctl on the run's data folder; its output.
std::string PlayerCtl(const TempDir& dir, const std::string& name, const std::string& command) {
    return RunPlayerCtl(ORVEL_PLAYERCTL, kPaths, dir, name, command);
}

int Stars(const TempDir& dir, const std::string& name) {
    const std::string shown = PlayerCtl(dir, name, "show");
    const size_t at = shown.find("\"stars\": ");
    return at == std::string::npos ? -1 : std::stoi(shown.substr(at + 9));
}

// A player past the first episode with 20 stars.
void Seed(const TempDir& dir, const std::string& name) {
    PlayerCtl(dir, name, "add-item 12 20");
    PlayerCtl(dir, name, "complete-task 11100");
    PlayerCtl(dir, name, "complete-task 11101");
}

// The login, the Tasks button, episode 1-2's Go, the bubble dragged onto the face, then brushing the lips
// (painting opens a second after the make-up animation).
std::string Road(int brushDrags) {
    std::string script = "30 270 610\n250 80 725\n450 330 827\n800 drag 395 690 395 590 20\n";
    for (int i = 0; i < brushDrags; ++i) {
        const bool right = i % 2 == 0;
        script += std::to_string(1100 + 70 * i) + (right ? " drag 250 419 380 419 60\n" : " drag 380 419 250 419 60\n");
    }
    return script;
}

// The tap that ends the first phase, the blush bubble dragged onto the face, the cheeks brushed and the tap
// that ends the chain.
std::string SecondPhase() {
    std::string script = "1900 270 700\n1960 drag 395 690 395 590 20\n";
    for (int i = 0; i < 6; ++i) {
        const bool right = i % 2 == 0;
        script += std::to_string(2150 + 70 * i) + (right ? " drag 230 355 400 355 60\n" : " drag 400 355 230 355 60\n");
    }
    return script + "3000 270 700\n";
}

TEST(MakeUpChainScreenshotTest, TheMakeUpChainPlaysBothPhasesFromTheTaskMapAndPaysEachTaskOnce) {
    TempDir dir;
    Seed(dir, "chain");
    const int before = Stars(dir, "chain");
    ASSERT_GE(before, 4);
    RunProgram(kPaths, dir, "chain", "", 3200, Road(5) + SecondPhase());
    const std::string log = ReadProgramLog(dir, "chain");
    EXPECT_NE(log.find("[UI] bubble of task 11102 confirmed"), std::string::npos) << log;
    EXPECT_NE(log.find("[MakeUp] make-up task 11102 done"), std::string::npos);
    EXPECT_NE(log.find("[UI] bubble of task 11104 confirmed"), std::string::npos) << "the second phase follows";
    EXPECT_NE(log.find("[MakeUp] make-up task 11104 done"), std::string::npos);
    EXPECT_NE(log.find("[MakeUp] chain 2 played to its end"), std::string::npos);
    EXPECT_NE(log.find("[Story] task 11102 done"), std::string::npos);
    EXPECT_EQ(log.find("Error Message"), std::string::npos);
    EXPECT_EQ(Stars(dir, "chain"), before - 4) << "the lipstick and the blush cost 2 stars each, paid once";
    EXPECT_NE(PlayerCtl(dir, "chain", "show").find("\"last_task_id\": 11104"), std::string::npos);
}

TEST(MakeUpChainScreenshotTest, TheChainPanelMidBrush) {
    TempDir dir;
    Seed(dir, "brush");
    RunProgram(kPaths, dir, "brush", "", 1200, Road(2));
    const auto actual = LoadImageFile(dir / "brush" / "last.png");
    ASSERT_TRUE(actual.has_value());
    ExpectMatchesGolden(*actual, fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/MakeUp_ChainPanel_MidBrush.png",
                        "MakeUp_ChainPanel_MidBrush");
    EXPECT_EQ(ReadProgramLog(dir, "brush").find("[MakeUp] make-up task 11102 done"), std::string::npos)
        << "the picture is taken before the brush completes";
}

} // namespace
} // namespace orvel::test
