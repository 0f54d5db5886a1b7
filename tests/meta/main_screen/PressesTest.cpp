// Every feature-entry press of the main screen: the panel it opens, the feature road it takes, and what an
// empty feature slot or the offline state leaves undone.
#include "MainScreenFixture.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/main_screen/presses/MainScreenPresses.h"
#include "meta/story/seams/StoryServices.h"
#include "player/PlayerFixture.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxActivity.pb.h"
#include "PBKxActivityRankPVP.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvel::meta::main_screen::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using P = MainScreenPresses;

// One recording object behind every feature slot a press reads.
struct Features : ILimitMakeUpFeature,
                  IGachaFeature,
                  ISuitGamesFeature,
                  ILimitedRoomFeature,
                  IEndlessGiftFeature,
                  IGvgFeature,
                  ILuckyDrawFeature,
                  IWeekGiftPackFeature,
                  IOpenFeature,
                  IAccumulateChargeFeature,
                  IPlayerRankFeature,
                  IBirthdayGiftFeature,
                  IGuildFeature,
                  ISevenDaysFeature {
    // One log shared by the feature slots and the recorded entries, which write to it through a
    // reference. Press empties it before each press.
    std::vector<std::string> calls;
    bool pvpOpen = false, pvpUnlocked = false, gachaConfig = true;
    int64_t guildId = 0;

    // The slots' queries.
    int32_t Version() override { return 0; }
    int32_t ActivityNoticeLevel() override { return 0; }
    // The presses' roads.
    bool HasGlobalConfig() override { return gachaConfig; }
    int64_t GuildId() override { return guildId; }

    // Hands out plain pointers to this one object, so the installed set must be replaced before
    // the object goes; the fixture's destructor does that. giftPack and pveShop stay null.
    MainScreenFeatures All() {
        return {.limitMakeUp = this,
                .gacha = this,
                .suitGames = this,
                .limitedRoom = this,
                .endlessGift = this,
                .gvg = this,
                .luckyDraw = this,
                .weekGiftPack = this,
                .collect = this,
                .personalSkills = this,
                .accumulateCharge = this,
                .playerRank = this,
                .guildCollect = this,
                .birthdayGift = this,
                .guild = this,
                .sevenDays = this,
                .giftPack = nullptr,
                .pveShop = nullptr};
    }
};

// An entry's press, recorded in the features' calls.
class EntryPress final : public IMainScreenEntryProvider {
public:
    // Keeps a reference to the list and the bare text pointer, so both must outlive the entry. The
    // fixture meets this with a list declared before its entries and with string literals.
    EntryPress(std::vector<std::string>& calls, const char* call) : m_calls(calls), m_call(call) {}
    bool IsShown() const override { return true; }
    // Opens no panel and just notes the call. A press that ends here shows up in Press by this
    // text and not by a panel name.
    void Open() override { m_calls.emplace_back(m_call); }

private:
    std::vector<std::string>& m_calls;
    const char* m_call;
};

// The ranked battle's entry: unlocked and in its season as the features say.
class RankPvpEntry final : public IMainScreenEntryProvider {
public:
    explicit RankPvpEntry(const Features& features) : m_features(features) {}
    bool IsShown() const override { return true; }
    // Both answers are read from the features at the moment of asking, so a test can change the
    // season or the unlock between two presses without registering the entry again.
    bool IsUnlocked() const override { return m_features.pvpUnlocked; }
    EntryPhase Phase() const override { return m_features.pvpOpen ? EntryPhase::Running : EntryPhase::None; }

private:
    const Features& m_features;
};

// Two limits the tests below rely on: level 15 for the glam room, tried with 14 and 15, and task
// 4001 for the ranked battle, the one CompleteTask reports as done. The season table starts
// without rows; the ranked battle test adds its own.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBEventOverallConfig overall;
    (*overall.mutable_configs())[P::kGlamRoomSystem].set_level(15);
    (*overall.mutable_configs())[P::kRankPvpSystem].set_task(4001);
    return {player::test::Table("PBEventOverallConfig", overall),
            player::test::Table("PBRankPVPOpenTime", cfg::PBRankPVPOpenTime{})};
}

