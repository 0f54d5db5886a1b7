// Rules of the shared tables: server errors, pop-up priorities, languages, sprite infos, constants and
// settings, loading tips, achievements and random names.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/AchievementTables.h"
#include "schema/config/LanguageTable.h"
#include "schema/config/PopViewTable.h"
#include "schema/config/RandomNameTables.h"
#include "schema/config/ServerErrorTable.h"
#include "schema/config/SettingsTables.h"
#include "schema/config/SpriteInfoTable.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace sc = schema::config;
using platform::log::Capture;
using sc::ItemCount;

// ---- server errors ----

const char* const kErrors = R"(
    items { key: 107 value { id: 107 text: "ERR_net" error_level: 1 } }
    items { key: 120 value { id: 120 text: "ERR_session" error_level: 2 } }
    items { key: 130 value { id: 147 text: "ERR_guild_full" error_level: 2 } }
    items { key: 147 value { id: 146 text: "ERR_other" error_level: 2 } }
    items { key: 150 value { id: 150 text: "ERR_restart" error_level: 3 } }
    items { key: 160 value { id: 160 text: "ERR_quiet" error_level: 4 } })";

// The row's level picks the handling: 1 is a toast, 2 a prompt that closes the panels, 3 a prompt
// that restarts the game, 4 nothing. A row whose id is 147 is the exception and gets its own title
// and a button that only closes.
TEST(ServerErrors, HandlingByLevel) {
    const auto table = Table<cfg::ServerError>(kErrors);
    using Kind = sc::ServerErrorResponse::Kind;
    using Button = sc::ServerErrorResponse::Button;
    struct Case {
        int32_t code;
        Kind kind;
        const char* text;
        const char* title;
        Button button;
    };
    // Rows are found by map key but the exception goes by the id field. Code 130 finds the row
    // with id 147 and gets the guild title; code 147 finds a row with id 146 and is handled as an
    // ordinary level 2.
    const Case cases[] = {
        {107, Kind::Toast, "ERR_net", "", Button::CloseOnly},
        {120, Kind::Prompt, "ERR_session", "UI_network_failed", Button::CloseAllPanels},
        {130, Kind::Prompt, "ERR_guild_full", "UI_GuildMainPanel_button3", Button::CloseOnly}, // the id is 147
        {147, Kind::Prompt, "ERR_other", "UI_network_failed", Button::CloseAllPanels},         // only the key is
        {150, Kind::Prompt, "ERR_restart", "UI_network_failed", Button::RestartGame},
        {160, Kind::Nothing, "", "", Button::CloseOnly},
    };
    for (const Case& c : cases) {
        // The same server text goes into every call, so that the empty content checked below
        // proves it is ignored once a row exists.
        const auto response = sc::ServerErrorResponseFor(&table, c.code, "server text");
        EXPECT_EQ(response.kind, c.kind) << c.code;
        EXPECT_EQ(response.textKey, c.text) << c.code;
        EXPECT_EQ(response.titleKey, c.title) << c.code;
        EXPECT_EQ(response.button, c.button) << c.code;
        EXPECT_EQ(response.content, "") << c.code;
    }
}

TEST(ServerErrors, ACodeWithoutARowGetsTheGenericPrompt) {
    const auto table = Table<cfg::ServerError>(kErrors);
    // A table without the code and no table at all must answer alike. The cast gives both list
    // elements the same pointer type, which the braced list needs.
    for (const cfg::ServerError* t : {&table, static_cast<const cfg::ServerError*>(nullptr)}) {
        const auto response = sc::ServerErrorResponseFor(t, 999, "busy");
        EXPECT_EQ(response.kind, sc::ServerErrorResponse::Kind::Prompt);
        EXPECT_EQ(response.titleKey, "UI_network_failed");
        // This prompt carries finished text made of the code and the server's message, so its text
        // key stays empty.
        EXPECT_EQ(response.content, "Server Error: 999\nbusy");
        EXPECT_EQ(response.textKey, "");
        EXPECT_EQ(response.button, sc::ServerErrorResponse::Button::CloseOnly);
    }
}

