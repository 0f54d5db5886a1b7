// The touch effects: where a touch begins, moves and lifts, which effect shows and whether it starts over,
// their lifetimes, and a screen's own effects swapped in while it shows.

#include "platform/core/Log.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Prefab.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/touch/InputEffectController.h"
#include "ui/framework/touch/InputEffectProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::Vector2;
using platform::ui::Vector3;

// Counts how often its effect was shown (restarted).
class EnableCounter : public platform::Component {
public:
    // Rises each time the object becomes active. An effect starts over by being hidden and shown
    // again, so this number tells a restart from a mere move; creating the hidden copy does not
    // count.
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

// Builds a one-object prefab as JSON. Its component type must match the name under which the
// fixture registers EnableCounter.
std::string Effect(const std::string& name) {
    return R"({ "name": ")" + name + R"(", "rect": { "sizeDelta": [60, 60] },
               "components": [ { "type": "TestEnableCounter" } ] })";
}

// The transparent comparator std::less<> lets find take a string_view without building a string
// first.
const std::map<std::string, std::string, std::less<>> kEffects = {
    {"UI/FxPoint", Effect("FxPoint")},
    {"UI/FxDrag", Effect("FxDrag")},
    {"UI/FxRelease", Effect("FxRelease")},
    {"UI/FxOther", Effect("FxOther")},
};

// The loader the prefab builder calls for each address: an unknown one fills in the error and
// gives no text, which is how a missing template is played through.
std::optional<std::string> LoadEffect(std::string_view address, std::string& error) {
    const auto it = kEffects.find(address);
    if (it == kEffects.end()) {
        error = "no asset " + std::string(address);
        return std::nullopt;
    }
    return it->second;
}

class InputEffectTest : public UITest {
protected:
    InputEffectTest() {
        // The constructor runs for each test, but a static local is initialised once, so the types
        // are registered a single time. This has to come before the prefab is instantiated, as its
        // components are looked up by name.
        static const bool registered = [] {
            ui::RegisterFrameworkTypes();
            platform::ui::ComponentRegistry::Register<EnableCounter>("TestEnableCounter");
            return true;
        }();
        (void)registered;
        m_canvas = MakeCanvas(); // 1080 x 1920 overlay: local points are screen points less (540, 960)
        // The anchors from 0 to 1 with no size difference stretch the controller over the whole
        // canvas. The three lifetimes differ, so the tests can tell which effect ends when.
        const std::string prefab = R"({ "name": "TouchEffects",
            "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "InputEffectController", "schema": {
                "pointEffect": { "effect": "UI/FxPoint", "lifetime": 0.4 },
                "dragEffect": { "effect": "UI/FxDrag", "lifetime": 0.2 },
                "releaseEffect": { "effect": "UI/FxRelease", "lifetime": 0.3 } } } ] })";
        const auto result = platform::ui::PrefabBuilder::Instantiate("UI/TouchEffects", prefab, m_canvas, &LoadEffect);
        EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
        m_controller = result.root->GetComponent<ui::InputEffectController>();
    }

    // The copy of an effect of the current schema, null when there is none.
    GameObject* Copy(ui::EffectDataAsset ui::InputEffectSchema::*effect) const {
        // The argument is a pointer to a member of the schema, so one helper serves all three
        // effects. The current schema itself can be null, after Set(nullptr).
        const auto& schema = m_controller->Current();
        return schema ? ((*schema).*effect).Instance() : nullptr;
    }
    // An effect without a copy counts as not shown, so callers need no null check of their own.
    static bool Shows(const GameObject* copy) { return copy != nullptr && copy->IsActiveSelf(); }
    static Vector2 At(const GameObject* copy) {
        const Vector3 p = RectTransform::Of(copy)->GetLocalPosition();
        return {p.x, p.y};
    }
    static int Enables(const GameObject* copy) { return copy->GetComponent<EnableCounter>()->enables; }

    GameObject* m_canvas = nullptr;
    ui::InputEffectController* m_controller = nullptr;
};

using S = ui::InputEffectSchema;

