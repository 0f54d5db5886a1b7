/*
 * Fills each empty engine provider slot with an object that lasts for the whole process and leaves
 * a filled slot alone, so a provider installed earlier takes precedence over the one made here.
 */
#include "ui/level/providers/LevelProviders.h"

#include "match3/engine/core/interface/Match3.h"
#include "ui/level/providers/Match3BIProvider.h"
#include "ui/level/providers/Match3ConfigProvider.h"
#include "ui/level/providers/Match3LevelRateProvider.h"
#include "ui/level/providers/Match3PlayerProvider.h"

#include <memory>

namespace orvel::ui::level {

namespace {

// The process's providers: the slots do not own what they point to.
template <class T> T* Made() {
    // One instance per type, built on the first call and kept until the process exits, so the
    // plain pointer in a slot stays valid. Filling a cleared slot again gives back the same object
    // with its state.
    static std::unique_ptr<T> instance = std::make_unique<T>();
    return instance.get();
}

} // namespace

void LevelProviders::LazyInitProviders() {
    if (match3::Match3::ConfigProvider == nullptr) {
        match3::Match3::ConfigProvider = Made<Match3ConfigProvider>();
    }
    if (match3::Match3::BIProvider == nullptr) {
        match3::Match3::BIProvider = Made<Match3BIProvider>();
    }
    if (match3::Match3::LevelRateProvider == nullptr) {
        match3::Match3::LevelRateProvider = Made<Match3LevelRateProvider>();
    }
    if (match3::Match3::PlayerProvider == nullptr) {
        match3::Match3::PlayerProvider = Made<Match3PlayerProvider>();
    }
}

} // namespace orvel::ui::level
