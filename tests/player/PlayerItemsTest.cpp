// Items: the grant dispatch by type and sub-type, list grants in one save, conversions, suits, bundles, and the
// timed families.

#include "player/PlayerFixture.h"

#include "platform/core/Log.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace orvel::player::test {
namespace {

using namespace items;
using R = EItemReason;

TEST(PlayerItems, GrantDispatchByTypeAndSubType) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t num;
        bool handled;
        // Where the count shows afterwards: GetItem of `readId`.
        int32_t readId;
        int32_t countAfter;
    };
    const std::vector<Case> cases = {
        {"Diamonds", kDiamond, 7, true, kDiamond, 57},
        {"Stars", kStar, 7, true, kStar, 12},
        {"LivesAboveTheCap", kLife, 7, true, kLife, 107},
        {"MakeUpMoneyInTheTable", kMakeUpMoney, 7, true, kMakeUpMoney, 7},
        {"ABooster", kBomb, 7, true, kBomb, 7},
        {"AnEmoji", kEmoji, 7, true, kEmoji, 7},
        {"AnUnknownId", 4242, 7, false, 4242, 0},
        {"AnIdBelowOne", 0, 7, false, 0, 0},
        {"ACountBelowOne", kBomb, 0, false, kBomb, 0},
        {"AnItemWithoutAType", kNoType, 7, true, kNoType, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        EXPECT_EQ(player::Grants(player).AddItemNoSave(c.id, c.num, R::Mail), c.handled);
        EXPECT_EQ(player.GetItem(c.readId), c.countAfter);
        EXPECT_EQ(fixture.store.saves, 0); // the no-save form
    }
}

TEST(PlayerItems, GetPropReadsTheTableExceptForDiamondsAndStars) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    EXPECT_EQ(player.GetProp(kDiamond), 50);
    EXPECT_EQ(player.GetProp(kStar), 5);
    EXPECT_EQ(player.GetProp(kLife), 0);
    EXPECT_EQ(player.GetItem(kLife), 100);
}

TEST(PlayerItems, AConvertibleItemAlreadyOwnedTurnsIntoItsConversion) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player::Grants(player).AddItem(kLipstick, 1, R::Mail);
    EXPECT_EQ(player.GetProp(kLipstick), 1);
    fixture.journal.clear();
    player::Grants(player).AddItem(kLipstick, 2, R::Mail);
    EXPECT_EQ(player.GetProp(kLipstick), 1);
    EXPECT_EQ(player.MakeUpMoney(), 40);
    // The conversion reports its own gain; the lipstick reports nothing; both are one save.
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"gain 56 40 40 Mail", "userinfo", "save+upload"}));
}

TEST(PlayerItems, SuitsThroughAddItemAndAddProp) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player::Grants(player).AddItem(kSuit, 2, R::Mail);
    for (const int32_t piece : {kSuitTop, kSuitSkirt, kSuitShoes}) {
        EXPECT_EQ(player.GetProp(piece), 1) << piece;
    }
    EXPECT_EQ(player.GetProp(kSuit), 0);
    EXPECT_EQ(std::count_if(fixture.journal.begin(), fixture.journal.end(),
                            [](const std::string& line) { return line.starts_with("gain 30"); }),
              3);
    EXPECT_TRUE(player.IsSuitHave(kSuit));
    // Each piece is unread, and so is the suit once its last piece arrived.
    EXPECT_EQ(std::vector<int32_t>(player.Data()->makeupunread().begin(), player.Data()->makeupunread().end()),
              (std::vector<int32_t>{kSuitTop, kSuitSkirt, kSuitShoes, kSuit}));

    player::Grants(player).AddProp(kSuit, 2, R::Mail);
    for (const int32_t piece : {kSuitTop, kSuitSkirt, kSuitShoes}) {
        EXPECT_EQ(player.GetProp(piece), 3) << piece;
    }
    EXPECT_EQ(player.GetProp(kSuit), 2);
}

