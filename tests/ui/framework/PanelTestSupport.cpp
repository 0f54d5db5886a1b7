/*
 * Sets up a small game environment for the panel tests. The constructor writes an asset folder
 * that mixes generated panel prefabs with files from the game's content folder, then opens a
 * catalog on it that is pumped once per frame. Sound goes to a silent backend that records its
 * calls, and two canvases serve as parents for panels. The helpers at the end read this state
 * back: how many live panels of a name hang under the canvases, and which sounds were posted.
 * Setup order matters, since the sound system gets raw pointers to the audio engine, the catalog
 * and the scene.
 */
#include "PanelTestSupport.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "shell/ShellComponents.h"
#include "shell/sound/SoundSystem.h"
#include "support/AssetFixture.h"
#include "ui/framework/FrameworkTypes.h"

#include <filesystem>

namespace orvel::test {

namespace {

// Both animated states can be entered from any state by their trigger. The clips have no curves,
// so nothing moves, but each state still takes 0.1 s, about six frames, before it ends. The
// behaviour's state is written once as a name and once as a number, so both spellings have to
// load.
const char* kBothController = R"({
  "name": "PanelBoth",
  "parameters": [ { "name": "open", "type": "trigger" }, { "name": "close", "type": "trigger" } ],
  "states": [
    { "name": "Idle" },
    { "name": "Open", "clip": "Open", "behaviours": [ { "type": "UIStateMachineBehaviour", "m_State": "Open" } ] },
    { "name": "Close", "clip": "Close", "behaviours": [ { "type": "UIStateMachineBehaviour", "m_State": 1 } ] }
  ],
  "transitions": [
    { "from": "Any", "to": "Open", "conditions": [ { "parameter": "open" } ] },
    { "from": "Any", "to": "Close", "conditions": [ { "parameter": "close" } ] }
  ],
  "clips": [ { "name": "Open", "length": 0.1, "curves": [] }, { "name": "Close", "length": 0.1, "curves": [] } ]
})";

// The close trigger is declared, but no state or transition answers it. A panel with this
// controller has an animator yet never plays a close state.
const char* kOpenController = R"({
  "name": "PanelOpen",
  "parameters": [ { "name": "open", "type": "trigger" }, { "name": "close", "type": "trigger" } ],
  "states": [
    { "name": "Idle" },
    { "name": "Open", "clip": "Open", "behaviours": [ { "type": "UIStateMachineBehaviour", "m_State": 0 } ] }
  ],
  "transitions": [ { "from": "Any", "to": "Open", "conditions": [ { "parameter": "open" } ] } ],
  "clips": [ { "name": "Open", "length": 0.1, "curves": [] } ]
})";

// The arguments are pasted into the JSON without escaping, so they must not contain quotes or
// backslashes.
std::string PanelPrefab(const std::string& name, const std::string& controller) {
    std::string components = R"({ "type": "Canvas" }, { "type": "GraphicRaycaster" },
      { "type": "TestPanel", "m_OpenSound2": "SE_Extra_Open", "m_CloseSound2": "SE_Extra_Close" })";
    // An empty controller leaves the animator out altogether. Otherwise the text starts with a
    // comma, because it continues the component list above.
    if (!controller.empty()) {
        components += R"(, { "type": "Animator", "controller": ")" + controller + R"(" })";
    }
    return R"({ "name": ")" + name + R"(", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
      "components": [ )" +
           components + " ] }";
}

// A prefab or controller of the game's content folder, under its address.
FixtureAsset ContentAsset(const std::string& address) {
    // The file is read from the source tree when the test runs, so a change to the game's prefab
    // reaches these tests without a copy to update.
    return {address,
            ReadFile(std::filesystem::path(ORVEL_SOURCE_DIR) / "content" / (address + ".json")),
            {},
            address + ".json"};
}

} // namespace

