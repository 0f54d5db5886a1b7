// The photo step of a plot from the game's built content: the star gate and its default, the taken state
// by step index and on replay, Result per button, the album save (a 2048 x 917 PNG, or nothing when the
// permission is refused), the capture rig, and plot 2001 with its photo. Regenerate the picture after an
// intended change:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R PlotPhoto

#include "meta/story/gameplot/ICaptureTarget.h"
#include "meta/story/gameplot/PlotPhotoServices.h"
#include "meta/story/gameplot/UIKxGamePlot.h"
#include "meta/story/gameplot/UIKxGamePlotCamera.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "meta/story/plot/PlotContentTest.h"
#include "meta/story/plot/PlotPresenter.h"
#include "meta/story/tasks/PlotManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/services/AlbumStandIn.h"
#include "platform/services/ServiceSink.h"
#include "platform/services/ShareStandIn.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "sdk/FacebookSDK.h"
#include "sdk/core/SDK.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace orvel::meta::story::plot::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using gameplot::PlotPhotoServices;
using gameplot::UIKxGamePlot;
using gameplot::UIKxGamePlotCamera;
using gameplot::UIKxGamePlotCameraScreenshot;
using platform::GameObject;

// Drives the photo panel by taps against player state that the tests own, and takes pictures
// straight from the capture rig. The fixture installs callbacks that read and write m_stars,
// m_photos, m_tasks and two counters. A test therefore sets those fields first, calls Open, taps,
// and reads the outcome from the same fields and from the panel; Finish ends the round. Shown
// turns the visible parts into one string, so a whole screen state is compared at once. Saved and
// shared pictures land in temp folders, where their number and PNG headers are checked.
constexpr const char* kPhotoPanel = "ui_plot_camera_2_6_1";
constexpr int32_t kPhotoPlot = 2001;
// Step indexes count from 1 here, which leaves 0 free to mean that no photo was taken.
constexpr int32_t kPhotoIndex = 3; // the photo is plot 2001's third step

// Width and height from a PNG file's header; {0, 0} when it is not one.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are the 8-byte signature, the first chunk's length and type at 4 bytes each,
    // then the width at offset 16 and the height at offset 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    // A file that can't be opened or is shorter than 24 bytes leaves the stream in a failed state,
    // so it gives {0, 0} like a file of another format.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {0, 0};
    }
    // PNG numbers have their highest byte first: 917 is stored as 0, 0, 3, 149, and 3 * 256 + 149
    // = 917. Each byte is widened to uint32_t before the shift, so a high byte can't run into the
    // sign of an int.
    const auto word = [&header](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
               uint32_t{header[at + 3]};
    };
    return {word(16), word(20)};
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // Iterating over a missing folder would throw, and a save that writes nothing may never create
    // one. Such a folder counts as empty. The order of entries is unspecified, so callers read the
    // first only after checking that there is exactly one.
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

