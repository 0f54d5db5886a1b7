/*
 * Drives sign-in, sharing and purchases of the SDK facade from buttons and reports how they end.
 * OnInit lays out the rows, taking the payment buttons from the pay table that Sources supplies. A
 * press starts a coroutine that awaits the SDK and catches standard exceptions itself, since its
 * task is dropped by the button. Sign-ins go through Login, which also raises a toast; the others
 * only write to the log. The share link lives in a context slot, not in the page, so it can be set
 * without a page at hand.
 */
#include "debug/pages/UICheatSDKTestContent.h"

#include "debug/toolkit/UICheatTextFit.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/RectTransform.h"
#include "sdk/GoogleSDK.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace orvel::debug {

namespace cfg = ::Orvel::Match3::Config;
using platform::GameObject;
using sdk::ESDKType;
using sdk::SDK;

namespace {

// Also stands in as the text itself when there is no localize function.
constexpr std::string_view kLoginFailKey = "SDK_Login_Fail";
constexpr std::string_view kLoginSuccess = "登陆成功: ";
constexpr platform::ui::Vector2 kButtonSize{100, 60};
// A product id ("orvel.pay.1001") takes two lines.
constexpr platform::ui::Vector2 kProductButtonSize{100, 90};

// The slot is requested by type, so the string is wrapped in a type of its own to keep it apart
// from other users of ContextSlot.
struct UICheatSDKTestContentShareLinkSettingSeam {
    std::string value;
};
std::string& ShareLinkSetting() {
    return platform::ContextSlot<UICheatSDKTestContentShareLinkSettingSeam>().value;
}

// The localized text is used as a format pattern, with the reason as its one argument.
std::string LoginFail(const UICheatSDKTestContent::Sources& sources, const std::string& reason) {
    const std::string text = sources.localize ? sources.localize(kLoginFailKey) : std::string(kLoginFailKey);
    return platform::l10n::Format(text, reason);
}

std::string Fingerprint() {
    // dynamic_cast gives null both for a null handler and for one of another class, so either case
    // ends in an empty string, as does a handler with no signature to report.
    const auto* google = dynamic_cast<const sdk::GoogleSDK*>(SDK::LoginHandler(ESDKType::Google));
    return google != nullptr ? google->GetSignatureSHA1().value_or("") : std::string();
}

} // namespace

// The toast and localize functions hold panels as a plain pointer, and Login copies them, so a
// non-null panels must outlive the page and its pending sign-ins. With null there is no toast and
// a key stands for its own text. The configs are looked up at each call.
UICheatSDKTestContent::UICheatSDKTestContent(ui::UIManager* panels)
    : UICheatSDKTestContent(Sources{.configs = [] { return ui::UIServices::Configs(); },
                                    .toast =
                                        [panels](std::string text) {
                                            if (panels != nullptr) {
                                                panels->ShowTip(std::move(text));
                                            }
                                        },
                                    .localize =
                                        [panels](std::string_view key) {
                                            return panels != nullptr ? panels->Localize(key) : std::string(key);
                                        }}) {}

UICheatSDKTestContent::UICheatSDKTestContent(Sources sources) : m_Sources(std::move(sources)) {}

void UICheatSDKTestContent::SetShareLink(std::string link) {
    ShareLinkSetting() = std::move(link);
}

const std::string& UICheatSDKTestContent::ShareLink() {
    return ShareLinkSetting();
}

// The rows point into pays and own nothing, so the table must stay alive and unchanged while they
// are used. Twelve products give rows of 5, 5 and 2; an empty table gives no rows.
std::vector<std::vector<const cfg::PBKxPay*>> UICheatSDKTestContent::ProductRows(const cfg::PBKxPays& pays) {
    std::vector<std::vector<const cfg::PBKxPay*>> rows;
    for (const cfg::PBKxPay& pay : pays.pays()) {
        // The empty test has to come first, because back() on an empty vector is undefined.
        if (rows.empty() || rows.back().size() == kProductsPerRow) {
            rows.emplace_back();
        }
        rows.back().push_back(&pay);
    }
    return rows;
}

// A user id wins over an error when both are set. The empty string returned when both are empty
// tells Login to show nothing.
std::string UICheatSDKTestContent::LoginToast(const sdk::LoginResult& result, const Sources& sources) {
    if (!result.UserId.empty()) {
        return std::string(kLoginSuccess) + result.UserId;
    }
    return result.Error.empty() ? std::string() : LoginFail(sources, result.Error);
}

