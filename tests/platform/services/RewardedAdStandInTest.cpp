#include "platform/services/RewardedAdStandIn.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvel::platform::services {
namespace {

using Services = std::map<std::string, std::string, std::less<>>;

TEST(RewardedAdStandIn, AnAdIsWatchedSkippedOrNotFilledAsConfigured) {
    struct Case {
        Services services;
        bool filled;
        AdOutcome first;
    };
    const Case cases[] = {
        {{{"ads_play_seconds", "0"}}, true, AdOutcome::Watched},
        {{{"ads_play_seconds", "0"}, {"ads_skip", "true"}}, true, AdOutcome::Skipped},
        {{{"ads_fill", "none"}}, false, AdOutcome::NoFill},
    };
    for (const Case& c : cases) {
        auto options = RewardedAdOptions::FromServices(c.services, std::nullopt);
        options.mode = ServiceWorker::Mode::Stepped;
        RewardedAdStandIn ads(options);
        std::optional<bool> filled;
        std::vector<AdOutcome> outcomes;
        ads.Load([&](bool f) { filled = f; });
        ads.Show([&](AdOutcome o) { outcomes.push_back(o); });
        ads.Show([&](AdOutcome o) { outcomes.push_back(o); }); // used up
        ads.Worker().WaitIdle();
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(outcomes, (std::vector<AdOutcome>{c.first, AdOutcome::NoFill}));
    }
}

TEST(RewardedAdStandIn, AnAdPlaysForItsTimeOnTheWorker) {
    RewardedAdStandIn ads(RewardedAdOptions::FromServices({{"ads_play_seconds", "0.2"}}, std::nullopt));
    const auto start = std::chrono::steady_clock::now();
    std::optional<AdOutcome> outcome;
    ads.Load({});
    ads.Show([&](AdOutcome o) { outcome = o; });
    ads.Worker().WaitIdle();
    EXPECT_EQ(outcome, AdOutcome::Watched);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
}

} // namespace
} // namespace orvel::platform::services
