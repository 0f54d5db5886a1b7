// The glam room from the game's built content, over a player state loaded from a fresh save of that content:
// the modes, wearing and saving, the leave confirmation, the custom suit name, the contest entry, the
// wardrobe tabs and the stored picture of the item view with a worn look. Regenerate after an intended change
// of the look: ORVEL_UPDATE_GOLDEN=1 ctest -R GlamRoomScreen

#include "ui/framework/ContentPanelTest.h"

#include "meta/makeup/looks/GameDataController.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/rooms/glam/GlamRoomCustomizeSuit.h"
#include "meta/rooms/glam/GlamRoomScrollView.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "meta/rooms/glam/GlamRoomTab.h"
#include "meta/rooms/glam/GlamRoomTypes.h"
#include "meta/rooms/glam/GlamroomItemProxy.h"
#include "meta/rooms/glam/UIGlamRoom.h"
#include "meta/rooms/glam/UIGlamRoomSubTypeView.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "shell/config/ConfigManager.h"
// after its scroll view
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/LocalPlayer.h"
#include "support/GoldenImage.h"
#include "support/TableFixtures.h"
#include "support/TempDir.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::rooms::glam::GlamRoomServices;
using meta::rooms::glam::UIGlamRoom;

// Serves both as the name the panel is opened under and as its object name in the paths that Tap
// builds.
constexpr std::string_view kPanel = "ui_glamroom";
// Sample wardrobe: hair 3001 / 3011 / 3021 (sub type 1), tops 3002 / 3012 / 3023 / 3031 (2), shoes 3003 / 3022 (3),
// accessories 3032 / 3041 (4); 3041 is held from the start, 3001 and 3011 are the initial appearance.
constexpr int32_t kHair = 3001;
constexpr int32_t kOtherHair = 3011;
constexpr int32_t kLastHair = 3021;
constexpr int32_t kTop = 3002;
constexpr int32_t kShoes = 3003;
// Shares sub type 2 with kTop, so wearing one of them replaces the other.
constexpr int32_t kNotHeldTop = 3031;