// Takes its sources by value and is static, so the coroutine frame holds its own copy and a
// sign-in that answers late does not touch the page that started it.
platform::Task<void> UICheatSDKTestContent::Login(ESDKType type, Sources sources) {
    std::string failure;
    try {
        const sdk::LoginResult result = co_await SDK::LoginAsync(type);
        if (const std::string toast = LoginToast(result, sources); !toast.empty() && sources.toast) {
            sources.toast(toast);
        }
        // The ordered variant keeps UserId ahead of Error in the logged text.
        const nlohmann::ordered_json json = {{"UserId", result.UserId}, {"Error", result.Error}};
        platform::log::Error("[Cheat] {} login: {}", sdk::ToString(type), json.dump());
        co_return;
    } catch (const std::exception& e) {
        // The text is copied because what() belongs to the exception, which is gone once the
        // handler ends; the reporting happens below.
        failure = e.what();
    }
    platform::log::Error("[Cheat] {} login failed: {}", sdk::ToString(type), failure);
    if (sources.toast) {
        sources.toast(LoginFail(sources, failure));
    }
}

platform::Task<void> UICheatSDKTestContent::OnLoginClick(ESDKType type) const {
    return Login(type, m_Sources);
}

// Reads the link when pressed, so a SetShareLink made after the page was built still counts. An
// empty Error in the answer is taken as success.
platform::Task<void> UICheatSDKTestContent::OnFacebookShareLinkClick() {
    try {
        const sdk::ShareResult result = co_await SDK::ShareLinkAsync(
            ESDKType::Facebook, ShareLink(), std::string(kShareTitle), std::string(kShareTitle));
        platform::log::Info("[Cheat] Facebook link share: {}", result.Error.empty() ? "shared" : result.Error);
    } catch (const std::exception& e) {
        platform::log::Error("[Cheat] Facebook link share failed: {}", e.what());
    }
}

platform::Task<void> UICheatSDKTestContent::OnFacebookShareImageClick() {
    try {
        const sdk::ShareResult result = co_await SDK::ShareImageAsync(ESDKType::Facebook, std::string(kSharePicture));
        platform::log::Info("[Cheat] Facebook picture share: {}", result.Error.empty() ? "shared" : result.Error);
    } catch (const std::exception& e) {
        platform::log::Error("[Cheat] Facebook picture share failed: {}", e.what());
    }
}

void UICheatSDKTestContent::OnFacebookExamplesClick() {
    // This build has one scene and no Facebook examples to load.
    platform::log::Warning("[Cheat] no Facebook examples scene \"MainMenu\" in this build");
}

// The product id comes by value so that it lives in the coroutine frame across the await,
// independent of the button that supplied it. A refused purchase is an ordinary result with a
// failKey; only a thrown failure reaches the catch.
platform::Task<void> UICheatSDKTestContent::OnPaymentClick(int32_t id, float price, std::string productId) {
    try {
        const SDK::PurchaseResult result = co_await SDK::Purchase(id, price, productId, sdk::EPaymentSource::None);
        platform::log::Info("[Cheat] purchase {} ({}): {}", id, productId, result.success ? "bought" : result.failKey);
    } catch (const std::exception& e) {
        platform::log::Error("[Cheat] purchase {} failed: {}", id, e.what());
    }
}

void UICheatSDKTestContent::OnInit() {
    Field("Facebook", [&](GameObject* row) {
        Button(
            row, kButtonSize, [this] { OnLoginClick(ESDKType::Facebook); }, Fixed("登陆"));
        Button(
            row, kButtonSize, [] { OnFacebookShareLinkClick(); }, Fixed("分享链接"));
        Button(
            row, kButtonSize, [] { OnFacebookShareImageClick(); }, Fixed("分享图片"));
        Button(row, kButtonSize, OnFacebookExamplesClick, Fixed("Examples"));
    });
    // Either the function or its result may be absent. The payment rows are then left out, and the
    // Google sign-in row below is still built.
    shell::ConfigManager* configs = m_Sources.configs ? m_Sources.configs() : nullptr;
    if (const cfg::PBKxPays* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr) {
        for (const std::vector<const cfg::PBKxPay*>& products : ProductRows(*pays)) {
            GameObject* payRow = Field("Google支付", [&](GameObject* row) {
                for (const cfg::PBKxPay* pay : products) {
                    // Id, price and product id are copied into the callback, so a later press does
                    // not depend on the row vector, which ends with this loop, or on the table
                    // entry.
                    Button(
                        row, kProductButtonSize,
                        [id = pay->id(), price = pay->price(), product = pay->product_id()] {
                            OnPaymentClick(id, price, product);
                        },
                        Fixed(pay->product_id()));
                }
            });
            // The row stands as high as its two-line buttons.
            payRow->GetComponent<platform::ui::RectTransform>()->SetSizeDelta({0.0f, kProductButtonSize.y});
            payRow->GetComponent<platform::ui::LayoutElement>()->SetPreferredHeight(kProductButtonSize.y);
        }
    }
    Field("Google登陆", [&](GameObject* row) {
        Button(
            row, kButtonSize, [this] { OnLoginClick(ESDKType::Google); }, Fixed("登陆"));
        // The fingerprint is read once, while the row is built, and does not follow later changes.
        Text(row, {500, 60}, Fixed(Fingerprint()))->GetGameObject()->AddComponent<UICheatTextFit>();
    });
}

} // namespace orvel::debug
