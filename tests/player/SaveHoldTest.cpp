// Held saves, on each of their roads (a claim's mark, one action, a purchase's grant hook): one save at the
// end, the change events after it in the order of the changes, a throw keeping nothing in memory or on
// file, and holds inside holds writing once.

#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "player/TakeJournal.h"
#include "schema/MessageEquality.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::player::test {
namespace {

using namespace items;
using R = EItemReason;

// A road that runs `block` inside its hold; false when the road reported a failure instead of throwing.
struct Road {
    const char* name;
    std::function<bool(PlayerData&, const std::function<void()>&)> run;
};

std::vector<Road> Roads() {
    return {
        {"Claim",
         [](PlayerData& player, const std::function<void()>& block) {
             player::Grants(player).Claim({}, R::Mail, block);
             return true;
         }},
        {"InOneSave",
         [](PlayerData& player, const std::function<void()>& block) {
             player::Grants(player).InOneSave(block);
             return true;
         }},
        {"PurchaseCompleted",
         [](PlayerData& player, const std::function<void()>& block) {
             // The pay row grants nothing itself: the hook's changes are the block's.
             player.AddPurchaseGrantHook([&block](PlayerData&, const cfg::PBKxPay&) { block(); });
             cfg::PBKxPay pay;
             pay.set_id(77);
             const cfg::PBKxPay* pays[] = {&pay};
             return player::Grants(player).PurchaseCompleted(ESDKType::Google, pays, "GPA.hold");
         }},
    };
}

// The saves and change events of the journal, in order.
std::vector<std::string> SavesAndEvents(const std::vector<std::string>& journal) {
    std::vector<std::string> lines;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.starts_with("save") || line.starts_with("On"); });
    return lines;
}

// Changes of several kinds, each asking for its own save and firing its own event.
void Changes(PlayerData& player) {
    const player::Grants grants(player);
    grants.AddDiamond(5, R::Mail);
    grants.AddItem(kBomb, 2, R::Mail);
    player.Data()->set_user_name("held");
    player.SaveAndUpload();
    grants.AddLife(3, R::Mail);
    grants.AddStar(1, R::Mail);
}

TEST(SaveHold, ABlockThatThrowsLeavesTheRecordAndTheFileAsBeforeAndFiresNothing) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        fixture.RecordEvents(player);
        player.ClearNeedUpload();
        const cfg::PBKxPlayer record = *player.Data();
        const int32_t diamonds = player.Diamond();
        fixture.journal.clear();

        bool threw = false;
        bool reported = false;
        try {
            reported = !road.run(player, [&] {
                Changes(player);
                throw std::runtime_error("bad row");
            });
        } catch (const std::runtime_error&) {
            threw = true;
        }
        // A purchase reports the failure; the others rethrow.
        const bool purchase = std::string(road.name) == "PurchaseCompleted";
        EXPECT_EQ(threw, !purchase);
        EXPECT_EQ(reported, purchase);
        EXPECT_TRUE(schema::MessageEquals(*player.Data(), record));
        EXPECT_EQ(player.Diamond(), diamonds);
        EXPECT_EQ(player.Star(), 5);
        EXPECT_EQ(player.GetProp(kBomb), 0);
        EXPECT_EQ(player.Life(), kLifeCap);
        EXPECT_FALSE(player.NeedUpload());
        EXPECT_EQ(fixture.store.saves, 0);
        EXPECT_EQ(SavesAndEvents(fixture.journal), std::vector<std::string>{});

        // The next save writes nothing of the block.
        player.Save(false);
        ASSERT_TRUE(fixture.store.stored.has_value());
        EXPECT_EQ(fixture.store.stored->diamond(), diamonds);
        EXPECT_EQ(fixture.store.stored->user_name(), record.user_name());
        EXPECT_EQ(fixture.store.stored->props().count(kBomb) ? fixture.store.stored->props().at(kBomb) : 0, 0);
    }
}

TEST(SaveHold, TheChangeEventsFireAfterTheOneSaveInTheOrderOfTheChanges) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        fixture.RecordEvents(player);
        // What each handler sees is on file already.
        std::vector<int32_t> storedDiamondsAtEvent;
        player.OnDiamondChanged.Add([&](int32_t, int32_t) {
            storedDiamondsAtEvent.push_back(fixture.store.stored ? fixture.store.stored->diamond() : -1);
        });
        fixture.journal.clear();
        EXPECT_TRUE(road.run(player, [&] { Changes(player); }));
        EXPECT_EQ(
            SavesAndEvents(fixture.journal),
            (std::vector<std::string>{"save+upload", "OnDiamondChanged 55 0", fmt::format("OnPropChanged {} 2", kBomb),
                                      "OnLifeChanged 103", "OnStarChanged 6 0"}));
        EXPECT_EQ(storedDiamondsAtEvent, std::vector<int32_t>{55});
        EXPECT_EQ(fixture.store.stored->star(), 6);
        EXPECT_EQ(fixture.store.stored->user_name(), "held");
    }
}

