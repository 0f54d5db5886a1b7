/*
 * Turns JSON prefab documents into object trees and checks the trees, the bound references and the
 * reported errors. Some tests load by address through an asset catalog, which the fixture pumps
 * once a frame, so a result is there after a frame has run; others call the prefab builder
 * directly and get root and errors back at once. Copies made from finished trees are checked as
 * well: values carry over, and references into the template point into the copy. A small panel
 * component registered by the fixture records when its creation hook ran and what it could see
 * then.
 */
#include "UITestSupport.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/TimelinePlayer.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Text.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;
using ::testing::HasSubstr;

// A panel class of the kind the game registers: named references plus a typed reference field, bound
// once in its creation hook.
class TestPanel : public platform::Component {
public:
    UIRefList m_UIRefs;
    // References told apart by index alone, so an entry that binds nothing must still hold its
    // place.
    ObjectRefList positions;
    platform::ObjectRef<Text> title;
    // Not registered as a prefab field; Awake fills it from m_UIRefs. It stays null when the name
    // is missing or the entry has no Button.
    Button* closeBtn = nullptr;
    bool awoken = false;
    // Noted inside Awake, because looking at the list after the build could not tell whether it
    // was filled before or after the hook.
    bool refsSetBeforeAwake = false;

protected:
    void Awake() override {
        awoken = true;
        closeBtn = FindUIRef<Button>(m_UIRefs, "closeBtn");
        refsSetBeforeAwake = !m_UIRefs.empty();
    }
};

// The panel on the root refers to nodes declared further down, and one reference reaches into a
// nested prefab, at Root/List/Cell1/Icon. Binding can thus succeed only after the whole tree,
// nested documents included, has been built. Cell2 is nested inactive and overrides its icon's
// colour.
const char* kLogin = R"({
  "name": "UI_Login",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [
    { "type": "Canvas", "overrideSorting": true, "sortingOrder": 5 },
    { "type": "GraphicRaycaster" },
    { "type": "TestPanel", "title": { "ref": "Root/Title", "component": "Text" },
      "m_UIRefs": [ { "name": "closeBtn", "ref": "Root/BtnClose", "component": "Button" },
                    { "name": "root", "ref": "Root" },
                    { "name": "cellIcon", "ref": "Root/List/Cell1/Icon", "component": "Image" } ] },
    { "type": "Animator", "controller": "Animations/UIPanel" }
  ],
  "children": [
    { "name": "Root", "rect": { "sizeDelta": [600, 800] }, "children": [
      { "name": "Title", "rect": { "anchoredPosition": [0, 350], "sizeDelta": [500, 60] },
        "components": [ { "type": "Text", "text": "Welcome", "fontSize": 40, "alignment": "MiddleCenter",
                          "raycastTarget": false } ] },
      { "name": "BtnClose", "rect": { "anchoredPosition": [250, 350], "sizeDelta": [80, 80] },
        "components": [ { "type": "Image", "color": "#FF0000" }, { "type": "Button" } ] },
      { "name": "List", "rect": { "sizeDelta": [500, 400] },
        "components": [ { "type": "VerticalLayoutGroup", "spacing": 10, "childControlHeight": false,
                          "childForceExpandHeight": false } ],
        "children": [
          { "prefab": "UI/UI_Cell", "name": "Cell1" },
          { "prefab": "UI/UI_Cell", "name": "Cell2", "active": false,
            "overrides": [ { "path": "Icon", "component": "Image", "properties": { "color": [0, 0, 1, 1] } } ] }
        ] }
    ] }
  ]
})";

// Has no name of its own; the entry that nests it supplies Cell1 or Cell2. Its reference "Icon" is
// relative to the cell's root, so it finds a different object in each cell.
const char* kCell = R"({
  "rect": { "sizeDelta": [500, 100] },
  "components": [ { "type": "TestPanel", "m_UIRefs": [ { "name": "icon", "ref": "Icon", "component": "Image" } ] } ],
  "children": [ { "name": "Icon", "rect": { "sizeDelta": [80, 80] },
                  "components": [ { "type": "Image", "sprite": "Item/Coin" } ] } ]
})";

