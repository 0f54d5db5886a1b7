// The mail panel and the main screen's mail entry from the game's built content, over the mailbox of a
// fresh save and a scripted mail server: the order of the rows and their countdowns, the empty mailbox,
// one take-all request for two presses, the link gate, a row that expires, a single take from the detail
// view, the entry's polling and red dot, and the stored pictures with three mails and take-all's rewards.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R MailPanelScreen

#include "ui/level/LevelPanelContentTest.h"

#include "social/mail/MailComposition.h"
#include "social/mail/MailData.h"
#include "social/mail/ScriptedMailServer.h"
#include "social/mail/UIMail.h"
#include "social/mail/UIMailCountdown.h"
#include "social/mail/UIMailOverview.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"
#include "shell/text/OpenHyperlink.h"
#include "shop/packs/UIKxGetPanel.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::test {
namespace {

using namespace social::mail;
using namespace social::mail::test;
constexpr std::string_view kMail = UIMail::kUIName;
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;

// Runs the mail panel and the main screen's mail entry on a canvas, with the player's mailbox
// wired to a scripted server in place of the network. A test usually fills the mailbox with Hold,
// opens the panel with Open, scripts the next replies, presses buttons by path, and then checks
// the texts, the row order and the log of requests in `sent`. Settle counts frames, 60 to a
// second, so waits are written as seconds times 60.
class MailPanelScreen : public LevelPanelContentTest {
protected:
    // The base class is constructed before the members, so the factory lambda captures only `this`
    // and takes the server's address when it runs.
    MailPanelScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager&,
                                       platform::prefs::Preferences&) {
              // The deleter does nothing because the server is a member of the fixture; a normal
              // shared_ptr would try to delete it.
              MailComposition::AddFactories(factories, std::shared_ptr<IMailServer>(&server, [](IMailServer*) {}));
          }),
          m_mail({.panels = [this] { return m_manager.get(); }}) {
        shop::packs::UIKxGetPanel::RegisterType();
        // Links are recorded instead of opened. The hook is static and captures this fixture, so
        // the destructor has to clear it.
        shell::OpenHyperlink::SetUrlOpener([this](std::string_view url) { opened.emplace_back(url); });
    }
    // Both hooks outlive a single test. Left in place, the opener would point at a destroyed
    // fixture, and a test's fixed polling delay would carry over into the next one.
    ~MailPanelScreen() override {
        shell::OpenHyperlink::SetUrlOpener({});
        UIMailOverview::SetDelaySource({});
    }

    MailData& Mailbox() { return *MailData::Of(Player()); }
    int64_t Now() { return MailNowUnix(); }
    // The mailbox holds `mails` (a forced poll and fetch); the script is then cleared.
    void Hold(std::vector<pb::Mail> mails) {
        // The reported count covers every mail passed in, taken ones included: ThreeMails gives 3
        // although only two are untaken.
        server.status.reply = Accepted<pb::GetUserMailStatusReply>();
        server.status.reply->set_mailunusenum(static_cast<int32_t>(mails.size()));
        server.fetch.reply = Accepted<pb::GetUserMailReply>();
        for (pb::Mail& mail : mails) {
            *server.fetch.reply->add_mails() = std::move(mail);
        }
        Mailbox().RequestMails(true, {}, {});
        Settle(2);
        // Only the request log is emptied, so tests can compare `sent` with just what they cause
        // themselves. The status and fetch replies stay set and answer later polls too.
        server.sent.clear();
    }
    // Gives the panel a second of frames to open and build its rows. Callers check the result for
    // null before using it.
    UIMail* Open() {
        m_manager->Open(kMail);
        Settle(60);
        return m_manager->Get<UIMail>(kMail);
    }
    std::vector<int64_t> RowIds(UIMail& panel) {
        std::vector<int64_t> ids;
        for (UIMailItemWidget* row : panel.Rows()) {
            ids.push_back(row->MailId());
        }
        return ids;
    }
    // Finds a row by its mail rather than by position, since rows move when mails are taken. A
    // path is only good until the next reorder or deletion, so ask again after one. The result is
    // empty when no row shows the mail.
    std::string RowPath(UIMail& panel, int64_t id) {
        for (UIMailItemWidget* row : panel.Rows()) {
            if (row->MailId() == id) {
                std::string path = row->GetGameObject()->GetPath();
                // Cuts everything before the panel's Root, as the path helpers take paths that
                // start there: in "A/Root/B" the search finds index 1, and adding 1 to skip the
                // slash leaves "Root/B".
                return path.substr(path.find("/Root/") + 1);
            }
        }
        return {};
    }
    // The three mails of the stored picture: the second one taken.
    std::vector<pb::Mail> ThreeMails() {
        // The 30 extra seconds keep the countdown at "2d 5h" while the panel opens; with exactly 5
        // hours, the first second to pass would turn it into 4.
        pb::Mail welcome = MakeMail(1, 0, Now() + 2 * kDay + 5 * kHour + 30, {{11, 50}, {12, 3}});
        welcome.set_title("Welcome to Orvel!");
        welcome.set_sendername("The Orvel team");
        welcome.set_content("Here is a little gift to start your story.");
        pb::Mail taken = MakeMail(2, 1, Now() + 3 * kDay, {{11, 20}});
        taken.set_title("Thanks for playing");
        pb::Mail soon = MakeMail(3, 0, Now() + 40 * 60 + 10, {{11, 10}});
        soon.set_title("Weekend bonus");
        return {welcome, taken, soon};
    }

    ScriptedMailServer server;
    // The links opened so far, oldest first.
    std::vector<std::string> opened;
    // Receives the panel manager through a function, so it is looked up at the time of use and not
    // during construction.
    MailComposition m_mail;
};