class PlotPhotoTest : public PlotContentTest {
protected:
    PlotPhotoTest() {
        // One step serves all the opens of a test. It is a member because the open parameter
        // points to it.
        m_step.set_id(kPhotoPlot);
        m_step.set_type(cfg::EKxPlotType_game);
        m_step.set_ui(kPhotoPanel);
        Install();
    }
    ~PlotPhotoTest() override {
        // The installed callbacks capture this fixture and the album pointer is static, so both
        // are cleared before the fixture's fields are destroyed.
        PlotPhotoServices::Install({});
        sdk::SDK::SetAlbum(nullptr);
    }
    // The services over this fixture's player state.
    void Install() {
        PlotPhotoServices::Install({
            .stars = [this] { return m_stars; },
            .photoTakenAt =
                [this](int32_t id) {
                    // Looked up with find because operator[] would add an entry for the plot, and
                    // the tests compare m_photos with an exact map or expect it to be empty.
                    const auto it = m_photos.find(id);
                    return it == m_photos.end() ? 0 : it->second;
                },
            .markPhotoTaken = [this](int32_t id, int32_t index) { m_photos[id] = index; },
            .tasks = [this] { return &m_tasks; },
            .openLevelStart = [this] { ++m_levelStarts; },
            .openTaskMap = [this] { ++m_taskMaps; },
        });
    }
    void AddTask(int32_t id, int32_t dialogue, int32_t cost) {
        // Tasks are appended, so the order of calls is the table order that decides which task
        // sets the star need.
        cfg::PBKxTask* task = m_tasks.add_tasks();
        task->set_id(id);
        task->set_dialogue_id(dialogue);
        task->set_cost(cost);
    }
    UIKxGamePlotCamera* Open(bool replay = false, int32_t index = kPhotoIndex) {
        // The stars needed and the taken state are expected right after opening, so m_tasks and
        // m_photos have to be filled in before this call. A failure here doesn't stop the test;
        // callers have to assert on the returned pointer.
        EXPECT_TRUE(m_manager
                        ->Open(kPhotoPanel, std::any(UIKxGamePlot::OpenParam{
                                                .PlotData = &m_step, .Replay = replay, .PlotIndex = index}))
                        .IsValid());
        m_engine.RunFrames(3);
        auto* panel = m_manager->Get<UIKxGamePlotCamera>(kPhotoPanel);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    void Tap(std::string_view path) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(kPhotoPanel) + "/" + std::string(path)));
        m_engine.RunFrames(2);
    }
    static bool Active(UIKxGamePlot* panel, std::string_view path) {
        // A path that doesn't exist gives false just like a hidden object, so a check for false
        // relies on the path being right. An active object under an inactive parent counts as
        // hidden.
        GameObject* object = panel->GetGameObject()->Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Which of the panel's buttons and panels show, in a fixed order.
    static std::string Shown(UIKxGamePlot* panel) {
        std::string shown;
        // The expected strings in the tests follow this order, so moving or adding a path changes
        // what they have to say.
        for (const char* path : {"Buttons/TakephotoButton", "Buttons/CameraButton", "Frame", "Buttons/ShareButton",
                                 "Buttons/NextButton", "Buttons/SaveButton", "NeedMoneyPanel", "SavedAlbumPanel"}) {
            if (Active(panel, path)) {
                // Keeps the part after the last slash: "Buttons/ShareButton" gives "ShareButton".
                // For a name without a slash rfind returns npos, and npos + 1 wraps to 0, so
                // "Frame" stays whole.
                shown +=
                    std::string(shown.empty() ? "" : " ") + std::string(path).substr(std::string(path).rfind('/') + 1);
            }
        }
        return shown;
    }
    // Closes the panel (when open) and gives it back, as the plot manager does.
    void Finish(UIKxGamePlotCamera* panel) {
        // Every round of a loop has to end here before the next Open, since all rounds open the
        // panel under the same name. The frames give the close and the disposal time to finish.
        if (panel != nullptr) {
            panel->Release();
            m_engine.RunFrames(30);
        }
    }

    cfg::PBKxPlot m_step;
    cfg::PBKxTasks m_tasks;
    int32_t m_stars = 0;
    // Plot id to the index of the step at which its photo was taken; no entry means no photo yet.
    std::map<int32_t, int32_t> m_photos;
    int m_levelStarts = 0;
    int m_taskMaps = 0;
    orvel::test::TempDir m_dir;
};

