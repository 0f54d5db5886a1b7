/*
 * Builds the configuration tables and player state that the level tests run on, and points the
 * static UI and level services at them for the length of one test. The test's choices arrive as a
 * LevelTables value, which is turned into named assets while the player fixture is being
 * constructed. The constructor then adds the background items, loads the player, installs the
 * services and clears the background and mode state, in that order. The destructor undoes the
 * shared part, so a following test doesn't meet pointers into a destroyed fixture. Test classes
 * derive from the fixture and may pass their own tables.
 */
#pragma once
// The level screens' logic over a loaded player state (the player tests' fixture): a main level list of
// ten levels whose modes are given by the test, gold levels every fifth level from level 6 (a list of
// two), thirty infinity levels, background
// items and rows, the rating tables, and the level services' preferences and clock installed.

#include "player/PlayerFixture.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/modes/UILevelModeController.h"
#include "ui/level/seams/LevelServices.h"

#include "PBItem.pb.h"
#include "PBLevelList.pb.h"
#include "PBLevelRates.pb.h"
#include "PBRateRule.pb.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace orvel::ui::level::test {

namespace cfg = ::Orvel::Match3::Config;

// A plain value that a test fills in before the fixture is built. Changing it afterwards has no
// effect on the assets, since they are made once, in the fixture's constructor.
struct LevelTables {
    // Mode of main levels 1 to 10 (absent: Normal).
    std::map<int32_t, int32_t> modes;
    // Background rows (id, level); each also gets an item, of sub-type 5 when `levelUnlocked`.
    struct Bg {
        int32_t id;
        int32_t level = 0;
        bool levelUnlocked = false;
        int32_t initNum = 0;
        int32_t order = 0;
    };
    // The values follow the field order id, level, levelUnlocked, initNum, order, so {64, 1,
    // false, 1, 1} starts with one owned and {65, 11, true} becomes a sub-type 5 item of level 11.
    // A new field belongs at the end of Bg, or these rows shift.
    std::vector<Bg> bgs = {{60}, {61}, {62}, {63}, {64, 1, false, 1, 1}, {65, 11, true}, {66, 21, true}};
    // Level 4 has a row with rate 0 while level 5 has no row at all, so both situations are
    // present in the table.
    std::map<int32_t, float> levelRates = {{3, 2.2f}, {4, 0.0f}};
    // Rating rule: observe 5, K 32, X 400, level factor 1000.
    int32_t observeCount = 5;
    int32_t mainLevels = 10;
    // Further tables of a test.
    std::vector<orvel::test::FixtureAsset> extraTables = {};
};

class LevelFixture : public ::testing::Test {
protected:
    // The table value is moved into m_tables first, and MakeTables reads that member and not the
    // moved-from parameter.
    explicit LevelFixture(LevelTables tables = {}) : m_tables(std::move(tables)), m_players(MakeTables(m_tables)) {
        AddBackgroundItems();
        m_player = &m_players.MakeLoaded();
        UIServices::SetPlayer(m_player);
        UIServices::SetConfigs(m_players.configs.get());
        LevelServices::SetPrefs(m_players.prefs.get());
        LevelServices::SetClock(&m_players.clock);
        UIMatch3BG::Reset();
        UILevelModeController::Instance().Reset();
    }
    // This body runs before the members are destroyed, so the player, configs, prefs and clock
    // still exist while the shared state lets go of them.
    ~LevelFixture() override {
        UILevelModeController::Instance().Reset();
        UIMatch3BG::Reset();
        LevelServices::Reset();
        UIServices::SetPlayer(nullptr);
        UIServices::SetConfigs(nullptr);
    }

    player::PlayerData& Player() { return *m_player; }
    platform::prefs::Preferences& Prefs() { return *m_players.prefs; }
    // Writes the record's field directly, so no level-changed event fires. Tests that need the
    // event raise the level through the player state.
    void SetLevel(int32_t level) { m_player->Data()->set_level(level); }

