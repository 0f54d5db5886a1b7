/*
 * Builds the main screen's test world from JSON assembled in memory: a small prefab, several plain
 * panels and an icon table are written to a temporary folder, and a real asset catalog and panel
 * manager load them from there. The constructor wires these together and points the static service
 * seams at this fixture, so screen code calls back into its recording vectors and flags. Loading
 * advances with engine frames, so a test calls OpenMain before it uses the animator helpers. The
 * destructor undoes the static hookups before the members they point to are destroyed.
 */
#include "MainScreenFixture.h"

#include "meta/main_screen/MainScreenTypes.h"
#include "meta/main_screen/main/MainIcons.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "shell/ShellComponents.h"
#include "support/AssetFixture.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/seams/UIServices.h"

#include <nlohmann/json.hpp>

namespace orvel::meta::main_screen::test {

namespace {

using nlohmann::json;

// Shared shape of the prefab's inner nodes: a fixed 100 by 100 rect. Both lists default to empty
// arrays rather than null, so every node carries the same four keys.
json Rect(const char* name, json components = json::array(), json children = json::array()) {
    return {{"name", name}, {"rect", {{"sizeDelta", {100, 100}}}}, {"components", components}, {"children", children}};
}

// Every icon boolean plus "open"; layers 5 and 16 hold one empty state each.
json Controller() {
    // json::array is spelled out because nlohmann turns a braced list of pairs that start with a
    // string into an object; here it yields an array holding one object.
    json parameters = json::array({{{"name", "open"}, {"type", "bool"}}});
    for (EUIMainIcon icon : MainIcons::Values()) {
        const std::string_view name = MainIcons::ParameterName(icon);
        // An icon with an empty parameter name has nothing to declare, and Player is left out even
        // if it has a name.
        if (!name.empty() && icon != EUIMainIcon::Player) {
            parameters.push_back({{"name", name}, {"type", "bool"}});
        }
    }
    // Both layers share the single Idle state and differ in starting weight, 1 for Task and 0 for
    // Feature. The index values are explicit and do not follow the position in the array, so 5
    // comes first and 16 second.
    return {{"name", "MainTest"},
            {"parameters", parameters},
            {"states", json::array({{{"name", "Idle"}}})},
            {"layers", json::array({{{"index", 5}, {"name", "Task"}, {"weight", 1}, {"defaultState", "Idle"}},
                                    {{"index", 16}, {"name", "Feature"}, {"weight", 0}, {"defaultState", "Idle"}}})}};
}

// The refs table and the child tree below must agree: each path is spelled from the prefab root
// through child names, and the component named must be among those listed on that child. Renaming
// or moving a child means changing its refs as well.
std::string MainPrefab() {
    const auto ref = [](const char* name, const char* path, const char* component) {
        json entry{{"name", name}, {"ref", path}};
        // An empty component string leaves the key out, so the entry names the object itself, as
        // for MakeUpToolRoot and FlyText. The argument must not be null, since its first character
        // is read.
        if (component[0] != 0) {
            entry["component"] = component;
        }
        return entry;
    };
    // One object may appear under several names: Top/DiamondIcon serves as DiamondIcon,
    // GoldButton, DiamondTextAnimation and diamondWidget, each picking a different component of
    // it.
    json refs = json::array({
        ref("DiamondIcon", "Top/DiamondIcon", "RectTransform"),
        ref("LifeIcon", "Top/LifeIcon", "RectTransform"),
        ref("StarIcon", "Top/StarIcon", "RectTransform"),
        ref("SettingIcon", "Top/SettingIcon", "RectTransform"),
        ref("SettingButton", "Top/SettingIcon", "Button"),
        ref("GoldButton", "Top/DiamondIcon", "Button"),
        ref("LifeButton", "Top/LifeIcon", "Button"),
        ref("StarButton", "Top/StarIcon", "Button"),
        ref("PlayIcon", "Play/PlayIcon", "RectTransform"),
        ref("makeUpMoneyIcon", "Top/MakeUpIcon", "RectTransform"),
        ref("glamroomRoot", "Side/Glamroom", "RectTransform"),
        ref("contestRoot", "Side/Contest", "RectTransform"),
        ref("LuckyCharmRoot", "Side/LuckyCharm", "RectTransform"),
        ref("purpleMoneyRoot", "Side/Purple", "RectTransform"),
        ref("starCoinRoot", "Side/StarCoin", "RectTransform"),
        ref("LeftAnchor", "Side", "RectTransform"),
        ref("TaskButton", "Task", "Button"),
        ref("BeautyIcon", "Card", "Button"),
        ref("PlayButton", "Play", "Button"),
        ref("MakeUpToolRoot", "Tools", ""),
        ref("FlyText", "FlyText", ""),
        ref("DefaultHeadIcon", "Card/Default", ""),
        ref("HeadIcon", "Card/Head", "RawImage"),
        ref("PlayerName", "Card/Name", "Text"),
        ref("DiamondTextAnimation", "Top/DiamondIcon", "UIDirtyNumberAnimation"),
        ref("StarTextAnimation", "Top/StarIcon", "UIDirtyNumberAnimation"),
        ref("diamondWidget", "Top/DiamondIcon", "RecordingCounter"),
        ref("lifeWidget", "Top/LifeIcon", "RecordingCounter"),
        ref("moneyWidget", "Top/StarIcon", "RecordingCounter"),
        ref("makeUpMoneyWidget", "Top/MakeUpIcon", "RecordingCounter"),
    });
    // Puts on one node the three components that the refs look up there. The icon value is what
    // the counter later appends to RecordingCounter::played, so an animation on StarIcon records
    // 16.
    const auto counter = [](int item, int icon) {
        return json::array({{{"type", "RecordingCounter"}, {"icon", icon}},
                            {{"type", "UIDirtyNumberAnimation"}},
                            {{"type", "Button"}}});
    };
    // Anchors from 0,0 to 1,1 stretch the root over its parent, unlike the fixed-size children.
    json prefab{{"name", "UI_KxMain"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
                {"components",
                 json::array({{{"type", "Canvas"}},
                              {{"type", "GraphicRaycaster"}},
                              {{"type", "Animator"}, {"controller", Controller()}},
                              {{"type", "UIKxMain"},
                               {"m_OpenSound", ""},
                               {"m_CloseSound", ""},
                               {"m_UIRefs", refs},
                               {"flyTargets", json::array({{{"ref", "Top/StarIcon"}, {"component", "FlyTarget"}}})},
                               {"clickTips", "Tips"}}})},
                {"children",
                 json::array({Rect("Top", json::array(),
                                   json::array({Rect("DiamondIcon", counter(11, 1)), Rect("LifeIcon", counter(13, 2)),
                                                Rect("StarIcon",
                                                     [&] {
                                                         json components = counter(12, 16);
                                                         // The flyTargets entry above looks for a FlyTarget
                                                         // on Top/StarIcon, so this node needs one more
                                                         // component than the other counters.
                                                         components.push_back({{"type", "FlyTarget"}});
                                                         return components;
                                                     }()),
                                                Rect("SettingIcon", json::array({{{"type", "Button"}}})),
                                                Rect("MakeUpIcon", counter(56, 4096))})),
                              Rect("Side", json::array(),
                                   json::array({Rect("Glamroom"), Rect("Contest"), Rect("LuckyCharm"), Rect("Purple"),
                                                Rect("StarCoin")})),
                              Rect("Task", json::array({{{"type", "Image"}}, {{"type", "Button"}}})),
                              Rect("Card", json::array({{{"type", "Image"}}, {{"type", "Button"}}}),
                                   json::array({Rect("Default", json::array({{{"type", "Image"}}})),
                                                Rect("Head", json::array({{{"type", "RawImage"}}})),
                                                Rect("Name", json::array({{{"type", "Text"}, {"text", ""}}}))})),
                              Rect("Play", json::array({{{"type", "Image"}}, {{"type", "Button"}}}),
                                   json::array({Rect("PlayIcon")})),
                              Rect("Tools"), Rect("Tips"), [] {
                                  json fly = Rect("FlyText", json::array(),
                                                  json::array({Rect("Icon", json::array({{{"type", "Image"}}})),
                                                               Rect("Label", json::array({{{"type", "Text"}}}))}));
                                  // Rect has no argument for the active flag, so the node is built
                                  // first and then switched off; it starts out hidden.
                                  fly["active"] = false;
                                  // These paths also start at the prefab root, hence FlyText/Icon
                                  // and not just Icon, although the component sits on FlyText
                                  // itself.
                                  fly["components"] =
                                      json::array({{{"type", "UIFlyText"},
                                                    {"icon", {{"ref", "FlyText/Icon"}, {"component", "Image"}}},
                                                    {"text", {{"ref", "FlyText/Label"}, {"component", "Text"}}}}});
                                  return fly;
                              }()})}};
    return prefab.dump();
}

// A full-stretch panel with only a canvas and the base panel component, enough to be opened over
// or under the main screen. The name is copied into the JSON, so the pointer need only live
// through the call.
std::string PlainPanel(const char* name) {
    return json{{"name", name},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
                {"components", json::array({{{"type", "Canvas"}}, {{"type", "UIBase"}, {"m_OpenSound", ""}}})}}
        .dump();
}

// UI_B and the extra panels have no entry here, which leaves them as panels without an icon set.
const char* kIconSets = R"({"Configs": [
    {"Name": "UI_A", "Icons": ["Diamond", "Star"]},
    {"Name": "UI_Tip", "Icons": ["Ignore"]},
    {"Name": "UI_KxMain", "Icons": ["Play", "Task"]}
]})";

} // namespace

