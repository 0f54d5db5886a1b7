// The board's draws over the save section: countdowns turning into treasures flip by flip, the guarantee's
// fallback and carry from floor to floor, rare floors and their own choice, the flip cost, the choice's
// checks and record, and a cleared floor.

#include "FlipCardFixture.h"

#include "player/Grants.h"
#include "player/PlayerData.h"

#include <fmt/format.h>

namespace orvel::liveops::flip_card::test {
namespace {

// Tests start in an entered event with ample tokens: a flip costs 2, so even 25 flips take 50 of
// the 100 added here. The settings are a parameter because derived fixtures change the countdown
// rules before the event is entered.
class FlipCardBoardTest : public FlipCardTest {
protected:
    explicit FlipCardBoardTest(const cfg::FlipCardOverallItem& settings = FlipSettings()) : FlipCardTest(settings) {
        Run();
        player::Grants(Player()).AddProp(kToken, 100, player::EItemReason::Level);
        // Entering the run writes a start record; dropping it lets a test compare the whole list
        // with its own records.
        records.clear();
    }
    // A new board for each call, so whatever one call must remember for the next has to be in the
    // save section. The random source is shared, so scripted draws are used up across boards.
    FlipCardBoard Board() { return FlipCardBoard(*flip, random); }
    // The current type started with treasures 0, 1 and 2 and the countdowns given.
    void Started(std::vector<int32_t> steps) {
        // The choice comes first because it starts the floor type; the countdowns are then
        // overwritten with the test's own. A failed assert leaves only this helper, and the test
        // itself goes on.
        ASSERT_TRUE(Board().ConfirmTargets({0, 1, 2}));
        Data().clear_curfloorflipsteps();
        for (const int32_t step : steps) {
            Data().add_curfloorflipsteps(step);
        }
        records.clear();
    }
    // "T" for a treasure, "P" for points, per card from `first`.
    std::string FlipAll(int count, int first = 0) {
        // A refused flip adds "-" and the loop goes on, so the string has one character per card
        // tried and a refusal shows at its place.
        std::string seen;
        for (int card = first; card < first + count; ++card) {
            const auto outcome = Board().Flip(card);
            seen += !outcome ? "-" : outcome->treasure ? "T" : "P";
        }
        return seen;
    }

    ScriptedRandom random;
};

TEST_F(FlipCardBoardTest, EachCountdownTurnsUpItsTreasureAfterThatManyFlips) {
    Started({3, 2, 4});
    // A countdown runs from the treasure before it: 3 gives flip 3, 2 more gives flip 5, 4 more
    // gives flip 9.
    EXPECT_EQ(FlipAll(12), "PPTPTPPPTPPP");
    const auto found = Board().FoundTreasures();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(Data().curfloorcardstatus(2), static_cast<int32_t>(FlipCardStatus::FlipedReward));
    EXPECT_EQ(records.size(), 3u) << "one open-treasure record per treasure";
    EXPECT_EQ(records.front(), "2 3 1") << "flipNum 3, first treasure";
}

// A treasure is the player's in the flip's own save: the turn, its cost and the treasure's items are one
// write, so a stop before its pop-up can neither lose it nor find it again.
TEST_F(FlipCardBoardTest, AFoundTreasureIsGrantedWithItsFlipInOneSave) {
    // Countdown 1 makes the first flip a treasure; 30 exceeds the 25 cards, so the second flip
    // gives points.
    Started({1, 30, 30});
    const int32_t diamonds = Player().Diamond();
    const int32_t tokens = Player().GetProp(kToken);
    fixture.store.saves = 0;
    const auto outcome = Board().Flip(0);
    ASSERT_TRUE(outcome && outcome->treasure);
    EXPECT_EQ(fixture.store.saves, 1);
    const cfg::FlipCardRewardConfigItem* found = flip->RewardItems(Board().FloorType())[static_cast<size_t>(outcome->rewardIndex)];
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Player().Diamond(), diamonds + found->rewarditemnum());
    // The stored copy is compared as well as the live player: with a grant made after the write,
    // the single save would lack the diamonds.
    EXPECT_EQ(fixture.store.stored->diamond(), diamonds + found->rewarditemnum());
    EXPECT_EQ(fixture.store.stored->props().at(kToken), Player().GetProp(kToken));
    EXPECT_LT(Player().GetProp(kToken), tokens) << "the cost in the same save";
    EXPECT_EQ(fixture.store.stored->flipdata().curfloorcardstatus(0), static_cast<int32_t>(FlipCardStatus::FlipedReward));

