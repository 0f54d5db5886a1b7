// The capture rig: one rig and one head tool for the process, a new full-figure tool after ClearMakeUp,
// pictures of the asked sizes, and the rig hidden after each capture.

#include "LooksTestSupport.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::test {
namespace {

using meta::makeup::looks::CaptureTool;

TEST_F(LooksTest, CapturesComeInTheAskedSizesFromOneHiddenRig) {
    CaptureTool* rig = CaptureTool::Instance();
    ASSERT_NE(rig, nullptr);
    // The rig is hidden from the start, before the first capture.
    EXPECT_FALSE(rig->GetGameObject()->IsActiveSelf());
    const struct {
        int width;
        int height;
    } sizes[] = {{480, 400}, {128, 128}, {200, 600}};
    // The sizes go from large to small and then to a tall one on the same rig, so a picture that
    // kept the size of the capture before it would fail.
    for (const auto& s : sizes) {
        rig->GetHeadTool()->SetAvatar("101,103");
        const auto picture = rig->TakeScreenshot(s.width, s.height);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), s.width);
        EXPECT_EQ(picture->Height(), s.height);
        EXPECT_FALSE(picture->HasMipChain());
        EXPECT_FALSE(rig->GetGameObject()->IsActiveSelf()) << "hidden after the capture";
    }
    EXPECT_EQ(CaptureTool::Instance(), rig);

    // The last two numbers of the area are its width and height, and the picture must match them:
    // 800 by 800.
    const auto card = rig->CaptureScreen({140, 560, 800, 800}, "AB12CD");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Width(), 800);
    EXPECT_EQ(card->Height(), 800);
    EXPECT_EQ(rig->codeContent.Get()->GetText(), "AB12CD");
    // A width of 0 gives no picture at all, even with a valid height.
    EXPECT_EQ(rig->TakeScreenshot(0, 10), nullptr);
}

TEST_F(LooksTest, TheHeadToolStaysAndTheFullFigureIsMadeAnewAfterClearMakeUp) {
    CaptureTool* rig = CaptureTool::Instance();
    ASSERT_NE(rig, nullptr);
    auto* head = rig->GetHeadTool();
    auto* figure = rig->GetMakeUpTool();
    ASSERT_NE(figure, nullptr);
    // A second request returns the same tools; nothing is made anew until ClearMakeUp.
    EXPECT_EQ(rig->GetHeadTool(), head);
    EXPECT_EQ(rig->GetMakeUpTool(), figure);
    EXPECT_EQ(figure->GetGameObject()->GetLayer(), CaptureTool::kCaptureLayer);
    EXPECT_EQ(figure->GetGameObject()->GetParent(), rig->makeUpRoot.Get());
    // Held as an ObjectRef because it reads null once the object is destroyed, which the raw
    // pointer `figure` can't show.
    const platform::ObjectRef<meta::makeup::looks::MakeUpTool> old = figure;
    rig->ClearMakeUp();
    Frames(1);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(rig->GetMakeUpTool(), nullptr);
    EXPECT_EQ(rig->GetHeadTool(), head);
}

} // namespace
} // namespace orvel::test