// Sets up the services, tables and player the panel needs, then offers helpers that open it, tap
// it and read it. Tests prepare the save through Hold and Wearing before Open, act by Tap and
// TapTile, and compare the panel's look with the save. The services are static, so the destructor
// has to take them back.
class GlamRoomScreen : public ContentPanelTest {
protected:
    // A manual clock with a fixed start keeps results independent of the day on which the test
    // runs.
    GlamRoomScreen() : m_clock(platform::DateTime(2027, 1, 10, 12, 0, 0, platform::DateTimeKind::Utc)) {
        m_prefs = std::make_unique<platform::prefs::Preferences>(m_dir / "prefs.json");
        m_device = std::make_unique<platform::device::Device>(
            platform::device::DeviceOptions{.dataDir = m_dir / "device",
                                            .settingsPath = std::nullopt,
                                            .settings = platform::device::Settings{},
                                            .env = platform::device::FixedEnvironment({})});
        // Built before the service installs below, which hand out its address.
        m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = m_configs.get()});
        ui::UIServices::SetConfigs(m_configs.get());
        ui::UIServices::SetCatalog(&m_catalog);
        meta::makeup::looks::RegisterLooksTypes();
        // The tables are looked up at each call instead of being captured here, so the callbacks
        // depend on m_configs staying alive.
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        meta::rooms::glam::RegisterGlamRoomTypes();
        ui::UIKxMakeSurePanel::RegisterType();
        UseStrings();
        // Needs the device, the preferences, the clock and the configs, so it comes after all of
        // them.
        m_local = MakePlayer();
        ui::UIServices::SetPlayer(&Player());
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        // The getter reads m_pool when it is called, so the destructor can reset the pool while
        // the services are still installed.
        m_services.toolPool = [this] { return m_pool.get(); };
        // Stands for the word filter. The replacement has the length of the word and does not
        // contain it, so the search ends and the text keeps its length: "My bad" becomes "My ***".
        m_services.filterWords = [](std::string& text) {
            for (size_t at = text.find("bad"); at != std::string::npos; at = text.find("bad", at)) {
                text.replace(at, 3, "***");
            }
        };
        // Sends nothing: the look is recorded and both callbacks are kept, so a test decides when
        // the answer comes and whether it is an error, a refusal or an acceptance.
        m_services.signUp = [this](std::string look, GlamRoomServices::SignUpError onError,
                                   GlamRoomServices::SignUpReply onReply) {
            m_sentLooks.push_back(look);
            m_onSignUpError = std::move(onError);
            m_onSignUpReply = std::move(onReply);
        };
        // Read at call time, so a test can set m_contestLook just before it opens the panel
        // without installing the services again.
        m_services.contestLook = [this] { return m_contestLook; };
        GlamRoomServices::Install(m_services);
        // Panel and suit tiles share this one scripted source by address; assigning a new script
        // to m_random therefore takes effect without setting it again.
        meta::rooms::glam::UIGlamRoom::SetRandom(&m_random);
        meta::rooms::glam::GlamRoomCustomizeSuit::SetRandom(&m_random);
        Player().ClearNeedUpload();
    }
    // Order matters: the pool uses the panel manager and goes first, then the manager and the
    // scene, all while the services are still installed. After that the static pointers are
    // cleared, so the next test does not find addresses of this fixture's members, which are
    // destroyed after this body.
    ~GlamRoomScreen() override {
        m_pool.reset();
        m_manager.reset();
        Scene().Clear();
        GlamRoomServices::Install({});
        meta::rooms::glam::UIGlamRoom::SetRandom(nullptr);
        meta::rooms::glam::GlamRoomCustomizeSuit::SetRandom(nullptr);
        meta::makeup::looks::LooksServices::Install({});
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
        ui::UIServices::SetCatalog(nullptr);
        ui::LoaderServices::Install({});
    }

    std::unique_ptr<player::LocalPlayer> MakePlayer() {
        player::FeatureFactories factories;
        // The player gets its make-up controller through this factory. Its table getters go
        // through m_configs, so item and event rows come from the same content the panel shows.
        factories.Set(player::FeatureSlot::GameDataController, [this](player::PlayerData& player) {
            return std::make_unique<meta::makeup::looks::GameDataController>(
                player, meta::makeup::looks::GameDataController::Tables{
                            .items = [this] { return m_configs->Get<cfg::PBItems>(); },
                            .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); }});
        });
        auto local = std::make_unique<player::LocalPlayer>(player::LocalPlayerOptions{
            .device = *m_device, .prefs = *m_prefs, .clock = m_clock, .configs = *m_configs, .factories = factories});
        local->Load();
        return local;
    }

    player::PlayerData& Player() { return m_local->Player(); }
    cfg::PBKxPlayer& Save() { return *Player().Data(); }
    // Grants one of each item on top of what the player has; it does not reset anything. Items
    // granted in an earlier turn of a loop are therefore still held in the next.
    void Hold(std::initializer_list<int32_t> items) {
        for (const int32_t item : items) {
            player::Grants(Player()).AddItem(item, 1, player::EItemReason::Mail);
        }
        Player().ClearNeedUpload();
    }
    // Replaces the saved look and writes the ids unchecked, so a test can store one that has no
    // row. It goes before Open, because the panel takes its look from the save when it opens.
    void Wearing(std::initializer_list<int32_t> items) {
        Save().clear_playermakeupitems();
        for (const int32_t item : items) {
            Save().add_playermakeupitems(item);
        }
    }
    std::vector<int32_t> Worn() { return {Save().playermakeupitems().begin(), Save().playermakeupitems().end()}; }
    void Settle(int frames = 40) { m_engine.RunFrames(frames); }
    // Null when the panel did not come up within the settling frames, so callers assert on the
    // result before using it.
    UIGlamRoom* Open(std::any param = {}) {
        m_manager->Push(kPanel, std::move(param));
        Settle();
        return Panel();
    }
    // Looked up anew at each call, and null once the panel has closed; the tests use that null as
    // their sign of closing. A pointer kept from an earlier Open must not be used after that.
    UIGlamRoom* Panel() { return dynamic_cast<UIGlamRoom*>(m_manager->GetPanel(kPanel)); }
    // The tap goes through the test input at the full path from the canvas. A failed ASSERT leaves
    // this helper only: the failure is recorded, but the calling test goes on.
    void Tap(const std::string& child) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(kPanel) + "/" + child)) << child;
        Settle();
    }
    platform::GameObject* Find(const std::string& child) {
        ui::UIBase* panel = m_manager->GetPanel(kPanel);
        return panel != nullptr ? panel->GetGameObject()->Find(child) : nullptr;
    }
    // False covers a closed panel, a missing child, an inactive one and one under an inactive
    // parent.
    bool Shown(const std::string& child) {
        platform::GameObject* object = Find(child);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The placeholder keeps a missing object or component apart from a text that is really empty.
    std::string TextAt(const std::string& child) {
        platform::GameObject* object = Find(child);
        auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("(no text)");
    }
    // The tile of an item in the item view, once made.
    meta::rooms::glam::GlamRoomMakeUpItem* Tile(int32_t item) {
        // Null has three causes: no open panel, no slot for the item in the sections now shown, or
        // a slot whose tile has not been made yet.
        UIGlamRoom* panel = Panel();
        meta::rooms::glam::GlamroomItemProxy* proxy = panel != nullptr ? panel->ProxyOf(item) : nullptr;
        return proxy != nullptr ? proxy->Tile() : nullptr;
    }
    // As a player reaches a tile: its section's tab first (which scrolls a list longer than its view to the
    // section), then the tile.
    void TapTile(int32_t item) {
        UIGlamRoom* panel = Panel();
        ASSERT_NE(panel, nullptr);
        const meta::rooms::glam::GlamroomItemProxy* proxy = panel->ProxyOf(item);
        // Finds the section that lists the item and selects its tab. An item in no section falls
        // through to the assertion on the tile below.
        for (auto* view : panel->SubTypeViews()) {
            const auto& shown = view->activeProxy();
            if (proxy != nullptr && view->tabView != nullptr &&
                std::find(shown.begin(), shown.end(), proxy) != shown.end()) {
                panel->OnSelectSubType(*view->tabView);
                Settle();
                break;
            }
        }
        // Fetched after the scrolling, since tiles are made over several frames and may not exist
        // before.
        auto* tile = Tile(item);
        ASSERT_NE(tile, nullptr) << item;
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*tile->GetGameObject())) << item;
        Settle();
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
            platform::GameObject* child = m_canvas->GetChild(i);
            // Toasts sit on the canvas beside the panel. Hidden ones and those about to be
            // destroyed are left out, so the result holds those still showing, in child order.
            if (child->GetName() == "UI_ShowTip" && child->IsActiveSelf() && !child->IsDestroyPending()) {
                texts.push_back(child->Find("Root/Text")->GetComponent<platform::ui::Text>()->GetText());
            }
        }
        return texts;
    }
    // Looks the key up in the loaded strings, so expectations follow the content instead of
    // repeating its wording.
    std::string Text(std::string_view key) { return m_localization.GetString("Match3", key); }

    TempDir m_dir;
    platform::ManualClock m_clock;
    ScriptedRandom m_random;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<shell::ConfigManager> m_configs;
    // Declared after the clock, preferences, device and configs it was built on, so it is
    // destroyed before them.
    std::unique_ptr<player::LocalPlayer> m_local;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
    GlamRoomServices m_services;
    std::vector<int32_t> m_contestLook;
    std::vector<std::string> m_sentLooks;
    GlamRoomServices::SignUpError m_onSignUpError;
    GlamRoomServices::SignUpReply m_onSignUpReply;
};

TEST_F(GlamRoomScreen, EachSourceShowsItsTitleButtonsAndNameField) {
    struct Case {
        std::string name;
        std::any param;
        std::string title;
        bool avatarSave, suitSave, join, nameField, leftButtons;
    };
    Hold({kHair});
    Save().add_customizesuits()->add_item(kHair);
    // The int 7 is not an OpenParam, so it has to give the same panel as no parameter at all: the
    // avatar source in item view.
    const std::vector<Case> cases = {
        {"no parameter", {}, "glamroomTitle", true, false, false, false, true},
        {"another type", 7, "glamroomTitle", true, false, false, false, true},
        {"custom suit", UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::CustomSuit}, "customSuitTitle",
         false, true, false, true, true},
        {"contest", UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::SuitGame}, "suitgameTitle", false,
         false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIGlamRoom* panel = Open(c.param);
        ASSERT_NE(panel, nullptr);
        for (const std::string title : {"glamroomTitle", "customSuitTitle", "suitgameTitle"}) {
            // Checks all three titles for each source, so a second title left on would fail as
            // well.
            EXPECT_EQ(Shown("Titles/" + title), title == c.title) << title;
        }
        EXPECT_EQ(Shown("savePlayerAvatarButton"), c.avatarSave);
        EXPECT_EQ(Shown("saveCustomSuitButton"), c.suitSave);
        EXPECT_EQ(Shown("JoinGame"), c.join);
        EXPECT_EQ(Shown("inputRoot/currentSuitInput"), c.nameField);
        EXPECT_EQ(Shown("leftBtnsRoot"), c.leftButtons);
        EXPECT_EQ(Shown("ThemeRoot"), c.leftButtons);
        EXPECT_EQ(panel->Param().ViewMode, UIGlamRoom::ViewMode::Item);
        EXPECT_EQ(static_cast<int>(panel->Param().SourceType),
                  static_cast<int>(UIGlamRoom::Normalise(c.param).SourceType));
        EXPECT_TRUE(Shown("goodItem/contentRoot/ShopItemScrollView")) << "the item view";
        // Closed within the loop so that the next source starts from a new opening and not from
        // the last one's state.
        m_manager->Close(kPanel);
        Settle();
    }
}