// This lookup skips the level rules and fails only when there is no row or no table.
TEST(ServerErrors, ToastsWhateverTheLevel) {
    const auto table = Table<cfg::ServerError>(kErrors);
    EXPECT_EQ(sc::ErrorToastKey(&table, 160), "ERR_quiet") << "level 4 is silent for the event but toasts";
    EXPECT_EQ(sc::ErrorToastKey(&table, 150), "ERR_restart");
    EXPECT_EQ(sc::ErrorToastKey(&table, 999), std::nullopt);
    EXPECT_EQ(sc::ErrorToastKey(nullptr, 107), std::nullopt);
}

// ---- pop-up priorities ----

TEST(PopViews, PrioritiesByFeatureAndRepeatedIds) {
    // Id 8 comes twice with different priorities, so the value returned shows which row was kept.
    const auto table = Table<cfg::PBPopViews>(R"(
        popViews { id: 8 priority: 5 } popViews { id: 16 priority: -3 } popViews { id: 99 priority: 0 }
        popViews { id: 8 priority: 1 })");
    // The repeat is reported while the priorities are built, so the capture has to exist before
    // them.
    Capture capture;
    const sc::PopViewPriorities priorities(table);
    EXPECT_TRUE(capture.Contains("id 8 repeats"));
    // Four rows but three distinct ids.
    EXPECT_EQ(priorities.size(), 3u);
    EXPECT_EQ(priorities.Priority(8), 5) << "the first row of a repeated id";
    EXPECT_EQ(priorities.Priority(16), -3);
    // An id without a row gives nullopt, which stays distinct from a real priority of 0 such as
    // that of id 99.
    EXPECT_EQ(priorities.Priority(23), std::nullopt);
    EXPECT_LT(*priorities.Priority(16), *priorities.Priority(99)) << "only the order of the values counts";
}

// ---- languages ----

TEST(Languages, StartupChoice) {
    // System key 14 sits on a hidden row and a later offered one, and key 15 on two offered rows,
    // so skipping and first match can be told apart.
    const auto table = Table<cfg::PBLocalizationSettings>(R"(
        items { idLanguage: 0 language: "English" systemKey: 10 isAvailable: 1 }
        items { idLanguage: 1 language: "Hidden" systemKey: 14 isAvailable: 0 }
        items { idLanguage: 5 language: "Deutsch" systemKey: 15 isAvailable: 1 }
        items { idLanguage: 3 language: "Francais" systemKey: 14 isAvailable: 1 }
        items { idLanguage: 4 language: "Other" systemKey: 15 isAvailable: 2 })");
    struct Case {
        // -1 means that the player has not chosen yet; other values are language indexes.
        int32_t stored;
        int32_t device;
        int32_t chosen;
    };
    // Without a stored choice the device key is matched against offered rows in table order: 14
    // passes over the hidden index 1 and reaches 3, and 15 stops at 5 before 4. A stored 17 is
    // returned although no row has that index.
    const Case cases[] = {
        {-1, 10, 0},  {-1, 14, 3}, // a hidden row is skipped
        {-1, 15, 5},               // the first of two matching rows
        {-1, 22, 2},               // no match: index 2
        {1, 10, 1},                // a stored choice stands, offered or not
        {17, 10, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sc::ChooseStartupLanguage(&table, c.stored, c.device), c.chosen) << c.stored << "/" << c.device;
    }
    // No table gives the same index as no match.
    EXPECT_EQ(sc::ChooseStartupLanguage(nullptr, -1, 10), 2);
    // An isAvailable of 2 counts as offered as well, so only the row with 0 drops out and four of
    // five remain. Table order is kept, which puts Deutsch second.
    const auto offered = sc::OfferedLanguages(table);
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[1]->language(), "Deutsch");
}

// ---- sprite infos ----

