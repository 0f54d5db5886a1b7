// The guild panels from the game's built content, tapped through their prefabs, against the development
// server's guild world on a loopback server: the chat and its rows, creating a guild, taking a gift pack,
// helping a lives request, leaving; the owner's member list; names, searches and received lives; the
// stored picture of the chat tab.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R GuildScreens

#include "GuildFixture.h"

#include "net/PlayerNetworkHooks.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/protocol/GuildChatRules.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildMsgItems.h"
#include "social/guild/GuildTakes.h"
#include "social/guild/UIGuildEnterPanel.h"
#include "social/guild/UIGuildMainPanel.h"
#include "social/guild/UIGuildRankPanel.h"
#include "social/guild/UIGuildSearchPanels.h"
#include "social/guild/UIGuildSettingsPanels.h"
#include "social/guild/UILiveGetPanel.h"
#include "support/GoldenImage.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/seams/IAvatarCache.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelNetworkLink.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace orvel::test {
namespace {

using social::guild::GuildControler;
using social::guild::UIGuildMainPanel;
// Drives the guild panels by taps and typing, then checks four things against each other: the rows
// and texts shown, the requests the loopback server received, the player's diamonds, lives and
// items, and the journal of takes still pending. Tests of the ordinary flow use the server's own
// world; others script a reply with RespondOnce or break a path with SetFault, which has to happen
// before the request goes out. Joining comes before opening the main panel, and replies are
// awaited before results are read. The later fixture adds a club the player owns.
constexpr std::string_view kMain = "UI_GuildMainPanel";
constexpr std::string_view kEntry = "UI_guild_entry";
constexpr std::string_view kChat = "Root/chatRoot/";

class GuildScreens : public GuildFixture {
protected:
    GuildScreens() {
        (*Player().Data()->mutable_rewardhistory())[7001] = true;
        // Taken from the controller and not written as a number, so the tests follow a changed
        // unlock level.
        SetLevel(GuildControler::Instance().UnlockLevel());
    }
    // Looked up anew on each call, so a test that closes and reopens the panel gets the new one.
    // It gives null while the panel is not loaded, which is why tests check it before the first
    // use.
    UIGuildMainPanel* Main() { return m_manager->Get<UIGuildMainPanel>(kMain); }
    // The kind of each chat row, by its template name, in order.
    std::vector<std::string> RowKinds() {
        // ChatRow brings its entry into view, and a row that leaves the view can be used again for
        // another entry. The names are therefore copied out one by one instead of collecting the
        // row pointers first.
        std::vector<std::string> kinds;
        for (size_t i = 0; i < Main()->ChatRowCount(); ++i) {
            kinds.push_back(Main()->ChatRow(i)->GetName());
        }
        return kinds;
    }
    // Needs at least one entry, since the index is the count less one. Like ChatRow it scrolls the
    // list, here to the bottom.
    platform::GameObject* LastRow() { return Main()->ChatRow(Main()->ChatRowCount() - 1); }
    // A missing child or a child without a text gives "(no text)" instead of a crash. The
    // comparison then fails with a readable message, and an empty text can still be told from no
    // text at all.
    std::string RowText(platform::GameObject* row, std::string_view child) {
        platform::GameObject* found = row->Find(child);
        auto* text = found != nullptr ? found->GetComponent<platform::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("(no text)");
    }
    // The ids of the world's life gifts to the player, as the lives panel fetches them.
    std::vector<std::string> GiftIds() {
        // Asks the server directly, with no panel open. The ids are the message ids written as
        // decimal strings, the form in which the lives panel takes its list; tests turn them back
        // with stoll to compare them with a request.
        bool fetched = false;
        std::vector<std::string> ids;
        (void)m_network->GetSendLifeRequest({}, [&](const pb::GetSendLifeReply& reply) {
            for (const pb::ChatMessage& gift : reply.lifes()) {
                ids.push_back(std::to_string(gift.msg().mid()));
            }
            fetched = true;
        });
        // EXPECT and not ASSERT, because googletest's ASSERT returns without a value and this
        // function returns one.
        EXPECT_TRUE(WaitFor([&] { return fetched; }));
        return ids;
    }
    // Gives false when the row has no such child or the tap does not land. It drains until the
    // server has answered, so it does not suit a test that wants to act while the request is still
    // out; those tap through the test input directly.
    bool TapRow(platform::GameObject* row, std::string_view child) {
        platform::GameObject* found = row->Find(child);
        const bool tapped = found != nullptr && m_ui.GetTestInput().Tap(*found);
        DrainAnswered(20);
        return tapped;
    }
};

TEST_F(GuildScreens, TheChatListsEntriesThenLivesRequestsThenGiftPacksStillToTake) {
    Join(1001);
    OpenAndWait(kMain);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->CurrentTab(), UIGuildMainPanel::PanelType::MemberChat);
    EXPECT_EQ(TextAt(kMain, "Root/Header/guildNameClip/guildName"), "Rose Garden");
    // Three sources are put together in this order: the messages, the lives requests, then the
    // packs the player can still take. A pack that was taken moves back among the messages, as the
    // gift pack test shows.
    EXPECT_EQ(RowKinds(),
              (std::vector<std::string>{"tipsItem", "msgItem", "emojiItem", "tipsItem", "helpitem", "giftpackitem"}))
        << "the joins of Lea and of the player, Ava's text, Lea's emoji, Lea's request, Sam's pack last";
    EXPECT_EQ(RowText(Main()->ChatRow(1), "Card/sendNameClip/sendName"), "Ava");
    EXPECT_TRUE(Main()->ChatRow(1)->Find("avatarImage/leader")->IsActiveSelf()) << "Ava owns the club";
    EXPECT_EQ(RowText(Main()->ChatRow(3), "Bg/content"), "Mia joined the guild");
    // One mate has already helped Lea out of the five she can get.
    EXPECT_EQ(RowText(Main()->ChatRow(4), "Card/progress"), "1/5");
    EXPECT_FALSE(ActiveAt(kMain, std::string(kChat) + "noMsg"));
    // Opening the screen fetches the messages a single time; a second fetch on opening would show
    // here.
    EXPECT_EQ(Sent("brindle/guild/getmsgs"), 1u);
}

TEST_F(GuildScreens, TheChatTabLooksAsStored) {
    Join(1001);
    OpenAndWait(kMain);
    // Stops when the panel did not open, so that the stored picture is not compared with some
    // other screen.
    ASSERT_NE(Main(), nullptr);
    // Ages depend on the clock: every entry of the world is stamped "now" by its server time.
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_GuildMainPanel.png",
                        "UI_GuildMainPanel");
}

// Two forms of one text: the server gets what was typed, while the row shows it with the filtered
// word starred out. "darn" becomes four stars and the markup around "cute" is left as it is.
TEST_F(GuildScreens, TextIsSentAsTypedAndShownFiltered) {
    Join(1001);
    OpenAndWait(kMain);
    // The world already has rows in the chat, so the new one is recognised by the count growing by
    // one.
    const size_t rows = Main()->ChatRowCount();
    // Three spaces are long enough but blank: the player gets a notice and no request goes out.
    Type(kMain, std::string(kChat) + "Bar/msgInput", "   ");
    EXPECT_EQ(Sent("brindle/guild/sendmsg"), 0u);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Please write something first."}));

    Type(kMain, std::string(kChat) + "Bar/msgInput", "darn <b>cute</b> looks");
    ASSERT_TRUE(WaitFor([&] { return Main()->ChatRowCount() == rows + 1; }));
    EXPECT_EQ(m_server.Last<pb::SendGuildMsgRequest>("brindle/guild/sendmsg").content(), "darn <b>cute</b> looks");
    EXPECT_EQ(LastRow()->GetName(), "selfmsgItem");
    EXPECT_EQ(RowText(LastRow(), "Card/content"), "**** <b>cute</b> looks");
    // With rich text off the tags a player types are shown as plain characters and cannot style
    // the row.
    EXPECT_FALSE(LastRow()->Find("Card/content")->GetComponent<platform::ui::Text>()->IsRichText());
    EXPECT_EQ(RowText(LastRow(), "Card/sendNameClip/sendName"), "Mia");
    // The field is emptied once the message is sent, so pressing Return again does not repeat it.
    EXPECT_EQ(TextAt(kMain, std::string(kChat) + "Bar/msgInput/Text"), "");
}