// The "open" trigger leads to Open from any state. The clip is named by address, so the controller
// needs a second asset to be loaded.
const char* kPanelController = R"({
  "name": "UIPanel",
  "parameters": [ { "name": "open", "type": "trigger" } ],
  "states": [ { "name": "Idle" }, { "name": "Open", "clip": "Animations/UIPanelOpen" } ],
  "transitions": [ { "from": "Any", "to": "Open", "conditions": [ { "parameter": "open" } ] } ]
})";

// Scales Root from 0.5 to 1 over 0.2 seconds, which makes the start of the clip easy to tell from
// the untouched scale of 1.
const char* kOpenClip = R"({ "length": 0.2,
  "curves": [ { "path": "Root", "component": "RectTransform", "property": "localScale.x", "keys": [[0, 0.5], [0.2, 1]] } ] })";

// Gathers many kinds of mistake in one document, among them a prefab that nests itself. The valid
// parts between them, such as the text "Hi", show that the rest is still built.
const char* kBad = R"({
  "name": "UI_Bad",
  "components": [
    { "type": "TestPanel", "title": "Root/Missing",
      "m_UIRefs": [ { "name": "closeBtn", "ref": "Root/Nope", "component": "Button" },
                    { "name": "label", "ref": "Root/Label", "component": "Button" },
                    { "name": "other", "ref": "Root/Label", "component": "NoSuchType" } ] },
    { "type": "NoSuchComponent" },
    { "type": "Image", "colour": "#FFFFFF", "fillAmount": "full", "type2": 1 }
  ],
  "children": [
    { "name": "Root", "children": [
      { "name": "Label", "components": [ { "type": "Text", "text": "Hi", "alignment": "Sideways" } ] },
      { "prefab": "UI/UI_Missing" },
      { "prefab": "UI/UI_Bad" }
    ] }
  ]
})";

// Gives each test its own asset folder, catalog and canvas. The panel type is shared, since the
// component registry is used through static calls.
class PrefabTest : public UITest {
protected:
    PrefabTest() {
        // A fixture object is constructed for every test, while the registration has to happen
        // just once per process.
        static bool registered = false;
        if (!registered) {
            registered = true;
            // The names given here are the property names the documents use. The panel's other
            // members are not registered and so cannot be set from a prefab.
            ComponentRegistry::Register<TestPanel>("TestPanel")
                .UIRefs("m_UIRefs", &TestPanel::m_UIRefs)
                .ObjectRefs("positions", &TestPanel::positions)
                .Field("title", &TestPanel::title);
        }
        // The files have to be on disk before the catalog is initialized, as it reads this folder.
        WriteAssetFolder(m_dir / "assets", {
                                               {"UI/UI_Login", kLogin, {}, "UI/UI_Login.json"},
                                               {"UI/UI_Cell", kCell, {}, "UI/UI_Cell.json"},
                                               {"UI/UI_Bad", kBad, {}, "UI/UI_Bad.json"},
                                               {"UI/UI_NotJson", "{ broken", {}, "UI/UI_NotJson.json"},
                                               {"Animations/UIPanel", kPanelController, {}, "Animations/UIPanel.json"},
                                               {"Animations/UIPanelOpen", kOpenClip, {}, "Animations/UIPanelOpen.json"},
                                           });
        // A non-fatal check, because the ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(m_catalog.Initialize());
        m_catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(m_catalog));
        // Requests made with InstantiateAsync progress when the catalog is pumped. The hook does
        // this after the update phase, so the tests need just RunFrame to finish a load.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
        m_canvas = MakeCanvas();
    }

    // Declared before the catalog, whose initializer uses the path. Members are destroyed in
    // reverse order, so the folder also outlives the catalog.
    TempDir m_dir;
    platform::assets::AssetCatalog m_catalog{{m_dir / "assets", {}}};
    GameObject* m_canvas = nullptr;
};

