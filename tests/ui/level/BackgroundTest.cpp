// The level backgrounds: which scene and music each level type and mode gets, the player's choice, the
// backgrounds granted on the way, and the fallbacks of a thin configuration.

#include "LevelFixture.h"
#include "shell/config/ConfigManager.h"

#include <string>
#include <vector>

namespace orvel::ui::level::test {
namespace {

class BackgroundTest : public LevelFixture {
protected:
    BackgroundTest() : LevelFixture(Tables()) {}
    static LevelTables Tables() {
        LevelTables tables;
        tables.modes = {{2, 1}, {3, 2}};
        return tables;
    }
    int32_t Owned(int32_t id) { return Player().GetProp(id); }
};

// Main levels 1, 2 (hard), 3 (super hard), 6 (gold: every fifth level from 6); past level 10 infinity (11 is gold).
TEST_F(BackgroundTest, ScenePerLevelTypeModeAndChoice) {
    struct Case {
        int32_t level;
        int32_t choice;
        std::string res;
        std::string music;
    };
    const std::vector<Case> cases = {
        {1, 0, "Match3BG/BG_64", "BGM_64"},   {1, 65, "Match3BG/BG_65", "BGM_65"}, {2, 65, "Match3BG/BG_62", "BGM_62"},
        {3, 65, "Match3BG/BG_63", "BGM_63"},  {6, 65, "Match3BG/BG_60", "BGM_60"}, {12, 0, "Match3BG/BG_61", "BGM_61"},
        {12, 66, "Match3BG/BG_66", "BGM_66"}, {1, 99, "Match3BG/BG_64", "BGM_64"}, // a choice without a row
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        Player().Data()->set_match_bg_id(c.choice);
        EXPECT_EQ(UIMatch3BG::GetBGRes(), c.res) << "level " << c.level << " choice " << c.choice;
        EXPECT_EQ(UIMatch3BG::GetBGMusic(), c.music) << "level " << c.level << " choice " << c.choice;
    }
}

TEST_F(BackgroundTest, ForcedBackgroundsAreGrantedOnFirstUse) {
    SetLevel(2);
    ASSERT_EQ(Owned(62), 0);
    UIMatch3BG::GetLevelBG();
    EXPECT_EQ(Owned(62), 1);
    UIMatch3BG::GetLevelBG();
    EXPECT_EQ(Owned(62), 1) << "granted once";
}

TEST_F(BackgroundTest, LevelUnlockedBackgroundsUpToALevel) {
    UIMatch3BG::UnlockBG(10);
    EXPECT_EQ(Owned(65), 0);
    UIMatch3BG::UnlockBG(30);
    EXPECT_EQ(Owned(65), 1);
    EXPECT_EQ(Owned(66), 1);
    EXPECT_EQ(Owned(62), 0) << "only level-unlocked backgrounds";
    UIMatch3BG::UnlockBG(30);
    EXPECT_EQ(Owned(66), 1);
}

TEST_F(BackgroundTest, LevelListBackgroundIsTheFirstRowReached) {
    // Rows in table order: 60..63 have level 0, so every level from 0 reaches the first row.
    ASSERT_NE(UIMatch3BG::GetLevelBG(5), nullptr);
    EXPECT_EQ(UIMatch3BG::GetLevelBG(5)->id(), 60);
    EXPECT_EQ(UIMatch3BG::GetLevelBG(-3)->id(), 60) << "no row reached: the first row";
}

// The tables point into the installed manager's tables: another manager (a new game in the same process, a
// benchmark's next run) has them built again from its own, with no Reset in between.
TEST_F(BackgroundTest, AnotherConfigManagerHasTheTablesBuiltFromItsOwnTables) {
    const auto itemOf = [](shell::ConfigManager& configs, int32_t id) -> const cfg::PBItem* {
        for (const auto& entry : configs.Get<cfg::PBItems>()->items()) {
            if (entry.value().id() == id) {
                return &entry.value();
            }
        }
        return nullptr;
    };
    ASSERT_EQ(UIMatch3BG::GetAllBgs().size(), 7u);
    {
        shell::ConfigManager other(*m_players.catalog);
        *other.Get<cfg::PBItems>() = *m_players.configs->Get<cfg::PBItems>();
        UIServices::SetConfigs(&other);
        const std::vector<Match3BgData>& all = UIMatch3BG::GetAllBgs();
        ASSERT_EQ(all.size(), 7u);
        EXPECT_EQ(all.back().item, itemOf(other, 64));
        EXPECT_NE(all.back().item, itemOf(*m_players.configs, 64));
        ASSERT_NE(UIMatch3BG::GetLevelBG(5), nullptr);
        EXPECT_EQ(UIMatch3BG::GetLevelBG(5), &other.Get<cfg::PBLevelBGs>()->bgs(0));
        UIServices::SetConfigs(nullptr);
    }
    EXPECT_TRUE(UIMatch3BG::GetAllBgs().empty()) << "no manager, no tables";
    UIServices::SetConfigs(m_players.configs.get());
    ASSERT_EQ(UIMatch3BG::GetAllBgs().size(), 7u);
    EXPECT_EQ(UIMatch3BG::GetAllBgs().back().item, itemOf(*m_players.configs, 64));
    EXPECT_EQ(UIMatch3BG::GetBGRes(), "Match3BG/BG_64");
}

TEST_F(BackgroundTest, SelectorListIsSortedByOrderAndChoiceIsSaved) {
    const std::vector<Match3BgData>& all = UIMatch3BG::GetAllBgs();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.back().item->id(), 64) << "order 1 after the order-0 items";
    const int saves = m_players.store.saves;
    UIMatch3BG::SetPlayerSelect(65);
    EXPECT_EQ(UIMatch3BG::PlayerSelect(), 65);
    EXPECT_GT(m_players.store.saves, saves);
    EXPECT_TRUE(Player().NeedUpload());
}

// Only gold and hard rows, no starting background: the choice falls through to the default scenes.
class ThinBackgroundTest : public LevelFixture {
protected:
    ThinBackgroundTest() : LevelFixture(Tables()) {}
    static LevelTables Tables() {
        LevelTables tables;
        tables.modes = {{2, 1}};
        tables.bgs = {{62, 5}, {65, 1, true}};
        return tables;
    }
};

TEST_F(ThinBackgroundTest, NoStartingBackgroundUsesTheDefaultScene) {
    struct Case {
        int32_t level;
        std::string res;
        std::string music;
    };
    const std::vector<Case> cases = {
        // Normal main level: no 64, no start: the level-list row (62 has level 5, 65 level 1).
        {1, "Match3BG/BG_65", "BGM_65"},
        {2, "Match3BG/BG_62", "BGM_62"},
        // Gold without row 60: the default gold scene and music.
        {6, "Match3BG/UI_BG_wings", "BGM_Battle"},
        {12, "Match3BG/UI_BG_TwoGay", "BGM_Battle_Diamond"},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        EXPECT_EQ(UIMatch3BG::GetBGRes(), c.res) << "level " << c.level;
        EXPECT_EQ(UIMatch3BG::GetBGMusic(), c.music) << "level " << c.level;
    }
    EXPECT_EQ(Player().GetProp(65), 1) << "the fall-through grants the level-1 backgrounds";
}

} // namespace
} // namespace orvel::ui::level::test