// Puts a loaded player, the config tables, the feature slots and the entries behind the presses.
// Most of these are process-wide, so the destructor takes them out again; otherwise the next test
// would reach objects of this one.
class PressesTest : public MainScreenTest {
protected:
    PressesTest()
        : MainScreenTest(true, {"UI_GVG_Info",
                                "UI_ActivityGVGPanel",
                                "UI_CollectMain",
                                "UI_TotalPassPanel",
                                "ui_endless_gift",
                                "ui_birthday_gift",
                                "UI_ZoridStore",
                                "UI_PlayerRankPanel",
                                "UI_PersonalSkills_Panel",
                                "UI_ActivityGachaPanel",
                                "UI_Pinata",
                                "UI_PlayerLive_OpeningPanel",
                                "UI_SevenDay_ClaimReward",
                                "UI_RechargeRebate",
                                "UI_activity_entry",
                                "UI_ActivityRankPVP",
                                "UI_RankPVP_PreviewPanel",
                                "ui_glamroom",
                                "Ui_OpeningGlamRoomPanel",
                                "UI_LackofStar",
                                "CommonPromptPanel",
                                "UI_Offline",
                                "UI_Match3StartPanel",
                                "UI_LifePurchasePanel"}),
          m_players(Tables()) {
        // The player belongs to m_players, and m_player just points into it. The player and the
        // configs are installed before any press can ask for them.
        m_player = &m_players.MakeLoaded();
        ui::UIServices::SetPlayer(m_player);
        ui::UIServices::SetConfigs(m_players.configs.get());
        m_openListener =
            m_manager->OnOpenUI().AddListener([this](const std::string& name) { m_opened.push_back(name); });
        MainScreenFeatures::Install(m_features.All());
        // Each registration is kept in m_entries, as the entry stays registered while its
        // registration lives. The empty-slot test uses this and drops them all by clearing the
        // list.
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLimitMakeUp, m_limitMakeUpPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLuckyDraw, m_luckyDrawPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kFlipCard, m_flipCardPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kWeekGiftPack, m_weekPackEntry));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLimitedRoom, m_limitedRoomPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kGuild, m_guildPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kSuitGames, m_suitGamesPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kPinata, m_pinataEntry));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kTotalPass, m_totalPassEntry));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kRankPvp, m_rankPvpEntry));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kLiveRoom, m_liveRoomPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kThemePack, m_themePackPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kMakeUpGift, m_makeUpGiftPress));
        m_entries.push_back(MainScreenEntryProviders::Register(main_entries::kBigExchange, m_bigExchangePress));
    }
    // Runs while the members still exist: the listener, which writes to m_opened, is removed
    // first, then the features, configs and player are taken out before the objects behind them
    // are destroyed.
    ~PressesTest() override {
        m_manager->OnOpenUI().RemoveListener(m_openListener);
        MainScreenFeatures::Install({});
        ui::UIServices::SetConfigs(nullptr);
        ui::UIServices::SetPlayer(nullptr);
    }
    // What one press opened and called, joined; from a screen with no panel open.
    std::vector<std::string> Press(const std::function<void()>& press) {
        // Closes the stacked panels and the rest, so an already open panel cannot hide a new
        // opening. Two frames let the closing settle, and the lists are emptied after that, so
        // they hold what the press itself did.
        m_manager->CloseAllUIInStack();
        m_manager->CloseAll();
        Frames(2);
        m_opened.clear();
        m_features.calls.clear();
        press();
        // Read right after the press without running a frame, so just what opens or is called
        // within the press counts. Panel names come first and feature calls second, whatever order
        // they happened in.
        std::vector<std::string> all = m_opened;
        all.insert(all.end(), m_features.calls.begin(), m_features.calls.end());
        return all;
    }
    using Names = std::vector<std::string>;

    player::test::PlayerFixture m_players;
    player::PlayerData* m_player = nullptr;
    // Declared before the entries below because they bind to its call list and its flags while
    // they are constructed.
    Features m_features;
    EntryPress m_limitMakeUpPress{m_features.calls, "OpenActivity"};
    EntryPress m_luckyDrawPress{m_features.calls, "OnOpenLuckyDraw"};
    // Records the same text as the limited make-up entry, so in the results the two are told apart
    // by the button pressed and not by the call.
    EntryPress m_flipCardPress{m_features.calls, "OpenActivity"};
    EntryPress m_weekPackEntry{m_features.calls, "PushWeekLoopBundle"};
    EntryPress m_limitedRoomPress{m_features.calls, "LimitedRoom.Play"};
    EntryPress m_guildPress{m_features.calls, "EnterGuild"};
    EntryPress m_suitGamesPress{m_features.calls, "OpenSuitGameActivity"};
    EntryPress m_liveRoomPress{m_features.calls, "LiveRoom.Open"};
    RankPvpEntry m_rankPvpEntry{m_features};
    EntryPress m_themePackPress{m_features.calls, "OpenThemePackPrefab"};
    EntryPress m_makeUpGiftPress{m_features.calls, "PushGiftPrefab"};
    EntryPress m_bigExchangePress{m_features.calls, "PushEntryPanel"};
    // A plain provider with the base class's own behaviour, used for pinata and total pass. It
    // records nothing, and the expected result for these two is a panel name and not a call.
    IMainScreenEntryProvider m_pinataEntry;
    IMainScreenEntryProvider m_totalPassEntry;
    // Declared after the entries, so it is destroyed before them and no registration outlives the
    // provider it refers to.
    std::vector<MainScreenEntryProviders::Registration> m_entries;
    std::vector<std::string> m_opened;
    platform::ui::ListenerId m_openListener = 0;
};