TEST_F(GuildScreens, AGiftPackIsTakenOnceAndStaysTaken) {
    Join(1001);
    // A round starting sum makes the pack's 10 diamonds visible as 110.
    SetDiamonds(100);
    OpenAndWait(kMain);
    platform::GameObject* pack = LastRow();
    ASSERT_EQ(pack->GetName(), "giftpackitem");
    // The pack's title line is built around the sender's name, so it differs from a text row,
    // which shows the name alone.
    EXPECT_EQ(RowText(pack, "Card/sendNameClip/sendName"), "Sam shares a gift pack");
    ASSERT_TRUE(TapRow(pack, "Card/helpBtn"));
    ASSERT_TRUE(WaitFor([&] { return Player().Diamond() == 110; }));
    EXPECT_EQ(Sent("brindle/guild/guildgiftrwd"), 1u);
    EXPECT_TRUE(pack->Find("Card/grayBtn")->IsActiveSelf());
    EXPECT_FALSE(pack->Find("Card/helpBtn")->IsActiveSelf());
    // The grey button still takes taps. It answers with a notice, and the diamonds checked at the
    // end of the test are still 110.
    ASSERT_TRUE(TapRow(pack, "Card/grayBtn"));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"You already helped here."}));

    // Reopened, the taken pack keeps its place among the entries and shows as taken.
    m_manager->CloseAll();
    Settle(30);
    OpenAndWait(kMain);
    // The same six rows as at first, but the pack has moved from index 5 to index 3. That it shows
    // as taken after reopening means the state comes from the player's record and not from the row
    // that was tapped.
    ASSERT_EQ(RowKinds(),
              (std::vector<std::string>{"tipsItem", "msgItem", "emojiItem", "giftpackitem", "tipsItem", "helpitem"}));
    EXPECT_TRUE(Main()->ChatRow(3)->Find("Card/grayBtn")->IsActiveSelf());
    EXPECT_EQ(Player().Diamond(), 110);
}

TEST_F(GuildScreens, ALivesRequestIsHelpedOnceForItsReward) {
    Join(1001);
    OpenAndWait(kMain);
    platform::GameObject* ask = Main()->ChatRow(4);
    ASSERT_EQ(ask->GetName(), "helpitem");
    // The reward is item 12, five of it. The tests compare with the amount held before, so they do
    // not depend on what a new player starts with.
    const int32_t stars = Player().GetItem(12);
    auto* row = ask->GetComponent<social::guild::GuildHelpMsgItem>();
    ASSERT_NE(row, nullptr);
    // Called on the component twice in a row, with no frame between, so the second press is sure
    // to come while the first request is still out. Taps through the input could let the reply in
    // between.
    row->OnHelp();
    row->OnHelp();
    ASSERT_TRUE(WaitFor([&] { return Player().GetItem(12) == stars + 5; }));
    // A wrongly sent second request needs time to reach the server; without these frames the count
    // below could be read too early.
    DrainAnswered(10);
    EXPECT_EQ(Sent("brindle/guild/helplife"), 1u) << "a second press while the first is out sends nothing";
    // The player now counts among the helpers, so 1/5 becomes 2/5.
    EXPECT_EQ(RowText(ask, "Card/progress"), "2/5");
    EXPECT_TRUE(ask->Find("Card/grayBtn")->IsActiveSelf());
}

// A help whose reply was cut off after the server helped is settled at the start, from the guild of the
// enter-game reply and without the guild screen: granted once. Each help has a key of its own with its mate
// beside it; an entry of an older save (keyed by the mate's id hashed) is still settled.
TEST_F(GuildScreens, AHelpCutOffIsSettledOnceAtTheStartWithoutTheGuildScreen) {
    // Follows one journalled help through its life: the request whose reply is lost, the entry
    // that stays behind, the settling at the next start, and then the same settling for an entry
    // in the older form.
    Join(1001);
    const int32_t stars = Player().GetItem(12);
    // A second view of the player's own journal for the same road and reason. It reads the current
    // state on each call, so the one object can be asked before and after the settling.
    const player::TakeJournal journal(Player(), player::TakeRoad::GuildLifeHelp, player::EItemReason::GuildHelp);
    m_server.SetFault("brindle/guild/helplife", GameServerFake::Fault{.kind = GameServerFake::FaultKind::Half});
    pb::SendLife ask;
    ask.set_sender("npc_lea");
    // Empty means no answer yet, false means the help ended without a grant. A plain bool could
    // not tell the two apart while waiting.
    std::optional<bool> granted;
    social::guild::HelpGuildLives(ask, [&](bool g) { granted = g; });
    ASSERT_TRUE(WaitFor([&] { return granted.has_value(); }));
    m_server.SetFault("brindle/guild/helplife", std::nullopt);
    EXPECT_FALSE(*granted);
    // The entry has to outlive the failed call: it is the sole record that the server may already
    // have counted the help.
    ASSERT_EQ(journal.Keys().size(), 1u);
    const int64_t key = journal.Keys()[0];
    EXPECT_EQ(journal.Subject(key), "npc_lea");
    // If the key were made from the mate alone, two helps for the same mate would share one entry.
    // The mate is kept as the subject instead.
    EXPECT_NE(key, social::guild::LifeHelpKey("npc_lea"));
    EXPECT_EQ(Player().GetItem(12), stars);

    // Stands in for the guild id that arrives with the enter-game reply. It makes the guild code
    // look up the open entries in the guild's messages, where the player is now listed as a helper
    // of Lea, and so the five stars are granted.
    social::guild::GuildControler::Instance().RefreshGuildID(1001);
    ASSERT_TRUE(WaitFor([&] { return Player().GetItem(12) == stars + 5; }));
    EXPECT_TRUE(journal.Keys().empty());
    // Counted after the first settling, so an unchanged count shows that a start with an empty
    // journal costs no request.
    const size_t asked = Sent("brindle/guild/getmsgs");
    social::guild::GuildControler::Instance().RefreshGuildID(1001);
    DrainAnswered(10);
    EXPECT_EQ(Sent("brindle/guild/getmsgs"), asked) << "nothing to settle: nothing asked";
    EXPECT_EQ(Player().GetItem(12), stars + 5);

    // An older save's entry: no mate kept, the key is the mate's id hashed.
    player::TakeJournal older(Player(), player::TakeRoad::GuildLifeHelp, player::EItemReason::GuildHelp);
    // Holds the key and what the take would give, here five of item 12. With the subject left out,
    // the mate can be recognised just by hashing the ids in the list and comparing.
    const player::TakeCopy copy{social::guild::LifeHelpKey("npc_lea"), {{12, 5}}};
    ASSERT_TRUE(older.Write({&copy, 1}));
    older.Release({&copy.key, 1});
    social::guild::GuildControler::Instance().RefreshGuildID(1001);
    ASSERT_TRUE(WaitFor([&] { return journal.Keys().empty(); }));
    // Five from the first settling and five from this one, so ten above the start.
    EXPECT_EQ(Player().GetItem(12), stars + 10) << "the list shows the player among the helpers: spent";
}

// Entry i's text in LongChat: one long enough to wrap over several lines at 5.
std::string EntryText(int i) {
    // The rows and the expected texts are both made by this function, so a test can work out what
    // entry i must show without keeping a list.
    std::string text = fmt::format("Entry {}", i);
    // The loop runs for entry 5 alone and gives a text of 287 characters: 7 for "Entry 5" and 40
    // times 7 for " lovely".
    for (int word = 0; i == 5 && word < 40; ++word) {
        text += " lovely";
    }
    return text;
}

// A chat longer than its view: `texts` entries of Ava (a leave notice every tenth, one long text at 5),
// then Lea's lives request the world holds, last.
pb::GetGuildMsgsReply LongChat(int texts) {
    // Gives texts + 1 chat rows, because the lives request at the end is a row of its own. With 60
    // texts the notices are entries 9, 19, 29, 39, 49 and 59 and the request is entry 60.
    pb::GetGuildMsgsReply chat;
    chat.mutable_commonreply()->set_code(0);
    for (int i = 0; i < texts; ++i) {
        pb::ChatMessage& said = *chat.add_msgs();
        // The message ids start at 100 and go up by one, so no two entries share an id.
        said.mutable_msg()->set_mid(100 + i);
        said.mutable_msg()->set_sender("npc_ava");
        said.mutable_msg()->set_guildid(1001);
        said.set_name("Ava");
        const bool notice = i % 10 == 9;
        said.mutable_msg()->set_msgtype(notice ? pb::GuildNotice : pb::CommonMsg);
        // The content of a notice is a code and not a text for the reader: "1" is shown as "Ava
        // left the guild".
        said.mutable_msg()->set_content(notice ? "1" : EntryText(i));
    }
    pb::SendLife& ask = *chat.add_lifes();
    ask.set_sender("npc_lea");
    ask.set_name("Lea");
    // One helper, so the row shows "1/5" and the player can still help.
    ask.add_helpers("npc_sam");
    return chat;
}

