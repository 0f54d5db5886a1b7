#pragma once
// Fixtures of the shell service tests: A/B test records, a player store fake, table assets and a device
// over a temporary folder.

#include "platform/device/Device.h"
#include "shell/common/IAdjustEventNames.h"
#include "shell/config/IPlayerABTestStore.h"
#include "support/AssetFixture.h"

#include <google/protobuf/message.h>

#include "PBUser.pb.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::shell::test {

pb::ABTest MakeTest(std::string experiment, std::string treatment, int64_t expiredTime = -1);
pb::AbTestCollection MakeCollection(const std::vector<std::pair<std::string, pb::ABTest>>& tests);

// Stands in for the player state: keeps what it is given, as the save record would.
class FakePlayerStore : public IPlayerABTestStore {
public:
    void SetAbTest(const pb::AbTestCollection& collection) override;
    // As the player state does: the "LvTest" test under key "1" becomes Local / main, never expiring.
    void SetLocalLevelABTest() override;
    const pb::AbTestCollection* TestCollection() const override { return stored ? &*stored : nullptr; }

    std::optional<pb::AbTestCollection> stored;
    int saves = 0;
    int localCalls = 0;
};

class FakeAdjustEventNames : public IAdjustEventNames {
public:
    std::string GetEventName(std::string_view token) const override {
        const auto it = names.find(std::string(token));
        return it == names.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> names;
};

// A config table asset "Configs/<name>" holding the message's binary form.
orvel::test::FixtureAsset TableAsset(std::string name, const google::protobuf::Message& table,
                                     std::vector<std::string> labels = {});
// The same with bytes as they are (malformed ones, for instance).
orvel::test::FixtureAsset RawTableAsset(std::string name, std::string bytes, std::vector<std::string> labels = {});

// A device whose data folder is `folder`, with default settings (the default cipher key), or `settings`.
std::unique_ptr<platform::device::Device> MakeDevice(const std::filesystem::path& folder,
                                                     std::optional<platform::device::Settings> settings = {});

} // namespace orvel::shell::test