TEST_F(MailPanelScreen, UntakenMailsComeFirstWithTheirCountdowns) {
    Hold(ThreeMails());
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Mail 2 arrived second but is taken, so it goes last. Mail 3 expires long before mail 1 and
    // still follows it: the expiry does not decide the order among untaken mails.
    EXPECT_EQ(RowIds(*panel), (std::vector<int64_t>{1, 3, 2}));
    EXPECT_EQ(TextAt(kMail, "Root/MailCount"), "3/50");
    EXPECT_FALSE(ActiveAt(kMail, "Root/WithOutMail"));

    const std::string first = RowPath(*panel, 1), second = RowPath(*panel, 3), taken = RowPath(*panel, 2);
    EXPECT_EQ(TextAt(kMail, first + "/Countdown"), "Expires in 2d 5h") << "days and hours";
    EXPECT_EQ(TextAt(kMail, second + "/Countdown"), "40 mins 10 secs");
    EXPECT_EQ(TextAt(kMail, first + "/SenderClip/SenderNameText"), "From: The Orvel team");
    EXPECT_FALSE(ActiveAt(kMail, first + "/ReceivedMask"));
    EXPECT_TRUE(ActiveAt(kMail, taken + "/ReceivedMask"));
    EXPECT_FALSE(ActiveAt(kMail, taken + "/Countdown"));

    // The last hour steps once a second on its own.
    Settle(60);
    EXPECT_EQ(TextAt(kMail, second + "/Countdown"), "40 mins 9 secs");
    // 3 * 3600 + 20 * 60 + 9 is 12009 seconds; from an hour upwards the seconds are dropped, so
    // the 9 does not show.
    EXPECT_EQ(UIMailCountdown::FormatLeft(3 * kHour + 20 * 60 + 9), "Expires in 3h 20m") << "hours and minutes";
}

// No reply is scripted here, so each exchange completes without calling either callback, and the
// mailbox stays empty.
TEST_F(MailPanelScreen, AnEmptyMailboxShowsTheNoticeAndTakeAllSendsNothing) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextAt(kMail, "Root/MailCount"), "0/50");
    EXPECT_TRUE(ActiveAt(kMail, "Root/WithOutMail"));
    EXPECT_EQ(server.sent, (std::vector<std::string>{"status", "fetch"})) << "an empty mailbox asks for its list once";
    Tap(kMail, "Root/GetAllRewardButton");
    Tap(kMail, "Root/DeleteReadButton");
    EXPECT_EQ(server.sent.size(), 2u);
}