    fixture.store.saves = 0;
    const auto points = Board().Flip(1);
    ASSERT_TRUE(points && !points->treasure);
    EXPECT_EQ(fixture.store.saves, 1) << "a flip without a treasure is one save too";
}

TEST_F(FlipCardBoardTest, TreasuresAreDrawnFromTheChosenOnesNotYetFound) {
    Started({1, 1, 1});
    random.next = {2, 1}; // of three left take the third (2), of the two left the second (2)
    EXPECT_EQ(FlipAll(3), "TTT");
    std::vector<int32_t> values(Data().curfloorcardvalue().begin(), Data().curfloorcardvalue().begin() + 3);
    EXPECT_EQ(values, (std::vector<int32_t>{2, 1, 0})) << "the last one needs no draw";
}

TEST_F(FlipCardBoardTest, PointsFollowTheirWeightsAndCountAtOnce) {
    Started({30, 30, 30});
    // One draw picks the points: the cases pin 1 point at 0 and 69 and 5 points at 70 and 99, both
    // sides of the border between the weights.
    const struct {
        int32_t r;
        int32_t points;
    } cases[] = {{0, 1}, {69, 1}, {70, 5}, {99, 5}};
    int card = 0;
    for (const auto& c : cases) {
        random.next = {c.r};
        const int32_t before = Data().scores();
        const auto outcome = Board().Flip(card++);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->points, c.points) << "r " << c.r;
        EXPECT_EQ(Data().scores(), before + c.points);
    }
}

TEST_F(FlipCardBoardTest, AFlipCostsItsTokensAndNeedsThem) {
    Started({30, 30, 30});
    // Leaves 3 tokens: the first flip costs 2, and the 1 left is too few for the second.
    player::Grants(Player()).MinusProp(kToken, Player().GetProp(kToken) - 3, player::EItemReason::Level);
    EXPECT_EQ(Board().CheckFlip(0), FlipRefusal::None);
    EXPECT_TRUE(Board().Flip(0));
    EXPECT_EQ(Player().GetProp(kToken), 1);
    EXPECT_EQ(Board().CheckFlip(1), FlipRefusal::NoTokens);
    EXPECT_FALSE(Board().Flip(1));
    EXPECT_EQ(Board().StatusAt(1), FlipCardStatus::UnFlip);
    player::Grants(Player()).AddProp(kToken, 1, player::EItemReason::Level);
    EXPECT_TRUE(Board().Flip(1)) << "exactly the cost";
    EXPECT_EQ(Player().GetProp(kToken), 0);
    // Card 0 is turned and the tokens are at 0 too, so the turned card is reported ahead of the
    // missing tokens.
    EXPECT_EQ(Board().CheckFlip(0), FlipRefusal::NotFaceDown);
}

TEST_F(FlipCardBoardTest, NothingFlipsBeforeTheChoiceStartsTheFloorType) {
    EXPECT_EQ(Board().CheckFlip(0), FlipRefusal::NotStarted);
    // The refused choices come first and the accepted one last, because the checks after the loop
    // read the state it leaves. The list has five entries, 0 to 4, so 5 is the first value
    // outside.
    const struct {
        const char* name;
        std::array<int32_t, 3> chosen;
        bool taken;
    } cases[] = {
        {"twice the same", {0, 0, 1}, false},
        {"outside the list", {0, 1, 5}, false},
        {"below 0", {-1, 1, 2}, false},
        {"three of the list", {4, 0, 2}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Board().ConfirmTargets(c.chosen), c.taken) << c.name;
    }
    EXPECT_EQ(Board().SelectList(), (std::vector<int32_t>{4, 0, 2})) << "in slot order";
    EXPECT_TRUE(Board().IsStarted());
    EXPECT_TRUE(Data().isnormalfloorstart());
    EXPECT_FALSE(Data().israrefloorstart());
    // Goods ids here are 100 plus the list index, so 4, 0, 2 becomes 104, 100, 102. A single
    // record also shows that the three refused choices wrote none.
    EXPECT_EQ(records, std::vector<std::string>{"1 1 104 100 102"}) << "floor and the three goods ids";
    EXPECT_EQ(Board().StatusAt(0), FlipCardStatus::UnFlip) << "started: every card face down";
    EXPECT_EQ(Board().CheckFlip(0), FlipRefusal::None);
}