TEST_F(GlamRoomScreen, SuitViewModeOpensTheSuitList) {
    // These three items make up suit 3100 completely; a suit with a part missing is not listed in
    // this mode.
    Hold({3001, 3002, 3003});
    UIGlamRoom* panel = Open(UIGlamRoom::OpenParam{.ViewMode = UIGlamRoom::ViewMode::Suit});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown("goodItem/contentRoot/SuitItemScrollView"));
    EXPECT_FALSE(Shown("goodItem/contentRoot/ShopItemScrollView"));
    ASSERT_EQ(panel->SuitTiles().size(), 1U) << "only the fully held suit 3100 while show-all is off";
    EXPECT_EQ(panel->SuitTiles()[0]->itemConfig().id(), 3100);
}

TEST_F(GlamRoomScreen, TheSavedLookIsWornAndItsTilesAreMarked) {
    Hold({kHair, kTop});
    // Three ids are saved, but 424242 has no item row, so the look and both counters below come to
    // two.
    Wearing({kHair, kTop, 424242});
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Look().EditIds(), (std::vector<int32_t>{kHair, kTop})) << "an id without a row is dropped";
    EXPECT_EQ(TextAt("rightBtnsRoot/Count/selectedCount"), "2");
    EXPECT_EQ(TextAt("selectedCountText"), "Wearing 2/2") << "the opening look is the total before the preview list";
    ASSERT_NE(Tile(kHair), nullptr);
    // The two marks differ in meaning: Selected follows the edited look and Equipped the saved
    // one. Right after opening they agree.
    EXPECT_TRUE(Tile(kHair)->Selected());
    EXPECT_TRUE(Tile(kHair)->Equipped());
    ASSERT_NE(Tile(kOtherHair), nullptr);
    EXPECT_FALSE(Tile(kOtherHair)->Selected());
    EXPECT_FALSE(Tile(kOtherHair)->Equipped());
    ASSERT_NE(panel->Tool(), nullptr);
}

TEST_F(GlamRoomScreen, WearingAnItemAndSavingKeepsItForTheNextVisit) {
    Hold({kHair, kOtherHair, kTop});
    Wearing({kHair, kTop});
    ASSERT_NE(Open(), nullptr);
    // Both hairs use the same slot, so one tap puts the new one on and the old one off; the top is
    // in another slot and stays.
    TapTile(kOtherHair);
    EXPECT_EQ(Panel()->Look().EditIds(), (std::vector<int32_t>{kOtherHair, kTop})) << "the slot's hair replaced";
    EXPECT_TRUE(Tile(kOtherHair)->Selected());
    EXPECT_FALSE(Tile(kHair)->Selected());
    EXPECT_EQ(Worn(), (std::vector<int32_t>{kHair, kTop})) << "nothing saved before the button";
    Tap("savePlayerAvatarButton");
    // Saving is the step that moves the Equipped mark; Selected had already moved with the tap.
    EXPECT_EQ(Worn(), (std::vector<int32_t>{kOtherHair, kTop}));
    EXPECT_TRUE(Tile(kOtherHair)->Equipped());
    EXPECT_FALSE(Tile(kHair)->Equipped());
    Tap("closeBtn");
    EXPECT_EQ(Panel(), nullptr) << "nothing left to ask about";
    // A second opening reads the save again, which shows that the look was stored and not just
    // kept in the panel.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Panel()->Look().EditIds(), (std::vector<int32_t>{kOtherHair, kTop}));
}

TEST_F(GlamRoomScreen, LeavingAsksOnlyForAChangedHeldItemAndCancelStillLeaves) {
    struct Case {
        std::string name;
        std::vector<int32_t> taps;
        bool asks;
        std::string toast; // key; empty: none
    };
    const std::vector<Case> cases = {
        {"unchanged", {}, false, ""},
        {"a held item changed", {kOtherHair}, true, ""},
        {"only a removed item", {kTop}, false, ""},
        {"an unheld item", {kNotHeldTop}, false, "MakeupRoom_CantSave"},
        {"everything taken off", {kHair, kTop}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one player, so the wardrobe and the saved look are set again at each
        // turn.
        Hold({kHair, kOtherHair, kTop});
        Wearing({kHair, kTop});
        ASSERT_NE(Open(), nullptr);
        Tap("goodItem/toggleShowAll"); // the unheld tiles too
        Settle(30);
        // A tap on a worn tile takes its item off. So {kTop} leaves the hair alone, and {kHair,
        // kTop} leaves nothing.
        for (const int32_t item : c.taps) {
            TapTile(item);
        }
        const std::vector<int32_t> edited = Panel()->Look().EditIds();
        Tap("closeBtn");
        if (!c.toast.empty()) {
            EXPECT_NE(std::find(Toasts().begin(), Toasts().end(), Text(c.toast)), Toasts().end()) << c.toast;
        }
        // While the question is up the panel stays open and its close button is hidden. Cancel
        // discards the edit and closes, hence the unchanged save below.
        if (c.asks) {
            ASSERT_NE(Panel(), nullptr);
            EXPECT_TRUE(Shown("confirmPage"));
            EXPECT_FALSE(Shown("closeBtn"));
            Tap("confirmPage/Box/confirmCancelBtn");
        }
        EXPECT_EQ(Panel(), nullptr) << "closed";
        EXPECT_EQ(Worn(), (std::vector<int32_t>{kHair, kTop})) << "nothing saved";
        (void)edited;
        Settle(200); // the toasts go
    }
}

TEST_F(GlamRoomScreen, TheConfirmationsSaveWearsTheLookAndThenLeaves) {
    Hold({kHair, kOtherHair, kTop});
    Wearing({kHair, kTop});
    ASSERT_NE(Open(), nullptr);
    TapTile(kOtherHair);
    Tap("closeBtn");
    ASSERT_TRUE(Shown("confirmPage"));
    // One tap does both: the look is written and the panel closes without a further tap on its
    // close button.
    Tap("confirmPage/Box/confirmSaveBtn");
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Worn(), (std::vector<int32_t>{kOtherHair, kTop}));
}