TEST_F(GuildScreens, ALongChatMakesOnlyTheRowsInViewAndShowsEachEntryInItsRow) {
    Join(1001);
    constexpr int kTexts = 60;
    // Scripted before the panel opens, since opening is what sends the request that uses it up.
    m_server.RespondOnce("brindle/guild/getmsgs", GameServerFake::Reply(LongChat(kTexts)));
    OpenAndWait(kMain);
    ASSERT_EQ(Main()->ChatRowCount(), static_cast<size_t>(kTexts + 1));
    auto* list =
        Main()->GetGameObject()->Find("Root/chatRoot/msgScroll")->GetComponent<platform::ui::RecycledListView>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(LastRow()->GetName(), "helpitem") << "the newest entry shows first";
    // Walked from the bottom to the top and back: every entry in its own row, from a handful of copies.
    for (const int i : {59, 41, 30, 12, 6, 5, 4, 0, 29, 49, 60}) {
        SCOPED_TRACE(i);
        // Asking for a row scrolls to it. The indexes jump in both directions so that row objects
        // are reused for another entry and, at the notices and the request, another kind of row
        // must come up.
        platform::GameObject* row = Main()->ChatRow(static_cast<size_t>(i));
        ASSERT_NE(row, nullptr);
        // Entry 60 is the lives request and has to be tested first; the two branches after it
        // split the 60 texts by the same rule as LongChat.
        if (i == kTexts) {
            EXPECT_EQ(RowText(row, "Card/progress"), "1/5");
        } else if (i % 10 == 9) {
            EXPECT_EQ(row->GetName(), "tipsItem");
            EXPECT_EQ(RowText(row, "Bg/content"), "Ava left the guild");
        } else {
            EXPECT_EQ(row->GetName(), "msgItem");
            EXPECT_EQ(RowText(row, "Card/content"), EntryText(i));
        }
    }
    // Read after the walk, when rows all along the chat have been shown. Fewer than 20 cells for
    // 61 entries means that scrolled-out cells are used again.
    EXPECT_LT(list->GetCreatedCellCount(), 20) << "rows out of view are not made";

    // Rows follow one another at their own heights: the long text's row is as tall as its text, and the next
    // row starts one spacing below it.
    platform::GameObject* tall = Main()->ChatRow(5);
    platform::GameObject* next = Main()->ChatRow(6);
    ASSERT_NE(tall, nullptr);
    ASSERT_NE(next, nullptr);
    const auto* tallRect = platform::ui::RectTransform::Of(tall);
    const auto* nextRect = platform::ui::RectTransform::Of(next);
    const auto* text = tall->Find("Card/content")->GetComponent<platform::ui::Text>();
    // A text counts as at least 40 high in the row's height below, so more than 80 means well over
    // the smallest text.
    EXPECT_GT(text->GetPreferredHeight(), 80.0f) << "the long text wraps";
    // The sender's line above the text; a margin and the bubble's tail below it.
    EXPECT_FLOAT_EQ(tallRect->GetRect().height, std::max(text->GetPreferredHeight(), 40.0f) + 100.0f);
    // Positions fall as the list goes down. A text 200 high makes a row of 300; if that row starts
    // at -1000, the next one starts at -1000 - 300 - 16 = -1316.
    EXPECT_FLOAT_EQ(tallRect->GetAnchoredPosition().y - tallRect->GetRect().height - 16.0f,
                    nextRect->GetAnchoredPosition().y);
    // Just the height follows the text; the width stays the same however long the text is.
    EXPECT_FLOAT_EQ(tallRect->GetRect().width, 1000.0f);
}

// A help asked from a row that scrolls away before the reply: the reward is granted once, and the entry,
// shown again in whatever row, shows the help and sends no second one.
TEST_F(GuildScreens, AHelpWhoseRowScrolledAwayIsGrantedOnceAndShownOnItsEntry) {
    // Rows are reused while requests are out, so the state "helping" has to belong to the entry.
    // Kept in the row, it would be lost when the row scrolls away, or would show on another entry.
    Join(1001);
    constexpr int kTexts = 60;
    m_server.RespondOnce("brindle/guild/getmsgs", GameServerFake::Reply(LongChat(kTexts)));
    OpenAndWait(kMain);
    const int32_t stars = Player().GetItem(12);
    platform::GameObject* ask = Main()->ChatRow(kTexts);
    ASSERT_NE(ask, nullptr);
    // Sends the request; no frame is waited for before the scrolling below, so the reply finds the
    // row gone.
    ask->GetComponent<social::guild::GuildHelpMsgItem>()->OnHelp();
    // Away before the reply comes, and back while it is still out: the entry is still helping.
    ASSERT_NE(Main()->ChatRow(0), nullptr);
    EXPECT_FALSE(ask->IsActiveSelf()) << "the row left the view";
    // May or may not be the same object as before, so the row is asked for again and the old
    // pointer is not used.
    platform::GameObject* back = Main()->ChatRow(kTexts);
    ASSERT_NE(back, nullptr);
    // The second press comes from a freshly filled row. It must send nothing, which the count of
    // requests below confirms.
    back->GetComponent<social::guild::GuildHelpMsgItem>()->OnHelp();
    ASSERT_NE(Main()->ChatRow(0), nullptr);
    // The entry is out of view again at this point, so the grant cannot depend on a row being
    // there.
    ASSERT_TRUE(WaitFor([&] { return Player().GetItem(12) == stars + 5; }));
    DrainAnswered(10);
    EXPECT_EQ(Sent("brindle/guild/helplife"), 1u) << "one help per entry while it is out";

    // Scrolled back after the reply: the row is filled from the entry, which now carries the
    // player's help.
    back = Main()->ChatRow(kTexts);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RowText(back, "Card/progress"), "2/5");
    EXPECT_TRUE(back->Find("Card/grayBtn")->IsActiveSelf());
    EXPECT_FALSE(back->Find("Card/helpBtn")->IsActiveSelf());
    ASSERT_TRUE(TapRow(back, "Card/grayBtn"));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"You already helped here."}));
    EXPECT_EQ(Player().GetItem(12), stars + 5);
}

TEST_F(GuildScreens, AGuildIsCreatedChattedInAndLeft) {
    // Creating a club costs 300, so 200 are left, and the price is read from the button before it
    // is paid.
    SetDiamonds(500);
    OpenAndWait(kEntry);
    ASSERT_TRUE(ActiveAt(kEntry, "Root/joinRoot"));
    auto* entry = m_manager->Get<social::guild::UIGuildEnterPanel>(kEntry);
    ASSERT_NE(entry, nullptr);
    // The join tab opens with the guilds the server recommends, three in this world.
    EXPECT_EQ(entry->ShownRows(), 3u);
    Tap(kEntry, "Root/Tabs/createBtn");
    ASSERT_TRUE(ActiveAt(kEntry, "Root/createRoot"));
    EXPECT_EQ(TextAt(kEntry, "Root/createRoot/createGuildBtn/createClubCost"), "300");
    Type(kEntry, "Root/createRoot/guildNameInput", "Tea Party");
    Tap(kEntry, "Root/createRoot/createGuildBtn");
    // The main panel takes the place of the entry panel on its own after the reply. Main() is null
    // until then, so it is tested first and the rows after it.
    ASSERT_TRUE(WaitFor([&] { return Main() != nullptr && Main()->ChatRowCount() > 0; }));
    DrainAnswered(20);
    EXPECT_EQ(Player().Diamond(), 200);
    EXPECT_FALSE(m_manager->IsLoaded(kEntry));
    EXPECT_EQ(m_server.Last<pb::CreateGuildRequest>("brindle/guild/create").name(), "Tea Party");
    EXPECT_EQ(TextAt(kMain, "Root/Header/guildNameClip/guildName"), "Tea Party");
    EXPECT_TRUE(ActiveAt(kMain, "Root/Header/noticeBtn/redNotice")) << "Zoe asks to join";
    EXPECT_TRUE(GuildControler::Instance().inputGuildName.empty()) << "the draft goes with a creation";

    Type(kMain, std::string(kChat) + "Bar/msgInput", "Welcome!");
    // A row from the player herself is of the kind selfmsgItem, and it comes last as the newest
    // entry.
    ASSERT_TRUE(WaitFor([&] { return LastRow()->GetName() == "selfmsgItem"; }));

    Tap(kMain, "Root/Header/editBtn", 60);
    ASSERT_TRUE(m_manager->IsLoaded("UI_GuildInfoPanel"));
    Tap("UI_GuildInfoPanel", "Root/pos2/leaveButton");
    // The question depends on the member count: with one member left, leaving closes the guild,
    // and the player has to be told so before she confirms.
    EXPECT_EQ(TextAt("UI_GuildInfoPanel", "ConfirmPanel/Box/Content"),
              "You are the last member: your guild will close. Leave?");
    Tap("UI_GuildInfoPanel", "ConfirmPanel/Box/YesConfirmButton");
    // A guild id of 0 means the player is in no guild.
    ASSERT_TRUE(WaitFor([&] { return GuildControler::Instance().guildID() == 0; }));
    // Leaving closes both the info panel and the main panel below it, which takes some frames
    // after the id is cleared.
    DrainAnswered(60);
    EXPECT_FALSE(m_manager->IsLoaded(kMain));
    EXPECT_FALSE(m_manager->IsLoaded("UI_GuildInfoPanel"));
}

