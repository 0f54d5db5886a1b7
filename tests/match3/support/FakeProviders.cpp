/*
 * Loads the sample content from the source tree and serves it from memory through scripted fakes.
 * Config tables are stored by full message name and asset texts by address, and a lookup is
 * recorded before it is answered, so misses are visible to tests too. The config and level loaders
 * report a bad file as a non-fatal test failure and carry on, so callers still receive a message
 * object.
 */
#include "match3/support/FakeProviders.h"

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "platform/core/AtomicFile.h"
#include "schema/MessageCodec.h"
#include "support/BuildDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace orvel::match3::test {

std::string ContentPath(std::string_view relative) {
    return std::string(ORVEL_SOURCE_DIR) + "/content/" + std::string(relative);
}

// After a failed read `out` stays as it was, and LoadFromContent stores it anyway: Get then
// returns an empty table, not null.
void FakeConfigProvider::LoadJson(const std::string& path, google::protobuf::Message& out) {
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        ADD_FAILURE() << "cannot read " << path;
        return;
    }
    std::string error;
    if (!schema::ParseJson(*text, out, schema::JsonUnknownFields::Ignore, &error)) {
        ADD_FAILURE() << "cannot parse " << path << ": " << error;
    }
}

// Types not loaded here stay absent, so Get answers null for them until a test calls Set.
std::unique_ptr<FakeConfigProvider> FakeConfigProvider::FromContent() {
    auto provider = std::make_unique<FakeConfigProvider>();
    provider->LoadFromContent<PBChipDefs>();
    provider->LoadFromContent<PBPropertyDefs>();
    provider->LoadFromContent<PBBubblePot>();
    provider->LoadFromContent<PBGroupDef>();
    provider->LoadFromContent<PBDynamicDifficulty1>();
    provider->LoadFromContent<PBDynamicDifficulty2>();
    provider->LoadFromContent<PBDynamicDifficulty3>();
    return provider;
}

const google::protobuf::Message* FakeConfigProvider::Get(const google::protobuf::Descriptor& type) {
    ++m_TotalGets;
    // Calls are counted under the short type name but tables are found by the full one, so
    // GetCount takes a name without its package. The returned pointer belongs to the provider and
    // dies when that table is replaced or removed.
    ++m_Gets[type.name()];
    auto it = m_Tables.find(type.full_name());
    return it == m_Tables.end() ? nullptr : it->second.get();
}

int FakeConfigProvider::GetCount(std::string_view typeName) const {
    auto it = m_Gets.find(typeName);
    return it == m_Gets.end() ? 0 : it->second;
}

PBLevelDef LoadLevel(std::string_view name) {
    PBLevelDef level;
    const std::string path = ContentPath("Configs/" + std::string(name) + ".json");
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text || !schema::ParseJson(*text, level)) {
        ADD_FAILURE() << "cannot read level " << path;
    }
    return level;
}

std::vector<std::string> SampleLevelNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ContentPath("Configs"))) {
        const std::string stem = entry.path().stem().string();
        // The prefix keeps out the config tables that lie in the same folder.
        if (entry.path().extension() == ".json" && stem.starts_with("PBLevelDef_")) {
            names.push_back(stem);
        }
    }
    // Directory iteration has no defined order; sorting makes the list the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

void FakeViewAction::Execute(IActionParam& param) {
    // The type tag is what makes the downcast valid; other messages are ignored.
    if (param.ActionType() == EActionType::MatchAction) {
        MatchActionTypes.push_back(static_cast<int32_t>(static_cast<MatchActionParam&>(param).MatchActionType));
    }
}

int32_t FakeHostRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    Requests.emplace_back(minInclusive, maxExclusive);
    // An empty range leaves the queue untouched, and must not reach the clamp, whose upper bound
    // would then lie below its lower one.
    if (Values.empty() || maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const int32_t value = Values.front();
    Values.pop_front();
    // The maximum is exclusive: for Range(0, 5) a queued 9 becomes 4 and a queued -3 becomes 0.
    return std::clamp(value, minInclusive, maxExclusive - 1);
}

namespace {

// Borrows its text and the live counter from the source, which must outlive every load it hands
// out.
class FakeAssetLoad final : public IAssetLoad {
public:
    FakeAssetLoad(const std::string* text, int polls, int& live) : m_Text(text), m_Polls(polls), m_Live(live) {
        ++m_Live;
    }
    ~FakeAssetLoad() override { --m_Live; }
    // Each call uses up one poll, hence the mutable counter: starting from 2, the answers are
    // false, false, true.
    bool IsDone() const override { return m_Polls-- <= 0; }
    bool IsSucceeded() const override { return m_Text != nullptr; }
    std::string_view Text() const override { return m_Text != nullptr ? std::string_view(*m_Text) : ""; }

private:
    const std::string* m_Text;
    mutable int m_Polls;
    int& m_Live;
};

} // namespace

std::unique_ptr<FakeAssetSource> FakeAssetSource::FromContent() {
    auto source = std::make_unique<FakeAssetSource>();
    const std::filesystem::path folder = ContentPath("Match3Datas");
    std::error_code error;
    // With the error code a missing folder yields no entries instead of an exception, leaving the
    // source empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // An unreadable file is skipped without a test failure; its address then behaves like an
        // unknown one.
        if (std::optional<std::string> text = platform::ReadWholeFile(entry.path())) {
            source->Texts["Match3Datas/" + entry.path().stem().string()] = std::move(*text);
        }
    }
    return source;
}

std::unique_ptr<IAssetLoad> FakeAssetSource::Load(std::string_view address) {
    Requests.emplace_back(address);
    auto it = Texts.find(address);
    // The load points into the map, whose nodes stay put when other texts are added, but erasing
    // this entry would leave it dangling. The poll count is copied, so changing PollsUntilDone
    // affects later loads only.
    return std::make_unique<FakeAssetLoad>(it == Texts.end() ? nullptr : &it->second, PollsUntilDone, LiveLoads);
}

} // namespace orvel::match3::test