TEST(SpriteInfos, SingleAssetsAtlasesAndBadKeys) {
    const auto table = Table<cfg::PBSpriteInfos>(R"(
        infos { key: "Item/ring" value { atlas: true } }
        infos { key: "Item/hat" value { atlas: false } }
        infos { key: "Live/a/b" value { atlas: true } }
        infos { key: "Live/a/c" value { atlas: false } })");
    using Kind = sc::SpriteSource::Kind;
    // An atlas key is split at its slash. The folder part is doubled into the atlas address and
    // the rest names the sprite inside: "Item/ring" becomes "Item/Item" and "ring".
    const auto ring = sc::ResolveSprite(table, "Item/ring");
    EXPECT_EQ(ring.kind, Kind::Atlas);
    EXPECT_EQ(ring.address, "Item/Item");
    EXPECT_EQ(ring.spriteName, "ring");
    // A single sprite uses its whole key as the address, which is why the two slashes in
    // "Live/a/c" do no harm below.
    const auto hat = sc::ResolveSprite(table, "Item/hat");
    EXPECT_EQ(hat.kind, Kind::Single);
    EXPECT_EQ(hat.address, "Item/hat");
    EXPECT_EQ(sc::ResolveSprite(table, "Live/a/b").kind, Kind::None) << "two slashes in an atlas";
    EXPECT_EQ(sc::ResolveSprite(table, "Live/a/c").kind, Kind::Single);
    EXPECT_EQ(sc::ResolveSprite(table, "item/ring").kind, Kind::None) << "keys are exact";
    EXPECT_EQ(sc::ResolveSprite(table, "Item/none").kind, Kind::None);
}

// ---- constants, settings, tips ----

TEST(SettingsTables, BonusLevelAndTheFreeLivesGift) {
    // The bonus level opens on reaching the number itself: 8 is closed at level 7 and open at 8. A
    // value of 0 leaves it open from the start.
    EXPECT_TRUE(sc::BonusLevelOpen(Table<cfg::PBConstant>("bonus_level: 0"), 1));
    EXPECT_TRUE(sc::BonusLevelOpen(Table<cfg::PBConstant>("bonus_level: 1"), 1));
    EXPECT_FALSE(sc::BonusLevelOpen(Table<cfg::PBConstant>("bonus_level: 8"), 7));
    EXPECT_TRUE(sc::BonusLevelOpen(Table<cfg::PBConstant>("bonus_level: 8"), 8));

    const auto global = Table<cfg::PBGlobalConfigs>(
        R"(configs { key: "getPhysicalStrength" value { key: "getPhysicalStrength" unlockLevel: 10 } })");
    // Unlike the bonus level, the gift needs a level above its number: 10 is still locked, 11 is
    // not.
    EXPECT_FALSE(sc::FreeLivesGiftUnlocked(&global, 10));
    EXPECT_TRUE(sc::FreeLivesGiftUnlocked(&global, 11));
    // The setting is looked up by its own key. Without that row the gift stays locked at any
    // level, even though the other row unlocks at 0.
    const auto other = Table<cfg::PBGlobalConfigs>(R"(configs { key: "other" value { unlockLevel: 0 } })");
    EXPECT_FALSE(sc::FreeLivesGiftUnlocked(&other, 99));
    EXPECT_FALSE(sc::FreeLivesGiftUnlocked(nullptr, 99));
}

TEST(SettingsTables, TipsAreShuffledOnceEach) {
    const auto tips =
        Table<cfg::GameTips>(R"(tips { tip: "a" } tips { tip: "b" } tips { tip: "c" } tips { tip: "d" })");
    // The scripted values are positions to swap with, not offsets: step i swaps tip i with the
    // position drawn.
    ScriptedRandom random({3, 1, 3});
    const auto shuffled = sc::ShuffledTips(tips, random);
    std::vector<std::string> order;
    for (const auto* tip : shuffled) {
        order.push_back(tip->tip());
    }
    // a b c d -> swap 0,3: d b c a -> swap 1,1 -> swap 2,3: d b a c
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "a", "c"}));
    // The upper bound is exclusive and the lower one moves up with each step, so a placed tip is
    // not moved again. The last tip has no partner left and needs no draw.
    EXPECT_EQ(random.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {1, 4}, {2, 4}}));

    // An empty script, so a draw for zero or one tip would show up in the ranges checked last.
    ScriptedRandom none;
    EXPECT_TRUE(sc::ShuffledTips(cfg::GameTips(), none).empty());
    EXPECT_EQ(sc::ShuffledTips(Table<cfg::GameTips>("tips { tip: \"x\" }"), none).size(), 1u);
    EXPECT_TRUE(none.Ranges().empty());
}

