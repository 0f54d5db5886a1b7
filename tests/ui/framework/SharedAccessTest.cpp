// Positional references of assets that are not widgets, and the registry of shared flows.

#include "platform/ui/UITestSupport.h"

#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIReference.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::test {
namespace {

using platform::ui::RawImage;
using platform::ui::Text;
using ui::UIReference;

// Covers two ways of reaching shared objects: a prefab's list of references, read by position and
// by wanted type, and a static registry that holds one flow per type. The fixture registers the
// framework's component types first, because the prefab text names UIReference as a type. The flow
// test clears the registry before filling it, so flows left by earlier tests cannot influence it,
// and clears it again to look up a type that is gone.
class SharedAccessTest : public UITest {
protected:
    SharedAccessTest() { ui::RegisterFrameworkTypes(); }
};

TEST_F(SharedAccessTest, UIReferenceGivesTheComponentAtAPosition) {
    const char* versus = R"({
      "name": "Versus",
      "components": [ { "type": "UIReference", "uirefs": [ "LeftBg", "RightBg", { "ref": "LeftName", "component": "Text" } ] } ],
      "children": [
        { "name": "LeftBg", "components": [ { "type": "RawImage" } ] },
        { "name": "RightBg", "components": [ { "type": "RawImage" } ] },
        { "name": "LeftName", "components": [ { "type": "Text" } ] }
      ]
    })";
    platform::GameObject* root = platform::ui::PrefabBuilder::Instantiate("UI/Versus", versus, MakeCanvas()).root;
    ASSERT_NE(root, nullptr);
    const auto* refs = root->GetComponent<UIReference>();
    ASSERT_NE(refs, nullptr);
    EXPECT_EQ(refs->Get<RawImage>(0), root->Find("LeftBg")->GetComponent<RawImage>());
    EXPECT_EQ(refs->Get<RawImage>(1), root->Find("RightBg")->GetComponent<RawImage>());
    EXPECT_EQ(refs->Get<Text>(2), root->Find("LeftName")->GetComponent<Text>()) << "a listed component's object";
    EXPECT_EQ(refs->Get<Text>(0), nullptr) << "no such component there";
    // Three entries have positions 0 to 2, so 3 is the first position past the list and answers
    // null. A negative position is treated as a caller's error and throws, as the last check
    // shows.
    EXPECT_EQ(refs->Get<RawImage>(3), nullptr) << "at the list's length";
    // Asking for GameObject gives the entry's object itself, with no component lookup.
    EXPECT_EQ(refs->Get<platform::GameObject>(1), root->Find("RightBg"));
    EXPECT_THROW(refs->Get<RawImage>(-1), std::out_of_range);
}

struct ClaimFlow : ui::GameFlow {};
struct PurchaseFlow : ui::GameFlow {};

TEST_F(SharedAccessTest, FlowsAreOneInstancePerTypeAndAnUnregisteredTypeIsAnError) {
    ui::GameLogic::Clear();
    ui::GameLogic::AddFlow(std::make_unique<ClaimFlow>());
    ui::GameLogic::AddFlow(std::make_unique<PurchaseFlow>());
    ClaimFlow& claim = ui::GameLogic::GetFlow<ClaimFlow>();
    EXPECT_EQ(&ui::GameLogic::GetFlow<ClaimFlow>(), &claim) << "the same instance every time";
    // Pointers to two unrelated flow types cannot be compared directly, so both are cast to their
    // common base.
    EXPECT_NE(static_cast<ui::GameFlow*>(&ui::GameLogic::GetFlow<PurchaseFlow>()), static_cast<ui::GameFlow*>(&claim));
    ui::GameLogic::Clear();
    EXPECT_THROW(ui::GameLogic::GetFlow<ClaimFlow>(), std::out_of_range);
}

} // namespace
} // namespace orvel::test
