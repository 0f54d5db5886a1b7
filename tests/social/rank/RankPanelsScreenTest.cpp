// The ladder's small panels from the game's built content over a fresh save and the ladder controller: the
// period result moving the division up, keeping it or moving it down (and its skip button closing only
// after the pause), the division overview with one row per division and no arrow on the last, and the entry
// pop-up whose play button grants the newcomer reward and leads to the level start panel; with their stored
// pictures.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R RankPanelsScreen

#include "ui/level/LevelPanelContentTest.h"

#include "social/rank/PlayerRankController.h"
#include "social/rank/PlayerRankPanels.h"
#include "social/rank/RankComposition.h"
#include "social/rank/ScriptedRankServer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "support/GoldenImage.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace orvel::test {
namespace {

using namespace social::rank;
namespace cfg = ::Orvel::Match3::Config;

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// Runs the panels over the built content with the ladder wired through AddFactories. The push hook
// goes to the real panel manager, so panels can open one another; the server, the reward display
// and the event posting are replaced by recorders.
class RankPanelsScreen : public LevelPanelContentTest {
protected:
    // The base is built before server, claims and posted, so the hooks capture this and touch
    // those members only when they are called.
    RankPanelsScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences& prefs) {
              RankComposition::AddFactories(
                  factories,
                  {.server = [this]() -> IPlayerRankServer* { return &server; },
                   .configs = &configs,
                   .prefs = &prefs,
                   .push = [this](std::string_view name, std::any param) { m_manager->Push(name, param); },
                   .showReward =
                       [this](std::vector<std::pair<int32_t, int32_t>> rewards, std::function<void()> grant,
                              std::function<void()> onClose) {
                           // Stands in for the reward display: it notes the ids without their
                           // counts, grants at once and then closes at once.
                           std::vector<int32_t> ids;
                           for (const auto& [id, count] : rewards) {
                               ids.push_back(id);
                           }
                           claims.push_back(ids);
                           grant();
                           // The close callback may be empty, and calling an empty std::function
                           // throws.
                           if (onClose) {
                               onClose();
                           }
                           return Done();
                       },
                   .postEvent =
                       [this](EPRankReason reason, int32_t, int32_t division, int32_t change, int32_t players) {
                           // Kept as reason, division, change and players, in that order. In the
                           // end-of-period record the second value is the player's place, as the
                           // period result test expects.
                           posted.push_back(std::string(ToString(reason)) + " " + std::to_string(division) + " " +
                                            std::to_string(change) + " " + std::to_string(players));
                       }});
          }) {
        RegisterRankTypes();
        Player().Data()->set_pranklv(2);
    }
    // Panels are closed and given time to finish here, while the members the hooks write to still
    // exist; those are destroyed right after this body, before the base.
    ~RankPanelsScreen() override {
        m_manager->CloseAll();
        Settle(5);
    }

    static platform::Task<void> Done() { co_return; }
    PlayerRankController& Ladder() { return *PlayerRankController::Of(Player()); }
    // Dereferences the lookup without a check, so level must be a division the content has; the
    // tests ask for 2.
    const cfg::PBEVPLaerderboardDivisionItem& Division(int32_t level) { return *Ladder().DivisionConfig(level); }
    // The period ended with the player on `place` of a group of 30.
    void EndPeriod(int32_t place) {
        ::pb::GetUserRankDataReply board;
        // Scores fall from 900 to 871, so the rows are in ladder order. They carry no user id: the
        // player's place comes from set_rank alone.
        for (int i = 0; i < 30; ++i) {
            board.add_rankdata()->mutable_base()->set_score(900 - i);
        }
        board.set_rank(place);
        Ladder().curRankData = board;
    }

    social::rank::test::ScriptedRankServer server;
    std::vector<std::vector<int32_t>> claims;
    std::vector<std::string> posted;
};

constexpr std::string_view kResult = PlayerRankResultPanel::kUIName;