// ---- achievements ----

TEST(Achievements, ProcessingOrderAndLookups) {
    // Order values repeat, id 8 repeats and item 502 is in two groups, so each rule for ties has a
    // case.
    const auto suits = Table<cfg::PBAchievementSuitGroups>(R"(
        suit_groups { id: 7 order: 2 group_content: [501, 502] }
        suit_groups { id: 8 order: 1 group_content: [502] }
        suit_groups { id: 9 order: 1 group_content: [] }
        suit_groups { id: 8 order: 3 })");
    const auto ordered = sc::SuitGroupsInOrder(suits);
    std::vector<int32_t> ids;
    for (const auto* group : ordered) {
        ids.push_back(group->id());
    }
    // Groups 8 and 9 share order 1 and keep their table order; group 7 follows with 2 and the
    // second 8 with 3.
    EXPECT_EQ(ids, (std::vector<int32_t>{8, 9, 7, 8}));
    EXPECT_EQ(sc::FindAchievementGroup(ordered, 8)->order(), 1) << "duplicate ids: the first";
    // Group 7 comes first in the table and holds 502 too, but group 8 is processed before it.
    // Searching the unsorted table would give 7.
    EXPECT_EQ(sc::AchievementGroupOfContent(ordered, 502)->id(), 8) << "the first group in processing order";
    EXPECT_EQ(sc::AchievementGroupOfContent(ordered, 501)->id(), 7);
    EXPECT_EQ(sc::AchievementGroupOfContent(ordered, 999), nullptr);
    // Index 1 is group 9, without content; 0 of 0 counts as complete.
    EXPECT_TRUE(sc::AchievementGroupComplete(0, ordered[1]->group_content_size())) << "an empty group";
    EXPECT_FALSE(sc::AchievementGroupComplete(1, 2));

    const auto rooms = Table<cfg::PBAchievementRoomGroups>("room_groups { id: 2 } room_groups { id: 1 }");
    // Room groups keep the table's order, so id 2 stays ahead of id 1.
    EXPECT_EQ(sc::RoomGroupsInOrder(rooms)[0]->id(), 2);
}

