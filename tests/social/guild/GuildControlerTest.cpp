// The guild controller over the development server's guild world: where the guild entry leads, the
// single guild-data request and its continuations, the lives-request cool-down and the unlock pop-up.

#include "GuildFixture.h"

#include "player/PlayerData.h"
#include "social/guild/GuildControler.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace orvel::test {
namespace {

using social::guild::GuildControler;

class GuildControlerTest : public GuildFixture {
protected:
    GuildControler& Guilds() { return GuildControler::Instance(); }
    // Sets the mark alone, without granting items or saving, so a case can get past the first-time
    // page. Clearing the reward history undoes it.
    void MarkWelcomeTaken() { (*Player().Data()->mutable_rewardhistory())[7001] = true; }
};

TEST_F(GuildControlerTest, FormatCdShowsWholeHours) {
    // Hours do not roll over into days: 360000 seconds is 100 hours, and the field simply grows to
    // three digits. 3661 is one hour, one minute and one second.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {360000, "100:00:00"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(GuildControler::FormatCd(seconds), shown) << seconds;
    }
}

// The first-time page's pack is the controller's claim: the reward-history mark and the items in one save,
// and once, however often a panel asks.
TEST_F(GuildControlerTest, TheWelcomePackIsOneSaveOfItsMarkAndItemsAndIsTakenOnce) {
    // The player has to count as new whatever the fixture's data holds, otherwise the claim below
    // would grant nothing.
    Player().Data()->mutable_rewardhistory()->clear();
    ASSERT_TRUE(Guilds().IsNewPlayer());
    const auto* pack = schema::config::GuildWelcomePack(*Guilds().newPlayerRewards());
    ASSERT_NE(pack, nullptr);
    const auto items = schema::config::RewardPackItems(*pack);
    ASSERT_TRUE(items && !items->empty());
    std::map<int32_t, int32_t> expected;
    for (const schema::config::ItemCount& item : *items) {
        // The held count is read only the first time an item id turns up, and each row then adds
        // to it. An item held 5 times and listed with 2 and 3 is expected at 10. This has to
        // happen before the claim changes the held counts.
        expected.try_emplace(item.itemId, Player().GetItem(item.itemId));
        expected[item.itemId] += item.count;
    }
    // Saves are compared with this starting count because the fixture has already saved the player
    // once.
    const uint64_t saves = m_local->Local().SaveCount();
    const std::vector<std::pair<int32_t, int32_t>> granted = Guilds().ClaimWelcomePack();
    EXPECT_EQ(granted.size(), items->size());
    EXPECT_EQ(m_local->Local().SaveCount(), saves + 1) << "the mark and the items: one save";
    EXPECT_FALSE(Guilds().IsNewPlayer());
    // The second claim must return an empty list and leave the save count alone; the item counts
    // checked afterwards would also expose a second grant.
    EXPECT_TRUE(Guilds().ClaimWelcomePack().empty());
    EXPECT_EQ(m_local->Local().SaveCount(), saves + 1) << "taken once";
    for (const auto& [id, count] : expected) {
        EXPECT_EQ(Player().GetItem(id), count) << id;
    }
}

TEST_F(GuildControlerTest, TheLivesRequestCoolDownEndsStrictlyAfterItsLength) {
    const int64_t now = Player().SeverTimeNow();
    const int64_t cooldown = Guilds().Settings().guildliferequesttime();
    ASSERT_GT(cooldown, 0);
    // Asked before the loop below stores the first record, as `SetUserGuild` would end this state.
    EXPECT_TRUE(Guilds().CanReqLife()) << "no membership record yet";
    struct Case {
        int64_t last;
        bool can;
        int64_t left;
    };
    // The time left is last + cooldown - now. A request exactly one cool-down old has 0 left and
    // is still refused; one second older it gives -1 and is allowed. A last time of 0 is a case of
    // its own: allowed, with 0 left rather than a large negative number.
    const Case cases[] = {
        {0, true, 0}, {now - cooldown, false, 0}, {now - cooldown - 1, true, -1}, {now - 10, false, cooldown - 10}};
    for (const Case& c : cases) {
        pb::UserGuild self;
        self.set_lastrefreshtime(c.last);
        Guilds().SetUserGuild(self);
        EXPECT_EQ(Guilds().CanReqLife(), c.can) << c.last;
        EXPECT_EQ(Guilds().GetReqLifeCd(), c.left) << c.last;
    }
}