TEST(PlayerItems, AMissingBundleGrantsNothing) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    // A bundle item whose bundle row is missing: only the item's own save.
    fixture.journal.clear();
    player::Grants(player).AddItem(kMissingBundle, 1, R::Mail);
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save+upload"});
    EXPECT_EQ(player.Diamond(), 50);
}

// A reward list is one save: a stop between two of its items would keep the first and lose the rest.
TEST(PlayerItems, AListOfItemsIsGrantedInOneSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    // An unknown id in the list is skipped; the rest still goes in the one save.
    const std::vector<std::pair<int32_t, int32_t>> rewards = {{kDiamond, 5}, {kBomb, 2}, {4242, 1}, {kEmoji, 1}};
    player::Grants(player).AddItem(rewards, R::Mail);
    EXPECT_EQ(fixture.store.saves, 1);
    EXPECT_EQ(player.Diamond(), 55);
    EXPECT_EQ(player.GetProp(kBomb), 2);
    EXPECT_EQ(player.GetProp(kEmoji), 1);
    player::Grants(player).AddItem(std::vector<std::pair<int32_t, int32_t>>{{4242, 1}}, R::Mail);
    EXPECT_EQ(fixture.store.saves, 1) << "nothing granted, nothing saved";
}

// A claim's mark and its items are one save: a stop between a mark's save and the items' would lose the
// reward, the other order would pay it again.
TEST(PlayerItems, AClaimWritesItsMarkAndItsItemsInOneSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    fixture.RecordEvents(player);
    const std::vector<std::pair<int32_t, int32_t>> rewards = {{kDiamond, 5}, {kBomb, 2}};
    int savesAtMark = -1;
    player::Grants(player).Claim(rewards, R::Mail, [&] {
        player.Save(true); // a save the mark asks for waits for the claim's one save
        savesAtMark = fixture.store.saves;
        player.SetLevel(player.Level() + 1);
    });
    EXPECT_EQ(savesAtMark, 0);
    EXPECT_EQ(fixture.store.saves, 1);
    EXPECT_EQ(player.Diamond(), 55);
    EXPECT_EQ(player.GetProp(kBomb), 2);
    ASSERT_TRUE(fixture.store.stored.has_value());
    EXPECT_EQ(fixture.store.stored->diamond(), 55);

    // A mark alone is still saved; nothing at all is not.
    player::Grants(player).Claim({}, R::Mail, [] {});
    EXPECT_EQ(fixture.store.saves, 2);
    player::Grants(player).Claim({}, R::Mail);
    EXPECT_EQ(fixture.store.saves, 2);

    // A mark that throws releases the hold: the next save writes.
    EXPECT_THROW(player::Grants(player).Claim(rewards, R::Mail, [] { throw std::runtime_error("bad row"); }),
                 std::runtime_error);
    player.Save(true);
    EXPECT_EQ(fixture.store.saves, 3);
}

TEST(PlayerItems, ConfigurationFaultsAreTheOnlyReports) {
    struct Case {
        const char* name;
        int32_t id;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"AnItemWithoutAType", kNoType, "AddItem None NotImplementedException"},
        {"ABundleWithoutItsRow", kMissingBundle, "Gift Bundle 401 does not exist, please check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        platform::log::Capture capture;
        player::Grants(player).AddItem(c.id, 1, R::Mail);
        EXPECT_TRUE(capture.Contains(c.line, platform::log::Level::Error));
    }
}

// ===== timed families =====

constexpr int64_t kS = 1'000'000;