// One table for the presses that need no special state. A result in small letters or with UI_ is a
// panel that opened, the others are calls recorded by an entry. The guild id is 0, so the guild
// battle shows its info panel, and the ranked battle, locked and out of season by default, gives
// nothing.
TEST_F(PressesTest, EachPressOpensItsPanelOrTakesItsFeaturesRoad) {
    m_features.guildId = 0;
    const struct {
        const char* name;
        void (*press)();
        Names want;
    } cases[] = {
        {"limited room", &P::OnLimitedRoomButtonClick, {"LimitedRoom.Play"}},
        {"guild", &P::OnguildBtnClick, {"EnterGuild"}},
        {"gvg outside a guild", &P::OngvgBtnClick, {"UI_GVG_Info"}},
        {"collect", &P::OnCollectProgressButtonClick, {"UI_CollectMain"}},
        {"total pass", &P::OntotalpassButtonClick, {"UI_TotalPassPanel"}},
        {"endless gift", &P::OnEndlessGiftButtonClick, {"ui_endless_gift"}},
        {"limited pack", &P::OnLimitedPackButtonClick, {"ui_birthday_gift"}},
        {"limited shop", &P::OnLimitedShopButtonClick, {"UI_ZoridStore"}},
        {"player rank", &P::OpenPlayerRankPanel, {"UI_PlayerRankPanel"}},
        {"personal skills", &P::OnPersonalSkillsButtonClick, {"UI_PersonalSkills_Panel"}},
        {"limited make-up", &P::OnlimitMakeUpBtnClick, {"OpenActivity"}},
        {"gacha", &P::OngachaBtnClick, {"UI_ActivityGachaPanel"}},
        {"pinata", &P::OnpinataButtonClick, {"UI_Pinata"}},
        {"live stream (the room's own press)", &P::OnClickLiveStream, {"LiveRoom.Open"}},
        {"suit games", &P::OnsuitgamesRootClick, {"OpenSuitGameActivity"}},
        {"seven days", &P::OnsevendaysBtnClick, {"UI_SevenDay_ClaimReward"}},
        {"lucky draw", &P::OnluckyDrawEntryClick, {"OnOpenLuckyDraw"}},
        {"flip card", &P::OnflipCardEntryClick, {"OpenActivity"}},
        {"accumulate charge", &P::OnacculumatechargeButtonClick, {"UI_RechargeRebate"}},
        {"activity board", &P::OnactivityEntryButtonClick, {"UI_activity_entry"}},
        {"week pack", &P::OnweekPackButtonClick, {"PushWeekLoopBundle"}},
        {"theme pack", &P::OnthemePackClick, {"OpenThemePackPrefab"}},
        {"make-up gift", &P::OnmakeupgiftButtonClick, {"PushGiftPrefab"}},
        {"big exchange", &P::OnBigExchangeBtnClick, {"PushEntryPanel"}},
        {"rank-PVP entry", &P::OnClickRankPvp, {}},
    };
    for (const auto& c : cases) {
        // Compares the complete result, so a press that opens its panel and also calls another
        // feature fails.
        EXPECT_EQ(Press(c.press), c.want) << c.name;
    }
}

