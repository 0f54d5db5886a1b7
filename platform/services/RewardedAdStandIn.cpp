/*
 * Plays out a rewarded ad as jobs on one worker: Load sets m_loaded from the configured fill, and
 * Show uses that flag up, waits for the play time and reports an outcome. Because the jobs run in
 * posting order, a Show posted right after a Load sees its result. m_mutex guards m_loaded and
 * m_sink, which the worker writes and other threads read through IsLoaded and Lines.
 */
#include "platform/services/RewardedAdStandIn.h"

#include "platform/core/Log.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace orvel::platform::services {
namespace {

std::string_view OutcomeText(AdOutcome outcome) {
    switch (outcome) {
    case AdOutcome::Watched:
        return "watched";
    case AdOutcome::Skipped:
        return "skipped";
    // Leaves the switch for the return below, so that the function returns a text on every path.
    case AdOutcome::NoFill:
        break;
    }
    return "no_fill";
}

} // namespace

RewardedAdOptions RewardedAdOptions::FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                                  std::optional<std::filesystem::path> sinkFolder) {
    RewardedAdOptions options;
    options.sinkFolder = std::move(sinkFolder);
    if (const auto it = services.find("ads_fill"); it != services.end()) {
        options.fill = it->second != "none";
    }
    if (const auto it = services.find("ads_skip"); it != services.end()) {
        options.skip = it->second == "true";
    }
    if (const auto it = services.find("ads_play_seconds"); it != services.end()) {
        char* end = nullptr;
        const double seconds = std::strtod(it->second.c_str(), &end);
        // The first two tests refuse an empty value and trailing text such as "3s". The range also
        // refuses "nan" and "inf", which strtod accepts, so the sleep in Show is bounded.
        if (end != it->second.c_str() && *end == '\0' && seconds >= 0.0 && seconds <= 120.0) {
            options.playSeconds = seconds;
        } else {
            log::Warning("[services] ads_play_seconds should be 0 to 120 seconds; 3 kept");
        }
    }
    return options;
}

RewardedAdStandIn::RewardedAdStandIn(RewardedAdOptions options)
    : m_options(std::move(options)), m_sink("ads", m_options.sinkFolder), m_worker(m_options.mode) {}

void RewardedAdStandIn::Load(std::function<void(bool)> done) {
    m_worker.Post([this, done = std::move(done)] {
        {
            std::lock_guard lock(m_mutex);
            m_loaded = m_options.fill;
            m_sink.Record("load", "rewarded", nlohmann::ordered_json{{"filled", m_loaded}});
        }
        if (done) {
            done(m_options.fill);
        }
    });
}

bool RewardedAdStandIn::IsLoaded() const {
    std::lock_guard lock(m_mutex);
    return m_loaded;
}

void RewardedAdStandIn::Show(std::function<void(AdOutcome)> done) {
    m_worker.Post([this, done = std::move(done)] {
        bool loaded = false;
        {
            std::lock_guard lock(m_mutex);
            // Reads and clears the flag in one locked step: after one Load, the first of two Shows
            // plays and the second gets NoFill.
            loaded = std::exchange(m_loaded, false);
        }
        AdOutcome outcome = AdOutcome::NoFill;
        if (loaded) {
            // A skip closes the ad half way.
            const double seconds = m_options.skip ? m_options.playSeconds / 2 : m_options.playSeconds;
            // The sleep is outside the lock so that IsLoaded and Lines do not wait for the ad;
            // with 3 seconds and a skip it lasts 1.5. Stepped mode does not sleep, as its jobs run
            // on the caller's thread.
            if (m_options.mode == ServiceWorker::Mode::Thread && seconds > 0.0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            }
            outcome = m_options.skip ? AdOutcome::Skipped : AdOutcome::Watched;
        }
        {
            std::lock_guard lock(m_mutex);
            m_sink.Record("show", "rewarded", nlohmann::ordered_json{{"outcome", OutcomeText(outcome)}});
        }
        // Called with the lock released, so the callback can ask IsLoaded or post the next Load.
        if (done) {
            done(outcome);
        }
    });
}

std::vector<nlohmann::ordered_json> RewardedAdStandIn::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_sink.Lines();
}

} // namespace orvel::platform::services
