// The login screen's road over the built content and a development game server on the loopback: the save
// reconciliation of a platform sign-in row by row, sign-in errors, the account-conflict reply, the server
// notices, the login record and its attribution tokens, the offline guest start, a sign-in answered after
// the screen went, a failing enter sequence and the tips of a second attempt.

#include "app/startup/StartupFixture.h"
#include "support/LoopbackServer.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "schema/config/TableRandom.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/storage/LocalData.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/prompts/PromptPanelBase.h"

#include <gtest/gtest.h>

#include "PBHttp.pb.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>

namespace orvel::app::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using platform::Task;

// Records what reaches the analytics back ends and the attribution service.
class RecordingSdk : public sdk::ISDKWrapper, public sdk::IBI, public sdk::IAdjust {
public:
    sdk::ESDKType Type() const override { return sdk::ESDKType::Adjust; }
    // Turns an event into one comparable line: its name, followed by the value of its "connect"
    // entry if it has one. A login event whose "connect" is "fail" becomes "login fail"; other
    // entries are dropped, so the tests do not depend on them.
    void SendEvent(const sdk::IEventData& eventData) override {
        sdk::TextMap map;
        eventData.Fill(map, sdk::ESDKType::Default);
        std::string line = std::string(eventData.EventName());
        for (const auto& entry : map.Entries()) {
            if (entry.key == "connect") {
                line += " " + entry.value;
            }
        }
        events.push_back(line);
    }
    void SendUserInfo(const sdk::IEventData&) override {}
    void SendLogin(std::string_view) override {}
    // The empty braces make an empty optional, so this and the getters below report that there is
    // no id, not an id that is an empty string.
    std::optional<std::string> adjust_id() const override { return {}; }
    std::optional<std::string> idfa() const override { return {}; }
    std::optional<std::string> idfv() const override { return {}; }
    std::optional<std::string> oaid() const override { return {}; }
    std::optional<std::string> msa_oaid() const override { return {}; }
    std::optional<std::string> android_id() const override { return {}; }
    std::optional<std::string> advertising_id() const override { return {}; }
    std::optional<std::string> imei() const override { return {}; }
    std::optional<std::string> sdk_version() const override { return {}; }
    // The attribution side's overload, separate from the event overload above. The token is stored
    // with " once" when onlyFirst is set, so a plain send and a first-time send compare as
    // different.
    bool SendEvent(std::string_view token, bool onlyFirst) override {
        tokens.push_back(std::string(token) + (onlyFirst ? " once" : ""));
        return false;
    }
    bool SendRevenueEvent(std::string_view, float, std::string_view, std::string_view) override { return false; }

    // Both lists grow in call order and are never cleared by the class. A test that wants to look
    // at one attempt clears them itself or reads the last entry.
    std::vector<std::string> events;
    std::vector<std::string> tokens;
};

// The co_return makes this a coroutine, so the exception is raised in its body and handed to the
// task's promise. Without it this would be a plain function that throws out of the call, before
// there is a task to wait for.
Task<void> FailingRoom() {
    throw std::runtime_error("the room did not load");
    co_return;
}

// Sets just the two fields the rows below tell saves apart by. An empty user id stands for a save
// that was never uploaded.
cfg::PBKxPlayer Save(std::string userId, int32_t level) {
    cfg::PBKxPlayer save;
    save.set_user_id(std::move(userId));
    save.set_level(level);
    return save;
}

