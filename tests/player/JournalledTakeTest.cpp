// One journalled take's exchange: each way it can end settles the entry once.
#include "player/JournalledTake.h"

#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvel::player::test {
namespace {

using namespace items;

constexpr int64_t kKey = 7;

// RunTake hands its sender two callbacks, one for failure and one for the answer. The test stores
// them and calls them after RunTake has returned, which is how a late reply is played without a
// server.
TEST(JournalledTake, EachEndOfTheExchangeSettlesTheEntryOnce) {
    enum class Answer { Accepted, Refused, Failed, FailedAtOnce, EndedUnanswered };
    // Only an accepted take grants and removes its entry; every other end keeps it. MayArrive is
    // left only by a failure after the request went out, when the outcome at the other side is
    // unknown.
    const struct {
        const char* what;
        Answer answer;
        bool granted;
        bool kept;
        TakeDoubt doubt;
    } cases[] = {
        {"accepted", Answer::Accepted, true, false, TakeDoubt::None},
        {"refused", Answer::Refused, false, true, TakeDoubt::None},
        {"failed after it went out", Answer::Failed, false, true, TakeDoubt::MayArrive},
        {"failed before it went out", Answer::FailedAtOnce, false, true, TakeDoubt::None},
        {"ended with no answer", Answer::EndedUnanswered, false, true, TakeDoubt::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        const int32_t diamonds = player.Diamond();
        TakeFailed failLater;
        TakeAnswered answerLater;
        int marks = 0;
        std::vector<std::optional<TakeRewards>> ends;
        const bool sent =
            RunTake([&player] { return &player; }, TakeRoad::Mail, EItemReason::Mail, {kKey, {{kDiamond, 5}}},
                    [&](TakeFailed onError, TakeAnswered onReply) {
                        // The entry must already be in the journal and in flight when the request
                        // is about to leave.
                        EXPECT_TRUE(TakeJournal(player, TakeRoad::Mail, EItemReason::Mail).InFlight(kKey));
                        // This row fails from inside the sender, before RunTake returns; the
                        // Failed row uses the same callback later.
                        if (c.answer == Answer::FailedAtOnce) {
                            onError("No Network");
                        }
                        failLater = std::move(onError);
                        answerLater = std::move(onReply);
                        // A finished task holding false, with neither callback called, is the end
                        // without an answer.
                        return c.answer == Answer::EndedUnanswered ? platform::Task<bool>::FromResult(false)
                                                                   : platform::Task<bool>();
                    },
                    [&](std::optional<TakeRewards> granted) { ends.push_back(std::move(granted)); });
        ASSERT_TRUE(sent);
        for (int twice = 0; twice < 2; ++twice) { // a doubled answer finds the exchange over
            if (c.answer == Answer::Failed) {
                failLater("timed out");
            } else if (c.answer == Answer::Accepted || c.answer == Answer::Refused) {
                // The second argument is a step that runs only with a grant: marks stays 0 on a
                // refusal and is 1 after two accepted answers.
                answerLater(c.answer == Answer::Accepted, [&] { ++marks; });
            }
        }
        // One end in every row, even where the callback was called twice; an empty optional stands
        // for no grant.
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].has_value(), c.granted);
        EXPECT_EQ(marks, c.granted ? 1 : 0);
        EXPECT_EQ(player.Diamond(), diamonds + (c.granted ? 5 : 0));
        const TakeJournal journal(player, TakeRoad::Mail, EItemReason::Mail);
        EXPECT_EQ(journal.Has(kKey), c.kept);
        EXPECT_FALSE(journal.InFlight(kKey));
        EXPECT_EQ(journal.Doubt(kKey), c.doubt);
    }

    // Without a loaded save nothing is written or sent.
    PlayerFixture fixture;
    bool asked = false;
    // The cast gives the lambda a PlayerData* return type, as a bare nullptr would make it return
    // nullptr_t. The false result and the untouched flag show that the sender is never reached.
    EXPECT_FALSE(RunTake([] { return static_cast<PlayerData*>(nullptr); }, TakeRoad::Mail, EItemReason::Mail,
                         {kKey, {}},
                         [&](TakeFailed, TakeAnswered) {
                             asked = true;
                             return platform::Task<bool>();
                         },
                         {}));
    EXPECT_FALSE(asked);
}

} // namespace
} // namespace orvel::player::test