TEST_F(PressesTest, AnEmptySlotLeavesItsPressDoingNothing) {
    // Both sources have to be emptied: some presses go through the feature slots and others
    // through the registered entries. With one of them left in place, part of the list would still
    // do something.
    MainScreenFeatures::Install({});
    m_entries.clear();
    for (void (*press)() : {&P::OnLimitedRoomButtonClick,
                            &P::OnguildBtnClick,
                            &P::OngvgBtnClick,
                            &P::OnCollectProgressButtonClick,
                            &P::OntotalpassButtonClick,
                            &P::OnEndlessGiftButtonClick,
                            &P::OnLimitedPackButtonClick,
                            &P::OnLimitedShopButtonClick,
                            &P::OpenPlayerRankPanel,
                            &P::OnPersonalSkillsButtonClick,
                            &P::OnlimitMakeUpBtnClick,
                            &P::OngachaBtnClick,
                            &P::OnmakeupgiftButtonClick,
                            &P::OnBigExchangeBtnClick,
                            &P::OnpinataButtonClick,
                            &P::OnClickLiveStream,
                            &P::OnthemePackClick,
                            &P::OnsuitgamesRootClick,
                            &P::OnsevendaysBtnClick,
                            &P::OnluckyDrawEntryClick,
                            &P::OnflipCardEntryClick,
                            &P::OnacculumatechargeButtonClick,
                            &P::OnweekPackButtonClick,
                            &P::OnPvpClick}) {
        EXPECT_EQ(Press(press), Names{});
    }
}

TEST_F(PressesTest, ServerPressesShowTheOfflineNoticeAndStop) {
    m_offline = true;
    // A guild and an open, unlocked season, so each press has a panel it could open. That makes
    // the offline state the one reason for the prompt.
    m_features.guildId = 9;
    m_features.pvpOpen = m_features.pvpUnlocked = true;
    // The panel manager's own request layer reaches the network without a session: its offline notice is
    // the login-failed prompt.
    for (void (*press)() : {&P::OngvgBtnClick, &P::OpenPlayerRankPanel, &P::OnPvpClick}) {
        EXPECT_EQ(Press(press), Names{"CommonPromptPanel"});
    }
    m_offline = false;
    // The same press with the connection back and guild 9 opens the activity panel; with guild id
    // 0 it was UI_GVG_Info in the table test.
    EXPECT_EQ(Press(&P::OngvgBtnClick), Names{"UI_ActivityGVGPanel"});
}

// Reports task 4001 alone as complete, the id that the config table sets for the ranked battle.
struct CompleteTask : ui::ITaskProgress {
    bool IsTaskComplete(int32_t taskId) const override { return taskId == 4001; }
};

// Walks one press through its outcomes by changing one condition at a time: open and unlocked
// gives the panel, locked with its task undone the preview, locked with the task done nothing, and
// between seasons the prompt, provided a later season is known. The steps build on each other, so
// their order matters.
TEST_F(PressesTest, RankedPvpPreviewPromptOrPanel) {
    m_features.pvpOpen = true;
    m_features.pvpUnlocked = true;
    EXPECT_EQ(Press(&P::OnPvpClick), Names{"UI_ActivityRankPVP"});
    m_features.pvpUnlocked = false; // its unlock task 4001 is not complete
    EXPECT_EQ(Press(&P::OnPvpClick), Names{"UI_RankPVP_PreviewPanel"});
    CompleteTask complete;
    // The service keeps pointing at this local object, so it is set back to null at the end of the
    // test, before the object goes out of scope.
    ui::UIServices::SetTasks(&complete);
    EXPECT_EQ(Press(&P::OnPvpClick), Names{}); // open, its task done, still locked: nothing
    m_features.pvpOpen = false;
    EXPECT_EQ(Press(&P::OnPvpClick), Names{}); // between seasons with no future season: no prompt
    auto* seasons = m_players.configs->Get<cfg::PBRankPVPOpenTime>();
    ASSERT_NE(seasons, nullptr);
    // One season that began 10 seconds ago and one that begins in 86400 seconds, a day from now,
    // both counted from the player's server time. The same press without any rows gave nothing
    // just above.
    seasons->add_configs()->mutable_value()->set_begintime(m_player->SeverTimeNow() - 10);
    seasons->add_configs()->mutable_value()->set_begintime(m_player->SeverTimeNow() + 86400);
    EXPECT_EQ(Press(&P::OnPvpClick), Names{"CommonPromptPanel"});
    ui::UIServices::SetTasks(nullptr);
}

