#include "platform/ui/UITestSupport.h"
#include "player/PlayerFixture.h"

#include "debug/pages/UICheatSDKTestContent.h"
#include "debug/shell/UICheatUtility.h"
#include "platform/core/Log.h"
#include "platform/services/ShareStandIn.h"
#include "platform/services/SignInStandIn.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "sdk/FacebookSDK.h"
#include "sdk/GoogleSDK.h"
#include "sdk/core/SDK.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using platform::GameObject;
using platform::services::ServiceWorker;
using platform::services::ShareOptions;
using platform::services::ShareStandIn;
using platform::services::SignInOptions;
using platform::services::SignInStandIn;
using sdk::ESDKType;
using sdk::SDK;
namespace cfg = ::Orvel::Match3::Config;
using Services = std::map<std::string, std::string, std::less<>>;

namespace {

constexpr std::string_view kFingerprint = "AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01";

// Id, product id and price all follow from a 1-based index, so a test can predict each field:
// index 7 gives id 1007, product id "orvel.pay.1007" and price 0.99 * 7. A count of 0 gives an
// empty table.
cfg::PBKxPays Pays(int count) {
    cfg::PBKxPays pays;
    for (int i = 1; i <= count; ++i) {
        cfg::PBKxPay* pay = pays.add_pays();
        pay->set_id(1000 + i);
        pay->set_product_id("orvel.pay." + std::to_string(1000 + i));
        pay->set_price(0.99f * static_cast<float>(i));
    }
    return pays;
}

// One call of the purchase flow. The recorder fills it by position, so the field order has to
// match the order used there.
struct Purchase {
    int32_t id;
    float price;
    std::string productId;
    sdk::EPaymentSource source;
};

// The page over a pay table of 12 products, the Facebook wrapper over stepped sign-in and share stand-ins,
// and the Google wrapper with a signing fingerprint; toasts and purchases recorded.
class CheatSDKTestContentTest : public test::UITest {
protected:
    // Twelve products make two full rows of five and a last row of two, so the page shows both
    // full and partial rows.
    CheatSDKTestContentTest() : m_fixture({player::test::Table("PBKxPays", Pays(12))}) {
        m_fixture.MakeLoaded();
        UICheatSDKTestContent::SetShareLink("https://orvel.example/app");
    }
    ~CheatSDKTestContentTest() override {
        SDK::ResetForTests();
        UICheatSDKTestContent::SetShareLink("");
    }

    void RegisterWrappers(const Services& services) {
        SDK::ResetForTests();
        InstallPurchaseFlow();
        m_signIns.clear();
        for (const char* provider : {"facebook", "google"}) {
            auto options = SignInOptions::FromServices(provider, services, std::nullopt);
            options.mode = ServiceWorker::Mode::Stepped;
            m_signIns.push_back(std::make_unique<SignInStandIn>(options));
        }
        m_share = std::make_unique<ShareStandIn>(ShareOptions{.folder = m_fixture.folder / "share",
                                                              .sinkFolder = std::nullopt,
                                                              .error = "",
                                                              .mode = ServiceWorker::Mode::Stepped});
        SDK::Register<sdk::FacebookSDK>(m_facebookSink, m_signIns[0].get(), m_share.get());
        SDK::Register<sdk::GoogleSDK>(sdk::GoogleSDKOptions{
            .signIn = m_signIns[1].get(), .engine = &m_engine, .signatureSha1 = std::string(kFingerprint)});
    }

    void InstallPurchaseFlow() {
        SDK::SetPurchaseFlow([this](int32_t id, float price, std::string product, sdk::EPaymentSource source) {
            m_purchases.push_back({id, price, product, source});
            return platform::Task<SDK::PurchaseResult>::FromResult({true});
        });
    }

    // Replaces m_page and returns the object whose children are the page's rows. CreateContent
    // takes the page by reference, so the member keeps it alive while its buttons are pressed. The
    // localization knows the single key SDK_Login_Fail and returns any other key unchanged.
    GameObject* Build() {
        m_page = std::make_shared<UICheatSDKTestContent>(UICheatSDKTestContent::Sources{
            .configs = [this] { return m_fixture.configs.get(); },
            .toast = [this](std::string text) { m_toasts.push_back(std::move(text)); },
            .localize =
                [](std::string_view key) {
                    return key == "SDK_Login_Fail" ? std::string("Sign-in failed: {0}") : std::string(key);
                }});
        return UICheatUtility::CreateContent("SDK测试", MakeCanvas(), *m_page)->GetGameObject();
    }