TEST_F(InputEffectTest, ATouchShowsThePointTheDragAndTheReleaseEffectsWhereTheFingerIs) {
    ASSERT_NE(m_controller, nullptr);
    // The copies exist before the first touch, hidden under the controller; a touch moves and
    // shows them and creates nothing.
    GameObject* point = Copy(&S::pointEffect);
    GameObject* drag = Copy(&S::dragEffect);
    GameObject* release = Copy(&S::releaseEffect);
    ASSERT_TRUE(point && drag && release);
    EXPECT_EQ(point->GetParent(), m_controller->GetGameObject());
    EXPECT_FALSE(Shows(point) || Shows(drag) || Shows(release)) << "hidden until touched";

    m_ui.GetTestInput().PointerDown({300, 400});
    m_engine.RunFrame();
    EXPECT_TRUE(Shows(point));
    // (300 - 540, 400 - 960) gives (-240, -560).
    EXPECT_EQ(At(point), (Vector2{-240, -560}));
    EXPECT_FALSE(Shows(drag) || Shows(release));

    m_ui.GetTestInput().PointerMove({350, 420});
    m_engine.RunFrame();
    // A second move in a frame of its own: if moving restarted the effect, its counter would stand
    // at 2 below.
    m_ui.GetTestInput().PointerMove({400, 440});
    m_engine.RunFrame();
    EXPECT_TRUE(Shows(drag));
    // The last move counts: (400 - 540, 440 - 960) gives (-140, -520).
    EXPECT_EQ(At(drag), (Vector2{-140, -520}));
    EXPECT_EQ(Enables(drag), 1) << "the drag effect follows the finger without starting over";
    EXPECT_TRUE(Shows(point)) << "still within its 0.4 s";

    m_ui.GetTestInput().PointerUp({400, 440});
    m_engine.RunFrame();
    EXPECT_TRUE(Shows(release));
    EXPECT_EQ(At(release), (Vector2{-140, -520}));

    // Each hides once its lifetime has passed since it was last played: the drag effect 0.2 s after the
    // last move, the release effect 0.3 s after the release, the point effect 0.4 s after the touch began.
    m_engine.RunFrames(12);
    EXPECT_FALSE(Shows(drag));
    EXPECT_TRUE(Shows(release));
    EXPECT_TRUE(Shows(point));
    // Frame 24: the release effect is over, while the point effect lasts until 1 + 24 = 25.
    m_engine.RunFrames(8);
    EXPECT_FALSE(Shows(release));
    EXPECT_TRUE(Shows(point));
    m_engine.RunFrames(3);
    EXPECT_FALSE(Shows(point));
    // One activation each over the whole gesture: neither the moves nor the release started the
    // point effect again.
    EXPECT_EQ(Enables(point), 1);
    EXPECT_EQ(Enables(release), 1);
}

TEST_F(InputEffectTest, ANewTouchStartsThePointEffectOverAndOnlyTheFirstFingerCounts) {
    GameObject* point = Copy(&S::pointEffect);
    m_ui.GetTestInput().PointerDown({300, 400});
    m_engine.RunFrame();
    m_ui.GetTestInput().PointerUp({300, 400});
    m_engine.RunFrame();
    // Lifting the finger does not end the point effect, so the next touch meets one that is still
    // showing. It has to be hidden and shown again, because activating an active object would not
    // call OnEnable.
    ASSERT_TRUE(Shows(point));
    ASSERT_EQ(Enables(point), 1);
    m_ui.GetTestInput().PointerDown({700, 900});
    m_engine.RunFrame();
    EXPECT_EQ(Enables(point), 2) << "shown from the start again";
    EXPECT_EQ(At(point), (Vector2{160, -60}));

    // A second finger joining the first leaves the effects where the first one is.
    m_ui.GetTestInput().PointerDown({100, 100}, 1);
    m_engine.RunFrame();
    EXPECT_EQ(Enables(point), 2);
    EXPECT_EQ(At(point), (Vector2{160, -60}));
}

