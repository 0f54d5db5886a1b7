// Guild collect's panels from the game's built content over the sample gift boxes (200, 500, 1000 and 2000
// donuts) and rank rewards, with a server that answers at once: the main panel's strip (box places, the bar,
// reached and taken boxes, the claim of a member with and without donuts), the ranking (the divider, the
// player's own row and the guild's unranked members, names as written), the info panel with and without a
// guild, and the main screen's widget (offline prompt, the panel by guild, the reward pop-up queued once);
// with the stored pictures of both panels.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R GuildCollectScreen

#include "ui/level/LevelPanelContentTest.h"

#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "social/guild/GuildControler.h"
#include "social/guild_collect/GuildCollectComposition.h"
#include "social/guild_collect/GuildCollectController.h"
#include "social/guild_collect/GuildCollectPanels.h"
#include "social/guild_collect/UIGuildCollectWidget.h"
#include "support/GoldenImage.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using social::guild_collect::GuildCollectController;
using social::guild_collect::UIGuildCollectMain;
using State = ::pb::GetActivityStateReply;

constexpr std::string_view kMain = "UI_GuildCollectMain";
constexpr std::string_view kInfo = "UI_GuildCollectInfo";
// The same id stands in the player's data, the ranking rows and the member list, which is how the
// panel can tell the player's own row.
constexpr const char* kMe = "me-7";
constexpr int32_t kGuild = 41;

// Answers every request at once with what the test set.
class InstantServer final : public social::guild_collect::IGuildCollectServer {
public:
    bool IsOffline() const override { return offline; }
    // The reply runs before this method returns, so a test needs no waiting between Init and its
    // checks. The error callback is left unnamed because this request does not fail here.
    void GetActivityState(int32_t, social::guild_collect::OnReply<State> reply,
                          social::guild_collect::OnError) override {
        State answer;
        answer.set_state(state);
        // A record with 0 marks the edition as not settled yet.
        answer.set_activitydata(R"({"HasCaculate":0})");
        reply(answer);
    }
    void GetRank(uint32_t, social::guild_collect::OnReply<::pb::GetUserRankDataReply> reply,
                 social::guild_collect::OnError error) override {
        ++rankAsks;
        // Exactly one of the two callbacks runs: the return keeps a failed request from also
        // delivering the ranking.
        if (failRank) {
            error("connection reset");
            return;
        }
        reply(ranking);
    }
    void GetGuildMembers(int32_t, social::guild_collect::OnReply<::pb::GetGuildMemberListReply> reply,
                         social::guild_collect::OnError) override {
        reply(members);
    }

    // The flag changes what IsOffline reports and nothing else; the requests below still answer
    // while it is set.
    bool offline = false;
    bool failRank = false;
    int rankAsks = 0;
    State::ActivityState state = State::ActivityOpen;
    ::pb::GetUserRankDataReply ranking;
    ::pb::GetGuildMemberListReply members;
};

