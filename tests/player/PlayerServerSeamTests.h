/*
 * Drives PlayerData through a server type given as a template parameter and checks what reaches
 * the server, screens and hooks. TickFixture joins these fakes to one PlayerFixture, and all of
 * them write to its journal, so a test can compare the order of calls across them. A test acts on
 * the player, reads the recorded requests, then calls a stored callback to play the server's
 * answer. The server type must be constructible from the journal and offer the fields of
 * ServerSeamRecords under the same names. The tests run once a .cpp file instantiates the suite.
 */
#pragma once
// The player state's server seam tests, for any server behind the seam: the recording fake (tests/player)
// and the request layer over the scripted game server (tests/net). A server type answers as FakeServer
// does: it records each request (journal line and fields) and holds its callbacks, which a test calls to
// deliver the reply or the failure of that very request.
//
// The game tick (idle outside the game, its steps in order, one upload per mark held while a level screen
// is open), the activity and result pulls, the user card and like uploads, and the battle scores per
// ranking.
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Fake, PlayerServerSeam, ::testing::Types<FakeServer>);

#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

#include "PBKxActivity.pb.h"
#include "PBLevelList.pb.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvel::player::test {

using namespace items;

// A main level list of `count` levels, so that a save's level is within the game's levels.
inline orvel::test::FixtureAsset SeamMainLevels(int count) {
    cfg::PBLevelList list;
    for (int i = 0; i < count; ++i) {
        // The entries stay empty because the tests need the number of levels, not their content.
        list.add_levels();
    }
    return Table("PBLevelList_main", list);
}

// The fixture with the tick's recording fakes installed.
template <class Server> struct TickFixture {
    // The fixture receives pointers to members of this object, so a TickFixture has to stay where
    // it was built; a copy would still point at the old fakes. It starts online, and tests of the
    // offline case switch that themselves before acting.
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
                         // The prefix "save" also drops "save+upload", which marks a save and not
                         // a request. The line "upload" written by the server passes the filter.
                         return !line.starts_with("save") && !line.starts_with("gain") && !line.starts_with("cost");
                     });
        return lines;
    }

    // Must stay the first member. The fakes below bind to its journal while they are being
    // constructed, and since members are destroyed in reverse order they are gone before the
    // journal is.
    PlayerFixture fixture;
    Server server{fixture.journal};
    FakeScreens screens{fixture.journal};
    FakeHooks hooks{fixture.journal};
};

// Listed in exactly the reverse of the order in which the tick is expected to run them. A tick
// that simply followed this list would fail the order test.
inline constexpr FeatureSlot kTickedSlots[] = {
    FeatureSlot::LightningRushController, FeatureSlot::PlayerLiveCtrl,     FeatureSlot::PraiseBackController,
    FeatureSlot::GuildCollectController,  FeatureSlot::CollectController,  FeatureSlot::PersonalSkillsController,
    FeatureSlot::LimitedRoomCtrl,         FeatureSlot::PuzzleActivityCtrl, FeatureSlot::EndlessGiftController,
    FeatureSlot::BirthdayGiftController,
};

// The factories keep a reference to the journal, so it has to outlive the player that they build
// controllers for.
inline FeatureFactories TickProbes(std::vector<std::string>& journal) {
    FeatureFactories factories;
    for (const FeatureSlot slot : kTickedSlots) {
        // The slot is captured by value because the factory runs after the loop variable has gone.
        // The probe takes its name from ToString, whose spelling differs from the enumerator for
        // some slots, as in "puzzleActivityCtrl".
        factories.Set(slot, [&journal, slot](PlayerData&) {
            return std::make_unique<TickProbe>(journal, std::string(ToString(slot)));
        });
    }
    return factories;
}

template <class Server> class PlayerServerSeam : public ::testing::Test {};
TYPED_TEST_SUITE_P(PlayerServerSeam);