TEST_F(PrefabTest, LoadsOnALaterFrameAndBindsItsReferences) {
    platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync("UI/UI_Login", m_canvas);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(m_canvas->FindChild("UI_Login"), nullptr) << "nothing is built inside the call";
    // One frame is enough for the document, its nested cells, the controller and the clip.
    m_engine.RunFrame();
    ASSERT_TRUE(handle.IsDone());
    ASSERT_EQ(handle.Status(), platform::assets::AsyncStatus::Succeeded) << handle.Error();
    GameObject* root = handle.Result().Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), m_canvas);
    EXPECT_EQ(root->GetPath(), "Canvas/UI_Login");

    auto* panel = root->GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->awoken);
    EXPECT_TRUE(panel->refsSetBeforeAwake) << "references are bound before the creation hook runs";
    ASSERT_NE(panel->closeBtn, nullptr);
    EXPECT_EQ(panel->closeBtn->GetGameObject()->GetPath(), "Canvas/UI_Login/Root/BtnClose");
    ASSERT_NE(panel->title.Get(), nullptr);
    EXPECT_EQ(panel->title->GetText(), "Welcome");
    EXPECT_EQ(panel->title->GetFontSize(), 40);
    EXPECT_EQ(panel->title->GetAlignment(), TextAnchor::MiddleCenter);
    // A reference without a component name binds the object itself, so it is looked up as a
    // GameObject.
    EXPECT_EQ(FindUIRef<GameObject>(panel->m_UIRefs, "root"), root->Find("Root"));
    EXPECT_EQ(FindUIRef<Text>(panel->m_UIRefs, "closeBtn"), nullptr) << "a reference of another type gives none";
    EXPECT_EQ(FindUIRef<Button>(panel->m_UIRefs, "unknown"), nullptr);
    EXPECT_EQ(root->Find("Root/BtnClose")->GetComponent<Image>()->GetColor(), Color::Red());

    // The nested prefabs were built by their own documents, with their own references and the overrides.
    GameObject* cell1 = root->Find("Root/List/Cell1");
    GameObject* cell2 = root->Find("Root/List/Cell2");
    ASSERT_NE(cell1, nullptr);
    ASSERT_NE(cell2, nullptr);
    EXPECT_FALSE(cell2->IsActiveSelf());
    // The cell's own panel must hold the icon of its own cell. The outer panel's "cellIcon" is
    // checked against the same component below.
    EXPECT_EQ(FindUIRef<Image>(cell1->GetComponent<TestPanel>()->m_UIRefs, "icon"),
              cell1->Find("Icon")->GetComponent<Image>());
    EXPECT_EQ(FindUIRef<Image>(panel->m_UIRefs, "cellIcon"), cell1->Find("Icon")->GetComponent<Image>());
    EXPECT_EQ(cell2->Find("Icon")->GetComponent<Image>()->GetColor(), Color::Blue());
    EXPECT_EQ(cell1->Find("Icon")->GetComponent<Image>()->GetSprite()->texture, "Item/Coin");

    // The layout ran before drawing; the canvas sorts on its own; the animator plays its loaded clip.
    EXPECT_FLOAT_EQ(cell1->GetComponent<RectTransform>()->GetAnchoredPosition().y, -50.0f);
    EXPECT_EQ(root->GetComponent<Canvas>()->GetSortingOrder(), 5);
    auto* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator->GetController(), nullptr);
    animator->SetTrigger("open");
    // A step of zero time takes the transition without advancing the clip, so the scale is read at
    // the first key, 0.5.
    animator->Update(0);
    EXPECT_FLOAT_EQ(root->Find("Root")->GetComponent<RectTransform>()->GetLocalScale().x, 0.5f);

    // And the panel works as one: a finger on the close button clicks it.
    int clicks = 0;
    panel->closeBtn->OnClick().AddListener([&] { ++clicks; });
    // Goes through the input path instead of calling the button. The tap is queued here and the
    // click is counted after the next frame.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_Login/Root/BtnClose"));
    m_engine.RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PrefabTest, MissingOrMistypedReferencesAreClearErrorsNotCrashes) {
    // Created before the load, so that it is listening when the errors are logged.
    platform::log::Capture capture;
    platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync("UI/UI_Bad", m_canvas);
    m_engine.RunFrame();
    ASSERT_EQ(handle.Status(), platform::assets::AsyncStatus::Succeeded) << "problems never stop the build";
    GameObject* root = handle.Result().Get();
    ASSERT_NE(root, nullptr);
    // The root is written as '.', other nodes by their path. The two nested prefabs have no name
    // and could not be built, so both appear under the default name GameObject.
    const std::vector<std::string> expected = {
        "prefab 'UI/UI_Bad': node '.': TestPanel.m_UIRefs 'closeBtn': no object at 'Root/Nope'",
        "prefab 'UI/UI_Bad': node '.': TestPanel.m_UIRefs 'label': 'Label' has no Button",
        "prefab 'UI/UI_Bad': node '.': TestPanel.m_UIRefs 'other': unknown component type 'NoSuchType'",
        "prefab 'UI/UI_Bad': node '.': TestPanel.title: no object at 'Root/Missing'",
        "prefab 'UI/UI_Bad': node '.': unknown component type 'NoSuchComponent'",
        "prefab 'UI/UI_Bad': node '.': Image has no property 'colour'",
        "prefab 'UI/UI_Bad': node '.': Image.fillAmount: expected a number",
        "prefab 'UI/UI_Bad': node 'Root/Label': Text.alignment: unknown value 'Sideways'",
        "prefab 'UI/UI_Bad': node 'Root/GameObject': 'UI/UI_Missing' could not be loaded",
        "prefab 'UI/UI_Bad': node 'Root/GameObject': nested prefab 'UI/UI_Bad' contains itself",
    };
    // Looks for each line separately, so the order in which the problems are reported does not
    // matter.
    for (const std::string& line : expected) {
        EXPECT_TRUE(capture.Contains(line, platform::log::Level::Error)) << "missing error line: " << line;
    }
    auto* panel = root->GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->closeBtn, nullptr) << "a missing reference binds none";
    EXPECT_EQ(panel->title.Get(), nullptr);
    ASSERT_EQ(panel->m_UIRefs.size(), 3u) << "the names stay listed";
    // Entry 1 is "label": its object exists but has no Button, and such an entry binds nothing
    // rather than the wrong type.
    EXPECT_EQ(panel->m_UIRefs[1].Object.Get(), nullptr);
    // The node's bad alignment value costs it that one property; the text beside it is still set.
    EXPECT_EQ(root->Find("Root/Label")->GetComponent<Text>()->GetText(), "Hi");

    // Bytes that are no prefab at all fail the instantiation.
    platform::assets::InstantiateHandle broken = m_catalog.InstantiateAsync("UI/UI_NotJson", m_canvas);
    m_engine.RunFrame();
    EXPECT_EQ(broken.Status(), platform::assets::AsyncStatus::Failed);
    EXPECT_TRUE(capture.Contains("prefab 'UI/UI_NotJson': not a prefab"));
}