    // Child 0 of a row is its title, and it is the title's object name that is collected, not its
    // displayed text.
    static std::vector<std::string> Titles(GameObject* content) {
        std::vector<std::string> titles;
        for (size_t i = 0; i < content->GetChildCount(); ++i) {
            titles.push_back(content->GetChild(i)->GetChild(0)->GetName());
        }
        return titles;
    }
    // The controls of a row after its title.
    static std::vector<std::string> Controls(GameObject* row) {
        std::vector<std::string> names;
        for (size_t i = 1; i < row->GetChildCount(); ++i) {
            names.push_back(row->GetChild(i)->GetName());
        }
        return names;
    }
    // A missing button is a fatal failure, but ASSERT_NE returns from this helper alone, so the
    // calling test goes on with nothing pressed.
    static void Press(GameObject* row, const std::string& name) {
        GameObject* button = row->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<platform::ui::Button>()->Press();
    }
    // The stand-ins answer and the continuations run.
    void Settle() {
        // Needs RegisterWrappers first, since m_share is null until then. The answers are released
        // before the frames run, so the continuations waiting on them have frames to finish in.
        for (const auto& signIn : m_signIns) {
            signIn->Worker().RunPending();
        }
        m_share->Worker().RunPending();
        m_engine.RunFrames(3);
    }

