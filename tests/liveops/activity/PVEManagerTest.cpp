// The activity list's dispatcher over the player fixture: intake and routing into the slots, the PVE and
// guild-battle version resets, badges, the bank gift pack, the rank ladder, rank bands, claims and the shop
// purchase counts.

#include "ActivityFixture.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace orvel::liveops::activity::test {
namespace {

using State = ::pb::GetActivityStateReply;

// The takers note every entry they receive in routed, in the order of arrival, so the test can
// compare the routing with the sorted list. The list goes in with 31 first and comes out from 15
// to 31.
TEST_F(ActivityTest, AnIntakeSortsTheListRoutesEveryEntryToItsSlotAndRaisesOnUpdate) {
    MakePlayer(/*withTakers=*/true);
    int updates = 0;
    const player::EventId listener = PVEManager::OnUpdate.Add([&] { ++updates; });
    manager->RefreshAllActData(List({Entry(31, 2), Entry(19), Entry(26), Entry(15), Entry(18), Entry(20), Entry(21),
                                     Entry(22), Entry(23), Entry(24), Entry(25), Entry(28), Entry(30)}));
    // OnUpdate is static and the listener captures a local by reference. It is removed before the
    // assertions, because a failing ASSERT returns at once and would leave the listener behind
    // with a dangling reference.
    PVEManager::OnUpdate.Remove(listener);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(manager->activitys.size(), 13u);
    EXPECT_EQ(manager->activitys.front().aid(), 15);
    EXPECT_EQ(manager->activitys.back().aid(), 31);
    // 21, 26 and 28 reach nobody; the others their controllers, in list order.
    EXPECT_EQ(routed, (std::vector<std::string>{"15 v1", "18 v1", "19 v1", "20 v1", "22 v1", "23 v1", "24 v1",
                                                "25 v1", "30 v1", "31 v2"}));
    EXPECT_TRUE(server.journal.empty()) << "none of these asks the server";
}

// Two different ways of routing nothing: a list without entries, then entries whose slots hold no
// controller. Each intake raises OnUpdate once, which makes two.
TEST_F(ActivityTest, AnEmptyListAndEmptySlotsRouteNothingButStillRaiseOnUpdate) {
    MakePlayer(/*withTakers=*/false);
    int updates = 0;
    const player::EventId listener = PVEManager::OnUpdate.Add([&] { ++updates; });
    manager->RefreshAllActData(List({}));
    manager->RefreshAllActData(List({Entry(19), Entry(22)}));
    PVEManager::OnUpdate.Remove(listener);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(routed.empty());
}

// The taker for 19 notes its entry and then throws. Entry 22 comes after it in the list and must
// still arrive, and the update must still be raised.
TEST_F(ActivityTest, AControllerThatThrowsEndsOnlyItsOwnEntry) {
    MakePlayer(/*withTakers=*/true, /*throwingAid=*/19);
    int updates = 0;
    const player::EventId listener = PVEManager::OnUpdate.Add([&] { ++updates; });
    manager->RefreshAllActData(List({Entry(18), Entry(19), Entry(22)}));
    PVEManager::OnUpdate.Remove(listener);
    EXPECT_EQ(routed, (std::vector<std::string>{"18 v1", "19 v1", "22 v1"}));
    EXPECT_EQ(updates, 1);
}

TEST_F(ActivityTest, TheFirstPveEntrySetsAHeldRankToOneAndSavesBeforeItsStateRequest) {
    MakePlayer();
    // A rank of 9 left from an earlier run is held, so that the change to 1 on intake can be seen.
    manager->pveRankData.emplace().set_rank(9);
    const int savesBefore = fixture.store.saves;
    manager->RefreshAllActData(List({Entry(13, 4)}));
    EXPECT_EQ(manager->pveRankData->rank(), 1);
    EXPECT_GT(fixture.store.saves, savesBefore);
    // One PVE entry causes two requests, first the state and then the ranking of type 0. No reply
    // has been given yet, so the rank of 1 above comes from the intake itself.
    EXPECT_EQ(server.journal, (std::vector<std::string>{"state 13", "rank 13 type 0"}));
    ASSERT_NE(PveActivityCtr::Of(Player()), nullptr);
    EXPECT_EQ(PveActivityCtr::Of(Player())->actData->version(), 4);
}

TEST_F(ActivityTest, APveRunIsResetOnceAndAStateReplyForTheSameVersionChangesNothingMore) {
    MakePlayer();
    // The save stands at run 3 with something in every field the reset is to clear: claimed
    // rewards, bought items, both shown marks and the battle count.
    Save().set_pveversion(3);
    (*Save().mutable_pverewardgeted())[7] = true;
    (*Save().mutable_pveshopitembuyed())[8] = 2;
    Save().set_pverule(true);
    Save().set_pveopening(true);
    Save().set_pvebattlenum(40);
    manager->RefreshAllActData(List({Entry(13, 4)}));
    // The reply belongs to the entry of version 4 while the save has 3, so the run is reset and 4
    // is stored. Storing it is what keeps the next reply for version 4 from clearing again.
    ASSERT_TRUE(server.AnswerState(13, State::ActivityOpen, R"({"GroupID": 5})"));
    EXPECT_EQ(Save().pveversion(), 4);
    EXPECT_TRUE(Save().pverewardgeted().empty());
    EXPECT_TRUE(Save().pveshopitembuyed().empty());
    EXPECT_FALSE(Save().pverule());
    EXPECT_FALSE(Save().pveopening());
    EXPECT_EQ(Save().pvebattlenum(), 0);
    // What the run sets afterwards survives the same reply again.
    Save().set_pverule(true);
    (*Save().mutable_pveshopitembuyed())[8] = 1;
    manager->RefreshAllActData(List({Entry(13, 4)}));
    ASSERT_TRUE(server.AnswerState(13, State::ActivityOpen, R"({"GroupID": 5})"));
    EXPECT_TRUE(Save().pverule());
    EXPECT_EQ(Save().pveshopitembuyed().at(8), 1);
    // A refused state reply and unreadable data leave everything as it is.
    Save().set_pveversion(4);
    // Version 9 would be a new run. The two tries fail for one reason each, first an error code
    // with readable data, then a good code with broken data, and in both cases the saved version
    // must remain 4.
    manager->RefreshAllActData(List({Entry(13, 9)}));
    ASSERT_TRUE(server.AnswerState(13, State::ActivityOpen, R"({"GroupID": 5})", /*code=*/3));
    manager->RefreshAllActData(List({Entry(13, 9)}));
    ASSERT_TRUE(server.AnswerState(13, State::ActivityOpen, "{not json"));
    EXPECT_EQ(Save().pveversion(), 4);
}

TEST_F(ActivityTest, ASettledPveRunIsClaimedByRankBandPoppedAndPaidOnce) {
    struct Case {
        const char* name;
        int32_t rank;
        std::vector<std::string> rewards;
    };
    const Case cases[] = {
        {"first place takes the single row", 1, {"reward 501 x1 UI_PVPReward"}},
        {"second place the band", 2, {"reward 502 x1 UI_PVPReward"}},
        {"above every band: nothing", 40, {}},
    };
    for (const Case& c : cases) {
        MakeFreshPlayer();
        // The saved version equals the entry's, so the pulls do not count as a new run and nothing
        // is reset between them.
        Save().set_pveversion(4);
        // The second pull repeats a state that still says unsettled. The reward list must
        // nevertheless hold one line at most, so the repeat may not pay again.
        for (int pull = 0; pull < 2; ++pull) {
            manager->RefreshAllActData(List({Entry(13, 4)}));
            ASSERT_TRUE(server.AnswerState(13, State::ActivityRwd, R"({"HasCaculate": 0})")) << c.name;
            server.AnswerRank(13, 0); // the dispatcher's own ranking
            // The settlement asks for a ranking of its own after the dispatcher's. When a pull
            // makes no such request there is nothing to answer, and the claim is skipped as well.
            if (server.AnswerRank(13, c.rank)) {
                server.AnswerClaim();
            }
        }
        // Rewards are shown through the queue, so their lines appear in the journal only after it
        // has run.
        screens.RunQueue();
        std::vector<std::string> rewards;
        for (const std::string& line : screens.journal) {
            if (line.starts_with("reward")) {
                rewards.push_back(line);
            }
        }
        EXPECT_EQ(rewards, c.rewards) << c.name;
        // The reminder holds the id of the reward paid, 501 for first place and 502 for second,
        // and stays 0 for rank 40, which no band covers.
        EXPECT_EQ(manager->Module().RewardReminder(), c.rewards.empty() ? 0 : (c.rank == 1 ? 501 : 502)) << c.name;
    }
}

// A settled run's rank reward is journalled before its take goes out; a take whose exchange broke is settled by
// the next state: granted once when the server marks the run settled, else claimed again.
TEST_F(ActivityTest, ARunsRankRewardIsJournalledAndATakeWithoutAReplyIsSettledByTheNextState) {
    // The rows combine how the take failed with what the next state says. Settled pays the
    // journalled reward without a new claim; not settled pays nothing and sends one new claim.
    struct Case {
        const char* name;
        bool timedOut; // else refused
        int32_t hasCaculate;
        int32_t paid;
        size_t claimedAgain;
    };
    const Case cases[] = {
        {"timed out, then settled", true, 1, 1, 0},
        {"refused, then settled", false, 1, 1, 0},
        {"refused, then still open", false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFreshPlayer();
        Save().set_pveversion(4);
        // One full exchange up to the claim: entry, state reply, then both rankings. An ASSERT
        // inside the lambda ends only this pull and not the test, though the failure is still
        // recorded.
        const auto pull = [&](int32_t hasCaculate) {
            manager->RefreshAllActData(List({Entry(13, 4)}));
            ASSERT_TRUE(
                server.AnswerState(13, State::ActivityRwd, fmt::format(R"({{"HasCaculate": {}}})", hasCaculate)));
            server.AnswerRank(13, 0); // the dispatcher's own ranking
            server.AnswerRank(13, 1); // the settlement's: first place
        };
        const int32_t before = Player().Diamond();
        pull(0);
        ASSERT_EQ(server.claims.size(), 1u);
        ASSERT_EQ(Save().pending_takes_size(), 1) << "journalled before the take";
        ASSERT_EQ(Save().pending_takes(0).rewards(0).id(), kPveRewardFirst);
        // The band's reward item is no item of the fixture's catalogue: the copy names diamonds instead, so
        // that what the journal grants shows.
        Save().mutable_pending_takes(0)->mutable_rewards(0)->set_id(player::test::items::kDiamond);
        if (c.timedOut) {
            server.DropClaim();
            // A timeout leaves open whether the server has handled the take, so the entry is
            // marked as doubtful and nothing is granted yet.
            EXPECT_EQ(Save().pending_takes(0).doubt(), 1) << "the request may still arrive";
        } else {
            server.AnswerClaim(/*code=*/5);
        }
        EXPECT_EQ(Player().Diamond(), before);
        // The deciding state. With HasCaculate 1 the entry is paid from the journal, one diamond
        // more and no claim; with 0 the old entry gives way to a new claim with its own entry.
        pull(c.hasCaculate);
        EXPECT_EQ(server.claims.size(), c.claimedAgain);
        EXPECT_EQ(Player().Diamond(), before + c.paid);
        EXPECT_EQ(Save().pending_takes_size(), static_cast<int>(c.claimedAgain))
            << "settled, or journalled again for the new take";
        if (c.claimedAgain != 0) {
            // Only the first entry was rewritten to diamonds, so the renewed take does not change
            // the diamond count and this row's paid stays 0.
            server.AnswerClaim();
            EXPECT_EQ(Save().pending_takes_size(), 0) << "the new take's reply settles it";
        }
        // Another settled state after everything is closed must find no entry left, otherwise the
        // same reward would be granted a second time.
        pull(1);
        EXPECT_EQ(Save().pending_takes_size(), 0);
        EXPECT_EQ(Player().Diamond(), before + c.paid) << "granted once";
    }
}

// The ranked battle's season reward: a take whose reply never came is settled by the season's next state, as the
// weekly battle's is; one the server settled is granted from its journal once, one still open in doubt is kept.
TEST_F(ActivityTest, ASeasonsRankTakeWithoutAReplyIsSettledByTheRankedBattlesNextState) {
    // The rows differ from the weekly battle's in the unsettled cases: a doubtful take is kept
    // without being claimed again, and a refused one is dropped.
    struct Case {
        const char* name;
        bool timedOut; // else refused
        int32_t hasCaculate;
        int32_t paid;
        int pendingAfter;
    };
    const Case cases[] = {
        {"timed out, then settled", true, 1, 1, 0},
        {"refused, then settled", false, 1, 1, 0},
        {"timed out, still open: kept in doubt", true, 0, 0, 1},
        {"refused, still open: dropped", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFreshPlayer();
        const auto pull = [&](int32_t hasCaculate) {
            manager->RefreshAllActData(List({Entry(27, 5)}));
            ASSERT_TRUE(server.AnswerState(27, State::ActivityRwd,
                                           fmt::format(R"({{"Scores": 3, "HasCaculate": {}}})", hasCaculate)));
        };
        // The first state only sets up the season. The claim is made by the direct call below,
        // with a second place, so the later pulls decide about that single take.
        pull(0);
        ::pb::GetUserRankDataReply second;
        second.set_rank(2);
        manager->GetRankPvpReward(second, 27, 0);
        ASSERT_EQ(server.claims.size(), 1u);
        ASSERT_EQ(Save().pending_takes_size(), 1) << "journalled before the take";
        Save().mutable_pending_takes(0)->mutable_rewards(0)->set_id(player::test::items::kDiamond);
        const int32_t before = Player().Diamond();
        if (c.timedOut) {
            server.DropClaim();
        } else {
            server.AnswerClaim(/*code=*/5);
        }
        // With HasCaculate 1 the journalled diamond is granted and the entry removed. With 0
        // nothing is granted, and the entry stays only if its take timed out.
        pull(c.hasCaculate);
        EXPECT_EQ(Player().Diamond(), before + c.paid);
        EXPECT_EQ(Save().pending_takes_size(), c.pendingAfter);
        pull(1);
        // For the take kept in doubt, the settled state finally pays: 0 before, 1 now. The rows
        // paid earlier stay at 1, and the refused, dropped one stays at 0.
        EXPECT_EQ(Player().Diamond(), before + (c.pendingAfter == 1 ? 1 : c.paid))
            << "granted once, a take kept in doubt once the season shows it settled";
        EXPECT_EQ(Save().pending_takes_size(), 0);
    }
}

TEST_F(ActivityTest, OneRankClaimIsInFlightPerActivityAndARefusedRankingKeepsTheHeldOne) {
    MakePlayer();
    ::pb::GetUserRankDataReply first;
    first.set_rank(2);
    manager->GetRankPvpReward(first, 27, 0);
    // The first claim has no reply yet, so this identical call is swallowed and the server still
    // holds one claim.
    manager->GetRankPvpReward(first, 27, 0);
    EXPECT_EQ(server.claims.size(), 1u);
    // A refusal also counts as finished. If only a success released the activity, one refused
    // claim would block its reward from then on.
    server.AnswerClaim(/*code=*/5);
    screens.RunQueue();
    EXPECT_TRUE(screens.queued.empty());
    manager->GetRankPvpReward(first, 27, 0);
    EXPECT_EQ(server.claims.size(), 1u) << "a finished claim frees the activity";
    server.AnswerClaim();
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "reward 602 x1 UI_RankPVPReward");

    manager->OnReqPveActivityRankData(13);
    server.AnswerRank(13, 6);
    manager->OnReqPveActivityRankData(13);
    // The failed reply carries rank 0. It must not be stored, so the 6 from the good reply before
    // it remains.
    server.AnswerRank(13, 0, 0, /*code=*/7);
    ASSERT_TRUE(manager->pveRankData);
    EXPECT_EQ(manager->pveRankData->rank(), 6);
    // An id other than 13 and 27 is asked but kept nowhere.
    manager->OnReqPveActivityRankData(40);
    server.AnswerRank(40, 3);
    EXPECT_EQ(manager->pveRankData->rank(), 6);
}

TEST_F(ActivityTest, BadgesStayThroughTheNextRunAndGoTwoRunsLater) {
    struct Case {
        const char* name;
        int32_t activity;
        int32_t badgeVersion;
        int32_t savedVersion;
        bool removed;
    };
    // A badge goes once the saved version is at least two above its own: from 3, version 4 keeps
    // it and 5 removes it, and for the ladder 3 is two above 1. Activity 13 has no version rule
    // and reads as 0, so the 9 plays no part.
    const Case cases[] = {
        {"granted in run 3, run 4", 14, 3, 4, false},
        {"granted in run 3, run 5", 14, 3, 5, true},
        {"the ladder's version", 16, 1, 3, true},
        {"an id without a rule is version 0", 13, 0, 9, false},
    };
    for (const Case& c : cases) {
        // The previous row's player is dropped first, so each row starts without the badge and the
        // count of 0 or 1 below belongs to that row alone.
        fixture.player.reset();
        MakePlayer();
        // The two versions live in separate save fields, gvgversion for 14 and prankversion for
        // 16. The one not under test is set to 0, so reading the wrong field would change the
        // outcome.
        Save().set_gvgversion(c.activity == 14 ? c.savedVersion : 0);
        Save().set_prankversion(c.activity == 16 ? c.savedVersion : 0);
        auto& badge = (*Save().mutable_badgedata())[std::to_string(c.activity)];
        badge.set_badgeid(player::test::items::kBadge);
        badge.set_version(c.badgeVersion);
        // The badge exists twice, as a record in badgedata and as a prop of the player. Removal
        // has to take both, and keeping has to leave both.
        player::Grants(Player()).AddProp(player::test::items::kBadge, 1, player::EItemReason::None);
        manager->RemoveActivityBadge(c.activity);
        EXPECT_EQ(!Save().badgedata().contains(std::to_string(c.activity)), c.removed) << c.name;
        EXPECT_EQ(Player().GetProp(player::test::items::kBadge), c.removed ? 0 : 1) << c.name;
    }
    EXPECT_EQ(manager->GetActivityVersion(13), 0);
}

TEST_F(ActivityTest, ANewGuildBattleRunClearsTheBankPurchasesAndANewBankRunItsDoubles) {
    MakePlayer();
    Save().set_gvgversion(2);
    Save().set_gvgcachescore(80);
    (*Save().mutable_bankgiftpack()->mutable_has_buy())[3] = 1;
    (*Save().mutable_bankgiftpack()->mutable_doubleflag())[3] = 1;
    Save().mutable_bankgiftpack()->set_lastrefreshtime(kNow - 100);
    // The list holds the guild battle alone. Its step from version 2 to 3 clears the cached score
    // and the bank purchases, while the double flags depend on the bank pack's own start and stay.
    manager->RefreshAllActData(List({Entry(14, 3)}));
    EXPECT_EQ(Save().gvgversion(), 3);
    EXPECT_EQ(Save().gvgcachescore(), 0);
    EXPECT_TRUE(Save().bankgiftpack().has_buy().empty()) << "without the bank pack in the list";
    EXPECT_EQ(Save().bankgiftpack().doubleflag().size(), 1u);

    // The start is compared with the saved refresh time of kNow - 100. The same start and an older
    // one keep the flags, and only the later kNow - 50 clears them and becomes the new refresh
    // time. The flag is set again for each run, so every row has something to lose.
    const struct {
        int64_t start;
        bool cleared;
    } bankRuns[] = {{kNow - 100, false}, {kNow - 200, false}, {kNow - 50, true}};
    for (const auto& run : bankRuns) {
        (*Save().mutable_bankgiftpack()->mutable_doubleflag())[3] = 1;
        manager->RefreshAllActData(List({Entry(17, 1, run.start)}));
        EXPECT_EQ(Save().bankgiftpack().doubleflag().empty(), run.cleared) << run.start;
    }
    EXPECT_EQ(Save().bankgiftpack().lastrefreshtime(), kNow - 50);
}

TEST_F(ActivityTest, TheLadderJumpsMissedRunsAndAsksThePreviousRunOnlyForTheNextOne) {
    MakePlayer();
    struct Case {
        const char* name;
        int32_t saved;
        int32_t version;
        std::string json;
        int32_t savedAfter;
        std::vector<std::string> requests;
    };
    // Saved 2 against version 5 is more than one run behind, so the save jumps without asking for
    // a ranking. Against version 3 the previous run matters: settled, the save moves on to 3;
    // unsettled, it stays at 2 and the ranking of type 1 is requested. An equal version with an
    // open state asks for nothing beyond the state.
    const Case cases[] = {
        {"three runs on: reset and jump", 2, 5, R"({"LastGroupID": 1})", 5, {"state 16"}},
        {"the next run, previous settled", 2, 3, R"({"LastGroupID": 1, "LastHasCaculate": 1})", 3, {"state 16"}},
        {"the next run, not settled: asks run 1", 2, 3, R"({"LastGroupID": 1})", 2, {"state 16", "rank 16 type 1"}},
        {"results ready: asks the current run", 3, 3, R"({"GroupID": 2})", 3, {"state 16"}},
    };
    for (const Case& c : cases) {
        // A new server for each row empties the journal, so the request lists compared below
        // contain this row's requests only.
        server = HeldServer();
        Save().set_prankversion(c.saved);
        Save().set_pranklv(1);
        manager->RefreshAllActData(List({Entry(16, c.version)}));
        ASSERT_TRUE(server.AnswerState(16, State::ActivityOpen, c.json)) << c.name;
        EXPECT_EQ(Save().prankversion(), c.savedAfter) << c.name;
        EXPECT_EQ(server.journal, c.requests) << c.name;
    }
    server = HeldServer();
    // The last row left the save at version 3, so this is the same run again. Now the state is the
    // reward one, and it asks for the current ranking, type 0.
    manager->RefreshAllActData(List({Entry(16, 3)}));
    server.AnswerState(16, State::ActivityRwd, R"({"GroupID": 2})");
    EXPECT_EQ(server.journal, (std::vector<std::string>{"state 16", "rank 16 type 0"}));
}

TEST_F(ActivityTest, ShopPurchaseCountsStopAtTheLimit) {
    MakePlayer();
    // Two rows selling the same goods count apart, by their row ids.
    cfg::PveShopItem limited;
    limited.set_id(5);
    limited.set_goods_id(70);
    limited.set_goods_limit(2);
    cfg::PveShopItem sameGoods;
    sameGoods.set_id(6);
    sameGoods.set_goods_id(70);
    sameGoods.set_goods_limit(1);
    cfg::PveShopItem unlimited;
    // No limit is set on this row, so the field reads 0, which means unlimited: five purchases
    // below do not sell it out.
    unlimited.set_id(7);
    unlimited.set_goods_id(71);
    EXPECT_FALSE(manager->IsProductSoldOut(limited));
    // The third order comes after the limit of 2 is reached, and the stored count stays at 2.
    const int32_t expected[] = {1, 2, 2};
    for (const int32_t count : expected) {
        manager->SaveOrder(limited);
        EXPECT_EQ(Save().pveshopitembuyed().at(5), count);
    }
    EXPECT_TRUE(manager->IsProductSoldOut(limited));
    // Purchases are stored under the row id 5. Nothing may appear under the goods id 70, which the
    // row with id 6 shares.
    EXPECT_FALSE(Save().pveshopitembuyed().contains(70));
    EXPECT_FALSE(manager->IsProductSoldOut(sameGoods)) << "the other row of the goods is not bought";
    for (int i = 0; i < 5; ++i) {
        manager->SaveOrder(unlimited);
    }
    EXPECT_FALSE(manager->IsProductSoldOut(unlimited));
}

TEST_F(ActivityTest, ShopCountsOfAnOlderSaveByGoodsIdKeepCounting) {
    MakePlayer();
    cfg::PveShopItem item;
    item.set_id(5);
    item.set_goods_id(70);
    item.set_goods_limit(3);
    (*Save().mutable_pveshopitembuyed())[70] = 2; // counted by the goods id
    EXPECT_FALSE(manager->IsProductSoldOut(item));
    // The order continues from the older count: 2 under goods id 70 plus this one gives 3, stored
    // under row id 5. That meets the limit of 3.
    manager->SaveOrder(item);
    EXPECT_EQ(Save().pveshopitembuyed().at(5), 3);
    EXPECT_TRUE(manager->IsProductSoldOut(item));
    // With the limit lowered to 2 and the row's own count erased, what remains is the 2 under
    // goods id 70. It must still be there after the order above and be enough to sell the row out.
    item.set_goods_limit(2);
    (*Save().mutable_pveshopitembuyed()).erase(5);
    EXPECT_TRUE(manager->IsProductSoldOut(item)) << "sold out by the older count alone";
}

// A table whose row 5 sells goods 6 while 6 is also the id of another row.
cfg::PveShopItems GoodsIdIsAnotherRowsId() {
    cfg::PveShopItems table;
    // Key 6 in the purchase map is now ambiguous: it could be an older count of the goods sold by
    // row 5 or the own count of row 6.
    auto* first = table.add_shopitems();
    first->set_id(5);
    first->set_goods_id(6);
    first->set_goods_limit(2);
    auto* second = table.add_shopitems();
    second->set_id(6);
    second->set_goods_id(90);
    second->set_goods_limit(2);
    return table;
}

class ActivityShopTest : public ActivityTest {
protected:
    // Hands the table to the fixture under its config name, so that the manager can find out which
    // ids belong to rows.
    ActivityShopTest() : ActivityTest({Table("PveShopItems", GoodsIdIsAnotherRowsId())}) {}
};

TEST_F(ActivityShopTest, AGoodsIdThatIsAnotherRowsIdReadsNoOlderCount) {
    MakePlayer();
    // The two items are references into this local table, so it has to stay alive for the whole
    // test.
    const cfg::PveShopItems table = GoodsIdIsAnotherRowsId();
    const cfg::PveShopItem& first = table.shopitems(0);
    const cfg::PveShopItem& second = table.shopitems(1);
    // Two orders bring row 6 to its limit and leave a 2 under key 6. Read as an older goods count,
    // that would also sell out row 5, whose goods id is 6 and whose limit is 2.
    manager->SaveOrder(second);
    manager->SaveOrder(second);
    EXPECT_TRUE(manager->IsProductSoldOut(second));
    EXPECT_FALSE(manager->IsProductSoldOut(first)) << "the entry under 6 is the other row's own count";
    manager->SaveOrder(first);
    // Row 5 starts counting from nothing: the result is 1 and not the 3 that adding the entry
    // under 6 would give.
    EXPECT_EQ(Save().pveshopitembuyed().at(5), 1);
    EXPECT_EQ(Save().pveshopitembuyed().at(6), 2);

    (*Save().mutable_pveshopitembuyed())[90] = 2; // an older count of the second row's goods: no row is 90
    // Without its own count, row 6 falls back to its goods id 90. No row has that id, so the 2
    // stored there does count as an older purchase count.
    Save().mutable_pveshopitembuyed()->erase(6);
    EXPECT_TRUE(manager->IsProductSoldOut(second)) << "sold out by the older count alone";
}

TEST_F(ActivityTest, EnteringPveAsksTheRulesOnceAndNeverOffline) {
    MakePlayer();
    server.offline = true;
    // The offline try only shows the notice. It must not use up the single showing of the rules,
    // so the next call, now online, still pushes the rule page, and the one after it goes straight
    // to the activity panel.
    manager->StartEnterPvePanel();
    server.offline = false;
    manager->StartEnterPvePanel();
    manager->StartEnterPvePanel();
    EXPECT_EQ(screens.journal, (std::vector<std::string>{"offline", "push UIPveRule", "push UIActivityPVEPanel"}));
}

} // namespace
} // namespace orvel::liveops::activity::test
