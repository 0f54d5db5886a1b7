#pragma once
// A/B features: parts of the game that behave differently per server test group.
//
// A feature registers under an experiment name; applying a collection of tests hands each feature the test
// that names its experiment, and the feature asks IsAbEnabled whether its variant is on. The collections
// come from the save record (at load), the server's reply to the test request, or the local fallback.
//
//   ABFeatureManager manager;
//   manager.RegisterFeature("LvTest", levelProvider);
//   manager.SetGameClock(&playerData.LocalTimeNow());
//   manager.SetABFeatures(reply.results());
//
// Main thread only.

#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

class IPlayerABTestStore;
class TimeManager;

class ABFeature {
public:
    virtual ~ABFeature() = default;

    void SetFeature(const pb::ABTest& test) { m_feature = test; }
    // The test assigned to the feature, or null.
    const pb::ABTest* Feature() const { return m_feature ? &*m_feature : nullptr; }

    // On while a test is assigned and not expired on the game clock: an `ExpiredTime` of 0 or below never
    // expires; otherwise the test is on while the clock's Unix second is below it. Without a game clock a
    // test that expires counts as off, since its expiry cannot be told.
    bool IsAbEnabled() const;
    // The same at a given Unix second.
    bool IsAbEnabledAt(int64_t unixSeconds) const;

private:
    friend class ABFeatureManager;
    std::optional<pb::ABTest> m_feature;
    const TimeManager* const* m_clock = nullptr; // the manager's clock slot
};

class ABFeatureManager {
public:
    static constexpr std::string_view kLevelTestExperiment = "LvTest";

    ABFeatureManager() = default;
    ABFeatureManager(const ABFeatureManager&) = delete;
    ABFeatureManager& operator=(const ABFeatureManager&) = delete;

    // Adds the feature (not owned; it must outlive the manager's use). A name registered twice is refused
    // with an error line and false.
    bool RegisterFeature(std::string_view experimentName, ABFeature& feature);

    // Stores the collection in the save record (through the player store, when there is one), keeps it, and
    // hands each test, in collection order, to the feature registered under its `ExperimentName`. A test
    // whose experiment has no feature is skipped; a feature that no test names keeps its test.
    void SetABFeatures(const pb::AbTestCollection& collection);
    const pb::AbTestCollection& AbTestCollection() const { return m_abTestCollection; }

    // --- collaborators ---
    // The player state's store of the tests; null: none yet (collections are applied, not stored).
    void SetPlayerStore(IPlayerABTestStore* store) { m_player = store; }
    IPlayerABTestStore* PlayerStore() const { return m_player; }
    // The game clock that test expiry is read on (the player state's); null: none yet.
    void SetGameClock(const TimeManager* clock) { m_clock = clock; }

    ABFeature* FindFeature(std::string_view experimentName) const;

private:
    std::map<std::string, ABFeature*, std::less<>> m_featureDictionary;
    pb::AbTestCollection m_abTestCollection;
    IPlayerABTestStore* m_player = nullptr;
    const TimeManager* m_clock = nullptr;
};

} // namespace orvel::shell