// Unlike a fixture that builds in its constructor, this one leaves Build to each test, because the
// options differ: with or without a server, a seed or a local save. Build has to come before
// StartUp.
class LoginRoadTest : public StartupTest {
protected:
    // The screen up over a start-up with the road's services installed (the screen reads them when built).
    void StartUp(LoginServices services) {
        UIKxLogin::Install(std::move(services));
        Launch& launch = StartLaunch(BaseLaunch());
        // ASSERT_ macros return from the function they stand in, which is why this helper returns
        // void.
        ASSERT_TRUE(RunUntil([&] { return launch.IsFinished(); }));
        ASSERT_NE(Login(), nullptr);
    }
    // Waits for the end of an attempt, whichever way it ends: in the game, the screen gone, or the
    // enter sequence failed. A true result therefore does not mean that the game was entered, and
    // the tests check IsInGame or EnterGameFailed afterwards.
    bool RunUntilEntered(double seconds = 10.0) {
        return RunUntil(
            [this] {
                // The order matters: the test for a missing screen comes before the call on it,
                // because the screen may close between two polls.
                return (Player() != nullptr && Player()->IsInGame()) || Login() == nullptr ||
                       Login()->EnterGameFailed();
            },
            seconds);
    }
    // An empty result covers a missing screen, a missing prompt and a prompt that is hidden, so a
    // text left over in a closed prompt is not reported. Tests also stream it into their failure
    // messages to show why an entry failed.
    std::string PromptText() {
        auto* prompt = Login() != nullptr ? Login()->GetUIRef<ui::PromptPanelBase>("errPanel") : nullptr;
        return prompt != nullptr && prompt->GetGameObject()->IsActiveInHierarchy() ? prompt->ContentText() : "";
    }
    // Needs a login screen, but a name that finds no button simply gives false.
    bool ButtonShown(std::string_view name) {
        auto* button = Login()->GetUIRef<platform::ui::Button>(name);
        return button != nullptr && button->GetGameObject()->IsActiveInHierarchy();
    }
};

TEST_F(LoginRoadTest, SignInErrorTextsShowTheirMessagePiece) {
    // The expected text is the second of the pieces between colons, so a code before it and a
    // number after it both fall away. An error without a colon is shown whole, and one that ends
    // at its first colon gives an empty text.
    const struct {
        std::string error;
        std::string shown;
    } cases[] = {{"12501:USER_CANCELED", "USER_CANCELED"},
                 {"auth:token expired:401", "token expired"},
                 {"no connection", "no connection"},
                 {"kind:", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIKxLogin::SignInErrorArgument(c.error), c.shown) << c.error;
    }
}

TEST_F(LoginRoadTest, TheAccountConflictReplyShowsItsPromptAndOtherCodesNothing) {
    Build({});
    // No start-up runs in this test, so the game is given its UI manager by hand; the reply
    // handler is static and has no screen of its own to open the prompt through.
    m_game->SetUIManager(m_manager.get());
    UIKxLogin::Install(BaseLogin());
    // The conflict code 128 comes last on purpose. Nothing in the loop closes the prompt, so it
    // would still be found while a later code is checked.
    for (const int32_t code : {0, 5, 128}) {
        Orvel::PBResp reply;
        reply.set_code(code);
        UIKxLogin::OnBindAccountResponse(net::EAccount::Google, "google-1", reply);
        m_engine.RunFrames(20);
        auto* prompt = m_manager->Get<ui::CommonPromptPanel>();
        EXPECT_EQ(prompt != nullptr, code == 128) << code;
        if (prompt != nullptr) {
            EXPECT_EQ(prompt->ContentText(), "This account is already linked to another player.");
        }
    }
}