TEST_F(GlamRoomScreen, AnEmptyLookIsNeverSavedAndClosesAtOnce) {
    Hold({kHair});
    Wearing({kHair});
    ASSERT_NE(Open(), nullptr);
    TapTile(kHair);
    EXPECT_TRUE(Panel()->Look().EditScheme().empty());
    // The save is refused with a tip, and the worn hair remains in the save. The edited look now
    // differs from it, yet closing does not ask, as there is nothing to save.
    Tap("savePlayerAvatarButton");
    EXPECT_EQ(Worn(), (std::vector<int32_t>{kHair}));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Text("UI_Glamroom_DisableSaveTips")}));
    Tap("closeBtn");
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(GlamRoomScreen, ResetTakesEverythingOffWithoutSaving) {
    Hold({kHair, kTop});
    Wearing({kHair, kTop});
    ASSERT_NE(Open(), nullptr);
    // The button just opens a confirmation page; the look is untouched until that page's own
    // button is tapped.
    Tap("leftBtnsRoot/resetButton");
    ASSERT_TRUE(Shown("ResetConfirmPage"));
    Tap("ResetConfirmPage/Box/resetSaveBtn");
    EXPECT_FALSE(Shown("ResetConfirmPage"));
    EXPECT_TRUE(Panel()->Look().EditScheme().empty());
    EXPECT_FALSE(Tile(kHair)->Selected());
    // Reset clears the edited look and its marks alone; the save would change with the save
    // button.
    EXPECT_EQ(Worn(), (std::vector<int32_t>{kHair, kTop}));
    Tap("closeBtn");
    EXPECT_EQ(Panel(), nullptr) << "nothing worn: closes without asking";
}

TEST_F(GlamRoomScreen, HistoryStepsShowEarlierLooksWithoutChangingTheEditedOne) {
    Hold({kHair, kOtherHair, kTop, kShoes});
    Wearing({kHair});
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* prev = Find("rightBtnsRoot/prevSchemeBtn")->GetComponent<platform::ui::Button>();
    EXPECT_FALSE(prev->IsInteractable());
    panel->OnClickPreScheme(); // its button is greyed: the asset's own events only
    Settle();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Text("Glamroom_Tips_3")})) << "no history yet";
    // Each tap records the look it produced: first kHair with kTop, then kOtherHair with kTop. The
    // look the panel opened on is not recorded, so there is no stepping back to kHair alone.
    TapTile(kTop);
    TapTile(kOtherHair);
    EXPECT_EQ(panel->Look().History().size(), 2U);
    EXPECT_TRUE(prev->IsInteractable());
    Tap("rightBtnsRoot/prevSchemeBtn");
    EXPECT_EQ(panel->Look().HistoryIndex(), 0);
    // Index 0 is the oldest of the two entries, so the button greys out again after a single step.
    EXPECT_FALSE(prev->IsInteractable());
    EXPECT_EQ(panel->Look().EditIds(), (std::vector<int32_t>{kOtherHair, kTop})) << "the edit scheme stays";
    EXPECT_EQ(TextAt("rightBtnsRoot/Count/selectedCount"), "2");
    EXPECT_TRUE(Tile(kOtherHair)->Selected()) << "the marks follow the edit scheme";
}

TEST_F(GlamRoomScreen, RandomLookDrawsFromHeldItemsWhileShowAllIsOff) {
    Hold({kHair, kTop});
    Wearing({kHair});
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Every held sub type filled: draws 1 (fill) then index 0.
    m_random = ScriptedRandom({1, 0, 1, 0, 1, 0, 1, 0});
    // A draw of 1 is not divisible by three and so fills the sub type, and the 0 after it picks
    // the first held item. Three sub types have held items, which takes six of the eight scripted
    // draws.
    Tap("leftBtnsRoot/randomBtn");
    std::vector<int32_t> ids = panel->Look().EditIds();
    // Sorted first, so the comparison does not depend on the order in which the slots are listed.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{kHair, kTop, 3041})) << "the held items only (3041 is held from the start)";
    EXPECT_EQ(panel->Look().History().size(), 1U);
}

TEST_F(GlamRoomScreen, SubTypeTabsShareTheColumnAndFollowTheScroll) {
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    const std::vector<meta::rooms::glam::GlamRoomTab*> tabs = panel->SubTypeTabs();
    ASSERT_EQ(tabs.size(), 2U) << "the first catalogue tab holds sub types 1 and 2";
    for (auto* tab : tabs) {
        EXPECT_FLOAT_EQ(platform::ui::RectTransform::Of(tab->GetGameObject())->GetSizeDelta().y, 406.0f);
    }
    EXPECT_TRUE(tabs[0]->Selected());
    EXPECT_FALSE(tabs[1]->Selected());
    ASSERT_EQ(panel->CatalogTabs().size(), 2U) << "the suit phase has no tab";
    // Switching the catalogue tab rebuilds the sections: slots of the new tab can be found
    // afterwards, and those of the old one are gone.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*panel->CatalogTabs()[1]->GetGameObject()));
    Settle();
    ASSERT_EQ(panel->SubTypeViews().size(), 2U);
    EXPECT_NE(panel->ProxyOf(kShoes), nullptr) << "the accessory tab's sections";
    EXPECT_EQ(panel->ProxyOf(kHair), nullptr);
}

