#pragma once
// The player state's game hooks with the battle pass in front: the activity pull's CreateBattlePass makes the
// pass of the current season; every other hook goes on to `inner`.
//
//   PassGameHooks hooks([&](PlayerData& p) { composition.CreateBattlePass(p); });
//   hooks.inner = services.hooks;
//   services.hooks = &hooks;
//
// Main thread only.

#include "player/PlayerDataServices.h"

#include <functional>

namespace orvel::shop::battlepass {

class PassGameHooks final : public player::ForwardingGameHooks {
public:
    explicit PassGameHooks(std::function<void(player::PlayerData&)> createBattlePass)
        : m_createBattlePass(std::move(createBattlePass)) {}

    void CreateBattlePass(player::PlayerData& player) override { m_createBattlePass(player); }

private:
    std::function<void(player::PlayerData&)> m_createBattlePass;
};

} // namespace orvel::shop::battlepass
