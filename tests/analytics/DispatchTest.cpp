/*
 * Drives the SDK facade with fake and sink-backed back ends and checks which records reach which
 * of them. Two tests register fakes that log into a vector, to show that a back end that throws
 * does not silence its neighbours and that one whose start fails is not kept. The others call
 * RegisterWrappers and read the JSON lines left in the thinking, firebase, facebook and
 * attribution sinks. Back ends must be registered before the sends being checked, and state kept
 * between calls, such as sentOnce, decides what a repeated send does.
 */
#include "analytics/AnalyticsFixture.h"

#include "analytics/SdkHooks.h"
#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/records/OnboardingEvents.h"
#include "sdk/FirebaseSDK.h"
#include "sdk/ThinkingAnalyticsSDK.h"

#include <stdexcept>

namespace orvel::analytics::test {
namespace {

using sdk::ESDKType;
using sdk::SDK;

// A back end that throws from every call, or records the event names it got.
class FakeBackEnd : public sdk::ISDKWrapper, public sdk::IBI {
public:
    FakeBackEnd(ESDKType type, bool throws, std::vector<std::string>& log)
        : m_type(type), m_throws(throws), m_log(log) {}
    ESDKType Type() const override { return m_type; }
    void SendEvent(const sdk::IEventData& eventData) override { Note("event " + eventData.EventName()); }
    void SendUserInfo(const sdk::IEventData&) override { Note("user info"); }
    void SendLogin(std::string_view userId) override { Note("login " + std::string(userId)); }

private:
    // Throws before it logs, so a failing fake leaves no entry. A working one writes its type as a
    // number and then the record, as in "0 event set".
    void Note(std::string what) {
        if (m_throws) {
            throw std::runtime_error("back end down");
        }
        m_log.push_back(fmt::format("{} {}", static_cast<int>(m_type), what));
    }
    ESDKType m_type;
    bool m_throws;
    // A reference, so that several fakes write into one vector and their relative order can be
    // compared. The vector has to outlive the calls made to them.
    std::vector<std::string>& m_log;
};

class ThrowingInit : public FakeBackEnd {
public:
    using FakeBackEnd::FakeBackEnd;
    // Fails whatever the throws argument says, because the failure under test lies in the start
    // and not in a send.
    void Init() override { throw std::runtime_error("no service"); }
};

TEST_F(AnalyticsTest, AThrowingBackEndAtEachPositionLeavesTheOthersTheirRecord) {
    for (int throwing = 0; throwing < 3; ++throwing) {
        SCOPED_TRACE(throwing);
        // Registering a kind twice throws std::logic_error, so without this reset the second round
        // would stop at its first Register call.
        SDK::ResetForTests();
        SDK::SetHooks(MakeSdkHooks());
        std::vector<std::string> log;
        const ESDKType kinds[] = {ESDKType::Default, ESDKType::Google, ESDKType::Appsflyer};
        for (int i = 0; i < 3; ++i) {
            SDK::Register<FakeBackEnd>(kinds[i], i == throwing, log);
        }
        // User info goes out only when there is player data, so the player is loaded before the
        // three sends.
        LoadPlayer();
        OnboardingEvents::SendSet("level_music_off");
        SDK::SendLogin("u-1");
        SDK::SendUserInfo();
        std::vector<std::string> expected;
        // Records form the outer loop and back ends the inner one, because a send visits the back
        // ends in registration order before the next send starts. With throwing at 1, the first
        // and third back ends log the event, then the login, then the user info.
        for (const std::string what : {"event set", "login u-1", "user info"}) {
            for (int i = 0; i < 3; ++i) {
                if (i != throwing) {
                    expected.push_back(fmt::format("{} {}", static_cast<int>(kinds[i]), what));
                }
            }
        }
        EXPECT_EQ(log, expected);
    }
}

TEST_F(AnalyticsTest, EachWrapperGetsEachRecordInItsForm) {
    RegisterWrappers();
    OnboardingEvents::SendLogin(true, 840);
    ASSERT_EQ(thinking.Lines().size(), 1u);
    ASSERT_EQ(firebase.Lines().size(), 1u);
    ASSERT_EQ(facebook.Lines().size(), 1u);
    EXPECT_EQ(thinking.Lines()[0]["op"], "track");
    EXPECT_EQ(firebase.Lines()[0]["op"], "log_event");
    EXPECT_EQ(facebook.Lines()[0]["op"], "app_event");
    // The 19 common keys plus connect and login_time make 21.
    EXPECT_EQ(ParamKeys(facebook.Lines()[0]).size(), 21u);
    EXPECT_EQ(ParamKeys(firebase.Lines()[0]).size(), 21u);
    // The 36 equals the size of the user property record checked in the next test, and the final 2
    // are the event's own keys.
    EXPECT_EQ(ParamKeys(thinking.Lines()[0]).size(), 19u + 36u + 1u + 2u);
    EXPECT_EQ(thinking.Lines()[0]["params"]["connect"], "success");
    // Firebase parameters form a list and are read by index: 0 to 18 are common, 19 is connect and
    // 20 is login_time.
    EXPECT_EQ(firebase.Lines()[0]["params"][20]["login_time"], 840);

    // Firebase unavailable: dropped before any fill; the others still get the record.
    firebase.SetAvailable(false);
    OnboardingEvents::SendLogin(false, 12);
    EXPECT_EQ(firebase.Lines().size(), 1u);
    EXPECT_EQ(thinking.Lines().size(), 2u);
    EXPECT_EQ(facebook.Lines().size(), 2u);
}

TEST_F(AnalyticsTest, UserPropertiesGoOnlyToThinkingAnalyticsAndOnlyWithPlayerData) {
    RegisterWrappers();
    SDK::SendUserInfo();
    EXPECT_TRUE(thinking.Lines().empty());
    LoadPlayer();
    SDK::SendUserInfo();
    ASSERT_EQ(thinking.Lines().size(), 1u);
    EXPECT_EQ(thinking.Lines()[0]["op"], "user_set");
    EXPECT_EQ(ParamKeys(thinking.Lines()[0]).size(), 36u);
    EXPECT_TRUE(firebase.Lines().empty());
    EXPECT_TRUE(facebook.Lines().empty());
}

TEST_F(AnalyticsTest, RegistrationRefusesATwiceRegisteredKindAndAFailedStart) {
    std::vector<std::string> log;
    SDK::Register<FakeBackEnd>(ESDKType::Default, false, log);
    EXPECT_THROW(SDK::Register<FakeBackEnd>(ESDKType::Default, false, log), std::logic_error);
    // The exception from Init reaches the caller of Register, and the kind must not count as
    // registered afterwards.
    EXPECT_THROW(SDK::Register<ThrowingInit>(ESDKType::Google, false, log), std::runtime_error);
    EXPECT_FALSE(SDK::IsRegistered(ESDKType::Google));
    OnboardingEvents::SendSet("scene_sound_on");
    EXPECT_EQ(log, std::vector<std::string>{"0 event set"});
}

class AttributionDispatchTest : public AnalyticsTest {
protected:
    std::vector<std::string> Tracked() const {
        std::vector<std::string> tokens;
        for (const auto& line : attribution.Sink().Lines()) {
            tokens.push_back(line["params"]["token"]);
        }
        return tokens;
    }
    // Names seen by Facebook, the mirror of the attribution events. The attribution sink holds
    // tokens instead, so the two lists are compared separately.
    std::vector<std::string> Mirrored() const {
        std::vector<std::string> names;
        for (const auto& line : facebook.Lines()) {
            names.push_back(line["name"]);
        }
        return names;
    }
};

TEST_F(AttributionDispatchTest, OnceOnlyEvents) {
    // No wrapper: nothing, and nothing recorded.
    SDK::SendAdjustEvent(Token("Login"), true);
    EXPECT_TRUE(sentOnce.empty());

    RegisterWrappers();
    const std::string login = Token("Login");
    const std::string joined = Token("Join_Alliance");
    // Six calls follow and four are tracked: the empty token is dropped, the login token passes
    // twice because it is not once-only, and the second Join_Alliance is held back by sentOnce.
    SDK::SendAdjustEvent("", true);
    SDK::SendAdjustEvent(login, false);
    SDK::SendAdjustEvent(login, false);
    SDK::SendAdjustEvent(joined, true);
    SDK::SendAdjustEvent(joined, true);
    SDK::SendAdjustEvent("zz9zz9", true); // a token without a name: tracked, not mirrored
    EXPECT_EQ(Tracked(), (std::vector<std::string>{login, login, joined, "zz9zz9"}));
    EXPECT_EQ(sentOnce, (std::vector<std::string>{joined, "zz9zz9"}));
    EXPECT_EQ(Mirrored(), (std::vector<std::string>{"Login", "Login", "Join_Alliance"}));
    EXPECT_EQ(facebook.Lines()[0]["params"]["eventValue"], 0);
}

TEST_F(AttributionDispatchTest, RevenueEventsMirrorTheCents) {
    RegisterWrappers();
    SDK::SendAdjustPurchaseEvent("", 4.99f, "USD", "o-1");
    SDK::SendAdjustPurchaseEvent(Token("Payment_Complete"), 4.99f, "USD", "o-2");
    ASSERT_EQ(attribution.Sink().Lines().size(), 1u);
    EXPECT_EQ(attribution.Sink().Lines()[0]["params"]["currency"], "USD");
    EXPECT_EQ(attribution.Sink().Lines()[0]["params"]["order_id"], "o-2");
    ASSERT_EQ(facebook.Lines().size(), 1u);
    EXPECT_EQ(facebook.Lines()[0]["name"], "Payment_Complete");
    // The float 4.99f lies slightly below 4.99, so a hundred times it truncates to 498 and not
    // 499.
    EXPECT_EQ(facebook.Lines()[0]["params"]["eventValue"], 498);
    // The parameter list form of the mirror is empty.
    EXPECT_TRUE(firebase.Lines()[0]["params"].empty());
}

TEST_F(AttributionDispatchTest, TotalPaymentEventsGoOncePerThreshold) {
    RegisterWrappers();
    // A total of 2.36 reaches the 10, 118 and 236 thresholds, the last one exactly. The second
    // call must add no token.
    LoadPlayer().Data()->set_total_payment_prices(2.36f);
    SDK::SendTotalPaymentEvents();
    SDK::SendTotalPaymentEvents();
    EXPECT_EQ(Tracked(), (std::vector<std::string>{Token("TotalPayment_10"), Token("TotalPayment_118"),
                                                   Token("TotalPayment_236")}));
}

} // namespace
} // namespace orvel::analytics::test