// Tries both sides of the configured level 15. At 14 the opening panel comes up, while 15 itself
// already opens the room, so the limit is inclusive.
TEST_F(PressesTest, GlamRoomOpensAtItsConfiguredLevel) {
    const struct {
        int32_t level;
        const char* want;
    } cases[] = {{14, "Ui_OpeningGlamRoomPanel"}, {15, "ui_glamroom"}, {40, "ui_glamroom"}};
    for (const auto& c : cases) {
        m_player->Data()->set_level(c.level);
        EXPECT_EQ(Press(&P::OnClickGlamroom), Names{c.want}) << c.level;
    }
}

// A configured name is either translated, as UIKxLackofStar to UI_LackofStar, or used as it is, as
// UI_A. An unknown name or one shaped like a path opens nothing and raises no error.
TEST_F(PressesTest, ConfiguredPanelNamesOpenOnlyWhenKnown) {
    const struct {
        std::string prefab;
        Names want;
    } cases[] = {{"UIKxLackofStar", {"UI_LackofStar"}}, {"UI_A", {"UI_A"}}, {"UI_NoSuchPanel", {}}, {"../x", {}}};
    for (const auto& c : cases) {
        // Both ways of opening have to treat the name alike, so each name runs twice against the
        // same expected result.
        for (const bool push : {true, false}) {
            EXPECT_EQ(Press([&] { P::OpenConfiguredPanel(c.prefab, push); }), c.want) << c.prefab << push;
        }
    }
}

} // namespace
} // namespace orvel::meta::main_screen::test

namespace orvel::meta::main_screen::test {
namespace {

class StoppedTasks : public story::IStoryTasks {
public:
    // Stops nothing and counts the calls, so a test can tell one stop from none or from two.
    void ForceStop() override { ++stops; }
    int stops = 0;
};

// Adds the level panels and the story tasks, which the play press needs on top of the player and
// the manager from PressesTest.
class PlayPressTest : public PressesTest {
protected:
    static inline UIKxMain* s_main = nullptr;
    PlayPressTest() {
        ui::level::LevelServices::SetPanels(m_manager.get());
        story::StoryServices::SetTasks(&m_tasks);
    }
    // Runs before the base destructor, so the player is still installed and alive while the scene
    // is cleared. Clearing it any later would let the main screen leave events that are already
    // gone.
    ~PlayPressTest() override {
        Scene().Clear(); // the main screen leaves the player state's events while it lives
        story::StoryServices::SetTasks(nullptr);
        ui::level::LevelServices::Reset();
    }
    StoppedTasks m_tasks;
};

// Ten lives is the lowest number that starts a level: 10 opens the start panel, 9 and 0 the
// purchase panel. A running task does not move that limit but is stopped once on either side, with
// 12 lives as well as with 3.
TEST_F(PlayPressTest, PlayOnBothSidesOfTheLivesGateAndDuringATask) {
    s_main = &OpenMain();
    const struct {
        int32_t lives;
        bool taskRunning;
        const char* opened;
        int stops;
    } cases[] = {{10, false, "UI_Match3StartPanel", 0},
                 {9, false, "UI_LifePurchasePanel", 0},
                 {0, false, "UI_LifePurchasePanel", 0},
                 {12, true, "UI_Match3StartPanel", 1},
                 {3, true, "UI_LifePurchasePanel", 1}};
    for (const auto& c : cases) {
        m_player->SetLife(c.lives);
        m_taskRunning = c.taskRunning;
        m_tasks.stops = 0;
        // The listener has also noted the opening of the main screen and the panel of the case
        // before, so the list is emptied right before the press.
        m_opened.clear();
        s_main->OnPlayButtonClick();
        EXPECT_EQ(m_opened, Names{c.opened}) << c.lives << " " << c.taskRunning;
        Frames(3);
        m_manager->Close(c.opened); // back to the bare main screen
        Frames(3);
        // Checked after the panel has opened and closed again over several frames, so a stop that
        // came in during those frames would be counted as well.
        EXPECT_EQ(m_tasks.stops, c.stops) << c.lives << " " << c.taskRunning;
    }
    s_main = nullptr;
}

} // namespace
} // namespace orvel::meta::main_screen::test
