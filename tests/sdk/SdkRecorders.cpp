/*
 * Connects the analytics and attribution wrappers to in-memory recorders and turns what they
 * recorded into short strings for comparison. Construction loads the token table before it
 * registers the wrappers, and the summaries need that table to turn tokens back into event names.
 * The facade and the table are shared by the whole process, so the destructor resets both.
 */
#include "sdk/SdkRecorders.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "sdk/AdjustSDK.h"
#include "sdk/ThinkingAnalyticsSDK.h"
#include "sdk/core/SDK.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvel::sdk::test {

using analytics::AdjustEventToken;

SdkRecorders::SdkRecorders() {
    std::ifstream in(std::filesystem::path(ORVEL_SOURCE_DIR) / "content/Analytics/AdjustEventTokens.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    EXPECT_TRUE(AdjustEventToken::Load(text.str(), &error)) << error;
    Register();
}

SdkRecorders::~SdkRecorders() {
    // The registered wrappers refer to members of this object, so they have to go before those
    // members do.
    SDK::ResetForTests();
    AdjustEventToken::ResetForTests();
}

void SdkRecorders::Register() {
    SDK::ResetForTests();
    // The callbacks capture this, so the object must stay where it is while registered.
    SDK::Register<AdjustSDK>(
        attribution, AdjustEventStore{.has = [this](std::string_view t) { return once.contains(std::string(t)); },
                                      .save = [this](std::string_view t) { once.emplace(t); }});
    SDK::Register<ThinkingAnalyticsSDK>(analytics);
}

void SdkRecorders::Clear() {
    analytics.ClearLines();
    attribution.Sink().ClearLines();
    // With the marks gone, a once-only event can be recorded again.
    once.clear();
}

std::vector<std::string> SdkRecorders::PaymentActions() const {
    std::vector<std::string> actions;
    for (const auto& line : analytics.Lines()) {
        if (line["name"] == "payment") {
            const auto& params = line["params"];
            std::string action = params["action"];
            // A missing, non-string or empty id leaves the bare action, "on" as against "success
            // GPA.1".
            if (params.contains("order_id") && params["order_id"].is_string() && params["order_id"] != "") {
                action += " " + params["order_id"].get<std::string>();
            }
            actions.push_back(action);
        }
    }
    return actions;
}

std::vector<std::string> SdkRecorders::Attribution() const {
    std::vector<std::string> names;
    for (const auto& line : attribution.Sink().Lines()) {
        std::string name = AdjustEventToken::GetEventName(line["name"].get<std::string>());
        if (line["params"].contains("revenue")) {
            // Two decimals keep the comparison free of floating-point noise: 4.99 gives
            // "Payment_Complete 4.99".
            name += fmt::format(" {:.2f}", line["params"]["revenue"].get<double>());
        }
        names.push_back(name);
    }
    return names;
}

} // namespace orvel::sdk::test