TEST_F(PlotPhotoTest, TheStarNeedComesFromTheFirstTaskNamingThePlotElse300) {
    struct Case {
        const char* name;
        std::vector<std::array<int32_t, 3>> tasks; // id, dialogue_id, cost
        int32_t need;
    };
    // The table's order counts, not the ids: 21103 stands first with a cost of 7 and wins over
    // 21102 with 3. A cost of 0 is a real price and doesn't fall back to the default of 300.
    const Case cases[] = {
        {"no task", {}, 300},
        {"no task names the plot", {{21101, 2000, 5}}, 300},
        {"the task naming it", {{21101, 2000, 5}, {21102, kPhotoPlot, 3}}, 3},
        {"the first of two in table order", {{21103, kPhotoPlot, 7}, {21102, kPhotoPlot, 3}}, 7},
        {"a free photo", {{21102, kPhotoPlot, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddTask only appends, so without this the tasks of earlier cases would stay in front and
        // decide the need.
        m_tasks.Clear();
        for (const auto& [id, dialogue, cost] : c.tasks) {
            AddTask(id, dialogue, cost);
        }
        UIKxGamePlotCamera* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->NeedStar(), c.need);
        auto* cost = panel->GetGameObject()->Find("Buttons/TakephotoButton/Cost")->GetComponent<platform::ui::Text>();
        EXPECT_EQ(cost->GetText(), std::to_string(c.need));
        auto* tips = panel->GetGameObject()->Find("NeedMoneyPanel/Tips")->GetComponent<platform::ui::Text>();
        EXPECT_EQ(tips->GetText(), "Stars needed: " + std::to_string(c.need));
        Finish(panel);
    }
}

TEST_F(PlotPhotoTest, TakingThePhotoNeedsTheTasksStarsAndMarksTheStep) {
    AddTask(21102, kPhotoPlot, 3);
    struct Case {
        int32_t stars;
        bool taken;
    };
    // The task costs 3, so 2 stars are too few and exactly 3 are enough. The case with 0 comes
    // after two photos that worked, so a result or mark carried over from them would show.
    for (const Case c : {Case{2, false}, Case{3, true}, Case{40, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stars);
        m_stars = c.stars;
        m_photos.clear();
        UIKxGamePlotCamera* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Shown(panel), "TakephotoButton CameraButton");
        Tap("Buttons/TakephotoButton");
        EXPECT_EQ(panel->Result(), c.taken);
        EXPECT_EQ(panel->GetGameObject()->Find("Animator")->GetComponent<platform::ui::Animator>()->IsEnabled(),
                  c.taken)
            << "the flash plays only for a photo";
        // The take button goes away in both cases. What tells them apart is the Frame after a
        // photo and the NeedMoneyPanel after a refusal.
        if (c.taken) {
            EXPECT_EQ(Shown(panel), "CameraButton Frame");
            // Compared as a whole map: the mark is stored under the plot's id with the index the
            // panel was opened at, and nothing else is written.
            EXPECT_EQ(m_photos, (std::map<int32_t, int32_t>{{kPhotoPlot, kPhotoIndex}}));
        } else {
            EXPECT_EQ(Shown(panel), "CameraButton NeedMoneyPanel");
            EXPECT_TRUE(Active(panel, "NeedMoneyPanel/PlayButton"));
            EXPECT_TRUE(Active(panel, "NeedMoneyPanel/ExitButton"));
            EXPECT_TRUE(m_photos.empty()) << "no photo, no mark";
        }
        EXPECT_EQ(m_stars, c.stars) << "the task pays, not the photo";
        Finish(panel);
    }
}

TEST_F(PlotPhotoTest, TheTakenStateFollowsTheStepIndexAndEveryReplay) {
    struct Case {
        const char* name;
        int32_t takenAt; // 0: no entry
        int32_t index;
        bool replay;
        bool taken;
    };
    // A photo counts as taken when its recorded index is at least the index of the open step: with
    // step 3 open, 3 and 5 count and 2 doesn't. A replay counts as taken whatever the record says,
    // even with no entry.
    const Case cases[] = {
        {"never taken", 0, 3, false, false},          {"taken at this step", 3, 3, false, true},
        {"taken at a later step", 5, 3, false, true}, {"taken at an earlier step", 2, 3, false, false},
        {"a replay, never taken", 0, 3, true, true},  {"a replay, taken earlier", 2, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_photos.clear();
        if (c.takenAt > 0) {
            m_photos[kPhotoPlot] = c.takenAt;
        }
        UIKxGamePlotCamera* panel = Open(c.replay, c.index);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Shown(panel), c.taken ? "Frame ShareButton NextButton SaveButton" : "TakephotoButton CameraButton");
        // The two pictures depend on the replay flag alone. A panel with a photo taken at this
        // step still shows image02, because it isn't a replay.
        EXPECT_EQ(Active(panel, "root/image02"), !c.replay);
        EXPECT_EQ(Active(panel, "root/image03"), c.replay);
        EXPECT_FALSE(Active(panel, "NeedMoneyPanel/PlayButton"));
        Finish(panel);
    }
}

TEST_F(PlotPhotoTest, EachButtonClosesWithItsResultAndOpensItsScreen) {
    AddTask(21102, kPhotoPlot, 3);
    struct Case {
        const char* name;
        int32_t stars;
        std::vector<const char*> taps;
        bool result;
        int levelStarts;
        int taskMaps;
    };
    // Taking the photo sets the result to true, but leaving through the task map sets it back to
    // false, so the last case expects false despite its photo. Too few stars also gives false,
    // with or without a visit to the level start.
    const Case cases[] = {
        {"photo, snap, next", 3, {"Buttons/TakephotoButton", "Buttons/CameraButton", "Buttons/NextButton"}, true, 0, 0},
        {"too few stars, play", 2, {"Buttons/TakephotoButton", "NeedMoneyPanel/PlayButton"}, false, 1, 0},
        {"too few stars, exit", 2, {"Buttons/TakephotoButton", "NeedMoneyPanel/ExitButton"}, false, 0, 0},
        {"the task map", 40, {"TaskMapButton"}, false, 0, 1},
        {"the task map after the photo", 40, {"Buttons/TakephotoButton", "TaskMapButton"}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_stars = c.stars;
        m_photos.clear();
        m_levelStarts = 0;
        m_taskMaps = 0;
        UIKxGamePlotCamera* panel = Open();
        ASSERT_NE(panel, nullptr);
        platform::Task<void> closed = panel->Task();
        for (const char* tap : c.taps) {
            // Checked before each tap, so only the last one may close the panel. If an earlier one
            // did, the message names the tap that came too late.
            ASSERT_FALSE(closed.IsCompleted()) << tap;
            Tap(tap);
        }
        m_engine.RunFrames(30);
        EXPECT_TRUE(closed.IsCompleted());
        // The panel has closed but not been released, so its results can still be read.
        EXPECT_EQ(panel->Result(), c.result);
        EXPECT_FALSE(panel->IsNeedSkip());
        EXPECT_EQ(m_levelStarts, c.levelStarts);
        EXPECT_EQ(m_taskMaps, c.taskMaps);
        Finish(panel);
    }
}

TEST_F(PlotPhotoTest, TheSnapShowsShareSaveAndNext) {
    // No task names the plot in this test, so the default need of 300 applies and these stars are
    // just enough.
    m_stars = 300;
    UIKxGamePlotCamera* panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap("Buttons/TakephotoButton");
    Tap("Buttons/CameraButton");
    // The same set as in a panel opened with its photo already taken, so the snap leads to the
    // state that later visits start in.
    EXPECT_EQ(Shown(panel), "Frame ShareButton NextButton SaveButton");
    Finish(panel);
}

TEST_F(PlotPhotoTest, SavingWritesTheFramesPhotoToTheAlbumOrNothingWithoutPermission) {
    for (const bool grant : {true, false}) {
        SCOPED_TRACE(grant);
        // Each round has a folder of its own, or the file saved with permission would be counted
        // in the round without it.
        const std::filesystem::path folder = m_dir / (grant ? "granted" : "refused");
        platform::services::AlbumStandIn album({.folder = folder, .sinkFolder = std::nullopt, .grant = grant});
        sdk::SDK::SetAlbum(&album);
        // With the photo already marked, the panel opens with its SaveButton showing and no stars
        // or taps are needed to get there.
        m_photos[kPhotoPlot] = kPhotoIndex;
        UIKxGamePlotCamera* panel = Open();
        ASSERT_NE(panel, nullptr);
        log::Capture capture;
        Tap("Buttons/SaveButton");
        const std::vector<std::filesystem::path> files = FilesIn(folder);
        if (grant) {
            ASSERT_EQ(files.size(), 1u);
            EXPECT_EQ(files[0].extension(), ".png");
            // The size is read from the written file and not from the panel, so it also shows that
            // the bytes really are a PNG.
            EXPECT_EQ(PngSize(files[0]), (std::pair<uint32_t, uint32_t>{2048, 917}));
            EXPECT_TRUE(Active(panel, "SavedAlbumPanel"));
            m_engine.RunFrames(40); // past 0.5 s
            EXPECT_FALSE(Active(panel, "SavedAlbumPanel"));
        } else {
            EXPECT_TRUE(files.empty());
            EXPECT_FALSE(Active(panel, "SavedAlbumPanel"));
            EXPECT_TRUE(capture.Contains("not saved", log::Level::Warning));
        }
        EXPECT_EQ(Shown(panel), "Frame ShareButton NextButton SaveButton") << "the panel stays usable";
        EXPECT_FALSE(panel->Task().IsCompleted());
        Finish(panel);
        // The album is a local of this round, so the static pointer has to be dropped before it
        // goes out of scope.
        sdk::SDK::SetAlbum(nullptr);
    }
}

TEST_F(PlotPhotoTest, AShareWithoutAShareHandlerIsLoggedAndThePanelStays) {
    // This test registers no share handler, unlike the next one, so the tap has nobody to pass the
    // picture to. The error has to end in the log and leave the panel open.
    m_photos[kPhotoPlot] = kPhotoIndex;
    UIKxGamePlotCamera* panel = Open();
    ASSERT_NE(panel, nullptr);
    log::Capture capture;
    Tap("Buttons/ShareButton");
    m_engine.RunFrames(5);
    EXPECT_TRUE(capture.Contains("the share failed", log::Level::Error));
    EXPECT_FALSE(panel->Task().IsCompleted());
    EXPECT_EQ(Shown(panel), "Frame ShareButton NextButton SaveButton");
    Finish(panel);
}

TEST_F(PlotPhotoTest, AShareHandsTheFramesPhotoToTheShareSheetAndAFailureIsLogged) {
    struct Case {
        const char* sheetError; // empty: shared
        size_t files;
    };
    // An empty error makes the sheet write its one file; any text makes the share fail and leaves
    // the folder without files.
    for (const Case c : {Case{"", 1}, Case{"cancelled", 0}}) {
        SCOPED_TRACE(c.sheetError);
        const std::filesystem::path folder = m_dir / (c.files > 0 ? "shared" : "failed");
        platform::services::ServiceSink facebook{"facebook", std::nullopt};
        platform::services::ShareStandIn sheet({.folder = folder,
                                                .sinkFolder = std::nullopt,
                                                .error = c.sheetError,
                                                .mode = platform::services::ServiceWorker::Mode::Stepped});
        sdk::SDK::Register<sdk::FacebookSDK>(facebook, nullptr, &sheet);
        m_photos[kPhotoPlot] = kPhotoIndex;
        UIKxGamePlotCamera* panel = Open();
        ASSERT_NE(panel, nullptr);
        log::Capture capture;
        Tap("Buttons/ShareButton");
        // The sheet does its work on a worker, so the files are counted only once that is idle.
        // The frames after it let the panel take in the outcome and log a failure.
        sheet.Worker().WaitIdle();
        m_engine.RunFrames(3);
        const std::vector<std::filesystem::path> files = FilesIn(folder);
        ASSERT_EQ(files.size(), c.files);
        if (c.files > 0) {
            EXPECT_EQ(PngSize(files[0]), (std::pair<uint32_t, uint32_t>{2048, 917}));
        }
        // Works both ways: the line has to be there after a failure and must be absent after a
        // share that went through.
        EXPECT_EQ(capture.Contains("the share failed", log::Level::Error), c.files == 0);
        EXPECT_FALSE(panel->Task().IsCompleted());
        Finish(panel);
        // The registered objects are locals of this round. The reset also keeps the test above,
        // which needs a missing share handler, independent of the order the tests run in.
        sdk::SDK::ResetForTests();
    }
}

// Places a marker under the rig's mount root and counts its calls.
class MarkerTarget : public gameplot::ICaptureTarget {
public:
    void SetupCapture(UIKxGamePlotCameraScreenshot& rig) override {
        // The rig is destroyed after its capture, so its state is noted down during the call and
        // checked by the test afterwards.
        ++calls;
        bgEnabled = rig.m_Bg.Get() != nullptr && rig.m_Bg->IsEnabled();
        mounted = rig.mountRoot.Get() != nullptr;
    }
    int calls = 0;
    // Both flags start at the opposite of what the test expects, so a rig that never calls its
    // target can't pass by accident.
    bool bgEnabled = true;
    bool mounted = false;
};

TEST_F(PlotPhotoTest, TheRigsGiveOpaque2048By917PicturesAndGoAgain) {
    // Looks for both rig names, because the pictures come from more than one kind of capture and
    // each of them has to clean up.
    const auto rigsLeft = [this] {
        int count = 0;
        for (const char* name : {"ui_plot_camera_screenshot", "ui_plot_camera_screenshot2"}) {
            count += Scene().Find(name) != nullptr ? 1 : 0;
        }
        return count;
    };
    std::vector<std::unique_ptr<platform::render::Texture2D>> pictures;
    pictures.push_back(UIKxGamePlotCameraScreenshot::CapturePhoto(m_loader->ResolveSprite("PlotPhoto/GardenPhoto")));
    MarkerTarget share;
    pictures.push_back(UIKxGamePlotCameraScreenshot::GenerateScreenshot(share));
    MarkerTarget achievement;
    pictures.push_back(UIKxGamePlotCameraScreenshot::GenerateAchievementScreenshot(achievement));
    for (const auto& picture : pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 2048);
        EXPECT_EQ(picture->Height(), 917);
        EXPECT_EQ(picture->MipmapCount(), 1);
        // The top byte of a pixel is its alpha. Opposite corners are read, (0, 0) and the last
        // valid point (2047, 916), so a picture filled only in part would be noticed.
        EXPECT_EQ(picture->GetPixel(0, 0) >> 24, 0xFFu) << "opaque";
        EXPECT_EQ(picture->GetPixel(2047, 916) >> 24, 0xFFu);
    }
    for (const MarkerTarget* target : {&share, &achievement}) {
        EXPECT_EQ(target->calls, 1);
        EXPECT_FALSE(target->bgEnabled) << "a target's picture has no background";
        EXPECT_TRUE(target->mounted);
    }
    // A destroyed object may stay in the scene until the frame ends, so one frame runs before the
    // rigs are counted.
    m_engine.RunFrames(1);
    EXPECT_EQ(rigsLeft(), 0) << "each capture destroys its rig";
    // The photo's pixels come from the frame's picture: its sky, not the rig's plain background.
    EXPECT_NE(pictures[0]->GetPixel(1024, 40), pictures[1]->GetPixel(1024, 40));
}

TEST_F(PlotPhotoTest, TheTakenPhotoPanel) {
    m_photos[kPhotoPlot] = kPhotoIndex;
    UIKxGamePlotCamera* panel = Open();
    ASSERT_NE(panel, nullptr);
    m_engine.RunFrames(5);
    // Shot before Finish, which closes and releases the panel. The frames before it let the panel
    // settle, as the picture is compared with a stored one.
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("ui_plot_camera_taken"), "ui_plot_camera_taken");
    Finish(panel);
}

} // namespace
} // namespace orvel::meta::story::plot::test
