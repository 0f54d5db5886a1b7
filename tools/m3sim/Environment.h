#pragma once
// What a headless level run needs around the engine: the asset folder as its config provider and asset
// source, a seeded host random source, and the shared engine configuration built from them. Installs them
// in the engine's slots for its lifetime (one Environment at a time) and empties the slots at its end.

#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/Providers.h"
#include "tools/m3sim/AssetFolder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvel::tools::m3sim {

// The host's random source as a 32-bit xorshift: the same seed picks the same level seeds.
class SeededHostRandom final : public match3::IHostRandom {
public:
    explicit SeededHostRandom(uint32_t seed) : m_State(seed != 0 ? seed : 1) {}
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;

private:
    uint32_t m_State;
};

class Environment {
public:
    explicit Environment(std::filesystem::path assets, uint32_t hostSeed = 1);
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();

    // False when the chip tables or tuning assets could not be read; Error says why.
    bool IsValid() const { return m_Config != nullptr && m_Config->IsValid(); }
    std::string Error() const;
    const match3::Match3Config& Config() const { return *m_Config; }
    AssetFolder& Assets() { return m_Assets; }
    // Starts the host random source again from `seed`: the level seeds drawn next are those a fresh
    // Environment of that seed draws.
    void ReseedHost(uint32_t seed) { m_HostRandom = SeededHostRandom(seed); }

private:
    AssetFolder m_Assets;
    SeededHostRandom m_HostRandom;
    std::unique_ptr<match3::Match3Config> m_Config;
};

} // namespace orvel::tools::m3sim