TEST_F(PrefabTest, TreesAreBuiltAsleepAndAnInactiveRootStaysAsleep) {
    // Calls the builder directly, so the tree is complete when the call returns and no frame is
    // needed.
    const PrefabResult result = PrefabBuilder::Instantiate(
        "UI/Inline", R"({"name": "Hidden", "active": false, "components": [{"type": "TestPanel"}]})", m_canvas);
    ASSERT_NE(result.root, nullptr);
    EXPECT_TRUE(result.errors.empty());
    auto* panel = result.root->GetComponent<TestPanel>();
    EXPECT_FALSE(result.root->IsActiveSelf());
    EXPECT_FALSE(panel->awoken);
    // Activating the root is what runs the postponed creation hook.
    result.root->SetActive(true);
    EXPECT_TRUE(panel->awoken);

    // Without a loader, a nested prefab is an error of its own, and the rest builds.
    const PrefabResult nested = PrefabBuilder::Instantiate(
        "UI/Outer", R"({"children": [{"prefab": "UI/UI_Cell"}, {"name": "Kept"}]})", m_canvas);
    ASSERT_NE(nested.root, nullptr);
    // The document has no name, so the root is called after the last part of its address:
    // "UI/Outer" gives "Outer".
    EXPECT_EQ(nested.root->GetName(), "Outer");
    EXPECT_NE(nested.root->Find("Kept"), nullptr);
    ASSERT_EQ(nested.errors.size(), 1u);
    EXPECT_THAT(nested.errors[0], HasSubstr("'UI/UI_Cell' cannot be loaded here"));
}

