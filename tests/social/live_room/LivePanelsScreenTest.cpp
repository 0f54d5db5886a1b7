// The live room's small panels from the game's built content over a fresh save and the live room
// controller: the theme pop-up's wheel stopping on the theme of the day and its live button, the rob result
// granting the loot once and leading back into the room, the suit change tips, the description and the
// robbery record item, with their stored pictures.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LivePanelsScreen

#include "ui/level/LevelPanelContentTest.h"

#include "social/live_room/LiveRoomComposition.h"
#include "social/live_room/LiveRoomPanels.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "social/live_room/ScriptedLiveServer.h"
#include "social/live_room/UIPlayerLiveThemePanel.h"

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "meta/makeup/looks/LoadedLookPictures.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/MakeUpTables.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::test {
namespace {

using namespace social::live_room;
namespace cfg = ::Orvel::Match3::Config;
constexpr int32_t kLiveCoin = 56; // FarmingReward of the content

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

class LivePanelsScreen : public LevelPanelContentTest {
protected:
    LivePanelsScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              LiveRoomComposition::AddFactories(
                  factories, {.server = [this] { return &server; },
                              .configs = &configs,
                              .push = [this](std::string_view name, std::any param) { m_manager->Push(name, param); }});
          }) {
        RegisterLiveRoomTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); }});
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        liveops::makeup_battle::SetFigurePool([this] { return m_pool.get(); });
        ui::level::UIMatch3Battle::SetServices(&battles);
        // The live outfit: the B suit 3100 (3001, 3002, 3003).
        auto& live = *Player().Data()->mutable_livedata();
        live.clear_livemakeupitems();
        for (int32_t item : {3001, 3002, 3003}) {
            live.add_livemakeupitems(item);
            Player().SetProp(item, 1); // she holds what she dressed in
        }
    }
    ~LivePanelsScreen() override {
        m_manager->CloseAll();
        Settle(5);
        ui::level::UIMatch3Battle::SetServices(nullptr);
        liveops::makeup_battle::SetFigurePool({});
        m_pool.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    // Where the battle levels push their panels.
    struct RecordingBattles final : ui::level::ILevelBattleServices {
        void PushPanel(std::string_view uiName, std::any param) override {
            pushed.emplace_back(std::string(uiName), std::move(param));
        }
        std::vector<std::pair<std::string, std::any>> pushed;
    };

    PlayerLiveCtrl& Live() { return *PlayerLiveCtrl::Of(Player()); }
    int32_t Coins() { return Player().GetItem(kLiveCoin); }

    social::live_room::test::ScriptedLiveServer server;
    RecordingBattles battles;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
};

constexpr std::string_view kTheme = UIPlayerLiveThemePanel::kUIName;

TEST_F(LivePanelsScreen, TheThemeWheelStopsOnTheThemeOfTheDayBeforeTheLiveButtonWorks) {
    Live().themeId = 3; // the last of the content's themes 2, 1, 3
    int entered = 0;
    m_manager->Push(kTheme, UIPlayerLiveThemePanel::OpenParam{[&] { ++entered; }});
    Settle(10);
    auto* panel = m_manager->Get<UIPlayerLiveThemePanel>(std::string(kTheme));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->items.size(), 3u);
    EXPECT_EQ(panel->matchThemeIndex, 2);
    EXPECT_EQ(panel->items[0]->GetGameObject()->GetName(), "2") << "tiles named by their theme, in stored order";

    Tap(kTheme, "Root/liveBtn", 2);
    EXPECT_EQ(entered, 0) << "the highlight still runs";
    EXPECT_TRUE(ActiveAt(kTheme, "Root/liveBtn/gray"));

    Settle(240); // one lap and the theme: 0.2 s, then 5 steps of 0.15 s and the slow ones
    EXPECT_TRUE(panel->canLive);
    EXPECT_FALSE(ActiveAt(kTheme, "Root/liveBtn/gray"));
    for (size_t i = 0; i < panel->items.size(); ++i) {
        EXPECT_EQ(panel->items[i]->IsHighlighted(), i == 2) << i;
    }
    ExpectMatchesGolden(Shoot(), Golden("UI_PlayerLiveThemePanel"), "UI_PlayerLiveThemePanel");

    Tap(kTheme, "Root/liveBtn");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(m_manager->GetPanel(kTheme), nullptr);
}

