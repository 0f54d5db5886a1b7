// The personal skills panel from the game's built content, tapped through its prefab: the main page with
// the rivals left, a given-up run's failure text without a jump, the final jump onto the win page and its
// claim, and the opening page's way to the main page, with stored pictures.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PersonalSkillsScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/personal_skills/PersonalSkillsComposition.h"
#include "liveops/personal_skills/PersonalSkillsController.h"
#include "liveops/personal_skills/UIPersonalSkillsPanel.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/ui/widgets/Image.h"
#include "support/GoldenImage.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace ps = liveops::personal_skills;

constexpr std::string_view kPanel = "UI_PersonalSkills_Panel";
// 2027-03-02 10:00 UTC, inside the sample window.
constexpr int64_t kNow = 1'803'981'600;

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// A fixture that runs the panel with a real controller on a fixed clock and scripted random
// numbers. Tests write the run's save fields first and push the panel afterwards, so the page it
// opens on follows from those fields.
class PersonalSkillsScreen : public LevelPanelContentTest {
protected:
    PersonalSkillsScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              factories.Set(player::FeatureSlot::PersonalSkillsController, [this, &configs](player::PlayerData& p) {
                  // The base class is constructed before `random`, so this lambda passes on its
                  // address without reading it. The clock is a constant, which keeps the run's
                  // times exact to the second.
                  return std::make_unique<ps::PersonalSkillsController>(ps::PersonalSkillsContext{
                      .player = p, .configs = configs, .utcNow = [] { return kNow; }, .random = &random});
              });
          }) {
        ps::RegisterPersonalSkillsTypes();
        meta::makeup::looks::RegisterLooksTypes();
        // These getters look the tables up through m_configs at the time of the call, so nothing
        // is copied out of the configs here.
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        // The pool holds plain pointers to the catalog and the panel manager, which belong to the
        // base class and therefore outlive it.
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        // The getter reads m_pool on every call and is registered outside this object, so it has
        // to be cleared before the fixture goes away.
        liveops::makeup_battle::SetFigurePool([this] { return m_pool.get(); });
        Player().SetUserName("Ava");
        cfg::PBKxPlayer& save = *Player().Data();
        save.set_level(30);
        for (int32_t item : {3001, 3002, 3003}) {
            save.add_playermakeupitems(item);
        }
        Skills().OnUpdate(); // the sample window starts a run
    }
    ~PersonalSkillsScreen() override {
        // The order matters: the panels close and get five frames to finish while the pool still
        // exists, then the getter is cleared, and after that the pool is destroyed. Resetting the
        // pool first would leave open panels with figures from a dead pool.
        m_manager->CloseAll();
        Settle(5);
        liveops::makeup_battle::SetFigurePool({});
        m_pool.reset();
        // An empty set of services replaces the lambdas that captured this fixture, so the next
        // test does not inherit a dangling pointer.
        meta::makeup::looks::LooksServices::Install({});
    }

    ps::PersonalSkillsController& Skills() { return *ps::PersonalSkillsController::Of(Player()); }
    // Gives write access to the saved run itself, so a test can set up states without going
    // through the controller.
    cfg::PBKxPlayer::PersonalSkills& Run() { return *Player().Data()->mutable_personalskills(); }
    // A run at `level` with `left` participants and their rivals A, B, C, ... in the three colours.
    void SetRun(int32_t level, int32_t last, int32_t left, bool failed = false) {
        // A level above the last level means a jump is still to be shown; equal values mean there
        // is none. The claim flag of a win is not touched here.
        Run().set_currentlevel(level);
        Run().set_lastlevel(last);
        Run().set_totalnum(left);
        Run().set_isfail(failed);
        Run().clear_players();
        // One rival stands for each full ten participants, up to nine: 60 gives A to F, 25 gives A
        // and B.
        for (int i = 0; i < left / 10 && i < 9; ++i) {
            auto& rival = *Run().add_players();
            rival.set_name(std::string(1, static_cast<char>('A' + i)));
            // The colour indices repeat 0, 1, 2, so rival 1 (B) and rival 4 (E) share index 1.
            rival.set_color(i % 3);
        }
    }

    // The controller keeps a pointer to this, so values queued in a test are what its next draws
    // return.
    ScriptedRandom random;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
};

TEST_F(PersonalSkillsScreen, TheMainPageShowsTheLevelsTheParticipantsAndTheRivalsLeft) {
    ASSERT_TRUE(Skills().IsOpen());
    // Both levels are 3, so the page stands still and the picture taken below is stable.
    SetRun(3, 3, 60);
    m_manager->Push(kPanel);
    Settle(60);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/MainPanel"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/OpenPanel"));
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/LevelText"), "3/7");
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/PlayerText"), "60/100");
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/Prize/MainRewardText"), "10000");
    for (int i = 0; i < 9; ++i) {
        const std::string slot = "Root/MainPanel/Players/Rival" + std::to_string(i);
        // 60 left makes six rivals: slots 0 to 5 show and 6 to 8 stay hidden.
        EXPECT_EQ(ActiveAt(kPanel, slot), i < 6) << slot;
    }
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/Players/Rival4/Name"), "E");
    const auto* image = Find(kPanel, "Root/MainPanel/Players/Rival1")->GetComponent<platform::ui::Image>();
    EXPECT_EQ(image->GetColor().ToHex(), ps::UIPersonalSkillsPanel::kPalette[1].ToHex());
    for (int i = 0; i < 7; ++i) {
        const std::string step = "Root/MainPanel/Boats/Step" + std::to_string(i);
        const auto& sprite = Find(kPanel, step)->GetComponent<platform::ui::Image>()->GetSprite();
        ASSERT_NE(sprite, nullptr) << step;
        EXPECT_EQ(sprite->name, i < 3 ? "StepDone" : "Step") << step << ": the three levels reached are lit";
    }
    // The picture is taken before the info button is tapped, so it holds the main page.
    ExpectMatchesGolden(Shoot(), Golden(kPanel), std::string(kPanel));
    Tap(kPanel, "Root/MainPanel/InfoBtn");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/InfoPanel"));
    Tap(kPanel, "Root/InfoPanel/InfoContinueBtn");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/MainPanel"));
}

