// The infinite level's panels from the game's built content, tapped through their prefabs: the board with
// and without the player, the position change notice, renaming through the one name rule, the rank list,
// and their stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R InfiniteLevelScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/infinite_level/InfiniteLevelController.h"
#include "liveops/infinite_level/InfiniteLevelPanels.h"
#include "liveops/infinite_level/InfiniteLevelRankList.h"
#include "platform/ui/widgets/InputField.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "support/GoldenImage.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace liveops::infinite_level;

constexpr std::string_view kMain = "UI_InfiniteLevelMainPanel";
constexpr std::string_view kChange = "UI_InfiniteLevelChangePanel";
constexpr std::string_view kRename = "UI_InfiniteLevel_Renaming";

// Ids follow the order given (u1, u2, ...) and nothing is sorted here, so a test must list its
// rows from first place down.
ui::level::RankRows Board(std::initializer_list<std::pair<const char*, int32_t>> rows) {
    ui::level::RankRows board;
    int i = 0;
    for (const auto& [name, score] : rows) {
        ::pb::PackRankData& row = board.emplace_back();
        row.mutable_base()->set_userid("u" + std::to_string(++i));
        row.mutable_base()->set_name(name);
        row.mutable_base()->set_score(score);
    }
    return board;
}

class InfiniteLevelScreen : public LevelPanelContentTest {
protected:
    // The panel types are registered before a test pushes its first panel. The name Ava is what
    // the pinned row and the rename field are expected to show.
    InfiniteLevelScreen() {
        RegisterInfiniteLevelPanelTypes();
        RegisterRankListTypes();
        Player().SetUserName("Ava");
    }
    // Settle comes before the lookup, so the tests read the panel after it has been laid out. A
    // failed ASSERT here leaves only this helper, not the test.
    void OpenBoard(ui::level::RankRows rows) {
        m_manager->Push(kMain, std::move(rows));
        Settle();
        ASSERT_NE(m_manager->GetPanel(kMain), nullptr);
    }
    // Counts active children only, since the content may also hold rows that are not in use.
    int ShownRows() {
        platform::GameObject* content = Find(kMain, "Root/Board/ScrollView/Content");
        int shown = 0;
        for (size_t i = 0; i < content->GetChildCount(); ++i) {
            shown += content->GetChild(i)->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(InfiniteLevelScreen, ABoardOfThreeWithoutThePlayerPinsHerRowUnrankedAndShowsTwoEmptyPlaces) {
    // None of the ids u1 to u3 is the player's, so her pinned row has to be built without a board
    // row: a dash for the rank and a score of 0. The second name already holds an escape sequence,
    // which must be neither decoded nor escaped a second time.
    OpenBoard(Board({{"Mira", 40}, {"&lt;Jo", 31}, {"Lola", 12}}));
    EXPECT_EQ(ShownRows(), 3);
    EXPECT_FALSE(ActiveAt(kMain, "Root/Board/NoExist"));
    EXPECT_EQ(TextAt(kMain, "Root/Board/RankItem/RankText"), "-");
    EXPECT_EQ(TextAt(kMain, "Root/Board/RankItem/UserName"), "Ava");
    EXPECT_EQ(TextAt(kMain, "Root/Board/RankItem/Score"), "0");
    EXPECT_FALSE(ActiveAt(kMain, "Root/Board/RankItem/RewardBoxButton/RewardBox")) << "an unranked row has no box";
    EXPECT_EQ(TextAt(kMain, "Root/Left/Place2/LeftName2"), "&lt;Jo") << "a name is shown as written";
    std::vector<std::string> cards;
    platform::GameObject* content = Find(kMain, "Root/Board/ScrollView/Content");
    for (size_t i = 0; i < content->GetChildCount(); ++i) {
        platform::GameObject* row = content->GetChild(i);
        // Inactive rows are skipped, so the ids collected are those of the shown rows, in board
        // order.
        const auto* card = row->IsActiveSelf()
                               ? row->Find("AvatarBack")->GetComponent<profile::widgets::UIUserCardBtnTrigger>()
                               : nullptr;
        if (card != nullptr) {
            cards.push_back(card->UserID);
        }
    }
    EXPECT_EQ(cards, (std::vector<std::string>{"u1", "u2", "u3"})) << "each head opens its player's card";
    // Three rows fill places 1 to 3, so place 3 shows its name while 4 and 5 show their empty
    // sign; the two must never be visible together.
    for (const auto& [place, shown] : {std::pair{3, true}, {4, false}, {5, false}}) {
        const std::string at = "Root/Left/Place" + std::to_string(place) + "/";
        EXPECT_EQ(ActiveAt(kMain, at + "LeftName" + std::to_string(place)), shown) << place;
        EXPECT_EQ(ActiveAt(kMain, at + "LeftEmpty" + std::to_string(place)), !shown) << place;
    }
    EXPECT_FALSE(ActiveAt(kMain, "Root/PreviewButton"));
    // Taken before any tap, so that the info panel is not in the picture.
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_InfiniteLevelMainPanel.png",
        "UI_InfiniteLevelMainPanel");
    Tap(kMain, "Root/Infobutton");
    ASSERT_NE(m_manager->GetPanel("UI_InfiniteLevelInfoPanel"), nullptr);
    Tap("UI_InfiniteLevelInfoPanel", "Root/CloseButton");
    Tap(kMain, "Root/CloseButton");
    EXPECT_EQ(m_manager->GetPanel(kMain), nullptr);
}

// The figures of the first places wear the looks of their rows (numbers only, other parts skipped); a row
// without a look leaves its figure bare.
TEST_F(InfiniteLevelScreen, TheFirstPlacesFiguresWearTheirRowsLooks) {
    namespace looks = meta::makeup::looks;
    // The lookups are shared beyond this test and capture the fixture, so they must be installed
    // before the board dresses its figures and replaced with empty ones at the end, before the
    // fixture is gone.
    looks::LooksServices::Install({.item = [this](int32_t id) { return m_configs->GetItem(id); },
                                   .events = [this] { return m_configs->Get<looks::cfg::PBKxMakeUpEvents>(); }});
    ui::level::RankRows rows = Board({{"Mira", 40}, {"Jade", 31}});
    // Three parts, of which the word is skipped and the two numbers remain, hence two dressed
    // layers. The second row gets no look at all and must give 0.
    rows[0].set_otherdata("3001,glitter,3023");
    OpenBoard(std::move(rows));
    const auto dressed = [this](int place) {
        const std::string at = "Root/Left/Place" + std::to_string(place) + "/LeftMakeUp" + std::to_string(place);
        int layers = 0;
        for (auto* layer : Find(kMain, at)->GetComponentsInChildren<meta::makeup::looks::MakeUpLoader>(true)) {
            // A loader counts only when it carries a make-up, so the bare layers of a figure add
            // nothing.
            layers += layer->CurrentMakeUp() != nullptr ? 1 : 0;
        }
        return layers;
    };
    EXPECT_EQ(dressed(1), 2) << "the hair and the dress";
    EXPECT_EQ(dressed(2), 0) << "no look, no change";
    looks::LooksServices::Install({});
}

TEST_F(InfiniteLevelScreen, AnEmptyBoardShowsItsMarkerAndThePlayersPlaceIsPinned) {
    OpenBoard({});
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_TRUE(ActiveAt(kMain, "Root/Board/NoExist"));
    // The pinned row is hidden when the board has no rows at all; a board with rows but without
    // the player keeps it and shows a dash.
    EXPECT_FALSE(ActiveAt(kMain, "Root/Board/RankItem"));
    Tap(kMain, "Root/CloseButton");

    ui::level::RankRows board = Board({{"Mira", 40}, {"Lola", 12}});
    // Only the id is changed and the row's name stays Lola, so the player is recognised by id and
    // not by name.
    board[1].mutable_base()->set_userid(Player().UserId());
    OpenBoard(board);
    EXPECT_EQ(TextAt(kMain, "Root/Board/RankItem/RankText"), "2");
    EXPECT_TRUE(ActiveAt(kMain, "Root/Board/RankItem/BgSelf"));
    Tap(kMain, "Root/Board/RankItem/RewardBoxButton");
    EXPECT_NE(ui::TooltipManager::Instance()->GetGameObject()->GetComponentInChildren<ui::Tooltip>(), nullptr)
        << "the box of place 2 tells its tier";
}

TEST_F(InfiniteLevelScreen, TheChangeNoticeTurnsItsArrowAndEscapesTheNameInItsColourTag) {
    // A smaller number is a better place: 7 to 4 is a rise and turns the arrow by 180 degrees, 4
    // to 7 is a fall and leaves it at 0.
    const struct {
        int32_t from;
        int32_t to;
        const char* title;
        float arrow;
    } cases[] = {{7, 4, "Up the board!", 180.0f}, {4, 7, "Overtaken!", 0.0f}};
    for (const auto& c : cases) {
        ui::level::InfiniteRankChange change;
        change.RankData.mutable_base()->set_name("Ava<3");
        change.CurrentRank = c.to;
        change.PrevRank = c.from;
        m_manager->Push(kChange, change);
        Settle();
        EXPECT_EQ(TextAt(kChange, "Root/Header/title"), c.title);
        EXPECT_EQ(Find(kChange, "Root/Arrow")->GetComponent<platform::ui::Transform>()->GetLocalEulerAngles().z,
                  c.arrow);
        EXPECT_EQ(TextAt(kChange, "Root/Name"), "Ava<3");
        // Only the rise is compared with a stored picture; the fall is covered by its title and
        // arrow angle.
        if (c.to == 4) {
            ExpectMatchesGolden(Shoot(),
                                std::filesystem::path(ORVEL_SOURCE_DIR) /
                                    "tests/fixtures/screens/UI_InfiniteLevelChangePanel.png",
                                "UI_InfiniteLevelChangePanel");
        }
        Tap(kChange, "Root/OkButton");
        EXPECT_EQ(m_manager->GetPanel(kChange), nullptr);
    }
    // Angle brackets in the name are escaped so that it cannot open or close a tag inside the
    // colour tag around it.
    EXPECT_EQ(HighlightedName("A<b>"), "<color=\"red\">A&lt;b&gt;</color>");
}

TEST_F(InfiniteLevelScreen, RenamingStoresTheNameThroughTheNameRuleAndRefusesAnEmptyOne) {
    m_manager->Push(kRename);
    Settle();
    EXPECT_EQ(m_manager->Get<UIInfiniteLevelRenaming>(kRename)->InputName(), "Ava");
    // Taken before the field is edited, so the picture shows the player's current name.
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_InfiniteLevel_Renaming.png",
        "UI_InfiniteLevel_Renaming");
    auto* field = Find(kRename, "Root/InputText")->GetComponent<platform::ui::InputField>();
    // Three spaces trim to nothing, which must count as empty: the panel stays open and the old
    // name is kept.
    field->SetText("   ");
    Tap(kRename, "Root/Confirm");
    EXPECT_NE(m_manager->GetPanel(kRename), nullptr) << "an empty name is refused";
    EXPECT_EQ(Player().UserName(), "Ava");
    // Trimming has to come before the cut. The first 16 units of the trimmed text end in Rosew,
    // while cutting the raw text first would spend two units on the leading spaces and leave
    // Clementine Ros.
    field->SetText("  Clementine Rosewood-Smith  ");
    Tap(kRename, "Root/Confirm");
    EXPECT_EQ(m_manager->GetPanel(kRename), nullptr);
    EXPECT_EQ(Player().UserName(), "Clementine Rosew") << "trimmed and cut to 16 units";
}

TEST_F(InfiniteLevelScreen, TheRankListAlternatesItsRowsAndMarksThePlayer) {
    m_manager->Push("UI_InfinitelevelRank");
    Settle();
    auto* list = m_manager->Get<UIInfinitelevelRank>("UI_InfinitelevelRank");
    ASSERT_NE(list, nullptr);
    // The panel was pushed without rows, so it starts with its empty sign until Show is called.
    EXPECT_TRUE(ActiveAt("UI_InfinitelevelRank", "Root/Empty"));
    // The second entry carries the player's own id, which is what brings out her tag; the first
    // one must stay without it.
    list->Show({{1, 50, "Mira", "u1"}, {1234, 7, "Ava", Player().UserId()}});
    Settle();
    platform::GameObject* rows = Find("UI_InfinitelevelRank", "Root/List");
    // Two entries give three children, so child 0 is not one of them and the shown rows start at
    // index 1.
    ASSERT_EQ(rows->GetChildCount(), 3u);
    platform::GameObject* second = rows->GetChild(2);
    EXPECT_EQ(second->FindChild("Rank")->GetComponent<platform::ui::Text>()->GetText(), "1234") << "no separators";
    // The background alternates by position: the second row takes the black one and must hide the
    // white one.
    EXPECT_FALSE(second->FindChild("White")->IsActiveSelf());
    EXPECT_TRUE(second->FindChild("Black")->IsActiveSelf());
    EXPECT_TRUE(second->FindChild("PlayerTag")->IsActiveSelf());
    EXPECT_FALSE(rows->GetChild(1)->FindChild("PlayerTag")->IsActiveSelf());
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_InfinitelevelRank.png",
                        "UI_InfinitelevelRank");
}

