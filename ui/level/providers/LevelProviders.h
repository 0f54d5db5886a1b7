#pragma once
// The engine's four provider slots (Match3::ConfigProvider, BIProvider, LevelRateProvider, PlayerProvider)
// filled with the level screen's providers where they are empty. Filled slots stay as they are, so each
// provider is made once per process.
//
//   LevelProviders::LazyInitProviders();      // before the first level is built

namespace orvel::ui::level {

class LevelProviders {
public:
    static void LazyInitProviders();
};

} // namespace orvel::ui::level