TEST(PlayerTimedItems, UnlimitedLivesStartExtendAndEnd) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    fixture.RecordEvents(player);
    fixture.SetUnix(kS);
    fixture.journal.clear();
    player::Grants(player).AddItem(kHourOfLives, 2, R::Payment);
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"gain 15 2 2 Payment", "save+upload", "OnLimitLiftValid",
                                                         "OnLifeChanged 100"}));
    EXPECT_EQ(player.Life(), 100); // a timed life item is no count of lives

    struct Probe {
        int64_t at;
        bool unlimited;
    };
    for (const Probe& probe : {Probe{kS, true}, Probe{kS + 7199, true}, Probe{kS + 7200, false}}) {
        fixture.SetUnix(probe.at);
        EXPECT_EQ(player.HaveCurItemLimit(kLife) != nullptr, probe.unlimited) << probe.at;
    }
    fixture.SetUnix(kS + 5000);
    player::Grants(player).AddItem(kHourOfLives, 1, R::Payment); // extends: the start stays
    fixture.SetUnix(kS + 10'799);
    EXPECT_NE(player.HaveCurItemLimit(kLife), nullptr);
    fixture.SetUnix(kS + 10'800);
    EXPECT_EQ(player.HaveCurItemLimit(kLife), nullptr);
    // Ended, nothing granted since: the holdings still show the old units.
    EXPECT_EQ(player.Data()->unlimitlife().at(kHourOfLives), 3);
    // A grant after the boundary second clears the ended period's holdings and starts a fresh one.
    fixture.SetUnix(kS + 10'801);
    player::Grants(player).AddItem(kHourOfLives, 1, R::Payment);
    EXPECT_EQ(player.Data()->unlimitlife().at(kHourOfLives), 1);
    EXPECT_EQ(player.Data()->limititem_record().at(kUnlimitedLives), kS + 10'801);
}

TEST(PlayerTimedItems, AGrantOnTheBoundarySecondStillExtends) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    fixture.SetUnix(kS);
    player::Grants(player).AddItem(kHourOfLives, 1, R::Payment);
    fixture.SetUnix(kS + 3600);
    EXPECT_EQ(player.HaveCurItemLimit(kLife), nullptr);
    player::Grants(player).AddItem(kHourOfLives, 1, R::Payment);
    EXPECT_EQ(player.Data()->limititem_record().at(kUnlimitedLives), kS);
    EXPECT_EQ(player.Data()->unlimitlife().at(kHourOfLives), 2);
    EXPECT_NE(player.HaveCurItemLimit(kLife), nullptr);
}

TEST(PlayerTimedItems, AGrantAfterTheEndStartsAFreshPeriod) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    fixture.SetUnix(kS);
    player::Grants(player).AddItem(kHalfHourHammer, 2, R::Payment);
    EXPECT_EQ(player.HaveCurItemLimit(kHammer), player.PropTypeHaveUnLimit(kHammer));
    EXPECT_NE(player.PropTypeHaveUnLimit(kHammer), nullptr);
    fixture.SetUnix(kS + 3601);
    EXPECT_EQ(player.PropTypeHaveUnLimit(kHammer), nullptr);
    EXPECT_EQ(player.GetProp(kHalfHourHammer), 2);
    player::Grants(player).AddItem(kHalfHourHammer, 1, R::Payment);
    EXPECT_EQ(player.GetProp(kHalfHourHammer), 1);
    EXPECT_EQ(player.Data()->limititem_record().at(kHammer), kS + 3601);
    EXPECT_EQ(player.GetProp(kHammer), 3); // the permanent hammers are untouched
    fixture.SetUnix(kS + 3601 + 1799);
    EXPECT_NE(player.PropTypeHaveUnLimit(kHammer), nullptr);
}

TEST(PlayerTimedItems, HoldingsWithoutAStartedPeriodAreNotUnlimited) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    fixture.SetUnix(100); // early enough that a period started at 0 would still run
    player.Data()->mutable_limititem_record()->erase(kHammer);
    player.SetProp(kHalfHourHammer, 4);
    EXPECT_EQ(player.PropTypeHaveUnLimit(kHammer), nullptr);
    EXPECT_EQ(player.PropTypeHaveUnLimit(4242), nullptr);
}

} // namespace
} // namespace orvel::player::test