// `levels` objects, each the only child of the one above; the innermost is `leaf`.
std::string Chain(int levels, std::string_view leaf = R"({"name": "Leaf"})") {
    std::string json;
    for (int i = 1; i < levels; ++i) {
        json += R"({"children": [)";
    }
    json += leaf;
    for (int i = 1; i < levels; ++i) {
        json += "]}";
    }
    return json;
}

TEST_F(PrefabTest, ATreeDeeperThanTheLimitIsRefusedWithOneLineAndLeavesNothing) {
    struct Case {
        int levels;
        bool builds;
    };
    // 64 is the last depth that builds and 65 the first that is refused. With 20000 the refusal is
    // checked far beyond the limit as well.
    for (const Case& c : {Case{64, true}, Case{65, false}, Case{20000, false}}) {
        SCOPED_TRACE(c.levels);
        // Taken anew for each case. A tree that was built is destroyed and a frame run before the
        // next case, so that it does not disturb the next count.
        const size_t objectsBefore = Scene().GetObjectCount();
        // A new capture per case, so the count of error lines below starts from zero.
        platform::log::Capture capture;
        const PrefabResult result = PrefabBuilder::Instantiate("UI/Deep", Chain(c.levels), m_canvas);
        m_engine.RunFrame();
        if (c.builds) {
            ASSERT_NE(result.root, nullptr);
            EXPECT_TRUE(result.errors.empty());
            // Each level adds exactly one object, so the scene must have grown by the number of
            // levels.
            EXPECT_EQ(Scene().GetObjectCount(), objectsBefore + static_cast<size_t>(c.levels));
            Destroy(result.root);
            m_engine.RunFrame();
            continue;
        }
        EXPECT_EQ(result.root, nullptr);
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_THAT(result.errors[0], HasSubstr("prefab 'UI/Deep': node 'GameObject/"));
        EXPECT_THAT(result.errors[0], HasSubstr("objects nested deeper than 64 levels: the prefab is refused"));
        // Counts everything logged at Error or above. A refusal that reported once per level on
        // the way out would fail here.
        EXPECT_EQ(std::count_if(capture.Lines().begin(), capture.Lines().end(),
                                [](const auto& line) { return line.level >= platform::log::Level::Error; }),
                  1);
        EXPECT_EQ(Scene().GetObjectCount(), objectsBefore) << "what was built of it is gone";
    }

    // Nested prefabs count with the objects around them: eight documents of ten levels each are too deep.
    const PrefabAssetLoader parts = [](std::string_view address, std::string&) -> std::optional<std::string> {
        // The part number is the last character of the address, which works because the parts have
        // a single digit.
        const int part = address.back() - '0';
        // Doubled braces are fmt's escape for literal ones, so part 1 ends in {"prefab":
        // "UI/Part2"}. Part 8 ends in a plain leaf, which ends the chain. Each document alone
        // stays well within 64 levels; just their sum goes over it.
        return part < 8 ? Chain(10, fmt::format(R"({{"prefab": "UI/Part{}"}})", part + 1)) : Chain(10);
    };
    const size_t objectsBefore = Scene().GetObjectCount();
    const PrefabResult nested =
        PrefabBuilder::Instantiate("UI/Part0", Chain(10, R"({"prefab": "UI/Part1"})"), m_canvas, parts);
    m_engine.RunFrame();
    EXPECT_EQ(nested.root, nullptr);
    ASSERT_EQ(nested.errors.size(), 1u);
    EXPECT_THAT(nested.errors[0], HasSubstr("objects nested deeper than 64 levels"));
    EXPECT_EQ(Scene().GetObjectCount(), objectsBefore);
}

