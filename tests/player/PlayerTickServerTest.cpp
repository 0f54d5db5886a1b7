// The game tick (idle outside the game, its steps in order, one upload per mark held while a level screen
// is open) and the server views: activity and result pulls, the user card and profile uploads, the life
// cap from the server, the share stages and the activity-board actions. The fake server records every
// request with its fields.

#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

#include "PBKxActivity.pb.h"

#include <algorithm>
#include <iterator>

namespace orvel::player::test {
namespace {

using namespace items;

// The fixture with the tick's recording fakes installed.
struct TickFixture {
    explicit TickFixture(std::vector<orvel::test::FixtureAsset> tables = {}) : fixture(std::move(tables)) {
        fixture.server = &server;
        fixture.screens = &screens;
        fixture.hooks = &hooks;
        fixture.services.offline = false;
    }
    // Journal lines other than saves and reports.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        std::copy_if(fixture.journal.begin(), fixture.journal.end(), std::back_inserter(lines),
                     [](const std::string& line) {
                         return !line.starts_with("save") && !line.starts_with("gain") && !line.starts_with("cost");
                     });
        return lines;
    }

    PlayerFixture fixture;
    FakeServer server{fixture.journal};
    FakeScreens screens{fixture.journal};
    FakeHooks hooks{fixture.journal};
};

constexpr FeatureSlot kTickedSlots[] = {
    FeatureSlot::LightningRushController, FeatureSlot::PlayerLiveCtrl,     FeatureSlot::PraiseBackController,
    FeatureSlot::GuildCollectController,  FeatureSlot::CollectController,  FeatureSlot::PersonalSkillsController,
    FeatureSlot::LimitedRoomCtrl,         FeatureSlot::PuzzleActivityCtrl, FeatureSlot::EndlessGiftController,
    FeatureSlot::BirthdayGiftController,
};

FeatureFactories TickProbes(std::vector<std::string>& journal) {
    FeatureFactories factories;
    for (const FeatureSlot slot : kTickedSlots) {
        factories.Set(slot, [&journal, slot](PlayerData&) {
            return std::make_unique<TickProbe>(journal, std::string(ToString(slot)));
        });
    }
    return factories;
}

TEST(PlayerTick, RunsItsStepsInOrderOnlyWhileInTheGame) {
    TickFixture t;
    PlayerData& player = t.fixture.MakeLoaded(TickProbes(t.fixture.journal));
    player.LocalTimeNow().RegSecondsTimeCheck(
        player.LocalTimeNow().LocalTimeUtcNow(), [&] { t.fixture.journal.push_back("timer"); }, "test", true);
    player.Save(true);
    t.hooks.userInfoDirty = true;
    t.fixture.clock.AdvanceSeconds(301);

    player.OnUpdate(); // before EnterGame
    EXPECT_TRUE(t.Requests().empty());
    EXPECT_TRUE(player.NeedUpload());

    player.EnterGame();
    player.OnUpdate();
    const std::vector<std::string> steps = {
        "upload",
        "user info",
        "ad rewards",
        "pull activities",
        "tick BirthdayGiftController",
        "tick EndlessGiftController",
        "timer",
        "tick puzzleActivityCtrl",
        "tick limitedRoomCtrl",
        "tick PersonalSkillsController",
        "tick CollectController",
        "tick GuildCollectController",
        "tick PraiseBackController",
        "tick playerLiveCtrl",
        "tick LightningRushController",
    };
    EXPECT_EQ(t.Requests(), steps);

    player.RestartGame();
    t.fixture.journal.clear();
    player.Save(true);
    t.fixture.clock.AdvanceSeconds(301);
    player.OnUpdate();
    EXPECT_TRUE(t.Requests().empty());
}

TEST(PlayerTick, OneUploadForSeveralMarksHeldWhileALevelScreenIsOpen) {
    TickFixture t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.EnterGame();
    auto uploads = [&] { return std::count(t.fixture.journal.begin(), t.fixture.journal.end(), "upload"); };

    t.screens.inMatch3 = true;
    player.Save(true);
    player.Save(true);
    player.OnUpdate();
    player.OnUpdate();
    EXPECT_EQ(uploads(), 0);
    EXPECT_TRUE(player.NeedUpload());

    t.screens.inMatch3 = false;
    player.OnUpdate();
    player.OnUpdate();
    EXPECT_EQ(uploads(), 1);
    EXPECT_FALSE(player.NeedUpload());

    // An upload that cannot start is swallowed; the mark goes anyway and the next frame goes on.
    t.server.throwOnUpload = true;
    player.Save(true);
    player.OnUpdate();
    EXPECT_EQ(uploads(), 2);
    EXPECT_FALSE(player.NeedUpload());
}