// Each case starts in division 2. Place 3 lies within 1 to 5 and moves up to division 3, place 27
// lies within 26 to 30 and drops to 1, and place 12 lies in neither range and stays.
TEST_F(RankPanelsScreen, ThePeriodResultMovesTheDivisionAndClosesOnlyAfterThePause) {
    // The content's division 2 promotes places 1 to 5 and relegates 26 to 30.
    const struct {
        int32_t place;
        RankLvStatus status;
        int32_t after;
        const char* shown;
        const char* golden;
    } cases[] = {
        {3, RankLvStatus::RankUp, 3, "Root/rankUpRoot", "UI_PlayerRankResultPanel_up"},
        {12, RankLvStatus::RankEqual, 2, "Root/rankEqualRoot", nullptr},
        {27, RankLvStatus::RankDown, 1, "Root/rankDownRoot", "UI_PlayerRankResultPanel_down"},
    };
    for (const auto& c : cases) {
        // The case before may have moved the save's division, so it is put back; without this the
        // place 12 case would start from 3.
        Player().Data()->set_pranklv(2);
        EndPeriod(c.place);
        posted.clear();
        m_manager->Push(kResult, PlayerRankResultPanel::OpenParam{.divisionConfig = Division(2)});
        Settle(30);
        auto* panel = m_manager->Get<PlayerRankResultPanel>(std::string(kResult));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->rankStatus, c.status) << c.place;
        EXPECT_EQ(Player().Data()->pranklv(), c.after) << c.place;
        EXPECT_EQ(panel->toDivision.division(), c.after);
        EXPECT_EQ(panel->fromDivision.division(), 2);
        // Exactly one of the three roots may be active, so the other two are checked as hidden.
        for (const char* root : {"Root/rankUpRoot", "Root/rankEqualRoot", "Root/rankDownRoot"}) {
            EXPECT_EQ(ActiveAt(kResult, root), std::string_view(root) == c.shown) << c.place << " " << root;
        }
        // The status goes into the record as the number of its enum value, and 30 is the size of
        // the board EndPeriod built.
        EXPECT_EQ(posted, std::vector<std::string>{"PRankEnd " + std::to_string(c.place) + " " +
                                                   std::to_string(static_cast<int>(c.status)) + " 30"});
        // A tap before canClose is set must leave the panel open; after the further wait below,
        // the same tap closes it.
        Tap(kResult, "Root/skipBtn", 10);
        EXPECT_NE(m_manager->GetPanel(kResult), nullptr) << "the skip waits for the pause";
        Settle(90);
        EXPECT_TRUE(panel->canClose);
        if (c.golden != nullptr) {
            ExpectMatchesGolden(Shoot(), Golden(c.golden), c.golden);
        }
        Tap(kResult, "Root/skipBtn");
        EXPECT_EQ(m_manager->GetPanel(kResult), nullptr);
    }
}

// Place 2 is in the promoted range, so with no OpenParam given the saved division 2 becomes 3.
TEST_F(RankPanelsScreen, WithoutAParameterTheSavesDivisionSettlesAndAnUnknownOneClosesAtOnce) {
    EndPeriod(2);
    m_manager->Push(kResult);
    Settle(30);
    auto* panel = m_manager->Get<PlayerRankResultPanel>(std::string(kResult));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rankStatus, RankLvStatus::RankUp);
    EXPECT_EQ(Player().Data()->pranklv(), 3);
    m_manager->Close(kResult);
    Settle(20);

    // With no division 9 in the content there is nothing to settle: the panel closes itself, the
    // save keeps 9 and no end record is posted.
    Player().Data()->set_pranklv(9); // no such division
    posted.clear();
    m_manager->Push(kResult);
    Settle(30);
    EXPECT_EQ(m_manager->GetPanel(kResult), nullptr);
    EXPECT_EQ(Player().Data()->pranklv(), 9);
    EXPECT_TRUE(posted.empty());
}

constexpr std::string_view kDes = PlayerRankDesPanel::kUIName;

TEST_F(RankPanelsScreen, TheDivisionOverviewListsEveryDivisionWithArrowsBetweenThem) {
    m_manager->Push(kDes);
    Settle(40);
    auto* panel = m_manager->Get<PlayerRankDesPanel>(std::string(kDes));
    ASSERT_NE(panel, nullptr);
    // An ASSERT, because the loop indexes names by row and a fifth item would read past the end of
    // that array.
    ASSERT_EQ(panel->items.size(), 4u);
    const char* names[] = {"Bronze League", "Silver League", "Gold League", "Diamond League"};
    for (size_t i = 0; i < panel->items.size(); ++i) {
        platform::GameObject* row = panel->items[i]->GetGameObject();
        EXPECT_TRUE(row->IsActiveSelf());
        platform::GameObject* arrow = row->Find("arrowObj");
        ASSERT_NE(arrow, nullptr);
        // Rows 0 to 2 show an arrow to the next division; row 3 has no division after it.
        EXPECT_EQ(arrow->IsActiveSelf(), i + 1 < panel->items.size()) << i;
        auto* name = row->Find("itemName")->GetComponent<platform::ui::Text>();
        EXPECT_EQ(name->GetText(), names[i]);
    }
    ExpectMatchesGolden(Shoot(), Golden("UI_PlayerRankDesPanel"), "UI_PlayerRankDesPanel");
    Tap(kDes, "Root/skipBtn");
    EXPECT_EQ(m_manager->GetPanel(kDes), nullptr);
}

constexpr std::string_view kEnter = PlayerRankEnterPanel::kUIName;

