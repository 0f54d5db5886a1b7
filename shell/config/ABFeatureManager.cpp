/*
 * Decides whether a feature's A/B test is on, and hands the tests of a collection to the features
 * registered by experiment name. Registration gives a feature the address of the manager's clock
 * pointer, so a clock set later also reaches features registered earlier. Applying a collection
 * stores it with the player first, then keeps it and distributes its tests.
 */
#include "shell/config/ABFeatureManager.h"

#include "platform/core/Log.h"
#include "shell/config/IPlayerABTestStore.h"
#include "shell/time/TimeManager.h"

namespace orvel::shell {

namespace log = platform::log;

bool ABFeature::IsAbEnabledAt(int64_t unixSeconds) const {
    if (!m_feature) {
        return false;
    }
    const int64_t expiry = m_feature->expiredtime();
    // The expiry second itself is already off: with an expiry of 1000, second 999 is on and 1000
    // is off.
    return expiry <= 0 || unixSeconds < expiry;
}

bool ABFeature::IsAbEnabled() const {
    if (!m_feature) {
        return false;
    }
    if (m_feature->expiredtime() <= 0) {
        return true;
    }
    // Two levels can be null: the slot address until the feature is registered, and the clock in
    // the slot until SetGameClock.
    const TimeManager* clock = m_clock ? *m_clock : nullptr;
    return clock != nullptr && IsAbEnabledAt(clock->LocalTimeUtcNow2UnixTimeStamp());
}

bool ABFeatureManager::RegisterFeature(std::string_view experimentName, ABFeature& feature) {
    const auto [it, inserted] = m_featureDictionary.try_emplace(std::string(experimentName), &feature);
    if (!inserted) {
        log::Error("[ABTest] the experiment \"{}\" already has a feature; the second one is not registered",
                   experimentName);
        return false;
    }
    feature.m_clock = &m_clock;
    return true;
}

ABFeature* ABFeatureManager::FindFeature(std::string_view experimentName) const {
    const auto it = m_featureDictionary.find(experimentName);
    return it == m_featureDictionary.end() ? nullptr : it->second;
}

void ABFeatureManager::SetABFeatures(const pb::AbTestCollection& collection) {
    // A copy first: the collection may be the save record's own, which the store is about to replace.
    pb::AbTestCollection applied = collection;
    if (m_player != nullptr) {
        m_player->SetAbTest(applied);
    }
    m_abTestCollection = std::move(applied);
    // When two tests name the same experiment, the later one wins, because SetFeature overwrites.
    for (const auto& entry : m_abTestCollection.testcollection()) {
        const pb::ABTest& test = entry.value();
        if (ABFeature* feature = FindFeature(test.experimentname())) {
            feature->SetFeature(test);
        } else {
            log::Debug("[ABTest] test {} names the experiment \"{}\", which no feature has", entry.key(),
                       test.experimentname());
        }
    }
}

} // namespace orvel::shell
