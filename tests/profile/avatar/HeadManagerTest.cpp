// The head capture prepared over frames, over the looks' small tool template and catalogue: the rig and its
// head tool are made a frame each, then the look's layer pictures load one a frame, then the head tool is
// dressed and the rig's view drawn a part a frame; the pictures and the view are held until the capture of
// that look, which hands the view over as the capture at once would draw it.

#include "LooksTestSupport.h"

#include "profile/avatar/HeadManager.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/ui/layout/RectTransform.h"

#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

#include <algorithm>

#include <vector>

namespace orvel::test {
namespace {

using profile::avatar::HeadManager;

class HeadLooksTest : public LooksTest {};

TEST_F(HeadLooksTest, AHeadIsPreparedAStepAFrameAndHeldUntilCaptured) {
    HeadManager& heads = HeadManager::Instance();
    // Five pictures (skin, hair and its two slots, a hand) and one that is not in the catalog.
    const std::vector<int32_t> look = {looks::Item(looks::kSkinWarm), looks::Item(looks::kHairLong),
                                       looks::Item(looks::kLeftHand), looks::Item(looks::kMissing)};
    int steps = 0;
    while (!heads.PrepareAvatar(look) && steps < 100) {
        ++steps;
        if (steps > 2 && steps <= 2 + 6) {
            EXPECT_FALSE(heads.PrepareAvatar(look)) << "a picture still on its way, step " << steps;
        }
        Frames(1);
    }
    EXPECT_EQ(steps, 2 + 6 + 1)
        << "the rig, its head tool, one picture a frame (a missing one too), then the tool dressed; no renderer "
           "draws the view in one part";
    EXPECT_TRUE(heads.PrepareAvatar(look)) << "ready until captured";
    const std::vector<int32_t> other = {looks::Item(looks::kSkinPlain)};
    EXPECT_FALSE(heads.PrepareAvatar(other)) << "another look starts anew";
    while (!heads.PrepareAvatar(look) && steps < 200) {
        ++steps;
        Frames(1);
    }

    const auto view = heads.CaptureAvatarView(look);
    ASSERT_NE(view, nullptr);
    const auto head = HeadManager::ToHeadSize(view);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Width(), HeadManager::kWidth);
    EXPECT_EQ(head->Height(), HeadManager::kHeight);
    EXPECT_FALSE(heads.PrepareAvatar(look)) << "the capture let the pictures go: prepared anew";
}

TEST_F(HeadLooksTest, AHeadDrawnAPartAFrameIsTheHeadDrawnAtOnce) {
    auto renderer = platform::render::Renderer::CreateHeadless(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    HeadManager& heads = HeadManager::Instance();
    const std::vector<int32_t> look = {looks::Item(looks::kSkinWarm), looks::Item(looks::kHairLong),
                                       looks::Item(looks::kRightHand), looks::Item(looks::kStoryLips)};
    // The rig, then its head tool, whose layers the template leaves without a size: given one, overlapping,
    // and raised into the view (the head tool is lowered under it).
    EXPECT_FALSE(heads.PrepareAvatar(look));
    EXPECT_FALSE(heads.PrepareAvatar(look));
    meta::makeup::looks::CaptureTool* rig = meta::makeup::looks::CaptureTool::Instance();
    ASSERT_NE(rig, nullptr);
    platform::GameObject* tool = rig->GetHeadTool()->GetGameObject();
    rig->CloseCapture();
    for (size_t i = 0; i < tool->GetChildCount(); ++i) {
        if (auto* rect = platform::ui::RectTransform::Of(tool->GetChild(i))) {
            rect->SetSizeDelta({120.0f + 20.0f * static_cast<float>(i), 160.0f});
            rect->SetAnchoredPosition({15.0f * static_cast<float>(i), 270.0f});
        }
    }
    int steps = 0;
    while (!heads.PrepareAvatar(look) && steps < 100) {
        ++steps;
        Frames(1);
    }
    ASSERT_LT(steps, 100);
    // The rig's view of the dressed head drawn at once, as the capture of an unprepared look draws it.
    rig->GetHeadTool();
    const auto atOnce = rig->TakeView(HeadManager::kWidth, HeadManager::kHeight);
    const auto prepared = heads.CaptureAvatarView(look);
    EXPECT_FALSE(heads.PrepareAvatar(look)) << "the capture took the prepared view";
    ASSERT_NE(prepared, nullptr);
    ASSERT_NE(atOnce, nullptr);
    ASSERT_EQ(prepared->Width(), atOnce->Width());
    ASSERT_EQ(prepared->Height(), atOnce->Height());
    EXPECT_TRUE(std::ranges::equal(prepared->GetPixels(), atOnce->GetPixels()));
    EXPECT_TRUE(std::ranges::any_of(atOnce->GetPixels(), [](uint32_t argb) { return (argb >> 24) != 0; }))
        << "the head's layers show";
}

} // namespace
} // namespace orvel::test