TEST(InfiniteLevelRewardTips, TheTooltipCountsPlacesToTheNextTierOrFromThePlayer) {
    ::Orvel::Match3::Config::PBInfiniteLevelRewardConfig tiers;
    // The last band runs to INT32_MAX, so each rank from 1 up has a tier until it is removed
    // below.
    const std::vector<std::vector<int32_t>> ranges = {{1}, {2, 3}, {4, 10}, {11, INT32_MAX}};
    for (size_t i = 0; i < ranges.size(); ++i) {
        auto* row = tiers.add_rewards();
        row->set_id(static_cast<int32_t>(i + 1));
        for (const int32_t r : ranges[i]) {
            row->add_range(r);
        }
    }
    // rank is the place whose box is asked about, self the player's own. When they are equal the
    // number is the distance to the end of the next better tier: 6 - 3 = 3, and 2 - 1 = 1; first
    // place has none and gives -1. For a better place it is the distance from the player, 6 - 2 =
    // 4. For a worse place, or with self at INT32_MAX, it is the rank itself.
    const struct {
        int32_t rank;
        int32_t self;
        RewardTip tip;
    } cases[] = {
        {1, 1, {"UI_InfinityLevel_rewardtips1", -1}},
        {6, 6, {"UI_InfinityLevel_rewardtips2", 3}}, // 6, 5 and 4 share a tier
        {2, 2, {"UI_InfinityLevel_rewardtips2", 1}},
        {2, 6, {"UI_InfinityLevel_rewardtips3", 4}},
        {8, 6, {"UI_InfinityLevel_rewardtips4", 8}},
        {3, INT32_MAX, {"UI_InfinityLevel_rewardtips4", 3}},
        {INT32_MAX, INT32_MAX, {"UI_InfinityLevel_rewardtips2", INT32_MAX - 10}}, // bounded, as counted rank by rank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RewardTipOf(c.rank, c.self, &tiers), c.tip) << c.rank << " / " << c.self;
    }
    // With the last band gone the tiers end at 10, so ranks 11 and 12 are both without one and 12
    // - 10 = 2 places lead to the next tier.
    tiers.mutable_rewards()->RemoveLast(); // ranks past 10 have no tier: the gap counts as one stretch
    EXPECT_EQ(RewardTipOf(12, 12, &tiers), (RewardTip{"UI_InfinityLevel_rewardtips2", 2}));
}

} // namespace
} // namespace orvel::test