TEST(PlayerServer, TheActivityListIsPulledEveryFiveMinutesOnline) {
    TickFixture t;
    t.fixture.services.offline = true;
    PlayerData& player = t.fixture.MakeLoaded();
    auto pulls = [&] { return t.server.activityReplies.size(); };

    t.fixture.clock.AdvanceSeconds(400);
    player.PullActivityData();
    EXPECT_EQ(pulls(), 0u);
    EXPECT_EQ(player.ActivityLastSyncTime(), 0.0);

    t.fixture.services.offline = false; // back online: at once, 300 s having passed
    player.PullActivityData();
    EXPECT_EQ(pulls(), 1u);
    EXPECT_EQ(player.ActivityLastSyncTime(), 400.0);

    t.fixture.clock.AdvanceSeconds(300); // exactly 300 s: not yet
    player.PullActivityData();
    EXPECT_EQ(pulls(), 1u);
    t.fixture.clock.AdvanceSeconds(0.25);
    player.PullActivityData();
    player.PullActivityData();
    EXPECT_EQ(pulls(), 2u);

    // Replies: only a code-0 reply reaches the battle manager; an error is only logged.
    ::pb::GetAllActivitysReply reply;
    reply.add_activitys();
    reply.mutable_commonreply()->set_code(0);
    t.fixture.journal.clear();
    t.server.activityReplies[0](reply);
    reply.mutable_commonreply()->set_code(5);
    t.server.activityReplies[1](reply);
    t.server.activityErrors[1]("timeout");
    EXPECT_EQ(t.Requests(), std::vector<std::string>{"activities 1"});
}

TEST(PlayerServer, TheEntryPullMakesTheBattlePassAndNeverFails) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "Reply" : "Error");
        TickFixture t;
        PlayerData& player = t.fixture.MakeLoaded();
        bool done = false;
        player.ForcePullActivityData([&] { done = true; });
        EXPECT_FALSE(done);
        if (succeeds) {
            t.server.activityReplies[0](::pb::GetAllActivitysReply{});
        } else {
            t.server.activityErrors[0]("no network");
        }
        EXPECT_TRUE(done);
        const auto requests = t.Requests();
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "battle pass"), succeeds ? 1 : 0);
    }
}

TEST(PlayerServer, ResultsGoToTheActivityManagerWithTheirOccasion) {
    TickFixture t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.RequestUserCaculateResult(CalculateType::Login);
    player.RequestUserCaculateResult(CalculateType::ReturnMainPanel);
    ::pb::GetUserCaculateResultReply reply;
    reply.mutable_commonreply()->set_code(0);
    reply.add_results()->set_rankid(13);
    reply.add_results()->set_rankid(27);
    t.fixture.journal.clear();
    t.server.resultReplies[0](reply);
    reply.mutable_commonreply()->set_code(1);
    t.server.resultReplies[1](reply);
    EXPECT_EQ(t.Requests(), (std::vector<std::string>{"result 13 2", "result 27 2"}));
}