class GuildCollectScreen : public LevelPanelContentTest {
protected:
    GuildCollectScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              // The controller is given the address of m_server and lambdas that read m_guildId
              // and m_seconds when called. A test can therefore leave the guild, move the clock or
              // change the server's answers after the controller has been made.
              factories.Set(player::FeatureSlot::GuildCollectController, [this, &configs](player::PlayerData& p) {
                  return std::make_unique<GuildCollectController>(social::guild_collect::GuildCollectContext{
                      .player = p,
                      .configs = configs,
                      .server = &m_server,
                      .guildId = [this] { return m_guildId; },
                      .secondsNow = [this] { return m_seconds; }});
              });
          }) {
        // Both registrations come before a test pushes a panel, since the panels are built from
        // content that refers to these types.
        social::guild_collect::RegisterGuildCollectTypes();
        profile::widgets::UIUserCardBtnTrigger::RegisterType(); // the rows' heads
        Player().Data()->set_user_id(kMe);
        Player().Data()->set_level(40);
        // The tags are part of the name on purpose: the rows must show them as plain text and not
        // as formatting.
        Player().SetUserName("Me <b>bold</b>");
        // The guild controller is one instance shared by the whole process. It is reset here and
        // again in the destructor, so that a guild held by one test does not reach the next.
        social::guild::GuildControler::ResetInstance();
        auto& guilds = social::guild::GuildControler::Instance();
        guilds.Init(*m_configs, Player());
        pb::GetGuildDataReply reply;
        reply.mutable_commonreply()->set_code(0);
        auto* guild = reply.mutable_guild()->mutable_guildbase();
        // The id matches the starting value of m_guildId, so the guild's name and the controller's
        // guild describe the same club.
        guild->set_guildid(kGuild);
        guild->set_name("<b>Donut</b> Club");
        guild->set_badgeid(1);
        guilds.Adopt(guilds.Held().ApplyGuildDataReply(reply));
    }
    ~GuildCollectScreen() override { social::guild::GuildControler::ResetInstance(); }

    GuildCollectController& Collect() { return *GuildCollectController::Of(Player()); }
    // The old rows are cleared, so a call replaces the ranking. Rows keep the order given and are
    // not sorted here, so callers list the highest score first.
    void Rank(std::vector<std::pair<std::string, int32_t>> rows, int32_t total) {
        m_server.ranking.Clear();
        for (const auto& [id, score] : rows) {
            auto* base = m_server.ranking.add_rankdata()->mutable_base();
            base->set_userid(id);
            base->set_score(score);
            base->set_name(id == kMe ? "Me <b>bold</b>" : "Mate " + id);
        }
        // The guild's total is set apart from the rows and need not be their sum: the strip test
        // has rows of 30, 12 and 0 with a total of 600.
        m_server.ranking.set_otherdata(total);
    }
    // Members are appended, not replaced. They may be added after Start, as long as it is before
    // the panel opens and shows them.
    void Member(const std::string& id, const std::string& name) {
        auto* user = m_server.members.add_memberlist()->mutable_basedata();
        user->set_accountid(id);
        user->set_name(name);
    }
    // The edition running with that ranking.
    void Start(std::vector<std::pair<std::string, int32_t>> rows, int32_t total) {
        // The ranking must be in place before Init, because the server answers inside that call.
        Rank(std::move(rows), total);
        ::pb::ActivityEntry entry;
        entry.set_aid(15);
        entry.set_version(1);
        entry.set_etime(4'000'000'000);
        Collect().Init(entry);
        // Twenty seconds on the controller's clock take it past the ranking's window, so that
        // opening a panel asks the server again instead of being held back.
        m_seconds += 20.0;
    }
    UIGuildCollectMain* OpenMain() {
        m_manager->Push(kMain);
        Settle();
        // The result is null when the panel did not load, so tests that use the pointer assert it
        // first.
        return m_manager->Get<UIGuildCollectMain>(kMain);
    }
    // Each row becomes one string of place, name and donuts, such as "2 Me <b>bold</b> 12". The
    // objects are numbered from 1 while the loop counts from 0, hence the i + 1.
    std::vector<std::string> RowTexts(const UIGuildCollectMain& panel) {
        std::vector<std::string> rows;
        for (size_t i = 0; i < panel.RankItems().size(); ++i) {
            const std::string row = "Root/RankPanel/ScrollView/Viewport/Content/Rank_" + std::to_string(i + 1) + "/";
            rows.push_back(TextAt(kMain, row + "IndexText") + " " + TextAt(kMain, row + "NameText") + " " +
                           TextAt(kMain, row + "NumText"));
        }
        return rows;
    }
    int32_t SiblingOf(std::string_view child) {
        platform::GameObject* object = Find(kMain, child);
        // A missing object gives -1. If both the divider and the row before it were missing, the
        // comparison would be -1 against 0 and still fail.
        return object != nullptr ? static_cast<int32_t>(object->GetSiblingIndex()) : -1;
    }

    InstantServer m_server;
    int32_t m_guildId = kGuild;
    double m_seconds = 100.0;
};

