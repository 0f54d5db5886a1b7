// The reward share panel and the glam room selfie from the game's built content: the pictures they save
// (2048 x 917 opaque, what the panel shows without its save button), refused albums and failed shares
// that show nothing, the selfie's buttons before and after the camera, its saved look, and the stored
// pictures. Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R PhotoPanels

#include "meta/makeup/suits/SuitsScreenFixture.h"

#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/suits/UIRewardShare.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/widgets/Text.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace log = platform::log;
using meta::makeup::suits::UIRewardShare;
using meta::rooms::glam::selfie::UIGlamRoomSelfie;

constexpr std::string_view kShare = "UI_RewardShare";
constexpr std::string_view kSelfie = "ui_glamroom_selfie";

// Adds two helpers: one checks a saved picture, the other turns the selfie's visible controls into
// a string that can be compared in one go.
class PhotoPanels : public SuitsScreen {
protected:
    // The assertions in here return from this helper only, so the calling test carries on after a
    // failure.
    void ExpectOnePicture() {
        const std::vector<std::filesystem::path> files = AlbumFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].extension(), ".png");
        const std::optional<PixelImage> picture = Picture(files[0]);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 2048);
        EXPECT_EQ(picture->height, 917);
        // Counting distinct colours catches a picture of the right size that was taken before
        // anything was drawn.
        EXPECT_GT(Colours(*picture), 20u) << "the picture shows the panel, not a blank";
        // The top byte of an ARGB pixel is its alpha, so 0xFF80C0E0 shifted right by 24 gives
        // 0xFF. ASSERT stops at the first bad pixel; with EXPECT a faulty picture could report
        // nearly 1.9 million failures.
        for (const uint32_t pixel : picture->argb) {
            ASSERT_EQ(pixel >> 24, 0xFFu) << "opaque";
        }
    }
    // Which of the selfie's buttons and notices show, in a fixed order.
    std::string SelfieShown() {
        std::string shown;
        for (const char* path : {"Frame", "Buttons/CameraButton", "Buttons/ShareButton", "Buttons/SaveButton",
                                 "Buttons/NextButton", "ExitButton", "SavedAlbumPanel"}) {
            if (ActiveAt(kSelfie, path)) {
                const std::string name(path);
                // Keeps the part after the last slash, so "Buttons/CameraButton" becomes
                // "CameraButton". For "Frame" rfind returns npos, and adding 1 wraps it to 0,
                // which keeps the whole name.
                shown += (shown.empty() ? "" : " ") + name.substr(name.rfind('/') + 1);
            }
        }
        return shown;
    }
};