TEST_F(PersonalSkillsScreen, AGivenUpRunShowsTheFailureAndNoJump) {
    // Level 4 after last level 3 would otherwise be a pending jump; the failed flag is what must
    // hold it back.
    SetRun(4, 3, 60, true);
    m_manager->Push(kPanel);
    // The wait is long enough for a jump to play, so the unchanged last level below does not
    // merely come from checking too early.
    Settle(60 * 3);
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/LevelText"), "4/7") << "the given-up level counts";
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/MainDesText"), "You gave up a level and are out of this challenge.");
    EXPECT_EQ(Run().lastlevel(), 3) << "no jump completes";
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/PlayerText"), "60/100");
}

TEST_F(PersonalSkillsScreen, TheFinalJumpOpensTheWinPageAndItsShareIsClaimedOnce) {
    SetRun(7, 6, 50);
    // The draw has to be queued before the push, because opening the panel starts the jump: 50
    // left times 0.5 leaves 25.
    random.QueueReal(0.5); // the last row: half of those left go
    m_manager->Push(kPanel);
    Settle(30);
    // This text belongs to the jump while it is under way, so it is read after 30 frames, before
    // the win page takes over.
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/MainDesText"), "Great win! Some players dropped out.");
    Settle(60 * 3);
    EXPECT_EQ(Run().totalnum(), 25);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/WinPanel"));
    EXPECT_EQ(TextAt(kPanel, "Root/WinPanel/MyName"), "Ava");
    EXPECT_EQ(TextAt(kPanel, "Root/WinPanel/Prize/FinalRewardText"), "400") << "10000 shared by 25";
    ExpectMatchesGolden(Shoot(), Golden("UI_PersonalSkills_Panel_win"), "UI_PersonalSkills_Panel_win");
    // Read before the claim, so the check measures the gain of 400 and does not depend on the
    // starting balance.
    const int32_t diamonds = Player().Diamond();
    Tap(kPanel, "Root/WinPanel/WinClaimBtn", 60);
    EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr);
    EXPECT_EQ(Player().Diamond(), diamonds + 400);
    m_manager->Push(kPanel);
    Settle(60 * 3);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/MainPanel")) << "no second jump, no second win page";
}

TEST_F(PersonalSkillsScreen, AWinStoppedBeforeItsClaimOffersTheWinPageAgainAndPaysOnce) {
    // The participants already stand at 25 and both levels at 7, so no draw is queued: reopening
    // must not reduce them again, and the share stays 10000 / 25 = 400.
    SetRun(7, 7, 25); // the final jump saved, the game stopped before the claim
    m_manager->Push(kPanel);
    Settle(30);
    ASSERT_TRUE(ActiveAt(kPanel, "Root/WinPanel"));
    EXPECT_EQ(TextAt(kPanel, "Root/WinPanel/Prize/FinalRewardText"), "400");
    const int32_t diamonds = Player().Diamond();
    Tap(kPanel, "Root/WinPanel/WinClaimBtn", 60);
    EXPECT_EQ(Player().Diamond(), diamonds + 400);
    EXPECT_TRUE(Run().win_claimed()) << "claimed; the run waits for its end";
    // The levels are the same as at the first push; the claimed flag alone now leads to the main
    // page.
    m_manager->Push(kPanel);
    Settle(30);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/MainPanel")) << "claimed: no win page";
}

TEST_F(PersonalSkillsScreen, TheOpeningPageLeadsThroughTheMatchingToTheMainPage) {
    // The constructor has already started a run, so clearing this flag takes it back to the state
    // before the player joined.
    Run().set_isplay(false);
    m_manager->Push(kPanel);
    Settle(40);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/OpenPanel"));
    EXPECT_EQ(TextAt(kPanel, "Root/OpenPanel/Prize/OpenRewardText"), "10000");
    // Five frames are enough to change the page but too few for the matching to end, so the
    // missing continue button can be checked.
    Tap(kPanel, "Root/OpenPanel/PlayButton", 5);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/MatchPanel"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/MatchPanel/MatchContinueBtn")) << "half a second of matching";
    EXPECT_TRUE(Skills().IsPlay());
    // 1440 minutes are 86400 seconds, so the run ends exactly one day after the fixed clock.
    EXPECT_EQ(Run().endtime().seconds(), kNow + 1440 * 60) << "the run's own clock: the configured minutes";
    // With the five frames after the tap this makes 45, past the half second of matching.
    Settle(40);
    Tap(kPanel, "Root/MatchPanel/MatchContinueBtn");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/MainPanel"));
    // SetRun is not called here, so the rival comes from the matching itself; the check is on the
    // length of the name, not on a certain letter.
    EXPECT_EQ(TextAt(kPanel, "Root/MainPanel/Players/Rival0/Name").size(), 1u);
}

} // namespace
} // namespace orvel::test