TEST(PlayerServer, TheUserCardCountsOwnedMakeUpBySubType) {
    struct Case {
        const char* name;
        std::vector<int32_t> owned;
        std::map<std::string, int32_t> card;
    };
    const Case cases[] = {
        {"PiecesAndTheirSuit", {kSuitTop, kSuitSkirt, kSuitShoes, kSuit}, {{"2", 1}, {"3", 1}, {"4", 1}, {"17", 2}}},
        {"SuitItemOfAnIncompleteSuit", {kSuitTop, kSuit}, {{"2", 1}, {"17", 1}}},
        {"EveryPieceWithoutTheSuitItem", {kSuitTop, kSuitSkirt, kSuitShoes}, {{"2", 1}, {"3", 1}, {"4", 1}, {"17", 1}}},
        {"NothingOwned", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickFixture t;
        PlayerData& player = t.fixture.MakeLoaded();
        for (const int32_t id : c.owned) {
            player.SetProp(id, 1);
        }
        player.Data()->set_level(7);
        player.Data()->set_infinity_level(3);
        player.Data()->set_last_task_id(42);
        ::pb::UserDB user;
        (*user.mutable_base()->mutable_playermakeups())["99"] = 5; // rebuilt, not kept
        player.RefreshUserDB(user);
        player.UploadUserCardData();
        ASSERT_EQ(t.server.userData.size(), 1u);
        const FakeServer::UserDataUpload& upload = t.server.userData[0];
        EXPECT_EQ(upload.makeUps, c.card);
        EXPECT_EQ(upload.level, 7);
        EXPECT_EQ(upload.infinityLevel, 3);
        EXPECT_EQ(upload.lastTaskId, 42);
        EXPECT_EQ(upload.customizeSuits, static_cast<size_t>(player.Data()->customizesuits_size()));
    }
}

TEST(PlayerServer, TheUserCardNeedsTheServerAndItsRecord) {
    TickFixture t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.UploadUserCardData(); // online, but no server record yet
    t.fixture.services.offline = true;
    player.RefreshUserDB(::pb::UserDB{});
    player.UploadUserCardData();
    EXPECT_TRUE(t.server.userData.empty());
}

TEST(PlayerServer, PowerLimitSetsTheLifeCapWhenItIsAnInteger) {
    struct Case {
        const char* name;
        std::optional<std::string> value; // nothing: no "PowerLimit" entry
        int32_t capAfter;
    };
    const Case cases[] = {
        {"NoEntry", std::nullopt, 50}, {"Integer", "12", 12},  {"Letters", "abc", 50}, {"Empty", "", 50},
        {"Trailing", "7x", 50},        {"Negative", "-3", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickFixture t;
        PlayerData& player = t.fixture.MakeLoaded();
        player.SetBaseMaxRecoveryLife(50);
        google::protobuf::Map<std::string, ::pb::ServerConfigDetail> config;
        config["Other"].set_value("1");
        if (c.value) {
            config["PowerLimit"].set_value(*c.value);
        }
        player.UpdateConfigFromServer(&config);
        EXPECT_EQ(player.BaseMaxRecoveryLife(), c.capAfter);
    }
    TickFixture t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.SetBaseMaxRecoveryLife(50);
    player.UpdateConfigFromServer(nullptr);
    EXPECT_EQ(player.BaseMaxRecoveryLife(), 50);
}

TEST(PlayerServer, ShareStagesShowTheRedDotForAReachedUnclaimedStage) {
    cfg::PBShareFriendConfigStages stages;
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
    const Case cases[] = {
        {"FirstClaimedSecondNotReached", 0b10, 3, false},
        {"FirstReached", 0, 3, true},
        {"BothClaimed", 0b110, 9, false},
        {"SecondReached", 0b10, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickFixture t({Table("PBShareFriendConfigStages", stages)});
        PlayerData& player = t.fixture.MakeLoaded();
        ::pb::ActivitySharedToken token;
        token.set_rewards(c.rewards);
        token.set_activetimes(c.activeTimes);
        (*token.mutable_activeids())["friend"] = 2;
        player.UpdateShareActivityData(token);
        EXPECT_EQ(player.ShareActShowRed(), c.red);
        EXPECT_EQ(player.RewardsData(), c.rewards);
        EXPECT_EQ(player.ShareActivityActiveIds(), (std::map<std::string, int32_t>{{"friend", 2}}));
        EXPECT_EQ(t.Requests(), std::vector<std::string>{"share changed"});
    }
}

TEST(PlayerServer, PraiseUploadAndActivityBoardActions) {
    TickFixture t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.UploadPraiseData("QT77", 3);
    EXPECT_EQ(t.fixture.journal, (std::vector<std::string>{"praise QT77 3", "save+upload"}));

    t.fixture.journal.clear();
    EXPECT_TRUE(player.RunActEnterCallBack("ui_GetPhysical_Strength"));
    EXPECT_TRUE(player.RunActEnterCallBack("UI_KxLimitedRoom")); // no active room: nothing
    EXPECT_TRUE(player.RunActEnterCallBack("UI_PuzzlePanel"));
    EXPECT_FALSE(player.RunActEnterCallBack("UI_Shop"));
    EXPECT_EQ(t.Requests(), std::vector<std::string>{"power gift"});
}

} // namespace
} // namespace orvel::player::test