TEST_F(GuildControlerTest, TheEntryLeadsByLevelNetworkAndMembership) {
    const int32_t unlock = Guilds().UnlockLevel();
    struct Case {
        const char* name;
        int32_t level;
        bool offline;
        bool welcomed;
        int32_t memberOf;
        const char* shown;
    };
    // The order of the rows matters. Membership is not undone between them, so the rows that need
    // a player without a guild come before the one that joins.
    const Case cases[] = {
        {"below the unlock level", unlock - 1, false, true, 0, "UI_Club_OpeningPanel"},
        {"below the unlock level offline", unlock - 1, true, true, 0, "UI_Club_OpeningPanel"},
        {"the first time", unlock, false, false, 0, "UI_GuildOpeningPanel"},
        {"in no guild", unlock, false, true, 0, "UI_guild_entry"},
        {"a member", unlock, false, true, 1001, "UI_GuildMainPanel"},
        // Without a session the device's network still works: the login-failed prompt.
        {"offline at the unlock level", unlock, true, true, 1001, "CommonPromptPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        // The mark is rebuilt for each row, so the row before it cannot decide whether the
        // first-time page shows.
        Player().Data()->mutable_rewardhistory()->clear();
        if (c.welcomed) {
            MarkWelcomeTaken();
        }
        // The last row finds the guild joined by the row before it and sends no second
        // application.
        if (c.memberOf != 0 && Guilds().guildID() == 0) {
            Join(c.memberOf);
        }
        // Dropped only after the join, which needs the session for its request.
        if (c.offline) {
            m_network->ClearUserToken();
        }
        Guilds().EnterGuild();
        // Entering may send requests before a panel opens, so the stack is read only once they are
        // answered and the frames have run.
        DrainAnswered();
        const std::vector<std::string> stack = Stack();
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.back(), c.shown);
        // Panels left from this row would otherwise still be there when the next row looks at what
        // opened; the frames let the closing finish.
        m_manager->CloseAll();
        m_manager->CloseAllUIInStack();
        Settle(60);
        // Puts back the session that the row dropped, because the rows after the first offline one
        // need it.
        if (c.offline) {
            pb::EntergameReply entered;
            entered.set_usertoken("token");
            entered.mutable_commonreply()->set_code(0);
            entered.mutable_user()->set_accountid(kUserId);
            m_network->Session().ApplyEntergameReply(entered, 0.0);
        }
    }
}