// The length is measured on the filtered name, and that filtered name is also what is sent. "darn"
// turns into four stars, which is long enough, so the name that reaches the server is "****".
TEST_F(GuildScreens, ANameNeedsThreeCharactersAfterTheFilter) {
    SetDiamonds(500);
    struct Case {
        const char* typed;
        const char* field; // what the field shows after the edit
        bool sent;
    };
    const Case cases[] = {{"ab", "ab", false}, {"", "", false}, {"abc", "abc", true}, {"darn", "****", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The controller keeps the typed name as a draft across panels. Without clearing it, the
        // name of one case would stand in the field of the next.
        GuildControler::Instance().ClearCacheInput();
        GuildControler::Instance().panelType = GuildControler::PanelType::Create;
        OpenAndWait(kEntry);
        // The server's counts run on over the cases, so each case looks at the difference.
        const size_t before = Sent("brindle/guild/create");
        Type(kEntry, "Root/createRoot/guildNameInput", c.typed);
        EXPECT_EQ(TextAt(kEntry, "Root/createRoot/guildNameInput/Text"), c.field);
        // The server refuses: nothing is created, nothing is taken.
        m_server.RespondOnce("brindle/guild/create", GameServerFake::Reply([] {
                                 // A case that sends nothing leaves its scripted refusal unused.
                                 // This does no harm to the next case, because the scripted
                                 // answers are all the same refusal.
                                 pb::CreateGuildReply refused;
                                 refused.mutable_commonreply()->set_code(1);
                                 return refused;
                             }()));
        Tap(kEntry, "Root/createRoot/createGuildBtn");
        DrainAnswered(20);
        EXPECT_EQ(Sent("brindle/guild/create"), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(m_server.Last<pb::CreateGuildRequest>("brindle/guild/create").name(), c.field);
        }
        // Holds for the two names that are sent as well: the 300 diamonds are not taken for a
        // refused creation.
        EXPECT_EQ(Player().Diamond(), 500);
        m_manager->CloseAll();
        Settle(30);
    }
}

TEST_F(GuildScreens, TheOwnerRemovesAMemberAndTheRowsAreNumberedAgain) {
    // A guild made up for this test, with the player as owner. It reaches the panel as a parameter
    // and the scripted replies belong to it, so the player does not have to join or found
    // anything.
    pb::GuildElem guild;
    guild.mutable_guildbase()->set_guildid(3001);
    guild.mutable_guildbase()->set_name("Five");
    guild.mutable_guildbase()->set_ownerid(kUserId);
    guild.mutable_guildbase()->set_membercnt(5);
    pb::GetGuildMemberListReply members;
    members.mutable_commonreply()->set_code(0);
    // The player comes first, so row 0 is her own and the row at index 2 is m3.
    for (const char* id : {kUserId, "m2", "m3", "m4", "m5"}) {
        pb::GuildMember& member = *members.add_memberlist();
        member.mutable_basedata()->set_accountid(id);
        member.mutable_basedata()->set_name(std::string("Member ") + id);
    }
    m_server.RespondOnce("brindle/guild/member", GameServerFake::Reply(members));
    pb::KickGuildMemberReply kicked;
    kicked.mutable_commonreply()->set_code(0);
    *kicked.mutable_guild() = guild;
    // The reply brings the guild as it is after the removal. The header's count comes from it,
    // which is why 4 is set here.
    kicked.mutable_guild()->mutable_guildbase()->set_membercnt(4);
    m_server.RespondOnce("brindle/guild/kickmember", GameServerFake::Reply(kicked));

    OpenAndWait(kMain, UIGuildMainPanel::OpenParam{.guildData = guild,
                                                   .panelType = UIGuildMainPanel::PanelType::MemberRanking});
    ASSERT_EQ(Main()->MemberRows().size(), 5u);
    // The kick buttons show just while managing is switched on.
    Tap(kMain, "Root/clubRoot/manageBtn");
    EXPECT_FALSE(Main()->MemberRows()[0]->GetGameObject()->Find("kickOutBtn")->IsActiveSelf()) << "never the own row";
    ASSERT_TRUE(Main()->MemberRows()[2]->GetGameObject()->Find("kickOutBtn")->IsActiveSelf());
    // Tapping the row's button does not remove anyone yet. It opens a small box for that row,
    // whose button then asks for confirmation in a panel of its own.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*Main()->MemberRows()[2]->GetGameObject()->Find("kickOutBtn")));
    DrainAnswered(10);
    ASSERT_TRUE(ActiveAt(kMain, "Root/clubRoot/kickRoot"));
    Tap(kMain, "Root/clubRoot/kickRect/kickBtn", 60);
    ASSERT_TRUE(m_manager->IsLoaded("UI_MakeSurePanel"));
    // The box stays open behind the question until the player has decided.
    EXPECT_TRUE(ActiveAt(kMain, "Root/clubRoot/kickRoot"));
    Tap("UI_MakeSurePanel", "Root/sureBtn");
    // The extra output tells on failure whether the request went out and whether the question is
    // still on the screen.
    ASSERT_TRUE(WaitFor([&] { return Main()->MemberRows().size() == 4; }))
        << Sent("brindle/guild/kickmember") << " " << m_manager->IsLoaded("UI_MakeSurePanel");
    EXPECT_EQ(m_server.Last<pb::KickGuildMemberRequest>("brindle/guild/kickmember").memberid(), "m3");
    std::vector<std::string> shown;
    for (auto* row : Main()->MemberRows()) {
        shown.push_back(RowText(row->GetGameObject(), "rank") + " " + row->GetMemberID());
    }
    // The ranks close up after m3 went: m4 moves from 4 to 3 and m5 from 5 to 4.
    EXPECT_EQ(shown, (std::vector<std::string>{"1 QT1001", "2 m2", "3 m4", "4 m5"}));
    EXPECT_EQ(TextAt(kMain, "Root/Header/People/peopleNums"), "4/30");
}

TEST_F(GuildScreens, ASearchNeedsThreeCharactersAndTheGuildScreenOnlyShows) {
    struct Case {
        const char* typed;
        bool enable;
        size_t rows;
        bool joinShown;
    };
    // Covers a term that is too short, a blank one of three characters, a hit, the same hit on a
    // panel opened for looking, and a valid term with no hit.
    const Case cases[] = {{"ro", true, 0, false},
                          {"   ", true, 0, false},
                          {"Rose", true, 1, true},
                          {"Rose", false, 1, false},
                          {"zzz", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenAndWait("UI_guild_Search", social::guild::UIGuildSearchPanel::OpenParam{.EnableButton = c.enable});
        // Both "Rose" cases send the same request, so each is judged by the difference and not by
        // the total.
        const size_t before = Sent("brindle/guild/search");
        Type("UI_guild_Search", "Root/inputSearch", c.typed);
        Tap("UI_guild_Search", "Root/search");
        DrainAnswered(20);
        auto* search = m_manager->Get<social::guild::UIGuildSearchPanel>("UI_guild_Search");
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->ShownRows(), c.rows);
        EXPECT_EQ(ActiveAt("UI_guild_Search", "Root/none"), c.rows == 0);
        // Type presses Return and the button is tapped as well, yet a valid term sends one
        // request. "zzz" sends one too and finds nothing; "ro" and the three spaces send none.
        EXPECT_EQ(Sent("brindle/guild/search") - before,
                  std::string_view(c.typed).size() >= 3 && c.typed[0] != ' ' ? 1u : 0u);
        // The row can be looked at just when there is one; GetChild(0) needs a child.
        if (c.rows > 0) {
            platform::GameObject* row = Find("UI_guild_Search", "Root/Scroll/girdRoot")->GetChild(0);
            EXPECT_EQ(row->Find("joinBtn")->IsActiveSelf(), c.joinShown);
        }
        m_manager->CloseAll();
        Settle(30);
    }
}

TEST_F(GuildScreens, AcceptingAllLivesSendsOnlyWhatFitsBelowTheCap) {
    std::vector<pb::ChatMessage> gifts(3);
    for (int i = 0; i < 3; ++i) {
        // The ids 100, 101 and 102 let the expected lists name the gifts that were picked.
        gifts[i].mutable_msg()->set_mid(100 + i);
    }
    struct Case {
        int32_t lives;
        int32_t max;
        std::vector<int64_t> sent;
    };
    // A gift is worth 12 lives and is taken whole or not at all. From 36 with a cap of 60, two fit
    // exactly (48, 60). From 35 two fit (47, 59) and a third would make 71. From 24 all three fit
    // (36, 48, 60). At 59 even one would pass the cap, so nothing is sent.
    const Case cases[] = {{0, 60, {100, 101, 102}},  {36, 60, {100, 101}}, {35, 60, {100, 101}}, {59, 60, {}},
                          {24, 60, {100, 101, 102}}, {60, 60, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(social::guild::UILiveGetPanel::AcceptLifeGift(gifts, c.lives, c.max), c.sent) << c.lives;
    }
}

TEST_F(GuildScreens, ReceivedLivesAreTakenFromTheTappedRowAndLeaveTheList) {
    const std::vector<std::string> ids = GiftIds();
    ASSERT_EQ(ids.size(), 3u);
    // The lives panel's own list: the panel takes gifts out of it as they are taken.
    const auto listed = std::make_shared<std::vector<std::string>>(ids);
    OpenAndWait("UI_LiveGetPanel", listed);
    auto* panel = m_manager->Get<social::guild::UILiveGetPanel>("UI_LiveGetPanel");
    ASSERT_NE(panel, nullptr);
    // Three gifts of 12 lives each.
    EXPECT_EQ(TextAt("UI_LiveGetPanel", "Root/Total/totalNum"), "36");
    platform::GameObject* second = Find("UI_LiveGetPanel", "Root/Scroll/itemRoot")->GetChild(1);
    ui::FlyManager* flies = ui::FlyManager::Instance();
    // Read before the tap, because the row is hidden once its gift is taken and the flight has to
    // start where it stood.
    const platform::ui::Vector3 from = platform::ui::Transform::Of(second->Find("fly"))->GetPosition();
    // One life leaves room below the cap for all three gifts: 1 + 12 is 13, and the last two make
    // 37.
    SetLives(1);
    ASSERT_EQ(Player().Life(), 1);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*second->Find("agreeBtn")));
    ASSERT_TRUE(WaitFor([&] { return panel->GiftCount() == 2; }));
    EXPECT_EQ(Player().Life(), 13);
    EXPECT_FALSE(second->IsActiveSelf()) << "the tapped row goes, not the first one";
    // A few frames start the flight without finishing it, so the heart can still be found with its
    // start position.
    Drain(5);
    auto* heart = flies->GetGameObject()->GetComponentInChildren<ui::UIFlyAnimation>();
    ASSERT_NE(heart, nullptr) << "a heart flies";
    ASSERT_TRUE(heart->m_StartPosition.has_value());
    EXPECT_NEAR(heart->m_StartPosition->x, from.x, 1.0f) << "from the tapped row";
    EXPECT_NEAR(heart->m_StartPosition->y, from.y, 1.0f) << "from the tapped row";
    EXPECT_GT(heart->m_Percent, 0.0f) << "on its way";
    Drain(100);
    EXPECT_EQ(flies->GetGameObject()->GetComponentInChildren<ui::UIFlyAnimation>(), nullptr) << "landed and gone";
    // The request names the gift of the second row by its id, so the choice does not rest on the
    // row's position.
    EXPECT_EQ(m_server.Last<pb::ConsumeSendLifeRequest>("brindle/user/consumelife").msgids(0), std::stoll(ids[1]));
    EXPECT_EQ(*listed, (std::vector<std::string>{ids[0], ids[2]})) << "the taken gift leaves the opener's list";

    // Takes what is left in one request with two ids, and the panel closes itself when its list is
    // empty.
    Tap("UI_LiveGetPanel", "Root/getBtn");
    ASSERT_TRUE(WaitFor([&] { return !m_manager->IsLoaded("UI_LiveGetPanel"); }));
    EXPECT_EQ(Player().Life(), 37);
    EXPECT_EQ(m_server.Last<pb::ConsumeSendLifeRequest>("brindle/user/consumelife").msgids_size(), 2);
    EXPECT_TRUE(listed->empty());
    // Each take is written down before its request and struck off with its grant, so nothing may
    // be left once the replies are in.
    EXPECT_EQ(Player().Data()->pending_takes_size(), 0);
}

