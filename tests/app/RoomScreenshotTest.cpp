// The rooms drawn headless by the program itself and compared with stored pictures: through the --room debug
// entry, the living room with its visitors as it opens, after a one-finger drag (the camera follows the
// finger, clamped to the backdrop) and after a tap on a visitor (her line in a bubble); through the login
// road, the living room behind the main screen of a new player, and a finished limited room entered from the
// main screen. Regenerate after an intended change of the room's look: ORVEL_UPDATE_GOLDEN=1 ctest -R
// RoomScreenshot

#include "support/GoldenImage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

// Runs the program headless on room `room` for `frames` frames; its last frame is `dir`/`name`/last.png.
void RunRoom(const TempDir& dir, const std::string& name, int room, int frames, const std::string& script = {}) {
    RunProgram({.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"}, dir, name,
               "--room " + std::to_string(room), frames, script);
}

std::string ReadLog(const TempDir& dir, const std::string& name) {
    return ReadProgramLog(dir, name);
}

void ExpectShot(const TempDir& dir, const std::string& name, const std::string& golden) {
    const auto actual = LoadImageFile(dir / name / "last.png");
    ASSERT_TRUE(actual.has_value()) << "no picture from " << name;
    ExpectMatchesGolden(*actual, fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (golden + ".png"), golden);
}

TEST(RoomScreenshotTest, TheLivingRoomWithItsVisitors) {
    TempDir dir;
    RunRoom(dir, "open", 16, 100);
    const std::string log = ReadLog(dir, "open");
    ASSERT_NE(log.find("[Room] room 16 shown with 2 visitors"), std::string::npos);
    EXPECT_EQ(log.find("has no piece"), std::string::npos) << "every piece the room's tasks name is in the room";
    ExpectShot(dir, "open", "Room_LivingRoom");
}

TEST(RoomScreenshotTest, ADragPansTheRoomUpToItsEdge) {
    TempDir dir;
    RunRoom(dir, "drag", 16, 100, "40 drag 270 700 120 300 20\n");
    ExpectShot(dir, "drag", "Room_LivingRoom_Dragged");
}

TEST(RoomScreenshotTest, ATapOnAVisitorShowsHerLine) {
    TempDir dir;
    RunRoom(dir, "tap", 16, 110, "90 470 740\n");
    ASSERT_NE(ReadLog(dir, "tap").find("[Room] Visitor_Bella says Visitor_Bella_1"), std::string::npos);
    ExpectShot(dir, "tap", "Room_LivingRoom_VisitorLine");
}

// A limited room with every task done: its entry shows the room itself with its shop, not a black screen
// with the screen's buttons (no story task runs then, and the room stood hidden behind the main screen).
TEST(RoomScreenshotTest, AFinishedLimitedRoomShowsTheRoomWithItsShop) {
    TempDir dir;
    const ProgramPaths paths{.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"};
    for (const char* command : {"complete-task 11100", "complete-task 11101", "complete-task 91001",
                                "complete-task 91002", "set-level 11", "add-item 90 100"}) {
        RunPlayerCtl(ORVEL_PLAYERCTL, paths, dir, "finished", command);
    }
    // Start; the level pack's and the endless gift's pop-ups closed; the Event room entry by its name.
    RunProgram(paths, dir, "finished", "", 800, "100 270 610\n300 490 345\n380 490 103\n480 tap LimitedRoomButton\n");
    const std::string log = ReadLog(dir, "finished");
    ASSERT_NE(log.find("[Room] room 18 shows: Spring_Arch, Spring_Table"), std::string::npos) << log;
    ExpectShot(dir, "finished", "LimitedRoom_Finished");
}

// The room's last task done in play: once its reward pop-up is tapped away the room shows with its shop, and
// the paid task's bubble has gone (the pop-up had hidden the room for good).
TEST(RoomScreenshotTest, ALimitedRoomFinishedInPlayShowsTheRoomWithItsShop) {
    TempDir dir;
    const ProgramPaths paths{.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"};
    for (const char* command : {"complete-task 11100", "complete-task 11101", "complete-task 91001", "set-level 11",
                                "add-item 90 100"}) {
        RunPlayerCtl(ORVEL_PLAYERCTL, paths, dir, "played", command);
    }
    // Start; the two pop-ups closed; the Event room entry; the last task's marker, its bubble dragged onto its
    // target; taps on the reward pop-up.
    RunProgram(paths, dir, "played", "", 1500,
               "100 270 610\n300 490 345\n380 490 103\n480 tap LimitedRoomButton\n700 170 590\n760 drag 170 620 140 850 30\n"
               "1100 270 480\n1200 270 480\n1300 270 480\n");
    const std::string log = ReadLog(dir, "played");
    ASSERT_NE(log.find("[UI] bubble of task 91002 confirmed"), std::string::npos) << log;
    ExpectShot(dir, "played", "LimitedRoom_FinishedInPlay");
}

TEST(RoomScreenshotTest, TheLivingRoomStandsBehindTheMainScreenOfANewPlayer) {
    TempDir dir;
    // The login screen's start button, then taps at the screen's centre through the first story plot, each
    // followed by the rename panel's random-name and confirm buttons for the plot's naming step.
    std::string script = "100 270 610\n";
    for (int frame = 200; frame <= 700; frame += 20) {
        script += std::to_string(frame) + " 270 480\n" + std::to_string(frame + 6) + " 270 430\n" +
                  std::to_string(frame + 12) + " 270 565\n";
    }
    RunProgram({.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"}, dir, "main", "", 1000,
               script);
    const std::string log = ReadLog(dir, "main");
    ASSERT_NE(log.find("[Story] task 11100 done"), std::string::npos) << "the first story plot was not clicked through";
    ASSERT_NE(log.find("[UI] main screen shown"), std::string::npos);
    EXPECT_EQ(log.find("Error RoomId"), std::string::npos);
    EXPECT_EQ(log.find("could not be loaded"), std::string::npos);
    ExpectShot(dir, "main", "MainScreen_LivingRoom");
}

TEST(RoomScreenshotTest, AnUnknownRoomIsOneErrorLine) {
    TempDir dir;
    RunRoom(dir, "unknown", 99, 5);
    EXPECT_NE(ReadLog(dir, "unknown").find("Error RoomId: 99"), std::string::npos);
}

// The garden (story room of chapter 2) with its bench and the cat its task brings, and the spring limited room
// with its arch and table, as --room shows them.
TEST(RoomScreenshotTest, TheGardenAndTheSpringRoomWithTheirPieces) {
    struct Case {
        int room;
        std::string shown;
        std::string golden;
    };
    for (const Case& c : {Case{17, "[Room] room 17 shown with 1 visitors", "Room_Garden"},
                          Case{18, "[Room] room 18 shown with 0 visitors", "Room_Limited_Spring"}}) {
        SCOPED_TRACE(c.golden);
        TempDir dir;
        RunRoom(dir, c.golden, c.room, 100);
        const std::string log = ReadLog(dir, c.golden);
        EXPECT_NE(log.find(c.shown), std::string::npos);
        EXPECT_EQ(log.find("has no piece"), std::string::npos) << "every piece the room's tasks name is in the room";
        ExpectShot(dir, c.golden, c.golden);
    }
}

} // namespace
} // namespace orvel::test
