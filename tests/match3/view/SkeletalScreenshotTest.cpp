// Skeletal elements drawn with the built art: magic hats, receipt printers and tin boxes among plain colours,
// one hat caught in its baked throw. Regenerate after an intended change:
// ORVEL_UPDATE_GOLDEN=1 ctest -R SkeletalScreenshot

#include "ElementFixture.h"
#include "ScreenshotFixture.h"

#include "match3/view/elements/ViewSpineConfig.h"

#include <gtest/gtest.h>

namespace orvel::match3::view::test {
namespace {

using namespace chips;

class SkeletalScreenshotTest : public ScreenshotFixture {};

TEST_F(SkeletalScreenshotTest, SkeletalElementsStandOnTheBoardAndPlayTheirBakes) {
    const std::map<std::pair<int, int>, uint32_t> elements = {{{1, 1}, kMagicHat},       {{4, 4}, kMagicHat},
                                                              {{1, 4}, kReceiptPrinter}, {{4, 1}, kTinBox},
                                                              {{2, 3}, kReceiptPrinter}, {{3, 2}, kSeedBox}};
    ColourBoard(6, [&](int x, int y) {
        const auto it = elements.find({x, y});
        return it != elements.end() ? it->second : Colour(x, y);
    });
    for (int i = 0; i < 10; ++i) {
        RunFrame();
        m_Controller->OnAnimationStateUpdate();
    }
    // The hat at (4, 4) is mid-hop in its baked throw.
    for (const auto& [key, handle] : m_Controller->Chips()) {
        if (handle.IsVaild() && handle.ViewChip()->Pos == int2{4, 4}) {
            auto* hat = dynamic_cast<ViewSpineConfig*>(handle.ViewChip()->GetViewConfig());
            ASSERT_NE(hat, nullptr);
            hat->SetAnimation(ViewSpineConfig::ETrackIndex::Grade, "destroy");
        }
    }
    for (int i = 0; i < 7; ++i) {
        RunFrame();
    }
    ExpectMatchesStored("board_elements_skeletal");
}

} // namespace
} // namespace orvel::match3::view::test