// Accept-all removes only the gifts the server counted; the others stay offered.
TEST_F(GuildScreens, AcceptAllRemovesOnlyTheGiftsTheServerCounted) {
    const std::vector<std::string> ids = GiftIds();
    ASSERT_GE(ids.size(), 2u);
    const auto listed = std::make_shared<std::vector<std::string>>(ids);
    pb::ConsumeSendLifeReply counted;
    counted.mutable_commonreply()->set_code(0);
    // The request carries several ids but the reply counts one. The lives granted follow this
    // count and not the number of ids asked for.
    counted.set_count(1);
    m_server.RespondOnce("brindle/user/consumelife", GameServerFake::Reply(counted));
    OpenAndWait("UI_LiveGetPanel", listed);
    SetLives(1);
    Tap("UI_LiveGetPanel", "Root/getBtn");
    ASSERT_TRUE(WaitFor([&] { return !m_manager->IsLoaded("UI_LiveGetPanel"); }));
    EXPECT_EQ(Player().Life(), 13) << "one gift's lives";
    // A count names no ids, so it is applied from the front of the list: with a count of 1 the
    // first gift goes and the rest stay.
    EXPECT_EQ(*listed, std::vector<std::string>(ids.begin() + 1, ids.end()));
    EXPECT_EQ(Player().Data()->pending_takes_size(), 0);
}

// The grants of the guild's takes are the takes' own: a reply that comes after its row or panel went is
// granted once, journal and grant being two saves in all.
TEST_F(GuildScreens, TakesRepliedAfterTheirScreenClosedAreGrantedOnce) {
    Join(1001);
    SetDiamonds(100);
    OpenAndWait(kMain);
    platform::GameObject* pack = LastRow();
    ASSERT_EQ(pack->GetName(), "giftpackitem");
    // The delay of 600 milliseconds leaves time to close the screen while the reply is on its way.
    m_server.SetFault("brindle/guild/guildgiftrwd", GameServerFake::Fault{.kind = GameServerFake::FaultKind::Slow,
                                                                          .delay = std::chrono::milliseconds(600)});
    // Read after the screen has opened, so that just the saves of the take are counted.
    const uint64_t saves = m_local->Local().SaveCount();
    // Tapped through the input and not with TapRow, which would wait for the delayed reply and so
    // miss the moment this test is about.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*pack->Find("Card/helpBtn")));
    Settle(2);
    ASSERT_EQ(Player().Data()->pending_takes_size(), 1) << "journalled before the request";
    m_manager->CloseAll();
    Settle(10);
    ASSERT_TRUE(WaitFor([&] { return Player().Diamond() == 110; }));
    // One save writes the journal entry before the request, the other holds the grant together
    // with the entry's removal. Were these two saved apart, a stop between them could grant twice
    // or lose the reward.
    EXPECT_EQ(m_local->Local().SaveCount(), saves + 2);
    EXPECT_EQ(Player().Data()->pending_takes_size(), 0);
    // More frames after the grant, to catch a second one that comes late.
    Drain(20);
    EXPECT_EQ(Player().Diamond(), 110);
    m_server.SetFault("brindle/guild/guildgiftrwd", std::nullopt);

    // A gift of lives taken from its row, the panel closed before the reply.
    const std::vector<std::string> ids = GiftIds();
    ASSERT_FALSE(ids.empty());
    const auto listed = std::make_shared<std::vector<std::string>>(ids);
    m_server.SetFault("brindle/user/consumelife", GameServerFake::Fault{.kind = GameServerFake::FaultKind::Slow,
                                                                        .delay = std::chrono::milliseconds(600)});
    // The gift list is given as a parameter and the delay is on the consuming request alone, so
    // opening is not slowed down.
    OpenAndWait("UI_LiveGetPanel", listed);
    SetLives(1);
    platform::GameObject* row = Find("UI_LiveGetPanel", "Root/Scroll/itemRoot")->GetChild(0);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*row->Find("agreeBtn")));
    Settle(2);
    m_manager->CloseAll();
    Settle(10);
    ASSERT_TRUE(WaitFor([&] { return Player().Life() == 13; }));
    // The opener's list loses the gift even though the panel that shared it is closed by then.
    EXPECT_EQ(*listed, std::vector<std::string>(ids.begin() + 1, ids.end()));
    EXPECT_EQ(Player().Data()->pending_takes_size(), 0);
    m_server.SetFault("brindle/user/consumelife", std::nullopt);
}