// Once the one save has landed, a change handler that throws is logged: the road reports success, and the
// later changes' handlers still fire.
TEST(SaveHold, AHandlerThatThrowsAfterTheSaveLeavesTheSaveAndTheOtherEvents) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        fixture.RecordEvents(player);
        player.OnDiamondChanged.Add([](int32_t, int32_t) { throw std::runtime_error("a listener's fault"); });
        fixture.journal.clear();
        bool reported = false;
        EXPECT_NO_THROW(reported = road.run(player, [&] { Changes(player); }));
        EXPECT_TRUE(reported);
        EXPECT_EQ(fixture.store.stored->diamond(), 55);
        EXPECT_EQ(fixture.store.stored->star(), 6);
        const std::vector<std::string> lines = SavesAndEvents(fixture.journal);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "OnStarChanged 6 0"), lines.end());
    }
}

// Holds inside a hold join it: one save for all; an inner block that threw and was caught keeps nothing and
// fires nothing, while the rest of the outer block is kept.
TEST(SaveHold, HoldsInsideAHoldWriteOnceAndACaughtInnerThrowKeepsOnlyTheRest) {
    for (const Road& outer : Roads()) {
        SCOPED_TRACE(outer.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        fixture.RecordEvents(player);
        fixture.journal.clear();
        const player::Grants grants(player);
        const std::vector<std::pair<int32_t, int32_t>> bomb = {{kBomb, 1}};
        EXPECT_TRUE(outer.run(player, [&] {
            grants.Claim(bomb, R::Mail, [&] { grants.AddLife(1, R::Mail); });
            try {
                grants.InOneSave([&] {
                    grants.AddDiamond(7, R::Mail);
                    grants.AddItem(kBomb, 4, R::Mail);
                    throw std::runtime_error("inner");
                });
            } catch (const std::runtime_error&) {
            }
            grants.InOneSave([&] { grants.AddStar(2, R::Mail); });
        }));
        EXPECT_EQ(SavesAndEvents(fixture.journal),
                  (std::vector<std::string>{"save+upload", "OnLifeChanged 101",
                                            fmt::format("OnPropChanged {} 1", kBomb), "OnStarChanged 7 0"}));
        EXPECT_EQ(player.Diamond(), 50);
        EXPECT_EQ(player.GetProp(kBomb), 1);
        EXPECT_EQ(fixture.store.stored->star(), 7);
        EXPECT_EQ(fixture.store.stored->diamond(), 50);
    }
}

// What shows a held change (a panel, an upload) runs once the change is on file, after the change events
// asked for before it; a block that throws shows nothing. Outside a hold it runs at once.
TEST(SaveHold, WhatShowsAChangeRunsAfterTheSaveAndNeverForABlockThatThrew) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        fixture.RecordEvents(player);
        fixture.journal.clear();
        std::vector<int32_t> storedDiamondsShown;
        const auto show = [&] {
            fixture.journal.push_back("OnShown");
            storedDiamondsShown.push_back(fixture.store.stored ? fixture.store.stored->diamond() : -1);
        };
        EXPECT_TRUE(road.run(player, [&] {
            player::Grants(player).AddDiamond(5, R::Mail);
            player.AfterSave(show);
            player::Grants(player).AddStar(1, R::Mail);
        }));
        EXPECT_EQ(SavesAndEvents(fixture.journal),
                  (std::vector<std::string>{"save+upload", "OnDiamondChanged 55 0", "OnShown", "OnStarChanged 6 0"}));
        EXPECT_EQ(storedDiamondsShown, std::vector<int32_t>{55});

        fixture.journal.clear();
        try {
            road.run(player, [&] {
                player::Grants(player).AddDiamond(5, R::Mail);
                player.AfterSave(show);
                throw std::runtime_error("bad row");
            });
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(SavesAndEvents(fixture.journal), std::vector<std::string>{}) << "a grant put back shows nothing";

        player.AfterSave(show);
        EXPECT_EQ(SavesAndEvents(fixture.journal), std::vector<std::string>{"OnShown"}) << "outside a hold: at once";
    }
}

// The takes in flight follow a block that threw: one it put in flight goes with the journal entry put back
// (the next list settles what was there before), one whose reply landed inside it stays landed.
TEST(SaveHold, ABlockThatThrowsLeavesNoTakeInFlightWithoutItsRequest) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        TakeJournal journal(player, TakeRoad::Mail, R::Mail);
        const std::vector<TakeCopy> first = {{.key = 1, .rewards = {{kDiamond, 10}}}};
        const std::vector<TakeCopy> second = {{.key = 2, .rewards = {{kDiamond, 20}}}};
        const std::vector<TakeCopy> again = {{.key = 3, .rewards = {{kDiamond, 30}}}};
        ASSERT_TRUE(journal.Write(first));
        ASSERT_TRUE(journal.Write(again));
        journal.Unanswered(std::vector<int64_t>{3}); // in doubt: written again below
        const int32_t diamonds = player.Diamond();
        try {
            road.run(player, [&] {
                journal.Settle(std::vector<int64_t>{1});
                journal.Write(second);
                journal.Write(again);
                throw std::runtime_error("bad reply");
            });
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(player.TakesInFlight().empty());
        EXPECT_EQ(journal.Keys(), (std::vector<int64_t>{1, 3})) << "the entries as before the block";
        EXPECT_EQ(player.Diamond(), diamonds);
        // The next list settles both entries the block put back: neither is taken for one whose reply is due.
        const TakeRewards granted = journal.Resolve([](int64_t) { return TakeState::Spent; });
        EXPECT_EQ(granted, (TakeRewards{{kDiamond, 40}}));
        EXPECT_EQ(player.Diamond(), diamonds + 40);
    }
}

} // namespace
} // namespace orvel::player::test