TEST(Achievements, UnlockRewardsPicturesAndDots) {
    // An empty unlock table gives level 0, which leaves achievements open to everyone.
    EXPECT_EQ(sc::AchievementUnlockLevel(cfg::PBAchievementUnlock()), 0);
    // Only the first row counts; the 99 of the second is ignored.
    const int32_t unlock =
        sc::AchievementUnlockLevel(Table<cfg::PBAchievementUnlock>("values { unlock: 10 } values { unlock: 99 }"));
    EXPECT_EQ(unlock, 10);
    EXPECT_FALSE(sc::AchievementsOpen(unlock, 9));
    EXPECT_TRUE(sc::AchievementsOpen(unlock, 10));
    EXPECT_TRUE(sc::AchievementsOpen(0, 1));

    // The reward list alternates item and count. The pairs are 11 with 50 and 56 with 0, and a
    // count of 0 is raised to 1.
    const auto suit = Table<cfg::PBAchievementSuitGroup>("id: 3 group_reward: [11, 50, 56, 0] limited_time: [0]");
    EXPECT_EQ(sc::AchievementRewardItems(suit.group_reward(), suit.id()), (std::vector<ItemCount>{{11, 50}, {56, 1}}));
    // What makes a group limited is having an entry at all; the entry's value here is 0.
    EXPECT_TRUE(sc::IsLimitedGroup(suit));
    EXPECT_FALSE(sc::IsLimitedGroup(cfg::PBAchievementSuitGroup()));
    Capture capture;
    // The list has an odd length, so item 12 has no count. It is still given once, and the group's
    // id is logged as an error.
    const auto odd = Table<cfg::PBAchievementSuitGroup>("id: 4 group_reward: [11, 50, 12]");
    EXPECT_EQ(sc::AchievementRewardItems(odd.group_reward(), odd.id()), (std::vector<ItemCount>{{11, 50}, {12, 1}}));
    EXPECT_TRUE(capture.Contains("achievement group 4", platform::log::Level::Error));

    // The picture lists are deliberately uneven, one initial picture for three rooms and a blank
    // second end picture, to show that a gap gives nullopt and no out-of-range read.
    const auto room =
        Table<cfg::PBAchievementRoomGroup>(R"(group_content: [1, 2, 3] initial_pic: ["i1"] end_pic: ["e1", "", "e3"])");
    EXPECT_EQ(sc::RoomGroupPicture(room, 0, false), "i1");
    EXPECT_EQ(sc::RoomGroupPicture(room, 1, false), std::nullopt) << "fewer initial pictures than rooms";
    EXPECT_EQ(sc::RoomGroupPicture(room, 1, true), std::nullopt) << "an empty entry";
    EXPECT_EQ(sc::RoomGroupPicture(room, 2, true), "e3");
    EXPECT_EQ(sc::RoomGroupPicture(room, 3, true), std::nullopt);

    EXPECT_TRUE(sc::NewAchievementGroupsDot(5, 4));
    EXPECT_FALSE(sc::NewAchievementGroupsDot(5, 5));
    // With no earlier number to compare against, the dot stays off.
    EXPECT_FALSE(sc::NewAchievementGroupsDot(5, std::nullopt));
}

// ---- random names ----

TEST(RandomNames, TableByLanguageIndex) {
    struct Case {
        int32_t language;
        int32_t table;
    };
    // Indexes with a table of their own map to it; 10 and -1, just outside on either side, fall
    // back to 2. Naming the type of the first element lets the other braces take it too.
    for (const Case c : {Case{0, 0}, {2, 2}, {9, 9}, {10, 2}, {-1, 2}}) {
        EXPECT_EQ(sc::RandomNameTableIndex(c.language), c.table) << c.language;
    }
}

TEST(RandomNames, PiecesFromIndependentRows) {
    const auto table = Table<cfg::PBRandomName_2>(R"(
        items { FirstName: "Ann" LastName: "Lee" Num: 7 }
        items { FirstName: "Bo" LastName: "Kim" Num: 0 })");
    // The draws are, in order, the first name's row, the last name's row and whether to add a
    // number. 0, 1, 0 gives Ann, Kim and no number, so there is no fourth draw.
    ScriptedRandom plain({0, 1, 0});
    EXPECT_EQ(sc::ProposeRandomName(table, plain), "AnnKim");
    EXPECT_EQ(plain.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {0, 2}, {0, 2}}));
    // The third draw of 1 asks for a number, and a fourth picks its row separately: Bo, Lee, then
    // the Num of row 1.
    ScriptedRandom numbered({1, 0, 1, 1});
    EXPECT_EQ(sc::ProposeRandomName(table, numbered), "BoLee0") << "a Num of 0 appends 0";
    EXPECT_EQ(numbered.Ranges().size(), 4u);

    const auto one = Table<cfg::PBRandomName_0>(R"(items { FirstName: "X" LastName: "Y" Num: 3 })");
    ScriptedRandom high({0, 0, 1, 0});
    EXPECT_EQ(sc::ProposeRandomName(one, high), "XY3");
    ScriptedRandom none;
    // An empty table has no row to draw from, so the fixed name is returned before the random
    // source is touched.
    EXPECT_EQ(sc::ProposeRandomName(cfg::PBRandomName_5(), none), "Player");
    EXPECT_TRUE(none.Ranges().empty());
}

} // namespace
} // namespace orvel::test
