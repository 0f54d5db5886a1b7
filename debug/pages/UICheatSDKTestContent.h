#pragma once
// The console's SDK test tab: buttons that drive the SDK facade by hand. Facebook sign-in, link and picture
// sharing; a store purchase of any product of the pay table (rows of five, labelled with the store product
// id); Google sign-in, beside the signing certificate fingerprint Google sign-in depends on. Each press
// starts its own test, which nobody waits for; its outcome or failure goes to the log, and the sign-in tests
// also show a toast: the user id on success, "SDK_Login_Fail" with the reason on failure.
//
//   controller.Register("SDK测试", std::make_shared<UICheatSDKTestContent>(&uiManager));
//   UICheatSDKTestContent::SetShareLink(settings.storeLink);   // the link the share test sends

#include "debug/content/UICheatBaseContent.h"
#include "platform/core/Task.h"
#include "sdk/core/SDKInterfaces.h"

#include "PBKxPay.pb.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::debug {

class UICheatSDKTestContent : public UICheatBaseContent {
public:
    static constexpr size_t kProductsPerRow = 5;
    static constexpr std::string_view kShareTitle = "123";
    static constexpr std::string_view kSharePicture = "1213";

    // Where the page finds the pay table and how it speaks (defaults: the UI services and `panels`).
    struct Sources {
        std::function<shell::ConfigManager*()> configs;
        // A toast; empty: none.
        std::function<void(std::string text)> toast;
        // The text of a "Match3" key; empty: the key itself.
        std::function<std::string(std::string_view key)> localize;
    };

    explicit UICheatSDKTestContent(ui::UIManager* panels = nullptr);
    explicit UICheatSDKTestContent(Sources sources);

    // The link the share test sends (the product's web page).
    static void SetShareLink(std::string link);
    static const std::string& ShareLink();

    // The pay rows in table order, cut into groups of kProductsPerRow.
    static std::vector<std::vector<const ::Orvel::Match3::Config::PBKxPay*>>
    ProductRows(const ::Orvel::Match3::Config::PBKxPays& pays);
    // The toast of a sign-in: the success text with the user id, "SDK_Login_Fail" with the reason when it
    // failed, nothing for an empty answer.
    static std::string LoginToast(const sdk::LoginResult& result, const Sources& sources);

    // The tests (each started, not awaited).
    platform::Task<void> OnLoginClick(sdk::ESDKType type) const;
    static platform::Task<void> OnFacebookShareLinkClick();
    static platform::Task<void> OnFacebookShareImageClick();
    static void OnFacebookExamplesClick();
    static platform::Task<void> OnPaymentClick(int32_t id, float price, std::string productId);

protected:
    void OnInit() override;

private:
    static platform::Task<void> Login(sdk::ESDKType type, Sources sources);

    Sources m_Sources;
};

} // namespace orvel::debug