TEST_F(PrefabTest, AnImagesMaterialComesFromThePrefabAndStaysWithACopy) {
    const PrefabResult result = PrefabBuilder::Instantiate("UI/Tinted", R"({"components": [{"type": "Image",
        "material": {"name": "HueSaturationContrast", "floats": {"_Hue": 45, "_Saturation": 0.5}}}]})",
                                                           m_canvas);
    ASSERT_NE(result.root, nullptr);
    EXPECT_TRUE(result.errors.empty());
    // The document sets two of the values, 45 and 0.5. The final 1 is what is expected for the one
    // it leaves out.
    const platform::render::BlendEffect expected{platform::render::BlendEffectType::HueSaturationContrast, 45, 0.5f, 1};
    EXPECT_EQ(result.root->GetComponent<Image>()->GetEffect(), expected);
    // The effect is compared on the copy too, because it has to travel with the Image and not just
    // with the document.
    GameObject* copy = Instantiate(*result.root, m_canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->GetEffect(), expected);

    // A number in place of the material object gives a single error that names the property.
    const PrefabResult bad =
        PrefabBuilder::Instantiate("UI/Bad", R"({"components": [{"type": "Image", "material": 3}]})", m_canvas);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_THAT(bad.errors[0], HasSubstr("material"));
}

// A sprite left empty (a piece the game fills later) is no sprite: the resolver is never asked for "".
TEST_F(PrefabTest, AnEmptySpriteAddressIsNoSpriteAndIsNeverLookedUp) {
    std::vector<std::string> asked;
    // Records each key it is asked for and answers with a sprite, so the named image resolves
    // without an error.
    m_ui.SetSpriteResolver([&asked](std::string_view key) {
        asked.emplace_back(key);
        return Sprite::Create(std::string(key));
    });
    const PrefabResult result = PrefabBuilder::Instantiate("UI/Corners", R"({"components": [], "children": [
        {"name": "Empty", "components": [{"type": "Image", "sprite": ""}]},
        {"name": "Null", "components": [{"type": "Image", "sprite": null}]},
        {"name": "Named", "components": [{"type": "Image", "sprite": "Item/Coin"}]}]})",
                                                           m_canvas);
    // The resolver holds a reference to the local list, so it is removed before the list goes out
    // of scope, and before a failing assertion below can leave the test.
    m_ui.SetSpriteResolver({});
    ASSERT_NE(result.root, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(result.root->Find("Empty")->GetComponent<Image>()->GetSprite(), nullptr);
    EXPECT_EQ(result.root->Find("Null")->GetComponent<Image>()->GetSprite(), nullptr);
    // Comparing the whole list rules out lookups for the empty and null sprites as well as a
    // second lookup for the named one.
    EXPECT_EQ(asked, std::vector<std::string>{"Item/Coin"});
}

TEST_F(PrefabTest, ATimelineAndAParticleSpriteShapeComeFromThePrefabAndStayWithACopy) {
    const PrefabResult result = PrefabBuilder::Instantiate("Room/Review", R"({"transform": {}, "components": [
        {"type": "TimelinePlayer", "duration": 2.5, "wrapMode": "None", "playOnAwake": false,
         "timeline": {"name": "Review", "length": 2, "curves": [
             {"component": "Transform", "property": "localScale.x", "keys": [[0, 0], [2, 1]]}]}},
        {"type": "ParticleSystem", "shapeSprite": {"texture": "Room/Sofa", "rect": [0, 0, 200, 100]}}]})",
                                                           m_canvas);
    ASSERT_NE(result.root, nullptr);
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    // The copy is made while the list is being set up, before the original is checked. Both then
    // have to pass the same checks.
    for (GameObject* object : {result.root, Instantiate(*result.root, m_canvas)}) {
        ASSERT_NE(object, nullptr);
        auto* timeline = object->GetComponent<TimelinePlayer>();
        ASSERT_NE(timeline, nullptr);
        ASSERT_NE(timeline->GetTimeline(), nullptr);
        // The player's own duration of 2.5 must hold, not the length of 2 stored in the timeline.
        EXPECT_DOUBLE_EQ(timeline->GetDuration(), 2.5);
        EXPECT_EQ(timeline->GetWrapMode(), TimelinePlayer::WrapMode::None);
        EXPECT_FALSE(timeline->IsPlaying());
        const auto* particles = object->GetComponent<ParticleSystem>();
        ASSERT_NE(particles->GetShapeSprite(), nullptr);
        EXPECT_EQ(particles->GetShapeSprite()->rect.width, 200.0f);
    }
}