// Every notice is first cancelled under its id, so a repeated reply replaces a schedule instead of
// doubling it, and is then added if the config knows the id. Notice 4242 has no config: it leaves
// "cancel 4242" in the journal and no "add" line.
TEST_F(LoginRoadTest, NoticesWithoutAConfigAreSkippedAndTheRestScheduledAtTheirUtcTime) {
    Build({});
    std::vector<std::string> journal;
    LoginServices services = BaseLogin();
    services.cancelNotification = [&](int32_t id) { journal.push_back("cancel " + std::to_string(id)); };
    services.addNotification = [&](int32_t id, std::string title, std::string, platform::DateTime at) {
        // The seconds alone would look the same for a time marked as local, so the kind is written
        // out as well.
        journal.push_back("add " + std::to_string(id) + " " + title + " " + std::to_string(at.ToUnixSeconds()) +
                          (at.Kind() == platform::DateTimeKind::Utc ? " UTC" : " local"));
    };
    UIKxLogin::Install(std::move(services));
    pb::GetNoticesReply reply;
    const std::pair<int32_t, int64_t> notices[] = {{1, 1'800'000'000}, {4242, 1'800'000'100}, {102, 1'800'000'200}};
    for (const auto& [id, at] : notices) {
        pb::NoticeDetail& notice = *reply.add_notices();
        notice.set_noticeid(id);
        notice.set_stime(at);
    }
    UIKxLogin::TryNotifyHandle(reply);
    // Without a loaded player the titles stay the config's keys.
    EXPECT_EQ(journal, (std::vector<std::string>{"cancel 1", "add 1 Notice_Lunch_Title 1800000000 UTC", "cancel 4242",
                                                 "cancel 102", "add 102 Notice_Gift_Title 1800000200 UTC"}));
}

TEST_F(LoginRoadTest, EveryAttemptSendsTheLoginRecordAndTheLoginTokenAndASavesLoginDayTokensOnce) {
    Build({});
    // Loads the token table from the built catalog. The table is reached through static calls and
    // outlives the fixture, which is why the test resets it at its end.
    ASSERT_TRUE(sdk_startup::LoadAdjustEventTokens(m_catalog));
    RecordingSdk& sdk = sdk::SDK::Register<RecordingSdk>();
    const platform::DateTime now = platform::DateTime::FromUnixSeconds(1'800'000'000);
    LoginServices services = BaseLogin();
    // The clock stands still, so the login-day tokens expected below are worked out for the same
    // moment the screen uses.
    services.utcNow = [now] { return now; };
    StartUp(std::move(services));
    const std::string login = analytics::AdjustEventToken::GetToken("Login");
    ASSERT_FALSE(login.empty());

    // The attempt is reported directly, without a sign-in, so the record and the tokens can be
    // checked apart from the rest of the road.
    Login()->SDKSyncrResult(sdk::ESDKType::Google, false, now);
    EXPECT_EQ(sdk.events, std::vector<std::string>{"login fail"});
    EXPECT_EQ(sdk.tokens, std::vector<std::string>{login}) << "no save: no login-day tokens";

    // A save whose account was made the day before: its login-day tokens once each.
    m_game->GetLocalPlayer()->Local().InitData();
    Player()->Load();
    // One day has 86'400 seconds, so the account was made exactly one day before the fixed clock,
    // which makes this a second-day login.
    Player()->Data()->mutable_create_user_id_time()->set_seconds(1'800'000'000 - 86'400);
    // Drops the token of the failed attempt so that the comparison below covers the second attempt
    // alone. The events are kept, and so their last entry is read.
    sdk.tokens.clear();
    Login()->SDKSyncrResult(sdk::ESDKType::Default, true, now);
    EXPECT_EQ(sdk.events.back(), "login success");
    // The login token is expected first and without the first-time flag, since every attempt sends
    // it. The login-day tokens follow it, each marked as sent once.
    std::vector<std::string> expected{login};
    for (const std::string& token : analytics::AdjustEventToken::GetSecondLoginToken(1'800'000'000 - 86'400, now)) {
        expected.push_back(token + " once");
    }
    // Without a login-day token in the config the comparison below would pass and prove nothing
    // about them.
    ASSERT_GT(expected.size(), 1U);
    EXPECT_EQ(sdk.tokens, expected);
    analytics::AdjustEventToken::ResetForTests();
}

TEST_F(LoginRoadTest, AnOfflineGuestStartEntersWithANewDefaultSaveAndReportsAFailedLogin) {
    Build({});
    RecordingSdk& sdk = sdk::SDK::Register<RecordingSdk>();
    StartUp(BaseLogin());
    // Goes through a touch on the button and not through the click handler, so the button's wiring
    // is covered as well.
    Tap(*Login()->GetUIRef<platform::ui::Button>("StartButton")->GetGameObject());
    ASSERT_TRUE(RunUntilEntered());
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->IsInGame());
    EXPECT_TRUE(Player()->UserId().empty()) << "no cloud user without a network";
    EXPECT_EQ(sdk.events, std::vector<std::string>{"login fail"});
    // The player counts as in the game before the screen has closed, so the closing and the
    // opening of the main screen need these further frames.
    m_engine.RunFrames(30);
    EXPECT_EQ(Login(), nullptr) << "the screen closed";
    EXPECT_TRUE(m_manager->IsLoaded("UI_KxMain")) << "the hand-over opened the main screen";
}

TEST_F(LoginRoadTest, ASignInWithoutReachabilityOnlyShowsTheOfflineNotice) {
    Build({});
    RecordingSdk& sdk = sdk::SDK::Register<RecordingSdk>();
    bool signedIn = false;
    LoginServices services = BaseLogin();
    services.signIn = [&](sdk::ESDKType) -> Task<LoginResult> {
        // Set as soon as the seam is called, so a false value at the end shows that the road
        // stopped before asking for a sign-in, not that it ignored the result.
        signedIn = true;
        return Task<LoginResult>::FromResult({.UserId = "google-1"});
    };
    StartUp(std::move(services));
    Login()->OnGoogleLoginButtonClick();
    m_engine.RunFrames(30);
    EXPECT_FALSE(signedIn);
    EXPECT_TRUE(m_manager->IsLoaded("UI_Offline"));
    // An attempt stopped for lack of a network is not reported at all, in contrast to the offline
    // guest start, which sends a failed login.
    EXPECT_TRUE(sdk.events.empty());
    EXPECT_TRUE(ButtonShown("GoogleLoginButton"));
}

// The road's coroutine outlives the screen: a sign-in answered after the screen went goes no further (no
// error shown, no save loaded, nothing of the destroyed screen touched), an error as well as an account.
TEST_F(LoginRoadTest, ASignInAnsweredAfterTheScreenWentEndsTheRoadThere) {
    Build({});
    // Empty until the road asks for a sign-in. The seam fills it, so a value in it tells the test
    // that the road is now waiting for the answer.
    std::optional<platform::TaskCompletionSource<LoginResult>> answer;
    bool loaded = false;
    LoginServices services = BaseLogin();
    services.reachable = [] { return true; };
    services.signIn = [&](sdk::ESDKType) {
        answer.emplace();
        return answer->GetTask();
    };
    services.onPlayerLoaded = [&] { loaded = true; };
    StartUp(std::move(services));
    // The error comes first and the account second. The first pass leaves no screen behind, so the
    // second one gets a new screen through a restart.
    for (const LoginResult& late : {LoginResult{.Error = "12501:USER_CANCELED"}, LoginResult{.UserId = "google-1"}}) {
        if (Login() == nullptr) {
            Launch::Instance()->RestartGame();
            ASSERT_TRUE(RunUntil([&] { return Login() != nullptr; }));
        }
        // Drops the source of the previous pass; otherwise the wait below would end at once on the
        // old one.
        answer.reset();
        Login()->OnGoogleLoginButtonClick();
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        // The screen goes while the sign-in is still pending, which is the state under test. The
        // answer follows once the screen is seen to be gone.
        platform::Destroy(Login()->GetGameObject());
        m_engine.RunFrames(2);
        ASSERT_EQ(Login(), nullptr);

        answer->TrySetResult(late);
        // Gives the resumed coroutine time to do damage if it were to go on: the load would set
        // the flag checked next.
        m_engine.RunFrames(30);
        EXPECT_FALSE(loaded) << late.UserId << late.Error;
        EXPECT_TRUE(Player() == nullptr || !Player()->IsInGame());
    }
}

TEST_F(LoginRoadTest, AFailingEnterSequenceShowsTheErrorPromptWhoseButtonBringsTheButtonsBack) {
    Build({});
    LoginServices services = BaseLogin();
    // Replaces just the room step, so the save is loaded as usual and the failure falls into the
    // enter sequence itself.
    services.enterDefaultRoom = [] { return FailingRoom(); };
    StartUp(std::move(services));
    // Starts after the start-up, so the error found below belongs to this attempt.
    log::Capture capture;
    Login()->OnStartButtonClick();
    ASSERT_TRUE(RunUntilEntered());
    EXPECT_TRUE(Login()->EnterGameFailed());
    EXPECT_FALSE(Player()->IsInGame());
    EXPECT_TRUE(capture.Contains("the room did not load", log::Level::Error));
    // The prompt shows the exception's own text behind a fixed beginning, so the message thrown in
    // FailingRoom reaches the player unchanged.
    EXPECT_EQ(PromptText(), "Sign-in failed: the room did not load");
    EXPECT_FALSE(Login()->IsLoadingBarShown());
    m_engine.RunFrames(2);
    // The prompt's button is found by its type among the prompt's children, so the test does not
    // depend on its name.
    Tap(*Login()
             ->GetUIRef<ui::PromptPanelBase>("errPanel")
             ->GetGameObject()
             ->GetComponentInChildren<platform::ui::Button>()
             ->GetGameObject());
    m_engine.RunFrames(2);
    EXPECT_TRUE(ButtonShown("StartButton"));
    EXPECT_EQ(PromptText(), "");
}

TEST_F(LoginRoadTest, ANewAttemptStopsTheTipsOfTheOldOne) {
    Build({});
    // A fixed source of choices keeps the order of the tips known, so exact texts can be expected
    // below.
    FirstRandom first;
    LoginServices services = BaseLogin();
    services.random = &first;
    services.reachable = [] { return true; };
    services.signIn = [](sdk::ESDKType) -> Task<LoginResult> {
        // Both attempts fail at once, yet their tips keep turning behind the error prompt, so an
        // old routine could still write into the text.
        return Task<LoginResult>::FromResult({.Error = "auth:cancelled"});
    };
    StartUp(std::move(services));
    auto tip = [this] { return Login()->GetUIRef<platform::ui::Text>("GameTipText")->GetText(); };
    // At 60 frames a second a tip lasts 120 frames. A surviving first routine would change the
    // text at frame 120, the second one does so at frame 180. The checks at frames 150 and 210 lie
    // on either side of that: first tip still there, then the second tip.
    Login()->OnGoogleLoginButtonClick();
    m_engine.RunFrames(60); // one second into the first attempt's tips
    Login()->OnGoogleLoginButtonClick();
    m_engine.RunFrames(90); // 2.5 s after the first attempt: its second tip would show now
    EXPECT_EQ(tip(), "Match four in a row to make a rocket.");
    m_engine.RunFrames(60); // 2 s into the second attempt
    EXPECT_EQ(tip(), "Boosters can be chosen before a level starts.");
    EXPECT_EQ(PromptText(), "Sign-in failed: cancelled");
}

#ifdef ORVEL_WITH_DEVSERVER
TEST_F(LoginRoadTest, WithoutASessionTheActivityPullGoesOnBehindTheMainScreen) {
    Build({.withServer = true});
    // The server fails the road's entry at once and holds every later one: no session, and the pull, which
    // first tries to enter again, gets no answer while it is held.
    orvel::test::Gate held;
    // Both counters are written in the server's handler while the test body reads them. The
    // handler can block on the gate as the frames go on, so the two run on different threads and
    // the counters are atomic.
    std::atomic<int> entries{0};
    std::atomic<int> released{0};
    m_server->Handle("brindle/entergame", [&](const orvel::test::GameServerFake::Received&) {
        // The first request skips the gate and fails at once; the second and later ones wait at
        // it. All of them end with status 500, so no session ever comes about.
        if (++entries > 1) {
            // The time limit keeps the handler from blocking forever if the test ends early on a
            // failed assertion.
            held.Wait(std::chrono::seconds(10));
            ++released;
        }
        return orvel::test::GameServerFake::Status(500);
    });
    StartUp(BaseLogin());
    log::Capture capture;
    Login()->OnStartButtonClick();
    ASSERT_TRUE(RunUntilEntered());
    ASSERT_TRUE(Player()->IsInGame()) << PromptText();
    // In the game after the road's own entry failed; the pull's entry has not ended (it is held) and did not
    // keep the login screen up.
    EXPECT_EQ(capture.Count("[Network] enter game failed"), 1u);
    EXPECT_TRUE(RunUntil([&] { return entries >= 2; })) << "the pull behind the main screen tries to enter again";
    // Opened after the second request was seen. Until here the pull was without an answer, which
    // shows that entering the game had not waited for it.
    held.Open();
    // The handler refers to the gate and the counters, which are locals of this test, so every
    // held request has to get past them before the test returns. The first request was never held:
    // three entries mean two releases.
    EXPECT_TRUE(RunUntil([&] { return released == entries - 1; }));
}

TEST_F(LoginRoadTest, WithASessionTheActivityListIsPulledBeforeTheGameIsEntered) {
    Build({.withServer = true});
    StartUp(BaseLogin());
    Login()->OnStartButtonClick();
    ASSERT_TRUE(RunUntilEntered());
    ASSERT_TRUE(Player()->IsInGame()) << PromptText();
    // No frame runs between the entry and this count, so the pull had already reached the server
    // when the game was entered.
    EXPECT_EQ(m_server->Count("brindle/getallactivitys"), 1u);
}

// A platform sign-in of a Google account (bound on the server to QT100, or to nobody) with a local save (or
// none), and the save choice answering `keepLocal`.
struct ReconcileRow {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    std::string name;
    std::string account;
    // No value means that there is no local save file at all. That differs from a save with an
    // empty user id, which exists but has no cloud user yet.
    std::optional<cfg::PBKxPlayer> local;
    // The answer held ready for the save choice. It has an effect in the rows that ask; elsewhere
    // the value is just a filler.
    bool keepLocal;
    bool asksChoice;
    // The cloud copy is read into the local save.
    bool syncs;
    // The user the account gets bound to: "" none, "new" the user the upload created.
    std::string binds;
    // The user the player enters as ("new": the created user) and the level.
    std::string entersAs;
    // Tells which save was entered, as the levels differ by origin: 7 is the cloud copy of QT100,
    // 5 its local save, 4 the save of QT200, 3 the save never uploaded, and 1 a new default save.
    int32_t level;
};

// Joins the helpers of the login road with the row as the test's parameter; it adds nothing of its
// own.
class ReconcileTest : public LoginRoadTest, public ::testing::WithParamInterface<ReconcileRow> {};

TEST_P(ReconcileTest, TheSavesOfASignInAreReconciled) {
    const ReconcileRow& r = GetParam();
    // The server knows two users. QT100 at level 7 owns the account "google-bound"; QT200 at level
    // 4 has no account. "google-new" is left out of the seed, and that makes it an unbound
    // account.
    tools::devserver::DevSeed seed;
    seed.users.push_back({.userId = "QT100", .player = Save("QT100", 7), .version = {}, .accounts = {}});
    seed.users.back().accounts.emplace_back().set_type(1);
    seed.users.back().accounts.back().set_account("google-bound");
    seed.users.push_back({.userId = "QT200", .player = Save("QT200", 4), .version = {}, .accounts = {}});
    // The local save has to be there before the start-up, so it is handed to Build together with
    // the seed.
    Build({.withServer = true, .seed = std::move(seed), .localSave = r.local});
    bool asked = false;
    LoginServices services = BaseLogin();
    services.signIn = [account = r.account](sdk::ESDKType) {
        return Task<LoginResult>::FromResult({.UserId = account});
    };
    services.chooseSave = [&asked, keep = r.keepLocal](net::EAccount, std::string) {
        // Notes that the choice was asked for and answers it at once, so the choice panel itself
        // takes no part in this test.
        asked = true;
        return Task<bool>::FromResult(keep);
    };
    StartUp(std::move(services));
    Tap(*Login()->GetUIRef<platform::ui::Button>("GoogleLoginButton")->GetGameObject());
    ASSERT_TRUE(RunUntilEntered());
    ASSERT_TRUE(Player()->IsInGame()) << PromptText();

    bool created = false;
    bool synced = false;
    std::string bound;
    // The road is judged by what the server received: CreatePack means a new user, GetPlayer a
    // read of the cloud copy, and BindAccount tells in its user id whom the account was bound to.
    for (const Orvel::PBReq& request : m_server->AccountRequests()) {
        created = created || request.type() == Orvel::PBReq::CreatePack;
        synced = synced || request.type() == Orvel::PBReq::GetPlayer;
        if (request.type() == Orvel::PBReq::BindAccount) {
            bound = request.user_id();
        }
    }
    const std::string user = Player()->UserId();
    EXPECT_EQ(asked, r.asksChoice);
    EXPECT_EQ(synced, r.syncs);
    EXPECT_EQ(created, r.binds == "new");
    // The id of a created user is made up by the server and cannot stand in the table. For "new"
    // the account must therefore be bound to the user the player entered as.
    EXPECT_EQ(bound, r.binds == "new" ? user : r.binds);
    if (r.entersAs == "new") {
        // A created user can be recognised just by what it is not: neither empty nor one of the
        // two seeded users.
        EXPECT_FALSE(user.empty());
        EXPECT_NE(user, "QT100");
        EXPECT_NE(user, "QT200");
    } else {
        EXPECT_EQ(user, r.entersAs);
    }
    EXPECT_EQ(Player()->Level(), r.level);
}

// The values follow the order of the fields. In BoundOtherUsersSaveCloudTaken, for example, the
// account belongs to QT100 and the local save to QT200, so the choice is asked; the answer false
// takes the cloud copy, nothing is bound, and the player enters as QT100 at level 7. With the
// answer true, the row before it stays QT200 at level 4 and reads nothing from the cloud.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReconcileTest,
    ::testing::Values(
        ReconcileRow{"UnboundNoLocalFile", "google-new", std::nullopt, true, false, false, "new", "new", 1},
        ReconcileRow{"UnboundLocalSaveNeverUploaded", "google-new", Save("", 3), true, false, false, "new", "new", 3},
        // The upload of a save that has a user compares its stamps with the cloud's and takes the cloud copy here.
        ReconcileRow{"UnboundLocalSaveOfAnotherUser", "google-new", Save("QT200", 4), true, false, true, "QT200",
                     "QT200", 4},
        ReconcileRow{"BoundNoLocalFile", "google-bound", std::nullopt, true, false, true, "", "QT100", 7},
        ReconcileRow{"BoundLocalSaveOfThatUser", "google-bound", Save("QT100", 5), true, false, false, "", "QT100", 5},
        ReconcileRow{"BoundOtherUsersSaveKept", "google-bound", Save("QT200", 4), true, true, false, "", "QT200", 4},
        ReconcileRow{"BoundOtherUsersSaveCloudTaken", "google-bound", Save("QT200", 4), false, true, true, "", "QT100",
                     7}),
    [](const ::testing::TestParamInfo<ReconcileRow>& info) { return info.param.name; });
#endif

} // namespace
} // namespace orvel::app::test
