// The local save of a large player record, end to end as every save runs it: serialize the record,
// encipher it, write the file atomically (temporary file, flush, rename). Beside it the first two steps on
// their own, to show where the time goes.
//
// The record has every field set (nested records three levels deep) and every collection of the player
// record grown to `entries` entries: 2 is a new player's shape, 200 a long-playing one's, 1000 a far larger one.

#include "platform/core/Clock.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "shell/storage/AES.h"
#include "shell/storage/LocalData.h"
#include "support/MessageFiller.h"

#include <benchmark/benchmark.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "PBKxPlayer.pb.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace fs = std::filesystem;
namespace gp = google::protobuf;

// A unique key for a copied map entry, so that maps really hold that many entries.
void Rekey(gp::Message& entry, int serial) {
    const gp::FieldDescriptor* key = entry.GetDescriptor()->FindFieldByNumber(1);
    if (key == nullptr || !entry.GetDescriptor()->name().ends_with("Entry")) {
        return;
    }
    const gp::Reflection* r = entry.GetReflection();
    switch (key->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&entry, key, serial);
        break;
    case gp::FieldDescriptor::CPPTYPE_INT64:
        r->SetInt64(&entry, key, serial);
        break;
    case gp::FieldDescriptor::CPPTYPE_UINT32:
        r->SetUInt32(&entry, key, static_cast<uint32_t>(serial));
        break;
    case gp::FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&entry, key, "key-" + std::to_string(serial));
        break;
    default:
        break;
    }
}

// Every collection of the record (repeated fields and maps, at the top level) grown to `entries` by copying
// its filled elements.
void Grow(gp::Message& message, int entries) {
    const gp::Descriptor* descriptor = message.GetDescriptor();
    const gp::Reflection* r = message.GetReflection();
    int serial = 1'000'000;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const gp::FieldDescriptor* field = descriptor->field(i);
        const int filled = field->is_repeated() ? r->FieldSize(message, field) : 0;
        for (int n = filled; filled > 0 && n < entries; ++n) {
            switch (field->cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
                gp::Message* copy = r->AddMessage(&message, field);
                copy->CopyFrom(r->GetRepeatedMessage(message, field, n % filled));
                Rekey(*copy, ++serial);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_INT32:
                r->AddInt32(&message, field, n);
                break;
            case gp::FieldDescriptor::CPPTYPE_INT64:
                r->AddInt64(&message, field, n);
                break;
            case gp::FieldDescriptor::CPPTYPE_STRING:
                r->AddString(&message, field, "entry-" + std::to_string(n));
                break;
            default: // the record has no repeated field of another kind
                break;
            }
        }
    }
}

cfg::PBKxPlayer LargePlayer(int entries) {
    cfg::PBKxPlayer player;
    orvel::test::FillAllFields(player, 3);
    Grow(player, entries);
    return player;
}

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "orvel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

void BM_SavePlayerData(benchmark::State& state) {
    BenchFolder folder;
    platform::device::Device device({.dataDir = folder.Path(),
                                     .settingsPath = std::nullopt,
                                     .settings = platform::device::Settings{},
                                     .env = platform::device::FixedEnvironment({})});
    platform::prefs::Preferences prefs(folder.Path() / "prefs.json");
    platform::RealClock clock;
    LocalData local({.device = device, .prefs = prefs, .clock = clock});
    local.InitData();
    local.SavePlayerData(LargePlayer(static_cast<int>(state.range(0))));
    cfg::PBKxPlayer* live = local.GetPlayerData();
    for (auto _ : state) {
        live->set_level(live->level() + 1);
        if (!local.SavePlayerData(*live)) {
            state.SkipWithError("the save could not be written");
            break;
        }
    }
    const int64_t bytes = static_cast<int64_t>(fs::file_size(local.GetLocalDataPath()));
    state.counters["file bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_SerializePlayer(benchmark::State& state) {
    const cfg::PBLocalData record = [&] {
        cfg::PBLocalData r;
        *r.mutable_player_data() = LargePlayer(static_cast<int>(state.range(0)));
        return r;
    }();
    std::string bytes;
    for (auto _ : state) {
        record.SerializeToString(&bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_EncipherPlayer(benchmark::State& state) {
    const std::string plain = LargePlayer(static_cast<int>(state.range(0))).SerializeAsString();
    const AES aes(platform::device::DefaultAesKey());
    for (auto _ : state) {
        std::optional<std::string> cipher = aes.Encrypt(plain);
        benchmark::DoNotOptimize(cipher->data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
}

BENCHMARK(BM_SavePlayerData)->Arg(2)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializePlayer)->Arg(2)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncipherPlayer)->Arg(2)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::shell