TEST_F(PrefabTest, InstantiateCopiesValuesAndPointsInnerReferencesAtTheCopy) {
    GameObject* outside = MakeRect(m_canvas, "Outside", {10, 10});
    GameObject* templ = MakeRect(m_canvas, "Template", {300, 120}, {5, 6});
    // Deactivated before the panel is added, so the panel's creation hook does not run on the
    // template. The last check of the test depends on this order.
    templ->SetActive(false);
    GameObject* label = MakeRect(templ, "Label", {200, 40});
    label->AddComponent<Text>()->SetText("Rank 1");
    label->GetComponent<Text>()->SetColor(Color::Green());
    auto* panel = templ->AddComponent<TestPanel>();
    panel->title = label->GetComponent<Text>();
    // One reference points inside the template and one outside it; a copy has to treat the two
    // differently.
    panel->m_UIRefs = {{"label", label}, {"outside", outside}};

    GameObject* copy = Instantiate(*templ, m_canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsActiveSelf()) << "the copy keeps the template's flag";
    EXPECT_NE(copy, templ);
    EXPECT_EQ(copy->GetComponent<RectTransform>()->GetSizeDelta(), (Vector2{300, 120}));
    EXPECT_EQ(copy->GetComponent<RectTransform>()->GetAnchoredPosition(), (Vector2{5, 6}));
    GameObject* copiedLabel = copy->Find("Label");
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->GetComponent<Text>()->GetText(), "Rank 1");
    EXPECT_EQ(copiedLabel->GetComponent<Text>()->GetColor(), Color::Green());

    // The copy starts inactive like its template, so its panel wakes only now.
    copy->SetActive(true);
    auto* copiedPanel = copy->GetComponent<TestPanel>();
    EXPECT_TRUE(copiedPanel->awoken);
    // The title must be the copy's own label. Had it kept the old pointer, changing the copy's
    // title would change the template.
    EXPECT_EQ(copiedPanel->title.Get(), copiedLabel->GetComponent<Text>()) << "inner references follow the copy";
    EXPECT_EQ(FindUIRef<GameObject>(copiedPanel->m_UIRefs, "label"), copiedLabel);
    EXPECT_EQ(FindUIRef<GameObject>(copiedPanel->m_UIRefs, "outside"), outside) << "outer references stay";
    EXPECT_FALSE(panel->awoken) << "the template itself never woke";
}

TEST_F(PrefabTest, ALocalizedBindingWinsOverTheTextWhateverTheKeyOrder) {
    platform::l10n::Localization localization;
    ASSERT_TRUE(localization.LoadLocales(R"({"locales": [{"code": "en", "name": "English"}], "default": "en"})"));
    ASSERT_TRUE(localization.LoadStringTable(
        R"({"table": "Match3", "locale": "en", "entries": {"UI_WellDone": "Splendid!"}})"));
    // The same component with its two keys in either order. A reader that lets the last key win
    // would pass one and fail the other.
    const char* orders[] = {
        R"({"components": [{"type": "Text", "text": "Well done!", "localized": {"table": "Match3", "key": "UI_WellDone"}}]})",
        R"({"components": [{"type": "Text", "localized": {"table": "Match3", "key": "UI_WellDone"}, "text": "Well done!"}]})",
    };
    for (const char* json : orders) {
        SCOPED_TRACE(json);
        // Without a localization the prefab's text shows, and the binding renders once one is there.
        m_ui.SetLocalization(nullptr);
        const PrefabResult early = PrefabBuilder::Instantiate("UI/Early", json, m_canvas);
        ASSERT_NE(early.root, nullptr);
        EXPECT_TRUE(early.errors.empty());
        auto* earlyText = early.root->GetComponent<Text>();
        ASSERT_NE(earlyText->GetLocalizedString(), nullptr);
        EXPECT_EQ(earlyText->GetText(), "Well done!");
        m_ui.SetLocalization(&localization);
        // The text was built without a localization, so the test asks for the refresh itself after
        // setting one.
        earlyText->RefreshLocalized();
        EXPECT_EQ(earlyText->GetText(), "Splendid!");

        // The same document again, now with the localization present from the start: the
        // translated text must show without a refresh.
        const PrefabResult loaded = PrefabBuilder::Instantiate("UI/Loaded", json, m_canvas);
        ASSERT_NE(loaded.root, nullptr);
        auto* text = loaded.root->GetComponent<Text>();
        ASSERT_NE(text->GetLocalizedString(), nullptr);
        EXPECT_EQ(text->GetLocalizedString()->TableEntryReference(), "UI_WellDone");
        EXPECT_EQ(text->GetText(), "Splendid!");
        GameObject* copy = Instantiate(*loaded.root, m_canvas);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->GetComponent<Text>()->GetLocalizedString(), nullptr) << "a copy keeps the binding";
        EXPECT_EQ(copy->GetComponent<Text>()->GetText(), "Splendid!");
        for (GameObject* object : {early.root, loaded.root, copy}) {
            object->SetActive(false); // unsubscribes before the localization goes away
        }
    }
    // The localization is a local of this test, so the UI system must let go of it before it is
    // destroyed.
    m_ui.SetLocalization(nullptr);
}