TEST_F(GuildCollectScreen, TheStripPlacesTheBoxesAlongTheBarAndTheRankingPutsTheDividerBeforeNoDonuts) {
    // The three rows cover a mate with donuts, the player, and a mate who is ranked with none. The
    // total of 600 lies between the second box at 500 and the third at 1000.
    Start({{"a1", 30}, {kMe, 12}, {"b2", 0}}, 600);
    Member("a1", "Mate a1");
    // This member is missing from the ranking, while a1 is in both lists and must still appear
    // once.
    Member("c3", "<i>Quiet</i> Cat");
    UIGuildCollectMain* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GiftBoxs().size(), 4u);
    // A box sits at its share of the last box's 2000 points along a bar 1230 wide, measured from
    // the bar's centre. That gives -492 for 200 points, -307.5 for 500, 0 for 1000 and 615 for
    // 2000.
    const float expected[] = {(200.0f / 2000 - 0.5f) * 1230, (500.0f / 2000 - 0.5f) * 1230, 0.0f, 0.5f * 1230};
    for (size_t i = 0; i < 4; ++i) {
        const auto* rect = panel->GiftBoxs()[i]->GetGameObject()->GetComponent<platform::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, expected[i]) << i;
    }
    // The bar follows the guild's total, 600 of 2000 or 0.3, and not the 42 donuts in the rows.
    EXPECT_FLOAT_EQ(panel->BarFill(), 600.0f / 2000);
    EXPECT_EQ(TextAt(kMain, "Root/GuildRow/Donuts/DonutNumText"), "600");
    EXPECT_EQ(TextAt(kMain, "Root/GuildRow/GuildName"), "<b>Donut</b> Club");
    // Reached boxes are open to claim and show no count; the others show their points.
    EXPECT_TRUE(ActiveAt(kMain, "Root/Strip/GiftBox_1/OpenButton"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Strip/GiftBox_2/Count/NumText"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Strip/GiftBox_3/OpenButton"));
    EXPECT_EQ(TextAt(kMain, "Root/Strip/GiftBox_3/Count/NumText"), "1000");
    // The box without a number stays hidden; the four shown are the numbered ones.
    EXPECT_FALSE(ActiveAt(kMain, "Root/Strip/GiftBox"));

    // A ranked mate with 0 donuts keeps the place 3, while a member outside the ranking gets "--"
    // for a place and 0 for donuts.
    EXPECT_EQ(RowTexts(*panel), (std::vector<std::string>{"1 Mate a1 30", "2 Me <b>bold</b> 12", "3 Mate b2 0",
                                                          "-- <i>Quiet</i> Cat 0"}));
    const std::string content = "Root/RankPanel/ScrollView/Viewport/Content/";
    EXPECT_TRUE(ActiveAt(kMain, content + "DividerItem"));
    EXPECT_EQ(SiblingOf(content + "DividerItem"), SiblingOf(content + "Rank_3") + 1)
        << "after the first entry without donuts, before the unranked members";
    EXPECT_TRUE(ActiveAt(kMain, content + "Rank_2/SelfBg"));
    EXPECT_FALSE(ActiveAt(kMain, content + "Rank_1/SelfBg"));
    EXPECT_TRUE(ActiveAt(kMain, content + "Rank_1/GiftBoxButton")) << "place 1 has a rank reward";
    // The item above the list repeats the player's own place, which is 2 here.
    EXPECT_EQ(TextAt(kMain, "Root/RankPanel/TopRankItem/IndexText"), "2");
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_GuildCollectMain.png",
                        "UI_GuildCollectMain");
}

TEST_F(GuildCollectScreen, APlayerOffTheRankingGetsTheDividerThenHisOwnRowThenTheOtherMembers) {
    Start({{"a1", 5}}, 5);
    // The member list calls the player "Me", yet the expected row has the tagged name: the
    // player's own row takes the name from the player's data.
    Member(kMe, "Me");
    Member("c3", "Cat");
    UIGuildCollectMain* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(RowTexts(*panel), (std::vector<std::string>{"1 Mate a1 5", "-- Me <b>bold</b> 0", "-- Cat 0"}));
    const std::string content = "Root/RankPanel/ScrollView/Viewport/Content/";
    EXPECT_EQ(SiblingOf(content + "DividerItem"), SiblingOf(content + "Rank_1") + 1);
    EXPECT_EQ(TextAt(kMain, "Root/RankPanel/TopRankItem/IndexText"), "--");
    EXPECT_EQ(panel->BarFill(), 5.0f / 2000);
}

TEST_F(GuildCollectScreen, AClaimPaysAMemberWithDonutsOnceAndTurnsTheBoxOpen) {
    // Both conditions of a claim hold: the guild's 250 donuts reach the first box at 200, and the
    // player has given some of them.
    Start({{kMe, 3}}, 250);
    OpenMain();
    const int32_t diamonds = Player().Diamond();
    Tap(kMain, "Root/Strip/GiftBox_1/OpenButton");
    EXPECT_GT(Player().Diamond() + Player().GetProp(12), diamonds) << "the first box's items";
    EXPECT_TRUE(Collect().IsGetGiftBox(1));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Strip/GiftBox_1/OpenButton"));
    // Closing and opening the panel shows that the taken box is remembered outside the panel, in
    // the controller.
    m_manager->CloseAll();
    Settle();
    OpenMain();
    EXPECT_FALSE(ActiveAt(kMain, "Root/Strip/GiftBox_1/OpenButton")) << "taken stays taken";
}