TEST_F(GlamRoomScreen, CustomSuitNamesAreCutFilteredAndRestoredWhenEmptied) {
    Hold({kHair});
    // The suit is stored without a name, which is why the field falls back to the default one.
    auto* suit = Save().add_customizesuits();
    suit->add_item(kHair);
    UIGlamRoom* panel =
        Open(UIGlamRoom::OpenParam{.CustomSuitIndex = 0, .SourceType = UIGlamRoom::SourceType::CustomSuit});
    ASSERT_NE(panel, nullptr);
    auto* field = Find("inputRoot/currentSuitInput")->GetComponent<platform::ui::InputField>();
    EXPECT_EQ(field->GetText(), "Outfit 0") << "the default name with the slot index";
    struct Case {
        std::string typed;
        std::string stored;
        std::string shown;
    };
    // The first 12 characters of the typed text are "My bad <b>lo"; the filter then turns "bad"
    // into three stars. The second case depends on the first: empty input must bring back the name
    // stored just before and not erase it.
    const std::vector<Case> cases = {
        // 12 characters, then the filter; the name draws without rich text
        {"My bad <b>look</b> with a long tail", "My *** <b>lo", "My *** <b>lo"},
        {"", "My *** <b>lo", "My *** <b>lo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Called directly with the text, as the field would report it at the end of an edit.
        panel->OnSuitNameEditEnd(c.typed);
        EXPECT_EQ(Save().customizesuits(0).suitname(), c.stored);
        EXPECT_EQ(field->GetText(), c.shown);
    }
}

// The season's default look names items the player may not hold: the editor opens on those she holds (else on
// her own look), so Enter sends a look she can wear.
TEST_F(GlamRoomScreen, TheContestEditorOpensOnHeldItemsOnly) {
    struct Case {
        const char* what;
        std::vector<int32_t> contestLook;
        std::vector<int32_t> ownLook;
        std::vector<int32_t> opened;
    };
    // Of the items named here the two hairs are held. The first look keeps kHair and loses top and
    // shoes; the second loses everything and falls back to the saved look; in the third that one
    // is not held either, so the editor opens empty.
    const Case cases[] = {
        {"the held part of the contest look", {kHair, kTop, kShoes}, {}, {kHair}},
        {"none of it held: her own look", {kTop, kShoes}, {kOtherHair}, {kOtherHair}},
        {"nothing held anywhere", {kTop}, {kNotHeldTop}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold({kHair, kOtherHair});
        m_contestLook = c.contestLook;
        // Cleared even when a case has no look of its own, so that the one from the case before
        // does not remain.
        Save().clear_playermakeupitems();
        for (const int32_t id : c.ownLook) {
            Save().add_playermakeupitems(id);
        }
        UIGlamRoom* panel = Open(UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::SuitGame});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Look().EditIds(), c.opened);
        EXPECT_EQ(panel->Look().FirstNotHeld(), nullptr);
        m_manager->Close(kPanel);
        Settle();
    }
}

TEST_F(GlamRoomScreen, ContestEntryRoads) {
    Hold({kHair, kTop});
    m_contestLook = {kHair, kTop};
    UIGlamRoom* panel = Open(UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::SuitGame});
    ASSERT_NE(panel, nullptr);
    Tap("goodItem/toggleShowAll");
    // Takes the slot of the held top, so the look now has one item that keeps it from being
    // entered.
    TapTile(kNotHeldTop);
    Tap("JoinGame");
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{"Not in your wardrobe yet: Starlight Top. Take it off or get it first."}))
        << "the toast names what keeps the look out";
    EXPECT_TRUE(m_sentLooks.empty());
    TapTile(kTop); // the held top again
    Tap("JoinGame");
    // The look goes out as item ids joined by a comma, kHair and kTop here.
    ASSERT_EQ(m_sentLooks, (std::vector<std::string>{"3001,3002"}));
    {
        // The capture lives in its own block, so it sees the log of the error callback and nothing
        // after it.
        platform::log::Capture capture;
        m_onSignUpError("timeout");
        EXPECT_TRUE(capture.Contains("GetMatchContestSignUpRequest  error :timeout"));
    }
    ::pb::MatchContestSignUpReply refused;
    // A code other than 0 refuses the entry. The empty reply further down has the protobuf default
    // of 0 and is accepted: it sets the flag in the save and closes the panel.
    refused.mutable_commonreply()->set_code(7);
    m_onSignUpReply(refused);
    Settle();
    ASSERT_NE(Panel(), nullptr) << "a refused entry stays";
    EXPECT_FALSE(Save().suitgamesdata().remakeup());
    m_onSignUpReply(::pb::MatchContestSignUpReply());
    Settle();
    EXPECT_TRUE(Save().suitgamesdata().remakeup());
    EXPECT_EQ(Panel(), nullptr);
    // A second entry asks first.
    ASSERT_NE(Open(UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::SuitGame}), nullptr);
    // The flag set by the accepted entry makes this tap open the confirmation panel instead of
    // sending, so the number of sent looks stays at one.
    Tap("JoinGame");
    EXPECT_EQ(m_sentLooks.size(), 1U);
    EXPECT_NE(m_manager->GetPanel("UI_MakeSurePanel"), nullptr);
}

TEST_F(GlamRoomScreen, ClosingTheContestLookNeverAsks) {
    Hold({kHair, kOtherHair});
    m_contestLook = {kHair};
    ASSERT_NE(Open(UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::SuitGame}), nullptr);
    // A changed held item is exactly what raises the question when the player's own look is
    // edited; the contest source closes without it.
    TapTile(kOtherHair);
    Tap("closeBtn");
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(GlamRoomScreen, TheItemViewWithAWornLookMatchesItsStoredPicture) {
    Hold({kHair, kTop, kShoes});
    Wearing({kHair, kTop, kShoes});
    ASSERT_NE(Open(), nullptr);
    // Further frames on top of those in Open, since tiles are made one per frame and the picture
    // needs a view at rest.
    Settle(60);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_glamroom.png",
                        "ui_glamroom");
}

// The contest's editor for a player holding two hairs, the season's look naming a top and shoes she lacks.
TEST_F(GlamRoomScreen, TheContestEditorMatchesItsStoredPicture) {
    // With the top and the shoes not held, the editor opens on kHair alone, and that is the state
    // the picture shows.
    Hold({kHair, kOtherHair});
    m_contestLook = {kHair, kTop, kShoes};
    ASSERT_NE(Open(UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::SuitGame}), nullptr);
    Settle(60);
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_glamroom_contest.png",
                        "ui_glamroom_contest");
}