// Everything the tick can do is made due at once: a timer, an upload mark, changed user info and
// an overdue activity pull. The same OnUpdate is then called before, during and after the game.
TYPED_TEST_P(PlayerServerSeam, RunsItsStepsInOrderOnlyWhileInTheGame) {
    TickFixture<TypeParam> t;
    PlayerData& player = t.fixture.MakeLoaded(TickProbes(t.fixture.journal));
    // Due at the current time, so it fires on the first tick in the game. Its line shows that
    // timers run between the endless gift and the puzzle controllers.
    player.LocalTimeNow().RegSecondsTimeCheck(
        player.LocalTimeNow().LocalTimeUtcNow(), [&] { t.fixture.journal.push_back("timer"); }, "test", true);
    player.Save(true);
    t.hooks.userInfoDirty = true;
    // One second past the 300 second interval of the activity pull, so the pull becomes part of
    // the tick.
    t.fixture.clock.AdvanceSeconds(301);

    player.OnUpdate(); // before EnterGame
    EXPECT_TRUE(t.Requests().empty());
    // The idle update must keep the mark. It is what makes "upload" the first step once the game
    // is entered.
    EXPECT_TRUE(player.NeedUpload());

    player.EnterGame();
    player.OnUpdate();
    // The comparison is exact, so a new step, a missing one or a changed order fails here. The
    // server and hook steps come before the controllers.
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

    // Leaving the game has to stop the tick even though a new mark is set and the pull is due
    // again.
    player.RestartGame();
    t.fixture.journal.clear();
    player.Save(true);
    t.fixture.clock.AdvanceSeconds(301);
    player.OnUpdate();
    EXPECT_TRUE(t.Requests().empty());
}

TYPED_TEST_P(PlayerServerSeam, OneUploadForSeveralMarksHeldWhileALevelScreenIsOpen) {
    TickFixture<TypeParam> t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.EnterGame();
    // Matches the whole line, so the "save+upload" lines written by Save(true) are not counted.
    auto uploads = [&] { return std::count(t.fixture.journal.begin(), t.fixture.journal.end(), "upload"); };

    t.screens.inMatch3 = true;
    player.Save(true);
    player.Save(true);
    player.OnUpdate();
    // Two frames with the level screen open: the first must not drop the mark while it holds the
    // upload back.
    player.OnUpdate();
    EXPECT_EQ(uploads(), 0);
    EXPECT_TRUE(player.NeedUpload());

    t.screens.inMatch3 = false;
    player.OnUpdate();
    player.OnUpdate();
    // Both marks end in a single upload. The second frame finds no mark left and sends nothing.
    EXPECT_EQ(uploads(), 1);
    EXPECT_FALSE(player.NeedUpload());

    // An upload that cannot start is swallowed; the mark goes anyway and the next frame goes on.
    t.server.throwOnUpload = true;
    player.Save(true);
    player.OnUpdate();
    // FakeServer writes its line before it throws, so the failed attempt is counted as well.
    EXPECT_EQ(uploads(), 2);
    EXPECT_FALSE(player.NeedUpload());
}

TYPED_TEST_P(PlayerServerSeam, TheActivityListIsPulledEveryFiveMinutesOnline) {
    TickFixture<TypeParam> t;
    t.fixture.services.offline = true;
    PlayerData& player = t.fixture.MakeLoaded();
    auto pulls = [&] { return t.server.activityReplies.size(); };

    t.fixture.clock.AdvanceSeconds(400);
    player.PullActivityData();
    EXPECT_EQ(pulls(), 0u);
    // An offline call leaves the sync time alone. Had it been set to 400, the pull after
    // reconnecting would have to wait another 300 seconds.
    EXPECT_EQ(player.ActivityLastSyncTime(), 0.0);

    t.fixture.services.offline = false; // back online: at once, 300 s having passed
    player.PullActivityData();
    EXPECT_EQ(pulls(), 1u);
    // No reply has been delivered yet, so the sync time is taken when the request is sent, not
    // when it is answered.
    EXPECT_EQ(player.ActivityLastSyncTime(), 400.0);

    // The clock stands at 700 and 700 - 400 = 300. The limit has to be exceeded, which happens at
    // 700.25 below; the second call at that moment finds the sync time renewed and sends nothing.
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
    // The reply still holds its activity, so it is the code alone that keeps it from the hooks.
    // One "activities 1" line is left from the two replies.
    reply.mutable_commonreply()->set_code(5);
    t.server.activityReplies[1](reply);
    t.server.activityErrors[1]("timeout");
    EXPECT_EQ(t.Requests(), std::vector<std::string>{"activities 1"});
}

TYPED_TEST_P(PlayerServerSeam, TheEntryPullMakesTheBattlePassAndNeverFails) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "Reply" : "Error");
        TickFixture<TypeParam> t;
        PlayerData& player = t.fixture.MakeLoaded();
        bool done = false;
        // The caller waits for this callback to go on with entering the game, so it has to come
        // after an error too. The battle pass is made on the successful reply alone.
        player.ForcePullActivityData([&] { done = true; });
        // Sending the request does not count as done; completion waits for the answer.
        EXPECT_FALSE(done);
        if (succeeds) {
            ::pb::GetAllActivitysReply reply;
            reply.mutable_commonreply()->set_code(0); // every reply of the server carries its status
            t.server.activityReplies[0](reply);
        } else {
            t.server.activityErrors[0]("no network");
        }
        EXPECT_TRUE(done);
        const auto requests = t.Requests();
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "battle pass"), succeeds ? 1 : 0);
    }
}