// The lives mates sent are the guild's take, whatever panel asked: an accepted reply grants the gifts once
// (journal and grant, two saves); a reply cut off after the server consumed a gift leaves it journalled until
// the next list, which grants it once; a take that failed with no reply may still reach the server, so the
// list that still shows the gift keeps it journalled (nothing granted) and taking it again settles it once.
TEST_F(GuildScreens, LifeGiftsAreGrantedOnceByTheirReplyOrByTheNextListWithoutAPanel) {
    const std::vector<std::string> ids = GiftIds();
    ASSERT_EQ(ids.size(), 3u);
    // The list is fetched here the way the level screens fetch it. That road has to settle the
    // open takes too, with no guild panel involved.
    ui::level::LevelNetworkLink link([this] { return m_network.get(); });
    const auto list = [&] {
        bool listed = false;
        link.GetSendLifeRequest([&](std::optional<ui::level::GuildLivesReply>) { listed = true; });
        ASSERT_TRUE(WaitFor([&] { return listed; }));
    };
    // Gives the lives granted, or nothing when the take failed. The separate flag is needed for
    // the wait, because an empty result is a valid end as well.
    const auto take = [&](const std::string& id) {
        std::optional<int32_t> lives;
        bool over = false;
        social::guild::TakeLifeGifts({std::stoll(id)}, [&](std::optional<int32_t> granted) {
            lives = granted;
            over = true;
        });
        EXPECT_TRUE(WaitFor([&] { return over; }));
        return lives;
    };
    using Kind = GameServerFake::FaultKind;
    struct Case {
        const char* what;
        std::optional<Kind> fault;
        std::optional<int32_t> granted; // by the reply
        int32_t listed;                 // the lives after the next list
        bool kept;                      // still journalled after that list
    };
    // The next list decides what a missing reply meant. A gift gone from it was consumed, so its
    // 12 lives are granted late (1 + 12 = 13). A gift still in it was not, so the lives stay at 1
    // and the entry is kept.
    const Case cases[] = {{"the reply came", std::nullopt, 12, 13, false},
                          {"the reply was cut off after the server consumed it", Kind::Drop, std::nullopt, 13, false},
                          {"the server never handled it", Kind::ServerError, std::nullopt, 1, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Each case takes a gift of its own, ids[i], and starts again from one life, so the
        // results do not add up.
        SetLives(1);
        if (c.fault) {
            m_server.SetFault("brindle/user/consumelife", GameServerFake::Fault{.kind = *c.fault});
        }
        const uint64_t saves = m_local->Local().SaveCount();
        EXPECT_EQ(take(ids[i]), c.granted);
        // The fault must be gone before later requests to this path, or the retake at the end
        // would fail as well.
        m_server.SetFault("brindle/user/consumelife", std::nullopt);
        EXPECT_EQ(Player().Life(), c.granted ? 13 : 1);
        EXPECT_EQ(Player().Data()->pending_takes_size(), c.granted ? 0 : 1);
        if (c.granted) {
            EXPECT_EQ(m_local->Local().SaveCount(), saves + 2);
        }
        list();
        EXPECT_EQ(Player().Life(), c.listed);
        EXPECT_EQ(Player().Data()->pending_takes_size(), c.kept ? 1 : 0);
        // The second list looks the same to the player as the first. If settling did not strike
        // the entry off, the 12 lives would come again here.
        list();
        EXPECT_EQ(Player().Life(), c.listed) << "settled once";
    }
    // The third case left this gift at the server and its entry in the journal. Taking it again
    // grants it and clears that older entry as well, so no second grant can follow from it.
    EXPECT_EQ(take(ids[2]), 12) << "a gift the server still held is taken again";
    EXPECT_EQ(Player().Life(), 13);
    EXPECT_EQ(Player().Data()->pending_takes_size(), 0);
}

// A gift-pack take whose answer was cut off stays journalled; the next entry's user record settles it:
// granted once when it lists the pack as claimed; kept, not granted, when it does not (the request may still
// reach the server).
TEST_F(GuildScreens, AGiftPackTakeCutOffIsSettledOnceByTheNextUserRecord) {
    // The claimed case runs first because it empties the journal. The other leaves its entry
    // there, which would spoil the count of one entry in a round after it.
    for (const bool claimed : {true, false}) {
        SCOPED_TRACE(claimed ? "the server spent it" : "the server did not");
        Join(1001);
        SetDiamonds(100);
        // The first round marked the pack as claimed. Without clearing the record, the pack would
        // be listed among the messages in the second round and not be the last row to take.
        Player().MutableUserDB().mutable_base()->mutable_guildgiftpack()->clear();
        OpenAndWait(kMain);
        platform::GameObject* pack = LastRow();
        ASSERT_EQ(pack->GetName(), "giftpackitem");
        m_server.SetFault("brindle/guild/guildgiftrwd", GameServerFake::Fault{.kind = GameServerFake::FaultKind::Drop});
        ASSERT_TRUE(TapRow(pack, "Card/helpBtn"));
        // The attempt has ended when the row stops helping. The diamonds cannot be waited for, as
        // they do not change.
        ASSERT_TRUE(WaitFor([&] { return !pack->GetComponent<social::guild::GuildGiftPackMsgItem>()->IsHelping(); }));
        m_server.SetFault("brindle/guild/guildgiftrwd", std::nullopt);
        EXPECT_EQ(Player().Diamond(), 100);
        ASSERT_EQ(Player().Data()->pending_takes_size(), 1);
        // The entry's key is the pack's message id, from which the key in the user record is made
        // below.
        const int64_t mid = Player().Data()->pending_takes(0).key();

        // A copy, so the claim can be added as the server would report it without touching the
        // player's own record first.
        pb::UserDB user = Player().MutableUserDB();
        if (claimed) {
            (*user.mutable_base()->mutable_guildgiftpack())[schema::protocol::GiftPackKey(mid)] = 1;
        }
        net::PlayerNetworkHooks hooks(
            {.player = Player(), .configs = *m_configs, .localData = m_local->Local(), .prefs = *m_prefs});
        // Plays the part of the next entry to the game, where the server's user record comes in
        // and is compared with the open takes.
        hooks.RefreshUserDB(user);
        EXPECT_EQ(Player().Diamond(), claimed ? 110 : 100);
        EXPECT_EQ(Player().Data()->pending_takes_size(), claimed ? 0 : 1);
        // The same record again: in the claimed case the entry is gone and nothing more is
        // granted, in the other one it is still waiting.
        hooks.RefreshUserDB(user);
        EXPECT_EQ(Player().Diamond(), claimed ? 110 : 100) << "settled once";
        m_manager->CloseAll();
        Settle(30);
    }
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// Adds a club of the player's own to the fixture, for the panels that just an owner can use. It is
// founded by request and not through the create form, which has its own test.
class GuildSettingsScreens : public GuildScreens {
protected:
    // The player founds a club through the world and holds it.
    void Found() {
        bool created = false;
        (void)m_network->GetCreateGuildRequest(5, 0, 1, "Tea Party", "Tea and looks", {},
                                               [&](const pb::CreateGuildReply& reply) {
                                                   GuildControler& guilds = GuildControler::Instance();
                                                   // The reply is applied to the held guild state and
                                                   // the result adopted by the controller, so the
                                                   // panels opened afterwards find the new club there.
                                                   guilds.Adopt(guilds.Held().ApplyCreateReply(reply));
                                                   created = true;
                                               });
        ASSERT_TRUE(WaitFor([&] { return created; }));
        // The settings and the applicant list need the owner's rights, so a club held without them
        // would make the checks that follow meaningless.
        ASSERT_TRUE(GuildControler::Instance().IsOwner());
    }
};

TEST_F(GuildSettingsScreens, ABadgeChoiceIsHeldOnlyOnceTheServerTookTheSettings) {
    Found();
    OpenAndWait("UI_GuildEditInfoPanel");
    Tap("UI_GuildEditInfoPanel", "Root/modifyBtn", 60);
    ASSERT_TRUE(m_manager->IsLoaded("UI_GuildChangeGuildIconPanel"));
    auto* picker = m_manager->Get<social::guild::UIGuildChangeGuildIconPanel>("UI_GuildChangeGuildIconPanel");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->SelectedId(), 1) << "the badge in use starts selected";
    // The children count from 0 and the badge ids here from 1, so child 2 is badge 3.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*Find("UI_GuildChangeGuildIconPanel", "Root/itemRoot")->GetChild(2)));
    DrainAnswered(10);
    Tap("UI_GuildChangeGuildIconPanel", "Root/confirmBtn", 60);
    auto* settings = m_manager->Get<social::guild::UIGuildEditInfoPanel>("UI_GuildEditInfoPanel");
    ASSERT_NE(settings, nullptr);
    // Confirming hands the choice to the form that opened the picker. The controller still holds
    // badge 1, so closing the form without saving would change nothing.
    EXPECT_EQ(settings->BadgeId(), 3);
    EXPECT_EQ(GuildControler::Instance().guildIconId(), 1) << "nothing is held before the server took it";

    pb::UpdateGuildInfoReply refused;
    refused.mutable_commonreply()->set_code(1);
    // Answers the first save alone. The second goes to the world, which accepts it, so one form
    // goes through both outcomes.
    m_server.RespondOnce("brindle/guild/updatedata", GameServerFake::Reply(refused));
    Tap("UI_GuildEditInfoPanel", "Root/saveBtn");
    // The refusal is handled before the second save (a loaded machine answers later).
    ASSERT_TRUE(WaitFor([&] { return m_server.Count("brindle/guild/updatedata") == 1; }));
    DrainAnswered(30);
    EXPECT_TRUE(m_manager->IsLoaded("UI_GuildEditInfoPanel")) << "a refusal keeps the form";
    EXPECT_EQ(GuildControler::Instance().guildIconId(), 1);

    // The form still has badge 3 after the refusal, so the player can save again without choosing
    // anew.
    Tap("UI_GuildEditInfoPanel", "Root/saveBtn", 60);
    ASSERT_TRUE(WaitFor([] { return GuildControler::Instance().guildIconId() == 3; }));
    EXPECT_EQ(GuildControler::Instance().guildData()->guildbase().badgeid(), 3);
    EXPECT_EQ(m_server.Last<pb::UpdateGuildInfoRequest>("brindle/guild/updatedata").badgeid(), 3);
    DrainAnswered(30);
    EXPECT_FALSE(m_manager->IsLoaded("UI_GuildEditInfoPanel"));
}

TEST_F(GuildSettingsScreens, SettingsNeedANameOfThreeAndKeepTheLevelWithinTheLevels) {
    Found();
    OpenAndWait("UI_GuildEditInfoPanel");
    auto* settings = m_manager->Get<social::guild::UIGuildEditInfoPanel>("UI_GuildEditInfoPanel");
    ASSERT_NE(settings, nullptr);
    // The upper bound is the number of main levels in the game's configs, so the test holds when
    // levels are added.
    const int32_t levels = m_configs->GetLevelCount(match3::ELevelType::Main);
    struct Case {
        const char* typed;
        int32_t level;
    };
    // Too high goes down to the last level, a negative number goes up to 0, and letters count as
    // 0. The 7 has to stay last, as it is the level the saved request is checked for.
    const Case cases[] = {{"99999", levels}, {"-5", 0}, {"abc", 0}, {"7", 7}};
    for (const Case& c : cases) {
        Type("UI_GuildEditInfoPanel", "Root/requireLv", c.typed);
        EXPECT_EQ(settings->RequireLevel(), c.level) << c.typed;
    }
    // Closing the entry is what the request later carries as needapply 1.
    Tap("UI_GuildEditInfoPanel", "Root/enterSwitchBtn");
    EXPECT_TRUE(settings->Closed());
    // Two characters are refused on the client with a notice, and the form stays open so that the
    // name can be corrected.
    Type("UI_GuildEditInfoPanel", "Root/guildNameInput", "ab");
    Tap("UI_GuildEditInfoPanel", "Root/saveBtn");
    EXPECT_EQ(Sent("brindle/guild/updatedata"), 0u);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Please type a name first."}));
    Type("UI_GuildEditInfoPanel", "Root/guildNameInput", "Tea");
    Tap("UI_GuildEditInfoPanel", "Root/saveBtn", 60);
    ASSERT_TRUE(WaitFor([&] { return Sent("brindle/guild/updatedata") == 1; }));
    const auto sent = m_server.Last<pb::UpdateGuildInfoRequest>("brindle/guild/updatedata");
    EXPECT_EQ(sent.name(), "Tea");
    EXPECT_EQ(sent.requarelevel(), 7);
    EXPECT_EQ(sent.needapply(), 1);
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

TEST_F(GuildSettingsScreens, AnApplicationDecidedLeavesTheListAndTheRedDotFollowsIt) {
    Found();
    OpenAndWait(kMain);
    ASSERT_TRUE(ActiveAt(kMain, "Root/Header/noticeBtn/redNotice")) << "Zoe asks to join";
    // The list is opened from the button that carries the red dot, so the same main panel is there
    // to return to when the dot is checked again.
    Tap(kMain, "Root/Header/noticeBtn", 60);
    ASSERT_TRUE(m_manager->IsLoaded("UI_GuildNoticePanel"));
    platform::GameObject* rows = Find("UI_GuildNoticePanel", "Root/Scroll/itemRoot");
    ASSERT_EQ(rows->GetChildCount(), 1u);
    EXPECT_EQ(RowText(rows->GetChild(0), "name"), "Zoe");

    pb::DealGuildApplyReply refused;
    refused.mutable_commonreply()->set_code(1);
    m_server.RespondOnce("brindle/guild/dealapply", GameServerFake::Reply(refused));
    // TapRow waits for the answer, so the refusal has been handled by the time the row is checked.
    ASSERT_TRUE(TapRow(rows->GetChild(0), "agreeBtn"));
    EXPECT_TRUE(rows->GetChild(0)->IsActiveSelf()) << "a refusal keeps the row";

    // The row survived the refusal and can be tapped again; the scripted answer is used up, so the
    // world now accepts Zoe.
    ASSERT_TRUE(TapRow(rows->GetChild(0), "agreeBtn"));
    ASSERT_TRUE(WaitFor([&] { return !rows->GetChild(0)->IsActiveSelf(); }));
    // Agreeing is sent as operation 0.
    EXPECT_EQ(m_server.Last<pb::DealGuildApplyRequest>("brindle/guild/dealapply").optype(), 0);
    Tap("UI_GuildNoticePanel", "Root/closeBtn", 60);
    ASSERT_TRUE(m_manager->IsLoaded(kMain));
    // Zoe was the one open application, so the dot goes out without the main panel being opened
    // again.
    EXPECT_FALSE(ActiveAt(kMain, "Root/Header/noticeBtn/redNotice"));
}

// Heads asked for, by user id with the look they are drawn from; each request answers at once.
class AnsweringAvatars final : public ui::IAvatarCache {
public:
    // The number handed out is the place in the list counted from 1, so 0 is not a valid
    // subscription.
    uint64_t Subscribe(std::string_view userId, bool, Listener listener) override {
        listeners.emplace_back(std::string(userId), std::move(listener));
        return listeners.size();
    }
    // The listener is emptied but its place is kept. Removing it would shift the later ones and
    // make their numbers point at someone else. An unknown number, or one that belongs to another
    // user, is ignored.
    void Unsubscribe(std::string_view userId, bool, uint64_t subscription) override {
        if (subscription >= 1 && subscription <= listeners.size() && listeners[subscription - 1].first == userId) {
            listeners[subscription - 1].second = nullptr;
        }
    }
    void RequestAvatar(std::string_view userId, std::string_view look, bool) override {
        // Recorded as "id look" with one space between, the form that Asked and the member check
        // below search for.
        requested.emplace_back(std::string(userId) + " " + std::string(look));
        auto picture = std::make_shared<platform::render::Texture2D>(16, 16, false);
        picture->Apply();
        // Answered inside the call, so there is nothing to wait for. Whoever subscribes after this
        // gets no picture until the next request, so a row has to subscribe first and ask second.
        for (const auto& [id, listener] : listeners) {
            if (id == userId && listener) {
                listener(picture);
            }
        }
    }
    bool Asked(const std::string& entry) const {
        return std::find(requested.begin(), requested.end(), entry) != requested.end();
    }
    std::vector<std::pair<std::string, Listener>> listeners;
    std::vector<std::string> requested;
};

// True when the head is fully visible and has a texture. A missing row, child or image gives
// false, so callers need no checks of their own.
bool HeadShows(platform::GameObject* row) {
    platform::GameObject* head = row != nullptr ? row->Find("avatarImage/head") : nullptr;
    auto* picture = head != nullptr ? head->GetComponent<platform::ui::RawImage>() : nullptr;
    return picture != nullptr && picture->GetAlpha() == 1.0f && !picture->GetTexture().empty();
}

// Chat and member rows draw their heads through the avatar cache: a chat row from its record's head field
// (the sender's look, never an address to fetch), a member row from the member's look; a row shows the picture
// once it is there.
TEST_F(GuildScreens, ChatAndMemberRowsDrawTheirHeadsThroughTheAvatarCache) {
    AnsweringAvatars avatars;
    // Set before the panel opens, because the rows ask for their heads as they are filled.
    ui::UIServices::SetAvatarCache(&avatars);
    Join(1001);
    pb::GetGuildMsgsReply chat;
    chat.mutable_commonreply()->set_code(0);
    pb::ChatMessage& said = *chat.add_msgs();
    said.mutable_msg()->set_mid(1);
    said.mutable_msg()->set_msgtype(pb::CommonMsg);
    said.mutable_msg()->set_sender("npc_lea");
    said.mutable_msg()->set_content("Hi");
    said.mutable_msg()->set_guildid(1001);
    said.set_name("Lea");
    // Has the form of an address on purpose: the chat row must hand it on unchanged as the look to
    // draw from.
    said.set_headurl("https://heads.example/lea.png");
    m_server.RespondOnce("brindle/guild/getmsgs", GameServerFake::Reply(chat));
    OpenAndWait(kMain, UIGuildMainPanel::OpenParam{.guildData = *GuildControler::Instance().guildData(),
                                                   .panelType = UIGuildMainPanel::PanelType::MemberChat});
    ASSERT_GT(Main()->ChatRowCount(), 0u);
    EXPECT_TRUE(avatars.Asked("npc_lea https://heads.example/lea.png")) << "the head field goes to the cache as is";
    EXPECT_TRUE(HeadShows(Main()->ChatRow(0)));

    // The second half uses the member list of the world, where the looks come from the members
    // themselves.
    Tap(kMain, "Root/Tabs/clubMenu");
    DrainAnswered();
    ASSERT_FALSE(Main()->MemberRows().empty());
    std::set<std::string> looks;
    for (auto* row : Main()->MemberRows()) {
        EXPECT_TRUE(HeadShows(row->GetGameObject())) << row->GetMemberID();
        // The player's own head is left out of the looks, which is why the count at the end is one
        // less than the rows.
        if (row->GetMemberID() == Player().UserId()) {
            continue;
        }
        // The space at the end keeps an id from matching a longer one that starts the same way.
        const std::string asked = row->GetMemberID() + " ";
        const auto entry = std::find_if(avatars.requested.begin(), avatars.requested.end(),
                                        [&](const std::string& e) { return e.starts_with(asked); });
        ASSERT_NE(entry, avatars.requested.end()) << row->GetMemberID();
        EXPECT_GT(entry->size(), asked.size()) << row->GetMemberID() << " has a look of their own";
        looks.insert(entry->substr(asked.size()));
    }
    // A set drops equal looks, so two members drawn from the same look would make it smaller than
    // the number of mates.
    EXPECT_EQ(looks.size(), Main()->MemberRows().size() - 1) << "each member draws their own head";
    // The cache is a local of this test, so its pointer is taken out again before it goes out of
    // scope.
    ui::UIServices::SetAvatarCache(nullptr);
}

// The stand-alone ranking, reached from the guild screen's ranking tab: the guilds in the list's order numbered
// by position and the player's guild in the fixed row with the list's figures; an unranked own guild shows its
// share; an empty list its notice; no parameter neither rows nor notice.
TEST_F(GuildScreens, TheRankPanelListsTheGuildsAndTheOwnGuildInItsFixedRow) {
    constexpr std::string_view kRank = social::guild::UIGuildRankPanel::kUIName;
    using Param = social::guild::UIGuildRankPanel::OpenParam;
    Join(1001);
    OpenAndWait(kMain, UIGuildMainPanel::OpenParam{.guildData = *GuildControler::Instance().guildData(),
                                                   .panelType = UIGuildMainPanel::PanelType::ClubRanking});
    // The first part gets its parameter from the ranking tab, which shows that the tab hands over
    // the list and the own guild. The cases further down build the parameter by hand.
    Tap(kMain, "Root/rankRoot/rankListBtn", 60);
    auto* panel = m_manager->Get<social::guild::UIGuildRankPanel>(kRank);
    ASSERT_NE(panel, nullptr) << "the ranking tab reaches the panel";
    EXPECT_EQ(panel->RowCount(), 3u);
    EXPECT_EQ(TextAt(kRank, "Root/selfRow/guildName"), "Rose Garden");
    EXPECT_EQ(TextAt(kRank, "Root/selfRow/rankText"), "2") << "the list's figures";
    EXPECT_FALSE(ActiveAt(kRank, "Root/noText"));
    Tap(kRank, "Root/closeBtn", 60);
    // The panel is gone after closing, so the pointer taken above must not be used any more; the
    // loop fetches a new one each time.
    EXPECT_EQ(m_manager->Get<social::guild::UIGuildRankPanel>(kRank), nullptr);

    // This guild is in no list, so the panel has no place for it and falls back on its share: 15
    // percent is written as "Top 15%" and the place stays "-".
    pb::GuildElem unranked;
    unranked.mutable_guildbase()->set_guildid(4242);
    unranked.mutable_guildbase()->set_name("Tea Party");
    unranked.set_percent(15);
    struct Case {
        const char* name;
        std::any param;
        size_t rows;
        bool notice;
        const char* rankText;
        const char* selfRank;
    };
    // An empty list and no parameter both give 0 rows but differ in the notice. An empty list is
    // an answer worth telling, while without a parameter there is nothing to say yet.
    const Case cases[] = {
        {"an unranked own guild", Param{.guildDatas = std::vector<pb::GuildElem>{}, .selfGuildData = unranked}, 0, true,
         "-", "Top 15%"},
        {"no parameter", std::any(), 0, false, "-", ""},
    };
    for (const Case& c : cases) {
        // The panel is filled from its parameter, so settling is enough here before it is read.
        m_manager->Push(kRank, c.param);
        Settle(30);
        panel = m_manager->Get<social::guild::UIGuildRankPanel>(kRank);
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(panel->RowCount(), c.rows) << c.name;
        EXPECT_EQ(ActiveAt(kRank, "Root/noText"), c.notice) << c.name;
        EXPECT_EQ(TextAt(kRank, "Root/selfRow/rankText"), c.rankText) << c.name << ": no place is written";
        EXPECT_EQ(TextAt(kRank, "Root/selfRow/selfRank"), c.selfRank) << c.name;
        // Closed after each case, so that the next push builds the panel anew and no text of the
        // case before is left in the fixed row.
        m_manager->CloseAll();
        Settle(30);
    }
}

} // namespace
} // namespace orvel::test
