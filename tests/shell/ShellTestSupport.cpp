/*
 * Builds the protobuf records, asset entries and device that shell tests start from, plus a player
 * store kept in memory. MakeTest fills one record, which MakeCollection files under a key;
 * FakePlayerStore keeps such a collection and counts its two kinds of write separately. TableAsset
 * serializes a message, lets RawTableAsset address the bytes and then adds the message's type
 * name.
 */
#include "ShellTestSupport.h"

namespace orvel::shell::test {

pb::ABTest MakeTest(std::string experiment, std::string treatment, int64_t expiredTime) {
    pb::ABTest test;
    test.set_id(1);
    test.set_experimentname(std::move(experiment));
    test.set_treatment(std::move(treatment));
    test.set_groupname("B");
    test.set_expiredtime(expiredTime);
    return test;
}

pb::AbTestCollection MakeCollection(const std::vector<std::pair<std::string, pb::ABTest>>& tests) {
    pb::AbTestCollection collection;
    for (const auto& [key, test] : tests) {
        auto* entry = collection.add_testcollection();
        entry->set_key(key);
        *entry->mutable_value() = test;
    }
    return collection;
}

void FakePlayerStore::SetAbTest(const pb::AbTestCollection& collection) {
    stored = collection;
    ++saves;
}

// Replaces the value in place when key "1" exists and appends an entry otherwise, so other keys
// stay as they were. Both ways add one to localCalls and leave saves alone.
void FakePlayerStore::SetLocalLevelABTest() {
    pb::ABTest local = MakeTest("LvTest", "main", -1);
    local.set_groupname("Local");
    if (!stored) {
        stored.emplace();
    }
    for (auto& entry : *stored->mutable_testcollection()) {
        if (entry.key() == "1") {
            *entry.mutable_value() = local;
            ++localCalls;
            return;
        }
    }
    auto* entry = stored->add_testcollection();
    entry->set_key("1");
    *entry->mutable_value() = local;
    ++localCalls;
}

orvel::test::FixtureAsset TableAsset(std::string name, const google::protobuf::Message& table,
                                     std::vector<std::string> labels) {
    const std::string type = table.GetDescriptor()->full_name();
    orvel::test::FixtureAsset asset = RawTableAsset(std::move(name), table.SerializeAsString(), std::move(labels));
    asset.type = type;
    return asset;
}

orvel::test::FixtureAsset RawTableAsset(std::string name, std::string bytes, std::vector<std::string> labels) {
    // The name is read twice, so it is not moved: "Level" gives "Configs/Level" and
    // "Configs/Level.pb".
    return {"Configs/" + name, std::move(bytes), std::move(labels), "Configs/" + name + ".pb"};
}

std::unique_ptr<platform::device::Device> MakeDevice(const std::filesystem::path& folder,
                                                     std::optional<platform::device::Settings> settings) {
    // Absent settings still become an engaged Settings{}, not nullopt.
    return std::make_unique<platform::device::Device>(platform::device::DeviceOptions{
        .dataDir = folder,
        .settingsPath = std::nullopt,
        .settings = settings ? std::move(settings) : std::optional(platform::device::Settings{}),
        .env = platform::device::FixedEnvironment({})});
}

} // namespace orvel::shell::test