TEST_F(FlipCardBoardTest, TheChoiceShowsOnTheFirstCardsUntilTheStart) {
    ASSERT_TRUE(Board().ConfirmTargets({1, 2, 3}));
    // Takes back the start but keeps the choice, the state in which the chosen treasures lie on
    // the first three cards.
    Data().set_isnormalfloorstart(false);
    Board().ShowChosenOnFirstCards();
    EXPECT_EQ(Board().StatusAt(0), FlipCardStatus::RewardTips);
    ASSERT_NE(Board().TreasureAt(2), nullptr);
    EXPECT_EQ(Board().TreasureAt(2)->goodsid(), 103);
    EXPECT_EQ(Board().StatusAt(3), FlipCardStatus::UnFlip);
    EXPECT_TRUE(Board().Start());
    EXPECT_EQ(Board().StatusAt(0), FlipCardStatus::UnFlip);
    EXPECT_EQ(Board().TreasureAt(0), nullptr);
}

TEST_F(FlipCardBoardTest, ChangingIsOpenUntilTheFloorsFirstTreasure) {
    Started({2, 30, 30});
    EXPECT_TRUE(Board().CanChangeTargets());
    EXPECT_EQ(FlipAll(2), "PT");
    EXPECT_FALSE(Board().CanChangeTargets());
}

TEST_F(FlipCardBoardTest, AClearedFloorRefusesFlipsAndLeadsToTheNext) {
    Started({1, 1, 1});
    // The floor still accepts 22 flips after its last treasure. Card 5 is then already turned, and
    // the refusal given is Cleared, not NotFaceDown.
    EXPECT_EQ(FlipAll(25), "TTT" + std::string(22, 'P'));
    EXPECT_TRUE(Board().FloorCleared());
    EXPECT_EQ(Board().CheckFlip(5), FlipRefusal::Cleared);
    records.clear();
    EXPECT_FALSE(Board().NextFloor()) << "floor 2 is normal";
    EXPECT_EQ(records, std::vector<std::string>{"3 3 25"}) << "treasures found and cards turned";
    EXPECT_EQ(Board().Floor(), 2);
    EXPECT_EQ(Board().FlippedCards(), 0);
    EXPECT_TRUE(Board().IsStarted()) << "normal floors stay started with the same choice";
    EXPECT_EQ(Board().SelectList(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Data().curfloorflipsteps_size(), 3);
}

TEST_F(FlipCardBoardTest, EveryThirdFloorIsRareWithItsOwnChoice) {
    // Nothing is flipped in this test: NextFloor moves on from an uncleared floor too, so the
    // checks walk floors 1 to 6 directly.
    Started({30, 30, 30});
    EXPECT_FALSE(Board().IsRareFloor());
    EXPECT_FALSE(Board().NextFloor());
    // True only at floor 3 in this walk, where the rare choice has not been made yet; the calls
    // that reach floors 2, 4, 5 and 6 return false.
    EXPECT_TRUE(Board().NextFloor()) << "floor 3, the first rare floor";
    EXPECT_TRUE(Board().IsRareFloor());
    EXPECT_EQ(Board().FloorType(), schema::config::kFlipFloorRare);
    EXPECT_FALSE(Board().IsStarted());
    EXPECT_EQ(Board().CheckFlip(0), FlipRefusal::NotStarted);
    // Index 3 passes in the normal list of five but lies outside the rare one, so the check goes
    // by the current floor's type.
    EXPECT_FALSE(Board().ConfirmTargets({0, 1, 3})) << "the rare list holds three";
    EXPECT_TRUE(Board().ConfirmTargets({2, 0, 1}));
    EXPECT_EQ(Data().rareselectindexlist_size(), 3);
    EXPECT_EQ(Data().normalselectindexlist_size(), 3) << "the normal choice kept";
    EXPECT_FALSE(Board().NextFloor());
    EXPECT_FALSE(Board().IsRareFloor());
    EXPECT_TRUE(Board().IsStarted());
    EXPECT_FALSE(Board().NextFloor());
    EXPECT_FALSE(Board().NextFloor()) << "floor 6 is rare again, not the first";
    EXPECT_TRUE(Board().IsRareFloor());
    EXPECT_TRUE(Board().IsStarted());
}

cfg::FlipCardOverallItem TightSettings() {
    cfg::FlipCardOverallItem row = FlipSettings();
    for (auto* range : {row.mutable_flip1(), row.mutable_flip2(), row.mutable_flip3()}) {
        range->Set(0, 1);
        range->Set(1, 4);
    }
    // The sum of the three countdowns is held to 9: 3 + 3 + 3 is accepted, 1 + 1 + 1 is not.
    row.set_guarantee1(0, 9);
    row.set_guarantee1(1, 9);
    // A first countdown that reaches 4 carries a 2 to the next floor; the cases below end with a
    // first one of 2 or 3, so nothing is carried on.
    row.set_guarantee2(0, 4);
    row.set_guarantee2(1, 2);
    return row;
}

class FlipCardGuaranteeTest : public FlipCardBoardTest {
protected:
    FlipCardGuaranteeTest() : FlipCardBoardTest(TightSettings()) {}
    std::vector<int32_t> Steps() { return {Data().curfloorflipsteps().begin(), Data().curfloorflipsteps().end()}; }
};

TEST_F(FlipCardGuaranteeTest, FiveMissesFixTheThirdCountdownAndALateFirstOneCarries) {
    // In the fallback case five tries of 1 + 1 + 1 fall short of 9 and use 15 draws; then 2 and 3
    // are drawn and the third is fixed at 9 - 5 = 4. With 2 carried, a try draws two numbers: five
    // times 2 + 3 + 3 = 8 falls short, then 3 is drawn and 9 - 2 - 3 = 4 completes the sum, 11
    // draws in all.
    const struct {
        const char* name;
        int32_t carried;
        std::deque<int32_t> draws;
        std::vector<int32_t> steps;
        int32_t carriedAfter;
    } cases[] = {
        {"accepted at once", 0, {3, 3, 3}, {3, 3, 3}, 0},
        {"fallback", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3}, {2, 3, 4}, 0},
        {"a carried first countdown never reaches the sum", 2, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {2, 3, 4}, 0},
    };
    for (const auto& c : cases) {
        Data().set_nextfloorflip1value(c.carried);
        random.next = c.draws;
        Board().DrawCountdowns();
        EXPECT_EQ(Steps(), c.steps) << c.name;
        EXPECT_EQ(Data().nextfloorflip1value(), c.carriedAfter) << c.name;
        // Leftover draws would mean fewer than five tries before the fallback.
        EXPECT_TRUE(random.next.empty()) << c.name << ": every draw used";
        EXPECT_EQ(fixture.store.stored->flipdata().curfloorflipsteps_size(), 3) << c.name << ": saved";
    }
}

