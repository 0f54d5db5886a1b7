/*
 * Builds make-up steps from JSON prefab text and checks what the loader makes of them. The first
 * test instantiates a whole face, finds its steps through the rig by key, compares their fields
 * with the authored values, and then plays the brush step with real pointer input. The second
 * feeds in malformed curves and expects errors while the default curve stays in place. Both
 * register the step types before they instantiate anything, because the JSON names its components
 * by type string.
 */
#include "StepsTestSupport.h"

#include "meta/makeup/steps/ScratchCard.h"
#include "meta/makeup/steps/StepsTypes.h"
#include "meta/makeup/steps/TaskMakeUpTool.h"
#include "platform/ui/prefab/Prefab.h"

namespace orvel::test {
namespace {

using platform::ui::PrefabBuilder;
using platform::ui::PrefabResult;

// A face rig as the panels author it: a plain step, a brush step with its area, and a hidden scratch card.
constexpr const char* kFace = R"({"name": "Face", "rect": {"sizeDelta": [600, 600]},
  "components": [{"type": "TaskMakeUpTool"}],
  "children": [
    {"name": "Nose", "rect": {}, "components": [{"type": "MakeUpBase", "key": "nose", "delayFx": 250,
        "fx": {"ref": "Nose/Flash"}, "newMakeUp": [{"ref": "Nose/New"}]}],
     "children": [{"name": "Flash", "rect": {}}, {"name": "New", "rect": {}}]},
    {"name": "Lips", "rect": {"sizeDelta": [200, 200]},
     "components": [{"type": "Image"}, {"type": "MakeUpDiy", "key": "lips", "subKey": "gloss",
        "oldMakeUp": [{"ref": "Lips/Old"}], "newMakeUp": [{"ref": "Lips/New"}],
        "areaIcon": {"ref": "Lips/Area"}, "tipIcon": {"ref": "Brush"}, "fx": {"ref": "Lips/Hint"},
        "fxAniName": "sparkle", "notMakeSelf": true, "curve": [[0, 0], [0.1, 0.5], [0.2, 1]], "Process": {"ref": "Lips/Process"},
        "finishFxs": [{"ref": "Lips/Done"}]}],
     "children": [{"name": "Old", "rect": {}}, {"name": "New", "rect": {}}, {"name": "Hint", "rect": {}},
                  {"name": "Process", "rect": {}}, {"name": "Done", "rect": {}},
                  {"name": "Area", "rect": {"sizeDelta": [200, 200]},
                   "components": [{"type": "Image"}, {"type": "MakeUpTouchBoard"}]}]},
    {"name": "Blush", "active": false, "rect": {"sizeDelta": [200, 200]},
     "components": [{"type": "Image"}, {"type": "ScratchSurface"},
        {"type": "ScratchCard", "key": "blush", "_mode": "Restore", "boundScale": 1.25, "Haptic": true,
         "FoundationPoints": [{"ref": "Blush/Point"}], "validPoint": {"ref": "Brush"}}],
     "children": [{"name": "Point", "rect": {"sizeDelta": [40, 40]}}]},
    {"name": "Brush", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]}
  ]})";