// The pop-up stands before the live room or the weekly battle: its close leads on there as well, once.
TEST_F(LivePanelsScreen, ClosingTheThemePopUpLeadsOnOnce) {
    Live().themeId = 99; // no row: the wheel stops on the first tile
    int entered = 0;
    m_manager->Push(kTheme, UIPlayerLiveThemePanel::OpenParam{[&] { ++entered; }});
    Settle(300);
    auto* panel = m_manager->Get<UIPlayerLiveThemePanel>(std::string(kTheme));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->matchThemeIndex, 0);
    EXPECT_TRUE(panel->items[0]->IsHighlighted());
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(kTheme) + "/Root/closeBtn"));
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(kTheme) + "/Root/liveBtn"));
    Settle();
    EXPECT_EQ(m_manager->GetPanel(kTheme), nullptr);
    EXPECT_EQ(entered, 1);
}

constexpr std::string_view kRob = UILiveRobFinishPanel::kUIName;

// The composition names to the prefab gate every picture the theme pop-up's and the own room's figures are
// dressed in as they open (so none is decoded on the main thread in their first frame), nothing for other
// prefabs, and nothing once it went.
TEST_F(LivePanelsScreen, ThePicturesNamedAheadAreThoseTheFiguresAreDressedIn) {
    auto composition = std::make_unique<LiveRoomComposition>(
        LiveRoomCompositionOptions{.configs = m_configs.get(), .player = [this] { return &Player(); }});
    Live().themeId = 3;
    const std::string folder(ui::UIManager::kAssetFolder);
    for (const std::string_view name : {PlayerLiveCtrl::kThemePanel, PlayerLiveCtrl::kLivePanel}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> ahead = composition->PicturesAhead(folder + std::string(name));
        m_manager->Push(name, name == PlayerLiveCtrl::kThemePanel ? std::any(UIPlayerLiveThemePanel::OpenParam{[] {}})
                                                                  : std::any());
        Settle(5);
        ui::UIBase* panel = m_manager->GetPanel(name);
        ASSERT_NE(panel, nullptr);
        const std::vector<std::string> loaded = orvel::test::LoadedLookPictures(*panel->GetGameObject());
        ASSERT_FALSE(loaded.empty()) << "the figure is dressed";
        for (const std::string& picture : loaded) {
            EXPECT_NE(std::ranges::find(ahead, picture), ahead.end()) << picture << " is loaded but not named ahead";
        }
        m_manager->Close(name);
        Settle(5);
    }
    EXPECT_TRUE(composition->PicturesAhead(folder + std::string(kRob)).empty());
    EXPECT_TRUE(composition->PicturesAhead(std::string(PlayerLiveCtrl::kThemePanel)).empty()) << "not a UI prefab";

    composition->AddPicturesAhead(*m_loader);
    composition->AddPicturesAhead(*m_loader);
    const std::string theme = folder + std::string(PlayerLiveCtrl::kThemePanel);
    (void)m_loader->DecodeAhead(theme);
    composition.reset();
    (void)m_loader->DecodeAhead(theme); // would reach into the composition gone
}