// Suit 9999 is unknown and the last row passes a plain string in place of OpenParam. Both must
// leave the authored title and still open the panel.
TEST_F(PhotoPanels, TheShareTitleNamesTheSuitAndAnUnknownSuitLeavesItAsAuthored) {
    struct Case {
        std::any param;
        const char* title;
    };
    const Case cases[] = {
        {UIRewardShare::OpenParam{.SuitId = 3200}, "Velvet Evening collected!"},
        {UIRewardShare::OpenParam{.SuitId = 9999}, "New suit collected!"},
        {std::string("another kind of parameter"), "New suit collected!"},
    };
    for (const Case& c : cases) {
        Push(kShare, c.param);
        EXPECT_EQ(TextAt(kShare, "Root/Header/Title"), c.title);
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(PhotoPanels, SavingTheShareCardWritesItsPictureWithoutTheSaveButtonAndToastsTheOutcome) {
    for (const bool grant : {true, false}) {
        SCOPED_TRACE(grant);
        // Each outcome gets an album of its own, so the picture from the granted round cannot turn
        // up in the refused one.
        UseAlbum(grant ? "granted" : "refused", grant);
        Push(kShare, UIRewardShare::OpenParam{.SuitId = 3100});
        // The capture starts before the tap, so the warning of a refused save falls within it.
        log::Capture capture;
        Tap(kShare, "Root/SaveBtn", 5);
        if (grant) {
            ExpectOnePicture();
            EXPECT_EQ(Toasts(), (std::vector<std::string>{"Saved to the gallery"}));
        } else {
            EXPECT_TRUE(AlbumFiles().empty());
            EXPECT_EQ(Toasts(), (std::vector<std::string>{"Could not be saved"}));
            EXPECT_TRUE(capture.Contains("not saved", log::Level::Warning));
        }
        EXPECT_TRUE(ActiveAt(kShare, "Root/SaveBtn")) << "the panel on screen keeps its button";
        EXPECT_NE(m_manager->Get<UIRewardShare>(kShare), nullptr) << "the panel stays open";
        m_manager->CloseAll();
        // The next round compares the whole toast list with a single entry, so the toast of this
        // round must be gone by then.
        Settle(200);
    }
}

// Calls the capture setup on a rig made by the test, which lets the copy be examined before any
// picture is taken of it.
TEST_F(PhotoPanels, TheShareCardsCopySitsCentredOnTheRigWithoutItsSaveButton) {
    Push(kShare, UIRewardShare::OpenParam{.SuitId = 3100});
    UIRewardShare* panel = m_manager->Get<UIRewardShare>(kShare);
    ASSERT_NE(panel, nullptr);
    platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync("UI/ui_plot_camera_screenshot2");
    platform::GameObject* object = handle.WaitForCompletion().Get();
    ASSERT_NE(object, nullptr);
    auto* rig = object->GetComponent<meta::story::gameplot::UIKxGamePlotCameraScreenshot>();
    ASSERT_NE(rig, nullptr);
    platform::GameObject* mount = rig->mountRoot.Get();
    ASSERT_NE(mount, nullptr);
    panel->SetupCapture(*rig);
    // The mount must hold the copy and nothing else, because whatever else sits there could end up
    // in the picture.
    ASSERT_EQ(mount->GetChildCount(), 1u);
    platform::GameObject* copy = mount->GetChild(0);
    EXPECT_FALSE(copy->Find("Root/SaveBtn")->IsActiveSelf());
    EXPECT_TRUE(copy->Find("Root/SuitItem")->IsActiveSelf());
    EXPECT_EQ(copy->Find("Root/Header/Title")->GetComponent<platform::ui::Text>()->GetText(),
              "Garden Party collected!");
    // The icon is checked because it lies deep in the copy: the layer has to reach the
    // descendants, not just the copy's root.
    EXPECT_EQ(copy->Find("Root/SuitItem/Icon")->GetLayer(), mount->GetLayer()) << "drawn by the rig's camera";
    const auto* rect = platform::ui::RectTransform::Of(copy);
    // A fixed size of 2532 x 1170, both anchors at the middle and no offset keep the copy centred
    // whatever the size of its new parent.
    EXPECT_EQ(rect->GetSizeDelta(), (platform::ui::Vector2{2532, 1170}));
    EXPECT_EQ(rect->GetAnchorMin(), (platform::ui::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->GetAnchorMax(), (platform::ui::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->GetAnchoredPosition(), (platform::ui::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(rig->m_Camera.Get()->GetOrthographicSize(), 560.0f);
    // Hiding the button must touch the copy alone; the panel that the player sees is unchanged.
    EXPECT_TRUE(panel->GetGameObject()->Find("Root/SaveBtn")->IsActiveSelf()) << "the panel keeps its own";
    // The instance is destroyed first and its catalogue handle released after that.
    platform::Destroy(object);
    m_catalog.Release(handle);
}

TEST_F(PhotoPanels, TwoQuickSavesAreTwoFlowsWithTwoPictures) {
    UseAlbum("twice", true);
    Push(kShare, UIRewardShare::OpenParam{.SuitId = 3100});
    UIRewardShare* panel = m_manager->Get<UIRewardShare>(kShare);
    ASSERT_NE(panel, nullptr);
    // Both clicks come before any frame runs, so the second save starts while the first is still
    // under way. Neither may swallow the other, and the two files must not share a name.
    panel->OnSaveBtnClick();
    panel->OnSaveBtnClick();
    Settle(5);
    EXPECT_EQ(panel->SavesEnded(), 2);
    EXPECT_EQ(AlbumFiles().size(), 2u);
}

// Taking the picture swaps the camera button for share, save and next, while the frame and the
// exit button stay. The panel is then pushed afresh to try the exit from its opening state.
TEST_F(PhotoPanels, TheSelfieCameraShowsTheSaveShareAndNextButtonsAndBothWaysOutClose) {
    Push(kSelfie);
    EXPECT_EQ(SelfieShown(), "Frame CameraButton ExitButton");
    Tap(kSelfie, "Buttons/CameraButton");
    EXPECT_EQ(SelfieShown(), "Frame ShareButton SaveButton NextButton ExitButton");
    Tap(kSelfie, "Buttons/NextButton");
    EXPECT_EQ(m_manager->Get<UIGlamRoomSelfie>(kSelfie), nullptr);
    Push(kSelfie);
    Tap(kSelfie, "ExitButton");
    EXPECT_EQ(m_manager->Get<UIGlamRoomSelfie>(kSelfie), nullptr) << "before the camera only Exit leaves";
}

TEST_F(PhotoPanels, TheSelfieWearsTheSavedLook) {
    // The save is emptied first and filled before the panel is pushed, so the look on screen can
    // come only from these three ids.
    Player().Data()->clear_playermakeupitems();
    for (const int32_t id : {3011, 3012, 3032}) {
        Player().Data()->add_playermakeupitems(id);
    }
    Push(kSelfie);
    UIGlamRoomSelfie* panel = m_manager->Get<UIGlamRoomSelfie>(kSelfie);
    ASSERT_NE(panel, nullptr);
    auto* tool =
        panel->GetGameObject()->Find("ScreenshotContent/makeuptool")->GetComponent<meta::makeup::looks::MakeUpTool>();
    ASSERT_NE(tool, nullptr);
    for (const auto& [key, id] :
         std::vector<std::pair<std::string, int32_t>>{{"hair", 3011}, {"top", 3012}, {"lips", 3032}}) {
        // The tool keeps one layer per key, and each must wear the item saved for it: 3011 on
        // "hair", 3012 on "top" and 3032 on "lips".
        const cfg::PBKxMakeUpEvent* look = tool->Layer(key)->CurrentMakeUp();
        ASSERT_NE(look, nullptr) << key;
        EXPECT_EQ(look->id(), id) << key;
    }
}

// Unlike the share card, the selfie reports success with a notice inside the panel. A refused
// album shows no notice and leaves a warning in the log.
TEST_F(PhotoPanels, ASelfieSavesA2048By917PictureAndShowsTheNoticeForHalfASecond) {
    for (const bool grant : {true, false}) {
        SCOPED_TRACE(grant);
        UseAlbum(grant ? "selfie" : "selfie-refused", grant);
        Push(kSelfie);
        Tap(kSelfie, "Buttons/CameraButton");
        // Started after the camera tap, so that the log lines of the save are what it collects.
        log::Capture capture;
        Tap(kSelfie, "Buttons/SaveButton", 2);
        if (grant) {
            ExpectOnePicture();
            EXPECT_TRUE(ActiveAt(kSelfie, "SavedAlbumPanel"));
            Settle(40); // past 0.5 s
            EXPECT_FALSE(ActiveAt(kSelfie, "SavedAlbumPanel"));
        } else {
            EXPECT_TRUE(AlbumFiles().empty());
            EXPECT_FALSE(ActiveAt(kSelfie, "SavedAlbumPanel"));
            EXPECT_TRUE(capture.Contains("not saved", log::Level::Warning));
        }
        // The string lists everything visible, so it also proves that the notice is gone and that
        // the panel did not fall back to its state before the camera.
        EXPECT_EQ(SelfieShown(), "Frame ShareButton SaveButton NextButton ExitButton") << "still usable";
        m_manager->CloseAll();
        Settle();
    }
}

// A failed share is logged as an error, whereas a refused save is a warning. The player sees no
// toast, and the buttons stay so that the share can be tried again.
TEST_F(PhotoPanels, ASelfieShareWithoutAShareHandlerIsLoggedAndShowsNothing) {
    Push(kSelfie);
    Tap(kSelfie, "Buttons/CameraButton");
    log::Capture capture;
    Tap(kSelfie, "Buttons/ShareButton", 5);
    EXPECT_TRUE(capture.Contains("the share failed", log::Level::Error));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(SelfieShown(), "Frame ShareButton SaveButton NextButton ExitButton");
}

TEST_F(PhotoPanels, StoredPictures) {
    Push(kShare, UIRewardShare::OpenParam{.SuitId = 3100});
    ExpectMatchesGolden(Shoot(), Golden("UI_RewardShare"), "UI_RewardShare");
    m_manager->CloseAll();
    Settle();
    // The selfie is pictured as it opens, with the camera button still showing.
    Push(kSelfie);
    ExpectMatchesGolden(Shoot(), Golden("ui_glamroom_selfie"), "ui_glamroom_selfie");
}

} // namespace
} // namespace orvel::test