// Steps are looked up by key alone when they have no subKey ("nose", "blush"), and by key and
// subKey joined with an underscore otherwise: "lips" with "gloss" is found as "lips_gloss".
TEST_F(StepsTest, AFaceRigPrefabSetsEveryStepsFieldsByNameAndRegistersTheStepsByKey) {
    steps::RegisterStepsTypes();
    const PrefabResult result = PrefabBuilder::Instantiate("UI/Face", kFace, m_canvas);
    ASSERT_NE(result.root, nullptr);
    // The message calls front() on the error list, which is fine because gtest evaluates the
    // streamed part only when the assertion fails, that is when the list has an entry.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    auto* rig = result.root->GetComponent<steps::TaskMakeUpTool>();
    ASSERT_NE(rig, nullptr);

    const std::vector<steps::MakeUpBase*> nose = rig->Steps("nose");
    ASSERT_EQ(nose.size(), 1u);
    EXPECT_EQ(nose[0]->delayFx, 250);
    EXPECT_EQ(nose[0]->fx.Get(), result.root->Find("Nose/Flash"));

    const std::vector<steps::MakeUpBase*> lips = rig->Steps("lips_gloss");
    ASSERT_EQ(lips.size(), 1u);
    // Steps hands back base pointers, so the cast both reaches the brush fields and proves that
    // the authored type was created.
    auto* brush = dynamic_cast<steps::MakeUpDiy*>(lips[0]);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->oldMakeUp.size(), 1u);
    EXPECT_EQ(brush->areaIcon.Get(), result.root->Find("Lips/Area"));
    EXPECT_EQ(brush->fx.Get(), result.root->Find("Lips/Hint"));
    EXPECT_EQ(brush->fxAniName, "sparkle");
    EXPECT_TRUE(brush->notMakeSelf);
    // The authored keys are (0, 0), (0.1, 0.5) and (0.2, 1). 0.05 is halfway along the first
    // piece, giving 0.25, and 0.15 is halfway along the second, giving 0.75. A straight curve
    // would return 0.05 and 0.15, so these values show that the authored keys were read.
    EXPECT_FLOAT_EQ(brush->curve.Evaluate(0.05f), 0.25f);
    EXPECT_FLOAT_EQ(brush->curve.Evaluate(0.15f), 0.75f);
    EXPECT_TRUE(rig->Steps("lips").empty()) << "registered under the joined key only";

    const std::vector<steps::MakeUpBase*> blush = rig->Steps("blush");
    ASSERT_EQ(blush.size(), 1u) << "a step under a hidden object still registers";
    auto* card = dynamic_cast<steps::ScratchCard*>(blush[0]);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_mode, platform::ui::ScratchMode::Restore);
    EXPECT_FLOAT_EQ(card->boundScale, 1.25f);
    EXPECT_TRUE(card->Haptic);
    EXPECT_EQ(card->FoundationPoints.size(), 1u);

    // The authored brush step paints through its area's input surface (its brush icon lets the hits through).
    const cfg::PBKxTask task = Task(1, 0);
    // The rig is initialised without an event, so the brush step gets its task from its own
    // InitMakeUp call on the next line.
    rig->InitMakeUp(nullptr, false, &task, 0);
    brush->InitMakeUp(false, &task, 0);
    platform::Task<void> play = brush->MakeUp(&m_owner);
    // One second is run as 62 frames, which takes the play past its opening wait so that drags can
    // paint.
    Wait(1.0);
    auto& input = m_ui.GetTestInput();
    input.PointerDown(kInside);
    Frames(1);
    // The pointer swings between x = 637 and x = 629, well inside the 200 wide area around x =
    // 633. A frame follows each move, so the moves arrive one by one.
    for (int i = 0; i < 10; ++i) {
        input.PointerMove({kInside.x + (i % 2 == 0 ? 4.0f : -4.0f), kInside.y});
        Frames(1);
    }
    input.PointerUp(kInside);
    Frames(1);
    // Progress above zero is enough here: it shows that pointer input reached the step through the
    // authored area.
    EXPECT_GT(brush->t, 0.0f);
    // The test does not paint to the end, so it cancels the play before its local objects and the
    // fixture go away.
    brush->Cancel();
}

// The four curves are an empty list, a key with one number, a key whose value is text, and an
// object in place of a list.
TEST_F(StepsTest, ABadRevealCurveIsAPrefabError) {
    steps::RegisterStepsTypes();
    for (const char* curve : {"[]", "[[0, 0], [1]]", "[[0, 0], [1, \"x\"]]", "{\"a\": 1}"}) {
        // The curve text is spliced in as raw JSON, and the tail then closes the component, the
        // component list and the root object in that order.
        const std::string prefab = std::string(R"({"name": "Step", "rect": {},
            "components": [{"type": "MakeUpDiy", "key": "lips", "curve": )") +
                                   curve + "}]}";
        const PrefabResult result = PrefabBuilder::Instantiate("UI/Step", prefab, m_canvas);
        EXPECT_FALSE(result.errors.empty()) << curve;
        // Whether a root is still built after an error is left open. If there is one, its step
        // must have kept a usable curve.
        if (result.root != nullptr) {
            const auto* step = result.root->GetComponent<steps::MakeUpDiy>();
            ASSERT_NE(step, nullptr);
            EXPECT_FLOAT_EQ(step->curve.Evaluate(0.5f), 0.5f) << "the straight curve stays: " << curve;
        }
    }
}

} // namespace
} // namespace orvel::test
