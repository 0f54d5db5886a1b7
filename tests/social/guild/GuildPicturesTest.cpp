// The stored pictures of the guild panels, each from the game's built content over the development server's
// guild world, as a player who just opened it sees it.
// Regenerate after an intended change of a prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R GuildPictures

#include "GuildFixture.h"

#include "player/PlayerData.h"
#include "social/guild/GuildControler.h"
#include "social/guild/UIGuildMainPanel.h"
#include "social/guild/UIGuildNoticePanel.h"
#include "social/guild/UIGuildSearchPanels.h"
#include "social/guild/UIGuildSettingsPanels.h"
#include "social/guild/UILiveGetPanel.h"
#include "support/GoldenImage.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using social::guild::GuildControler;
using social::guild::UIGuildMainPanel;

// Opens the guild panels one after another in a single test and compares a shot of each with its
// stored picture. A table pairs a picture's name with a function that brings its panel into the
// wanted state, and one loop opens, settles, shoots and closes. The cases share one player, one
// server world and the GuildControler singleton, so their order counts: the Join of the members
// case is what later cases rely on when they dereference guildData().
class GuildPictures : public GuildFixture {
protected:
    GuildPictures() {
        (*Player().Data()->mutable_rewardhistory())[7001] = true;
        // The level is read from the controller, so the panels stay reachable when the unlock
        // level changes.
        SetLevel(GuildControler::Instance().UnlockLevel());
    }
    // The name serves twice, as the file name under the fixtures and as the label of the
    // comparison. The path starts at the source directory, so the test can run from any working
    // directory.
    void ExpectStored(const std::string& name) {
        ExpectMatchesGolden(Shoot(),
                            std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png"), name);
    }
};

TEST_F(GuildPictures, EachPanelLooksAsStored) {
    struct Case {
        const char* picture;
        std::function<void()> open;
    };
    // The plain entry picture comes before the Create one, because the tab is chosen through a
    // field of the singleton that no case here sets back.
    const Case cases[] = {
        {"UI_guild_entry", [this] { OpenAndWait("UI_guild_entry"); }},
        {"UI_guild_entry_create",
         [this] {
             // Has to be set before the panel opens, since the tab to start on is taken from the
             // controller here and not from an open parameter.
             GuildControler::Instance().panelType = GuildControler::PanelType::Create;
             OpenAndWait("UI_guild_entry");
         }},
        {"UI_guild_Search",
         [this] {
             OpenAndWait("UI_guild_Search");
             // "Garden" is longer than the three characters a search needs, so the tap that
             // follows does send a request and the picture shows its answer.
             Type("UI_guild_Search", "Root/inputSearch", "Garden");
             Tap("UI_guild_Search", "Root/search");
             DrainAnswered(20);
         }},
        {"UI_GuildOpeningPanel", [this] { OpenAndWait("UI_GuildOpeningPanel"); }},
        {"UI_OtherGuildInfoPanel",
         [this] {
             // This panel shows the guild it is handed, so a list is fetched first. The case takes
             // the guild at index 1, hence the wait for more than one entry.
             GuildControler::Instance().RequestRecommendGuildList();
             ASSERT_TRUE(WaitFor([] { return GuildControler::Instance().recommendGuildList().size() > 1; }));
             OpenAndWait("UI_OtherGuildInfoPanel", GuildControler::Instance().recommendGuildList().Get(1));
         }},
        {"UI_GuildMainPanel_members",
         [this] {
             // The guild has to be held before the next statement, which dereferences guildData()
             // to build the parameter.
             Join(1001);
             OpenAndWait("UI_GuildMainPanel",
                         UIGuildMainPanel::OpenParam{.guildData = *GuildControler::Instance().guildData(),
                                                     .panelType = UIGuildMainPanel::PanelType::MemberRanking});
         }},
        {"UI_GuildMainPanel_own",
         [this] {
             // The player's own line: its bubble's tail points to her head on the right.
             OpenAndWait("UI_GuildMainPanel");
             Type("UI_GuildMainPanel", "Root/chatRoot/Bar/msgInput", "Hello club");
             DrainAnswered(20);
         }},
        {"UI_GuildMainPanel_long",
         [this] {
             // A text of three lines: the card grows with it and the last line stays inside it.
             OpenAndWait("UI_GuildMainPanel");
             Type("UI_GuildMainPanel", "Root/chatRoot/Bar/msgInput",
                  "Who wants to swap lives tonight? I can send five before the weekly battle starts, ask away");
             DrainAnswered(20);
         }},
        {"UI_GuildMainPanel_ranking",
         [this] {
             OpenAndWait("UI_GuildMainPanel",
                         UIGuildMainPanel::OpenParam{.guildData = *GuildControler::Instance().guildData(),
                                                     .panelType = UIGuildMainPanel::PanelType::ClubRanking});
         }},
        {"UI_GuildRankPanel",
         [this] {
             // The ranking panel is reached the way a player reaches it, through the button on the
             // ranking tab, so it gets its figures from that tab.
             OpenAndWait("UI_GuildMainPanel",
                         UIGuildMainPanel::OpenParam{.guildData = *GuildControler::Instance().guildData(),
                                                     .panelType = UIGuildMainPanel::PanelType::ClubRanking});
             Tap("UI_GuildMainPanel", "Root/rankRoot/rankListBtn", 60);
         }},
        {"UI_GuildInfoPanel", [this] { OpenAndWait("UI_GuildInfoPanel"); }},
        {"UI_GuildDesc", [this] { OpenAndWait("UI_GuildDesc"); }},
        {"UI_GuildChangeGuildIconPanel",
         [this] {
             OpenAndWait("UI_GuildChangeGuildIconPanel",
                         social::guild::UIGuildChangeGuildIconPanel::OpenParam{.currentId = 2});
         }},
        {"UI_GuildEditInfoPanel", [this] { OpenAndWait("UI_GuildEditInfoPanel"); }},
        {"UI_GuildNoticePanel",
         [this] {
             // One applicant has just a name and the other just an account id, so the picture also
             // covers a row whose name is empty.
             auto applicants = std::make_shared<std::vector<pb::GuildMember>>(2);
             (*applicants)[0].mutable_basedata()->set_name("Zoe");
             (*applicants)[1].mutable_basedata()->set_accountid("QT3003");
             OpenAndWait("UI_GuildNoticePanel",
                         social::guild::UIGuildNoticePanel::OpenParam{.applyMembers = applicants, .guildID = 1001});
         }},
        {"UI_LiveGetPanel",
         [this] {
             // The gifts are handed over as whole messages here, while the screen tests open the
             // same panel with a list of ids.
             auto gifts = std::make_shared<std::vector<pb::ChatMessage>>(2);
             (*gifts)[0].set_name("Lea");
             (*gifts)[0].mutable_msg()->set_content("2");
             (*gifts)[1].set_name("Sam");
             (*gifts)[1].mutable_msg()->set_content("4");
             OpenAndWait("UI_LiveGetPanel", social::guild::UILiveGetPanel::OpenParam{.msgs = gifts});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        c.open();
        // Opening waits for the replies; these extra frames let the panel come to rest before the
        // shot.
        Settle(30);
        ExpectStored(c.picture);
        // The panels go, but the guild, the sent messages and the controller's fields stay for the
        // next case. The frames after it let the closing finish, so nothing of this panel shows in
        // the next picture.
        m_manager->CloseAll();
        Settle(30);
    }
}

} // namespace
} // namespace orvel::test
