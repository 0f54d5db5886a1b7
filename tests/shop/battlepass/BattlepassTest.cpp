/*
 * Drives a battle pass over a player save held in a fake store, with the clock, the worker and the
 * main-thread queue all advanced by hand. Most tests build a PassRig, create the pass, set up the
 * save through Record or player::Grants, then compare returned results, token balances and the
 * number of saves. Restart reloads the player from the stored file, so checks after it show what
 * was really written; tests that use the pass again create it anew. Tests about deferred work
 * install a QueueScope before creating the pass and drain it to run that work.
 */
#include "shop/battlepass/Battlepass.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/services/ServiceWorker.h"
#include "player/Grants.h"
#include "shop/battlepass/BattlepassFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace orvel::shop::battlepass::test {
namespace {

namespace items = player::test::items;
using Claim = Battlepass::ClaimResult;
using Shop = Battlepass::ShopResult;

// Edits the live save record behind the pass's back: nothing is written to the store, and the pass
// is not told. The mutable accessor creates the record when it is absent, so the tests that assert
// has_battlepassdata() is false read through Data() instead.
cfg::PBBattlepassLocaldata& Record(PassRig& rig) {
    return *rig.player->Data()->mutable_battlepassdata();
}

// A main-thread queue of its own, drained by the test (the engine's frame does it in the game).
class QueueScope {
public:
    // The queue is registered by address. It is constructed before this body runs and destroyed
    // after the destructor body, so the registered pointer never refers to a dead queue.
    QueueScope() { platform::detail::SetCurrentMainThreadQueue(&queue); }
    // Clears the registration instead of restoring an earlier one, so two scopes must not be
    // nested.
    ~QueueScope() { platform::detail::SetCurrentMainThreadQueue(nullptr); }
    platform::MainThreadQueue queue;
};

// Rows are tried in table order and the first whose end is not before now wins. At 1,704,067,200
// row 3 still qualifies because the comparison includes the end second; one second later the
// choice moves to row 4.
TEST(Battlepass, ChoosesTheFirstSeasonThatHasNotEnded) {
    cfg::PBActivityBattlepassConfigs seasons;
    const auto add = [&](int32_t id, const char* end) {
        auto* row = seasons.add_configs();
        row->set_id(id);
        row->set_end_time(end);
    };
    add(1, "2020-01-01 00:00:00");
    // An end time that cannot be parsed must make the row be skipped, neither chosen nor treated
    // as the end of the search. At 1,600,000,000 the search has to pass over this row to reach 3.
    add(2, "not a date");
    add(3, "2024-01-01 00:00:00");
    add(4, "2025-01-01 00:00:00");
    struct Case {
        int64_t now;
        std::optional<int32_t> season;
    };
    const Case cases[] = {
        {1'600'000'000, 3},            // 2020-09: the first row ended, the second does not read
        {1'704'067'200, 3},            // exactly at the end of 3: still chosen
        {1'704'067'201, 4},            // a second later
        {1'800'000'000, std::nullopt}, // all ended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const cfg::ActivityBaseConfig* row = Battlepass::RefreshBattlePass(seasons, c.now);
        // A null row is the answer when every season has ended, so the id is read only behind the
        // null check and a missing season compares as an empty optional.
        EXPECT_EQ(row ? std::optional<int32_t>(row->id()) : std::nullopt, c.season);
    }
}

TEST(Battlepass, NoPassWithoutItsPanelRow) {
    SeasonTables tables;
    // The panel row is looked up by id, so renumbering it makes the lookup fail. Creation must
    // then return null, and the player must not be left holding a pass either.
    tables.res.mutable_config(0)->set_id(999);
    PassRig rig(tables);
    EXPECT_EQ(rig.Create(), nullptr);
    EXPECT_EQ(rig.player->CurrentBattlePass(), nullptr);
}

TEST(Battlepass, TheParseRunsOnTheWorkerAndTouchesTheSaveOnlyAfterTheHandOver) {
    PassRig rig;
    // In stepped mode queued jobs wait for RunPending, which lets the test look at the state
    // between the request, the build and the hand-over.
    platform::services::ServiceWorker worker(platform::services::ServiceWorker::Mode::Stepped);
    QueueScope main;
    rig.CreateOnWorker(worker);
    ASSERT_NE(rig.pass, nullptr);
    // Taken after creation, so the comparisons below count only the saves made by the parse and
    // its hand-over.
    const int savesBefore = rig.fixture.store.saves;
    rig.pass->ParseBattlepassRuntimeConfig();
    EXPECT_FALSE(rig.pass->IsParsed());
    worker.RunPending(); // the build: the result is queued for the main thread
    EXPECT_FALSE(rig.pass->IsParsed());
    // The build has finished here, yet the save has no record: the worker prepares tables only,
    // and the season is written on the main thread during Drain.
    EXPECT_FALSE(rig.player->Data()->has_battlepassdata());
    EXPECT_EQ(rig.fixture.store.saves, savesBefore);
    main.queue.Drain();
    ASSERT_TRUE(rig.pass->IsParsed());
    EXPECT_EQ(rig.pass->LevelCount(), kLevels);
    EXPECT_EQ(rig.player->Data()->battlepassdata().seasonid(), kSeason);
    EXPECT_EQ(rig.player->Data()->battlepassdata().bpseasonid(), kSeason);
    EXPECT_GT(rig.fixture.store.saves, savesBefore);
}

TEST(Battlepass, APassDroppedBeforeTheHandOverIsLeftAlone) {
    PassRig rig;
    platform::services::ServiceWorker worker(platform::services::ServiceWorker::Mode::Stepped);
    QueueScope main;
    ASSERT_NE(rig.CreateOnWorker(worker), nullptr);
    // The order matters: RunPending leaves the hand-over queued, then the pass goes away, and only
    // then does the queue run. The hand-over must notice that its pass is gone and write no season
    // to the save.
    rig.pass->ParseBattlepassRuntimeConfig();
    worker.RunPending();
    rig.pass.reset(); // the next activity pull made another one
    main.queue.Drain();
    EXPECT_FALSE(rig.player->Data()->has_battlepassdata());
    ASSERT_NE(Battlepass::SharedSeason(), nullptr); // the class-wide tables are still handed over
    EXPECT_EQ(Battlepass::SharedSeason()->levels.size(), static_cast<size_t>(kLevels));
}

TEST(Battlepass, ASavedOtherSeasonIsResetWithItsTokensAndGrades) {
    PassRig rig;
    // The stale season is written before the pass is created, because creation is what compares
    // the saved season with the chosen one and resets the record.
    auto& old = Record(rig);
    old.set_seasonid(1901);
    old.set_bpseasonid(1901);
    old.set_current_level(7);
    old.set_purchased_battlepass(7);
    old.set_dailygifttime(3);
    old.add_claimrewardrecord()->set_level(2);
    old.add_purchase_record()->set_shop_id(1);
    // These four tokens belong to the old season. They must be removed by the reset, or they would
    // buy levels in the new one.
    player::Grants(*rig.player).AddProp(kToken, 4, player::EItemReason::Mail);
    ::pb::UserDB user;
    user.mutable_base()->set_hasbuybattlepass(1); // the server's copy of the old season's purchase
    rig.player->RefreshUserDB(user);

    ASSERT_NE(rig.Create(), nullptr);
    const auto& record = rig.player->Data()->battlepassdata();
    EXPECT_EQ(record.seasonid(), kSeason);
    EXPECT_EQ(record.current_level(), 0);
    // The grade is a set of bits: 1 is the base that remains after a reset, the normal purchase
    // adds 2 and the high grade adds 4. The old value 7 had all three and falls back to 1, which
    // does not count as owning the paid track.
    EXPECT_EQ(record.purchased_battlepass(), 1);
    EXPECT_EQ(record.dailygifttime(), 0);
    EXPECT_EQ(record.claimrewardrecord_size(), 0);
    EXPECT_EQ(record.purchase_record_size(), 0);
    EXPECT_EQ(rig.Tokens(), 0);
    // Neither the paid track nor the lives bonus outlive the season through the cached server flag.
    EXPECT_FALSE(rig.pass->OwnsPaidTrack());
    EXPECT_FALSE(rig.player->HasBattlePass());
    // Level 0 is already reached, so the refusal can come only from the missing purchase, not from
    // a locked level.
    EXPECT_EQ(rig.pass->ClaimReward(0, false), Claim::NotOwned);
}

TEST(Battlepass, TheCatchUpBuysLevelsInOrderWhileTheTokensLast) {
    struct Case {
        const char* name;
        int32_t tokens;
        int32_t level;
        bool high;
        int32_t levelAfter;
        int32_t tokensAfter;
    };
    // A level costs 10 tokens. With 35 tokens at level 2 the loop buys levels 3, 4 and 5 and
    // leaves 5 tokens. Levels count from 0, so 500 tokens stop at kLevels - 1 and the rest stays
    // with the player.
    const Case cases[] = {
        {"TooFewForTheNextLevel", 9, 0, false, 0, 9},
        {"ExactlyTheNextLevel", 10, 0, false, 1, 0},
        {"SeveralLevelsAtOnce", 35, 2, false, 5, 5},
        {"StopsAtTheLastLevel", 500, 0, false, kLevels - 1, 500 - 10 * (kLevels - 1)},
        {"HighGradeLiftsToTen", 0, 3, true, 10, 0},
        {"HighGradeAboveTenStays", 0, 11, true, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassRig rig;
        ASSERT_NE(rig.Create(), nullptr);
        Record(rig).set_current_level(c.level);
        if (c.high) {
            // Base bit plus the high grade's bit. This grade sets a floor of level 10 without
            // spending tokens: level 3 rises to 10, while level 11 is not pulled down.
            Record(rig).set_purchased_battlepass(1 | 4);
        }
        if (c.tokens > 0) {
            player::Grants(*rig.player).AddProp(kToken, c.tokens, player::EItemReason::Mail);
        }
        rig.pass->TryUnlockShop(true);
        EXPECT_EQ(rig.pass->CurrentLevel(), c.levelAfter);
        EXPECT_EQ(rig.Tokens(), c.tokensAfter);
        // Every spend's save holds the level it bought.
        rig.Restart();
        // Read from the reloaded player. A spend saved apart from its level would show up here as
        // tokens gone with no level gained.
        EXPECT_EQ(rig.player->Data()->battlepassdata().current_level(), c.levelAfter);
        EXPECT_EQ(rig.Tokens(), c.tokensAfter);
    }
}

TEST(Battlepass, WonLevelsPayTokensByModeOnlyWhileTheSeasonRuns) {
    struct Case {
        int32_t mode;
        int32_t tokens;
    };
    const Case cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 0}, {4, 5}, {9, 0}};
    PassRig rig;
    ASSERT_NE(rig.Create(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Both outputs start at -1, so an expected 0 proves that GetLevelReward wrote it, also for
        // modes that pay nothing.
        int32_t id = -1;
        int32_t num = -1;
        rig.pass->GetLevelReward(c.mode, id, num);
        EXPECT_EQ(num, c.tokens);
        EXPECT_EQ(id, c.tokens > 0 ? kToken : 0);
    }
    int32_t id = 0;
    int32_t num = 0;
    // The 20 tokens are credited and spent within this one call, at 10 a level. The output still
    // reports the 20 that were won although the balance is back at 0.
    rig.pass->OnLevelWin(1, id, num); // 20 tokens: two levels
    EXPECT_EQ(num, 20);
    EXPECT_EQ(rig.pass->CurrentLevel(), 2);
    EXPECT_EQ(rig.Tokens(), 0);

    SeasonTables later;
    // Only the start moves, so the row is still chosen by its end time. A pass can therefore exist
    // without running, and wins must pay nothing until it does.
    later.seasons.mutable_configs(1)->set_start_time("2029-01-01 00:00:00"); // chosen, not started
    PassRig waiting(later);
    ASSERT_NE(waiting.Create(), nullptr);
    EXPECT_FALSE(waiting.pass->IsRunning());
    // num still holds 20 from the earlier call, so the zeros below show that a refused win clears
    // its outputs.
    waiting.pass->OnLevelWin(0, id, num);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(num, 0);
    EXPECT_EQ(waiting.Tokens(), 0);
}

TEST(Battlepass, ARewardIsCheckedMarkedAndGrantedInOneSave) {
    PassRig rig;
    ASSERT_NE(rig.Create(), nullptr);
    player::Grants(*rig.player).AddProp(kToken, 10, player::EItemReason::Mail); // level 1
    rig.pass->TryUnlockShop(true);
    const int32_t bombs = rig.player->GetProp(items::kBomb);

    // With level 1 reached, each refusal has its own cause: level 2 is not reached, kLevels is one
    // past the last index, and the paid reward of level 1 needs a purchase. The second argument
    // true selects the free track.
    EXPECT_EQ(rig.pass->ClaimReward(2, true), Claim::Locked);
    EXPECT_EQ(rig.pass->ClaimReward(kLevels, true), Claim::Unknown);
    EXPECT_EQ(rig.pass->ClaimReward(1, false), Claim::NotOwned);
    const int savesBefore = rig.fixture.store.saves;
    EXPECT_EQ(rig.pass->ClaimReward(1, true), Claim::Granted);
    // The claim mark and the goods must share one save. With two saves, a stop between them could
    // lose the reward or allow it to be claimed twice.
    EXPECT_EQ(rig.fixture.store.saves, savesBefore + 1);
    EXPECT_EQ(rig.pass->ClaimReward(1, true), Claim::AlreadyClaimed);
    EXPECT_EQ(rig.player->GetProp(items::kBomb), bombs + 1);

    // A restart from the file: the claim and its goods are both there, and the claim is not offered again.
    rig.Restart();
    ASSERT_NE(rig.Create(), nullptr);
    EXPECT_EQ(rig.player->GetProp(items::kBomb), bombs + 1);
    EXPECT_EQ(rig.pass->ClaimReward(1, true), Claim::AlreadyClaimed);
}

TEST(Battlepass, AStopBeforeTheClaimsSaveLeavesTheClaimOpenOnce) {
    PassRig rig;
    ASSERT_NE(rig.Create(), nullptr);
    const int32_t bombs = rig.player->GetProp(items::kBomb);
    // A copy by value, so the save made by the claim below cannot change it.
    const cfg::PBKxPlayer fileBefore = *rig.fixture.store.stored;
    EXPECT_EQ(rig.pass->ClaimReward(0, true), Claim::Granted);
    rig.fixture.store.stored = fileBefore; // the process stopped before the claim's save reached the file
    rig.Restart();
    ASSERT_NE(rig.Create(), nullptr);
    // The goods disappeared together with the mark, so claiming again is right: after it the
    // player has one bomb more than at the start, not two.
    EXPECT_EQ(rig.player->GetProp(items::kBomb), bombs);
    EXPECT_EQ(rig.pass->ClaimReward(0, true), Claim::Granted);
    EXPECT_EQ(rig.pass->ClaimReward(0, true), Claim::AlreadyClaimed);
    EXPECT_EQ(rig.player->GetProp(items::kBomb), bombs + 1);
}

TEST(Battlepass, AStorePurchaseOpensThePaidTrackInsideTheGrantsSave) {
    PassRig rig;
    QueueScope main;
    ASSERT_NE(rig.Create(), nullptr);
    // Runs whatever creation queued, so that the later drain shows only what followed from the
    // grant.
    main.queue.Drain();
    // Enough for two levels. They stay unspent until the drain, which is how the test tells the
    // grant itself from the catch-up after it.
    player::Grants(*rig.player).AddProp(kToken, 20, player::EItemReason::Mail);
    const auto* pays = rig.fixture.configs->Get<cfg::PBKxPays>();
    const cfg::PBKxPay* normal = &pays->pays(0);
    const int savesBefore = rig.fixture.store.saves;
    player::Grants(*rig.player).PurchaseCompleted(player::ESDKType::Google, {&normal, 1}, "order-1");
    // The grant wrote the grade and the order in its one save; the catch-up waits for the main thread.
    EXPECT_EQ(rig.fixture.store.saves, savesBefore + 1);
    // Looks at the stored file, not the live player, to prove that the grade and the order went
    // out in the same save.
    const auto& stored = rig.fixture.store.stored->battlepassdata();
    EXPECT_EQ(stored.purchased_battlepass(), 1 | 2);
    EXPECT_EQ(rig.fixture.store.stored->google_orders_size(), 1);
    EXPECT_TRUE(rig.pass->OwnsPaidTrack());
    EXPECT_TRUE(rig.pass->IsClaimed(0, false)); // the purchase hands out level 0's paid reward
    EXPECT_EQ(rig.pass->CurrentLevel(), 0);
    main.queue.Drain();
    EXPECT_EQ(rig.pass->CurrentLevel(), 2);

    // The same order recovered after a restart grants nothing twice.
    rig.Restart();
    ASSERT_NE(rig.Create(), nullptr);
    main.queue.Drain();
    player::Grants(*rig.player).PurchaseCompleted(player::ESDKType::Google, {&normal, 1}, "order-1");
    main.queue.Drain();
    // The order id is already recorded, so the second delivery changes neither the grade nor the
    // order list. The paid track survived the restart: level 1 can be claimed, and level 0 stays
    // marked from the purchase.
    EXPECT_EQ(rig.player->Data()->battlepassdata().purchased_battlepass(), 1 | 2);
    EXPECT_EQ(rig.player->Data()->google_orders_size(), 1);
    EXPECT_EQ(rig.pass->ClaimReward(1, false), Claim::Granted);
    EXPECT_EQ(rig.pass->ClaimReward(0, false), Claim::AlreadyClaimed);
}

TEST(Battlepass, AHighGradeLiftsTheLevelOnceTheGrantIsSaved) {
    PassRig rig;
    QueueScope main;
    ASSERT_NE(rig.Create(), nullptr);
    main.queue.Drain();
    const auto* pays = rig.fixture.configs->Get<cfg::PBKxPays>();
    const cfg::PBKxPay* high = &pays->pays(1);
    player::Grants(*rig.player).PurchaseCompleted(player::ESDKType::Google, {&high, 1}, "order-2");
    // The grade is visible as soon as the purchase returns, while the lift to level 10 waits for
    // the drain. The high grade does not also report itself as the normal one.
    EXPECT_TRUE(rig.pass->IsBattlePassLv3());
    EXPECT_FALSE(rig.pass->IsBattlePassLv2());
    main.queue.Drain();
    EXPECT_EQ(rig.pass->CurrentLevel(), 10);
    EXPECT_TRUE(rig.player->HasBattlePass());
}

TEST(Battlepass, ShopRowsSellWithinTheirLimitForTokens) {
    struct Case {
        const char* name;
        int32_t goodsId;
        int32_t tokens;
        int32_t boughtBefore;
        Shop result;
        int32_t tokensAfter;
        int32_t countAfter;
    };
    // Row 1 costs 5 tokens and allows two purchases: with 9 tokens and one bought before, the sale
    // leaves 4 tokens and a count of 2. A limit of 0 means the row never sells, not that it is
    // unlimited, and a refusal leaves tokens and count as they were.
    const Case cases[] = {
        {"NotEnoughTokens", 1, 4, 0, Shop::NotEnoughTokens, 4, 0},
        {"ExactlyTheCost", 1, 5, 0, Shop::Bought, 0, 1},
        {"TheLastAllowedUnit", 1, 9, 1, Shop::Bought, 4, 2},
        {"LimitReached", 1, 9, 2, Shop::SoldOut, 9, 2},
        {"LimitZeroNeverSells", 2, 9, 0, Shop::SoldOut, 9, 0},
        {"FreeRow", 3, 0, 0, Shop::Bought, 0, 1},
        {"UnknownRow", 77, 9, 0, Shop::Unknown, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassRig rig;
        ASSERT_NE(rig.Create(), nullptr);
        Record(rig).set_current_level(kLevels - 1); // no level left to buy: the tokens stay for the shop
        // With nothing bought before, no entry is added, so those cases also cover a count of 0
        // for a row that has no purchase record.
        if (c.boughtBefore > 0) {
            auto* bought = Record(rig).add_purchase_record();
            bought->set_shop_id(c.goodsId);
            bought->set_purchase_num(c.boughtBefore);
        }
        if (c.tokens > 0) {
            player::Grants(*rig.player).AddProp(kToken, c.tokens, player::EItemReason::Mail);
        }
        const int32_t bombs = rig.player->GetProp(items::kBomb);
        const int savesBefore = rig.fixture.store.saves;
        EXPECT_EQ(rig.pass->PurchaseShopItem(c.goodsId), c.result);
        EXPECT_EQ(rig.Tokens(), c.tokensAfter);
        EXPECT_EQ(rig.pass->ShopBuyCount(c.goodsId), c.countAfter);
        const bool bought = c.result == Shop::Bought;
        EXPECT_EQ(rig.player->GetProp(items::kBomb), bombs + (bought ? 3 : 0));
        // A sale puts the spend, the count and the goods in a single save; a refusal must not save
        // at all.
        EXPECT_EQ(rig.fixture.store.saves, savesBefore + (bought ? 1 : 0));
    }
}

TEST(Battlepass, TheDailyGiftComparesTheDayOfTheMonthOnly) {
    PassRig rig;
    ASSERT_NE(rig.Create(), nullptr);
    const int32_t bombs = rig.player->GetProp(items::kBomb);
    EXPECT_TRUE(rig.pass->ClaimDailyGift());
    EXPECT_FALSE(rig.pass->ClaimDailyGift());
    EXPECT_EQ(rig.player->GetProp(items::kBomb), bombs + 2);
    // The record keeps only the day number, without month or year, and the claim check compares
    // that number with today's.
    const int32_t day = rig.player->Data()->battlepassdata().dailygifttime();
    EXPECT_EQ(day, rig.player->LocalTimeNow().LocalDateTimeNow().Day());
    rig.fixture.clock.AdvanceSeconds(86'400);
    // Advancing the fake clock alone is not enough; the player's local time takes the new value in
    // OnUpdate.
    rig.player->LocalTimeNow().OnUpdate();
    EXPECT_TRUE(rig.pass->CanClaimDailyGift());
    rig.fixture.clock.AdvanceSeconds(29 * 86'400); // November has 30 days: the same day of December
    rig.player->LocalTimeNow().OnUpdate();
    // Guards the setup: 1 + 29 days after the first claim must land on the same day number, or the
    // last check would prove nothing.
    ASSERT_EQ(rig.player->LocalTimeNow().LocalDateTimeNow().Day(), day);
    EXPECT_FALSE(rig.pass->CanClaimDailyGift());
}

TEST(Battlepass, CountsWhatCanBeClaimed) {
    struct Case {
        const char* name;
        bool owned;
        bool level0PaidByPurchase;
        int32_t count;
    };
    // Levels 0 to 4 give five free rewards, two of them claimed. Owning the paid track doubles the
    // rewards to ten, less the same two and the paid reward of level 0. The final 1 is added in
    // both cases.
    const Case cases[] = {
        {"NotOwned", false, false, 5 - 2 + 1},
        {"OwnedWithLevelZeroHandedOut", true, true, 10 - 2 - 1 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassRig rig;
        ASSERT_NE(rig.Create(), nullptr);
        Record(rig).set_current_level(4); // levels 0 to 4 reached
        if (c.owned) {
            Record(rig).set_purchased_battlepass(3);
        }
        for (int32_t level : {0, 1}) {
            auto* claim = Record(rig).add_claimrewardrecord();
            claim->set_level(level);
            claim->set_free(true);
            claim->set_purchase(level == 0 && c.level0PaidByPurchase);
        }
        // The record was edited directly, so the count has to be refreshed before it is read.
        rig.pass->RefreshRewardRed();
        EXPECT_EQ(rig.pass->CurrentRewardCount(), c.count);
    }
}

TEST(Battlepass, ParsesIdAndCount) {
    struct Case {
        const char* text;
        int32_t id;
        int32_t num;
    };
    // The two halves are read independently: an id without a colon has count 0, and an id that is
    // not a number becomes 0 while its count of 3 is kept.
    const Case cases[] = {{"", 0, 0}, {"5", 5, 0}, {"5:3", 5, 3}, {"x:3", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ItemCount parsed = Battlepass::ParseIDAndNum(c.text);
        EXPECT_EQ(parsed.itemId, c.id);
        EXPECT_EQ(parsed.count, c.num);
    }
}

TEST(Battlepass, TellsTheHighGradesBundleItems) {
    PassRig rig;
    ASSERT_NE(rig.Create(), nullptr);
    const auto* catalogue = rig.fixture.configs->Get<cfg::PBItems>();
    // Returns a reference into the config catalogue, valid as long as the rig. A missing id
    // throws, which fails the test instead of checking a made-up item.
    const auto item = [&](int32_t id) -> const cfg::PBItem& {
        for (const auto& entry : catalogue->items()) {
            if (entry.key() == id) {
                return entry.value();
            }
        }
        throw std::runtime_error("no item");
    };
    EXPECT_TRUE(rig.pass->IsInCurrentSuit(item(items::kSuitTop)));
    EXPECT_FALSE(rig.pass->IsInCurrentSuit(item(items::kBomb)));
    EXPECT_TRUE(rig.pass->IsInCurrentSuit(item(items::kSuit))); // the bundle holds only suit parts
}

// The window's edges are on the UTC clock: a device east of UTC keeps its pass until the UTC end.
TEST(Battlepass, TheSeasonEndsAtItsUtcEndWhateverTheLocalZone) {
    const char* previous = std::getenv("TZ");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    const std::string saved = previous ? previous : "";
    // POSIX zone strings count west as positive, so UTC-8 is a clock eight hours ahead of UTC.
    // tzset makes the C library take the change.
    setenv("TZ", "UTC-8", 1);
    tzset();
    {
        PassRig rig;
        rig.fixture.SetUnix(kSeasonEndUnix - 10 * 3600);
        rig.Restart(); // the clocks take the new time
        ASSERT_NE(rig.Create(), nullptr);
        ASSERT_TRUE(rig.pass->IsRunning());
        Record(rig).set_purchased_battlepass(3);
        std::vector<std::pair<bool, bool>> changes;
        rig.pass->OnBattlePassStatusChange.Add([&](bool from, bool to) { changes.emplace_back(from, to); });

        // Ten hours before the end plus nine leaves one hour in UTC, while the local clock already
        // reads seven hours past it. A comparison in local time would close the season here.
        rig.fixture.clock.AdvanceSeconds(9 * 3600); // local clock past the end text, UTC an hour before
        rig.player->LocalTimeNow().OnUpdate();
        EXPECT_TRUE(rig.pass->IsRunning());
        EXPECT_TRUE(rig.pass->OwnsPaidTrack());

        rig.fixture.clock.AdvanceSeconds(3600);
        rig.player->LocalTimeNow().OnUpdate();
        // The clock now stands exactly on kSeasonEndUnix. The running window excludes that second,
        // although RefreshBattlePass still chooses a row at its end second.
        EXPECT_FALSE(rig.pass->IsRunning());
        // The clock was updated twice but the listener heard one change, so the event fires on a
        // transition and not on each update.
        EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, false}}));
        // Ending takes the paid grade away at once but keeps the season id in the record.
        EXPECT_EQ(rig.player->Data()->battlepassdata().purchased_battlepass(), 1);
        EXPECT_EQ(rig.player->Data()->battlepassdata().seasonid(), kSeason);
    }
    // A variable that was absent before is removed again rather than set, so later tests see the
    // environment they would have had.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(Battlepass, ASeasonThatStartsResetsTheLevelAndArmsTheFirstOpenings) {
    SeasonTables tables;
    tables.seasons.mutable_configs(1)->set_start_time("2023-11-14 23:00:00"); // the fixture starts at 22:13
    PassRig rig(tables);
    ASSERT_NE(rig.Create(), nullptr);
    ASSERT_FALSE(rig.pass->IsRunning());
    // A leftover level that makes the reset at the start visible.
    Record(rig).set_current_level(3);
    std::vector<std::pair<bool, bool>> changes;
    rig.pass->OnBattlePassStatusChange.Add([&](bool from, bool to) { changes.emplace_back(from, to); });
    // Moves 22:13 to 23:13, past the start at 23:00. The update that follows notices the crossing,
    // raises the event, resets the level and sets both first-opening flags.
    rig.fixture.clock.AdvanceSeconds(3600);
    rig.player->LocalTimeNow().OnUpdate();
    EXPECT_TRUE(rig.pass->IsRunning());
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{false, true}}));
    const auto& record = rig.player->Data()->battlepassdata();
    EXPECT_EQ(record.current_level(), 0);
    EXPECT_TRUE(record.isfirstopenbp());
    EXPECT_TRUE(record.firstopenopening());
}

} // namespace
} // namespace orvel::shop::battlepass::test