TEST_F(InputEffectTest, AProfileSwapsItsEffectsInWhileItIsActive) {
    // Kept so that the end of the test can check that the very same schema object comes back.
    const std::shared_ptr<S> defaults = m_controller->schema;
    GameObject* screen = m_canvas->CreateChild("Screen");
    // The screen is inactive while its profile gets a schema, so activating it later is what swaps
    // the effects in.
    screen->SetActive(false);
    auto* profile = screen->AddComponent<ui::InputEffectProfile>();
    std::string error;
    // The schema names just a point effect, so drag and release stay empty. FromJson wants a
    // loader that takes the address alone, so the lambda wraps LoadEffect and drops its error
    // text.
    profile->schema = S::FromJson(
        nlohmann::json::parse(R"({ "pointEffect": { "effect": "UI/FxOther" } })"),
        [](std::string_view address) {
            std::string ignored;
            return LoadEffect(address, ignored);
        },
        error);
    ASSERT_NE(profile->schema, nullptr) << error;
    // A reference that turns null when the object is destroyed, needed because the swap removes
    // this copy.
    const platform::ObjectRef<GameObject> oldPoint(Copy(&S::pointEffect));

    screen->SetActive(true);
    EXPECT_EQ(m_controller->Current(), profile->schema);
    // Current() changes with the activation itself; the default's copies are destroyed with the
    // frame.
    m_engine.RunFrame();
    EXPECT_EQ(oldPoint.Get(), nullptr) << "the default's copies are gone";
    m_ui.GetTestInput().PointerDown({540, 960});
    m_engine.RunFrame();
    // Copy reads from the current schema, so the same member now leads to the profile's effect.
    GameObject* other = Copy(&S::pointEffect);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetName(), "FxOther");
    EXPECT_TRUE(Shows(other));
    EXPECT_EQ(Copy(&S::dragEffect), nullptr) << "the profile has no drag effect";

    screen->SetActive(false);
    EXPECT_EQ(m_controller->Current(), defaults);
    // No frame has run since the screen was hidden: the default's copies are made anew within the
    // deactivation.
    ASSERT_NE(Copy(&S::pointEffect), nullptr);
    EXPECT_EQ(Copy(&S::pointEffect)->GetName(), "FxPoint");
}

TEST_F(InputEffectTest, WithoutASchemaTouchesShowNothingUntilTheDefaultIsBack) {
    m_controller->Set(nullptr);
    EXPECT_EQ(m_controller->GetGameObject()->GetChildCount(), 3u) << "the old copies go at the frame's end";
    m_ui.GetTestInput().PointerDown({300, 400});
    // This one frame both handles the touch and carries out the destruction of the old copies, so
    // a count of 0 also rules out a new copy.
    m_engine.RunFrame();
    EXPECT_EQ(m_controller->GetGameObject()->GetChildCount(), 0u) << "nothing shows the touch";
    // Goes back to the controller's own schema and makes its three copies at once, without waiting
    // for a frame.
    m_controller->Unset();
    EXPECT_EQ(m_controller->Current(), m_controller->schema);
    EXPECT_EQ(m_controller->GetGameObject()->GetChildCount(), 3u);
}

TEST_F(InputEffectTest, AnEffectWhoseTemplateIsMissingIsLoggedAndShowsNothing) {
    // Capturing starts before the prefab is built, since the error is logged while its schema is
    // read.
    platform::log::Capture capture;
    // The schema is wrong in two ways: the point effect names an address the loader does not know,
    // and the drag effect is a number where an object belongs.
    const std::string prefab = R"({ "name": "Broken", "components": [ { "type": "InputEffectProfile", "schema": {
        "pointEffect": { "effect": "UI/Nowhere", "lifetime": 0.4 }, "dragEffect": 3 } } ] })";
    const auto result = platform::ui::PrefabBuilder::Instantiate("UI/Broken", prefab, m_canvas, &LoadEffect);
    // The object is built in spite of the errors: a bad schema is reported but does not stop the
    // prefab.
    ASSERT_NE(result.root, nullptr);
    EXPECT_FALSE(result.errors.empty()) << "the bad schema is reported";
    EXPECT_TRUE(capture.Contains("dragEffect", platform::log::Level::Error));
}

} // namespace
} // namespace orvel::test
