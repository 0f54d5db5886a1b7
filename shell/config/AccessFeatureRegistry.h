#pragma once
// The features the access jump can reach, by access kind. Features register when they start; a kind with
// no feature yet makes its jump do nothing (and log). Non-owning: a feature unregisters before it goes.
//
//   registry.Register(cfg::EAccessType_Gacha, gachaController);
//   ...
//   registry.Unregister(cfg::EAccessType_Gacha);

#include "shell/config/IAccessFeature.h"

#include "PBItem.pb.h"

#include <unordered_map>

namespace orvel::shell {

class AccessFeatureRegistry {
public:
    // Replaces a feature already registered under the kind.
    void Register(::Orvel::Match3::Config::EAccessType kind, const IAccessFeature& feature);
    void Unregister(::Orvel::Match3::Config::EAccessType kind);
    // Null when no feature is registered under the kind.
    const IAccessFeature* Find(::Orvel::Match3::Config::EAccessType kind) const;

private:
    std::unordered_map<int, const IAccessFeature*> m_features;
};

} // namespace orvel::shell