// The loot is the controller's, granted when the rob ends; the result panel only shows it.
TEST_F(LivePanelsScreen, TheRobsLootIsGrantedOnceAtItsEndAndTheResultLeadsBackIntoTheRoom) {
    const struct {
        bool won;
        int32_t coins;
        const char* golden;
    } cases[] = {{true, 60, "UI_LiveRobFinishPanel_victory"}, {false, 1, "UI_LiveRobFinishPanel_defeat"}};
    for (const auto& c : cases) {
        auto room = std::make_shared<ui::level::LiveRoomOpenParam>();
        room->canRobCoins = 30;
        room->ownerMakeups = {3021, 3022, 3023};
        const int32_t before = Coins();
        server.rob.reply = orvel::test::Accepted<pb::AttackPersonReply>();
        Live().DoRobSuccess(c.coins);
        EXPECT_EQ(Coins(), before + c.coins) << "granted before any panel opens";
        m_manager->Push(kRob, ui::level::LiveRobFinishOpenParam{.op = room, .IsSuccess = c.won, .robCoins = c.coins});
        Settle(60);
        auto* panel = m_manager->Get<UILiveRobFinishPanel>(std::string(kRob));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Coins(), before + c.coins) << c.golden;
        EXPECT_EQ(TextAt(kRob, "Root/Loot/moneyNum"), std::to_string(c.coins));
        EXPECT_EQ(ActiveAt(kRob, "Root/MockEgg"), c.won);
        EXPECT_EQ(ActiveAt(kRob, "Root/MockHaha"), !c.won);
        EXPECT_EQ(panel->OpponentLook(), (std::vector<int32_t>{3021, 3022, 3023}));
        EXPECT_EQ(panel->PlayerLook(), (std::vector<int32_t>{3001, 3002, 3003}));
        ExpectMatchesGolden(Shoot(), Golden(c.golden), c.golden);

        if (c.won) {
            // A panel pushed over the result closes it; closing that one brings the result back from the stack,
            // which pays nothing.
            m_manager->Push(PlayerLiveCtrl::kLivePanel);
            Settle(20);
            EXPECT_EQ(m_manager->GetPanel(kRob), nullptr);
            m_manager->Close(PlayerLiveCtrl::kLivePanel);
            Settle(40);
            ASSERT_NE(m_manager->GetPanel(kRob), nullptr) << "reopened from the stack";
            EXPECT_EQ(Coins(), before + c.coins) << "paid once per rob";
        }

        m_screen.calls.clear();
        battles.pushed.clear();
        Tap(kRob, "Root/closeBtn", 10);
        EXPECT_EQ(m_manager->GetPanel(kRob), nullptr);
        EXPECT_EQ(Coins(), before + c.coins) << "granted once";
        EXPECT_EQ(m_screen.calls, std::vector<std::string>{"BackMeta"});
        ASSERT_EQ(battles.pushed.size(), 1u);
        EXPECT_EQ(battles.pushed[0].first, "UI_PlayerLivePanel");
        const auto* back = std::any_cast<std::shared_ptr<ui::level::LiveRoomOpenParam>>(&battles.pushed[0].second);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->get(), room.get()) << "the robbed room's own argument";
    }
}

// The live room's default outfit (worn in the room until the player dresses for it, and the rival's look of
// the rob result opened by name) is catalogue make-up whose looks and pictures are in the content.
TEST_F(LivePanelsScreen, TheDefaultOutfitIsCatalogueMakeUpThatDressesAFigure) {
    const auto* events = m_configs->Get<cfg::PBKxMakeUpEvents>();
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(Live().defaultCloths, (std::vector<int32_t>{110001, 150078, 160081}));
    for (const int32_t id : Live().defaultCloths) {
        SCOPED_TRACE(id);
        const cfg::PBItem* item = m_configs->GetItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->type(), cfg::EItemType_MakeUp);
        const cfg::PBKxMakeUpEvent* look = schema::config::LookOfItem(*events, *item);
        ASSERT_NE(look, nullptr);
        EXPECT_NE(m_catalog.Find(std::string(meta::makeup::looks::MakeUpLoader::kPictureFolder) + look->eventicon()),
                  nullptr);
    }
    m_manager->Push(kRob);
    Settle(60);
    auto* panel = m_manager->Get<UILiveRobFinishPanel>(std::string(kRob));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->OpponentLook(), Live().defaultCloths);
    ExpectMatchesGolden(Shoot(), Golden("UI_LiveRobFinishPanel_sample"), "UI_LiveRobFinishPanel_sample");
}