TEST_F(MailPanelScreen, AListArrivingAfterTheOpenBuildsTheRowsAndTakeAllTakesThem) {
    // The game started offline: nothing held when the panel opens; the list it asks for comes later.
    server.status.reply = Accepted<pb::GetUserMailStatusReply>();
    server.status.reply->set_mailunusenum(2);
    server.fetch.reply = Accepted<pb::GetUserMailReply>();
    *server.fetch.reply->add_mails() = MakeMail(1, 0, Now() + kDay, {{11, 50}});
    *server.fetch.reply->add_mails() = MakeMail(3, 0, Now() + kDay, {{11, 10}});
    // Only the fetch is held; the status is answered at once. The single Release below therefore
    // delivers the list.
    server.fetch.hold = true;
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(RowIds(*panel).empty());
    server.Release();
    Settle(2);
    EXPECT_EQ(RowIds(*panel), (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(TextAt(kMail, "Root/MailCount"), "2/50");
    EXPECT_FALSE(ActiveAt(kMail, "Root/WithOutMail"));

    server.takeAll.reply = Accepted<pb::TakeAllMailRewardsReply>();
    // The reply names the mails the server confirms as taken.
    server.takeAll.reply->add_mails(1);
    server.takeAll.reply->add_mails(3);
    Tap(kMail, "Root/GetAllRewardButton");
    Settle(2);
    // Only the last entry is compared, because the log still holds the status and fetch sent on
    // opening.
    EXPECT_EQ(server.sent.back(), "take all 1 3");
}

TEST_F(MailPanelScreen, OfflineThePanelPromptsInPlaceOfTheNoticeAndItsPressesSendNothing) {
    server.offline = true;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(ActiveAt(kMail, "Root/WithOutMail")) << "an unknown mailbox is not an empty one";
    const std::vector<std::string> stack = Stack();
    ASSERT_FALSE(stack.empty());
    EXPECT_NE(stack.back(), kMail) << "a prompt came over the panel";
    EXPECT_TRUE(server.sent.empty());

    // Mails held from before the session went: shown, and their takes prompt too.
    server.offline = false;
    // Hold talks to the mailbox directly and needs the server online for its poll. The panel is
    // still open from above, so it is fetched with Get and not opened again.
    Hold(ThreeMails());
    server.offline = true;
    UIMail* panel = m_manager->Get<UIMail>(kMail);
    ASSERT_NE(panel, nullptr);
    // The prompt from the opening was never closed and lies over the panel, so the handler is
    // called directly instead of through a tap.
    panel->OnGetAllRewardButtonClick();
    // A press that only prompts must not leave the button marked as pressed, as no answer will
    // come to reset it.
    EXPECT_FALSE(panel->IsGetAllPressed());
    EXPECT_TRUE(server.sent.empty());
}

TEST_F(MailPanelScreen, TwoTakeAllPressesSendOneRequestAndTheRowsTurnTaken) {
    Hold(ThreeMails());
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int32_t diamonds = Player().Diamond();
    // The reply is held back so that the second press lands while the first request is still open.
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>(), .hold = true};
    server.takeAll.reply->add_mails(1);
    server.takeAll.reply->add_mails(3);
    Tap(kMail, "Root/GetAllRewardButton", 2);
    Tap(kMail, "Root/GetAllRewardButton", 2);
    // Mail 2 is already taken, so its id is not sent.
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take all 1 3"}));
    server.Release();
    Settle(60);
    // Item 11 is the diamonds: 50 from mail 1 and 10 from mail 3. The 20 of mail 2 are not granted
    // again.
    EXPECT_EQ(Player().Diamond(), diamonds + 60);
    EXPECT_TRUE(ActiveAt(kMail, RowPath(*panel, 1) + "/ReceivedMask"));
    EXPECT_TRUE(ActiveAt(kMail, RowPath(*panel, 3) + "/ReceivedMask"));
    EXPECT_FALSE(panel->IsGetAllPressed());
    const std::vector<std::string> stack = Stack();
    EXPECT_NE(std::find(stack.begin(), stack.end(), std::string(shop::packs::UIKxGetPanel::kUIName)), stack.end())
        << "the received items are shown; stack: " << ::testing::PrintToString(stack);
    EXPECT_EQ(TextAt(shop::packs::UIKxGetPanel::kUIName, "Root/Header/title"), "Mail") << "a claim, not a purchase";
}

// A link in the content puts the jump button in the place of the receive button until the link has
// been opened.
TEST_F(MailPanelScreen, AMailWithALinkAsksForTheLinkBeforeItsRewards) {
    pb::Mail linked = MakeMail(5, 0, Now() + kDay, {{11, 5}});
    linked.set_content("Read the <link=\"https://orvel.example/news\">news</link> first.");
    Hold({linked});
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap(kMail, RowPath(*panel, 5) + "/CheckButton");
    EXPECT_TRUE(ActiveAt(kMail, "Root/MailDetail"));
    EXPECT_TRUE(ActiveAt(kMail, "Root/MailDetail/Card/JumpButton"));
    EXPECT_FALSE(ActiveAt(kMail, "Root/MailDetail/Card/ReceiveButton"));
    EXPECT_EQ(TextAt(kMail, "Root/MailDetail/Card/ContentText"),
              "Read the <link=\"https://orvel.example/news\">news</link> first.");

    Tap(kMail, "Root/MailDetail/Card/JumpButton");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://orvel.example/news"}));
    EXPECT_FALSE(ActiveAt(kMail, "Root/MailDetail/Card/JumpButton"));
    EXPECT_TRUE(ActiveAt(kMail, "Root/MailDetail/Card/ReceiveButton"));

    Tap(kMail, "Root/MailDetail/Card/CloseButton");
    EXPECT_FALSE(ActiveAt(kMail, "Root/MailDetail"));
    // Pressing the row itself opens the detail view, just as its check button does.
    Tap(kMail, RowPath(*panel, 5));
    EXPECT_TRUE(ActiveAt(kMail, "Root/MailDetail/Card/JumpButton")) << "opening the mail again asks again";
}

TEST_F(MailPanelScreen, TheDetailViewTakesOneMailAndItsRowMovesToTheTakenGroup) {
    pb::Mail gift = MakeMail(7, 0, Now() + kDay, {{11, 25}, {999999, 1}});
    Hold({gift, MakeMail(8, 0, Now() + kDay)});
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap(kMail, RowPath(*panel, 7) + "/CheckButton");
    // The mail has two rewards, and item 999999 is the one left out.
    EXPECT_EQ(panel->Detail()->ShownRewards().size(), 1u) << "an item the catalogue lacks gets no icon";
    const int32_t diamonds = Player().Diamond();
    // The reply carries nothing but the accepting code, so the 25 diamonds granted below come from
    // the rewards on the held mail. Holding it keeps the first request open during the second
    // press.
    server.take = {.reply = Accepted<pb::TakeMailRewardsReply>(), .hold = true};
    Tap(kMail, "Root/MailDetail/Card/ReceiveButton", 2);
    Tap(kMail, "Root/MailDetail/Card/ReceiveButton", 2);
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take 7"}));
    server.Release();
    Settle(60);
    EXPECT_EQ(Player().Diamond(), diamonds + 25);
    // Mail 7 was first while untaken; once taken it drops behind mail 8.
    EXPECT_EQ(RowIds(*panel), (std::vector<int64_t>{8, 7}));
    EXPECT_TRUE(ActiveAt(kMail, "Root/MailDetail/Card/ReceivedMask"));
    EXPECT_FALSE(ActiveAt(kMail, "Root/MailDetail/Card/ReceiveButton"));
    // The reward pop-up shows what the take granted, as take-all's does.
    ASSERT_TRUE(m_manager->IsLoaded(shop::packs::UIKxGetPanel::kUIName));
    EXPECT_EQ(TextAt(shop::packs::UIKxGetPanel::kUIName, "Root/Header/title"), "Mail");
    EXPECT_EQ(TextAt(shop::packs::UIKxGetPanel::kUIName, "Root/PropItem/PropNum"), "25");
}

TEST_F(MailPanelScreen, DeleteReadRemovesTheRowsTheServerDeleted) {
    Hold(ThreeMails());
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    server.remove = {.reply = Accepted<pb::DeleteMailUsedReply>()};
    // The rows follow the ids in this reply, while the request lists the taken mails the mailbox
    // knows of.
    server.remove.reply->add_mails(2);
    Tap(kMail, "Root/DeleteReadButton");
    EXPECT_EQ(server.sent, (std::vector<std::string>{"delete 2"}));
    EXPECT_EQ(RowIds(*panel), (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(TextAt(kMail, "Root/MailCount"), "2/50");

    server.sent.clear();
    Tap(kMail, "Root/DeleteReadButton");
    EXPECT_TRUE(server.sent.empty()) << "nothing taken, nothing to delete";
}

TEST_F(MailPanelScreen, ARowHidesWhenItsMailExpires) {
    Hold({MakeMail(9, 0, Now() + 30), MakeMail(10, 0, Now() + kDay)});
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Only the start is compared, since the seconds depend on how long the panel took to open.
    EXPECT_TRUE(TextAt(kMail, RowPath(*panel, 9) + "/Countdown").starts_with("0 mins "));
    // 31 seconds of frames, just past the 30 the mail had left.
    Settle(31 * 60);
    EXPECT_EQ(RowIds(*panel), (std::vector<int64_t>{10}));
}

TEST_F(MailPanelScreen, TheEntryPollsWhileEnabledAndCountsUntakenMails) {
    // Replaces the random delay with a fixed 45 seconds, so the next poll can be timed to the
    // frame, and checks the range asked for: 30 up to but not including 60.
    UIMailOverview::SetDelaySource([](int minInclusive, int maxExclusive) {
        EXPECT_EQ(minInclusive, 30);
        EXPECT_EQ(maxExclusive, 60);
        return 45;
    });
    platform::GameObject* entry = m_canvas->CreateChild("Mail");
    platform::GameObject* dot = entry->CreateChild("RedPoint");
    dot->CreateChild("Count")->AddComponent<platform::ui::Text>();
    dot->SetActive(true);

    std::vector<pb::Mail> twelve;
    for (int i = 0; i < 12; ++i) {
        twelve.push_back(MakeMail(100 + i, 0, Now() + kDay));
    }
    server.status.reply = Accepted<pb::GetUserMailStatusReply>();
    server.status.reply->set_mailunusenum(12);
    server.fetch.reply = Accepted<pb::GetUserMailReply>();
    for (const pb::Mail& mail : twelve) {
        *server.fetch.reply->add_mails() = mail;
    }
    // Attaching adds the UIMailOverview component to the entry; the RedPoint and Count children
    // built above are what it updates.
    meta::main_screen::MainScreenFeatures::Current().mail->AttachEntry(*entry);
    Settle(2);
    auto* overview = entry->GetComponent<UIMailOverview>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(server.sent, (std::vector<std::string>{"status", "fetch"})) << "the first frame fetches";
    EXPECT_TRUE(dot->IsActiveSelf());
    EXPECT_EQ(dot->FindChild("Count")->GetComponent<platform::ui::Text>()->GetText(), "12");

    server.sent.clear();
    // The next poll is due 45 * 60 = 2700 frames after the first. These 2640 fall short of it, and
    // the 61 that follow pass it.
    Settle(44 * 60);
    EXPECT_TRUE(server.sent.empty());
    Settle(61);
    // The server still reports 12 unused mails, which matches the mailbox, so the list is not
    // fetched again.
    EXPECT_EQ(server.sent, (std::vector<std::string>{"status"})) << "45 s later, same count: no fetch";

    entry->SetActive(false);
    EXPECT_FALSE(overview->IsPolling());
    server.sent.clear();
    // 50 seconds is longer than the 45 second delay, so a timer still running would have polled by
    // now.
    Settle(50 * 60);
    EXPECT_TRUE(server.sent.empty()) << "no polling while the entry is hidden";
    entry->SetActive(true);
    EXPECT_TRUE(overview->IsPolling());

    // Hands the entry a count of zero directly, without a poll: the dot hides when nothing is left
    // to take.
    overview->OnUnuseMailCountChange(0);
    EXPECT_FALSE(dot->IsActiveSelf());
}

// The mails expire at offsets from the current time, so the countdowns in the picture do not
// depend on the day of the run.
TEST_F(MailPanelScreen, LooksAsStoredWithThreeMails) {
    Hold(ThreeMails());
    ASSERT_NE(Open(), nullptr);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Mail.png", "UI_Mail");
}

TEST_F(MailPanelScreen, TheDetailViewLooksAsStored) {
    Hold(ThreeMails());
    UIMail* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Mail 1 has no link, so the detail view offers its rewards straight away.
    Tap(kMail, RowPath(*panel, 1) + "/CheckButton", 60);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Mail_Detail.png",
                        "UI_Mail_Detail");
}

TEST_F(MailPanelScreen, TakeAllsRewardPopUpLooksAsStored) {
    Hold(ThreeMails());
    ASSERT_NE(Open(), nullptr);
    // Not held this time: the reply arrives within the request, and the frames after the tap let
    // the pop-up finish appearing before the picture is taken.
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
    server.takeAll.reply->add_mails(1);
    server.takeAll.reply->add_mails(3);
    Tap(kMail, "Root/GetAllRewardButton", 60);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Mail_TakeAll.png",
                        "UI_Mail_TakeAll");
}

} // namespace
} // namespace orvel::test