TEST_F(GuildControlerTest, ThePlayerCardLeadsToItsOwnersGuild) {
    const int32_t unlock = Guilds().UnlockLevel();
    // One membership serves all the rows: 1001 on a card is the player's own guild and 1002 is
    // another.
    Join(1001);
    struct Case {
        const char* name;
        int32_t level;
        bool welcomed;
        int32_t guildId;
        const char* shown; // null: nothing opens
    };
    // The level and the first-time page come before the question of whose guild it is: with 1002
    // on the card, both of those rows open their own panel instead of the guild's. An id of 0
    // opens nothing, even for a player who passes both checks.
    const Case cases[] = {
        {"no guild on the card", unlock, true, 0, nullptr},
        {"below the unlock level", unlock - 1, true, 1002, "UI_Club_OpeningPanel"},
        {"the first time", unlock, false, 1002, "UI_GuildOpeningPanel"},
        {"the player's own guild", unlock, true, 1001, "UI_GuildInfoPanel"},
        {"another guild", unlock, true, 1002, "UI_OtherGuildInfoPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        Player().Data()->mutable_rewardhistory()->clear();
        if (c.welcomed) {
            MarkWelcomeTaken();
        }
        Guilds().OpenGuildById(c.guildId);
        DrainAnswered();
        if (c.shown == nullptr) {
            EXPECT_TRUE(m_manager->ActiveUIs().empty());
        } else {
            // Asks only whether the panel is loaded, not whether it is on top.
            EXPECT_TRUE(m_manager->IsLoaded(c.shown));
        }
        m_manager->CloseAll();
        m_manager->CloseAllUIInStack();
        Settle(60);
    }
    EXPECT_EQ(TextAt("UI_OtherGuildInfoPanel", "Root/clubNameClip/clubName"), "(no text)") << "closed again";
}

TEST_F(GuildControlerTest, EveryQueuedContinuationRunsOnceWhateverTheOutcome) {
    Join(1001);
    struct Case {
        const char* name;
        std::optional<GameServerFake::Answer> answer; // none: the world's own reply
        bool ok;
    };
    // A reply that does not parse ends the request with neither of its callbacks.
    const Case cases[] = {{"a reply", std::nullopt, true},
                          {"a failed request", GameServerFake::Status(500), false},
                          {"a reply that does not parse", GameServerFake::Garbage(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces a single reply on this route, so the next row and the request after the loop
        // get the world's own answer again.
        if (c.answer) {
            m_server.RespondOnce("brindle/guild/data", *c.answer);
        }
        // Counted afresh for each row, since the earlier rows have already sent requests on this
        // route.
        const size_t before = Sent("brindle/guild/data");
        // The continuations hold a reference to this vector, so the row has to wait for them
        // before it ends.
        std::vector<bool> runs;
        Guilds().ReqGuildData([&](bool ok) { runs.push_back(ok); });
        // Made while the first request is still out, so it must join that request's queue instead
        // of sending another. After a status of 500, for example, `runs` holds false twice and the
        // sent count is up by one.
        Guilds().ReqGuildData([&](bool ok) { runs.push_back(ok); });
        EXPECT_TRUE(Guilds().IsSyncing());
        ASSERT_TRUE(WaitFor([&] { return !Guilds().IsSyncing(); })) << "the request is still marked as out";
        // A few more frames give a stray second request or a repeated continuation the chance to
        // show up before the counts are checked.
        Drain(5);
        EXPECT_EQ(Sent("brindle/guild/data"), before + 1) << "one request for both";
        EXPECT_EQ(runs, (std::vector<bool>{c.ok, c.ok}));
        EXPECT_EQ(Guilds().guildID(), 1001) << "a failure keeps the held guild";
    }
    // After every outcome a new request goes out.
    const size_t before = Sent("brindle/guild/data");
    // Also covers a call without a continuation. The last row ended in a reply that does not
    // parse, so this shows that such an end does not block the next request.
    Guilds().ReqGuildData();
    ASSERT_TRUE(WaitFor([&] { return !Guilds().IsSyncing(); }));
    EXPECT_EQ(Sent("brindle/guild/data"), before + 1);
}

TEST_F(GuildControlerTest, AZeroGuildIdFromTheServerKeepsTheHeldGuild) {
    Join(1001);
    const size_t before = Sent("brindle/guild/data");
    // Neither an id of 0 nor the id already held may start a request, which the syncing check
    // after both calls confirms.
    Guilds().RefreshGuildID(0);
    Guilds().RefreshGuildID(1001);
    EXPECT_FALSE(Guilds().IsSyncing());
    EXPECT_EQ(Guilds().guildID(), 1001);
    // A different id only triggers a refetch and is not adopted itself: the reply still names
    // 1001, so that is what stays. The three calls together send one request.
    Guilds().RefreshGuildID(1002);
    EXPECT_TRUE(Guilds().IsSyncing());
    ASSERT_TRUE(WaitFor([&] { return !Guilds().IsSyncing(); }));
    EXPECT_EQ(Sent("brindle/guild/data"), before + 1);
    EXPECT_EQ(Guilds().guildID(), 1001) << "the server still names the Rose Garden";
}

TEST_F(GuildControlerTest, ReachingTheUnlockLevelExactlyQueuesOnePopUp) {
    // Kept alive for the whole test, because `views` points at the manager it installs.
    const ui::ViewManagerInstall install;
    ui::ViewManager* views = ui::ViewManagerInstall::Current();
    ASSERT_NE(views, nullptr);
    const int32_t unlock = Guilds().UnlockLevel();
    struct Case {
        int32_t from;
        int32_t to;
        size_t queued;
    };
    // Only landing on the unlock level counts. Going from two below to one above jumps over it and
    // queues nothing, as does a level gained later on.
    const Case cases[] = {{unlock - 1, unlock, 1}, {unlock - 2, unlock + 1, 0}, {unlock + 1, unlock + 2, 0}};
    for (const Case& c : cases) {
        views->SystemUnlockList.clear();
        // `SetLevel` only writes the value, so the event is raised by hand. The first one lets the
        // controller see the starting level; it must queue nothing itself, since the size checked
        // below covers both events.
        SetLevel(c.from);
        Player().OnLevelChanged.Invoke();
        SetLevel(c.to);
        Player().OnLevelChanged.Invoke();
        EXPECT_EQ(views->SystemUnlockList.size(), c.queued) << c.from << " -> " << c.to;
    }
}

TEST_F(GuildControlerTest, AMissingBadgeFallsBackToTheFirstRow) {
    const auto* first = Guilds().GetGuildIconConfig(1);
    ASSERT_NE(first, nullptr);
    // Compares pointers, so the fallback has to be the very row returned for 1 and not a copy. The
    // checks on 2 make sure that a known id still gets its own row.
    EXPECT_EQ(Guilds().GetGuildIconConfig(999), first);
    EXPECT_EQ(Guilds().GetGuildIconConfig(0), first);
    ASSERT_NE(Guilds().GetGuildIconConfig(2), nullptr);
    EXPECT_EQ(Guilds().GetGuildIconConfig(2)->iconid(), 2);
}

} // namespace
} // namespace orvel::test