PanelTest::PanelTest() {
    // The fixture is built anew for each test, but type registration is process-wide, so a static
    // initialiser runs it just once.
    static const bool registered = [] {
        ui::RegisterFrameworkTypes();
        shell::RegisterShellComponents();
        platform::ui::ComponentRegistry::Register<TestPanel>("TestPanel", "UIBase");
        return true;
    }();
    (void)registered;
    // These are static and would carry over from one test to the next in the same process.
    TestPanel::throwOnOpen = false;
    TestPanel::closeOnOpen = false;
    TestPanel::closesTotal = 0;
    TestPanel::closeCompletedTotal = 0;

    // Most entries are plain panels that differ only in name. UI_NoPanel has no panel component
    // and UI_Broken is not valid JSON, which gives the tests two kinds of failing address. The
    // animated entries name their controllers by address, so those controllers have to be in this
    // list as well.
    WriteAssetFolder(
        m_dir / "assets",
        {
            {"UI/UI_Plain", PanelPrefab("UI_Plain", ""), {}, "UI/UI_Plain.json"},
            {"UI/UI_Second", PanelPrefab("UI_Second", ""), {}, "UI/UI_Second.json"},
            {"UI/UI_Third", PanelPrefab("UI_Third", ""), {}, "UI/UI_Third.json"},
            {"UI/UI_Match3", PanelPrefab("UI_Match3", ""), {}, "UI/UI_Match3.json"},
            {"UI/UI_OpenAnim", PanelPrefab("UI_OpenAnim", "Animations/PanelOpen"), {}, "UI/UI_OpenAnim.json"},
            {"UI/UI_BothAnim", PanelPrefab("UI_BothAnim", "Animations/PanelBoth"), {}, "UI/UI_BothAnim.json"},
            {"UI/UI_Fantastic",
             R"({ "name": "UI_Fantastic", "rect": {}, "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" },
                  { "type": "UIFantastic" }, { "type": "Animator", "controller": "Animations/PanelBoth" } ] })",
             {},
             "UI/UI_Fantastic.json"},
            {"UI/UI_NoPanel", R"({ "name": "UI_NoPanel", "rect": {} })", {}, "UI/UI_NoPanel.json"},
            {"UI/UI_Transitions_001", PanelPrefab("UI_Transitions_001", ""), {}, "UI/UI_Transitions_001.json"},
            {"UI/UI_ActivityBigExchangePanel8",
             PanelPrefab("UI_ActivityBigExchangePanel8", ""),
             {},
             "UI/UI_ActivityBigExchangePanel8.json"},
            {"UI/UI_Broken", "{ broken", {}, "UI/UI_Broken.json"},
            ContentAsset("UI/UIScreenAdaptiveWidget"),
            {"UI/UI_KxMain", PanelPrefab("UI_KxMain", ""), {}, "UI/UI_KxMain.json"},
            {"UI/UI_TaskMap", PanelPrefab("UI_TaskMap", ""), {}, "UI/UI_TaskMap.json"},
            {"UI/UI_Match3StartPanel", PanelPrefab("UI_Match3StartPanel", ""), {}, "UI/UI_Match3StartPanel.json"},
            // The game's prompts, as the content folder has them.
            ContentAsset("UI/UI_MakeSurePanel"),
            ContentAsset("UI/UI_Offline"),
            ContentAsset("UI/UI_ShowTip"),
            ContentAsset("UI/CommonPromptPanel"),
            ContentAsset("UI/CommonPromptWithScrollPanel"),
            ContentAsset("Animations/UI_ShowTip"),
            {"UI/UI_Reward", PanelPrefab("UI_Reward", ""), {}, "UI/UI_Reward.json"},
            ContentAsset("Animations/UI_PopupPanel"),
            {"Animations/PanelBoth", kBothController, {}, "Animations/PanelBoth.json"},
            {"Animations/PanelOpen", kOpenController, {}, "Animations/PanelOpen.json"},
        });
    m_catalog = std::make_unique<platform::assets::AssetCatalog>(
        platform::assets::AssetCatalogOptions{.assetFolder = m_dir / "assets", .cacheFolder = {}});
    // The ASSERT macros cannot be used in a constructor, so a failure is recorded here and the
    // setup goes on.
    EXPECT_TRUE(m_catalog->Initialize());
    m_catalog->SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(*m_catalog));
    // Asynchronous loads advance in this hook, so a test has to run frames to see them finish.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog->Pump(); });

    auto backend = std::make_unique<platform::audio::NullAudioBackend>();
    // The pointer is taken before the backend is moved into the engine, which owns it from then
    // on. It stays valid only as long as m_audio does.
    m_audioCalls = backend.get();
    m_audio = std::make_unique<platform::audio::AudioEngine>(std::move(backend));
    shell::SoundSystem::Init({.audio = m_audio.get(), .catalog = m_catalog.get(), .scene = &Scene()});
    // Drops whatever the start-up recorded, so that the list begins with the test's own sounds.
    m_audioCalls->ClearCalls();

    m_root = MakeCanvas("Root", 10);
    m_canvas = MakeCanvas("Canvas", 0);
}

PanelTest::~PanelTest() {
    // This runs before the members are destroyed, while the audio engine and the catalog the sound
    // system points to still exist.
    shell::SoundSystem::Shutdown();
}

int PanelTest::Instances(std::string_view name) const {
    int count = 0;
    for (platform::GameObject* parent : {m_canvas, m_root}) {
        for (size_t i = 0; i < parent->GetChildCount(); ++i) {
            // Only direct children count. A panel already marked for destruction is left out even
            // while it still hangs in the tree, so a closed panel does not count as open.
            count += parent->GetChild(i)->GetName() == name && !parent->GetChild(i)->IsDestroyPending();
        }
    }
    return count;
}

// Names come back in call order with repeats kept, so a sound posted twice appears twice.
std::vector<std::string> PanelTest::PostedSounds() const {
    std::vector<std::string> names;
    for (const platform::audio::AudioCall& call : m_audioCalls->Calls()) {
        if (call.kind == platform::audio::AudioCall::Kind::Post) {
            names.push_back(call.name);
        }
    }
    return names;
}

} // namespace orvel::test