class FlipCardCarryTest : public FlipCardBoardTest {
protected:
    // Static because it supplies the base constructor's argument, at a time when no part of this
    // object is built yet.
    static cfg::FlipCardOverallItem Settings() {
        cfg::FlipCardOverallItem row = FlipSettings();
        row.set_guarantee2(0, 4);
        row.set_guarantee2(1, 2);
        return row;
    }
    FlipCardCarryTest() : FlipCardBoardTest(Settings()) {}
};

TEST_F(FlipCardCarryTest, AFirstTreasureAsLateAsTheThresholdMakesTheNextFloorsFirstComeAfterTheCarry) {
    Started({30, 30, 30});
    // 5 reaches the threshold 4, so 2 is carried to the next floor. These draws replace the 30s
    // that Started wrote.
    random.next = {5, 2, 2};
    Board().DrawCountdowns();
    EXPECT_EQ(Data().curfloorflipsteps(0), 5);
    EXPECT_EQ(Data().nextfloorflip1value(), 2);
    random.next = {2, 2}; // the first countdown is not drawn
    Board().NextFloor();
    EXPECT_EQ(Data().curfloorflipsteps(0), 2) << "whatever flip1 says";
    EXPECT_EQ(Data().nextfloorflip1value(), 0) << "2 is below the threshold";
    EXPECT_EQ(FlipAll(2), "PT");
}

TEST_F(FlipCardBoardTest, OpeningWithSpentCountdownsDrawsNewOnes) {
    // Going by these cases, countdowns are kept when there are three and one is still above 0: {1,
    // 0} has a live one but only two entries, while {0, 3, 0} stays for its 3.
    const struct {
        std::vector<int32_t> steps;
        bool drawn;
    } cases[] = {{{0, 0, 0}, true}, {{}, true}, {{1, 0}, true}, {{0, 3, 0}, false}};
    for (const auto& c : cases) {
        Data().clear_curfloorflipsteps();
        for (const int32_t step : c.steps) {
            Data().add_curfloorflipsteps(step);
        }
        random.calls = 0;
        random.next = {4, 4, 4};
        Board().EnsureCountdowns();
        EXPECT_EQ(random.calls > 0, c.drawn) << fmt::format("{}", fmt::join(c.steps, ","));
        EXPECT_EQ(Data().curfloorflipsteps_size(), 3);
    }
}

} // namespace
} // namespace orvel::liveops::flip_card::test