// Order matters: component types are registered before a prefab naming them can be instantiated,
// the asset files exist before the catalog is initialised over their folder, and the manager comes
// after the catalog and canvas it is given.
MainScreenTest::MainScreenTest(bool rootCanvas, const std::vector<std::string>& extraPanels)
    : orvel::test::UITest(platform::ui::Vector2{1080.0f, 1920.0f}) {
    ui::RegisterFrameworkTypes();
    shell::RegisterShellComponents();
    RegisterMainScreenTypes();
    // A function-local static runs its initialiser once per process, so later fixtures do not
    // register the type again. The string must match the type used in the prefab, and the icon
    // field is what its JSON key fills.
    static const bool registered = [] {
        platform::ui::ComponentRegistry::Register<RecordingCounter>("RecordingCounter")
            .Field("icon", &RecordingCounter::icon);
        return true;
    }();
    (void)registered;
    // The list is static and outlives a fixture, so without this a test would see the animations
    // of the one before.
    RecordingCounter::played.clear();
    std::vector<orvel::test::FixtureAsset> assets = {{"UI/UI_KxMain", MainPrefab(), {}, "UI/UI_KxMain.json"},
                                                     {"UI/UI_A", PlainPanel("UI_A"), {}, "UI/UI_A.json"},
                                                     {"UI/UI_B", PlainPanel("UI_B"), {}, "UI/UI_B.json"},
                                                     {"UI/UI_Tip", PlainPanel("UI_Tip"), {}, "UI/UI_Tip.json"},
                                                     {"UI/UIMainConfig", kIconSets, {}, "UI/UIMainConfig.json"}};
    for (const std::string& name : extraPanels) {
        assets.push_back({"UI/" + name, PlainPanel(name.c_str()), {}, "UI/" + name + ".json"});
    }
    orvel::test::WriteAssetFolder(m_dir / "assets", assets);
    m_catalog = std::make_unique<platform::assets::AssetCatalog>(
        platform::assets::AssetCatalogOptions{.assetFolder = m_dir / "assets", .cacheFolder = {}});
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure is
    // recorded and setup goes on.
    EXPECT_TRUE(m_catalog->Initialize());
    m_catalog->SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(*m_catalog));
    // Pumping from the frame loop ties asset loading to Frames(): a panel just opened needs some
    // frames before it can be expected.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog->Pump(); });
    if (rootCanvas) {
        m_canvas = MakeCanvas("Canvas");
    } else {
        // With no canvas above them, stretched panels still need a parent with an area, so this
        // plain object gets the same 1080 by 1920 as the screen.
        m_canvas = Scene().CreateObject("Root");
        m_canvas->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({1080, 1920});
    }
    m_manager = std::make_unique<ui::UIManager>(
        ui::UIManagerServices{.catalog = m_catalog.get(), .root = m_canvas, .canvas = m_canvas});
    ui::UIServices::SetCatalog(m_catalog.get());
    m_prefs = std::make_unique<platform::prefs::Preferences>(m_dir / "prefs.json");
    // The callbacks read the fixture's fields when called, so a test can flip m_offline or
    // m_taskRunning midway. Login, room and restart calls share m_calls, which keeps their
    // relative order; sounds go to a list of their own.
    story::MainScreenServices::Install(
        {.panels = m_manager.get(),
         .prefs = m_prefs.get(),
         .postSound = [this](std::string_view event) { m_sounds.emplace_back(event); },
         .isOffline = [this] { return m_offline; },
         .ensureLogin = [this] { m_calls.push_back("ensureLogin"); },
         .hasTaskRunning = [this] { return m_taskRunning; },
         .setRoomVisible = [this](bool visible) { m_calls.push_back(visible ? "room shown" : "room hidden"); },
         .safeArea =
             [this] {
                 // The inset moves the left edge and keeps the right one: with m_safeLeft at 40
                 // the values are 40, 0, 1040 and 1920, and 40 + 1040 is still 1080.
                 return platform::ui::Rect{m_safeLeft, 0, 1080 - m_safeLeft, 1920};
             },
         .restartGame = [this] { m_calls.push_back("restart"); }});
    // The event is static, so the id is kept for the destructor to remove this listener, which
    // captures the fixture.
    m_stateListener = UIMainBase::OnStateUpdate().AddListener([this](bool only) { m_stateUpdates.push_back(only); });
}

MainScreenTest::~MainScreenTest() {
    // Removed first, so state updates raised during teardown are not recorded. The scene and then
    // the manager go while the services and catalog are still installed, since components may
    // reach for them as they are destroyed; only then are the static seams emptied.
    UIMainBase::OnStateUpdate().RemoveListener(m_stateListener);
    Scene().Clear();
    m_manager.reset();
    story::MainScreenServices::Install({});
    ui::UIServices::SetCatalog(nullptr);
}

UIKxMain& MainScreenTest::OpenMain() {
    m_manager->Open("UI_KxMain");
    // A fixed three frames rather than a wait on a condition; the catalog is pumped in each. If
    // opening comes to take longer, the lookup below is what fails.
    Frames(3);
    // Cached because MainAnimator and Bool dereference it without a check.
    m_main = m_manager->Get<UIKxMain>("UI_KxMain");
    EXPECT_NE(m_main, nullptr);
    return *m_main;
}

} // namespace orvel::meta::main_screen::test