    // Static because it runs in the constructor's initialiser list, before m_players exists; it
    // may use nothing but its argument.
    static std::vector<orvel::test::FixtureAsset> MakeTables(const LevelTables& tables) {
        cfg::PBLevelList list;
        for (int32_t level = 1; level <= tables.mainLevels; ++level) {
            cfg::PBLevelInfo* info = list.add_levels();
            info->set_name(std::to_string(level));
            const auto mode = tables.modes.find(level);
            info->set_mode(mode != tables.modes.end() ? mode->second : 0);
            info->add_goals()->set_chip_id(1);
            info->mutable_goals(0)->set_number(10);
        }
        cfg::PBLevelList gold;
        gold.add_levels()->set_name("1");
        gold.add_levels()->set_name("2");
        cfg::PBLevelList infinity;
        for (int32_t level = 1; level <= 30; ++level) {
            infinity.add_levels()->set_name(std::to_string(level));
        }
        cfg::PBGoldLevelIntervals intervals;
        // With effect level 1 and interval 5 the first gold level is 1 + 5 = 6, then 11, 16 and so
        // on.
        auto* interval = intervals.add_intervals();
        interval->set_effectlevel(1);
        interval->set_interval(5);
        cfg::PBLevelBGs bgs;
        for (const LevelTables::Bg& bg : tables.bgs) {
            cfg::PBLevelBG* row = bgs.add_bgs();
            row->set_id(bg.id);
            row->set_bg("BG_" + std::to_string(bg.id));
            row->set_bgm("BGM_" + std::to_string(bg.id));
            row->set_level(bg.level);
        }
        cfg::PBLevelRates rates;
        // The map's operator[] inserts a missing row, so the first of the two writes creates it
        // and the second fills the same row.
        for (const auto& [level, rate] : tables.levelRates) {
            (*rates.mutable_level_rates())[level].set_level_id(level);
            (*rates.mutable_level_rates())[level].set_level_rate(rate);
        }
        cfg::PBRateRule rule;
        rule.set_observecount(tables.observeCount);
        rule.set_referencescore(40);
        rule.set_juniorinitialscore(800.0f);
        rule.set_seniorinitialscore(1200.0f);
        rule.set_levelfactor(1000.0f);
        rule.set_k(32.0f);
        rule.set_x(400.0f);
        // The asset names tell the three level lists apart: main is the numbered list, main4 the
        // gold one and main3 the infinity one.
        std::vector<orvel::test::FixtureAsset> assets = {player::test::Table("PBLevelList_main", list),
                                                         player::test::Table("PBLevelList_main4", gold),
                                                         player::test::Table("PBLevelList_main3", infinity),
                                                         player::test::Table("PBGoldLevelIntervals", intervals),
                                                         player::test::Table("PBLevelBGs", bgs),
                                                         player::test::Table("PBLevelRates", rates),
                                                         player::test::Table("PBRateRule", rule)};
        assets.insert(assets.end(), tables.extraTables.begin(), tables.extraTables.end());
        return assets;
    }

    // Background items join the test catalogue before the player state first reads it.
    void AddBackgroundItems() {
        // The fatal assertion below needs a function returning void, which a constructor is not;
        // that is why this step is a method of its own.
        auto* items = m_players.configs->Get<cfg::PBItems>();
        ASSERT_NE(items, nullptr);
        for (const LevelTables::Bg& bg : m_tables.bgs) {
            auto* entry = items->add_items();
            // Item and background row share one id, so owning background 65 shows as prop 65 in
            // the player record.
            entry->set_key(bg.id);
            cfg::PBItem& item = *entry->mutable_value();
            item.set_id(bg.id);
            item.set_type(cfg::EItemType_Match3BG);
            item.set_subtype(bg.levelUnlocked ? 5 : 0);
            item.set_init_num(bg.initNum);
            item.set_order(bg.order);
        }
    }

    // Members are constructed in declaration order, and m_players is built from m_tables, so
    // m_tables has to stay first.
    LevelTables m_tables;
    player::test::PlayerFixture m_players;
    player::PlayerData* m_player = nullptr;
};

} // namespace orvel::ui::level::test
