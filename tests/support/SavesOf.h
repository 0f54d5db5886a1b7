#pragma once
// The saves one action writes, read from a counter of the store's writes before and after it.
//
//   EXPECT_EQ(SavesOf([&] { return fixture.store.saves; }, [&] { pinata.ClaimStage(stage); }), 1);
//   EXPECT_EQ(SavesOf([&] { return local.Local().SaveCount(); }, [&] { Tap("UI_Pinata", "breakBtn"); }), 1);

#include <cstdint>

namespace orvel::test {

template <class Count, class Action> int64_t SavesOf(Count&& count, Action&& action) {
    const auto before = count();
    action();
    return static_cast<int64_t>(count() - before);
}

} // namespace orvel::test
