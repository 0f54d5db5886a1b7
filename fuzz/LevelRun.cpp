/*
 * Plays levels for the fuzz targets on one environment, built from the sample content at first use
 * and shared by all later runs. Both RunLevel forms make a new session, put the level through
 * Start and tick it only when Start succeeds; they differ in where the moves come from. A refused
 * level ends the run quietly, while unusable sample content aborts, so that a broken set-up is not
 * taken for a harmless input.
 */
#include "fuzz/LevelRun.h"

#include "schema/config/LevelValidation.h"
#include "tools/m3sim/Environment.h"
#include "tools/m3sim/HintPlayer.h"
#include "tools/m3sim/LevelSession.h"
#include "tools/m3sim/ReplayDriver.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orvel::fuzz {

namespace m3sim = tools::m3sim;

namespace {

m3sim::Environment& SampleEnvironment() {
    // The environment is never deleted, so it stays valid through static destruction at exit.
    static m3sim::Environment* environment = [] {
        auto* built = new m3sim::Environment(ORVEL_SOURCE_DIR "/content");
        if (!built->IsValid()) {
            std::fprintf(stderr, "the sample content cannot run levels: %s\n", built->Error().c_str());
            std::abort();
        }
        return built;
    }();
    return *environment;
}

// Lets a recording act as an input source: before each tick the driver feeds its moves into the
// session's context.
struct ReplayInput final : m3sim::IInputSource {
    explicit ReplayInput(const match3::PBLevelReplayDef& replay) : Driver(replay) {}
    bool BeforeTick(m3sim::LevelSession& session) override { return Driver.Feed(session.Ctx()); }
    bool IsDone() const override { return Driver.IsDone(); }
    m3sim::ReplayDriver Driver;
};

// Builds the level for a run when it passes the level check; false when the run stops there.
bool Start(m3sim::LevelSession& session, const match3::PBLevelDef& level, const match3::PBLevelReplayDef* replay) {
    m3sim::Environment& environment = SampleEnvironment();
    const auto* chips = dynamic_cast<const match3::config::PBChipDefs*>(
        environment.Assets().Get(*match3::config::PBChipDefs::descriptor()));
    const auto* groups = dynamic_cast<const match3::config::PBGroupDef*>(
        environment.Assets().Get(*match3::config::PBGroupDef::descriptor()));
    if (chips == nullptr || groups == nullptr) {
        std::abort();
    }
    // An empty result means the level passed; a single complaint stops the run before the session
    // sees the level.
    if (!schema::config::ValidateLevel(level, *chips, *groups).empty()) {
        return false;
    }
    m3sim::SessionOptions options;
    options.levelName = "fuzz";
    options.replay = replay;
    options.keepHashes = false;
    options.keepTrace = false;
    std::string error;
    return session.Start(level, options, error);
}

} // namespace

// A replay is used twice: Start passes it to the session as an option, and ReplayInput then feeds
// its moves.
void RunLevel(const match3::PBLevelDef& level, const match3::PBLevelReplayDef* replay, int32_t ticks) {
    m3sim::LevelSession session(SampleEnvironment().Config());
    if (!Start(session, level, replay)) {
        return;
    }
    std::unique_ptr<m3sim::IInputSource> input;
    if (replay != nullptr) {
        input = std::make_unique<ReplayInput>(*replay);
    } else {
        input = std::make_unique<m3sim::HintPlayer>();
    }
    m3sim::RunLevel(session, input.get(), ticks);
}

void RunLevel(const match3::PBLevelDef& level, m3sim::IInputSource& input, int32_t ticks) {
    m3sim::LevelSession session(SampleEnvironment().Config());
    if (Start(session, level, nullptr)) {
        m3sim::RunLevel(session, &input, ticks);
    }
}

// Map nodes do not move, so a returned reference stays valid when further levels are added. The
// transparent comparator finds a string_view without building a string.
const match3::PBLevelDef& SampleLevel(std::string_view name) {
    static std::map<std::string, match3::PBLevelDef, std::less<>> levels;
    if (auto it = levels.find(name); it != levels.end()) {
        return it->second;
    }
    std::string error;
    std::optional<match3::PBLevelDef> level = SampleEnvironment().Assets().LoadLevel(name, error);
    if (!level) {
        // The name is a view that need not end in a null, so its length is passed to the format.
        std::fprintf(stderr, "no sample level %.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
        std::abort();
    }
    return levels.emplace(std::string(name), std::move(*level)).first->second;
}

} // namespace orvel::fuzz