TEST_F(GlamRoomScreen, TilesShowRarityLockAndTheWhereToGetButton) {
    Hold({kHair});
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    platform::GameObject* prototype = Find("goodItem/Templates/makeUpItem");
    ASSERT_NE(prototype, nullptr);
    struct Case {
        int32_t item;
        int rarity;  // sprite index
        bool locked; // not held
        bool access; // selecting it shows the where-to-get button
    };
    const std::vector<Case> cases = {
        {3012, 0, true, true},        // rare 1
        {kHair, 1, false, false},     // rare 2, held: never a where-to-get button
        {kTop, 2, true, true},        // rare 3
        {kNotHeldTop, 3, true, true}, // rare 4
        {3400, 0, true, true},        // a suit row: no make-up event under its id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case fills its own copy of the template, so the panel's tiles keep their state.
        platform::GameObject* copy = platform::ui::Instantiate(*prototype, prototype->GetParent());
        auto* tile = copy->GetComponent<meta::rooms::glam::GlamRoomMakeUpItem>();
        ASSERT_NE(tile, nullptr);
        std::vector<std::pair<int32_t, bool>> clicks;
        tile->SetData(
            *m_configs->GetItem(c.item),
            [&clicks](meta::rooms::glam::GlamRoomMakeUpItem& t, bool on) {
                clicks.emplace_back(t.itemConfig().id(), on);
            },
            false);
        EXPECT_EQ(copy->GetName(), std::to_string(c.item));
        // The index is one below the event's rarity: rarity 3 gives sprite 2. Row 3400 has no
        // make-up event and falls back to sprite 0.
        EXPECT_EQ(tile->RarityIndex(), c.rarity);
        EXPECT_EQ(tile->lockImage.Get()->GetGameObject()->IsActiveSelf(), c.locked);
        // The button needs both conditions, an item not held and a selected tile, so it is hidden
        // before the first click in all cases.
        EXPECT_FALSE(tile->AccessShown());
        tile->OnClick();
        EXPECT_TRUE(tile->Selected());
        EXPECT_EQ(tile->AccessShown(), c.access);
        // A second click on the same tile undoes the first. The callback hears of both, with true
        // and then false.
        tile->OnClick();
        EXPECT_FALSE(tile->Selected());
        EXPECT_FALSE(tile->AccessShown());
        EXPECT_EQ(clicks, (std::vector<std::pair<int32_t, bool>>{{c.item, true}, {c.item, false}}));
        Settle(5); // the icon arrives
    }
}

// Without "Show all" a section lists what the player holds; a section where she holds nothing lists its
// catalog, never an empty frame.
TEST_F(GlamRoomScreen, ASectionWithNothingHeldShowsItsCatalog) {
    Hold({kHair});
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The first section is refilled by hand below, with rows of any sub type; it lists what it is
    // given.
    meta::rooms::glam::UIGlamRoomSubTypeView* section = panel->SubTypeViews().front();
    auto* prototype = Find("goodItem/Templates/makeUpItem")->GetComponent<meta::rooms::glam::GlamRoomMakeUpItem>();
    struct Case {
        const char* what;
        std::vector<int32_t> rows;
        bool all;
        std::vector<int32_t> shown;
    };
    // Only kHair of these items is held. In the first case it hides kLastHair; in the second
    // neither row is held, so both are shown although show-all is off.
    const Case cases[] = {
        {"held ones only", {kHair, kLastHair}, false, {kHair}},
        {"nothing held: the catalog", {kTop, kShoes}, false, {kTop, kShoes}},
        {"show all", {kHair, kLastHair}, true, {kHair, kLastHair}},
    };
    for (const Case& c : cases) {
        std::vector<const cfg::PBItem*> rows;
        for (const int32_t id : c.rows) {
            rows.push_back(m_configs->GetItem(id));
        }
        section->GenerateView(rows, prototype);
        section->Display(c.all);
        std::vector<int32_t> shown;
        for (auto* proxy : section->activeProxy()) {
            // A slot can be in the list and still be hidden, so what counts as shown is its
            // object's active state.
            if (proxy->GetGameObject()->IsActiveSelf()) {
                shown.push_back(proxy->itemData.id());
            }
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST_F(GlamRoomScreen, SectionsReserveTheirSlotsAtOnceAndMakeOneTilePerFrame) {
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    meta::rooms::glam::UIGlamRoomSubTypeView* section = panel->SubTypeViews().front();
    auto* prototype = Find("goodItem/Templates/makeUpItem")->GetComponent<meta::rooms::glam::GlamRoomMakeUpItem>();
    std::vector<const cfg::PBItem*> rows;
    for (const int32_t id : {3001, 3011, 3021, 3002}) {
        rows.push_back(m_configs->GetItem(id));
    }
    section->Display(true);
    section->GenerateView(rows, prototype);
    section->Display(true);
    ASSERT_EQ(section->activeProxy().size(), 4U);
    const float height = section->GetSize().y;
    // Four items at three to a row need two rows: the title, two cell heights and one gap between
    // them. The height is right before the tiles exist, so the list does not jump while they
    // arrive.
    EXPECT_FLOAT_EQ(height, section->titleHeight + 2 * section->cellSize.y + section->spacing.y)
        << "two rows of three, before any tile";
    const auto made = [&] {
        int count = 0;
        for (auto* proxy : section->activeProxy()) {
            count += proxy->IsCacheValid() ? 1 : 0;
        }
        return count;
    };
    // Counted first because filling the view can bind a tile at once; the frame has to add exactly
    // one to that.
    const int before = made();
    m_engine.RunFrames(1);
    EXPECT_EQ(made(), before + 1) << "one tile a frame";
    Settle(10);
    EXPECT_EQ(made(), 4);
    // Refilled with fewer rows: the extra slot hides and is renamed; a re-bound slot is valid only for its item.
    rows = {m_configs->GetItem(3002), m_configs->GetItem(3001)};
    // Slot 0 showed 3001 and is bound to 3002 straight away. Slot 1 showed 3011 and now stands for
    // 3001, so its old tile does not count until a frame rebinds it.
    section->GenerateView(rows, prototype);
    ASSERT_EQ(section->activeProxy().size(), 2U);
    EXPECT_TRUE(section->activeProxy()[0]->IsCacheValid()) << "the first slot is bound at once";
    EXPECT_FALSE(section->activeProxy()[1]->IsCacheValid()) << "its tile still shows the other hair until its frame";
    std::vector<std::string> names;
    // Slots are reused and not destroyed: four children remain after refilling with two rows, and
    // the surplus pair loses its item number from the name.
    for (size_t i = 0; i < section->viewRoot.Get()->GetChildCount(); ++i) {
        platform::GameObject* slot = section->viewRoot.Get()->GetChild(i);
        names.push_back(slot->GetName() + (slot->IsActiveSelf() ? "" : " (hidden)"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"proxy_3002", "proxy_3001", "proxy (hidden)", "proxy (hidden)"}));
    Settle(10);
    EXPECT_TRUE(section->activeProxy()[1]->IsCacheValid());
}

TEST_F(GlamRoomScreen, ScrollAndSubTypeTabsStayInStep) {
    Hold({kTop}); // a top held: the held view lists it alone, not the tops' catalog
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap("goodItem/toggleShowAll");
    const auto& views = panel->SubTypeViews();
    ASSERT_EQ(views.size(), 2U);
    auto* content = platform::ui::RectTransform::Of(Find("goodItem/contentRoot/ShopItemScrollView/Viewport/Content"));
    // The offset at which the second section begins: the height of the first plus the gap of 50.
    // It is measured with everything shown.
    const float first = views[0]->GetSize().y + 50.0f;
    struct Case {
        float y;
        int focused;
    };
    // One unit before the border the first section is still focused, one unit after it the second.
    // An offset far past the end stays with the last section.
    for (const Case& c : std::vector<Case>{{0, 0}, {first - 1, 0}, {first + 1, 1}, {first * 5, 1}}) {
        SCOPED_TRACE(c.y);
        content->SetAnchoredPosition({0, c.y});
        // The focus follows from the content's position; the argument just has to lie within 0 and
        // 1, so the same value serves all cases.
        panel->OnItemScroll(0.5f);
        EXPECT_EQ(panel->FocusSubType(), c.focused);
        EXPECT_TRUE(views[static_cast<size_t>(c.focused)]->tabView->Selected());
        EXPECT_FALSE(views[static_cast<size_t>(1 - c.focused)]->tabView->Selected());
    }
    panel->OnItemScroll(1.5f); // outside [0, 1]: ignored
    EXPECT_EQ(panel->FocusSubType(), 1);
    // An offset of 7 belongs to no section start, so any movement by the tab would show.
    content->SetAnchoredPosition({0, 7});
    panel->OnSelectSubType(*views[1]->tabView);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 7) << "the focused tab does not move the list";
    panel->OnSelectSubType(*views[0]->tabView);
    EXPECT_EQ(panel->FocusSubType(), 0);
    EXPECT_TRUE(views[0]->tabView->Selected());
    // The whole wardrobe overflows the list (the tops take two rows): a tab scrolls the list to its section,
    // where the scroll keeps that tab focused.
    ASSERT_GT(content->GetRect().height, 820.0f) << "the whole wardrobe overflows the list";
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0) << "the first tab scrolls to the top";
    panel->OnSelectSubType(*views[1]->tabView);
    // The extra half unit puts the offset just past the border, so the scroll event that follows
    // finds the second section and does not give the focus back to the first.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, first + 0.5f) << "the second tab scrolls to its section";
    panel->OnItemScroll(0.5f);
    EXPECT_EQ(panel->FocusSubType(), 1);
    EXPECT_TRUE(views[1]->tabView->Selected());
    // Held items only: the list fits, and a tab leaves it where it is.
    Tap("goodItem/toggleShowAll");
    ASSERT_LT(content->GetRect().height, 820.0f) << "the held items fit the list";
    content->SetAnchoredPosition({0, 7});
    // Focus and marks still change when there is nothing to scroll; the offset alone is left as it
    // was.
    panel->OnSelectSubType(*views[0]->tabView);
    EXPECT_EQ(panel->FocusSubType(), 0);
    EXPECT_TRUE(views[0]->tabView->Selected());
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 7) << "a list whose content fits does not move";
}