TEST_F(GuildCollectScreen, AMemberWithoutDonutsIsToldToCollectOneFirst) {
    // The guild has reached the box, but the player's row stands at 0. The tap must pay nothing
    // and leave the button in place, so that the box can still be claimed later.
    Start({{"a1", 3}, {kMe, 0}}, 250);
    OpenMain();
    Tap(kMain, "Root/Strip/GiftBox_1/OpenButton");
    EXPECT_FALSE(Collect().IsGetGiftBox(1));
    EXPECT_TRUE(ActiveAt(kMain, "Root/Strip/GiftBox_1/OpenButton"));
}

TEST_F(GuildCollectScreen, AFailedRankingClosesTheMainPanel) {
    Start({{kMe, 3}}, 250);
    // The clock passes the window once more so that opening the panel really asks the server. The
    // failure is switched on after Start, whose own request must succeed for the event to be
    // running.
    m_seconds += 20.0;
    m_server.failRank = true;
    m_manager->Push(kMain);
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded(kMain));
}

TEST_F(GuildCollectScreen, TheInfoPanelShowsPlayForAMemberAndTheGuildEntryOtherwise) {
    Start({{kMe, 3}}, 250);
    // A guild id of 0 stands for a player without a guild.
    m_guildId = 0;
    m_manager->Push(kInfo);
    Settle();
    EXPECT_TRUE(ActiveAt(kInfo, "Root/JoinRoot"));
    EXPECT_FALSE(ActiveAt(kInfo, "Root/PlayRoot"));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_GuildCollectInfo.png",
                        "UI_GuildCollectInfo");
    m_manager->CloseAll();
    Settle();
    // The guild changes while the panel is closed, and the panel is then opened anew to choose
    // between its two roots.
    m_guildId = kGuild;
    m_manager->Push(kInfo);
    Settle();
    EXPECT_TRUE(ActiveAt(kInfo, "Root/PlayRoot"));
    EXPECT_FALSE(ActiveAt(kInfo, "Root/JoinRoot"));
    m_screen.loaded = false;
    Tap(kInfo, "Root/PlayButton");
    EXPECT_FALSE(m_manager->IsLoaded(kInfo)) << "Play closes the panels for the level's start";
}

TEST_F(GuildCollectScreen, TheWidgetOpensThePanelByGuildPromptsOfflineAndQueuesOneRewardPopUp) {
    // The view manager must be installed before the widget is attached, because attaching already
    // queues the reward pop-up. The named object keeps it installed until the end of the test.
    const ui::ViewManagerInstall views;
    Start({{kMe, 3}}, 600);
    platform::GameObject* object = Scene().CreateObject("GuildCollectIcon", m_canvas);
    EXPECT_EQ(social::guild_collect::UIGuildCollectWidget::AttachTo(*object), nullptr) << "no button to press";
    // The button has to be on the object before the widget can attach; the attempt above without
    // one returned null and left nothing behind.
    auto* press = object->AddComponent<platform::ui::Button>();
    auto* widget = social::guild_collect::UIGuildCollectWidget::AttachTo(*object);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(social::guild_collect::UIGuildCollectWidget::AttachTo(*object), widget) << "one per entry";
    ui::ViewManager& queue = *ui::ViewManagerInstall::Current();
    EXPECT_EQ(queue.RewardList.size(), 1u) << "two reached boxes, one reward pop-up";
    // The answer is still true with a pop-up already waiting, but no second one is queued.
    EXPECT_TRUE(widget->CheckReward());
    EXPECT_EQ(queue.RewardList.size(), 1u);

    // Offline, the press opens neither panel, even though the player has a guild.
    m_server.offline = true;
    widget->OnIconButtonClick();
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded(kMain));
    EXPECT_FALSE(m_manager->IsLoaded(kInfo));

    m_server.offline = false;
    m_guildId = 0;
    widget->OnIconButtonClick();
    Settle();
    EXPECT_TRUE(m_manager->IsLoaded(kInfo));
    EXPECT_FALSE(m_manager->IsLoaded(kMain));
    m_manager->CloseAll();
    Settle();

    m_guildId = kGuild;
    // Pressing the button, rather than calling the handler as above, shows that attaching the
    // widget also connected it to the button.
    press->Press();
    Settle();
    EXPECT_TRUE(m_manager->IsLoaded(kMain)) << "the entry's own button opens the panel";
    // The entry is destroyed while the view manager is still installed.
    platform::Destroy(object);
}

} // namespace
} // namespace orvel::test
