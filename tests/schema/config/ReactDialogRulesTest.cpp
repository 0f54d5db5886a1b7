/*
 * Checks how a reaction line is chosen for a level and how a praise-back row is found and timed,
 * using small tables built in memory. Each test fills a table, passes in the level and the counter
 * by hand, and compares the row and the counter that come back. No state passes from one test to
 * the next. The counter in a choice is the value to pass in on a later call, and nullopt means
 * there is nothing to store.
 */
#include "schema/config/ReactDialogRules.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

using namespace Orvel::Match3::Config;

// Each tuple gives type, first level, last level, times and text, and the rows are appended in
// list order.
PBLevelReactDialogs Table(std::initializer_list<std::tuple<ELevelReactDialogType, int, int, int, const char*>> rows) {
    PBLevelReactDialogs table;
    for (auto [type, from, to, times, text] : rows) {
        auto* row = table.add_react_dialogs();
        row->set_type(type);
        row->set_from_level(from);
        row->set_to_level(to);
        row->set_times(times);
        row->set_text(text);
    }
    return table;
}

// The result points into the row's own string, so it stays valid only while that row lives
// unchanged. A choice without a row reads as an empty string, so a string comparison fails cleanly
// instead of dereferencing null.
const char* Text(const ReactDialogChoice& choice) {
    return choice.row == nullptr ? "" : choice.row->text().c_str();
}

TEST(ReactDialogRules, CombinationLinesFormAOnceOnlySequence) {
    const auto table = Table({{Combination, 1, 10, 1, "first"}, {Combination, 11, 20, 2, "second"}});
    // Level 15: line 1 is out of range and stays pending; line 2 never comes before it.
    auto choice = ChooseReactDialog(table, Combination, false, 15, 0);
    EXPECT_EQ(choice.row, nullptr);
    EXPECT_EQ(choice.counter, std::nullopt);

    choice = ChooseReactDialog(table, Combination, false, 5, 0);
    EXPECT_STREQ(Text(choice), "first");
    EXPECT_EQ(choice.counter, 1);
    // Counter 1 rules out the first line, and level 5 lies below the second line's range of 11 to
    // 20, so no line is left.
    EXPECT_EQ(ChooseReactDialog(table, Combination, false, 5, 1).row, nullptr) << "shown once";

    choice = ChooseReactDialog(table, Combination, false, 15, 1);
    EXPECT_STREQ(Text(choice), "second");
    // The new counter equals the times value of the line just chosen, so the sequence moves from 0
    // to 1 to 2.
    EXPECT_EQ(choice.counter, 2);
}

TEST(ReactDialogRules, TimesZeroNeverQualifies) {
    // Both rows cover level 3, so only times separates them. The row with times 0 is passed over
    // although it comes first.
    const auto table = Table({{ContinueTrigger, 1, 99, 0, "never"}, {ContinueTrigger, 1, 99, 1, "one"}});
    EXPECT_STREQ(Text(ChooseReactDialog(table, ContinueTrigger, false, 3, 0)), "one");
    EXPECT_EQ(ChooseReactDialog(table, ContinueTrigger, false, 3, 1).row, nullptr);
}

TEST(ReactDialogRules, EnterLevelIgnoresTimesAndAnswersEveryStart) {
    const auto table = Table({{Combination, 1, 99, 1, "combo"}, {EnterLevel, 1, 99, 7, "hello"}});
    for (int counter : {0, 5}) {
        const auto choice = ChooseReactDialog(table, EnterLevel, false, 3, counter);
        EXPECT_STREQ(Text(choice), "hello");
        EXPECT_EQ(choice.counter, std::nullopt) << "no counter to store";
    }
    EXPECT_EQ(ChooseReactDialog(table, EnterLevel, true, 3, 0).row, nullptr) << "gold and infinity levels";
    // The flag silences only the EnterLevel line here; the Combination line still comes through
    // with the same flag and level.
    EXPECT_STREQ(Text(ChooseReactDialog(table, Combination, true, 3, 0)), "combo");
}

TEST(ReactDialogRules, CounterKeysAndTimings) {
    EXPECT_EQ(ReactDialogCounterKey(Combination), "LevelReactDialog_Combination");
    EXPECT_EQ(ReactDialogCounterKey(ContinueTrigger), "LevelReactDialog_ContinueTrigger");
    EXPECT_EQ(ReactDialogCounterKey(EnterLevel), "");
    EXPECT_EQ(ReactDialogDelaySeconds(EnterLevel), 1.0f);
    EXPECT_EQ(ReactDialogDelaySeconds(Combination), 0.0f);
}

TEST(ReactDialogRules, PraiseBackRows) {
    PBLevelReactDialogsCardlikes table;
    auto add = [&table](int from, int to, const char* text) {
        auto* row = table.add_items();
        row->set_from_level(from);
        row->set_to_level(to);
        row->set_times(60);
        row->set_text(text);
    };
    add(1, 2, "few");
    add(3, 0, "many");
    EXPECT_EQ(FindPraiseBackRow(table, 2)->text(), "few");
    EXPECT_EQ(FindPraiseBackRow(table, 3)->text(), "many");
    EXPECT_EQ(FindPraiseBackRow(table, 1000)->text(), "many") << "to_level 0: no upper limit";
    // Count 0 lies below the first row, which starts at 1, so null is a normal result that callers
    // must handle.
    EXPECT_EQ(FindPraiseBackRow(table, 0), nullptr) << "no row: the record stays stored";
}

TEST(ReactDialogRules, PraiseBackDelayComparesStrictly) {
    PBLevelReactDialogsCardlikesInfo row;
    row.set_times(60);
    // With a delay of 60 and a record from 1000, 1060 is still too early and 1061 is the first due
    // second.
    EXPECT_FALSE(IsPraiseBackDue(row, 1000, 1060));
    EXPECT_TRUE(IsPraiseBackDue(row, 1000, 1061));
    // Adding this delay to 1000 would overflow a signed 64-bit integer, so the rule has to answer
    // without forming that sum.
    row.set_times(std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(IsPraiseBackDue(row, 1000, std::numeric_limits<std::int64_t>::max())) << "no overflow";
}

} // namespace
} // namespace orvel::schema::config