TEST_F(GlamRoomScreen, SuitAndPresetTryOnsReplaceTheLookOnce) {
    Hold({3001, 3002, 3003, kOtherHair});
    Save().clear_customizesuits();
    auto* entry = Save().add_customizesuits();
    entry->add_item(kOtherHair);
    entry->add_item(kTop);
    UIGlamRoom* panel = Open(UIGlamRoom::OpenParam{.ViewMode = UIGlamRoom::ViewMode::Suit});
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->SuitTiles().size(), 1U);
    ASSERT_EQ(panel->Presets().size(), 1U) << "slot 0 is open from the start";
    auto* preset = panel->Presets().at(0);
    EXPECT_EQ(preset->ShownName(), "Outfit 0");
    const int background = preset->BackgroundIndex();
    EXPECT_GE(background, 1);
    // Filling the same preset again must not choose a new background, or it would change with each
    // refresh of the list.
    preset->SetData(0, &Save().customizesuits(0));
    EXPECT_EQ(preset->BackgroundIndex(), background) << "the background stays";
    auto* suit = panel->SuitTiles()[0];
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*suit->GetGameObject()));
    Settle();
    // The suit replaces the whole look, and this counts as one history entry, not as one for each
    // of its three items.
    EXPECT_EQ(panel->Look().EditIds(), (std::vector<int32_t>{3001, 3002, 3003}));
    EXPECT_EQ(panel->Look().History().size(), 1U);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*suit->GetGameObject()));
    Settle();
    EXPECT_EQ(panel->Look().History().size(), 1U) << "the selected suit again changes nothing";
    // The second entry comes from this call. Calling it again finds the preset already on and adds
    // none, so the size stays two.
    panel->OnSelectPreset(0);
    EXPECT_EQ(panel->Look().EditIds(), (std::vector<int32_t>{kOtherHair, kTop}));
    EXPECT_TRUE(preset->IsSelected());
    panel->OnSelectPreset(0);
    EXPECT_EQ(panel->Look().History().size(), 2U) << "the preset already tried on changes nothing";
    // The preset was never named: the empty text leaves the stored name empty, and the default
    // shown above is not written to the save.
    preset->OnEditEnd("");
    EXPECT_EQ(Save().customizesuits(0).suitname(), "");
}

TEST_F(GlamRoomScreen, TheGiftOfferIsQueuedOnCloseOnlyUntilItsActionRan) {
    ui::ViewManager views;
    views.PopViewsMap[static_cast<int32_t>(ui::ViewSourceType::PveShopOpen)] = 1;
    // The getter refers to a local of this test, so each panel opened here is closed before the
    // test ends.
    m_services.views = [&views] { return &views; };
    m_services.makeUpGiftPanel = [] { return std::optional<std::string>("UI_Test"); };
    GlamRoomServices::Install(m_services);
    ASSERT_NE(Open(), nullptr);
    Tap("closeBtn");
    ASSERT_EQ(views.GiftPackOpenList.size(), 1U);
    EXPECT_EQ(views.GiftPackOpenList[0].first, ui::ViewSourceType::PveShopOpen);
    // Taking the offer from the queue runs its action, and the flag in the save is read after
    // that. The next close finds the offer done and queues nothing.
    EXPECT_TRUE(views.PopView(ui::PopViewSourceType::MainPage));
    EXPECT_TRUE(Save().makeupgift().isforcepushgiftpack());
    ASSERT_NE(Open(), nullptr);
    Tap("closeBtn");
    EXPECT_TRUE(views.GiftPackOpenList.empty()) << "once its action ran, nothing more";
}