TEST_F(PrefabTest, ReferencesByPositionKeepTheirPlacesAndFollowACopy) {
    // The five entries are, in order: a component, an object given by a plain path, an intended
    // gap, a path that does not exist, and an object without the wanted component.
    const char* prefab = R"({
      "name": "UI_Versus",
      "components": [ { "type": "TestPanel",
        "positions": [ { "ref": "Left", "component": "Text" }, "Right", null, "Nope", { "ref": "Left", "component": "Button" } ] } ],
      "children": [ { "name": "Left", "components": [ { "type": "Text" } ] }, { "name": "Right" } ]
    })";
    const PrefabResult result = PrefabBuilder::Instantiate("UI/UI_Versus", prefab, m_canvas);
    ASSERT_NE(result.root, nullptr);
    // The null at index 2 is a valid gap and reports nothing; only entries 3 and 4 are errors. The
    // index in each message is the place in the list, gaps counted.
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_THAT(result.errors[0], HasSubstr("TestPanel.positions[3]: no object at 'Nope'"));
    EXPECT_THAT(result.errors[1], HasSubstr("TestPanel.positions[4]: 'Left' has no Button"));

    const auto* panel = result.root->GetComponent<TestPanel>();
    ASSERT_EQ(panel->positions.size(), 5u) << "a null or unresolved entry keeps its place";
    EXPECT_EQ(panel->positions[0].Get(), result.root->Find("Left")->GetComponent<Text>());
    EXPECT_EQ(panel->positions[1].Get(), result.root->Find("Right"));
    EXPECT_EQ(panel->positions[2].Get(), nullptr);
    EXPECT_EQ(panel->positions[3].Get(), nullptr);

    GameObject* outside = MakeRect(m_canvas, "Outside", {10, 10});
    // Appended by hand as entry 5, because a prefab's paths resolve within its own tree and this
    // object lies outside it.
    result.root->GetComponent<TestPanel>()->positions.emplace_back(outside);
    GameObject* copy = Instantiate(*result.root, m_canvas);
    ASSERT_NE(copy, nullptr);
    const auto* copied = copy->GetComponent<TestPanel>();
    // The gaps are copied as well. If they were dropped, every later reference would move to
    // another index.
    ASSERT_EQ(copied->positions.size(), 6u);
    EXPECT_EQ(copied->positions[0].Get(), copy->Find("Left")->GetComponent<Text>()) << "inner references follow";
    EXPECT_EQ(copied->positions[1].Get(), copy->Find("Right"));
    EXPECT_EQ(copied->positions[2].Get(), nullptr);
    EXPECT_EQ(copied->positions[5].Get(), outside) << "outer references stay";
}

} // namespace
} // namespace orvel::test