    player::test::PlayerFixture m_fixture;
    platform::services::ServiceSink m_facebookSink{"facebook", std::nullopt};
    std::vector<std::unique_ptr<SignInStandIn>> m_signIns;
    std::unique_ptr<ShareStandIn> m_share;
    std::shared_ptr<UICheatSDKTestContent> m_page;
    std::vector<std::string> m_toasts;
    std::vector<Purchase> m_purchases;
};

TEST(CheatSDKProductRowsTest, ProductsComeInRowsOfFiveInTableOrder) {
    struct Case {
        int products;
        std::vector<size_t> rows;
    };
    // 0 products give no row at all, not one empty row; 5 fill a row without opening a second; 6
    // put a single product into a new row.
    const std::vector<Case> cases = {{0, {}}, {1, {1}}, {5, {5}}, {6, {5, 1}}, {12, {5, 5, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.products);
        const cfg::PBKxPays pays = Pays(c.products);
        std::vector<size_t> sizes;
        // Runs on across the rows, so a swapped or doubled product breaks the sequence even where
        // the row sizes are right.
        int expectedId = 1001;
        for (const auto& row : UICheatSDKTestContent::ProductRows(pays)) {
            sizes.push_back(row.size());
            for (const cfg::PBKxPay* pay : row) {
                EXPECT_EQ(pay->id(), expectedId++);
            }
        }
        EXPECT_EQ(sizes, c.rows);
    }
}

TEST_F(CheatSDKTestContentTest, RowsHoldFacebookThePayTableAndGoogleWithItsFingerprint) {
    RegisterWrappers({});
    GameObject* content = Build();
    EXPECT_EQ(Titles(content),
              (std::vector<std::string>{"Facebook", "Google支付", "Google支付", "Google支付", "Google登陆"}));
    EXPECT_EQ(Controls(content->GetChild(0)), (std::vector<std::string>{"登陆", "分享链接", "分享图片", "Examples"}));
    // Children 1 to 3 are the pay table, so child 3 holds what is left after ten products.
    EXPECT_EQ(Controls(content->GetChild(3)), (std::vector<std::string>{"orvel.pay.1011", "orvel.pay.1012"}));
    GameObject* google = content->GetChild(4);
    ASSERT_EQ(google->GetChildCount(), 3u);
    EXPECT_EQ(google->GetChild(2)->GetComponent<platform::ui::Text>()->GetText(), kFingerprint);
}

TEST_F(CheatSDKTestContentTest, WithoutAGoogleWrapperTheFingerprintIsEmpty) {
    SDK::ResetForTests();
    GameObject* content = Build();
    // The Google row is still built and keeps its third child; only the text in it is empty.
    GameObject* google = content->GetChild(content->GetChildCount() - 1);
    EXPECT_EQ(google->GetChild(2)->GetComponent<platform::ui::Text>()->GetText(), "");
}

TEST_F(CheatSDKTestContentTest, LoginShowsTheUserIdOnSuccessAndTheReasonOnFailure) {
    struct Case {
        const char* name;
        const char* row;
        Services services;
        std::vector<std::string> toasts;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"Facebook account",
         "Facebook",
         {{"facebook_user_id", "fb-7"}},
         {"登陆成功: fb-7"},
         R"({"UserId":"fb-7","Error":""})"},
        {"Google account", "Google登陆", {{"google_user_id", "g-9"}}, {"登陆成功: g-9"}, R"("UserId":"g-9")"},
        {"a refused sign-in",
         "Facebook",
         {{"facebook_sign_in_error", "cancel:User cancelled"}},
         {"Sign-in failed: cancel:User cancelled"},
         R"("Error":"cancel:User cancelled")"},
        {"a throwing SDK",
         "Google登陆",
         {{"google_sign_in_throw", "DEVELOPER_ERROR"}},
         {"Sign-in failed: DEVELOPER_ERROR"},
         "Google login failed: DEVELOPER_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterWrappers(c.services);
        // The fixture lives through all cases, so toasts of the previous case would otherwise be
        // compared again.
        m_toasts.clear();
        GameObject* content = Build();
        GameObject* row = nullptr;
        for (size_t i = 0; i < content->GetChildCount(); ++i) {
            if (content->GetChild(i)->GetChild(0)->GetName() == c.row) {
                row = content->GetChild(i);
                break;
            }
        }
        ASSERT_NE(row, nullptr);
        // Opened after Build and before the press, so it covers what the press and its answer log
        // and nothing from building the page.
        platform::log::Capture log;
        Press(row, "登陆");
        Settle();
        EXPECT_EQ(m_toasts, c.toasts);
        // The answer is expected at Error level for successful sign-ins too, not just for refused
        // and throwing ones.
        EXPECT_TRUE(log.Contains(c.logged, platform::log::Level::Error));
    }
}

TEST(CheatSDKLoginToastTest, AnEmptyAnswerShowsNoToast) {
    // With neither a user id nor an error the toast text is empty; an error without a user id is
    // enough for the failure text.
    EXPECT_EQ(UICheatSDKTestContent::LoginToast({}, {}), "");
    EXPECT_EQ(UICheatSDKTestContent::LoginToast({.UserId = "", .Error = "12501:cancelled"}, {}), "SDK_Login_Fail")
        << "the key itself without a localization";
}

TEST_F(CheatSDKTestContentTest, LoginWithoutAHandlerShowsTheFailure) {
    SDK::ResetForTests();
    GameObject* content = Build();
    Press(content->GetChild(0), "登陆");
    m_engine.RunFrames(3);
    ASSERT_EQ(m_toasts.size(), 1u);
    // A search from position 0 with rfind can match only at the start, so this checks the prefix.
    EXPECT_EQ(m_toasts[0].rfind("Sign-in failed: ", 0), 0u) << m_toasts[0];
    EXPECT_NE(m_toasts[0].find("No Init"), std::string::npos) << m_toasts[0];
}

TEST_F(CheatSDKTestContentTest, SharesReachTheShareSheetAndFailuresAreOnlyLogged) {
    RegisterWrappers({});
    GameObject* facebook = Build()->GetChild(0);
    platform::log::Capture log;
    Press(facebook, "分享链接");
    Press(facebook, "分享图片");
    Settle();
    const std::filesystem::path link = m_fixture.folder / "share" / "link_1.txt";
    ASSERT_TRUE(std::filesystem::exists(link));
    std::ifstream in(link);
    const std::string shared((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(shared.find("https://orvel.example/app"), std::string::npos) << shared;
    EXPECT_TRUE(log.Contains("Facebook link share: shared"));
    EXPECT_TRUE(log.Contains("Facebook picture share: no such file")) << "the picture \"1213\" is no file";
    EXPECT_TRUE(m_toasts.empty());

    // Without a share handler the tests log and show nothing.
    SDK::ResetForTests();
    // The page is not rebuilt: the old buttons meet the reset SDK when pressed. Clearing the log
    // keeps the lines of the first half out of the checks below.
    log.Clear();
    Press(facebook, "分享链接");
    Press(facebook, "分享图片");
    Press(facebook, "Examples");
    m_engine.RunFrames(3);
    EXPECT_TRUE(log.Contains("Facebook link share failed", platform::log::Level::Error));
    EXPECT_TRUE(log.Contains("Facebook picture share failed", platform::log::Level::Error));
    EXPECT_TRUE(m_toasts.empty());
}

TEST_F(CheatSDKTestContentTest, EachProductPressStartsAPurchaseOfThatProduct) {
    RegisterWrappers({});
    GameObject* content = Build();
    // Child 0 is Facebook, so child 2 is the second pay row, with ids 1006 to 1010. The purchases
    // must arrive in the order of the presses, also across rows.
    Press(content->GetChild(2), "orvel.pay.1007");
    Press(content->GetChild(2), "orvel.pay.1007");
    Press(content->GetChild(1), "orvel.pay.1001");
    m_engine.RunFrames(2);
    ASSERT_EQ(m_purchases.size(), 3u);
    EXPECT_EQ(m_purchases[0].id, 1007);
    EXPECT_FLOAT_EQ(m_purchases[0].price, 0.99f * 7);
    EXPECT_EQ(m_purchases[0].productId, "orvel.pay.1007");
    EXPECT_EQ(m_purchases[0].source, sdk::EPaymentSource::None);
    EXPECT_EQ(m_purchases[1].id, 1007) << "two presses, two purchases";
    EXPECT_EQ(m_purchases[2].productId, "orvel.pay.1001");
}

} // namespace