TYPED_TEST_P(PlayerServerSeam, ResultsGoToTheActivityManagerWithTheirOccasion) {
    TickFixture<TypeParam> t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.RequestUserCaculateResult(CalculateType::Login);
    player.RequestUserCaculateResult(CalculateType::ReturnMainPanel);
    ::pb::GetUserCaculateResultReply reply;
    reply.mutable_commonreply()->set_code(0);
    reply.add_results()->set_rankid(13);
    reply.add_results()->set_rankid(27);
    t.fixture.journal.clear();
    t.server.resultReplies[0](reply);
    // The same two results are sent again under a failing code, and must not reach the hooks.
    reply.mutable_commonreply()->set_code(1);
    t.server.resultReplies[1](reply);
    // The trailing 2 is the occasion of the first request, Login, passed on with each result of
    // its reply.
    EXPECT_EQ(t.Requests(), (std::vector<std::string>{"result 13 2", "result 27 2"}));
}

TYPED_TEST_P(PlayerServerSeam, TheUserCardCountsOwnedMakeUpBySubType) {
    struct Case {
        const char* name;
        std::vector<int32_t> owned;
        std::map<std::string, int32_t> card;
    };
    // The card maps a sub type, written as text, to the number owned. Sub type 17 grows by one for
    // the suit item and by one when all three pieces are owned: both give 2, either one alone
    // gives 1, and the item with a single piece gives 1.
    const Case cases[] = {
        {"PiecesAndTheirSuit", {kSuitTop, kSuitSkirt, kSuitShoes, kSuit}, {{"2", 1}, {"3", 1}, {"4", 1}, {"17", 2}}},
        {"SuitItemOfAnIncompleteSuit", {kSuitTop, kSuit}, {{"2", 1}, {"17", 1}}},
        {"EveryPieceWithoutTheSuitItem", {kSuitTop, kSuitSkirt, kSuitShoes}, {{"2", 1}, {"3", 1}, {"4", 1}, {"17", 1}}},
        {"NothingOwned", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickFixture<TypeParam> t({SeamMainLevels(20)});
        PlayerData& player = t.fixture.MakeLoaded();
        for (const int32_t id : c.owned) {
            player.SetProp(id, 1);
        }
        player.Data()->set_level(7);
        player.Data()->set_infinity_level(3);
        player.Data()->set_last_task_id(42);
        ::pb::UserDB user;
        (*user.mutable_base()->mutable_playermakeups())["99"] = 5; // rebuilt, not kept
        // Supplies the server record without which no card is sent; the test after this one covers
        // its absence.
        player.RefreshUserDB(user);
        player.UploadUserCardData();
        ASSERT_EQ(t.server.userData.size(), 1u);
        const auto& upload = t.server.userData[0];
        EXPECT_EQ(upload.makeUps, c.card);
        EXPECT_EQ(upload.level, 7);
        EXPECT_EQ(upload.infinityLevel, 3);
        EXPECT_EQ(upload.lastTaskId, 42);
        EXPECT_EQ(upload.customizeSuits, static_cast<size_t>(player.Data()->customizesuits_size()));
    }
}

TYPED_TEST_P(PlayerServerSeam, TheUserCardNeedsTheServerAndItsRecord) {
    TickFixture<TypeParam> t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.UploadUserCardData(); // online, but no server record yet
    t.fixture.services.offline = true;
    player.RefreshUserDB(::pb::UserDB{});
    // Now the record is there but the game is offline. Each of the two calls fails one condition
    // while the other is met, so neither check can be dropped unnoticed.
    player.UploadUserCardData();
    EXPECT_TRUE(t.server.userData.empty());
}

TYPED_TEST_P(PlayerServerSeam, PraiseUploadAndActivityBoardActions) {
    TickFixture<TypeParam> t;
    PlayerData& player = t.fixture.MakeLoaded();
    player.UploadPraiseData("QT77", 3);
    // The whole journal is compared here instead of Requests(), since the save after the request
    // is part of what is checked.
    EXPECT_EQ(t.fixture.journal, (std::vector<std::string>{"praise QT77 3", "save+upload"}));

    t.fixture.journal.clear();
    // The result tells whether the name is known, not whether something was opened. The room and
    // puzzle names return true without a hook call, while the shop returns false.
    EXPECT_TRUE(player.RunActEnterCallBack("ui_GetPhysical_Strength"));
    EXPECT_TRUE(player.RunActEnterCallBack("UI_KxLimitedRoom")); // no active room: nothing
    EXPECT_TRUE(player.RunActEnterCallBack("UI_PuzzlePanel"));
    EXPECT_FALSE(player.RunActEnterCallBack("UI_Shop"));
    EXPECT_EQ(t.Requests(), std::vector<std::string>{"power gift"});
}

TYPED_TEST_P(PlayerServerSeam, ScoresGoToTheirRanking) {
    struct Case {
        const char* name;
        uint32_t rankId;
        std::optional<int32_t> replyCode;
        std::vector<int32_t> uploaded; // totals sent for two scores of 40
        std::vector<std::string> afterReplies;
    };
    const std::string kPrompt = "prompt UI_network_failed UI_network_failed";
    // Rankings 13 and 32 send a running total, 40 then 80, and refresh their rank after a reply;
    // the failed reply on 13 shows its code is ignored. Ranking 27 sends wins plus score: 3 + 40 =
    // 43, then 44 if the first reply had code 0. A refusal or a missing code leaves the wins at 3,
    // so 43 is sent again and a prompt appears.
    const Case cases[] = {
        {"Pve", 13, 0, {40, 80}, {"pve rank 13", "pve rank 13"}},
        {"PveFailedReply", 13, 4, {40, 80}, {"pve rank 13", "pve rank 13"}},
        {"RankedWins", 27, 0, {43, 44}, {}},
        {"RankedRefused", 27, 3, {43, 43}, {kPrompt, kPrompt}},
        {"RankedWithoutCode", 27, std::nullopt, {43, 43}, {kPrompt, kPrompt}},
        {"NewPve", 32, 0, {40, 80}, {"new pve rank", "new pve rank"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        TypeParam server(fixture.journal);
        FakeScreens screens(fixture.journal);
        FakeHooks hooks(fixture.journal);
        fixture.server = &server;
        fixture.screens = &screens;
        fixture.hooks = &hooks;
        PlayerData& player = fixture.MakeLoaded();
        player.Data()->mutable_rankpvpdata()->set_winnums(3);
        std::vector<std::string> replies;
        for (int round = 0; round < 2; ++round) {
            player.AddPveNum(c.rankId, "7,9", 40);
            // Fetched anew in each round, because adding the next upload may move the records and
            // leave an older reference dangling.
            auto& upload = server.rankUploads.back();
            EXPECT_EQ(upload.rankId, c.rankId);
            EXPECT_EQ(upload.otherData, "7,9");
            EXPECT_EQ(upload.secondRankId, 0u);
            EXPECT_EQ(upload.score, c.uploaded[round]);
            // Drops the lines of the upload itself, so that what is collected comes from the reply
            // alone. Saves are not filtered out, so the empty list of "RankedWins" also means that
            // counting a win writes no save line.
            fixture.journal.clear();
            upload.onReply(c.replyCode);
            replies.insert(replies.end(), fixture.journal.begin(), fixture.journal.end());
        }
        if (c.rankId == 27) {
            // Two accepted rounds take the wins from 3 to 5. Any other answer leaves them as they
            // were.
            EXPECT_EQ(player.Data()->rankpvpdata().winnums(), c.replyCode == 0 ? 5 : 3);
        }
        EXPECT_EQ(replies, c.afterReplies);
    }
    PlayerFixture fixture;
    TypeParam server(fixture.journal);
    fixture.server = &server;
    PlayerData& player = fixture.MakeLoaded();
    fixture.journal.clear();
    player.AddPveNum(99, "", 40); // another ranking: saved, nothing sent
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save"});
}

// A new typed test has to be added to this list as well; googletest reports an error for a test
// that is defined in the suite but not registered.
REGISTER_TYPED_TEST_SUITE_P(PlayerServerSeam, RunsItsStepsInOrderOnlyWhileInTheGame,
                            OneUploadForSeveralMarksHeldWhileALevelScreenIsOpen,
                            TheActivityListIsPulledEveryFiveMinutesOnline, TheEntryPullMakesTheBattlePassAndNeverFails,
                            ResultsGoToTheActivityManagerWithTheirOccasion, TheUserCardCountsOwnedMakeUpBySubType,
                            TheUserCardNeedsTheServerAndItsRecord, PraiseUploadAndActivityBoardActions,
                            ScoresGoToTheirRanking);

} // namespace orvel::player::test