constexpr std::string_view kTips = UISuitChangeTipsPanel::kUIName;

TEST_F(LivePanelsScreen, TheSuitChangeTipsShowBothBonusesAndConfirmRunsTheAction) {
    int worn = 0;
    m_manager->Push(kTips,
                    UISuitChangeTipsPanel::OpenParam{.fromSpeed = 0, .toSpeed = 15, .sureAction = [&] { ++worn; }});
    Settle(40);
    EXPECT_EQ(TextAt(kTips, "Root/Speeds/fromSpeed"), "+0%");
    EXPECT_EQ(TextAt(kTips, "Root/Speeds/toSpeed"), "+15%");
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitChangeTipsPanel"), "UI_SuitChangeTipsPanel");
    Tap(kTips, "Root/confirmBtn");
    EXPECT_EQ(worn, 1);
    EXPECT_EQ(m_manager->GetPanel(kTips), nullptr);

    // Without an action, and cancelled: just closed.
    m_manager->Push(kTips, UISuitChangeTipsPanel::OpenParam{.fromSpeed = 10, .toSpeed = 30});
    Settle(40);
    Tap(kTips, "Root/confirmBtn");
    EXPECT_EQ(m_manager->GetPanel(kTips), nullptr);
    m_manager->Push(kTips,
                    UISuitChangeTipsPanel::OpenParam{.fromSpeed = 10, .toSpeed = 30, .sureAction = [&] { ++worn; }});
    Settle(40);
    Tap(kTips, "Root/cancleBtn");
    EXPECT_EQ(m_manager->GetPanel(kTips), nullptr);
    EXPECT_EQ(worn, 1);
}

TEST_F(LivePanelsScreen, TheDescriptionOpensAndCloses) {
    m_manager->Open(LiveDesPanel::kUIName);
    Settle(40);
    ASSERT_NE(m_manager->GetPanel(LiveDesPanel::kUIName), nullptr);
    ExpectMatchesGolden(Shoot(), Golden("UI_LiveDesPanel"), "UI_LiveDesPanel");
    Tap(LiveDesPanel::kUIName, "Root/closeBtn");
    EXPECT_EQ(m_manager->GetPanel(LiveDesPanel::kUIName), nullptr);
}

TEST_F(LivePanelsScreen, TheRecordItemNamesTheRobberAsPlainTextAndVisitsThatRoom) {
    platform::assets::InstantiateHandle made = m_catalog.InstantiateAsync("UI/UI_PlayerLiveViewItem", m_canvas);
    made.WaitForCompletion();
    platform::GameObject* object = made.Result().Get();
    ASSERT_NE(object, nullptr);
    auto* item = object->GetComponent<UIPlayerLiveViewItem>();
    ASSERT_NE(item, nullptr);
    std::vector<std::string> visited;
    item->ShowViewItem("u-7", "<b>Mira</b>", 12, [&](const std::string& id) { visited.push_back(id); });
    Settle(2);
    EXPECT_EQ(object->Find("content")->GetComponent<platform::ui::Text>()->GetText(),
              "&lt;b&gt;Mira&lt;/b&gt; took 12 coins from your room!")
        << "the name drawn as written, not as bold";
    ExpectMatchesGolden(Shoot(), Golden("UI_PlayerLiveViewItem"), "UI_PlayerLiveViewItem");
    object->Find("viewBtn")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(visited, std::vector<std::string>{"u-7"});
    EXPECT_FALSE(object->IsActiveSelf());
}

} // namespace
} // namespace orvel::test