TEST_F(GlamRoomScreen, TheSuitScrollListSelectsByIndexOnce) {
    platform::GameObject* root = Scene().CreateObject("SuitList", m_canvas);
    root->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({400, 300});
    auto* scroll = root->AddComponent<platform::ui::ScrollRect>();
    platform::GameObject* content = Scene().CreateObject("Content", root);
    auto* contentRect = content->AddComponent<platform::ui::RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    platform::GameObject* cell = Scene().CreateObject("Cell", content);
    cell->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({400, 100});
    // The cell is a template for the list and stays inactive itself.
    cell->SetActive(false);
    auto* list = root->AddComponent<platform::ui::RecycledListView>();
    list->SetScrollRect(scroll);
    auto* view = root->AddComponent<meta::rooms::glam::GlamRoomScrollView>();
    view->scroller = list;
    view->cellPrefab = cell;
    std::vector<int> filled;
    // Set before the data arrives, so that the first filling is recorded too.
    view->SetCellUpdater([&filled](platform::GameObject&, const meta::rooms::glam::GlamRoomScrollView::SuitItemData&,
                                   int index) { filled.push_back(index); });
    m_engine.RunFrames(1);
    // Eight cells of height 100 do not fit the 300 high view, so there is room to scroll for the
    // jump below.
    view->UpdateData({{3100}, {3200}, {3300}, {3400}, {3100}, {3200}, {3300}, {3400}});
    m_engine.RunFrames(2);
    EXPECT_EQ(list->GetTotalCount(), 8);
    EXPECT_FALSE(filled.empty()) << "the cells in view are filled";
    view->JumpTo(5);
    m_engine.RunFrames(2);
    EXPECT_EQ(view->context.SelectedIndex, 5);
    const float offset = list->GetScrollOffset();
    EXPECT_GT(offset, 0.0f);
    // Scrolled back by hand while index 5 stays selected. A second jump to 5 would show as a
    // changed offset if it did anything.
    list->SetScrollOffset(0);
    view->JumpTo(5); // the selected index: nothing moves
    m_engine.RunFrames(2);
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), 0.0f);
    // Valid indices run from 0 to 7, so both calls lie just outside, and the selection stays at 5.
    view->JumpTo(8); // the number of items: ignored
    view->JumpTo(-1);
    EXPECT_EQ(view->context.SelectedIndex, 5);
    EXPECT_EQ(view->firstIndex, 0);
    EXPECT_GE(view->lastIndex, view->firstIndex);
}

TEST_F(GlamRoomScreen, ZoomMovesTheCameraToTheFaceAndBack) {
    Hold({kHair});
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* figure = platform::ui::RectTransform::Of(Find("makeupToolRoot"));
    struct Step {
        std::string camera;
        bool zoomInShown; // the zoom-in face of the button, else the zoom-out one
        float scale;
    };
    EXPECT_TRUE(Shown("rightBtnsRoot/zoomBtn/zoomIn"));
    EXPECT_EQ(panel->CameraPos(), "pos_global");
    // The steps build on each other: the first tap goes from the global view to the face, the
    // second one back. The button's face shows what the next tap would do, so zoom-in is visible
    // in the global view.
    for (const Step& step : std::vector<Step>{{"pos_face", false, 1.5f}, {"pos_global", true, 0.72f}}) {
        SCOPED_TRACE(step.camera);
        Tap("rightBtnsRoot/zoomBtn");
        EXPECT_EQ(panel->CameraPos(), step.camera);
        EXPECT_EQ(Shown("rightBtnsRoot/zoomBtn/zoomIn"), step.zoomInShown);
        EXPECT_EQ(Shown("rightBtnsRoot/zoomBtn/zoomOut"), !step.zoomInShown);
        // Read after the settling frames in Tap, with a tolerance for the end of the scaling.
        EXPECT_NEAR(figure->GetLocalScale().x, step.scale, 0.01f);
    }
}

TEST_F(GlamRoomScreen, TheWhereToGetButtonTakesTheItemsRoad) {
    Hold({kHair});
    UIGlamRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap("goodItem/toggleShowAll");
    TapTile(kNotHeldTop); // the battle pass kind: no feature registers it yet
    ASSERT_TRUE(Tile(kNotHeldTop)->AccessShown());
    // Started just before the tap, so the logged line comes from the access button and not from
    // opening the panel or selecting the tile.
    platform::log::Capture capture;
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*Tile(kNotHeldTop)->accessButton.Get()->GetGameObject()));
    Settle();
    EXPECT_TRUE(capture.Contains("[DirectToAccess] access kind")) << "the access jump ran";
    EXPECT_NE(Panel(), nullptr) << "the glam room stays open";
}

TEST_F(GlamRoomScreen, SavingACustomSuitWritesItsListAndLeavesTheWornLook) {
    Hold({kHair, kOtherHair, kTop});
    Wearing({kHair});
    Save().clear_customizesuits();
    // Two suits are stored and the second is edited, so a save that went to the wrong index would
    // show in the first.
    Save().add_customizesuits()->add_item(kHair);
    auto* second = Save().add_customizesuits();
    second->add_item(kOtherHair);
    UIGlamRoom* panel =
        Open(UIGlamRoom::OpenParam{.CustomSuitIndex = 1, .SourceType = UIGlamRoom::SourceType::CustomSuit});
    ASSERT_NE(panel, nullptr);
    // Opening a custom suit also records its index in the save, before anything is edited.
    EXPECT_EQ(Save().playercustomizesuitindex(), 1);
    EXPECT_EQ(panel->Look().EditIds(), (std::vector<int32_t>{kOtherHair}));
    // Adds the top to the suit's hair, as they use different slots; the save then writes both ids
    // to entry 1.
    TapTile(kTop);
    Tap("saveCustomSuitButton");
    EXPECT_EQ(std::vector<int32_t>(Save().customizesuits(1).item().begin(), Save().customizesuits(1).item().end()),
              (std::vector<int32_t>{kOtherHair, kTop}));
    EXPECT_EQ(std::vector<int32_t>(Save().customizesuits(0).item().begin(), Save().customizesuits(0).item().end()),
              (std::vector<int32_t>{kHair}));
    EXPECT_EQ(Worn(), (std::vector<int32_t>{kHair})) << "the worn look stays";
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Text("UI_Glamroom_SaveSucessTips")}));
    Tap("closeBtn");
    EXPECT_EQ(Panel(), nullptr) << "saved: nothing to ask";
}

} // namespace
} // namespace orvel::test
