#pragma once
// The rewarded video's desktop stand-in: an ad loads (or finds no fill), then plays for a set time and
// ends watched or skipped. Answers come on the worker thread. It knows nothing of the game.
//
//   RewardedAdStandIn ads(RewardedAdOptions::FromServices(settings.services, data / "services"));
//   ads.Load([](bool filled) { ... });
//   ads.Show([](AdOutcome outcome) { ... });      // after the play time
//
// Settings ("services"): "ads_fill" = "none" (no ad to show), "ads_skip" = "true" (the player closes it
// early: no reward), "ads_play_seconds" = the play time (default 3).

#include "platform/services/ServiceSink.h"
#include "platform/services/ServiceWorker.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace orvel::platform::services {

enum class AdOutcome { Watched, Skipped, NoFill };

struct RewardedAdOptions {
    bool fill = true;
    bool skip = false;
    double playSeconds = 3.0;
    std::optional<std::filesystem::path> sinkFolder{};
    ServiceWorker::Mode mode = ServiceWorker::Mode::Thread;

    static RewardedAdOptions FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                          std::optional<std::filesystem::path> sinkFolder);
};

class RewardedAdStandIn {
public:
    explicit RewardedAdStandIn(RewardedAdOptions options);

    void Load(std::function<void(bool filled)> done);
    bool IsLoaded() const;
    // Without a loaded ad: NoFill at once (on the worker). A shown ad is used up.
    void Show(std::function<void(AdOutcome)> done);

    ServiceWorker& Worker() { return m_worker; }
    std::vector<nlohmann::ordered_json> Lines() const;

private:
    RewardedAdOptions m_options;
    mutable std::mutex m_mutex;
    bool m_loaded = false;
    ServiceSink m_sink;
    ServiceWorker m_worker; // last: its thread stops before the state above goes
};

} // namespace orvel::platform::services