TEST_F(RankPanelsScreen, TheEntryPlayButtonGrantsTheNewcomerRewardAndLeadsToTheLevelStart) {
    m_manager->Push(kEnter);
    Settle(40);
    ASSERT_NE(m_manager->GetPanel(kEnter), nullptr);
    ExpectMatchesGolden(Shoot(), Golden("UI_PlayerRankEnterPanel"), "UI_PlayerRankEnterPanel");

    Tap(kEnter, "Root/infoBtn");
    EXPECT_NE(m_manager->GetPanel(kDes), nullptr);
    m_manager->Close(kDes);
    Settle(20);

    Tap(kEnter, "Root/playBtn", 60);
    EXPECT_EQ(m_manager->GetPanel(kEnter), nullptr);
    ASSERT_EQ(claims.size(), 1u);
    // The ids must come in this order; the counts are not recorded, so they are not checked.
    EXPECT_EQ(claims[0], (std::vector<int32_t>{12, 1})) << "row 0 of the content's newcomer reward";
    const std::vector<std::string> stack = Stack();
    // The start panel is looked for anywhere in the stack, not just on top.
    EXPECT_NE(std::find(stack.begin(), stack.end(), "UI_Match3StartPanel"), stack.end());
}

// A streak score widget over `rows` number pairs of its own.
UIRankStoreWidget* MakeStoreWidget(platform::Scene& scene, int32_t activity, bool thumbnail, int rows) {
    platform::GameObject* root = scene.CreateObject("rankScoreWidget");
    for (int i = 0; i < rows; ++i) {
        for (const char* kind : {"normal", "active"}) {
            platform::GameObject* number = root->CreateChild(std::string(kind) + std::to_string(i));
            number->CreateChild("Num")->AddComponent<platform::ui::Text>();
        }
    }
    // Switched off before the widget is added, so its fields and number lists are filled before it
    // first becomes active; the test turns it on.
    root->SetActive(false);
    auto* widget = root->AddComponent<UIRankStoreWidget>();
    widget->ActivityID = activity;
    widget->IsThumbnail = thumbnail;
    for (int i = 0; i < rows; ++i) {
        widget->normalNumbers.emplace_back(root->Find("normal" + std::to_string(i)));
        widget->activeNumbers.emplace_back(root->Find("active" + std::to_string(i)));
    }
    return widget;
}

// The activity picks which saved streak is read: 9 for the player rank, the guild battle's own, or
// the plain winning streak of 4 for activity 1. The full form marks one row, and a streak of 9
// lies past the table and marks the last, row 4. The small form shows the reached score as a
// number instead.
TEST_F(RankPanelsScreen, TheStreakWidgetMarksTheRowTheFollowedStreakReaches) {
    // The content's streak table: (0: 10) (1: 12) (2: 14) (3: 16) (5: 20).
    Player().Data()->set_player_rank_winning_streak(9);
    Player().Data()->set_gvg_winning_streak(2); // no guild battle runs: read as 0
    Player().Data()->set_winningstreak(4);
    const struct {
        int32_t activity;
        bool thumbnail;
        // Used by the full form only; the small form's cases hold -1.
        int marked;          // the full form's marked row
        const char* numbers; // the small form's number
    } cases[] = {
        {UIRankStoreWidget::kPlayerRankActivity, false, 4, nullptr}, // a streak past the table: the last row
        {UIRankStoreWidget::kGvgActivity, false, 0, nullptr},
        {1, false, 4, nullptr},
        {UIRankStoreWidget::kPlayerRankActivity, true, -1, "20"},
        {1, true, -1, "16"}, // streak 4 reaches the row of 3, not the position 4
    };
    for (const auto& c : cases) {
        UIRankStoreWidget* widget = MakeStoreWidget(Scene(), c.activity, c.thumbnail, 5);
        widget->GetGameObject()->SetActive(true);
        Settle(2);
        platform::GameObject* root = widget->GetGameObject();
        for (int i = 0; i < 5; ++i) {
            auto* active = root->Find("active" + std::to_string(i));
            const std::string shown = active->Find("Num")->GetComponent<platform::ui::Text>()->GetText();
            // The small form writes the same number into all five rows, so there is no marked row
            // to check. A streak of 4 gives 16, from the row of 3, the highest one not above 4.
            if (c.thumbnail) {
                EXPECT_EQ(shown, c.numbers) << c.activity << " row " << i;
                continue;
            }
            // On each row the normal and active objects are opposites: with row 4 marked, active4
            // shows and normal4 hides, and rows 0 to 3 are the other way round.
            EXPECT_EQ(active->IsActiveSelf(), i == c.marked) << c.activity << " row " << i;
            EXPECT_EQ(root->Find("normal" + std::to_string(i))->IsActiveSelf(), i != c.marked);
            EXPECT_EQ(shown, std::to_string(std::array{10, 12, 14, 16, 20}[i]));
        }
        platform::Destroy(root);
    }
}

} // namespace
} // namespace orvel::test
