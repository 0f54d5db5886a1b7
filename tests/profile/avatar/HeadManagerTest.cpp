// The head capture prepared over frames, over the looks' small tool template and catalogue: the rig and its
// head tool are made a frame each, then the look's layer pictures load one a frame; the pictures are held
// until the capture of that look.

#include "LooksTestSupport.h"

#include "profile/avatar/HeadManager.h"

#include "platform/render/Texture2D.h"

#include <vector>

namespace orvel::test {
namespace {

using profile::avatar::HeadManager;

TEST_F(LooksTest, AHeadIsPreparedAStepAFrameAndHeldUntilCaptured) {
    HeadManager& heads = HeadManager::Instance();
    // Five pictures (skin, hair and its two slots, a hand) and one that is not in the catalog.
    const std::vector<int32_t> look = {looks::Item(looks::kSkinWarm), looks::Item(looks::kHairLong),
                                       looks::Item(looks::kLeftHand), looks::Item(looks::kMissing)};
    int steps = 0;
    while (!heads.PrepareAvatar(look) && steps < 100) {
        ++steps;
        if (steps > 2) {
            EXPECT_FALSE(heads.PrepareAvatar(look)) << "a picture still on its way, step " << steps;
        }
        Frames(1);
    }
    EXPECT_EQ(steps, 2 + 6) << "the rig, its head tool, then one picture a frame (a missing one too)";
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

} // namespace
} // namespace orvel::test
