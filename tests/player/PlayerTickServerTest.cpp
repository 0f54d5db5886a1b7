// The server seam tests on the recording fake, and the server views that need no server: the life cap
// from the server, the share stages.

#include "player/PlayerFixture.h"
#include "player/PlayerServerSeamTests.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

#include "PBKxActivity.pb.h"

#include <algorithm>
#include <iterator>

namespace orvel::player::test {

// Runs the whole suite with FakeServer as its server. Another server type needs an instantiation
// of its own with a different prefix, which keeps the test names apart.
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, PlayerServerSeam, ::testing::Types<FakeServer>);

namespace {

TEST(PlayerServer, PowerLimitSetsTheLifeCapWhenItIsAnInteger) {
    struct Case {
        const char* name;
        // An optional keeps a missing entry apart from an entry with an empty value. Both leave
        // the cap alone, but by different paths.
        std::optional<std::string> value; // nothing: no "PowerLimit" entry
        int32_t capAfter;
    };
    // The whole text has to be an integer: "7x" is refused and not read as 7. There is no range
    // check, so "-3" becomes the cap as it stands.
    const Case cases[] = {
        {"NoEntry", std::nullopt, 50}, {"Integer", "12", 12},  {"Letters", "abc", 50}, {"Empty", "", 50},
        {"Trailing", "7x", 50},        {"Negative", "-3", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickFixture<FakeServer> t;
        PlayerData& player = t.fixture.MakeLoaded();
        player.SetBaseMaxRecoveryLife(50);
        google::protobuf::Map<std::string, ::pb::ServerConfigDetail> config;
        // Keeps the map from being empty in the "NoEntry" case, and shows that the value of
        // another entry is not taken for the cap.
        config["Other"].set_value("1");
        if (c.value) {
            config["PowerLimit"].set_value(*c.value);
        }
        player.UpdateConfigFromServer(&config);
        EXPECT_EQ(player.BaseMaxRecoveryLife(), c.capAfter);
    }
    TickFixture<FakeServer> t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.SetBaseMaxRecoveryLife(50);
    // A null config is accepted and changes nothing.
    player.UpdateConfigFromServer(nullptr);
    EXPECT_EQ(player.BaseMaxRecoveryLife(), 50);
}

TEST(PlayerServer, ShareStagesShowTheRedDotForAReachedUnclaimedStage) {
    cfg::PBShareFriendConfigStages stages;
    // Stage 1 needs 1 active time and stage 2 needs 5; the key also selects the stage's bit in the
    // rewards.
    for (const auto& [key, need] : {std::pair{1, 1}, std::pair{2, 5}}) {
        auto* entry = stages.add_stageconfigs();
        entry->set_key(key);
        entry->mutable_value()->set_active_times(need);
    }
    struct Case {
        const char* name;
        uint32_t rewards;
        int32_t activeTimes;
        bool red;
    };
    // A stage with key n is claimed when bit n of the rewards is set, so 0b10 claims stage 1 and
    // 0b110 claims both. With 3 active times just stage 1 is reached, and the dot depends on its
    // bit. "SecondReached" has exactly the 5 needed, so reaching a stage includes its limit.
    const Case cases[] = {
        {"FirstClaimedSecondNotReached", 0b10, 3, false},
        {"FirstReached", 0, 3, true},
        {"BothClaimed", 0b110, 9, false},
        {"SecondReached", 0b10, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickFixture<FakeServer> t({Table("PBShareFriendConfigStages", stages)});
        PlayerData& player = t.fixture.MakeLoaded();
        ::pb::ActivitySharedToken token;
        token.set_rewards(c.rewards);
        token.set_activetimes(c.activeTimes);
        (*token.mutable_activeids())["friend"] = 2;
        player.UpdateShareActivityData(token);
        EXPECT_EQ(player.ShareActShowRed(), c.red);
        EXPECT_EQ(player.RewardsData(), c.rewards);
        EXPECT_EQ(player.ShareActivityActiveIds(), (std::map<std::string, int32_t>{{"friend", 2}}));
        // One update gives one notice to the hooks, whether or not the dot is shown.
        EXPECT_EQ(t.Requests(), std::vector<std::string>{"share changed"});
    }
}

} // namespace
} // namespace orvel::player::test
